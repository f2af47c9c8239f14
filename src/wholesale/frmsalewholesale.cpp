#include "frmsalewholesale.h"

#include "wholesalebillprint.h"
#include "wholesaleconfig.h"
#include "wholesalestock.h"
#include "wholesalestore.h"

#include "billing/batchcheck.h"
#include "billing/batchprice.h"
#include "billing/billarithmetic.h"
#include "billing/moresaveframe.h"
#include "billing/packunits.h"
#include "billing/purchaseexpiry.h"
#include "billing/purchitemlookup.h"
#include "billing/salequantity.h"
#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace MdlKorvane;

namespace
{
const char *SetupChoice = "SELECT Choice FROM Setup WHERE Code = :code ORDER BY rowid LIMIT 1";
const char *UpdateWholesaleRate = "UPDATE item SET WholeSaleRate = :rate WHERE item_nm = :item";

double num(const QLineEdit *e)
{
    return Numbers::val(e->text());
}
bool isNumeric(const QLineEdit *e)
{
    bool ok = false;
    e->text().trimmed().toDouble(&ok);
    return ok;
}
QString cell(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}
// A setup choice; a missing row or choice counts as "N".
QString choice(const char *code)
{
    QSqlQuery q = Sql::exec(SetupChoice, {{":code", QString::fromLatin1(code)}});
    if (!q.next() || q.value(0).isNull()) return QStringLiteral("N");
    return q.value(0).toString();
}
} // namespace

FrmSaleWholeSale::FrmSaleWholeSale(QWidget *parent) : FrmSaleWholeSale(WholesaleConfig::config(), parent) {}

FrmSaleWholeSale::FrmSaleWholeSale(BillScreenConfig screenConfig, QWidget *parent)
    : FrmPurchWholeSale(std::move(screenConfig), parent)
{
    buildOwnControls();
    buildOwnLineKeys();
}

void FrmSaleWholeSale::buildOwnControls()
{
    TxtBatchNo_Mannual = txtbatch_no;
    TxtBatchNo_Mannual->setObjectName("TxtBatchNo_Mannual");
    txtpack = TxtPack;
    txtpack->setObjectName("txtpack");
    BoxText::limit(txtpack, 10);
    // The purchase boxes this screen has not, with their labels.
    for (QWidget *w : {static_cast<QWidget *>(TxtBarCode), static_cast<QWidget *>(TxtHSN),
                       static_cast<QWidget *>(TxtReturninSameBill)}) {
        w->hide();
        for (QLabel *l : findChildren<QLabel *>())
            if (l->buddy() == w) l->hide();
    }

    DcBatchNo = new DataList(this);
    DcBatchNo->setObjectName("DcBatchNo");
    lblItemStock = new QLabel(QStringLiteral("Item Stock:"), this);
    lblItemStock->setObjectName("lblFieldLabel44");
    // A new stock figure must not re-lay the whole form out (and repaint it) at every medicine picked:
    // the label keeps one width, room for a large stock in packs and loose units.
    lblItemStock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblItemStock->setMinimumWidth(
        lblItemStock->fontMetrics().horizontalAdvance(QStringLiteral("Item Stock: -(99999 + 999 loose)")));
    auto *grid = static_cast<QGridLayout *>(layout());
    const int row = grid->rowCount();
    int col = 0;
    auto place = [&](const QString &label, QWidget *w, int span = 1) {
        if (!label.isEmpty()) grid->addWidget(new QLabel(label, this), row, col++);
        grid->addWidget(w, row, col, 1, span);
        col += span;
    };
    for (QWidget *w :
         {static_cast<QWidget *>(txtTpt), static_cast<QWidget *>(Txtlr_no), static_cast<QWidget *>(Txtlr_dt)})
        w->show();
    place("Transport ", txtTpt);
    place("LR No.", Txtlr_no);
    place("Date", Txtlr_dt);
    place("", DcBatchNo, 3);
    place("", lblItemStock, 2);
    DcBatchNo->setMaximumHeight(90);
}

void FrmSaleWholeSale::buildOwnLineKeys()
{
    auto last = [](const Handler &fn) { return [fn] { Trap::lastError(EntryErrorTitle, fn); }; };
    auto nothing = [] {};

    onLeave(Txtdt, last([this] {
                if (!Dates::isDate(Txtdt->text())) Txtdt->setText(Dates::today());
                TxtPartySearch->setFocus();
            }));
    onEnter(TxtPartySearch, [this] { Dc1Party->setFocus(); });
    // A number typed by hand stands locked again once it is given.
    onLeave(txtdoc_no, last([this] {
                if (txtdoc_no->text().isEmpty()) {
                    ErrorMsg->setText("Bill no can't be blank.");
                    return;
                }
                txtdoc_no->setEnabled(false);
                ErrorMsg->clear();
                Dc1Party->setFocus();
            }));
    onLeave(Dc1Party, last([this] { buyerCheck(); }));
    onEnter(txtTpt, [this] { Txtlr_no->setFocus(); });
    onEnter(Txtlr_no, [this] { Txtlr_dt->setFocus(); });
    onEnter(Txtlr_dt, [this] { Text1->setFocus(); });
    onEnter(Text1, [this] { Dc3Item->setFocus(); });
    onLeave(Dc3Item, [this] { Trap::silent([this] { itemLookup(); }); });
    onEnter(Dc3Item, [this] { leave(Dc3Item); });
    onLeave(TxtBatchNo_Mannual, last([this] { TxtBatchNo_Mannual_LostFocus(); }));
    onEnter(TxtBatchNo_Mannual, [this] { DcBatchNo->setFocus(); });
    onEnter(DcBatchNo, last([this] {
                BatchPick();
                if (!MaskedBox::isBlankText(TxtExpMthYear->text())) {
                    txtcase->setFocus();
                } else {
                    TxtExpMthYear->setEnabled(true);
                    TxtExpMthYear->setFocus();
                }
            }));
    onLeave(txtpack, nothing);
    onEnter(txtpack, [this] { txtdisc_per->setFocus(); });
    onEnter(txtcase, last([this] {
                expiryCheck();
                TxtMrp->setFocus();
            }));
    onEnter(TxtMrp, [this] { txtqty->setFocus(); });
    onLeave(txtqty, last([this] { quantityRule(); }));
    onEnter(txtqty, [this] { TxtDeal_Qty->setFocus(); });
    onEnter(TxtDeal_Qty, last([this] {
                expiryCheck();
                TxtSRate->setFocus();
            }));
    onLeave(TxtSRate, nothing);
    onEnter(TxtSRate, last([this] {
                if (quantityRule()) txtrate->setFocus();
            }));
    onLeave(txtrate, last([this] { rateRule(); }));
}

void FrmSaleWholeSale::open(const QString &caption, const QString &listText)
{
    const bool wasLoaded = isLoaded();
    instance()->opened(caption, listText, wasLoaded);
}

void FrmSaleWholeSale::Form_Load()
{
    FrmPurchWholeSale::Form_Load();
    Trap::silent([this] {
        MoreEntry.clear();
        EditMode.clear();
        ClearBill();
        NewBill();
        BatchNoManual = choice("BNMS");
        WholesalePortrait = choice("WSBP");
    });
}

void FrmSaleWholeSale::ClearLine()
{
    FrmPurchWholeSale::ClearLine();
    DcBatchNo->clearRowSource();
    lineItem.clear();
    pickedBatch.clear();
}

void FrmSaleWholeSale::ClearBill()
{
    FrmPurchWholeSale::ClearBill();
    lineItem.clear();
    pickedBatch.clear();
    // Unlike the purchase screen's, the wholesale bill's clear empties the discount amount too.
    TxtDisc_Amt->clear();
    DcBatchNo->clearRowSource();
    lblItemStock->setText(QStringLiteral("Item Stock:"));
}

QList<QWidget *> FrmSaleWholeSale::entryFields() const
{
    return {txtTpt,
            Txtlr_no,
            Txtlr_dt,
            txtdisc_per,
            TxtExpMthYear,
            TxtMrp,
            txtcase,
            TxtDeal_Qty,
            TxtPartySearch,
            TxtSRate,
            TxtBatchNo_Mannual,
            txtqty,
            txtrate,
            txtst_per,
            Text1,
            Txtdt,
            txtdoc_no,
            List1,
            Dc1Party,
            Dc3Item,
            DcBatchNo,
            TxtExpiryDt,
            txtpack};
}

qint64 FrmSaleWholeSale::storeLine(const BillLine &line, qint64 replacing, bool)
{
    return WholesaleStore().saveLine(line, ItemHsn, ItemCompany, replacing);
}

void FrmSaleWholeSale::linePicked(const QSqlRecord &line)
{
    // The picked line is saved back with its own medicine's HSN and maker.
    ItemHsn = cell(line, "HSN");
    ItemCompany = cell(line, "comp_name");
    // The picked line's medicine and batch are the line's: leaving the item list on them keeps its
    // figures, and its batch list is its medicine's.
    lineItem = cell(line, "item_nm");
    pickedBatch = cell(line, "batch_no");
    if (BatchNoManual != "Y") {
        WholesaleStock::BatchRows rows = WholesaleStock::batchList(lineItem);
        DcBatchNo->setRowTexts(std::move(rows.shown), std::move(rows.batches));
        if (const int row = BatchCheck::rowNamed(DcBatchNo, pickedBatch); row >= 0)
            DcBatchNo->setSelectedRow(row);
    }
    lblItemStock->setText(WholesaleStock::itemStockText(lineItem));
}

bool FrmSaleWholeSale::rateWithinMrp()
{
    const auto price = BatchPrice::of(Dc3Item->boundText(), TxtBatchNo_Mannual->text().trimmed());
    if (!price || !price->rateAbove(num(txtrate), num(txtst_per))) return true;
    if (Msg::show(price->question(), Msg::Buttons::YesNoDefaultNo, Msg::Icon::Question, caption()) ==
        Msg::Answer::Yes)
        return true;
    if (txtrate->isEnabled()) txtrate->setFocus();
    return false;
}

bool FrmSaleWholeSale::lineAllowed()
{
    // A sale or return line sells or takes back something: 0 or below is no line of a bill.
    if (!SaleQuantity::line(num(txtqty), txtqty, LastErrorTitle)) return false;
    // A medicine kept in batches is never billed without one of its batches: the line would leave every
    // batch's stock and expiry behind, or make up a batch the stock lists then show. The picked line
    // keeps its own batch.
    const QString item = Dc3Item->boundText();
    QString ownBatch;
    if (const auto stored = num(TxtAutoNo) > 0 ? book.line(qint64(num(TxtAutoNo))) : std::nullopt;
        stored && cell(*stored, "item_nm").compare(item, Qt::CaseInsensitive) == 0)
        ownBatch = cell(*stored, "batch_no");
    // Batches typed by hand (BNMS): the screen proposes the last sale's batch, which may be sold out by
    // now; only a blank one is refused.
    const bool typedByHand = BatchNoManual == "Y" && !TxtBatchNo_Mannual->text().trimmed().isEmpty();
    QWidget *batch = BatchNoManual == "Y" ? static_cast<QWidget *>(TxtBatchNo_Mannual) : DcBatchNo;
    if (!typedByHand &&
        !BatchCheck::line(
            TxtBatchNo_Mannual->text(),
            [&item] { return Sql::exec(WholesaleStock::batchListSql(), StockMovements::binds(item)); }, batch,
            LastErrorTitle, ownBatch))
        return false;
    // Asked once the batch is one of the medicine's: its MRP is the ceiling the rate is weighed against.
    return rateWithinMrp();
}

void FrmSaleWholeSale::buyerCheck()
{
    if (!takeParty()) return;
    // The bill in hand (its earlier lines saved with "Y", or loaded) is no duplicate of itself.
    const bool billInHandAgain =
        billOpen && billOpen->docNo == txtdoc_no->text() && billOpen->dt == Dates::parseTyped(Txtdt->text());
    if (EditMode.isEmpty() && !billInHandAgain) {
        if (WholesaleStore::countBill(txtdoc_no->text(), Dates::parseTyped(Txtdt->text())) > 0) {
            Msg::info("Duplicate Bill.", caption());
            txtdoc_no->setEnabled(true);
            txtdoc_no->setFocus();
            return;
        }
        ErrorMsg->clear();
    }
    txtTpt->setFocus();
}

void FrmSaleWholeSale::itemLookup()
{
    const QString chosen = Dc3Item->boundText();
    if (!chosen.isEmpty()) Text1->setText(chosen);
    const QString item = Dc3Item->boundText();
    // The medicine the line holds already (a picked line's, one taken a moment ago): its figures stay.
    if (!item.isEmpty() && item.compare(lineItem, Qt::CaseInsensitive) == 0) {
        txtdisc_per->setFocus();
        return;
    }
    // A new medicine: nothing of the batch of the line before stays, neither the batch nor the expiry.
    lineItem = item;
    pickedBatch.clear();
    TxtBatchNo_Mannual->clear();
    TxtExpiryDt->clear();
    TxtExpMthYear->clear();
    ItemWholesaleRate.clear();
    if (const auto it = PurchItemLookup::byName(item)) {
        BoxText::set(txtpack, it->pack);
        txtrate->setText(it->wholesaleRate);
        ItemTaxOnMrp = it->taxOnMrp;
        txtst_per->setText(it->vatPer);
        BoxText::set(TxtMrp, it->mrp);
        ItemRetailRate = it->sRate;
        ItemWholesaleRate = it->wholesaleRate;
        ItemTaxPercent = it->vatPer;
        ItemMrp = it->mrp;
        ItemCompany = it->company;
        ItemHsn = it->hsn;
        TxtSRate->setText(it->wholesaleRate);
        askedValue.clear();
    }
    batchStep(item);
    lblItemStock->setText(WholesaleStock::itemStockText(item));
    txtdisc_per->setFocus();
}

void FrmSaleWholeSale::batchStep(const QString &item)
{
    if (BatchNoManual != "Y") {
        WholesaleStock::BatchRows rows = WholesaleStock::batchList(item);
        DcBatchNo->setRowTexts(std::move(rows.shown), std::move(rows.batches));
        return;
    }
    // Manual batch mode: the medicine's last sale gives batch, rate and expiry.
    const auto sale = WholesaleStock::lastSale(item);
    if (!sale) return;
    TxtBatchNo_Mannual->setText(sale->batchNo);
    txtrate->setText(sale->rate);
    if (sale->expiry.isValid()) {
        TxtExpiryDt->setText(Dates::show(sale->expiry));
        TxtExpMthYear->setText(PurchaseExpiry::monthYearOf(Dates::show(sale->expiry)));
    }
}

void FrmSaleWholeSale::TxtBatchNo_Mannual_LostFocus()
{
    if (BatchNoManual == "Y") return;
    const int row = BatchCheck::rowNamed(DcBatchNo, TxtBatchNo_Mannual->text());
    // A batch the line holds already keeps the MRP and rate typed since.
    if (row < 0 || DcBatchNo->listBound(row).compare(pickedBatch, Qt::CaseInsensitive) == 0) return;
    DcBatchNo->setSelectedRow(row);
    BatchPick();
}

void FrmSaleWholeSale::BatchPick()
{
    if (!DcBatchNo->text().isEmpty()) TxtBatchNo_Mannual->setText(DcBatchNo->boundText());
    if (const int row = DcBatchNo->selectedRow(); row >= 0) pickedBatch = DcBatchNo->listBound(row);
    // In manual mode the list stays empty: the batch typed is looked up in the purchases instead.
    const QString batch =
        BatchNoManual == "Y" ? TxtBatchNo_Mannual->text().trimmed() : DcBatchNo->boundText();
    const auto bought = BatchPrice::line(Dc3Item->boundText(), batch);
    if (!bought) return;
    if (Numbers::val(bought->mrp.toString()) > 0) BoxText::set(TxtMrp, bought->mrp.toString());
    // The rate box is before tax: the master's wholesale rate, else the batch's MRP less the tax in it;
    // never the purchase line's retail sale rate, which holds the tax already. Without an MRP the rate
    // stays.
    if (const auto price = BatchPrice::of(Dc3Item->boundText(), batch))
        txtrate->setText(BillArithmetic::plainText(price->wholesaleStart(num(txtst_per))));
    if (bought->expiry.isValid()) {
        TxtExpiryDt->setText(Dates::show(bought->expiry));
        TxtExpMthYear->setText(PurchaseExpiry::monthYearOf(Dates::show(bought->expiry)));
    }
}

void FrmSaleWholeSale::saleRateFromMrp(const QString &item, double mrp, double taxPer)
{
    // MRP 120 at 12 % gives 107.14, never 107.142857142857.
    PurchItemLookup::update(item, PurchItemLookup::Column::SRate, BillArithmetic::priceLessTax(mrp, taxPer));
}

void FrmSaleWholeSale::expiryCheck()
{
    TxtExpiryDt->setText(PurchaseExpiry::checked(TxtExpiryDt->text()));
}

bool FrmSaleWholeSale::quantityRule()
{
    if (num(txtqty) == 0) {
        ErrorMsg->setText("Invalid Input.");
        txtqty->setFocus();
        return false;
    }
    ErrorMsg->clear();
    if (!batchStockCheck()) return false;
    if (isNumeric(txtrate) && isNumeric(txtqty))
        TxtAmt->setText(BillArithmetic::plainText(BillArithmetic::amount(num(txtqty), num(txtrate))));
    if (isNumeric(txtdisc_per) && isNumeric(TxtAmt))
        TxtDisc_Amt->setText(
            BillArithmetic::plainText(BillArithmetic::discount(num(TxtAmt), num(txtdisc_per))));
    LineTotal();
    return true;
}

bool FrmSaleWholeSale::batchStockCheck()
{
    if (RestrictSaleQty != "Y" || DcBatchNo->text().trimmed().isEmpty()) return true;
    // The packs asked for, in loose units of the line's pack, against the batch's stock.
    const double asked = num(txtqty) * PackUnits::countedUnits(txtpack->text());
    if (asked <= WholesaleStock::batchUnits(Dc3Item->boundText(), DcBatchNo->boundText())) return true;
    Msg::info("Not in stock as per selectd batch.", caption());
    txtqty->clear();
    txtqty->setFocus();
    return false;
}

void FrmSaleWholeSale::rateRule()
{
    if (!isNumeric(txtrate)) {
        Msg::info("Please enter correct rate", caption());
        return;
    }
    const double v = num(txtrate);
    if (v > 0 && v != Numbers::val(ItemWholesaleRate) &&
        askMaster(txtrate, "Rate has been changed? Do you want to update master also?", [&] {
            Sql::exec(UpdateWholesaleRate, {{":rate", v}, {":item", Dc3Item->boundText()}});
        }))
        ItemWholesaleRate = txtrate->text();
    // The amount follows a rate typed after the quantity.
    if (isNumeric(txtqty)) TxtAmt->setText(BillArithmetic::plainText(BillArithmetic::amount(num(txtqty), v)));
    LineTotal();
    if (txtst_per->isEnabled())
        txtst_per->setFocus();
    else
        askMoreSave(txtrate);
}

void FrmSaleWholeSale::PrintBill()
{
    Trap::procedure("PrintBill", [this] {
        WholesaleBillPrint::print(txtdoc_no->text(), Txtdt->text(), entryKind(), WholesalePortrait == "Y");
    });
}
