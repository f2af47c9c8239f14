#pragma once
#include "oldestwholesalestore.h"

#include "billing/billscreen.h"
#include "billing/lineinboxes.h"
#include "platform/ui/formbase.h"

class BillLinesGrid;
class BillSearchFrame;
class DataList;
class MaskedBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The oldest wholesale screen "Whole Sale": wholesale bills typed line by line into the older table
// `WholeSale`, with the medical representative, order and lorry receipt numbers, cases and transport
// on every line, the rate that F7 opens for typing, and the bill printed through `wholesalebill`.
// Each line is stored when the operator leaves the "Add More in Same Bill" frame; Escape there
// finishes the bill.
class frmwholeSALE : public BillScreen, public SingleInstance<frmwholeSALE>
{
    Q_OBJECT
  public:
    explicit frmwholeSALE(QWidget *parent = nullptr);

    // Header fields.
    QComboBox *dcmr_id;
    QLineEdit *txtdoc_no;
    MaskedBox *TxtDt;
    QLineEdit *txtorder_no, *txtlr_no, *txtcases, *txttransport;
    QLineEdit *TxtPartySearch;
    DataList *Dc1Party;
    QLineEdit *TxtDisc_Per;
    // Line fields.
    QLineEdit *TxtItemSearch;
    DataList *DC3ITEM;
    QLineEdit *txtqty, *TxtBatchNo_Mannual;
    DataList *DcBatchNo;
    QLineEdit *TxtDeal;
    MaskedBox *TxtMfgDate, *txtexpiry_dt;
    QLineEdit *Txtst_per, *txtpack, *TxtMrp, *txtrate, *TxtDisc_Amt, *txtst_amt, *txtamt, *txtnet_amt;
    QPushButton *cmdmass;
    QLineEdit *TxtAutoNo;
    QGroupBox *FrMore;
    QPushButton *CmdMore;
    QLabel *lblFieldLabel0, *lblFieldLabel7; // the key legends

    // Form-level values.
    QString EditLine;
    QString MoreInSameBill = QStringLiteral("N");
    QString BillNo, BillDate, BillMr, BillParty, BillTaxPer, BillDiscPer;
    QString BillAmount, BillAmountWords;
    // The kind of line this screen writes and lists, fixed when it opens: "R" returns, else "P" sales.
    QString BillKind = QStringLiteral("P");

    // Routines the keys and buttons run.
    void clear();
    // The line boxes emptied (the line deleted); the bill's header stays.
    void clearLine();
    void cmdadd();
    void cmdsave();
    void Cmdprint();
    void desginflex();
    void ShowBillSearch();
    void LoadBill(const BillKey &bill);
    void VsFlex_Click(int row);
    void CmdMore_Click();
    void PrintAgain();
    void DeletePickedLine();
    void OpenRate();

    // Leave steps of the line fields.
    void Dc1Party_LostFocus();
    void Txtdt_LostFocus();
    void Dc3Item_LostFocus();
    void DcBatchNo_LostFocus();
    // A batch typed by hand that is one of the list's is that batch, spelt as the list spells it: the
    // list shows it chosen and the line takes its MRP and expiry as the list does. One the list does not
    // offer that the shop holds brings its MRP and expiry all the same.
    void TxtBatchNo_Mannual_LostFocus();
    void txtexpiry_dt_LostFocus();
    void txtrate_LostFocus();
    void TxtPartySearch_Change();
    void TxtItemSearch_Change();

  protected:
    void Form_Load() override;
    void billPicked(const BillKey &bill) override { LoadBill(bill); }
    void searchCloseAsked() override;
    bool Form_KeyDown(QKeyEvent *e) override;

  private:
    void buildControls();
    void buildKeys();
    void buildLineSteps();
    // The line "Add More in Same Bill" asks about is gone (cleared, deleted, the bill finished, a stored
    // line or bill in the boxes): the frame goes, so that no Enter on its button stores what is there now.
    void withdrawMore();
    // The bill in the header boxes; an invalid date when the box holds none.
    QDate billDate() const;
    // Puts a stored name into a list, reading the whole list again when a search has narrowed it.
    void choose(DataList *list, const QString &name, bool items);
    void fillFromLine(const QSqlRecord &line, bool wholeBill);
    void showStoreTotals(const OldestWholesaleStore::Totals &t);
    OldestWholesaleStore::Line boxesLine() const;
    // The batches a line of the medicine may take, as the batch list offers them: those in stock, and for
    // a return the batches bought and sold out as well, since the goods go back into the batch they came
    // in as.
    QStringList offeredBatches(const QString &item) const;
    // A batch's MRP and expiry into their boxes, from its purchase line.
    void showBatch(const BatchPrice::Line &purchase);
    void amountInWords(const QString &figures);

    OldestWholesaleStore store;
    // The line in the boxes: the stored line the next save changes (a grid row clicked, the first line of
    // a bill taken up), and the medicine and batch whose figures the boxes hold, so that leaving the item
    // or batch list on them again keeps the line's own figures.
    LineInBoxes line;
    // The first line of a bill taken up, as the boxes then held it: saved unchanged it would only be a
    // second copy of itself.
    std::optional<OldestWholesaleStore::Line> loadedAsShown;
};
