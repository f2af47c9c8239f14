#pragma once
#include "legacysalestore.h"

#include "billing/billchangeframe.h"
#include "billing/billscreen.h"
#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "billing/buyerdoctorlistframe.h"
#include "billing/changedateframe.h"
#include "billing/lineinboxes.h"
#include "billing/moresaveframe.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <functional>

// The earlier retail sale screens: a counter bill entered line by line into the retail book, each line
// stored when it is confirmed, the bill finished (header onto every line, printed) from the More / Save
// box. The four screens of the family are this one screen run by a LegacySaleVariant, which says what
// each does its own way; the object names of the boxes are the screens' own.
//
// Split by concern: this file builds the screen and holds its load, keys, switches and clearing;
// _line (medicine, batch, stock, quantity and line arithmetic) and _bill (saving, finishing, printing,
// the bill search, the grid, editing and deleting).
class LegacyRetailSale : public BillScreen
{
    Q_OBJECT
  public:
    LegacyRetailSale(const LegacySaleVariant &variant, QWidget *parent);
    const LegacySaleVariant &variant() const { return v; }

    // Bill header
    QLineEdit *txtdoc_no, *Txtdt, *txtusername;
    QComboBox *List1;
    DataCombo *Dc1Party, *DcDoctor;
    // Line
    QLineEdit *TxtSaltName, *TxtBatchNo_Mannual, *TxtExpiryDate;
    MaskedBox *TxtExpMthYear = nullptr;
    DataCombo *Dc3Item, *DcBatchNo;
    QLineEdit *txtpack, *txtqty, *TxtMrp, *txtrate, *txtamt, *TxtDisc_per, *TxtDisc_amt, *TxtVat_Per,
        *TxtVat_Amt, *txtpurchrate, *TxtNet_amt;
    QPushButton *cmdadd, *cmdsave, *cmdcan, *cmdedit, *cmdclose, *cmdsearch, *CMDMORE, *Cmdeditmore,
        *Cmdprint, *cmdmass;
    QHash<int, QLabel *> lblFieldLabel; // 14: item stock, 15: closing stock, 34: sale unit
    // Pop-up frames
    BuyerDoctorListFrame *Frame2;       // "List": buyers (DcParty) or doctors (DcList)
    ChangeDateFrame *Frame1;            // "Change Date"
    QGroupBox *FrameAddParty = nullptr; // "Add Party", where the buyers are chosen from a list
    QLineEdit *TxtParty = nullptr;
    QGroupBox *FrameSalt = nullptr; // "Salt / Item wise item list": TxtSaltName and its matches
    DataList *DataList1 = nullptr;

    // Screen values
    QString SaleUnit, BatchManual, SaltSearch, CompanySearch, GstChoice, NewBill, MoreLines, BatchBalance;
    QString BillNo, BillDate, BillParty, BillType, BillDoctor;
    // The kind of line this opening enters ("P", "E", "R"), fixed when the screen loads.
    QString EntryKind;

    // Switches of this screen's fields and buttons.
    void FieldsOn();
    void FieldsOff();
    void EditButtons();
    void BrowseButtons();

    // Routines
    void ClearScreen();
    void ClearLine();
    void ItemRefresh();
    void FillGrid();
    void LoadBill(const BillKey &bill);
    void PrintBill();
    void DeleteEntry();

    // Handlers
    void cmdadd_Click();
    bool CmdSave_Click();
    void cmdcan_Click();
    void cmdclose_Click();
    void cmdedit_Click();
    void Cmdeditmore_Click();
    void CMDMORE_Click();
    void Cmdprint_Click();
    void cmdsearch_Click();
    void List1_LostFocus();
    void Dc1Party_LostFocus();
    void DcDoctor_LostFocus();
    void TxtSaltName_Change();
    void DataList1_Pick();
    void Dc3Item_LostFocus();
    void DcBatchNo_KeyPress();
    // The list's chosen batch picked with the mouse, or the list left with a row chosen: the line takes
    // that batch as Enter does.
    void DcBatchNo_LostFocus();
    // A batch typed by hand that is one of the list's is that batch: the list shows it chosen and the line
    // takes its MRP, rate and expiry as a pick does.
    void TxtBatchNo_Mannual_LostFocus();
    void TxtExpMthYear_LostFocus();
    void txtqty_LostFocus(MoreSaveFrame::Asked how = MoreSaveFrame::Asked::Left);
    void txtrate_GotFocus();
    void txtrate_LostFocus();
    void TxtMrp_LostFocus();
    void VsFlex_Click(int row);

  protected:
    void Form_Load() override;
    void moreAnswered(MoreSaveFrame::Answer a) override { answer(a); }
    void billPicked(const BillKey &b) override { LoadBill(b); }
    void billChanged() override
    {
        // The moved bill is no more under the number its lines were shown with: they go with it.
        ClearScreen();
        VsFlex->clearRows();
        FieldsOff();
    }
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    void build();
    void buildFrames();
    void buildKeys();
    void wire();
    void newBillKey();
    void unitKey();
    // The unit the quantity is typed in ("One Unit" packs, "Loose"), shown beside the pack.
    void setSaleUnit(const QString &unit);
    void demandEntry();
    void more(bool reopen);
    void addParty();

    // Line (legacyretailsale_line.cpp)
    QString chosenItem() const;
    double unitsPerPack() const;
    bool quantityCheck();
    // The line's figures worked out; More / Save then asks over the line, from `lineBox`, as `how` came.
    bool lineArithmetic(QWidget *lineBox, MoreSaveFrame::Asked how);
    // What the line's boxes hold, as More / Save is asked over them.
    QStringList lineValues() const;
    void batchPick();
    // A batch in the batch box that no list row holds (typed by hand, or the last sale's): where the shop
    // holds it, the line takes it as the shop spells it, with its MRP, price and expiry.
    void typedBatchPick(const QString &typed);
    // The figures of a batch's purchase line in the boxes: its MRP, the rate it sells at and its expiry.
    void showBatchPrice(const BatchPrice &price);
    // The batches in stock, for BatchCheck, or for a return every batch bought.
    LineInBoxes::Takes takes() const;
    // The batches the list offers for `item` on this screen and kind of bill.
    QSqlQuery batchRows(const QString &item) const;
    // Whether the line may be saved with the batch it carries; else the operator is told and sent to the
    // batch list.
    bool lineHasBatch();
    // Whether the screen adds the tax on top of the rate: all but Retail Sale New without GST billing,
    // which charges the rate itself.
    bool addsTax() const;
    // Whether the rate stays within the MRP of the line's batch; refused with a message when not.
    bool rateWithinMrp();
    // Whether an MRP typed in the MRP box stays within the MRP of the line's batch; refused with a
    // message naming it, the focus back in the MRP box, when not.
    bool mrpWithinBatch();
    void itemStockToDate();
    // For the stored line in the boxes of this medicine and batch, what that line took out of the batch
    // (in loose units): its balance with it put back is the balance for the line; 0 for any other line.
    double ownQuantityInBatch(const QString &batch);
    // The line's amount, discount, tax and net worked out from its quantity, rate and MRP; false, with a
    // message, for a rate the line may not take.
    bool lineFigures();
    // What the line's figures are worked out from: its pack, quantity, MRP, rate, discount and tax per
    // cent, and the unit the quantity is counted in.
    QStringList figuresFrom() const;
    QString figure(double value, bool rounded) const;

    // Bill (legacyretailsale_bill.cpp)
    // The bill the header names: its number and date.
    BillKey billOnScreen() const;
    void showLine(const QSqlRecord &r);
    void finishBill();
    void answer(MoreSaveFrame::Answer a);

    const LegacySaleVariant &v;
    LegacySaleStore store;
    bool saleHadRows = false; // the retail book held a line when the screen loaded
    // The line in the boxes: the stored line the save changes (clicked in the grid, or the first line of
    // a bill taken up), and the medicine and batch its figures came from.
    LineInBoxes inBoxes;
    // The stored line in the boxes was clicked in the grid: F7 deletes that line. The first line of a
    // bill taken up is not: F7 then takes the whole bill.
    bool lineClicked = false;
    // What the stored line in the boxes was worked out from, as they showed it: saved with these
    // untouched, it keeps the figures it was stored with (its quantity shows in loose units, which the
    // screen may price otherwise than the unit it was sold in).
    QStringList storedFiguresFrom;
};
