#pragma once
#include "purchaseconfig.h"
#include "billing/billline.h"

#include "billing/billbook.h"
#include "billing/billkey.h"
#include "billing/billscreen.h"
#include "billing/lineinboxes.h"

#include <QHash>
#include <QPointer>
#include <QSqlRecord>
#include <memory>
#include <optional>

class BillChangeFrame;
class BillLinesGrid;
class BillSearchFrame;
class DataList;
class MaskedBox;
class MoreSaveFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The purchase screen: the shop enters its suppliers' bills, purchase challans, purchase returns and
// sample entries line by line; each finished line is saved at once and the bill's total is kept in
// every line of the bill.
class FrmPurchWholeSale : public BillScreen, public SingleInstance<FrmPurchWholeSale>
{
    Q_OBJECT
  public:
    // The purchase screen; another bill screen of the same design (the wholesale screen) is this class
    // with its own configuration.
    explicit FrmPurchWholeSale(QWidget *parent = nullptr)
        : FrmPurchWholeSale(PurchaseConfig::purchase(), parent)
    {
    }
    FrmPurchWholeSale(BillScreenConfig screenConfig, QWidget *parent);
    ~FrmPurchWholeSale() override;

    // What the menu and the dashboard do to open the screen (EntryMode already set).
    static void open(const QString &caption, const QString &listText);
    // The screen of this design that opened the item master last (none: the purchase screen); the
    // medicine the item master saves comes back into its item search.
    static FrmPurchWholeSale *itemMasterOpener();

    void NewBill();
    virtual void ClearLine();
    virtual void ClearBill();
    void CmdSave_Click();
    void GrandTotal();
    // The total boxes from the bill's sums read already.
    void GrandTotal(const BillBook::Totals &sums);
    // The bill in hand's sums with its discount and tax as its lines show them (each line's figure to
    // the paisa, added up).
    virtual BillBook::Totals asShown(BillBook::Totals sums) const;
    void DeleteLine();
    void SearchBill();
    void LoadBill();
    void FillGrid();
    void VsFlex_Click(int row);
    void VsFlex_DblClick();
    void LineTotal();
    // The line's own net under the plan's rounding, from the figures in its boxes (what its save stores).
    double lineNet() const;

    QString entryKind() const { return EntryKind; }
    void fieldsOn(bool on);
    QString docKind() const { return DocKind; }

    // Controls (named as the shop's screens name them)
    QListWidget *List1, *List2;
    MaskedBox *Txtdt, *TxtExpMthYear, *TxtExpiryDt, *Txtlr_dt;
    QLineEdit *txtdoc_no, *TxtPartySearch, *TxtBarCode, *Text1, *TxtReturninSameBill, *txtdisc_per,
        *txtbatch_no, *TxtPack, *TxtMrp, *txtcase, *TxtDeal_Qty, *txtqty, *TxtSRate, *TxtHSN, *txtrate,
        *txtst_per, *TxtAmt, *TxtDisc_Amt, *txtTaxamt, *txtnet_amt, *txtTpt, *Txtlr_no, *TxtAutoNo, *txtfamt;
    DataList *Dc1Party, *Dc3Item;
    QLabel *ErrorMsg;
    QGroupBox *FrameRound;
    QLineEdit *TxtSplDisc, *TxtRound;
    QLabel *LblRound, *LblRAmt, *LblSplDisc, *LblBAmtAfterRound;
    QPushButton *Command8;

    // The HSN and maker of the medicine loaded last (or of the line picked), which the line is saved with.
    QString ItemHsn, ItemCompany;
    QString MoreEntry, BillNo, BillDate, BillParty;

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

    // What a screen of this design built on another book does its own way.
    // Writes the finished line (replacing the picked line, 0: none); returns its AutoNo.
    virtual qint64 storeLine(const BillLine &line, qint64 replacing, bool markOwnItem);
    // A line of the grid was taken back into the fields.
    virtual void linePicked(const QSqlRecord &) {}
    // The screen's own refusal of the line in the fields (told to the operator), checked at its save.
    virtual bool lineAllowed();
    // The bill on the screen printed.
    virtual void printBill() {}
    // The master's sale rate after a Yes to the MRP question: the MRP less the tax it holds, as the
    // database works it out.
    virtual void saleRateFromMrp(const QString &item, double mrp, double taxPer);
    void billPicked(const BillKey &b) override;
    void moreAnswered(MoreSaveFrame::Answer a) override;
    void billChanged() override;
    // The opener's work on the screen in hand (loaded before when wasLoaded).
    void opened(const QString &caption, const QString &listText, bool wasLoaded);
    // The entry fields on or off, an error shown as the field switches show theirs.
    void switchFields(bool on);
    virtual QList<QWidget *> entryFields() const;

    void buildControls();
    void buildFrameLook();
    void placeFrames();
    void buildKeys();
    void buildLineKeys();
    void takeKind();
    void enterThenLeave(QWidget *w, QWidget *next = nullptr);

    // Line entry
    void Txtdt_LostFocus();
    void txtdoc_no_LostFocus();
    void Dc1Party_LostFocus();
    void TxtBarCode_Change();
    void Text1_Change();
    // Lists the medicines whose name holds `typed`; every medicine when it is empty.
    void listItems(const QString &typed);
    void Text1_Enter();
    void Dc3Item_LostFocus();
    void loadItem(const QString &name);
    void TxtReturninSameBill_Key(QKeyEvent *e);
    void txtbatch_no_LostFocus();
    void TxtExpMthYear_LostFocus();
    void TxtExpiryDt_LostFocus();
    void TxtPack_LostFocus();
    void TxtMrp_LostFocus();
    void txtqty_LostFocus();
    void TxtSRate_LostFocus();
    void TxtHSN_LostFocus();
    void txtrate_LostFocus();
    void txtst_per_LostFocus();
    void TxtPartySearch_Change();
    // Asks the question about the master for the figure in `box` (once for each value typed there) and
    // runs `update` on Yes; true when the master was written.
    bool askMaster(QLineEdit *box, const QString &question, const std::function<void()> &update);
    // The question for a figure the operator typed over the one the medicine, its batch or the picked
    // line gave (`f`): asked only for such a figure; a Yes makes the figure the one given.
    bool askMaster(LineInBoxes::Figure f, QLineEdit *box, const QString &question,
                   const std::function<void()> &update);
    // A batch typed by hand that the shop holds: the line carries its MRP and expiry (and takes the
    // batch's spelling among `offered`); one it does not hold leaves the boxes as they are. The batch
    // the line holds already re-reads nothing. Gives the batch's purchase line, none when nothing was
    // read.
    std::optional<BatchPrice> takeTypedBatch(QLineEdit *batchBox, const QStringList &offered);
    // The batch's expiry into the expiry boxes.
    void showExpiry(const QDate &expiry);
    // Asks More / Save from `lineBox` over the line's values (what its figures are worked out from):
    // Enter in the box enters the line and asks always; leaving it asks unless X closed the box over
    // these same values, so that after X the operator moves about the line to correct it.
    void askMoreSave(QWidget *lineBox);
    bool isReturnLine() const;
    BillKey billOnScreen() const;
    // Leaving the party list: a blank one says "Can't be Blank." and gives false; a chosen party is
    // written into the search box and kept as the list's choice.
    bool takeParty();
    BillKey billInHand() const;

    // Round-off frame
    void openRound();
    void storeRound();
    std::optional<double> amountIn(QLineEdit *box, const QString &refusal);
    static const QString SplDiscRefused, RoundRefused;

    void refillParties();

    // The line the boxes hold: the stored line the next save changes (picked in the grid), the medicine
    // and batch its figures came from, and the figures they gave.
    LineInBoxes inBoxes;

    QString EntryKind = "P";
    QString DocKind = "B";
    QHash<QLineEdit *, QString> askedValue; // a master question is asked once per changed value
    bool enteringLine = false;              // Enter in the rate or tax box is leaving it now
    bool storingRound = false;
    static inline QPointer<FrmPurchWholeSale> lastItemMasterOpener;
};
