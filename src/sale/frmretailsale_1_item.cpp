// The medicine of a line (barcode, search as you type, item list) with its rates, the buyer and the
// doctor of the bill, and the batch with its expiry.
#include "frmretailsale_1.h"
#include "billing/batchcheck.h"
#include "billing/batchprice.h"
#include "billing/lineinboxes.h"
#include "billing/buyerdoctorbook.h"
#include "billing/purchaseexpiry.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "billing/salestock.h"

#include "core/apperror.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QGroupBox>
#include <QScopeGuard>
#include <QLineEdit>

namespace {
// A column value as text, with the stand-in for an empty one.
QString orDefault(const QVariant &v, const QString &fallback)
{
    const QString t = v.isNull() ? QString()
                                 : (v.typeId() == QMetaType::Double ? BillArithmetic::plainText(v.toDouble())
                                                                    : v.toString());
    return t.isEmpty() ? fallback : t;
}
} // namespace

void frmretailsale_1::TxtSaltName_Change()
{
    Trap::procedure("TxtSaltName_Change", [this] {
        const QString typed = TxtSaltName->text().isNull() ? QStringLiteral("") : TxtSaltName->text();
        const bool salt = SaltSearch == "Y", company = CompanySearch == "Y";
        // An emptied search box (every line save and finish empties it, and so may the operator) lists
        // every medicine, but only when the operator looks at the list; a list not narrowed chooses none,
        // so Enter then takes no medicine, whatever an earlier search had chosen.
        if (typed.isEmpty()) {
            Dc3Item->setRowSourceLater([typed, salt, company] { return ItemLookup::listQuery(typed, salt, company); },
                                       "ItemDesc", "item_nm");
            Dc3Item->setText(QString());
            return;
        }
        Dc3Item->setRowSource(ItemLookup::listQuery(typed, salt, company), "ItemDesc", "item_nm");
        // A typed search shows its first match chosen (the one medicine found among them): Enter takes it.
        Dc3Item->chooseFirstMatch(typed);
    });
}

void frmretailsale_1::TxtBarCode_Change()
{
    Trap::lastError(EntryErrorTitle, [this] {
        const QString code = TxtBarCode->text().trimmed();
        if (code.isEmpty()) return;
        const auto row = ItemLookup::byBarcode(code);
        if (!row) return;
        Dc3Item->setBoundText(row->itemName);
        TxtSaltName->setText(row->itemName);
        Dc3Item->setBoundText(row->itemName);
        fillLineFromItem(*row);
        TxtDisc_per->setFocus();
    });
}

void frmretailsale_1::Dc3Item_LostFocus()
{
    Trap::lastError(EntryErrorTitle, [this] {
        const QString name = chosenItem();
        if (name.isEmpty()) return;
        // The medicine the line holds already (an edited line's, one picked a moment ago): its figures
        // stay as they are, not the master's again.
        if (inBoxes.holdsItem(name)) return;
        TxtSaltName->setText(name);
        Dc3Item->setBoundText(name);
        const auto row = ItemLookup::byName(name);
        if (!row) throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        fillLineFromItem(*row);
    });
}

void frmretailsale_1::Dc3Item_KeyPress()
{
    Dc3Item_LostFocus();
    // The line is filled from the medicine just now; leaving the list for the discount must not read it
    // all again.
    const QuietFocus quiet(this);
    TxtDisc_per->setFocus();
}

void frmretailsale_1::fillLineFromItem(const ItemLookup::ItemRow &row)
{
    // A new medicine: nothing of the batch of the line before stays, neither the batch, the list's text
    // nor the expiry.
    inBoxes.takeItem(row.itemName);
    TxtBatchNo_Mannual->clear();
    DcBatchNo->setText(QString());
    TxtExpiryDate->clear();
    TxtExpMthYear->clear();
    TxtExpMthYear->setEnabled(TxtBatchNo_Mannual->isEnabled());
    MarkupP1 = orDefault(row.p1, "0");
    MarkupP2 = orDefault(row.p2, "0");
    txtpurchrate->setText(orDefault(row.pRate, "0"));
    const QString mrp = orDefault(row.mrp, QString());
    if (mrp.isEmpty()) {
        TxtMrp->setText("0");
    } else {
        TxtMrp->setText(mrp);
        if (Numbers::val(MarkupP1) > 0 || Numbers::val(MarkupP2) > 0) {
            const QString markup = BuyerLicence.trimmed().isEmpty() ? MarkupP2 : MarkupP1;
            txtrate->setText(BillArithmetic::plainText(
                BillArithmetic::markedUp(Numbers::val(orDefault(row.pRate, "0")), Numbers::val(markup))));
        } else {
            txtrate->setText(mrp);
        }
    }
    if (Numbers::val(TxtMrp->text()) > 0 && GstChoice != "Y") txtrate->setText(mrp);
    txtpack->setText(orDefault(row.pack, "1"));
    TxtVat_Per->setText(orDefault(row.vatPer, "0"));
    fillBatches(row.itemName);
    ItemStockToDate();
}

void frmretailsale_1::fillBatches(const QString &item)
{
    if (BatchManual != "Y") {
        DcBatchNo->setRowSource(batchRows(item), "disp", "batch_no");
        // A lone batch is chosen at once, so its stock stands in the list's text for the quantity check.
        if (DcBatchNo->listCount() == 1) DcBatchNo->setSelectedRow(0);
        return;
    }
    const auto last = SaleStock::lastSale(item);
    if (!last) return;
    TxtBatchNo_Mannual->setText(last->batchNo.toString());
    txtrate->setText(orDefault(last->rate, QString()));
    const QDate expiry = Dates::fromIso(last->expiry.toString());
    if (expiry.isValid()) {
        TxtExpiryDate->setText(Dates::show(expiry));
        TxtExpMthYear->setText(Dates::showExpiry(expiry));
    }
    // The batch of the last sale is the line's: leaving its box keeps the last sale's rate and expiry.
    // A batch the shop holds carries its own MRP, though.
    inBoxes.takeBatch(last->batchNo.toString());
    if (const auto price = linePrice()) TxtMrp->setText(BillArithmetic::plainText(price->mrp));
}

QSqlQuery frmretailsale_1::batchRows(const QString &item) const
{
    if (takes() == LineInBoxes::Takes::InStock) return SaleStock::batchesInStock(item);
    // A return goes back into a batch the medicine was bought in (by a bill or challan), sold out or not,
    // each listed by its number alone.
    const QStringList batches = LineInBoxes::boughtBesides(item, {});
    if (batches.isEmpty()) return SaleStock::noBatches();
    QStringList rows;
    Sql::Binds binds;
    for (int i = 0; i < batches.size(); ++i) {
        const QString name = QStringLiteral(":b%1").arg(i);
        rows << QStringLiteral("(%1)").arg(name);
        binds.append({name, batches.at(i)});
    }
    return Sql::exec(QStringLiteral("SELECT column1 AS batch_no, column1 AS disp FROM (VALUES %1)")
                         .arg(rows.join(QStringLiteral(", "))),
                     binds);
}

QString frmretailsale_1::namedBatch(const QString &typed) const
{
    // The batch whose figures the boxes hold, as it was taken; else the stored line's own, else the one
    // of the medicine's batches the text names.
    if (inBoxes.holdsBatch(typed)) return inBoxes.batch();
    const QString item = chosenItem();
    if (const QString own = BatchCheck::named(typed, {inBoxes.ownBatch(item)}); !own.isEmpty()) return own;
    if (typed.trimmed().isEmpty() || item.isEmpty()) return typed;
    const QString named = BatchCheck::named(typed, LineInBoxes::batches(takes(), item));
    return named.isEmpty() ? typed : named;
}

std::optional<BatchPrice> frmretailsale_1::linePrice() const
{
    const QString batch = TxtBatchNo_Mannual->text();
    if (batch.trimmed().isEmpty()) return std::nullopt;
    return LineInBoxes::typedBatch(chosenItem(), inBoxes.holdsBatch(batch) ? inBoxes.batch() : batch);
}

bool frmretailsale_1::lineHasBatch()
{
    // Batches typed by hand are the operator's to leave blank.
    if (BatchManual == "Y") return true;
    // The stored line the save changes keeps its own batch, though this very line may have sold it out.
    const QString item = chosenItem();
    if (BatchCheck::line(
            TxtBatchNo_Mannual->text(), [this, &item] { return LineInBoxes::batches(takes(), item); },
            DcBatchNo, LastErrorTitle, inBoxes.ownBatch(item)))
        return true;
    // The list the operator is sent to offers this medicine's batches, also for a line picked in the grid.
    fillBatches(chosenItem());
    return false;
}

// Buyer and doctor

void frmretailsale_1::DcDoctor_LostFocus()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (DcDoctor->text().isEmpty()) DcDoctor->setText("Self");
        DcDoctor->setText(DcDoctor->text().left(40));
        BuyerDoctorBook::ensureDoctor(DcDoctor->text());
    });
}

void frmretailsale_1::DcDoctor_KeyPress()
{
    DcDoctor_LostFocus();
    Dc1Party->setFocus();
}

void frmretailsale_1::Dc1Party_LostFocus()
{
    Trap::lastError(EntryErrorTitle, [this] {
        DcDoctor->setText(DcDoctor->text().left(35));
        BuyerLicence = BuyerDoctorBook::buyerLicence(Dc1Party->text());
    });
}

void frmretailsale_1::Dc1Party_KeyPress()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (Dc1Party->text().isEmpty()) {
            // The list opens with no buyer chosen: the last bill's pick is no choice for this one.
            Dc1PartyList->setSelectedRow(-1);
            FrPartyList->show();
            FrPartyList->raise();
            Dc1PartyList->setFocus();
            return;
        }
        Dc1Party_LostFocus();
        TxtBarCode->setFocus();
    });
}

void frmretailsale_1::Dc1PartyList_KeyPress()
{
    Dc1Party->setText(Dc1PartyList->boundText());
    Dc1Party_LostFocus();
    TxtBarCode->setFocus();
    FrPartyList->hide();
}

void frmretailsale_1::DcParty_DblClick(const QString &buyer)
{
    Dc1Party->setText(buyer);
    // A buyer picked from the list is looked up like a typed one, so the licence decides the markup.
    Dc1Party_LostFocus();
    TxtDisc_per->setFocus();
}

void frmretailsale_1::DcList_DblClick(const QString &doctor)
{
    const QuietFocus quiet(this);
    DcDoctor->setText(doctor);
    Dc1Party->setFocus();
}

void frmretailsale_1::cmdmass_Click()
{
    Trap::lastError(EntryErrorTitle, [] { Screens::open("frmemp", OpenArgs{}); });
}

// Batch and expiry

void frmretailsale_1::DcBatchNo_KeyPress()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // The batch the line holds already (a stored line's own, or one taken a moment ago) keeps the MRP
        // and rate it has; another batch, or none chosen, is taken as the list gives it.
        const int row = DcBatchNo->selectedRow();
        if (row < 0 || !inBoxes.holdsBatch(DcBatchNo->listBound(row))) BatchDetails();
        if (TxtExpMthYear->text() != "__/____") {
            TxtExpMthYear->setEnabled(false);
            txtqty->setFocus();
        } else {
            TxtExpMthYear->setEnabled(true);
            TxtExpMthYear->setFocus();
        }
    });
}

void frmretailsale_1::DcBatchNo_LostFocus()
{
    // What the list shows chosen is the line's batch, however the operator leaves the list; a batch the
    // line carries already (taken by Enter, or a picked line's own) keeps the MRP and rate typed since.
    const int row = DcBatchNo->selectedRow();
    if (row < 0 || DcBatchNo->listBound(row) == TxtBatchNo_Mannual->text()) return;
    if (inBoxes.holdsBatch(DcBatchNo->listBound(row)))
        return TxtBatchNo_Mannual->setText(DcBatchNo->listBound(row));
    BatchDetails();
}

void frmretailsale_1::TxtBatchNo_Mannual_LostFocus()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (BatchManual == "Y") return takeTypedBatch();
        const int row = BatchCheck::rowNamed(DcBatchNo, TxtBatchNo_Mannual->text());
        if (row < 0) return;
        // A batch the line holds already keeps the MRP and rate typed since; it is spelt as the list
        // spells it, as the line stores it.
        if (inBoxes.holdsBatch(DcBatchNo->listBound(row))) {
            if (TxtBatchNo_Mannual->text() != DcBatchNo->listBound(row))
                TxtBatchNo_Mannual->setText(DcBatchNo->listBound(row));
            return;
        }
        DcBatchNo->setSelectedRow(row);
        BatchDetails();
    });
}

void frmretailsale_1::BatchDetails()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (!DcBatchNo->text().isEmpty()) TxtBatchNo_Mannual->setText(DcBatchNo->boundText());
        if (const int row = DcBatchNo->selectedRow(); row >= 0) inBoxes.takeBatch(DcBatchNo->listBound(row));
        if (BatchManual == "Y") return;
        if (const auto price = BatchPrice::of(chosenItem(), DcBatchNo->boundText())) showBatchFigures(*price);
    });
}

void frmretailsale_1::showBatchFigures(const BatchPrice &price)
{
    // The batch sells at its own price (tax inside), not at the master's MRP or sale rate.
    TxtMrp->setText(BillArithmetic::plainText(price.mrp));
    txtrate->setText(BillArithmetic::plainText(price.retail));
    // A buyer's markup price (the purchase rate plus the markup for a licensed or another buyer) is
    // that buyer's own price and stands with the batch too, but never above the batch's MRP.
    if (GstChoice == "Y" && (Numbers::val(MarkupP1) > 0 || Numbers::val(MarkupP2) > 0)) {
        const QString markup = BuyerLicence.trimmed().isEmpty() ? MarkupP2 : MarkupP1;
        const double marked =
            BillArithmetic::markedUp(Numbers::val(txtpurchrate->text()), Numbers::val(markup));
        txtrate->setText(BillArithmetic::plainText(price.rateAbove(marked) ? price.mrp : marked));
    }
    if (!price.expiry.isValid()) return;
    TxtExpiryDate->setText(Dates::show(price.expiry));
    TxtExpMthYear->setText(Dates::showExpiry(price.expiry));
}

void frmretailsale_1::takeTypedBatch()
{
    const QString typed = TxtBatchNo_Mannual->text();
    if (typed.trimmed().isEmpty() || inBoxes.holdsBatch(typed)) return;
    // A batch the shop holds is the batch it names, with its MRP, price and expiry; one it does not
    // hold leaves the medicine's figures standing.
    const QString batch = namedBatch(typed);
    const auto price = LineInBoxes::typedBatch(chosenItem(), batch);
    if (!price) return;
    if (batch != typed) TxtBatchNo_Mannual->setText(batch);
    inBoxes.takeBatch(batch);
    showBatchFigures(*price);
}

void frmretailsale_1::TxtExpMthYear_LostFocus()
{
    Trap::procedure("TxtExpMthYear_LostFocus", [this] {
        const QString widened = PurchaseExpiry::widenYear(TxtExpMthYear->text());
        if (widened != TxtExpMthYear->text()) TxtExpMthYear->setText(widened);
        TxtExpiryDate->setText(PurchaseExpiry::dateText(widened));
    });
}
