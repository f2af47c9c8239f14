#pragma once
#include "itemlookup.h"
#include "retailsaleconfig.h"
#include "salebillstore.h"

#include "billing/billbook.h"
#include "billing/billscreen.h"
#include "billing/lineinboxes.h"
#include "billing/moresaveframe.h"


#include <QHash>
#include <QPointer>

class BillChangeFrame;
class BillLinesGrid;
class BillSearchFrame;
class BuyerDoctorListFrame;
class ChangeDateFrame;
class DataCombo;
class DataList;
class MaskedBox;
class MoreSaveFrame;
class QComboBox;
class QGridLayout;
class QSqlRecord;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The counter screen: retail sales, estimates and sale returns billed line by line from the keyboard.
// Each line is stored as soon as it is confirmed; finishing the bill fixes its header on every line,
// works the amounts out again and hands the bill to the print screen.
//
// The screen is split by concern: this file builds it and holds its load and clear routines;
// _keys (keyboard map), _bill (starting, saving and finishing a bill, header fields), _item (medicine,
// buyer, doctor, batch), _line (quantity, rates, sums, stock) and _search (lines grid, bill search,
// deleting and changing bills).
class frmretailsale_1 : public BillScreen, public SingleInstance<frmretailsale_1> {
    Q_OBJECT
public:
    explicit frmretailsale_1(QWidget *parent = nullptr);

    // Bill header
    QLineEdit *txtdoc_no, *Txtdt, *Dc1Party, *DcDoctor, *txtusername;
    QComboBox *List1;
    // Line: medicine, batch and expiry
    QLineEdit *TxtBarCode, *TxtSaltName, *TxtBatchNo_Mannual, *TxtExpiryDate;
    DataCombo *Dc3Item, *DcBatchNo;
    MaskedBox *TxtExpMthYear;
    // Line: amounts
    QLineEdit *txtpack, *txtqty, *TxtMrp, *txtrate, *txtamt, *TxtDisc_per, *TxtDisc_amt, *TxtVat_Per, *TxtVat_Amt,
        *txtpurchrate, *TxtNet_amt;
    // Buttons
    QPushButton *cmdadd, *cmdsave, *cmdcan, *cmdedit, *cmdclose, *cmdsearch, *CMDMORE, *Cmdeditmore, *Cmdprint,
        *cmdmass;
    // Labels by their index on the screen (key legends, stock figures, unit)
    QHash<int, QLabel *> lblFieldLabel;
    // Popup frames
    QGroupBox *FrPartyList;
    DataList *Dc1PartyList;
    BuyerDoctorListFrame *Frame2; // "List": buyers or doctors
    ChangeDateFrame *Frame1;      // "Change Date"

    // The kind of bill this opening of the screen enters: "P" sale, "E" estimate, "R" sale return. Fixed
    // when the screen is opened (takeKind); the shared EntryMode that other menus set never changes it.
    QString EntryKind = QStringLiteral("P");
    // The kind an opener's EntryMode asks for: "R" and "E" as they are, anything else a sale.
    static QString kindOf(const QString &entryMode);
    // Opened (again) for a kind: another kind than the one on screen drops the bill on screen, fills the
    // bill-type list for the new kind and takes it.
    void takeKind(const QString &kind);

    // Screen values
    QString SaleUnit, BatchManual, SaltSearch, CompanySearch, GstChoice, BillOpen, MoreEntry, SavedBillNo,
        SavedDate, SavedParty, SavedType, SavedDoctor, BuyerLicence, MarkupP1, MarkupP2, BatchStock;

    // Routines
    void ItemRefresh();
    void DesignGrid();
    void ClearBill();
    void ClearLine();
    void FillGrid();
    void ItemStockToDate();
    void BatchStockToDate();
    void BatchDetails();
    void PrintBill();
    void LoadBill();
    // Hides the bill search, the focus going back where it was without running any box's leave steps.
    void closeSearch();
    void DeleteLineOrBill();

    // Handlers
    void cmdadd_Click();
    void cmdcan_Click();
    void cmdclose_Click();
    void cmdedit_Click();
    void CmdSave_Click();
    void CMDMORE_Click();
    void Cmdeditmore_Click();
    void Cmdprint_Click();
    void cmdsearch_Click();
    void cmdmass_Click();
    void TxtMore_Answer(MoreSaveFrame::Answer answer);
    void List1_KeyPress();
    void List1_LostFocus();
    bool txtdoc_no_Validate();
    void Txtdt_KeyPress();
    void Txtdt_LostFocus();
    void TxtBarCode_Change();
    void TxtSaltName_Change();
    void Dc3Item_KeyPress();
    void Dc3Item_LostFocus();
    void Dc1Party_KeyPress();
    void Dc1Party_LostFocus();
    void Dc1PartyList_KeyPress();
    void DcDoctor_KeyPress();
    void DcDoctor_LostFocus();
    // A name picked in the "List" frame (the frame traps and hides itself).
    void DcParty_DblClick(const QString &buyer);
    void DcList_DblClick(const QString &doctor);
    void DcBatchNo_KeyPress();
    // The list's chosen batch picked with the mouse, or the list left with a row chosen: the line takes
    // that batch as Enter does.
    void DcBatchNo_LostFocus();
    // A batch typed by hand that is one of the list's is that batch: the list shows it chosen and the line
    // takes its MRP, rate and expiry as a pick does.
    void TxtBatchNo_Mannual_LostFocus();
    void TxtExpMthYear_LostFocus();
    void txtqty_KeyPress();
    void txtqty_LostFocus();
    // The MRP step; Enter in the box enters the line, leaving the box leaves it.
    void TxtMrp_LostFocus(MoreSaveFrame::Asked how = MoreSaveFrame::Asked::Left);
    void txtrate_GotFocus();
    void txtrate_LostFocus();
    void TxtVat_Per_GotFocus();
    void VsFlex_Click(int row);
    void VsFlex_DblClick(int row);
    void VsSearch_DblClick(const BillKey &bill);

    // Keys
    void OpenBillChange();
    // The frames' answers: the More / Save box, a bill picked in the search or its list closed, and a
    // stored bill changed (the screen empties itself with its fields off).
    void moreAnswered(MoreSaveFrame::Answer a) override { TxtMore_Answer(a); }
    void billPicked(const BillKey &b) override { VsSearch_DblClick(b); }
    void searchCloseAsked() override { closeSearch(); }
    void billChanged() override;
    void DemandEntry();
    void NewBill();
    void CancelKey();
    void MoreInBill();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // Notes how the MRP or rate box is left (a mouse click elsewhere or not), then the focus steps.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildHeader(QGridLayout *g);
    void buildLine(QGridLayout *g);
    void buildFrames();
    void buildKeys();
    void wireHandlers();
    // The chosen medicine's name: the bound value of the chosen row of the item list, "" for none.
    QString chosenItem() const;
    // Whether the text is one of the bill-type list's entries, as the list spells it.
    bool isBillType(const QString &type) const;
    void fillLineFromItem(const ItemLookup::ItemRow &row);
    void fillBatches(const QString &item);
    // The batches a line of this screen's kind takes: a return any batch the shop bought, a sale and an
    // estimate (which may become a bill) a batch in stock.
    LineInBoxes::Takes takes() const
    {
        return EntryKind == "R" ? LineInBoxes::Takes::Bought : LineInBoxes::Takes::InStock;
    }
    // The batch list of the medicine for this screen's kind of line.
    QSqlQuery batchRows(const QString &item) const;
    // The batch a typed text names, as the medicine's batches spell it (the stored line's own among
    // them); the text as typed where it names none.
    QString namedBatch(const QString &typed) const;
    // The line's batch as its purchase line prices it (its MRP, sale rate and expiry); none for a batch
    // the shop does not hold.
    std::optional<BatchPrice> linePrice() const;
    // A batch's MRP, price and expiry into the boxes (a pick from the list, or a batch typed by hand).
    void showBatchFigures(const BatchPrice &price);
    // A batch typed by hand where batches are typed by hand: a batch the shop holds brings its figures.
    void takeTypedBatch();
    // Whether the line in the boxes carries a batch where it must (told to the operator when not).
    bool lineHasBatch();
    // A stored line into the boxes, with its own MRP, rate, batch and tax, its medicine's batch list
    // (its own batch chosen where the list offers it) and its medicine's stock; `withSearch`: its
    // medicine into the item search as well. The line is then the one the next save changes.
    void showLineRow(const QSqlRecord &r, bool withSearch);
    // The stored line the boxes show (clicked in the grid, or the first line of a bill taken up), 0 for
    // none: the save changes that line, and stores nothing when it is saved as it stands.
    qint64 storedLineInBoxes() const { return inBoxes.stored(); }
    // What the quantity is weighed against: the list's stock of the batch, or for the stored line in
    // the boxes, its batch's balance with the line's own quantity put back.
    double batchBalanceForLine();
    // The line's figures, then the "More / Save " box; its X hands the focus back to `lineBox`, the box
    // whose step asked (the MRP or the rate box). After X, leaving that box asks again only when a value
    // of the line changed; Enter in it asks always. A box left by a click elsewhere works the figures
    // out and asks nothing: the focus stays where the operator put it.
    void lineArithmetic(QWidget *lineBox, MoreSaveFrame::Asked how);
    // The line's amount, discount, tax and net worked out from its boxes as they stand; false (said to
    // the operator) for a pack that holds no units.
    bool workOutLine();
    // What the line's figures are worked out from: the medicine, batch, pack, quantity, MRP, rate,
    // discount and tax per cent as typed.
    QStringList lineValues() const;
    void quantityCheck();
    // Whether the rate stays within the MRP of the line's batch; refused with a message when not.
    bool rateWithinMrp();
    // Whether the MRP box stays within the MRP of the line's batch (a line carries its batch's MRP);
    // refused with a message naming it, the focus back in the MRP box, when not.
    bool mrpWithinBatch();
    QString screenCaption() const { return windowTitle(); }

    void fillBillTypes();
    // Lines saved into the bill started in this opening (F2) and not yet finished are anyone's to
    // delete or change; any other line belongs to a stored bill, which only BillRights lets change.
    void forgetBillInHand();

    SaleBillStore store{book};
    bool saleHadRows = false;
    // The number of the bill started with Add New in this opening and not finished yet; the lines
    // saved into it are the bill in hand's.
    QString billInHand;
    // The line the boxes hold: the stored line shown there, which the next save changes, and the
    // medicine and batch its figures were read from.
    LineInBoxes inBoxes;
    // Whether the stored line in the boxes was clicked in the grid: F7 deletes it whatever refilled the
    // grid since (leaving the bill type does), until the line leaves the boxes. The first line of a bill
    // taken up is only shown there: F7 still takes the whole bill.
    bool storedClicked = false;
    // Whether the MRP or rate box was last left by a mouse click.
    bool leftByClick = false;
};
