#pragma once
#include "core/sql.h"

#include <QString>

// Where the stock reports read the sale and purchase lines from. The stock indexes (ix_sale_stock,
// ix_purch_stock) hold every column the reports sum, in medicine and batch order, so SQLite sums the
// lines from them without touching the lines themselves. A database that lacks them (one opened
// read-only before its upgrade) has the lines read straight through instead: through a narrower index
// on the medicine SQLite would fetch millions of lines one at a time, many times slower.
//
// Faster still is the kept batch stock (BatchStock, kept by triggers on the lines): a few rows per batch
// instead of every line of five years. It holds the sums of every line whatever its date, so a list as
// on a date takes away the lines dated after it; when those are many, summing the lines is the faster way.
namespace StockLines
{
// "sale" or "purch" as the FROM of a statement, with NOT INDEXED when the table's stock index is missing.
QString from(const QString &table);

// How a stock list as on a date is summed.
enum class Source {
    Lines,         // every line dated up to the day (the stock indexes)
    Kept,          // the kept batch stock alone: no line is dated after the day
    KeptLessLater, // the kept batch stock less the few lines dated after the day
};

// The lines dated after the day whose next day :asOnNext binds (or undated) that the kept stock may take
// away before summing the lines is the faster way.
constexpr int MaxLaterLines = 100000;

// Kept when the kept stock is complete and at most MaxLaterLines lines fall after the day.
Source sourceAsOn(const Sql::Binds &asOnBinds);

// One row per group of `cols` (item_nm, or item_nm, batch_no) with the purchase and sale parts of the
// stock as the line sums give them: bal (purchases with their free goods and sale returns in, sales and
// purchase returns out; empty when no line of the group has a quantity), pq (purchased) and sq (sold),
// over the lines of kind P and R dated before :asOnNext. Source must not be Lines.
QString keptParts(const QString &cols, Source source);
} // namespace StockLines
