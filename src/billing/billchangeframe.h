#pragma once
#include "billbook.h"

#include <QGroupBox>

class DataList;
class MaskedBox;
class QLineEdit;
class QPushButton;

// The frame that gives a stored bill a new number, date and party. It refuses a number and date that
// already hold another bill of the book (so two bills never merge), an empty number or party and a
// date that is not a date; each refusal keeps the frame open with what was typed.
class BillChangeFrame : public QGroupBox
{
    Q_OBJECT
  public:
    struct Look {
        QString title;
        // The party as a text box (TxtChangePartyName) or a list of the plan's parties (DataList1).
        enum class PartyBox { Text, List } partyBox = PartyBox::Text;
        int billNoLength = 12; // what the number boxes take from the keyboard
    };
    BillChangeFrame(BillBook book, Look look, QWidget *parent);

    // Opens the frame for the bill in the screen's header (number, date text, party, kind of line) and
    // focuses the old date when the old bill is not fully named, else the new date. Only the users who
    // may change a stored bill see it; anyone else is told so and the frame stays shut.
    void open(const QString &billNo, const QString &dateText, const QString &party, const QString &kind = {});
    // The party list afresh from the plan's party table.
    void fillParties();

    QLineEdit *TxtODoc_no;
    MaskedBox *TxtODt;
    QLineEdit *TxtNDoc_no;
    MaskedBox *TxtNDt;
    QLineEdit *TxtChangePartyName = nullptr;
    DataList *DataList1 = nullptr;
    QPushButton *Command7;
    QPushButton *Command6;

    void TxtODoc_no_LostFocus();
    void Command7_Click();

  signals:
    // The question was answered and nothing was refused: the screen empties itself.
    void finished();

  protected:
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    QString screenCaption() const;
    QString partyText() const;
    void setPartyText(const QString &party);
    BillKey oldBill() const;

    BillBook book;
    Look look;
    QString kind;
    QString oldParty; // the party of the old bill, as the header gave it or the old number found it
};
