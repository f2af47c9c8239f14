// The bill of the oldest wholesale screen: a line stored and the bill finished, the lines grid, the
// bill search and a stored bill or line brought back into the boxes.
#include "frmwholesaleoldest.h"
#include "oldestwholesaleconfig.h"

#include "billing/batchcheck.h"
#include "billing/billlinesgrid.h"
#include "billing/salequantity.h"
#include "billing/billarithmetic.h"
#include "billing/discountcheck.h"
#include "billing/billsearchframe.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberformat.h"

#include <QComboBox>
#include <algorithm>
#include <QGroupBox>
#include <QLineEdit>

using namespace MdlKorvane;

namespace
{
// A stored date for a date box; empty for none.
QString dateText(const QSqlRecord &r, const char *column)
{
    return Dates::showIso(BillLinesGrid::text(r, column));
}
// A date box's date; for a box without a valid date the date that says "none given".
QDate dateOrNone(const MaskedBox *box)
{
    return Dates::isDate(box->text()) ? Dates::parseTyped(box->text()) : Dates::blankTransportDate();
}
} // namespace

OldestWholesaleStore::Line frmwholeSALE::boxesLine() const
{
    auto n = [](const QLineEdit *e) { return Numbers::val(e->text()); };
    OldestWholesaleStore::Line l{
        dcmr_id->currentText(),     txtdoc_no->text(),      billDate(),
        Dc1Party->text(),           DC3ITEM->text(),        txtpack->text(),
        TxtBatchNo_Mannual->text(), dateOrNone(TxtMfgDate), dateOrNone(txtexpiry_dt)};
    l.qty = n(txtqty), l.free = n(TxtDeal), l.rate = n(txtrate), l.mrp = n(TxtMrp), l.amt = n(txtamt);
    l.stPer = n(Txtst_per), l.stAmt = n(txtst_amt), l.net = n(txtnet_amt), l.discPer = n(TxtDisc_Per);
    l.orderNo = txtorder_no->text(), l.lrNo = txtlr_no->text(), l.cases = txtcases->text();
    l.transport = txttransport->text();
    l.kind = BillKind;
    return l;
}

void frmwholeSALE::cmdsave()
{
    Trap::procedure("cmdsave", [this] {
        BillAmount.clear();
        if (Numbers::val(txtqty->text()) == 0 || Numbers::val(txtrate->text()) == 0 ||
            Dc1Party->text().isEmpty() || DC3ITEM->text().isEmpty() || txtdoc_no->text().isEmpty() ||
            !Dates::isDate(TxtDt->text())) {
            Msg::info("Please enter proper values.", config.caption);
            return;
        }
        // A sale line sells something: a quantity below 0 is no line of a bill.
        if (!SaleQuantity::line(Numbers::val(txtqty->text()), txtqty, config.caption)) return;
        // The stored line in the boxes (a clicked row, the first line of a bill taken up) is the one the
        // save changes; the first line of a bill taken up, saved as it stands, stores nothing.
        qint64 replacing = line.stored();
        if (loadedAsShown && boxesLine() == *loadedAsShown) {
            Msg::info("This line is already stored.", config.caption);
            return;
        }
        // Saving over a stored line changes it, and any line joins the bill in the header and rewrites
        // its totals: a stored bill's lines are the administrator's to change or add to.
        const BillKey bill{txtdoc_no->text(), billDate(), Dc1Party->text(), BillKind};
        if (!allowedInto(bill, replacing, config.caption)) return;
        // A batch typed and saved at once (F3 in the batch box) is taken as leaving the box takes it: the
        // batch it names, as the list spells it, with its MRP and expiry.
        {
            const LeaveWatcher::Hold hold;
            TxtBatchNo_Mannual_LostFocus();
        }
        // A medicine with batches to offer (in stock for a sale; bought, sold out too, for a return) is
        // billed in one of them; the stored line keeps its own.
        const QString item = DC3ITEM->text();
        if (!BatchCheck::line(
                TxtBatchNo_Mannual->text(), [this, &item] { return offeredBatches(item); }, DcBatchNo,
                config.caption, line.ownBatch(item)))
            return;
        // Another medicine or another batch over the stored line is the operator's to say: No keeps it and
        // adds the new line.
        if (replacing > 0 && !line.replacedBy(item, TxtBatchNo_Mannual->text(), config.caption)) {
            replacing = 0;
            if (!allowedInto(bill, 0, config.caption)) return;
        }
        if (!DiscountCheck::line(TxtDisc_Per, Numbers::val(TxtDisc_Per->text()),
                                 Numbers::val(TxtDisc_Amt->text()), Numbers::val(txtamt->text()),
                                 LastErrorTitle))
            return;
        BillNo = txtdoc_no->text();
        BillDate = TxtDt->text();
        BillMr = dcmr_id->currentText();
        BillParty = Dc1Party->text();
        BillTaxPer = Txtst_per->text();
        BillDiscPer = TxtDisc_Per->text();
        const QStringList carried{txtorder_no->text(), txtlr_no->text(), txtcases->text(),
                                  txttransport->text()};
        for (MaskedBox *m : {TxtMfgDate, txtexpiry_dt})
            if (!Dates::isDate(m->text())) m->setText(Dates::show(Dates::blankTransportDate()));

        const bool finish = MoreInSameBill != "Y";
        inHand.remove(replacing);
        inHand.add(store.save(boxesLine(), replacing, finish));
        // A finished bill is a stored bill.
        if (finish) inHand.dropBill();
        MoreInSameBill = QStringLiteral("N");
        EditLine.clear();
        TxtAutoNo->clear();
        // The grid shows the lines as stored, after the bill's totals went into them.
        desginflex();

        if (finish) {
            // The finished bill's line leaves the boxes with the frame that asked about it: a second F3
            // or Enter would store it twice. The bill's number and date stay for F4.
            {
                const LeaveWatcher::Hold hold;
                clearLine();
                dcmr_id->setFocus();
            }
            showStoreTotals(store.totals(BillNo, billDate()));
            if (!Msg::askYesNo("Print Bill?", config.caption, Msg::Icon::Information)) return;
            const auto net = store.firstNet(BillNo, billDate());
            BillAmount = net ? QString::number(*net, 'g', 15) : QString();
            amountInWords(BillAmount);
            Cmdprint();
            dcmr_id->setFocus();
            return;
        }
        const LeaveWatcher::Hold hold;
        clear();
        txtdoc_no->setText(BillNo);
        TxtDt->setText(BillDate);
        dcmr_id->setEditText(BillMr);
        choose(Dc1Party, BillParty, false);
        Txtst_per->setText(BillTaxPer);
        TxtDisc_Per->setText(BillDiscPer);
        // Every line carries the whole header: the order, lorry receipt, cases and transport too.
        txtorder_no->setText(carried[0]);
        txtlr_no->setText(carried[1]);
        txtcases->setText(carried[2]);
        txttransport->setText(carried[3]);
        DC3ITEM->setFocus();
    });
}

void frmwholeSALE::showStoreTotals(const OldestWholesaleStore::Totals &t)
{
    showTotals({.disc = t.disc, .tax = t.tax, .total = t.bill});
}

void frmwholeSALE::desginflex()
{
    Trap::procedure("desginflex", [this] {
        if (txtdoc_no->text().isEmpty() || !Dates::isDate(TxtDt->text())) {
            VsFlex->layOut();
            return;
        }
        const QList<QSqlRecord> lines = book.lines({txtdoc_no->text(), billDate(), {}, {}});
        VsFlex->fill(lines);
        // A finished bill carries its net total in every line: the total row shows it once.
        const bool finished = !lines.isEmpty() &&
                              std::all_of(lines.cbegin(), lines.cend(),
                                          [](const QSqlRecord &r) { return !r.value("disc_amt").isNull(); });
        if (finished)
            VsFlex->setTextMatrix(
                VsFlex->totalRow(), OldestWholesaleConfig::NetColumn,
                NumberFormat::apply(lines.first().value("net_amt").toDouble(), config.grid.totalPattern));
    });
}

void frmwholeSALE::ShowBillSearch()
{
    Trap::lastError(EntryErrorTitle, [this] {
        EditMode.clear();
        FrameSearch->open(BillKind, config.caption);
    });
}

void frmwholeSALE::LoadBill(const BillKey &bill)
{
    Trap::log(config.caption, [this, bill] {
        FrameSearch->hide();
        const QList<QSqlRecord> lines = book.lines({bill.docNo, bill.dt, {}, {}});
        if (lines.isEmpty()) {
            Msg::info("Not Found.", config.caption);
            return;
        }
        const LeaveWatcher::Hold hold;
        // The line picked before belongs to the bill left behind; the stored bill is not being entered now.
        EditLine.clear();
        inHand.dropBill();
        TxtAutoNo->clear();
        fillFromLine(lines.first(), true);
        loadedAsShown = boxesLine();
        showStoreTotals(store.totals(bill.docNo, bill.dt));
        desginflex();
    });
}

void frmwholeSALE::VsFlex_Click(int row)
{
    Trap::silent([this, row] {
        const qint64 autoNo = VsFlex->keyOf(row);
        if (autoNo <= 0) return;
        const auto stored = book.line(autoNo);
        if (!stored) return;
        const LeaveWatcher::Hold hold;
        EditLine = QStringLiteral("Y");
        fillFromLine(*stored, false);
        TxtAutoNo->setText(QString::number(autoNo));
        // The clicked line is no copy of the loaded one: saved as it stands it is stored again.
        loadedAsShown.reset();
    });
}

void frmwholeSALE::fillFromLine(const QSqlRecord &r, bool wholeBill)
{
    // A stored line takes the place of the line the frame asked about.
    withdrawMore();
    // The boxes a stored line fills, by the column each shows; the discount boxes only for a whole bill.
    const std::pair<QLineEdit *, const char *> shown[] = {{txtdoc_no, "doc_no"},
                                                          {txtpack, "pack"},
                                                          {TxtBatchNo_Mannual, "batch_no"},
                                                          {TxtDeal, "deal_qty"},
                                                          {txtqty, "qty"},
                                                          {TxtMrp, "mrp"},
                                                          {txtrate, "rate"},
                                                          {txtamt, "amt"},
                                                          {Txtst_per, "st_per"},
                                                          {txtst_amt, "st_amt"},
                                                          {txtnet_amt, "net_amt"},
                                                          {txtorder_no, "order_no"},
                                                          {txtlr_no, "lr_no"},
                                                          {txtcases, "cases"},
                                                          {txttransport, "transport"},
                                                          {wholeBill ? TxtDisc_Per : nullptr, "disc_per"},
                                                          {wholeBill ? TxtDisc_Amt : nullptr, "disc_amt"}};
    for (const auto &[box, column] : shown)
        if (box) box->setText(OldestWholesaleConfig::shownValue(r, column));
    const std::pair<MaskedBox *, const char *> dated[] = {
        {TxtDt, "dt"}, {TxtMfgDate, "mfgdt"}, {txtexpiry_dt, "expiry_dt"}};
    for (const auto &[box, column] : dated)
        box->setText(dateText(r, column));
    choose(Dc1Party, BillLinesGrid::text(r, "emp_id"), false);
    choose(DC3ITEM, BillLinesGrid::text(r, "item_nm"), true);
    dcmr_id->setEditText(BillLinesGrid::text(r, "mr_id"));
    // The line's medicine and its batch list (its own batch chosen where the list offers it): the next
    // save changes this line, and its figures are its medicine's and batch's.
    const QString item = BillLinesGrid::text(r, "item_nm"), batch = BillLinesGrid::text(r, "batch_no");
    line.showStored(r.value("AutoNo").toLongLong(), item, batch);
    DcBatchNo->setRowTexts(offeredBatches(item));
    BatchCheck::showOwn(DcBatchNo, batch);
}
