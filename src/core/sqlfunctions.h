#pragma once
#include <QSqlDatabase>
#include <QString>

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

// The version of what each registered function gives for the same arguments (by its SQL name; 0 for a
// name that is no registered function). A change that makes a function give other results (the rounding,
// the units of a pack) raises its version here, so that every kept table whose rows a statement made
// through that function is made again (`KeptRule`). Version 1 is each function as it was when the kept
// tables were first marked.
int version(const QString &name);
// The registered functions that `statement` calls whose version is above 1, with their versions, in the
// order of the list above ("round 2; units_per_pack 3"); empty when it calls none.
QString versionsCalledBy(const QString &statement);
// Stands for a build whose function `name` gives other results (as a test does); the program never calls it.
void setVersion(const QString &name, int version);
} // namespace SqlFunctions
