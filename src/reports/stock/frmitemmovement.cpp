#include "frmitemmovement.h"

#include "billing/stockmovements.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/stockbooks.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

namespace
{
// What each medicine sold, as the report file reads it: one row per medicine with a sale up to the To
// Date, its quantity and bills in the period (empty when it sold nothing then) and its last sale. A
// temporary table of this connection, so the file itself is never written.
const char *const dropSold = R"(DROP TABLE IF EXISTS temp.ItemSold)";
const char *const makeSold =
    R"(CREATE TEMP TABLE ItemSold (item_nm TEXT COLLATE NOCASE, qty REAL, bills INTEGER, lastdt TEXT))";

// A table one of whose books sells (the purchase lines sell nothing).
bool sells(const QString &table)
{
    for (const StockBooks::Book &b : StockBooks::all())
        for (const StockMovements::Term &t : StockMovements::signSet())
            if (b.table == table && t.book == b.name && t.column == StockMovements::Column::Sold) return true;
    return false;
}

// A sale is what the stock counts as one (StockMovements' sold terms: the counter's sales in tablets,
// the wholesale books' in packs times the units of a pack), so the quantities are loose units whatever
// book sold them. An estimate, by its kind or by its type, is no sale; nor is a return. Bills are told
// apart by book, number and date. Only the period's lines are measured; the last sale date of each
// medicine comes from every sale line up to the To Date (StockBooks::isBill: by its kind and type alone,
// read from the stock index without working out any line's units).
QString fillSold()
{
    QStringList periodLines, lastSales;
    for (const QString &table : StockBooks::tables()) {
        if (!sells(table)) continue;
        const QString sale =
            QStringLiteral("s.qty > 0 AND NOT ") + StockBooks::isEstimate(QStringLiteral("s."));
        periodLines << QStringLiteral(
                           "SELECT s.item_nm AS item_nm, %1 || '|' || s.doc_no || '|' || s.dt AS bill, "
                           "%2 AS u FROM %3 s WHERE s.dt >= :fromDt AND s.dt < :toNext AND %4")
                           .arg(StockBooks::bookOf(table, QStringLiteral("s.")),
                                StockMovements::lineMeasureSql(StockMovements::Measure::Sales, table,
                                                               QStringLiteral("s")),
                                table, sale);
        lastSales << QStringLiteral(
                         "SELECT s.item_nm AS item_nm, NULL AS qty, NULL AS bills, max(s.dt) AS lastdt "
                         "FROM %1 s WHERE s.dt < :toNext AND %2 AND %3 GROUP BY s.item_nm")
                         .arg(table, sale, StockBooks::isBill(table, QStringLiteral("s.")));
    }
    return QStringLiteral(
               "INSERT INTO temp.ItemSold (item_nm, qty, bills, lastdt) "
               "SELECT item_nm, sum(qty), sum(bills), max(lastdt) FROM ("
               "SELECT item_nm, round(sum(u), 6) AS qty, count(DISTINCT bill) AS bills, NULL AS lastdt "
               "FROM (%1) WHERE u IS NOT NULL GROUP BY item_nm UNION ALL %2) GROUP BY item_nm")
        .arg(periodLines.join(QStringLiteral(" UNION ALL ")), lastSales.join(QStringLiteral(" UNION ALL ")));
}
} // namespace

FrmItemMovement::FrmItemMovement(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("FrmItemMovement"), QStringLiteral("Item Movement"), DateBoxes::Period,
                        QStringLiteral("Enter From  Date"), QStringLiteral("Enter To Date"), true},
                   parent)
{
}

void FrmItemMovement::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] {
        ReportFrame::run({.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
                          .openFile = [this] { openReport(); }});
    });
}

// The quantities of the period are worked out first; the report file ranks the medicines by them.
void FrmItemMovement::openReport()
{
    Sql::exec(dropSold);
    Sql::exec(makeSold);
    Sql::exec(fillSold(), ReportFrame::periodBinds(fromDate(), toDate()));
    CrPrint.clearSelection();
    CrPrint.clearFormulas();
    CrPrint.setFormula(QStringLiteral("fromdt"), Text1->text());
    CrPrint.setFormula(QStringLiteral("todt"), Text2->text());
    CrPrint.setFormula(QStringLiteral("compname"), MdlKorvane::ShopTitle);
    CrPrint.setConnection(MdlKorvane::DbConnection());
    CrPrint.setReportFileName(QStringLiteral("c:\\qv\\itemmoving.rpt"));
    CrPrint.preview();
}
