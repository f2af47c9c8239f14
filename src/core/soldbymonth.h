#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <QStringList>
#include <QVariant>

#include "core/sql.h"

// What the shop sold, kept per month, medicine and batch (table SoldByMonth) by triggers on the sale
// lines, with what a pack of the batch cost and that pack (PurchRate and PurchPack, of the purchase line
// that costs the batch; BatchCost) kept beside it by triggers on the purchase lines: profit and loss reads
// a year as twelve months of these rows instead of summing the year's lines and looking up each sold
// batch's purchase. The rules of which lines count as sold, and with
// which sign, are here and nowhere else.
namespace SoldByMonth
{

// A sale line that counts as sold, as the books' one rule says (StockBooks::isCounted: an estimate is no
// sale). `row` names the line ("s", "new", "old").
QString countedLine(const QString &row);
// +1 for a sale, -1 for a return (which takes away what it sold): StockBooks::sign.
QString sign(const QString &row);

// The table, its indexes, its first fill from the lines and its triggers.
QStringList statements();
// True when the table and all its triggers are in the database and its rows are marked as made by this
// build's fill (`KeptRule`), so its rows are the lines' sums. A line replaced outside the program's own
// writes (an insert or a change of AutoNo over an existing line) takes the mark away until the next make.
bool kept();
// Makes the kept rows if they are missing, incomplete or of an earlier make: the table first, then its
// fill a quarter at a time, each its own transaction (nested in the caller's when there is one), and the
// triggers last, so a fill stopped half way is made afresh at the next start. Rows of the earlier makes,
// which costed a pack at its line's list rate (one of them at the batch's latest purchase line of any
// kind), keep their sums: only the purchase of the rows that differ is put right, 2,500 rows a piece, and
// the triggers replaced last. `pieceDone` is told the
// pieces done of the total: 0 before the first, the total after the triggers.
void ensure(const std::function<void(qint64 done, qint64 total)> &pieceDone = {});

// A stored date's month as the kept rows key it ("yyyy-MM"), or an empty string for a date that gives none.
QString monthOfStored(const QString &dt);
// Runs `rewrite` inside the caller's transaction: it changes sale lines dated `fromDt` to `toDt` (as
// stored, both counted) and returns how many lines it wrote. With the rows kept, the update trigger is set
// aside meanwhile (it would take every changed line out of its row and put it back: two writes a line, the
// long part of rewriting a book) and, when any line was written, the rows of the months those dates span
// are made again from the lines in one statement. Dates that give no month leave the trigger at work.
qint64 rewriteLines(const QString &fromDt, const QString &toDt, const std::function<qint64()> &rewrite);

// A period (from and to, both days counted) split into the whole months the kept rows answer and the days
// around them, which are summed from the lines, as are the lines of a whole month whose date is not
// written as yyyy-mm-dd. With useKept false (the rows are not kept) every day comes from the lines.
// Binds :fromDt, :toNext (the period), :wholeFrom, :wholeNext (the whole months' days) and :firstMonth,
// :endMonth (their "yyyy-MM" keys, the end one past the last).
Sql::Binds periodBinds(const QDate &from, const QDate &to, bool useKept);
// The period's sale lines that the kept rows do not answer, every column, each line's EntryType the kind it
// counts as (StockBooks::countedKind): "(SELECT ...) s" for a FROM.
QString linesOutsideKept();
// The kept rows of the whole months, each row's EntryType the kind its lines count as: "(SELECT ...) k" for a
// FROM, empty when useKept is false.
QString keptRows(bool useKept);

} // namespace SoldByMonth
