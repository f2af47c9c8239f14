// A bill on the earlier retail sale screens: saving its lines, finishing and printing it, finding it
// again, its lines grid, and editing or deleting its lines.
#include "legacyretailsale.h"

#include "billing/batchcheck.h"
#include "billing/packunits.h"
#include "billing/salequantity.h"
#include "billing/billlinesgrid.h"
#include "billing/discountcheck.h"
#include "billing/billsearchframe.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screens.h"
#include "billing/billprinthandover.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "billing/salestock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlRecord>

using V = LegacySaleVariant;

namespace
{

// A stored value as a box shows it: figures in their shortest form, texts as they are, null as empty.
QString shown(const QVariant &value)
{
    const int type = value.typeId();
    const bool figure = type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
    return figure           ? BillArithmetic::plainText(value.toDouble())
           : value.isNull() ? QString()
                            : value.toString();
}

} // namespace

BillKey LegacyRetailSale::billOnScreen() const
{
    return {txtdoc_no->text(), Dates::parseTyped(Txtdt->text())};
}

void LegacyRetailSale::answer(MoreSaveFrame::Answer a)
{
    MoreLines = a == MoreSaveFrame::Answer::More ? "Y" : "";
    Trap::lastError(EntryErrorTitle, [this] { CmdSave_Click(); });
}

bool LegacyRetailSale::CmdSave_Click()
{
    // Saving over a picked line changes it, and any line joins the bill on the screen and is finished
    // with it: a stored bill's lines are the administrator's to change or add to.
    // The stored line the boxes show is the one the save changes: clicked in the grid, or the first line
    // of a bill taken up.
    qint64 target = inBoxes.stored();
    if (!allowedInto(billOnScreen(), target, LastErrorTitle)) return false;

    const bool perUnit = v.packRule == V::PackRule::UnitsAfterX
                             ? PackUnits::leadingNumber(txtpack->text()) > 0
                             : SaleUnit == "Loose";
    const bool proper = !chosenItem().isEmpty() && !List1->currentText().isEmpty() &&
                        !Dc1Party->text().isEmpty() && CounterText::isNumeric(txtrate->text()) &&
                        CounterText::isNumeric(txtqty->text()) && Dates::isDate(Txtdt->text()) &&
                        Numbers::val(txtrate->text()) != 0 && (!perUnit || unitsPerPack() != 0);
    if (!proper) {
        Msg::critical("Can't be save. Enter proper values.", LastErrorTitle);
        return false;
    }
    // The line is stored as its boxes stand now, worked out as the rate box works it: a quantity or rate
    // typed since its figures were last worked out (or before they ever were, F3 straight from the
    // quantity box) is the one it sells, at its amount, never a line of nothing nor one charged
    // otherwise than Enter charges it. A stored line brought into the boxes and left as it was keeps
    // the figures it was stored with. Either way the rate stays within the batch's MRP.
    const bool asStored =
        inBoxes.stored() > 0 && !txtamt->text().isEmpty() && figuresFrom() == storedFiguresFrom;
    if (asStored ? !rateWithinMrp() : !lineFigures()) return false;
    if (!mrpWithinBatch()) return false;
    // A sale line sells something: a quantity of 0 or below is no line of a bill.
    if (!SaleQuantity::line(Numbers::val(txtqty->text()), txtqty, LastErrorTitle)) return false;
    if (!lineHasBatch()) return false;
    LegacySaleStore::Line l{.username = MdlKorvane::LoginUser,
                            .docNo = txtdoc_no->text(),
                            .type = List1->currentText(),
                            .doctor = DcDoctor->text(),
                            .buyer = Dc1Party->text(),
                            .item = chosenItem(),
                            .batch = TxtBatchNo_Mannual->text(),
                            .pack = txtpack->text(),
                            .entryType = EntryKind,
                            .date = Dates::parseTyped(Txtdt->text()),
                            .expiryText = TxtExpiryDate->text()};
    l.vatPer = Numbers::val(TxtVat_Per->text());
    l.vatAmt = Numbers::val(TxtVat_Amt->text());
    // The stock counts a counter line's quantity in loose units: packs sold are stored as the units
    // they hold, as every retail screen stores its lines.
    l.qty =
        Numbers::val(txtqty->text()) * (SaleUnit == "Loose" ? 1 : PackUnits::countedUnits(txtpack->text()));
    l.rate = Numbers::val(txtrate->text());
    l.amt = Numbers::val(txtamt->text());
    l.netAmt = v.roundFigures ? BillArithmetic::toPaise(Numbers::val(TxtNet_amt->text()))
                              : Numbers::val(TxtNet_amt->text());
    l.purchRate = Numbers::val(txtpurchrate->text());
    l.discPer = Numbers::val(TxtDisc_per->text());
    l.discAmt = Numbers::val(TxtDisc_amt->text());
    l.mrp = Numbers::val(TxtMrp->text());
    if (!DiscountCheck::line(TxtDisc_per, l.discPer, l.discAmt, l.amt, LastErrorTitle)) return false;
    // Another medicine or another batch over a clicked line is the operator's to say (No keeps it and
    // adds the new line); a line taken up with Edit is replaced, another medicine asking first.
    if (target > 0 && (!book.line(target) || !inBoxes.replacedBy(l.item, l.batch, caption()))) {
        target = 0;
        if (!allowedInto(billOnScreen(), 0, LastErrorTitle)) return false;
    }

    const bool finishing = MoreLines.isEmpty();
    if (target > 0 && v.saveMode == V::SaveMode::ReplaceLine) {
        // The line in the boxes takes the stored one's place.
        inHand.remove(target);
        inHand.add(store.replace(target, l));
        if (finishing) Msg::info("Entry Saved.", caption());
    } else if (target > 0) {
        if (store.update(target, l)) {
            if (finishing) Msg::info("Entry has been update.", caption());
        } else {
            Msg::info("Unable to update.", caption());
        }
    } else if (v.saveMode == V::SaveMode::UpdateInPlace && MdlKorvane::EditMode == "Y" &&
               inBoxes.stored() == 0) {
        // Edit with no stored line in the boxes has nothing to update.
        Msg::info("Unable to update.", caption());
    } else {
        inHand.add(store.insert(l));
        if (finishing) Msg::info("Entry Saved.", caption());
    }
    MdlKorvane::EditMode.clear();
    DcBatchNo->setRowSource(SaleStock::noBatches(), "disp", "batch_no");
    FillGrid();
    BillNo = txtdoc_no->text();
    BillDate = Txtdt->text();
    if (!finishing) {
        ClearLine();
        (v.lineFromItemList ? static_cast<QWidget *>(Dc3Item) : TxtSaltName)->setFocus();
    } else {
        finishBill();
    }
    MoreLines.clear();
    return true;
}

void LegacyRetailSale::finishBill()
{
    store.finish(
        {txtdoc_no->text(), Dates::parseTyped(Txtdt->text())},
        {List1->currentText(), DcDoctor->text(), Dc1Party->text(), Numbers::val(TxtDisc_per->text())});
    FillGrid();
    // An estimate (of its kind or its type) is printed on the estimate form; every other bill by the
    // bill print, at once.
    PrintBill();
    ClearScreen();
    FieldsOff();
    BrowseButtons();
}

void LegacyRetailSale::Cmdprint_Click()
{
    PrintRetailBill(EntryKind, List1->currentText(), txtdoc_no->text(), Txtdt->text());
}

void LegacyRetailSale::PrintBill()
{
    // The bill in hand, printed at once, unseen.
    Trap::procedure("PrintBill",
                    [this] { PrintFinishedBill(EntryKind, List1->currentText(), BillNo, BillDate); });
}

void LegacyRetailSale::cmdsearch_Click()
{
    // The search takes the keys to find another bill: the More / Save box goes with the line it asked
    // about, by the key or the button.
    FrameSave->withdraw();
    MdlKorvane::EditMode.clear();
    const QString kind = v.search == V::SearchFilter::AllKinds ? QString() : EntryKind == "R" ? "R" : "P";
    FrameSearch->open(kind, caption());
}

void LegacyRetailSale::LoadBill(const BillKey &bill)
{
    Trap::lastError(EntryErrorTitle, [&] {
        FrameSearch->closeList();
        BillNo = bill.docNo;
        BillDate = Dates::show(bill.dt);
        const QList<QSqlRecord> lines = book.lines(bill);
        if (lines.isEmpty()) {
            Msg::info("Not Found.", caption());
            return;
        }
        // A stored bill taken up: the bill and line on the screen go as a new bill's would, and its lines
        // are no longer the ones being entered now.
        ClearScreen();
        if (v.loadedBillIsEdited) MdlKorvane::EditMode = "Y";
        showLine(lines.first());
        FillGrid();
    });
}

void LegacyRetailSale::showLine(const QSqlRecord &r)
{
    const LeaveWatcher::Hold hold;
    // A stored line takes the boxes' place (a picked line, a bill taken up): a More / Save box still
    // asking about the line typed there would write the stored one over itself.
    FrameSave->withdraw();
    auto text = [&r](const char *column) { return shown(r.value(QString::fromLatin1(column))); };
    // The header and the line as stored, its own pack, MRP and batch with it: the save stores what the
    // boxes hold, so nothing of a line typed there before may stay beside the stored one.
    const std::pair<QLineEdit *, const char *> boxes[] = {{txtusername, "username"},
                                                          {txtdoc_no, "doc_no"},
                                                          {TxtVat_Per, "vat_per"},
                                                          {TxtVat_Amt, "vat_amt"},
                                                          {txtqty, "qty"},
                                                          {txtrate, "rate"},
                                                          {txtamt, "amt"},
                                                          {TxtNet_amt, "net_amt"},
                                                          {txtpurchrate, "Purch_Rate"},
                                                          {TxtDisc_per, "disc_per"},
                                                          {TxtDisc_amt, "disc_amt"},
                                                          {txtpack, "pack"},
                                                          {TxtMrp, "MRP"},
                                                          {TxtBatchNo_Mannual, "batch_no"}};
    for (const auto &[box, column] : boxes)
        box->setText(text(column));
    Txtdt->setText(Dates::showIso(text("dt")));
    List1->setCurrentText(text("type"));
    for (const auto &[picker, column] : {std::pair{DcDoctor, "doctor_nm"}, std::pair{Dc1Party, "emp_id"},
                                         std::pair{Dc3Item, "ItemDesc"}, std::pair{DcBatchNo, "batch_no"}})
        picker->setText(text(column));
    // The boxes hold the stored line, the one the next save changes, with its medicine's and batch's
    // figures; the MRP it was stored at is no change.
    inBoxes.showStored(r.value("AutoNo").toLongLong(), text("item_nm"), text("batch_no"));
    inBoxes.given(LineInBoxes::Figure::Mrp, Numbers::val(TxtMrp->text()));
    lineClicked = false;
    // The batch list is the line's medicine's (never the one of a line typed before), with the line's
    // own batch shown chosen where the list offers it.
    if (BatchManual != "Y") {
        DcBatchNo->setRowSource(batchRows(inBoxes.item()), "disp", "batch_no");
        BatchCheck::showOwn(DcBatchNo, inBoxes.batch());
    }
    const QDate expiry = Dates::fromIso(text("expiry_dt"));
    TxtExpiryDate->setText(expiry.isValid() ? Dates::show(expiry) : QString());
    if (TxtExpMthYear) TxtExpMthYear->setText(expiry.isValid() ? Dates::showExpiry(expiry) : QString());
    // A stored line holds loose units, whatever unit it was sold in: the screen shows it so.
    setSaleUnit(QStringLiteral("Loose"));
    storedFiguresFrom = figuresFrom();
    itemStockToDate();
}

void LegacyRetailSale::FillGrid()
{
    const QList<QSqlRecord> lines = book.lines({txtdoc_no->text(), Dates::parseTyped(Txtdt->text())});
    fillLines(lines);
    // The bill's totals as the printed bill shows them: what it comes to, the sum of the stored nets
    // rounded once to the paisa; its tax, the sum of its lines' tax each to the paisa as the bill prints
    // them. A bill without lines shows none.
    double net = 0;
    QList<double> lineTax;
    for (const QSqlRecord &r : lines) {
        net += r.value("net_amt").toDouble();
        lineTax << r.value("vat_amt").toDouble();
    }
    TxtGDisc->clear();
    TxtGBillAmount->setText(lines.isEmpty() ? QString() : BillArithmetic::boxText(net));
    TxtGTaxAmount->setText(lines.isEmpty() ? QString()
                                           : BillArithmetic::boxText(BillArithmetic::sumAsShown(lineTax)));
}

void LegacyRetailSale::VsFlex_Click(int row)
{
    Trap::lastError(EntryErrorTitle, [&] {
        // The heading and the total row hold no line.
        const qint64 key = VsFlex->keyOf(row);
        if (key <= 0) return;
        MdlKorvane::EditMode = "Y";
        const auto line = book.line(key);
        if (!line) return;
        showLine(*line);
        lineClicked = true;
        if (v.pickSearchesItem) TxtSaltName->setText(shown(line->value(QStringLiteral("ItemDesc"))));
    });
}

void LegacyRetailSale::DeleteEntry()
{
    const bool billToo = v.deleteScope == V::DeleteScope::LineOrBill;
    const BillKey bill{txtdoc_no->text(), Dates::parseTyped(Txtdt->text())};
    // The line clicked in the grid; with none, F7 takes the whole bill where the screen does.
    const qint64 pickedLine = lineClicked ? inBoxes.stored() : 0;
    const bool wholeBill =
        pickedLine <= 0 && billToo && Numbers::val(txtdoc_no->text()) > 0 && bill.dt.isValid();
    // Deleting a stored bill or one of its lines hides a sale: the administrator's, unless every line
    // it takes is one of the bill being entered now.
    QList<qint64> lines;
    if (pickedLine > 0) lines.append(pickedLine);
    if (wholeBill)
        for (const QSqlRecord &r : book.lines(bill))
            lines.append(r.value("AutoNo").toLongLong());
    if (!lines.isEmpty() && !inHand.allowed(lines, LastErrorTitle)) return;
    if (!askDelete(billToo ? QStringLiteral("Are you sure to delete")
                           : QStringLiteral("Are you sure want to Delete")))
        return;
    if (pickedLine > 0) {
        book.deleteLine(pickedLine, bill);
        inHand.remove(pickedLine);
        ClearLine();
        FillGrid();
        return;
    }
    if (!wholeBill) return;
    // The bill as its number is stored: "0012" is not bill "12".
    book.deleteBill(bill);
    VsFlex->clearRows();
    ClearScreen();
    // Nothing of a deleted bill stays in the boxes, the batch typed by hand neither.
    TxtBatchNo_Mannual->clear();
}
