#include "scratchbalances.h"

namespace ScratchBalances
{

namespace
{
const char *const sumIntoRepled1 = R"(
INSERT INTO repled1 (item_nm, FNAMT, NET_AMT, clbal)
SELECT item_nm, sum(qty), sum(qty1), sum(qty) - coalesce(sum(qty1), 0) FROM repled GROUP BY item_nm)";

const char *const readOpeningStock = R"(
UPDATE repled1 SET item_stk = coalesce(
    (SELECT coalesce(i.ope_bal, 0) FROM item i WHERE i.item_nm = repled1.item_nm LIMIT 1), 0))";

const char *const addOpeningStock = R"(UPDATE repled1 SET clbal = coalesce(clbal, 0) + item_stk)";
} // namespace

void copyLines(const QString &select, const Sql::Binds &binds)
{
    // Summed per medicine on the way in: the balance is the same, and the scratch table holds thousands of
    // rows instead of millions of lines.
    Sql::exec(
        QStringLiteral("INSERT INTO repled (item_nm, qty, qty1) SELECT item_nm, sum(inq), sum(outq) FROM (") +
            select + QStringLiteral(") GROUP BY item_nm"),
        binds);
}

void sumPerMedicine()
{
    Sql::exec(sumIntoRepled1);
    Sql::exec(readOpeningStock);
    Sql::exec(addOpeningStock);
}

} // namespace ScratchBalances
