#include "purchaseconfig.h"

#include "core/dates.h"
#include "core/numbers.h"

namespace
{

BillLinesGrid::Design linesGrid()
{
    using C = BillLinesGrid::Column;
    auto plain = [](const char *col) {
        return [col](const QSqlRecord &r) { return BillLinesGrid::text(r, col); };
    };
    auto money = [](const char *col) {
        return [col](const QSqlRecord &r) { return BillLinesGrid::amount(r, col); };
    };
    auto num = [](const QSqlRecord &r, const char *col) { return Numbers::val(BillLinesGrid::text(r, col)); };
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
        C{"Amount", 1000, money("amt")},
        C{"GST %", 800, plain("st_per")},
        C{"GST Amt", 1000, money("st_amt")},
        C{"", 0, plain("AutoNo")},
        C{"D Amt", 1000, money("disc_amt")},
        C{"Net Amt", 1000,
          [num](const QSqlRecord &r) {
              return QString::number(
                  Numbers::roundTo(num(r, "amt") - num(r, "disc_amt") + num(r, "st_amt"), 0));
          }},
    };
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
    BillScreenConfig c;
    c.objectName = QStringLiteral("FrmPurchWholeSale");
    c.caption = QStringLiteral("--");
    c.plan = BillPlan::purchase();
    c.grid = linesGrid();
    c.search = {QStringLiteral("Double Click for Search Bill"), false, false};
    c.change = {QStringLiteral("Edit Bill No && Date"), BillChangeFrame::Look::PartyBox::List, 20};
    c.frames = BillScreenConfig::SearchFrame | BillScreenConfig::BillChangeFrame |
               BillScreenConfig::MoreSaveFrame | BillScreenConfig::RoundFrame;
    return c;
}
