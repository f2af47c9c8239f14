#pragma once
#include <QString>

// How the sale and purchase statements read a line of `table` ("sale", "purch", "WholeSale", "saleret"),
// over its columns named by the table's own name, so that the line-by-line statement and its per-medicine
// twin, and the counter's and the oldest wholesale table's variants of each, read every line alike.
namespace StatementLines
{
// What a line counts for on a statement: its amount as billed, before its discount (the gross sale; the tax
// inside it at the counter).
QString amount(const QString &table);
// The loose units in one pack of the line, by the one unit rule: a line's packs times this are loose units.
QString unitsPerPack(const QString &table);
} // namespace StatementLines
