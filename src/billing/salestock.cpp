/*
 * Answers the counter's stock questions for a medicine: its total, one batch's total, the batches
 * in stock, and its last sale. The figures come from StockMovements; this code wraps its batch
 * statements in the list's display text and runs them. The batch list reads the kept batch stock
 * where the database has it, and otherwise sums the bill lines.
 */
#include "salestock.h"

#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/schema.h"
#include "core/sql.h"

#include <QSqlQuery>

namespace
{

// The batch list: each batch with stock above 0, in loose units as the counter sells them, shown as
// "B12#  40".
const char *const BatchesInStockSql = R"(
SELECT batch_no, batch_no || '#  ' || CASE WHEN stock = CAST(stock AS INTEGER) THEN CAST(CAST(stock AS INTEGER) AS TEXT)
                                             ELSE CAST(stock AS TEXT) END AS disp
FROM ({batches}) ORDER BY batch_no)";

// Yields no rows but the same two columns as the batch list, so a reader of either finds batch_no
// and disp.
const char *const NoBatchesSql = R"(SELECT batch_no, batch_no AS disp FROM purch WHERE 1 = 2)";

// AutoNo decides between sales of the same day, the highest one winning.
const char *const LastSaleSql =
    R"(SELECT batch_no, expiry_dt, rate FROM sale WHERE item_nm = :item ORDER BY dt DESC, AutoNo DESC LIMIT 1)";

} // namespace

QVariant SaleStock::itemStockToDate(const QString &item, const QDate &upTo)
{
    // An invalid date sets no limit, so every date is counted.
    return StockMovements::ofItem(item, upTo);
}

QVariant SaleStock::batchStockToDate(const QString &item, const QString &batch, const QDate &upTo)
{
    // The item's opening stock is not part of this, as it is held per medicine and not per batch;
    // batch figures therefore need not add up to the item's.
    return StockMovements::ofBatch(item, batch, upTo);
}

QString SaleStock::batchesInStockSql()
{
    return QString::fromLatin1(BatchesInStockSql).replace("{batches}", StockMovements::everyDateBatchesSql());
}

QSqlQuery SaleStock::batchesInStock(const QString &item)
{
    // Both texts are built once and reused, but which of them runs is asked on each call. Neither
    // has a date limit, so the item is the one value to bind.
    static const QString kept =
        QString::fromLatin1(BatchesInStockSql).replace("{batches}", StockMovements::keptBatchesSql());
    static const QString lines =
        QString::fromLatin1(BatchesInStockSql).replace("{batches}", StockMovements::batchesSql(false));
    return Sql::exec(Schema::batchStockKept() ? kept : lines, StockMovements::binds(item));
}

QSqlQuery SaleStock::noBatches()
{
    return Sql::exec(NoBatchesSql);
}

std::optional<SaleStock::LastSale> SaleStock::lastSale(const QString &item)
{
    QSqlQuery q = Sql::exec(LastSaleSql, {{":item", item}});
    if (!q.next()) return std::nullopt;
    return LastSale{q.value(0), q.value(1), q.value(2)};
}
