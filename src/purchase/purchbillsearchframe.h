#pragma once
#include "billsearch.h"

#include <QGroupBox>

class FlexGrid;
class QPushButton;

// The "Search" frame of the purchase and wholesale screens: the saved bills of one kind, by date and
// number; a double-click or Enter picks one, Escape closes the frame.
class PurchBillSearchFrame : public QGroupBox {
    Q_OBJECT
public:
    PurchBillSearchFrame(LineTablePlan spec, QWidget *parent);
    // Shows the bills of the kind; false (after the message) when there is none.
    bool search(const QString &kind, const QString &caption);
    BillKey billAt(int row) const;

    FlexGrid *VsSearch;
    QPushButton *Command4;

signals:
    void billPicked(const BillKey &bill);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    BillSearch finder;
    QList<BillKey> found;
};
