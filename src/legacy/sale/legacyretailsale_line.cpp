// A bill line on the earlier retail sale screens: the medicine, its batch and stock, the quantity
// check and the line's arithmetic, each the way the screen's variant says.
#include "legacyretailsale.h"

#include "billing/batchcheck.h"
#include "billing/batchprice.h"
#include "billing/packunits.h"
#include "billing/purchaseexpiry.h"
#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "billing/salestock.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>

namespace
{

// The tax per cent column is the screen's (the value-added-tax era's, or today's).
const char *const ItemSql = R"(SELECT s_rate, p_rate, pack, {tax}, MRP FROM item WHERE item_nm = :item)";

using V = LegacySaleVariant;

// A stored figure as a box shows it; "0" for none.
QString figureOrZero(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty()
               ? QStringLiteral("0")
               : BillArithmetic::plainText(value.toDouble());
}

} // namespace

QString LegacyRetailSale::chosenItem() const
{
    const int row = Dc3Item->selectedRow();
    if (row >= 0) return Dc3Item->listBound(row);
    // A line brought onto the screen names its medicine even when the list does not hold it.
    const QString &stored = inBoxes.storedItem();
    return !stored.isEmpty() && !Dc3Item->text().isEmpty() ? stored : QString();
}

double LegacyRetailSale::unitsPerPack() const
{
    return v.packRule == V::PackRule::UnitsAfterX ? PackUnits::units(txtpack->text())
                                                  : PackUnits::leadingNumber(txtpack->text());
}

QString LegacyRetailSale::figure(double value, bool rounded) const
{
    return rounded ? BillArithmetic::boxText(value) : BillArithmetic::plainText(value);
}

void LegacyRetailSale::TxtSaltName_Change()
{
    Trap::procedure("TxtSaltName_Change", [this] {
        if (DataList1) {
            // The salt frame lists every medicine matching the text, whatever the item list shows.
            DataList1->setRowSource(store.items(TxtSaltName->text()), "ItemDesc", "item_nm");
            DataList1->chooseFirstMatch(TxtSaltName->text());
            return;
        }
        const QString typed = TxtSaltName->text();
        Dc3Item->setRowSource(store.items(typed, SaltSearch == "Y", CompanySearch == "Y"), "ItemDesc",
                              "item_nm");
        // The search lists' one rule: narrowed, the list shows its first match chosen, so Enter takes it;
        // emptied, it chooses none, whatever a search on the way had chosen.
        if (typed.isEmpty()) Dc3Item->setText(QString());
        Dc3Item->chooseFirstMatch(typed);
    });
}

void LegacyRetailSale::DataList1_Pick()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // The picked medicine becomes the line's; its prices and batches follow while the line is open.
        Dc3Item->setText(DataList1->text());
        if (TxtBatchNo_Mannual->isEnabled()) {
            Dc3Item_LostFocus();
            TxtBatchNo_Mannual->setFocus();
        }
    });
    FrameSalt->hide();
}

void LegacyRetailSale::Dc3Item_LostFocus()
{
    const QString item = chosenItem();
    if (item.isEmpty()) return;
    // The medicine the line holds already (a stored line's, one picked a moment ago): its figures stay.
    if (inBoxes.holdsItem(item)) return;
    QString sql = QString::fromLatin1(ItemSql);
    sql.replace("{tax}", v.taxColumn);
    QSqlQuery q = Sql::exec(sql, {{":item", item}});
    if (!q.next()) return;
    txtrate->setText(figureOrZero(q.value(0)));
    txtpurchrate->setText(figureOrZero(q.value(1)));
    TxtMrp->setText(figureOrZero(q.value(4)));
    // Without GST billing the sale rate is the MRP.
    if (!addsTax() && Numbers::val(TxtMrp->text()) > 0) txtrate->setText(TxtMrp->text());
    txtpack->setText(q.value(2).toString());
    TxtVat_Per->setText(figureOrZero(q.value(3)));
    // A new medicine: nothing of the batch of the line before stays, neither the batch, the list's text
    // nor the expiry.
    inBoxes.takeItem(item);
    inBoxes.given(LineInBoxes::Figure::Mrp, Numbers::val(TxtMrp->text()));
    TxtBatchNo_Mannual->clear();
    DcBatchNo->setText(QString());
    TxtExpiryDate->clear();
    if (TxtExpMthYear) TxtExpMthYear->clear();

    if (BatchManual == "Y") {
        if (const auto last = SaleStock::lastSale(item)) {
            // The batch of the medicine's last sale, at its rate and expiry, until the batch box is
            // passed: a batch the shop holds then brings its own figures, as one typed there does.
            TxtBatchNo_Mannual->setText(last->batchNo.toString());
            txtrate->setText(figureOrZero(last->rate));
            const QDate expiry = Dates::fromIso(last->expiry.toString());
            if (expiry.isValid()) {
                TxtExpiryDate->setText(Dates::show(expiry));
                if (TxtExpMthYear) TxtExpMthYear->setText(Dates::showExpiry(expiry));
            }
        }
    } else {
        DcBatchNo->setRowSource(batchRows(item), "disp", "batch_no");
        if (v.batchList == V::BatchList::WithStock && DcBatchNo->listCount() == 1)
            DcBatchNo->setSelectedRow(0);
    }
    itemStockToDate();
}

LineInBoxes::Takes LegacyRetailSale::takes() const
{
    // A return brings goods back into the batch they came in as, sold out or not.
    return EntryKind == "R" ? LineInBoxes::Takes::Bought : LineInBoxes::Takes::InStock;
}

QSqlQuery LegacyRetailSale::batchRows(const QString &item) const
{
    // Some screens list the batches in stock whatever kind of bill is entered; a return's list there adds
    // the batches bought and sold out since.
    if (!v.batchesForEveryKind) return store.batches(item, EntryKind);
    const QString inStock = QStringLiteral("P");
    if (takes() != LineInBoxes::Takes::Bought) return store.batches(item, inStock);
    return store.batches(
        item, inStock, LineInBoxes::boughtBesides(item, BatchCheck::batchesOf(store.batches(item, inStock))));
}

bool LegacyRetailSale::lineHasBatch()
{
    // Batches typed by hand are the operator's to leave blank.
    if (BatchManual == "Y") return true;
    const QString item = chosenItem();
    // A sale takes a batch the list offers; a return any batch bought. The stored line the save changes
    // keeps its own batch, though this very line may have sold it out.
    const std::function<QStringList()> offered = [&] {
        return takes() == LineInBoxes::Takes::Bought ? LineInBoxes::batches(takes(), item)
                                                     : BatchCheck::batchesOf(batchRows(item));
    };
    if (BatchCheck::line(TxtBatchNo_Mannual->text(), offered, DcBatchNo, LastErrorTitle,
                         inBoxes.ownBatch(item)))
        return true;
    // The list the operator is sent to offers this medicine's batches, also for a line picked in the grid.
    DcBatchNo->setRowSource(batchRows(item), "disp", "batch_no");
    return false;
}

bool LegacyRetailSale::addsTax() const
{
    return v.taxBase != V::TaxBase::MrpPerUnit || GstChoice == "Y";
}

bool LegacyRetailSale::rateWithinMrp()
{
    const auto price = BatchPrice::of(chosenItem(), TxtBatchNo_Mannual->text());
    // The rate is what the screen charges before the tax the line adds on top: none where the tax box is
    // empty, as it is wherever the screen adds no tax (lineFigures).
    const double tax = Numbers::val(TxtVat_Per->text());
    if (!price || !price->rateAbove(Numbers::val(txtrate->text()), tax)) return true;
    Msg::critical(price->refusal(tax > 0), LastErrorTitle);
    txtrate->setEnabled(true);
    txtrate->setFocus();
    return false;
}

bool LegacyRetailSale::mrpWithinBatch()
{
    // The MRP the medicine or its batch put in the box is no change; one typed over it stays within the
    // batch's.
    const double mrp = Numbers::val(TxtMrp->text());
    if (!inBoxes.typed(LineInBoxes::Figure::Mrp, mrp)) return true;
    const QString refusal = LineInBoxes::mrpRefusal(chosenItem(), TxtBatchNo_Mannual->text(), mrp);
    if (refusal.isEmpty()) return true;
    Msg::critical(refusal, LastErrorTitle);
    TxtMrp->setEnabled(true);
    TxtMrp->setFocus();
    return false;
}

void LegacyRetailSale::itemStockToDate()
{
    const QVariant stock = store.itemStock(chosenItem(), Dates::parseTyped(Txtdt->text()));
    lblFieldLabel[14]->setText(stock.isNull() ? QString() : BillArithmetic::plainText(stock.toDouble()));
}

void LegacyRetailSale::TxtBatchNo_Mannual_LostFocus()
{
    const QString typed = TxtBatchNo_Mannual->text();
    if (BatchManual != "Y") {
        // A batch typed by hand that is one of the list's is that batch, chosen in the list; a batch the
        // line holds already keeps the MRP and rate typed since.
        if (const int row = BatchCheck::rowNamed(DcBatchNo, typed); row >= 0) {
            if (inBoxes.holdsBatch(DcBatchNo->listBound(row))) return;
            DcBatchNo->setSelectedRow(row);
            Trap::lastError(EntryErrorTitle, [this] { batchPick(); });
            return;
        }
    }
    Trap::lastError(EntryErrorTitle, [&] { typedBatchPick(typed); });
}

void LegacyRetailSale::batchPick()
{
    const int row = DcBatchNo->selectedRow();
    const QString batch = row >= 0 ? DcBatchNo->listBound(row) : DcBatchNo->text();
    if (!DcBatchNo->text().isEmpty()) TxtBatchNo_Mannual->setText(batch);
    // With batches typed by hand the list offers none: the batch is the one typed.
    if (BatchManual == "Y") {
        typedBatchPick(TxtBatchNo_Mannual->text());
        return;
    }
    if (row >= 0) inBoxes.takeBatch(batch);
    if (const auto price = BatchPrice::of(chosenItem(), batch)) showBatchPrice(*price);
}

void LegacyRetailSale::typedBatchPick(const QString &typed)
{
    // A batch the line holds already keeps the MRP and rate typed since.
    if (typed.trimmed().isEmpty() || inBoxes.holdsBatch(typed)) return;
    const QString item = chosenItem();
    const auto price = LineInBoxes::typedBatch(item, typed);
    // A batch the shop does not hold leaves the figures standing.
    if (!price) return;
    const QString named = BatchCheck::named(typed, LineInBoxes::batches(LineInBoxes::Takes::Bought, item));
    const QString batch = named.isEmpty() ? typed.trimmed() : named;
    TxtBatchNo_Mannual->setText(batch);
    inBoxes.takeBatch(batch);
    showBatchPrice(*price);
}

void LegacyRetailSale::showBatchPrice(const BatchPrice &price)
{
    TxtMrp->setText(BillArithmetic::plainText(price.mrp));
    inBoxes.given(LineInBoxes::Figure::Mrp, price.mrp);
    // The batch sells at its own price, not the master's. These screens add the tax on top of the rate,
    // so the rate is that price less the tax it holds; Retail Sale New without GST billing takes no tax
    // and sells at the price itself.
    txtrate->setText(BillArithmetic::plainText(
        addsTax() ? price.retailLessTax(Numbers::val(TxtVat_Per->text())) : price.retail));
    if (v.taxBase == V::TaxBase::Amount && !v.batchRateLessTax) txtrate->setEnabled(true);
    if (!price.expiry.isValid()) return;
    TxtExpiryDate->setText(Dates::show(price.expiry));
    if (TxtExpMthYear) TxtExpMthYear->setText(Dates::showExpiry(price.expiry));
}

void LegacyRetailSale::DcBatchNo_LostFocus()
{
    // What the list shows chosen is the line's batch, however the operator leaves the list; a batch the
    // line carries already keeps the MRP and rate typed since.
    const int row = DcBatchNo->selectedRow();
    if (row < 0 || DcBatchNo->listBound(row) == TxtBatchNo_Mannual->text()) return;
    Trap::lastError(EntryErrorTitle, [this] { batchPick(); });
}

void LegacyRetailSale::DcBatchNo_KeyPress()
{
    // The batch the line holds already (a stored line's own, or one taken a moment ago) keeps the MRP and
    // rate it has; another batch, or none chosen, is taken as the list gives it.
    const int row = DcBatchNo->selectedRow();
    if (row < 0 || !inBoxes.holdsBatch(DcBatchNo->listBound(row)))
        Trap::lastError(EntryErrorTitle, [this] { batchPick(); });
    Trap::lastError(EntryErrorTitle, [this] {
        QLineEdit *expiry = TxtExpMthYear ? TxtExpMthYear : TxtExpiryDate;
        const bool known = TxtExpMthYear ? !TxtExpMthYear->isBlank() : Dates::isDate(TxtExpiryDate->text());
        if (known) {
            if (v.expiryLocksWhenKnown) expiry->setEnabled(false);
            txtqty->setFocus();
        } else {
            expiry->setEnabled(true);
            expiry->setFocus();
        }
    });
}

void LegacyRetailSale::TxtExpMthYear_LostFocus()
{
    const QString widened = PurchaseExpiry::widenYear(TxtExpMthYear->text());
    if (widened != TxtExpMthYear->text()) TxtExpMthYear->setText(widened);
    TxtExpiryDate->setText(PurchaseExpiry::dateText(widened));
}

bool LegacyRetailSale::quantityCheck()
{
    if (txtqty->text().isEmpty()) {
        if (v.qtyCheck == V::QtyCheck::AskToContinue) txtqty->setFocus();
        return false;
    }
    if (!CounterText::isNumeric(txtqty->text())) {
        txtqty->setText("0");
        Msg::critical("Invalid Input.", LastErrorTitle);
    }
    // A return brings goods back into the batch: its quantity is held to no stock.
    if (EntryKind == "R") return true;
    const QString shown = DcBatchNo->text();
    if (shown.isEmpty()) return true;
    const int row = DcBatchNo->selectedRow();
    const QString batch = row >= 0 ? DcBatchNo->listBound(row) : shown;
    // The balance is the batch's as it stands now, never an earlier batch's, in the unit the quantity is
    // typed in: loose units, or packs and the loose units left over.
    // A stored line changed in the boxes took its quantity out of the batch already: the balance for it
    // is the batch's with that quantity put back.
    const double own = ownQuantityInBatch(batch);
    QVariant balance = store.batchStock(chosenItem(), batch, Dates::parseTyped(Txtdt->text()));
    if (own != 0) balance = balance.toDouble() + own;
    const bool inPacks = v.qtyCheck == V::QtyCheck::CorrectToBalance && SaleUnit != "Loose";
    if (balance.isNull())
        BatchBalance.clear();
    else
        BatchBalance = inPacks ? StockMovements::packsText(balance.toDouble(), txtpack->text())
                               : BillArithmetic::plainText(balance.toDouble());
    const double qty = Numbers::val(txtqty->text());
    const QString message = "Current balance in selected batch no is :" + BatchBalance;
    if (v.qtyCheck == V::QtyCheck::AskToContinue) {
        const double listed = own != 0 ? balance.toDouble() : CounterText::listStock(shown);
        if (qty > listed) {
            if (Msg::show(message + " Continue anyway?", Msg::Buttons::YesNo, Msg::Icon::Information,
                          caption()) == Msg::Answer::Yes)
                BatchBalance = txtqty->text();
            else
                txtqty->setText(BatchBalance);
        }
        if (MdlKorvane::RestrictSaleQty == "Y" && !shown.trimmed().isEmpty() &&
            listed < Numbers::val(txtqty->text())) {
            Msg::info("Not in stock as per selectd batch.", caption());
            txtqty->clear();
        }
        return true;
    }
    // Packs are held to the balance's packs and corrected to that many; loose units to the balance.
    const double perPack = inPacks ? PackUnits::countedUnits(txtpack->text()) : 1;
    const double limit = balance.toDouble() / perPack;
    if (qty > limit) {
        Msg::show(message, Msg::Buttons::Ok, Msg::Icon::None, QString());
        txtqty->setText(BillArithmetic::plainText(limit));
    }
    return true;
}

double LegacyRetailSale::ownQuantityInBatch(const QString &batch)
{
    const QString own = inBoxes.ownBatch(chosenItem());
    if (own.isEmpty() || BatchCheck::named(batch, {own}).isEmpty()) return 0;
    return -StockMovements::ofLine(book.plan().table, inBoxes.stored());
}

void LegacyRetailSale::txtqty_LostFocus(MoreSaveFrame::Asked how)
{
    if (!quantityCheck()) return;
    if (v.quantityEndsLine) lineArithmetic(txtqty, how);
}

void LegacyRetailSale::TxtMrp_LostFocus()
{
    if (v.taxBase != V::TaxBase::MrpPerUnit) return;
    if (Numbers::val(txtrate->text()) == 0 && Numbers::val(TxtMrp->text()) > 0)
        txtrate->setText(BillArithmetic::plainText(Numbers::val(TxtMrp->text())));
}

void LegacyRetailSale::txtrate_GotFocus()
{
    if (Numbers::val(txtrate->text()) == 0) txtrate->clear();
    const double mrp = Numbers::val(TxtMrp->text()), tax = Numbers::val(TxtVat_Per->text());
    if (Numbers::val(txtrate->text()) == 0 && mrp > 0 && tax > 0 && addsTax())
        txtrate->setText(BillArithmetic::plainText(BillArithmetic::priceLessTax(mrp, tax)));
    if (!addsTax()) {
        TxtVat_Per->clear();
        TxtVat_Amt->clear();
    }
}

void LegacyRetailSale::txtrate_LostFocus()
{
    lineArithmetic(txtrate, MoreSaveFrame::Asked::Left);
}

QStringList LegacyRetailSale::lineValues() const
{
    QStringList line{chosenItem(),          DcBatchNo->text(), TxtBatchNo_Mannual->text(),
                     TxtExpiryDate->text(), txtpack->text(),   txtqty->text(),
                     TxtMrp->text(),        txtrate->text(),   TxtDisc_per->text(),
                     TxtVat_Per->text()};
    if (TxtExpMthYear) line << TxtExpMthYear->text();
    return line;
}

QStringList LegacyRetailSale::figuresFrom() const
{
    return {txtpack->text(),     txtqty->text(),     TxtMrp->text(), txtrate->text(),
            TxtDisc_per->text(), TxtVat_Per->text(), SaleUnit};
}

bool LegacyRetailSale::lineArithmetic(QWidget *lineBox, MoreSaveFrame::Asked how)
{
    if (!lineFigures()) return false;
    const LeaveWatcher::Hold hold;
    // After X the operator moves about the line: leaving a line box over the same line asks no more,
    // Enter in the box that ends the line or a changed value does.
    FrameSave->ask(lineBox, lineValues(), how);
    FrameSave->raise();
    return true;
}

bool LegacyRetailSale::lineFigures()
{
    if (txtrate->text().isEmpty()) {
        Msg::critical("Can't be Blank.", LastErrorTitle);
        return false;
    }
    if (txtrate->text() == "0") {
        if (v.zeroRateRefocuses) {
            if (v.taxBase == V::TaxBase::Amount) Msg::critical("Can't be Zero.", LastErrorTitle);
            txtrate->setEnabled(true);
            txtrate->setFocus();
        } else {
            Msg::critical("Can't be Zero.", LastErrorTitle);
        }
        return false;
    }
    // Without GST billing the line is charged its rate, no tax on top (as the rate box empties the tax
    // boxes when it is entered).
    if (!addsTax()) {
        TxtVat_Per->clear();
        TxtVat_Amt->clear();
    }
    if (!rateWithinMrp()) return false;
    const double rate = Numbers::val(txtrate->text()), qty = Numbers::val(txtqty->text());
    // Loose units are priced per unit of the pack; a pack that gives no units cannot be.
    const bool perUnit = v.packRule == V::PackRule::UnitsAfterX
                             ? PackUnits::leadingNumber(txtpack->text()) > 0
                             : SaleUnit == "Loose";
    const double units = unitsPerPack();
    if (perUnit && units == 0) {
        Msg::critical("Can't be save. Enter proper values.", LastErrorTitle);
        return false;
    }
    // Each figure is read back from its box as the step before left it.
    using namespace BillArithmetic;
    txtamt->setText(
        figure(perUnit ? looseAmount(rate, units, qty) : BillArithmetic::amount(qty, rate), v.roundAmount));
    const double lineAmount = Numbers::val(txtamt->text());
    const double mrp = Numbers::val(TxtMrp->text());
    // The tax base: the amount, or the MRP of the units sold (per unit of the pack, as the rate is).
    const double base = v.taxBase == V::TaxBase::Amount ? lineAmount
                        : perUnit                       ? looseAmount(mrp, units, qty)
                                                        : BillArithmetic::amount(qty, mrp);
    TxtDisc_amt->setText(figure(discount(base, Numbers::val(TxtDisc_per->text())), v.roundFigures));
    const double disc = Numbers::val(TxtDisc_amt->text());
    TxtVat_Amt->setText(figure(taxAdded(base - disc, Numbers::val(TxtVat_Per->text())), v.roundFigures));
    TxtNet_amt->setText(figure(lineAmount - disc + Numbers::val(TxtVat_Amt->text()), v.roundFigures));
    return true;
}
