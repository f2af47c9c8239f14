// The bill side of the purchase screen: saving and deleting lines, the bill totals shown, the bill
// search and load, the lines grid and the round-off of a finished bill.
#include "frmpurchwholesale.h"

#include "purchaseexpiry.h"
#include "purchasestore.h"
#include "roundoff.h"

#include "billing/batchcheck.h"
#include "billing/billarithmetic.h"
#include "billing/billlinesgrid.h"
#include "billing/discountcheck.h"
#include "billing/lineinboxes.h"
#include "billing/billsearchframe.h"
#include "core/appevents.h"
#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

using namespace MdlKorvane;

namespace
{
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
QString listText(const QListWidget *l)
{
    const auto sel = l->selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text();
}
void setListText(QListWidget *l, const QString &text)
{
    l->clearSelection();
    l->setCurrentRow(-1);
    const auto found = l->findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty()) l->setCurrentItem(found.first());
}
QString cell(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}
} // namespace

bool FrmPurchWholeSale::lineAllowed()
{
    // A return sends back strips of a batch: without one they would leave no batch's stock, and the
    // batch lists would offer a batch the shop no longer holds.
    if (EntryKind != "R") return true;
    // The batch is one the shop holds of the medicine (a typed batch that is none of them would send back
    // goods the stock never had, and the counter would then offer it for returns); a picked line keeps
    // its own batch.
    const QString item = Dc3Item->boundText();
    return BatchCheck::line(
        txtbatch_no->text(), [&item] { return LineInBoxes::batches(LineInBoxes::Takes::InStock, item); },
        txtbatch_no, LastErrorTitle, inBoxes.ownBatch(item));
}

void FrmPurchWholeSale::CmdSave_Click()
{
    Trap::lastError(LastErrorTitle, [this] {
        // Saving a picked line replaces it, and any line joins the bill in the header and rewrites its
        // total on every line: a stored bill's lines are the administrator's to change or add to.
        qint64 replacing = inBoxes.stored();
        if (!allowedInto(billOnScreen(), replacing, LastErrorTitle)) return;
        if (Dc3Item->text().isEmpty() || Dc1Party->text().isEmpty() || txtdoc_no->text().isEmpty() ||
            !isNumeric(txtrate) || !isNumeric(txtqty) || !Dates::isDate(Txtdt->text())) {
            Msg::critical("Can't be Blank.", LastErrorTitle);
            return;
        }
        if (config.packRequired && TxtPack->text().trimmed().isEmpty()) {
            Msg::critical("Packing can't be blank.", LastErrorTitle);
            return;
        }
        if (!lineAllowed()) return;
        // Another medicine or another batch over the picked line is the operator's to say: No keeps it and
        // adds the new line.
        if (replacing > 0 && (!book.line(replacing) ||
                              !inBoxes.replacedBy(Dc3Item->boundText(), txtbatch_no->text(), caption()))) {
            replacing = 0;
            if (!allowedInto(billOnScreen(), 0, LastErrorTitle)) return;
        }
        TxtAmt->setText(BillArithmetic::plainText(BillArithmetic::amount(num(txtqty), num(txtrate))));
        if (isNumeric(txtdisc_per))
            TxtDisc_Amt->setText(
                BillArithmetic::plainText(BillArithmetic::discount(num(TxtAmt), num(txtdisc_per))));
        LineTotal();
        if (!DiscountCheck::line(txtdisc_per, num(txtdisc_per), num(TxtDisc_Amt), num(TxtAmt),
                                 LastErrorTitle))
            return;
        if (!Dates::isDate(Txtlr_dt->text())) Txtlr_dt->setText("01/01/1900");
        // A bill never goes without its payment kind: an empty Type list takes the screen's default.
        if (listText(List1).isEmpty()) setListText(List1, config.defaultType);

        BillLine l;
        l.dt = Dates::parseTyped(Txtdt->text());
        l.docNo = txtdoc_no->text();
        l.type = listText(List1).isEmpty() ? config.defaultType : listText(List1);
        l.party = Dc1Party->boundText();
        l.item = Dc3Item->boundText();
        l.qty = num(txtqty);
        l.rate = num(txtrate);
        l.batchNo = txtbatch_no->text();
        l.expiry = Dates::parseTyped(PurchaseExpiry::checked(TxtExpiryDt->text()));
        l.stPer = num(txtst_per);
        l.stAmt = num(txtTaxamt);
        l.amt = num(TxtAmt);
        l.net = lineNet();
        l.entryType = EntryKind;
        l.username = LoginUser;
        l.tpt = txtTpt->text();
        l.lrNo = Txtlr_no->text();
        l.lrDt = Dates::parseTyped(Txtlr_dt->text());
        l.formReq = listText(List2);
        l.caseText = txtcase->text();
        l.discPer = num(txtdisc_per);
        l.discAmt = num(TxtDisc_Amt);
        l.deal = num(TxtDeal_Qty);
        l.mrp = num(TxtMrp);
        l.pack = TxtPack->text();
        l.saleRate = num(TxtSRate);
        l.docType = DocKind;
        QString filter = ItemFilter;
        filter.remove(" and myitem = ");
        const qint64 saved = storeLine(l, replacing, filter.contains('Y'));
        inHand.remove(replacing);
        inHand.add(saved);

        EditMode.clear();
        TxtAutoNo->clear();
        inBoxes.forgetStored();
        FillGrid();
        BillParty = l.party;
        BillNo = l.docNo;
        BillDate = Txtdt->text();
        // The bill's sums, read once for the total boxes and the bill's total under the grid: nothing
        // below writes to the bill.
        const BillBook::Totals sums = book.totals(billInHand());
        GrandTotal(sums);
        if (!MoreEntry.isEmpty()) {
            billOpen = billInHand();
            ClearLine();
            if (Text1->isEnabled()) Text1->setFocus();
        } else {
            dropBill();
            ClearBill();
            switchFields(false);
            emit AppEvents::instance().saleBrowseButtonsAsked();
            if (EntryMode == "S") emit AppEvents::instance().earlierPurchaseListTextAsked("Sample");
            if (EntryMode == "R") emit AppEvents::instance().earlierPurchaseListTextAsked("Return");
        }
        // The bill's total as every total is shown: to the paisa, once.
        txtfamt->setText(sums.total ? BillArithmetic::boxText(*sums.total) : QString());
        if (MoreEntry != "Y" && config.has(BillScreenConfig::RoundFrame)) openRound();
        MoreEntry.clear();
    });
}

qint64 FrmPurchWholeSale::storeLine(const BillLine &line, qint64 replacing, bool markOwnItem)
{
    return PurchaseStore().saveLine(line, replacing, markOwnItem);
}

void FrmPurchWholeSale::GrandTotal()
{
    Trap::procedure("GrandTotal", [this] {
        // Only the kinds whose lines carry the bill total show it back, unless the screen shows more.
        if (!config.showsTotalsOf(EntryKind)) return;
        GrandTotal(book.totals(billInHand()));
    });
}

void FrmPurchWholeSale::GrandTotal(const BillBook::Totals &sums)
{
    Trap::procedure("GrandTotal", [&] {
        if (!config.showsTotalsOf(EntryKind)) return;
        showTotals(asShown(sums));
    });
}

BillBook::Totals FrmPurchWholeSale::asShown(BillBook::Totals sums) const
{
    // The discount box adds up the lines' discounts as the grid's rows show them, each to the paisa, as
    // its total row does; the book's tax is already its lines' tax as shown, and what the bill comes to
    // stays the book's.
    double disc = 0;
    for (const QSqlRecord &r : book.lines(billInHand()))
        disc += BillArithmetic::toPaise(Numbers::val(cell(r, "disc_amt")));
    sums.disc = BillArithmetic::toPaise(disc);
    return sums;
}

void FrmPurchWholeSale::DeleteLine()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // The line the boxes hold (picked from the grid), else the grid's current one: a click on the
        // total or round-off row after the pick leaves the boxes' line to go, not nothing.
        const qint64 picked = inBoxes.stored();
        const qint64 autoNo = picked > 0 ? picked : VsFlex->keyOf(VsFlex->row());
        // Deleting a stored bill's line hides a purchase or a sale: the administrator's, unless it is a
        // line of the bill being entered now.
        if (autoNo > 0 && !inHand.allowed({autoNo}, LastErrorTitle)) return;
        if (!askDelete()) return;
        if (const auto line = book.line(autoNo)) {
            const BillKey bill{cell(*line, "doc_no"), Dates::fromIso(cell(*line, "dt")),
                               cell(*line, "emp_id"), cell(*line, "EntryType")};
            book.deleteLine(autoNo, bill);
            inHand.remove(autoNo);
        }
        FillGrid();
        // The deleted line leaves the entry boxes too, so that F3 cannot save it again.
        if (config.deleteClearsBill)
            ClearBill();
        else
            ClearLine();
        GrandTotal();
    });
}

void FrmPurchWholeSale::SearchBill()
{
    Trap::lastError(EntryErrorTitle, [this] {
        EditMode.clear();
        FrameSearch->open(EntryKind, caption());
    });
}

void FrmPurchWholeSale::LoadBill()
{
    Trap::log(caption(), [this] {
        // A bill picked from the list with the keys leaves the keys in the lines grid.
        const bool pickedByKeys = FrameSearch->isAncestorOf(QApplication::focusWidget());
        FrameSearch->hide();
        FrameRound->hide();
        FrameSave->withdraw();
        const auto found = book.lines(billInHand());
        if (found.isEmpty()) {
            Msg::info("Not Found.", caption());
            return;
        }
        EditMode = "Y";
        TxtAutoNo->clear();
        inBoxes.clear();
        dropBill();
        billOpen = billInHand();
        const QSqlRecord &first = found.first();
        BoxText::set(txtdoc_no, cell(first, "doc_no"));
        Txtdt->setText(Dates::showIso(cell(first, "dt")));
        setListText(List1, cell(first, "type"));
        TxtPartySearch->setText(cell(first, "emp_id"));
        Dc1Party->setBoundText(cell(first, "emp_id"));
        txtTpt->setText(cell(first, "tpt"));
        const QString lrDt = Dates::showIso(cell(first, "lr_dt"));
        if (lrDt.isEmpty())
            Txtlr_dt->clear();
        else
            Txtlr_dt->setText(lrDt);
        Txtlr_no->setText(cell(first, "lr_no"));
        setListText(List2, cell(first, "form_req"));
        txtdisc_per->setText(cell(first, "disc_per"));
        BillBook::Totals sums = book.totals(billInHand());
        // A totalled kind shows the bill total its lines carry; a kind whose lines keep their own nets
        // shows what its lines come to (not the first line's own net), as the bill's total box under the
        // grid showed it when the bill was saved.
        if (config.plan.totalledKinds.contains(EntryKind) || !sums.total)
            sums.total = Numbers::val(cell(first, "net_amt"));
        showTotals(asShown(sums));
        FillGrid();
        if (pickedByKeys) VsFlex->setFocus();
    });
}

void FrmPurchWholeSale::FillGrid()
{
    Trap::lastError(EntryErrorTitle, [this] { fillLines(book.lines(billOnScreen())); });
}

void FrmPurchWholeSale::VsFlex_Click(int row)
{
    Trap::lastError(EntryErrorTitle, [this, row] {
        const auto line = book.line(VsFlex->keyOf(row));
        if (!line) return;
        const QSqlRecord &r = *line;
        // The picked line takes the boxes' place: a More / Save box open over the line typed there
        // would store the picked one.
        FrameSave->withdraw();
        EditMode = "Y";
        BoxText::set(txtdoc_no, cell(r, "doc_no"));
        Txtdt->setText(Dates::showIso(cell(r, "dt")));
        setListText(List1, cell(r, "type"));
        TxtPartySearch->setText(cell(r, "emp_id"));
        Dc1Party->setBoundText(cell(r, "emp_id"));
        const QString item = cell(r, "item_nm");
        Dc3Item->setBoundText(item);
        if (Dc3Item->selectedRow() < 0) {
            Text1->setText(item);
            Dc3Item->setBoundText(item);
        }
        BoxText::set(txtbatch_no, cell(r, "batch_no"));
        const QString expiry = Dates::showIso(cell(r, "expiry_dt"));
        if (Dates::isDate(expiry)) {
            TxtExpiryDt->setText(expiry);
            const QString monthYear = PurchaseExpiry::monthYearOf(expiry);
            if (monthYear.isEmpty())
                TxtExpMthYear->clear();
            else
                TxtExpMthYear->setText(monthYear);
        }
        txtst_per->setText(cell(r, "st_per"));
        txtTaxamt->setText(BillLinesGrid::amount(r, "st_amt"));
        txtqty->setText(cell(r, "qty"));
        txtrate->setText(cell(r, "rate"));
        TxtAmt->setText(BillLinesGrid::amount(r, "amt"));
        // The line's own net as its row shows it, to the paisa; the stored net of a bill's line is the
        // bill's total.
        const auto paise = [&r](const char *column) {
            return BillArithmetic::toPaise(Numbers::val(cell(r, column)));
        };
        txtnet_amt->setText(BillArithmetic::boxText(BillArithmetic::billTotal(
            config.plan, QString(), paise("amt"), paise("disc_amt"), paise("st_amt"))));
        TxtAutoNo->setText(cell(r, "AutoNo"));
        BoxText::set(TxtMrp, cell(r, "mrp"));
        BoxText::set(TxtDeal_Qty, cell(r, "deal"));
        txtdisc_per->setText(cell(r, "disc_per"));
        TxtSRate->setText(cell(r, "SaleRate"));
        TxtHSN->setText(cell(r, "HSN"));
        BoxText::set(TxtPack, cell(r, "pack"));
        BoxText::set(txtcase, cell(r, "case"));
        // The boxes hold the stored line: its own figures are no change the master is asked about.
        inBoxes.showStored(cell(r, "AutoNo").toLongLong(), item, cell(r, "batch_no"));
        ItemHsn = cell(r, "HSN");
        using Figure = LineInBoxes::Figure;
        inBoxes.given(Figure::Rate, Numbers::val(cell(r, "rate")));
        inBoxes.given(Figure::Mrp, Numbers::val(cell(r, "mrp")));
        inBoxes.given(Figure::Tax, Numbers::val(cell(r, "st_per")));
        inBoxes.given(Figure::SaleRate, Numbers::val(cell(r, "SaleRate")));
        linePicked(r);
        if (Text1->isEnabled()) Text1->setFocus();
    });
}

void FrmPurchWholeSale::VsFlex_DblClick()
{
    switchFields(true);
    Text1->setFocus();
}

void FrmPurchWholeSale::openRound()
{
    const auto total = book.totals(billInHand()).total;
    LblRound->setText(total ? BillArithmetic::boxText(*total) : QString());
    FrameRound->show();
    FrameRound->raise();
    (config.roundHasSplDisc ? TxtSplDisc : TxtRound)->setFocus();
}

void FrmPurchWholeSale::storeRound()
{
    if (storingRound || !FrameRound->isVisible()) return;
    storingRound = true;
    Trap::procedure("TxtRound_LostFocus", [this] {
        const auto splDisc = config.roundHasSplDisc ? amountIn(TxtSplDisc, SplDiscRefused) : 0.0;
        if (!splDisc) return;
        const auto roundAmt = amountIn(TxtRound, RoundRefused);
        if (!roundAmt) return;
        RoundOff::store(billInHand(), *roundAmt, config.roundHasSplDisc ? splDisc : std::nullopt);
        LblRAmt->setText(RoundOff::format00(*roundAmt));
        LblSplDisc->setText(RoundOff::format00(*splDisc));
        LblBAmtAfterRound->setText(RoundOff::format00(*roundAmt + Numbers::val(LblRound->text()) - *splDisc));
        TxtRound->clear();
        TxtSplDisc->clear();
        FrameRound->hide();
    });
    storingRound = false;
}

std::optional<double> FrmPurchWholeSale::amountIn(QLineEdit *box, const QString &refusal)
{
    // An empty box is no amount (0); any other text must be a number as a whole. A text such as
    // "0-0.5" is refused rather than stored as 0, and the frame stays open on that box.
    const QString t = box->text().trimmed();
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v)) return v;
    Msg::info(refusal, caption());
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}
