#pragma once
#include <QList>
#include <QStringList>
#include <functional>

#include <utility>

// The database's tables. A new data folder gets every table and column at once, so the first
// sign-in already works on the complete schema; older files are brought up to it by UpdateDatabase.
namespace Schema
{

// Creates every table and the indexes in a new, empty database, marks it as Korvane's, and seeds the first
// administrator account (from korvane.ini), all in one transaction; `beforeCommit` runs right before its
// commit. Only a database made just now is ever given that account.
void createNewDatabase(const std::function<void()> &beforeCommit = {});
// The tables that createNewDatabase writes rows into (the setup options, the first account, the database's
// id, the upgrade's log of its steps, the versions of the master lists, the marks of the rules its kept
// tables are made by); every other table of a new database is empty.
QStringList tablesANewDatabaseFills();
// The CREATE statements of every table of a complete database.
QStringList tableStatements();
// Indexes that the stock and bill queries need; safe to run again.
QStringList indexStatements();
// The log of bills written (filled by triggers on sale and purch) and each screen's mark in it; safe to
// run again.
QStringList changeLogStatements();
// The sums of every book's lines (StockBooks) per medicine, batch, expiry, pack and kind of line (the
// kind as the stock reads it, StockBooks::stockKindOf: an estimate's lines under "E" whatever their kind),
// kept by triggers on the lines: the table, its index, its first fill from the lines and the triggers. The
// sums carry no sign: the stock's sign set reads them (StockMovements).
QStringList batchStockStatements();
// True when the kept stock and all its triggers are in the database as this program makes them and its
// rows are marked as made by this build's fill (`KeptRule`), so its sums are the lines' sums. A line
// replaced outside the program's own writes takes the mark away until the next make.
bool batchStockKept();
// Makes the kept stock if it is missing, incomplete or of an earlier make: the table first, then its
// fill in pieces of medicines, each its own transaction (nested in the caller's when there is one), and
// the triggers last, so a fill stopped half way is made afresh at the next start. `pieceDone` is told
// the pieces done of the total: 0 before the first, the total after the triggers.
void ensureBatchStock(const std::function<void(qint64 done, qint64 total)> &pieceDone = {});
// Drops a kept table (its figures are the file's own lines summed) without writing its freed pages into
// the log.
void dropKeptTable(const QString &table);
// All of the above; with `keptFigures` false, all but the kept stock and the kept monthly sales (which the
// upgrade makes after its own transaction, in pieces).
void ensureIndexes(bool keptFigures = true);
// The table in which the upgrade notes each step it has run, so that it runs once.
QString upgradeLogStatement();
// Gives the database its own id (DatabaseFile::Origin) when it keeps none yet: the table DatabaseIdentity,
// one row, made at random once and never changed, so every copy of the database names the database it is of.
void ensureDatabaseId();
// True when every object (name, CREATE statement) is in the database word for word as given: a table,
// index or trigger of an earlier make (other columns, other sums) is not the one this program keeps.
bool holdsExactly(const QList<std::pair<QString, QString>> &objects);

} // namespace Schema
