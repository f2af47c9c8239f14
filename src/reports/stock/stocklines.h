#pragma once
#include <QString>

// Where the stock reports read the sale and purchase lines from. The stock indexes (ix_sale_stock,
// ix_purch_stock) hold every column the reports sum, in medicine and batch order, so SQLite sums the
// lines from them without touching the lines themselves. A database that lacks them (one opened
// read-only before its upgrade) has the lines read straight through instead: through a narrower index
// on the medicine SQLite would fetch millions of lines one at a time, many times slower.
namespace StockLines
{
// "sale" or "purch" as the FROM of a statement, with NOT INDEXED when the table's stock index is missing.
QString from(const QString &table);
} // namespace StockLines
