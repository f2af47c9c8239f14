#pragma once
#include <QString>

// How the sale and purchase statements read a line of `table` ("sale", "purch", "WholeSale"), over its
// columns named by the table's own name, so that the line-by-line statement and its per-medicine twin read
// every line alike.
namespace StatementLines
{
// What a counter line took: its amount less its discount (the tax inside both), as its bill adds it up.
QString took(const QString &table);
// The loose units in one pack of the line, by the one unit rule: a line's packs times this are loose units.
QString unitsPerPack(const QString &table);
} // namespace StatementLines
