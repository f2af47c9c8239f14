#include "batchcost.h"
#include "stockbooks.h"

namespace BatchCost
{

QString costingLine(const QString &row)
{
    // The purchase screens store a bill and a challan as "P" (the challan told apart by DocType alone), a
    // return as "R" and a sample as "S"; a line of another kind, or of none, is a purchase all the same, as
    // profit and loss and the stock count it.
    return StockBooks::isBill(QStringLiteral("purch"), row);
}

QString latestLineSql(const QString &item, const QString &batch)
{
    // Found through ix_purch_stock, which leads with the medicine and the batch and holds the kind.
    return QStringLiteral(
               "(SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = %1 AND q.batch_no = %2 AND %3)")
        .arg(item, batch, costingLine(QStringLiteral("q.")));
}

QString latestLinesSql()
{
    return QStringLiteral("(SELECT q.item_nm, q.batch_no, max(q.AutoNo) AS latest FROM purch q WHERE %1 "
                          "GROUP BY q.item_nm, q.batch_no)")
        .arg(costingLine(QStringLiteral("q.")));
}

QString packCostSql(const QString &row)
{
    // The packs a line brought in as the stock counts them (StockMovements: its quantity with its free
    // goods, nothing without a quantity). What it paid is taken as a real number, so that a line of whole
    // rupees over whole packs is never divided as integers; an amount or a discount left empty is 0, as
    // profit and loss stores them before it reports.
    const QString packs = QStringLiteral("(%1qty + coalesce(%1deal, 0))").arg(row);
    return QStringLiteral("(CASE WHEN %2 > 0 THEN CAST(coalesce(%1amt, 0) - coalesce(%1disc_amt, 0) AS REAL) "
                          "/ %2 ELSE %1rate END)")
        .arg(row, packs);
}

} // namespace BatchCost
