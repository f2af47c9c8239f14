#include "taxbybill.h"

#include "core/apperror.h"
#include "core/billorder.h"
#include "core/dates.h"
#include "core/keptrule.h"
#include "core/schema.h"
#include "core/sql.h"
#include "core/updatedatabase.h"

#include <QDate>
#include <QStringList>

namespace TaxByBill
{
namespace
{
using TaxLines::Source;

const QList<Source> everySource = {Source::Purchase, Source::Retail, Source::WholesaleLive,
                                   Source::WholesaleOld};

// A line whose stored date is a day written yyyy-mm-dd (a time may follow) that the date function reads
// back as written: its day is its first ten characters, and a condition comparing its date with whole
// days holds for it exactly when it holds for that day. The day must be one of the calendar: the date
// function passes "2026-02-30" through as written, so a day from the 29th on is also worked out through
// the calendar ("+0 days" gives 2026-03-02), and not its last, 9999-12-31, after which no day has such a
// text to bound its lines by. A line of any other date is read from its table like any other the kept rows
// do not hold, never noted as a day that has no next day. `row` prefixes the column ("new." or empty).
QString keptLine(const QString &row)
{
    return QStringLiteral("(%1dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND date(%1dt) = "
                          "substr(%1dt, 1, 10) AND (substr(%1dt, 9, 2) < '29' OR date(substr(%1dt, 1, 10), "
                          "'+0 days') = substr(%1dt, 1, 10)) AND substr(%1dt, 1, 10) < '9999-12-31')")
        .arg(row);
}
// Every other line (no date at all included). A statement that reads such lines must carry this
// condition as it stands here, or SQLite will not use the index that holds only them.
QString notKept()
{
    return QStringLiteral("NOT coalesce(%1, 0)").arg(keptLine(QString()));
}

struct Book {
    const char *table;
    // The columns a line's place in the kept rows, its tax and its net are read from (`TaxLines::lines`):
    // its day, its bill, its kind, its rate, its tax, its amount and its discount; and a sold line's
    // medicine, which its part of its bill's taxable value is kept under.
    const char *read;
};
const Book books[] = {
    {"sale", "dt, doc_no, emp_id, EntryType, type, SaleKind, vat_per, vat_amt, st_per, st_amt, amt, "
             "disc_amt, item_nm"},
    {"purch", "dt, doc_no, emp_id, EntryType, st_per, st_amt, amt, disc_amt"},
    {"WholeSale", "dt, doc_no, emp_id, EntryType, type, st_per, st_amt, amt, disc_per, item_nm"},
};

const char *const TableStatement =
    "CREATE TABLE TaxByBill (source TEXT, dt TEXT, emp_id TEXT COLLATE NOCASE, doc_no TEXT COLLATE NOCASE, "
    "BillKind TEXT, st_per, tax, Paise INTEGER, BillNetPaise INTEGER)";
// A side's rows of a period, and their tax and bills' nets in whole paise without reading the rows.
const char *const IndexStatement = "CREATE INDEX ix_taxbybill ON TaxByBill (source, dt, Paise, BillNetPaise)";
// A period's rows in the order the ledger lists them, with every column the ledger reads from them: the
// ledger of a year reads this index alone, front to back, and no row of the table.
QString ledgerIndex()
{
    return QStringLiteral("CREATE INDEX ix_taxbybill_ledger ON TaxByBill (%1, source, tax)")
        .arg(ledgerOrder(ledgerSide()));
}
const char *const StaleStatement = "CREATE TABLE TaxByBillStale (Day TEXT PRIMARY KEY) WITHOUT ROWID";
// The fingerprint of the lines each kept day was made from (`dayDigests`).
const char *const DayStatement = "CREATE TABLE TaxByBillDay (Day TEXT PRIMARY KEY, Digest INTEGER)";
// Each medicine's part of a day's bills' taxable values, in whole paise (`TaxLines::medicineShares`); a
// line without a medicine's name under an empty one.
const char *const MedicineStatement =
    "CREATE TABLE TaxByMedicine (dt TEXT NOT NULL, item_nm TEXT COLLATE NOCASE NOT NULL, Paise INTEGER, "
    "PRIMARY KEY (dt, item_nm)) WITHOUT ROWID";

// The same parts added up a month and medicine at a time, from the day rows: a year's sales per medicine
// read from a twelfth of the rows the days hold.
const char *const MedicineMonthStatement =
    "CREATE TABLE TaxByMedicineMonth (Month TEXT NOT NULL, item_nm TEXT COLLATE NOCASE NOT NULL, Paise "
    "INTEGER, PRIMARY KEY (Month, item_nm)) WITHOUT ROWID";
// A month's sums made again from its day rows (:month "yyyy-MM"; its days lie between "yyyy-MM-" and
// "yyyy-MM." as text).
const char *const MedicineMonthMake =
    "INSERT INTO TaxByMedicineMonth (Month, item_nm, Paise) SELECT :month, item_nm, sum(Paise) FROM "
    "TaxByMedicine WHERE dt >= :month || '-' AND dt < :month || '.' GROUP BY item_nm";

QString oddIndexName(const Book &b)
{
    return QStringLiteral("ix_%1_taxodd").arg(QString::fromLatin1(b.table).toLower());
}
QString oddIndex(const Book &b)
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (dt) WHERE %3")
        .arg(oddIndexName(b), QLatin1String(b.table), notKept());
}

// Notes the day of a kept line (`row` "new" or "old"), once.
QString noteDay(const QString &row)
{
    const QString day = QStringLiteral("substr(%1.dt, 1, 10)").arg(row);
    return QStringLiteral("INSERT INTO TaxByBillStale (Day) SELECT %1 WHERE %2 AND NOT EXISTS "
                          "(SELECT 1 FROM TaxByBillStale WHERE Day = %1); ")
        .arg(day, keptLine(row + QLatin1Char('.')));
}

// Notes the day of the kept line that the line written (`new`) would replace: the line of its AutoNo, the
// one key of each table of lines (no other column is unique). A REPLACE removes that line without firing
// the delete trigger (unless the connection turns recursive triggers on), so it is noted before the line is
// written; a write that then keeps the old line (OR IGNORE) leaves a day noted that is made again as it was.
QString noteReplaced(const Book &b)
{
    const QString day = QStringLiteral("substr(r.dt, 1, 10)");
    return QStringLiteral(
               "INSERT INTO TaxByBillStale (Day) SELECT %1 FROM %2 r WHERE r.AutoNo = new.AutoNo AND "
               "%3 AND NOT EXISTS (SELECT 1 FROM TaxByBillStale WHERE Day = %1); ")
        .arg(day, QLatin1String(b.table), keptLine(QStringLiteral("r.")));
}

QList<std::pair<QString, QString>> triggers()
{
    QList<std::pair<QString, QString>> out;
    for (const Book &b : books) {
        const QString table = QString::fromLatin1(b.table);
        const QString name = QStringLiteral("tr_%1_taxbybill_").arg(table.toLower());
        out.append({name + QStringLiteral("replace"),
                    QStringLiteral("CREATE TRIGGER %1replace BEFORE INSERT ON %2 BEGIN %3END")
                        .arg(name, table, noteReplaced(b))});
        out.append(
            {name + QStringLiteral("renumber"),
             QStringLiteral("CREATE TRIGGER %1renumber BEFORE UPDATE OF AutoNo ON %2 WHEN new.AutoNo IS "
                            "NOT old.AutoNo BEGIN %3END")
                 .arg(name, table, noteReplaced(b))});
        out.append({name + QStringLiteral("insert"),
                    QStringLiteral("CREATE TRIGGER %1insert AFTER INSERT ON %2 BEGIN %3END")
                        .arg(name, table, noteDay(QStringLiteral("new")))});
        out.append({name + QStringLiteral("delete"),
                    QStringLiteral("CREATE TRIGGER %1delete AFTER DELETE ON %2 BEGIN %3END")
                        .arg(name, table, noteDay(QStringLiteral("old")))});
        // Only a change to what the kept rows are made of notes anything: a letter's case too.
        QStringList changed;
        for (const QString &c : QString::fromLatin1(b.read).split(QStringLiteral(", ")))
            changed << QStringLiteral("old.%1 IS NOT new.%1 COLLATE BINARY").arg(c);
        out.append({name + QStringLiteral("update"),
                    QStringLiteral("CREATE TRIGGER %1update AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5%6END")
                        .arg(name, QLatin1String(b.read), table, changed.join(QStringLiteral(" OR ")),
                             noteDay(QStringLiteral("old")), noteDay(QStringLiteral("new")))});
    }
    return out;
}

// The tables and their notes: what the rows are kept in and by.
QList<std::pair<QString, QString>> objects()
{
    const QList<std::pair<QString, QString>> out{
        {QStringLiteral("TaxByBill"), QString::fromLatin1(TableStatement)},
        {QStringLiteral("TaxByBillStale"), QString::fromLatin1(StaleStatement)},
        {QStringLiteral("TaxByBillDay"), QString::fromLatin1(DayStatement)},
        {QStringLiteral("TaxByMedicine"), QString::fromLatin1(MedicineStatement)},
        {QStringLiteral("TaxByMedicineMonth"), QString::fromLatin1(MedicineMonthStatement)}};
    return out + triggers();
}

// The indexes the readers read through: the kept rows' and, on each table of lines, the one that holds only
// the lines the kept rows do not hold. They hold no figure of their own, so one the file holds otherwise
// than this build makes it is made again alone, the rows kept as they are.
QList<std::pair<QString, QString>> indexes()
{
    QList<std::pair<QString, QString>> out{
        {QStringLiteral("ix_taxbybill"), QString::fromLatin1(IndexStatement)},
        {QStringLiteral("ix_taxbybill_ledger"), ledgerIndex()}};
    for (const Book &b : books)
        out.append({oddIndexName(b), oddIndex(b)});
    return out;
}

void ensureIndexes()
{
    const QList<std::pair<QString, QString>> wanted = indexes();
    if (Schema::holdsExactly(wanted)) return;
    for (const auto &index : wanted) {
        if (Schema::holdsExactly({index})) continue;
        Sql::exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(index.first));
        Sql::exec(index.second);
    }
}

bool booksPresent()
{
    for (const Book &b : books)
        if (!Sql::tableExists(QString::fromLatin1(b.table))) return false;
    return true;
}

QString quotedKinds(const QList<Source> &sources)
{
    QStringList kinds;
    for (Source s : sources)
        kinds << QStringLiteral("'%1'").arg(TaxLines::kindOf(s));
    return kinds.join(QStringLiteral(", "));
}

// The lines the kept rows do not hold, of those that meet `dateCondition`.
QString oddLines(const QString &dateCondition)
{
    return QStringLiteral("(%1) AND %2").arg(dateCondition, notKept());
}

// The first day after `day`, as the upper bound of its lines' dates, as every period binds it
// (`Dates::dayAfter`, which bounds the calendar's last day by its text followed by '~'). A noted text that is
// no calendar day (a note written by hand or by an earlier build) still bounds its lines the same way: every
// date that starts with it orders before it followed by '~'.
QString dayAfter(const QString &day)
{
    const QDate d = QDate::fromString(day, Qt::ISODate);
    return d.isValid() ? Dates::dayAfter(d) : day + QLatin1Char('~');
}

// The rule the kept rows are made by: the statement that makes a range of noted days from their lines
// (`TaxLines::billsAtRates` itself, its tax and each bill's net). Its text is the rows' mark, so a build that
// works the tax out otherwise makes every row again.
QString makeStatement()
{
    const QString noted =
        QStringLiteral("(SELECT Day FROM TaxByBillStale WHERE Day >= :from AND Day < :next)");
    const QString lines = QStringLiteral("dt >= :from AND dt < :next AND %1 AND substr(dt, 1, 10) IN %2")
                              .arg(keptLine(QString()), noted);
    return QStringLiteral(
               "INSERT INTO TaxByBill (source, dt, emp_id, doc_no, BillKind, st_per, tax, Paise, "
               "BillNetPaise) "
               "SELECT source, dt, emp_id, doc_no, BillKind, st_per, tax, CAST(round(100 * tax) AS INTEGER), "
               "CAST(round(100 * billNet) AS INTEGER) FROM (%1)")
        .arg(TaxLines::billsAtRates(everySource, lines, QString(), TaxLines::Figures::TaxAndBillNet));
}
// The same days' medicines' parts of the bills' taxable values, a row per day and medicine.
QString makeMedicinesStatement()
{
    const QString noted =
        QStringLiteral("(SELECT Day FROM TaxByBillStale WHERE Day >= :from AND Day < :next)");
    const QString lines = QStringLiteral("dt >= :from AND dt < :next AND %1 AND substr(dt, 1, 10) IN %2")
                              .arg(keptLine(QString()), noted);
    return QStringLiteral("INSERT INTO TaxByMedicine (dt, item_nm, Paise) SELECT dt, coalesce(item_nm, ''), "
                          "sum(CAST(round(100 * taxable) AS INTEGER)) FROM (%1) GROUP BY dt, "
                          "coalesce(item_nm, '') COLLATE NOCASE")
        .arg(TaxLines::medicineShares(TaxLines::supplies(), lines));
}
// The fingerprint of each noted day of a range (:from up to :next) in its kept lines: the sum of each line's
// `line_digest` over its table, its AutoNo and every column its place, tax and net are read from. A noted
// day whose lines give the fingerprint its rows were made from (a line changed and changed back, as the
// recheck of a change made outside the screens writes every line back) holds the rows it would be made
// into, and is not made again. A day without kept lines has none.
QString dayDigests()
{
    QStringList parts;
    for (const Book &b : books)
        parts << QStringLiteral("SELECT substr(dt, 1, 10) AS Day, line_digest('%1', AutoNo, %2) AS d FROM %1 "
                                "WHERE dt >= :from AND dt < :next AND %3 AND substr(dt, 1, 10) IN "
                                "(SELECT Day FROM TaxByBillStale WHERE Day >= :from AND Day < :next)")
                     .arg(QLatin1String(b.table), QLatin1String(b.read), keptLine(QString()));
    return QStringLiteral("SELECT Day, sum(d) AS Digest FROM (%1) GROUP BY Day")
        .arg(parts.join(QStringLiteral(" UNION ALL ")));
}
// The rule the rows and their days' fingerprints are made by.
QString rule()
{
    return makeStatement() + QStringLiteral(";\n") + makeMedicinesStatement() + QStringLiteral(";\n") +
           QString::fromLatin1(MedicineMonthMake) + QStringLiteral(";\n") + dayDigests();
}
const QString KeptName = QStringLiteral("TaxByBill");
} // namespace

bool kept()
{
    return Schema::holdsExactly(objects()) && KeptRule::holds(KeptName, rule());
}

namespace
{
// How a make tells its progress: after each month committed (done of total), and, when asked, the step of
// the month it starts (the operator is shown which table is being made).
struct Told {
    std::function<void(qint64 done, qint64 total)> pieceDone;
    std::function<void(const QString &step, qint64 done, qint64 total)> step;
};

// The rows are made with a small page cache, as an ordinary connection keeps: each month's lines are read
// once, so a larger one (the sign-in's follow-ups run with 64 MiB) only holds pages that are not read again,
// and SQLite lets each sort of a statement hold as much memory as the cache before it goes to a temporary
// file, and a month's statements sort several times over (a busy shop's make went from 32 MB to 177 MB with
// the larger cache, to 51 MB with this one, in the same time). The connection's own size comes back after.
struct SmallCache {
    const QVariant before = Sql::scalar(QStringLiteral("PRAGMA cache_size"));
    SmallCache() { Sql::tryExec(QStringLiteral("PRAGMA cache_size = -2048")); }
    ~SmallCache() { Sql::tryExec(QStringLiteral("PRAGMA cache_size = %1").arg(before.toLongLong())); }
    SmallCache(const SmallCache &) = delete;
    SmallCache &operator=(const SmallCache &) = delete;
};

// The steps of each month, in the words the progress window shows.
const QString BillsStep = QStringLiteral("the tax of each bill");
const QString MedicinesStep = QStringLiteral("each medicine's part of the sales");
const QString MonthsStep = QStringLiteral("the month rows of the medicines' parts");
const QString IndexesStep = QStringLiteral("the indexes of the tax of each bill");

// Makes every noted day again from its lines, a month of days a transaction. `madeAfresh`: the tables were
// just made empty by this make, so no row of a noted day is there to take out first.
void makeNoted(const Told &told, bool madeAfresh)
{
    // The noted days by month: the days of one month are made in one statement that reads the lines
    // from the first noted day up to the last (a day's work, or a month after a change to every line).
    struct Piece {
        QString from, last;
    };
    QList<Piece> pieces;
    Sql::forEachRow(QStringLiteral("SELECT min(Day), max(Day) FROM TaxByBillStale GROUP BY substr(Day, 1, 7) "
                                   "ORDER BY 1"),
                    {}, [&](const QSqlQuery &q) {
                        pieces.append({q.value(0).toString(), q.value(1).toString()});
                    });
    const qint64 total = pieces.size();
    if (total == 0) return;
    qint64 done = 0;
    const auto step = [&](const QString &what) {
        if (told.step) told.step(what, done, total);
    };
    // The start told once: as the first step, or as none done.
    if (told.step)
        step(BillsStep);
    else if (told.pieceDone)
        told.pieceDone(0, total);
    const QString noted =
        QStringLiteral("(SELECT Day FROM TaxByBillStale WHERE Day >= :from AND Day < :next)");
    const QString remove = QStringLiteral("DELETE FROM TaxByBill WHERE source IN (%1) AND dt >= :from AND "
                                          "dt < :next AND dt IN %2")
                               .arg(quotedKinds(everySource), noted);
    const QString make = makeStatement();
    const QString removeMedicines =
        QStringLiteral("DELETE FROM TaxByMedicine WHERE dt >= :from AND dt < :next AND dt IN %1").arg(noted);
    const QString makeMedicines = makeMedicinesStatement();
    const QString inRange = QStringLiteral("Day >= :from AND Day < :next");
    Sql::exec(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS TaxByBillFresh (Day TEXT PRIMARY KEY, Digest INTEGER)"));
    for (const Piece &p : pieces) {
        const Sql::Binds binds{{QStringLiteral(":from"), p.from},
                               {QStringLiteral(":next"), dayAfter(p.last)}};
        Sql::Transaction tx;
        if (done > 0) step(BillsStep);
        // The noted days whose lines still give their rows' fingerprint are left as they are; the others
        // are made again, with their new fingerprints. A day without lines has no fingerprint, and one
        // without its fingerprint's row was never made from its lines: neither is left as it is (their rows,
        // if any, go).
        Sql::exec(QStringLiteral("DELETE FROM temp.TaxByBillFresh"));
        Sql::exec(QStringLiteral("INSERT INTO temp.TaxByBillFresh (Day, Digest) ") + dayDigests(), binds);
        Sql::exec(QStringLiteral(
                      "DELETE FROM TaxByBillStale WHERE %1 AND (SELECT Digest FROM temp.TaxByBillFresh f "
                      "WHERE f.Day = TaxByBillStale.Day) = (SELECT Digest FROM TaxByBillDay k WHERE "
                      "k.Day = TaxByBillStale.Day)")
                      .arg(inRange),
                  binds);
        if (Sql::scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TaxByBillStale WHERE %1)").arg(inRange),
                        binds)
                .toBool()) {
            if (!madeAfresh) Sql::exec(remove, binds);
            Sql::exec(make, binds);
            step(MedicinesStep);
            Sql::exec(removeMedicines, binds);
            Sql::exec(makeMedicines, binds);
            // The piece is one month's noted days (a noted text that is no calendar day still starts with
            // its month): that month's sums made again from its day rows.
            step(MonthsStep);
            const Sql::Binds month{{QStringLiteral(":month"), p.from.left(7)}};
            Sql::exec(QStringLiteral("DELETE FROM TaxByMedicineMonth WHERE Month = :month"), month);
            Sql::exec(QString::fromLatin1(MedicineMonthMake), month);
            Sql::exec(
                QStringLiteral("DELETE FROM TaxByBillDay WHERE %1 AND Day IN (SELECT Day FROM TaxByBillStale "
                               "WHERE %1)")
                    .arg(inRange),
                binds);
            Sql::exec(
                QStringLiteral("INSERT INTO TaxByBillDay (Day, Digest) SELECT Day, Digest FROM "
                               "temp.TaxByBillFresh WHERE Day IN (SELECT Day FROM TaxByBillStale WHERE %1)")
                    .arg(inRange),
                binds);
            Sql::exec(QStringLiteral("DELETE FROM TaxByBillStale WHERE %1").arg(inRange), binds);
        }
        tx.commit();
        ++done;
        if (told.pieceDone) told.pieceDone(done, total);
    }
}

bool refreshTold(const Told &told)
{
    if (!kept()) return false;
    const SmallCache cache;
    // Indexes a make stopped half way left unmade, or that this build makes otherwise: made over the rows
    // there are, before the noted days are looked up through them.
    ensureIndexes();
    makeNoted(told, false);
    return true;
}

void ensureTold(const Told &told)
{
    if (!booksPresent()) return;
    if (!kept()) {
        const SmallCache cache;
        // Everything made afresh in one transaction, every day with a line noted; the rows themselves
        // are then made by the refresh, a month a transaction.
        Sql::Transaction tx;
        for (const auto &t : triggers())
            Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t.first));
        Schema::dropKeptTable(QStringLiteral("TaxByBill"));
        Sql::exec(QStringLiteral("DROP TABLE IF EXISTS TaxByBillStale"));
        Sql::exec(QStringLiteral("DROP TABLE IF EXISTS TaxByBillDay"));
        Schema::dropKeptTable(QStringLiteral("TaxByMedicine"));
        Schema::dropKeptTable(QStringLiteral("TaxByMedicineMonth"));
        for (const auto &o : objects())
            Sql::exec(o.second);
        QStringList days;
        for (const Book &b : books)
            days << QStringLiteral("SELECT substr(dt, 1, 10) FROM %1 WHERE %2")
                        .arg(QLatin1String(b.table), keptLine(QString()));
        Sql::exec(
            QStringLiteral("INSERT INTO TaxByBillStale (Day) %1").arg(days.join(QStringLiteral(" UNION "))));
        // The days noted are made by this build's rule, however far the refresh gets before it stops.
        KeptRule::mark(KeptName, rule());
        tx.commit();
        // The rows first, into tables without indexes; then each index made once over them, in one sort,
        // where rows put in under it would write it a row at a time, its pages strewn among the rows'.
        makeNoted(told, true);
        if (told.step) told.step(IndexesStep, 0, 1);
        ensureIndexes();
        if (told.step) told.step(IndexesStep, 1, 1);
        return;
    }
    refreshTold(told);
}
} // namespace

bool refresh(const std::function<void(qint64 done, qint64 total)> &pieceDone)
{
    return refreshTold({pieceDone, {}});
}

void ensure(const std::function<void(qint64 done, qint64 total)> &pieceDone)
{
    ensureTold({pieceDone, {}});
}

void ensure(const std::function<void(const QString &step, qint64 done, qint64 total)> &stepDone)
{
    // Each month's end told under the step it ended with, so the window keeps that step's words until the
    // next month names its first.
    QString last = BillsStep;
    ensureTold({[&](qint64 done, qint64 total) { stepDone(last, done, total); },
                [&](const QString &step, qint64 done, qint64 total) {
                    last = step;
                    stepDone(step, done, total);
                }});
}

qint64 withoutLineNotes(const QString &table, const QVariant &from, const QVariant &to,
                        const std::function<qint64()> &rewrite)
{
    if (!kept()) return rewrite();
    const QString trigger = QStringLiteral("tr_%1_taxbybill_update").arg(table.toLower());
    const QString text =
        Sql::scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND "
                                   "name = :name"),
                    {{QStringLiteral(":name"), trigger}})
            .toString();
    if (text.isEmpty()) return rewrite();
    Sql::exec(QStringLiteral("DROP TRIGGER ") + trigger);
    const qint64 written = rewrite();
    Sql::exec(text);
    if (written > 0)
        Sql::exec(QStringLiteral("INSERT INTO TaxByBillStale (Day) SELECT DISTINCT substr(dt, 1, 10) FROM %1 "
                                 "WHERE dt >= :from AND dt <= :to AND %2 AND substr(dt, 1, 10) NOT IN "
                                 "(SELECT Day FROM TaxByBillStale)")
                      .arg(table, keptLine(QString())),
                  {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}});
    return written;
}

void keepAtEveryUpgrade()
{
    AddUpgradeFollowUpInSteps(QStringLiteral("kept tax of each bill"), QStringLiteral("the kept tax of each bill"),
                              [](const UpgradeStepProgress &progress) { ensure(progress); });
}

QString billsAtRates(const QList<Source> &sources, const QString &dateCondition)
{
    return QStringLiteral(
               "SELECT source, dt, emp_id, doc_no, BillKind, st_per, NULL AS taxable, tax, NULL AS "
               "lineNo FROM TaxByBill WHERE source IN (%1) AND (%2) UNION ALL %3")
        .arg(quotedKinds(sources), dateCondition,
             TaxLines::billsAtRates(sources, oddLines(dateCondition), QString(), TaxLines::Figures::TaxOnly));
}

QString taxOfBills(const QList<Source> &sources, const QString &dateCondition)
{
    return QStringLiteral("SELECT coalesce(sum(paise), 0) AS paise FROM (SELECT sum(Paise) AS paise FROM "
                          "TaxByBill WHERE source IN (%1) AND (%2) UNION ALL %3)")
        .arg(quotedKinds(sources), dateCondition, TaxLines::taxOfBills(sources, oddLines(dateCondition)));
}

QString taxableOfBills(const QList<Source> &sources, const QString &dateCondition)
{
    // A bill's rates' taxable values add up to its net less its rates' tax, all in whole paise.
    return QStringLiteral(
               "SELECT coalesce(sum(paise), 0) / 100.0 AS taxable FROM (SELECT sum(BillNetPaise) - "
               "sum(Paise) AS paise FROM TaxByBill WHERE source IN (%1) AND (%2) UNION ALL SELECT "
               "CAST(round(100 * taxable) AS INTEGER) FROM (%3))")
        .arg(quotedKinds(sources), dateCondition, TaxLines::taxableOfBills(sources, oddLines(dateCondition)));
}

QString taxableByMedicine(const QString &dateCondition)
{
    return QStringLiteral(
               "SELECT nullif(item_nm, '') AS item_nm, Paise AS paise FROM TaxByMedicine WHERE (%1) "
               "UNION ALL SELECT item_nm, CAST(round(100 * taxable) AS INTEGER) FROM (%2)")
        .arg(dateCondition, TaxLines::medicineShares(TaxLines::supplies(), oddLines(dateCondition)));
}

QString taxableByMedicineOfPeriod()
{
    const QString medicine = QStringLiteral("nullif(item_nm, '') AS item_nm, Paise AS paise");
    return QStringLiteral(
               "SELECT %1 FROM TaxByMedicineMonth WHERE Month >= :firstMonth AND Month < :endMonth "
               "UNION ALL SELECT %1 FROM TaxByMedicine WHERE dt >= :fromDt AND dt < :wholeFrom "
               "UNION ALL SELECT %1 FROM TaxByMedicine WHERE dt >= :wholeNext AND dt < :toNext "
               "UNION ALL SELECT item_nm, CAST(round(100 * taxable) AS INTEGER) FROM (%2)")
        .arg(medicine, TaxLines::medicineShares(TaxLines::supplies(),
                                                oddLines(QStringLiteral("dt >= :fromDt AND dt < :toNext"))));
}

bool upToDate()
{
    try {
        return refresh();
    } catch (const DbError &) {
        return false;
    }
}

bool linesNotKept(const QString &dateCondition, const Sql::Binds &binds)
{
    QStringList any;
    for (const Book &b : books)
        any << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)")
                   .arg(QLatin1String(b.table), oddLines(dateCondition));
    return Sql::scalar(QStringLiteral("SELECT ") + any.join(QStringLiteral(" OR ")), binds).toBool();
}

QString ledgerSide()
{
    return QStringLiteral(
        "(CASE WHEN source = 'Purchase' THEN 'Apurch' WHEN source = 'Retail' THEN 'Sale' ELSE "
        "'WholeSale' END)");
}

QString ledgerOrder(const QString &side)
{
    return QStringLiteral("dt, %1, %2, emp_id, st_per").arg(side, BillOrder::byNumber());
}

} // namespace TaxByBill
