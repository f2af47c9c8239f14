#pragma once
#include <QStringList>

// The database's tables. A new data folder gets every table and column at once, so the first
// sign-in already works on the complete schema; older files are brought up to it by UpdateDatabase.
namespace Schema {

// Creates every table, the indexes and the first administrator account (from korvane.ini).
void createNewDatabase();
// The CREATE statements of every table of a complete database.
QStringList tableStatements();
// Indexes that the stock and bill queries need; safe to run again.
QStringList indexStatements();
void ensureIndexes();
// Adds the first sign-in account when masspass has none.
void ensureFirstAccount();

} // namespace Schema
