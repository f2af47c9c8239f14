#pragma once
#include "billchange.h"
#include "billsearch.h"

#include <QGroupBox>
#include <functional>

class DataList;
class MaskedBox;
class QLineEdit;
class QPushButton;

// The "Edit Bill No && Date" frame: gives a saved bill a new number, date and party. The purchase
// screen uses it on suppliers' bills, the wholesale screen on buyers' bills.
class PurchBillChangeFrame : public QGroupBox {
    Q_OBJECT
public:
    struct Params {
        BillChange change;
        LineTablePlan spec;
        QString notFound;                    // old bill not found
        std::function<QString()> kind;       // the screen's kind of line
        std::function<QString()> caption;    // titles the boxes
        std::function<void()> afterChange;   // the screen's clear and fields off
    };
    PurchBillChangeFrame(Params params, QWidget *parent);

    // Opens the frame over the bill on screen (number and date texts, party).
    void open(const QString &docNo, const QString &dtText, const QString &party);
    void fillParties();

    QLineEdit *TxtODoc_no;
    MaskedBox *TxtODt;
    QLineEdit *TxtNDoc_no;
    MaskedBox *TxtNDt;
    DataList *DataList1;
    QPushButton *Command7;
    QPushButton *Command6;

    void TxtODoc_no_LostFocus();
    void Command7_Click();

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    Params p;
    BillSearch finder;
    QString oldParty;
};
