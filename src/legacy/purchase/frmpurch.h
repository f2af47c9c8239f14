#pragma once
#include "oldestpurchaseconfig.h"

#include "billing/billbook.h"
#include "billing/billkey.h"
#include "billing/billscreen.h"
#include "billing/lineinboxes.h"

#include <QSqlRecord>

class BillLinesGrid;
class BillSearchFrame;
class DataList;
class MaskedBox;
class MoreSaveFrame;
class QLabel;
class QLineEdit;
class QListWidget;
struct OpenArgs;

// The oldest purchase entry screen, from the days of value-added tax: the lines of a supplier's bill
// are typed one at a time with the tax added on top of the amount, each line stored at once, and the
// bill's total kept in view. Other screens leave "Sample" or "Return" in its bill-type list when they
// finish such a bill.
class frmpurch : public BillScreen, public SingleInstance<frmpurch>
{
    Q_OBJECT
  public:
    explicit frmpurch(QWidget *parent = nullptr);
    ~frmpurch() override;

    // What the hidden menu item does: the screen with its caption, shown modeless.
    static void open(const OpenArgs &args);
    // Another screen finished a sample or return bill: the type list (of the screen loaded unseen when
    // it is not loaded) selects that entry. Nothing else of the screen runs.
    static void selectListText(const QString &text);

    void StartNewBill();
    void EditLine();
    void SaveLine();
    void ClearLine();
    void ClearScreen();
    void FillLinesGrid(const BillKey &bill);
    void ShowBillSearch();
    void LoadBill();
    void DeleteLine();
    void VsFlex_Click(int row);

    QListWidget *List1;
    MaskedBox *Txtdt, *TxtExpiryDt;
    QLineEdit *txtdoc_no, *TxtAutoNo, *Text1, *txtbatch_no, *txtpack, *txtqty, *txtrate, *TxtAmt, *txtst_per,
        *txtTaxamt, *txtnet_amt, *txtfamt;
    DataList *Dc1Party, *Dc3Item;
    QLabel *ErrorMsg;

    QString BillNo, BillDate, BillParty, MoreLines;
    // Every line this screen writes is of this kind, whatever the bill type says.
    const QString BillEntryType = QStringLiteral("P");

  protected:
    void Form_Load() override;
    void moreAnswered(MoreSaveFrame::Answer a) override;
    void billPicked(const BillKey &b) override;
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    void buildControls();
    void buildKeys();
    void buildChain();
    // Enter in the box and leaving it run the same step; the focus the step moves is no second leave.
    void step(QWidget *box, const char *where, const std::function<void()> &fn);
    // The same for a box whose step tells Enter from leaving (the box that ends the line).
    void step(QWidget *box, const char *where, const std::function<void(MoreSaveFrame::Asked)> &fn);

    // The line fields, one step each
    bool refused(bool wrong, const QString &message);
    void List1_LostFocus();
    void Txtdt_LostFocus();
    void txtdoc_no_LostFocus();
    void Dc1Party_LostFocus();
    void Text1_Change();
    void listEveryItem();
    void Text1_KeyPress();
    void Dc3Item_LostFocus();
    bool pickItem(const QString &name);
    void TxtExpiryDt_LostFocus();
    void txtqty_LostFocus();
    void txtrate_LostFocus();
    void txtst_per_LostFocus(MoreSaveFrame::Asked how);
    // What the line's boxes hold, as More / Save is asked over them.
    QStringList lineValues() const;

    QString listText() const;
    void setListText(const QString &text);
    BillKey billOnScreen() const;
    BillKey billInHand() const;
    // The fields of a stored line, as a bill load and a row pick show it.
    void showLine(const QSqlRecord &r);
    // The picked line that a save replaces: one of this book taken up with Edit (F8); 0 for none.
    qint64 lineToReplace() const;
    void finishBill();

    // The line the boxes hold: the stored line picked in the grid and whether Edit took it up. Only a
    // line taken up with Edit is replaced by the save; a line only picked is a pattern for a new one.
    LineInBoxes inBoxes;
};
