#pragma once
#include <QGroupBox>

class MaskedBox;
class QLineEdit;
class QPushButton;
class SaleBillStore;

// The frame "Edit Bill No , Date or Party Name": gives a stored bill a new number, date or buyer.
// Refuses a number and date that already hold another bill, and says so when no bill matched.
class BillChangeFrame : public QGroupBox {
    Q_OBJECT
public:
    BillChangeFrame(const SaleBillStore &store, QWidget *parent = nullptr);
    // Opens the frame for the bill in the screen's header (number, date text, buyer) and focuses the
    // old date when the old bill is not fully named, else the new date.
    void open(const QString &billNo, const QString &dateText, const QString &buyer);

    QLineEdit *TxtODoc_no;
    MaskedBox *TxtODt;
    QLineEdit *TxtNDoc_no;
    MaskedBox *TxtNDt;
    QLineEdit *TxtChangePartyName;
    QPushButton *Command7;
    QPushButton *Command6;

    void TxtODoc_no_LostFocus();
    void Command7_Click();

signals:
    // The question was answered (Yes or No, and the change did not fail): the screen empties itself.
    void finished();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString screenCaption() const;
    const SaleBillStore &store;
};
