#include "wholesaleconfig.h"

#include "billing/billarithmetic.h"
#include "billing/billbook.h"
#include "core/dates.h"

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
    // A money column totals its figures as its cells show them (each to the paisa), so its total row is
    // the sum of the rows above it, as the tax invoice adds up its lines' tax and discount; the net
    // column shows what the bill comes to, as the bill's total boxes show it.
    auto summedAsShown = [](C c, const char *col) {
        c.sum = [col](const QSqlRecord &r) {
            return BillArithmetic::toPaise(r.value(QString::fromLatin1(col)).toDouble());
        };
        return c;
    };
    const BillBook book(plan);
    BillLinesGrid::Design d;
    d.columns = {
        C{"Bill Date", 1100,
          [](const QSqlRecord &r) { return Dates::showIso(BillLinesGrid::text(r, "dt")); }},
        C{"Bill No.", 2000, plain("doc_no")},
        C{"Party Name", 0, plain("emp_id")},
        C{"item Name", 4500, plain("item_nm")},
        C{"Batch No.", 1000, plain("batch_no")},
        C{"Expiry Date", 1000,
          [](const QSqlRecord &r) { return Dates::showIso(BillLinesGrid::text(r, "expiry_dt")); }},
        C{"Qty.", 700, plain("qty")},
        C{"Free Qty", 900, plain("deal")},
        C{"MRP", 800, plain("mrp")},
        C{"Rate", 700, plain("rate")},
        summedAsShown(C{"Amount", 1000, money("amt")}, "amt"),
        C{"Vat %", 0, plain("st_per")},
        summedAsShown(C{"V Amt", 0, money("st_amt")}, "st_amt"),
        C{"", 0, plain("AutoNo")},
        summedAsShown(C{"D Amt", 0, money("disc_amt")}, "disc_amt"),
        C{"Net Amt", 0, plain("net_amt")},
    };
    d.columns[15].total = [book](const QList<QSqlRecord> &lines) { return book.totalOf(lines); };
    d.keyColumn = 13;
    d.totalColumns = {10, 12, 14, 15, 6};
    d.totalPattern = QStringLiteral("##,###,##0.00");
    d.totalColour = QColor(255, 255, 128);
    return d;
}

} // namespace

BillScreenConfig WholesaleConfig::config()
{
    using A = BillScreenConfig::Action;
    const QList<BillScreenConfig::Key> keys{
        {Qt::Key_F11, Qt::NoModifier, A::ChangeBill},      {Qt::Key_B, Qt::ControlModifier, A::ChangeBill},
        {Qt::Key_D, Qt::ControlModifier, A::UnlockBillNo}, {Qt::Key_F1, Qt::NoModifier, A::Print},
        {Qt::Key_F2, Qt::NoModifier, A::NewBill},          {Qt::Key_F3, Qt::NoModifier, A::SaveLine},
        {Qt::Key_F4, Qt::NoModifier, A::Cancel},           {Qt::Key_F6, Qt::NoModifier, A::Search},
        {Qt::Key_F7, Qt::NoModifier, A::DeleteLine},       {Qt::Key_F12, Qt::NoModifier, A::NewLine},
        {Qt::Key_F8, Qt::NoModifier, A::ItemMaster},
    };
    return {
        .objectName = QStringLiteral("FrmSaleWholeSale"),
        .caption = QStringLiteral("Whole Sale Entry 1"),
        .plan = BillPlan::wholesale(),
        .grid = linesGrid(BillPlan::wholesale()),
        .search = {.hint = QStringLiteral("Press Double Click for Search Bill")},
        .change = {.title = QStringLiteral("Edit Bill No && Date"),
                   .partyBox = BillChangeFrame::Look::PartyBox::List,
                   .billNoLength = 20},
        .keys = keys,
        .fieldChain = {"List1",     "Txtdt",         "TxtPartySearch", "Dc1Party",
                       "txtdoc_no", "txtTpt",        "Txtlr_no",       "Txtlr_dt",
                       "Text1",     "Dc3Item",       "txtdisc_per",    "TxtBatchNo_Mannual",
                       "DcBatchNo", "TxtExpMthYear", "txtcase",        "TxtMrp",
                       "txtqty",    "TxtDeal_Qty",   "TxtSRate",       "txtrate",
                       "txtst_per", "List2"},
        .everyBoxSelectsOnEntry = true,
        .frames = BillScreenConfig::SearchFrame | BillScreenConfig::BillChangeFrame |
                  BillScreenConfig::MoreSaveFrame,
        .legends = {"F11-&Bill,Date,Party Change", "F1 - Print", "F2 - Add New", "F3 - Save", "F4 - Cancel",
                    "F6 - Search", "F7 - Delete", "F8 - Create Medicine / Item",
                    "F12 - More in Previous Bill"},
        .defaultType = QStringLiteral("Credit"),
        .deleteClearsBill = true,
    };
}
