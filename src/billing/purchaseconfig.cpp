#include "purchaseconfig.h"

#include "billing/billarithmetic.h"
#include "billing/billbook.h"
#include "billing/billscreenkeys.h"
#include "core/dates.h"
#include "core/numbers.h"

namespace
{

BillLinesGrid::Design linesGrid(const BillPlan &plan)
{
    using C = BillLinesGrid::Column;
    auto plain = [](const char *col) {
        return [col](const QSqlRecord &r) { return BillLinesGrid::text(r, col); };
    };
    auto money = [](const char *col) {
        return [col](const QSqlRecord &r) { return BillLinesGrid::amount(r, col); };
    };
    auto num = [](const QSqlRecord &r, const char *col) { return Numbers::val(BillLinesGrid::text(r, col)); };
    // A money column totals its figures as its cells show them (each to the paisa), so the total row is
    // the sum of the rows above it; the net column shows what the bill comes to, as the bill's total
    // boxes show it.
    auto shown = [num](const QSqlRecord &r, const char *col) { return BillArithmetic::toPaise(num(r, col)); };
    auto summed = [shown](C c, const char *col) {
        c.sum = [shown, col](const QSqlRecord &r) { return shown(r, col); };
        return c;
    };
    const BillBook book(plan);
    BillLinesGrid::Design d;
    d.columns = {
        C{"Bill Date", 800,
          [](const QSqlRecord &r) { return Dates::onBill(Dates::fromIso(BillLinesGrid::text(r, "dt"))); }},
        C{"Bill No.", 800, plain("doc_no")},
        C{"Party Name", 0, plain("emp_id")},
        C{"item Name", 2500, plain("item_nm")},
        C{"Batch No.", 1000, plain("batch_no")},
        C{"Expiry Date", 1000,
          [](const QSqlRecord &r) { return Dates::showIso(BillLinesGrid::text(r, "expiry_dt")); }},
        C{"Qty.", 700, plain("qty")},
        C{"Free Qty", 900, plain("deal")},
        C{"MRP", 800, plain("mrp")},
        C{"Rate", 700, plain("rate")},
        summed(C{"Amount", 1000, money("amt")}, "amt"),
        C{"GST %", 800, plain("st_per")},
        summed(C{"GST Amt", 1000, money("st_amt")}, "st_amt"),
        C{"", 0, plain("AutoNo")},
        summed(C{"D Amt", 1000, money("disc_amt")}, "disc_amt"),
        // The line's own net to the paisa: its amount less discount plus tax as the row shows them (the
        // stored net of a bill's line is the bill's total).
        C{"Net Amt", 1000,
          [shown, plan](const QSqlRecord &r) {
              return BillArithmetic::boxText(BillArithmetic::billTotal(
                  plan, QString(), shown(r, "amt"), shown(r, "disc_amt"), shown(r, "st_amt")));
          }},
    };
    d.columns[15].total = [book](const QList<QSqlRecord> &lines) { return book.totalOf(lines); };
    // A bill total taken to whole rupees shows its round-off as a row of its own, so the rows, the
    // round-off and the total add up as shown.
    d.roundOffColumn = 15;
    d.roundOffCaption = QStringLiteral("Round Off");
    d.roundOffCaptionColumn = 3;
    d.keyColumn = 13;
    d.totalColumns = {10, 12, 14, 15, 6};
    // Grouped thousands and two decimals; a whole total never shows a bare point ("20.", ".").
    d.totalPattern = QStringLiteral("##,###,##0.00");
    d.totalColour = QColor(255, 255, 128);
    return d;
}

} // namespace

BillScreenConfig PurchaseConfig::purchase()
{
    using A = BillScreenConfig::Action;
    QList<BillScreenConfig::Key> keys = BillScreenKeys::standard();
    keys += {{Qt::Key_F6, Qt::NoModifier, A::Search},
             {Qt::Key_R, Qt::ControlModifier, A::Search},
             {Qt::Key_F8, Qt::NoModifier, A::ItemMaster},
             {Qt::Key_F9, Qt::NoModifier, A::ChangeBill}};
    return {
        .objectName = QStringLiteral("FrmPurchWholeSale"),
        .caption = QStringLiteral("--"),
        .plan = BillPlan::purchase(),
        .grid = linesGrid(BillPlan::purchase()),
        .search = {.hint = QStringLiteral("Double Click for Search Bill")},
        .change = {.title = QStringLiteral("Edit Bill No && Date"),
                   .partyBox = BillChangeFrame::Look::PartyBox::List,
                   .billNoLength = 20},
        .keys = keys,
        // The header, then the line, in the order Enter walks them.
        .fieldChain = {"List1",     "Txtdt",       "txtdoc_no",   "TxtPartySearch",
                       "Dc1Party",  "TxtBarCode",  "Text1",       "TxtReturninSameBill",
                       "Dc3Item",   "txtdisc_per", "txtbatch_no", "TxtExpMthYear",
                       "TxtPack",   "TxtMrp",      "txtcase",     "TxtDeal_Qty",
                       "txtqty",    "TxtSRate",    "TxtHSN",      "txtrate",
                       "txtst_per", "List2"},
        .everyBoxSelectsOnEntry = true,
        .frames = BillScreenConfig::SearchFrame | BillScreenConfig::BillChangeFrame |
                  BillScreenConfig::MoreSaveFrame | BillScreenConfig::RoundFrame,
        .legends = {"F2 - &Add New", "F3 - &Save", "F4 - &Cancel", "F6 - Sea&rch", "F7 - &Delete",
                    "F8 - Crea&te Medicine / Item", "F9 - Edit &No.,Date,Party",
                    "F12 - More &in Previous Bill"},
    };
}
