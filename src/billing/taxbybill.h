#pragma once
#include "taxlines.h"

#include "core/sql.h"

#include <QList>
#include <QString>
#include <functional>

// The tax of every bill and rate kept in the file (table TaxByBill), so that the tax ledger of a year
// reads its lines and the balance of years before it, and profit and loss the sales of a year, from a few
// hundred thousand kept rows instead of grouping millions of lines at every opening.
//
// The kept rows are `TaxLines::billsAtRates` itself (each bill's tax at a rate, and on its first rate's row
// what the bill comes to, to the paisa: `Figures::TaxAndBillNet`), worked out a day at a time: triggers
// on the three tables of lines note the day of every line written, moved or deleted (TaxByBillStale),
// and before the rows are read every noted day is made again from its lines. The rows hold no figure of
// their own making, so they agree with every register and both workbooks to the paisa, however a line
// came to change: a screen, an import, an upgrade, the recheck of outside changes, or a change made
// outside the program (the triggers are in the file, and note nothing but a day). A line that an insert or
// a change of AutoNo replaces (INSERT OR REPLACE, REPLACE, UPDATE OR REPLACE), which SQLite removes without
// firing a delete trigger unless recursive triggers are on, has its day noted before it goes.
//
// Beside each day's tax the same make keeps each medicine's part of that day's bills' taxable values
// (`TaxLines::medicineShares`, a row per day and medicine, TaxByMedicine), for the income statement.
//
// Only lines dated yyyy-mm-dd on a day of the calendar (a day the date function reads back as written, and
// not "2026-02-30", which it passes through) before its last (9999-12-31, which has no next day) are kept:
// a line of any other date is read from its table each time, through an index that holds only such lines,
// so its tax counts wherever its lines count it.
namespace TaxByBill
{

// True when the table, its notes and all their triggers are in the file as this program makes them, and
// the rows are marked as made by this build's rule (`KeptRule`): rows made by a build that worked a bill's
// tax out otherwise are not these kept rows.
bool kept();
// Makes the kept rows when they are missing or not as this program makes them: the table and its
// triggers at once, with every day that has a line noted, then the noted days made a month at a time,
// each month its own transaction, then the indexes over them; a run stopped half way leaves noted days,
// which the next start or the next ledger makes (the indexes first). With the rows kept, makes whatever
// days are noted. `pieceDone` is told the months done of the total.
void ensure(const std::function<void(qint64 done, qint64 total)> &pieceDone = {});
// The same, telling also the step each month is at as it starts it ("the tax of each bill", "each
// medicine's part of the sales", "the month rows of the medicines' parts"), and the indexes made after
// the months ("the indexes of the tax of each bill"): the sign-in's progress window names each.
void ensure(const std::function<void(const QString &step, qint64 done, qint64 total)> &stepDone);
// Makes every noted day again from its lines, a month of days a transaction (nested in the caller's
// when there is one), and says whether the rows are kept; nothing is made when they are not. An index
// missing or made otherwise than this build makes it is made first, the rows kept as they are.
bool refresh(const std::function<void(qint64 done, qint64 total)> &pieceDone = {});
// Runs `rewrite`, which changes figures (never the date) of lines of `table` ("sale", "purch" or
// "WholeSale") whose stored date lies from `from` to `to` (both counted, compared as stored) and says how
// many lines it wrote, with the table's update note set aside; then, when it wrote any, notes every day of
// those lines once. A pass that rewrites a month of lines notes its days once instead of twice a line. The
// note is made again from the file's own text inside the caller's transaction, so a piece stopped half way
// leaves it in place. Without the kept rows, runs `rewrite` alone.
qint64 withoutLineNotes(const QString &table, const QVariant &from, const QVariant &to,
                        const std::function<qint64()> &rewrite);
// Has every sign-in's upgrade make the rows (or bring them up to date) after the books' recomputes.
void keepAtEveryUpgrade();

// What `TaxLines::billsAtRates(sources, dateCondition, QString(), TaxOnly)` gives, the same rows and
// figures, read from the kept rows and the lines they do not hold. `dateCondition` compares `dt` with
// whole days (":fromDt" and the like, bound as yyyy-mm-dd), so a line's day and its stored date meet it
// alike. Only once `refresh` has said the rows are kept.
QString billsAtRates(const QList<TaxLines::Source> &sources, const QString &dateCondition);
// What `TaxLines::taxOfBills(sources, dateCondition)` gives, from the kept rows and the lines they do
// not hold; the same conditions as above.
QString taxOfBills(const QList<TaxLines::Source> &sources, const QString &dateCondition);

// What `TaxLines::taxableOfBills(sources, dateCondition)` gives (the bills' taxable values added up), from
// the kept rows and the lines they do not hold; the same conditions as above.
QString taxableOfBills(const QList<TaxLines::Source> &sources, const QString &dateCondition);
// Each medicine's part of the supplies' bills' taxable values (`TaxLines::medicineShares`), from the rows
// kept a day and medicine at a time beside the bills' tax and the lines they do not hold: a row per day (or
// bill of such lines) and medicine, item_nm (NULL for lines without a name) and paise, its part in whole
// paise. The same conditions as above.
QString taxableByMedicine(const QString &dateCondition);
// The same for a period bound as SoldByMonth::periodBinds binds it (:fromDt, :toNext, and its whole months
// :firstMonth up to :endMonth, whose days are :wholeFrom up to :wholeNext): the whole months read from the
// parts kept a month and medicine at a time (TaxByMedicineMonth, made again with each month's days), the
// days around them from the day rows.
QString taxableByMedicineOfPeriod();
// `refresh`, with a file the rows cannot be brought up to date in (one opened read-only) taken as one
// without them: whether a reader may read the kept rows, else it reads the lines themselves.
bool upToDate();

// Whether any line the kept rows do not hold meets `dateCondition` (bound with `binds`).
bool linesNotKept(const QString &dateCondition, const Sql::Binds &binds);
// The side of the tax ledger a kept row is listed under, as the ledger names it: "Apurch" for a
// purchase, "Sale" for the counter, "WholeSale" for both wholesale tables (an expression over `source`).
// The kept rows' ledger index holds it, so a statement that orders the rows by it, as written here,
// reads them in that order without sorting them.
QString ledgerSide();
// How the ledger orders its lines: by day, side, bill number (`BillOrder::byNumber`), party and
// rate, `side` the name of the side's column.
QString ledgerOrder(const QString &side);

} // namespace TaxByBill
