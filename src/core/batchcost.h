#pragma once
#include <QString>

// What a batch sold over the counter or wholesale cost the shop. The line that costs it is the latest on
// which a purchase bill or challan bought it (StockBooks::isBill: kind "P", or any kind but a return's and
// a sample's; the highest AutoNo of its medicine and batch). A
// purchase return or a free sample of the batch is no price paid for it and never sets its cost; a batch
// that no bill or challan bought (only returned or sampled, or never bought at all) has no such line, and
// costs what a batch never bought costs: nothing. That line's packs each cost what the line paid (its
// amount less its discount) over every pack it brought in, its free goods too, so the loose units it
// brought in (its packs times the units of its pack, as the stock counts them in) cost together exactly
// what was paid for them; a line that brought nothing in costs its list rate a pack. A loose unit costs
// that over the units of the line's pack. Profit and loss, the income statement and the kept monthly
// sales all find the line and its pack's cost here.
namespace BatchCost
{
// A purchase line that can cost its batch: a bill's or a challan's, over its columns prefixed with `row`
// ("q.").
QString costingLine(const QString &row);
// The AutoNo of the line that costs the batch `batch` of the medicine `item` (SQL over the caller's
// columns), as a scalar subquery: NULL when the batch has none.
QString latestLineSql(const QString &item, const QString &batch);
// That line for every batch that has one, one row a batch with its item_nm, batch_no and the line's AutoNo
// as latest: "(SELECT ...)" for a FROM.
QString latestLinesSql();
// What one pack of the purchase line whose columns are prefixed with `row` ("p.") cost: its amount less
// its discount over its packs and free packs, or its rate where those come to nothing (a quantity of 0 or
// none); NULL where the row is NULL (no such line).
QString packCostSql(const QString &row);
} // namespace BatchCost
