#pragma once
#include <QString>

// What a batch sold over the counter or wholesale cost the shop: the rate and pack of the latest line on
// which a purchase bill or challan bought it (kind "P", the highest AutoNo of its medicine and batch). A
// purchase return or a free sample of the batch is no price paid for it and never sets its cost; a batch
// that no bill or challan bought (only returned or sampled, or never bought at all) has no such line, and
// costs what a batch never bought costs: nothing. Profit and loss, the income statement and the kept
// monthly sales all find that line here.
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
} // namespace BatchCost
