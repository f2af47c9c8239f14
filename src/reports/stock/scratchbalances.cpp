#include "scratchbalances.h"
#include "stocklines.h"

#include "billing/stockmovements.h"
#include "reports/frame/reportframe.h"

namespace ScratchBalances
{

namespace
{
const char *const sumIntoRepled1 = R"(
INSERT INTO repled1 (item_nm, FNAMT, NET_AMT, clbal)
SELECT item_nm, sum(qty), sum(qty1), coalesce(sum(qty), 0) - coalesce(sum(qty1), 0) FROM repled GROUP BY item_nm)";

const char *const readOpeningStock = R"(
UPDATE repled1 SET item_stk = coalesce(
    (SELECT coalesce(i.ope_bal, 0) FROM item i WHERE i.item_nm = repled1.item_nm LIMIT 1), 0))";

const char *const addOpeningStock = R"(UPDATE repled1 SET clbal = coalesce(clbal, 0) + item_stk)";
} // namespace

void copyStock(const Sql::Binds &asOnBinds)
{
    StockMovements::Listing l;
    l.groupBy = QStringLiteral("item_nm");
    l.lineCondition = ReportFrame::asOnCondition(QStringLiteral("dt"));
    l.measures = {{StockMovements::Measure::In, QStringLiteral("inq")},
                  {StockMovements::Measure::Out, QStringLiteral("outq")}};
    l.indexesMissing = StockLines::indexesMissing();
    // Summed per medicine on the way in: the scratch table holds thousands of rows instead of millions
    // of lines. A medicine whose lines all count for nothing (estimates, samples) has no row.
    Sql::exec(
        QStringLiteral("INSERT INTO repled (item_nm, qty, qty1) SELECT item_nm, sum(inq), sum(outq) FROM (") +
            StockMovements::listingSql(l, StockLines::sourceAsOn(asOnBinds)) +
            QStringLiteral(") GROUP BY item_nm HAVING sum(inq) IS NOT NULL OR sum(outq) IS NOT NULL"),
        asOnBinds);
}

void sumPerMedicine()
{
    Sql::exec(sumIntoRepled1);
    Sql::exec(readOpeningStock);
    Sql::exec(addOpeningStock);
}

} // namespace ScratchBalances
