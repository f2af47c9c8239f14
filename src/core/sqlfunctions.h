#pragma once
#include <QSqlDatabase>

// SQL functions the program's statements use, registered on each new connection:
// val(text) as Numbers::val, round(x[, n]) and round2(x) with the program's half-to-even rounding,
// units_per_pack(pack) as unitsPerPack below, and line_digest(value, ...): a fingerprint of a row's values
// in 40 bits (each value's type and exact contents, a text's bytes in their letter case, a number's binary
// value, in order, hashed and mixed), so that the fingerprints of many rows can be added up (up to 2^23 rows
// within a 64-bit sum) to tell whether any of them changed.
struct sqlite3;

namespace SqlFunctions {
void registerOn(QSqlDatabase &db);
// The same on a connection opened through SQLite's own interface.
void registerOn(sqlite3 *handle);

// The leading number of a UTF-8 text exactly as Numbers::val reads it, without building a string:
// SQL calls it for every row.
double val(const char *utf8, qsizetype size);
// Units in one pack of a pack text: the number after its first "X" (either case), else after its
// first "*", else its leading number ("1X10" -> 10, "1*15" -> 15, "10" -> 10, "2*3X5" -> 5).
double unitsPerPack(const char *utf8, qsizetype size);
} // namespace SqlFunctions
