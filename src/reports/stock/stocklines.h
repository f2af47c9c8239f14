#pragma once
#include "billing/stockmovements.h"
#include "core/sql.h"

#include <QString>

// Where the stock reports read their sums from. Every figure is the stock's (StockMovements: one sign
// set, loose units); this says only how fast it is read. The stock indexes (ix_sale_stock,
// ix_purch_stock) hold the columns of the lines in medicine and batch order; a database that lacks them
// (one opened read-only before its upgrade) has the lines read straight through instead: through a
// narrower index on the medicine SQLite would fetch millions of lines one at a time, many times slower.
//
// Faster still is the kept batch stock (BatchStock, kept by triggers on the lines): a few rows per batch
// instead of every line of five years. It holds the sums of every line whatever its date, so a list as
// on a date takes away the lines dated after it; when those are many, summing the lines is the faster way.
namespace StockLines
{
// "sale" or "purch" as the FROM of a statement, with NOT INDEXED when the table's stock index is missing.
QString from(const QString &table);
// True when a stock index the reports read the lines by is missing.
bool indexesMissing();

using Source = StockMovements::Source;

// The lines dated after the day whose next day :asOnNext binds (or undated) that the kept stock may take
// away before summing the lines is the faster way.
constexpr int MaxLaterLines = 100000;

// Kept when the kept stock is complete and at most MaxLaterLines lines fall after the day.
Source sourceAsOn(const Sql::Binds &asOnBinds);
// Every line whatever its date: the kept stock when it is complete.
Source sourceOfEveryDate();
} // namespace StockLines
