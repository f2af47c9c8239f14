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

#include <cmath>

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
    // An MRP above the batch's is refused where it is typed: the focus stays in the box.
    onEnter(TxtMrp, [this] {
        if (mrpWithinBatch()) txtqty->setFocus();
    });
    onLeave(TxtMrp, [this] {
        Trap::procedure("TxtMrp_LostFocus", [this] {
            if (mrpWithinBatch()) TxtMrp_LostFocus();
        });
    });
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
}

void FrmSaleWholeSale::ClearBill()
{
    FrmPurchWholeSale::ClearBill();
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
    // The picked line's batch list is its medicine's, with its own batch chosen.
    const QString item = cell(line, "item_nm");
    if (BatchNoManual != "Y") {
        fillBatchList(item);
        if (const int row = BatchCheck::rowNamed(DcBatchNo, cell(line, "batch_no")); row >= 0)
            DcBatchNo->setSelectedRow(row);
    }
    lblItemStock->setText(WholesaleStock::itemStockText(item));
}

QWidget *FrmSaleWholeSale::batchBox() const
{
    return BatchNoManual == "Y" ? static_cast<QWidget *>(TxtBatchNo_Mannual) : DcBatchNo;
}

LineInBoxes::Takes FrmSaleWholeSale::takes() const
{
    // A return takes the goods back into the batch they were sold from, sold out since or not.
    return EntryKind == "R" ? LineInBoxes::Takes::Bought : LineInBoxes::Takes::InStock;
}

bool FrmSaleWholeSale::mrpWithinBatch()
{
    // The MRP the medicine, its batch or the picked line put in the box is no change; one typed over it
    // stays within the batch's.
    const double mrp = num(TxtMrp);
    if (!inBoxes.typed(LineInBoxes::Figure::Mrp, mrp)) return true;
    const QString refusal = LineInBoxes::mrpRefusal(Dc3Item->boundText(), TxtBatchNo_Mannual->text(), mrp);
    if (refusal.isEmpty()) return true;
    Msg::info(refusal, caption());
    // Back into the box without the steps of the box the focus was going to.
    const QuietFocus quiet(this);
    if (TxtMrp->isEnabled()) {
        TxtMrp->setFocus();
        TxtMrp->selectAll();
    }
    return false;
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
    // A medicine kept in batches is never billed without one of its batches (in stock for a sale, bought
    // for a return): the line would leave every batch's stock and expiry behind, or make up a batch the
    // stock lists then show. The picked line keeps its own batch.
    const QString item = Dc3Item->boundText();
    // Batches typed by hand (BNMS): the screen proposes the last sale's batch, which may be sold out by
    // now; only a blank one is refused.
    const bool typedByHand = BatchNoManual == "Y" && !TxtBatchNo_Mannual->text().trimmed().isEmpty();
    const LineInBoxes::Takes offered = takes();
    if (!typedByHand &&
        !BatchCheck::line(
            TxtBatchNo_Mannual->text(), [&item, offered] { return LineInBoxes::batches(offered, item); },
            batchBox(), LastErrorTitle, inBoxes.ownBatch(item)))
        return false;
    // Asked once the batch is one of the medicine's: its MRP is the ceiling of the line's MRP and the one
    // the rate is weighed against.
    return mrpWithinBatch() && rateWithinMrp();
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
    if (inBoxes.holdsItem(item)) {
        txtdisc_per->setFocus();
        return;
    }
    // A new medicine: nothing of the batch of the line before stays, neither the batch nor the expiry.
    inBoxes.takeItem(item);
    TxtBatchNo_Mannual->clear();
    TxtExpiryDt->clear();
    TxtExpMthYear->clear();
    if (const auto it = PurchItemLookup::byName(item)) {
        BoxText::set(txtpack, it->pack);
        txtrate->setText(it->wholesaleRate);
        ItemTaxOnMrp = it->taxOnMrp;
        txtst_per->setText(it->vatPer);
        BoxText::set(TxtMrp, it->mrp);
        ItemRetailRate = it->sRate;
        ItemCompany = it->company;
        ItemHsn = it->hsn;
        TxtSRate->setText(it->wholesaleRate);
        using Figure = LineInBoxes::Figure;
        inBoxes.given(Figure::Rate, Numbers::val(it->wholesaleRate));
        inBoxes.given(Figure::Tax, Numbers::val(it->vatPer));
        inBoxes.given(Figure::Mrp, Numbers::val(it->mrp));
        askedValue.clear();
    }
    batchStep(item);
    lblItemStock->setText(WholesaleStock::itemStockText(item));
    txtdisc_per->setFocus();
}

void FrmSaleWholeSale::batchStep(const QString &item)
{
    if (BatchNoManual != "Y") {
        fillBatchList(item);
        return;
    }
    // Manual batch mode: the medicine's last sale gives batch, rate and expiry.
    const auto sale = WholesaleStock::lastSale(item);
    if (!sale) return;
    TxtBatchNo_Mannual->setText(sale->batchNo);
    txtrate->setText(sale->rate);
    inBoxes.given(LineInBoxes::Figure::Rate, Numbers::val(sale->rate));
    if (sale->expiry.isValid()) {
        TxtExpiryDt->setText(Dates::show(sale->expiry));
        TxtExpMthYear->setText(PurchaseExpiry::monthYearOf(Dates::show(sale->expiry)));
    }
}

void FrmSaleWholeSale::fillBatchList(const QString &item)
{
    WholesaleStock::BatchRows rows = WholesaleStock::batchList(item);
    if (takes() == LineInBoxes::Takes::Bought)
        WholesaleStock::addSoldOut(rows, item, LineInBoxes::boughtBesides(item, rows.batches));
    DcBatchNo->setRowTexts(std::move(rows.shown), std::move(rows.batches));
}

void FrmSaleWholeSale::TxtBatchNo_Mannual_LostFocus()
{
    if (BatchNoManual == "Y") {
        takeTypedBatchPrice();
        return;
    }
    const int row = BatchCheck::rowNamed(DcBatchNo, TxtBatchNo_Mannual->text());
    // A batch the line holds already keeps the MRP and rate typed since.
    if (row < 0 || inBoxes.holdsBatch(DcBatchNo->listBound(row))) return;
    DcBatchNo->setSelectedRow(row);
    BatchPick();
}

void FrmSaleWholeSale::BatchPick()
{
    // In manual mode the list stays empty: the batch typed is looked up in the purchases instead.
    if (BatchNoManual == "Y") {
        takeTypedBatchPrice();
        return;
    }
    if (!DcBatchNo->text().isEmpty()) TxtBatchNo_Mannual->setText(DcBatchNo->boundText());
    const QString batch = DcBatchNo->boundText();
    // The batch the line holds already (a picked line's, or taken a moment ago) keeps the figures the
    // line has: passing the list again on it reads nothing.
    if (inBoxes.holdsBatch(batch)) return;
    const auto bought = BatchPrice::line(Dc3Item->boundText(), batch);
    if (!bought) return;
    inBoxes.takeBatch(batch);
    if (const double mrp = Numbers::val(bought->mrp.toString()); mrp > 0) {
        BoxText::set(TxtMrp, bought->mrp.toString());
        inBoxes.given(LineInBoxes::Figure::Mrp, mrp);
    }
    if (const auto price = BatchPrice::fromLine(*bought)) priceFrom(*price);
    showExpiry(bought->expiry);
}

void FrmSaleWholeSale::takeTypedBatchPrice()
{
    const QString item = Dc3Item->boundText();
    if (const auto held = takeTypedBatch(TxtBatchNo_Mannual, LineInBoxes::boughtBesides(item, {})))
        priceFrom(*held);
}

void FrmSaleWholeSale::priceFrom(const BatchPrice &batch)
{
    // The rate box is before tax: the master's wholesale rate, else the batch's MRP less the tax in it;
    // never the purchase line's retail sale rate, which holds the tax already. Without an MRP the rate
    // stays.
    const double rate = batch.wholesaleStart(num(txtst_per));
    txtrate->setText(BillArithmetic::plainText(rate));
    inBoxes.given(LineInBoxes::Figure::Rate, rate);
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
    // A quantity the bill would show as 0 is no quantity (a negative one passes here, refused at the save).
    if (!SaleQuantity::aboveZero(std::abs(num(txtqty)))) {
        ErrorMsg->setText("Invalid Input.");
        txtqty->setFocus();
        return false;
    }
    ErrorMsg->clear();
    // A return brings goods back into their batch, whatever it holds now.
    if (EntryKind != "R" && !batchStockCheck()) return false;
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
    if (v > 0)
        askMaster(LineInBoxes::Figure::Rate, txtrate,
                  "Rate has been changed? Do you want to update master also?", [&] {
                      Sql::exec(UpdateWholesaleRate, {{":rate", v}, {":item", Dc3Item->boundText()}});
                  });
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
