// The sign-in's upgrade over a file from an earlier make: every retail line's stored tax stale, no change
// log and no book's mark, so each book's recompute looks at every line and rewrites the retail tax.
// Timed from the start of the upgrade to its end (the main window would follow), with the write-ahead
// log's largest size and the progress the operator is shown; beside it, the same lines' tax rewritten by
// one bare UPDATE on a copy of the same stale file. Then the same upgrade stopped half way and started
// again: the second run's time and the figures against the whole run's. Last, the recheck: the shop as the
// program left it (its change log and each book's mark), every retail line's tax changed outside the screens
// by one statement with the program's triggers in place (the log noting more changes than it keeps), then the
// sign-in's upgrade that brings those lines up to date again: its time, the write-ahead log's largest size,
// the change log's rows left and the figures against the shop's own.
// Apart (--release): the first sign-in of a file the last release left, whose kept batch stock and monthly
// sales were kept by that release's triggers, so that both are made again: its time, the log's largest
// size, the progress told and the tables' digests.
// Apart (--list-rate): the first sign-in of a file whose monthly sales were kept by the make that costed a
// pack at its line's list rate, so that only the rows whose line had a discount or free goods are re-priced:
// its time, the log's largest size, the progress told, and the rows against those a fill from the lines
// makes.
// Apart (--remake): the first sign-in of a file whose kept tax of each bill, medicines' parts and month rows
// were made by another build's rule (a file the last landing signed into), so that all three are made again:
// its time, the log's largest size, the program's memory before it and at its peak, each step the progress
// named, and the kept rows against those the first make gave.
// Run by hand: build/bench/upgrade/bench_upgrade [--shop busy|small] [--whole] (the whole run alone, without
// the bare statement, the run stopped half way and the recheck) [--recheck] (the recheck alone) [--release]
// (the first sign-in after the last release alone) [--list-rate] (the re-pricing of the list-rate make
// alone) [--remake] (the kept tax made again under another build's mark, alone);
// KORVANE_BENCH_TIMELINE=1 prints every progress report of the whole run (or the recheck) with its time, and
// its statements of 50 ms or more; KORVANE_BENCH_STATEMENTS=file appends the whole text of each such statement
// to that file, once, to be run apart.
#include "../sale/busyshop.h"

#include "app/everyscreen.h"

#include "billing/billbook.h"
#include "billing/billplan.h"
#include "core/mdlkorvane.h"
#include "core/batchcost.h"
#include "core/schema.h"
#include "core/soldbymonth.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "support/earliermakes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <map>
#include <chrono>
#include <cstdio>
#include <thread>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace
{
void rawExec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        std::exit(1);
    }
}

// With KORVANE_BENCH_TIMELINE: the statements of 50 ms or more of the whole run, summed by their text.
struct StatementUse {
    double ms = 0;
    int times = 0;
};
std::map<QString, StatementUse> statementUse;
bool tracing = false;

int profile(unsigned type, void *, void *p, void *x)
{
    if (type != SQLITE_TRACE_PROFILE || !tracing) return 0;
    const double ms = double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
    // KORVANE_BENCH_FLOOR_MS: the least time of a statement counted (50 ms unless set).
    static const int floorMs = qEnvironmentVariableIsSet("KORVANE_BENCH_FLOOR_MS")
                                   ? qEnvironmentVariableIntValue("KORVANE_BENCH_FLOOR_MS")
                                   : 50;
    if (ms < floorMs) return 0;
    QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).simplified();
    // KORVANE_BENCH_STATEMENTS=file keeps the whole text of each slow statement, once, to run it apart.
    static QSet<QString> kept;
    if (const QString to = qEnvironmentVariable("KORVANE_BENCH_STATEMENTS"); !to.isEmpty() && !kept.contains(sql)) {
        kept.insert(sql);
        QFile f(to);
        if (f.open(QIODevice::Append)) f.write(QString::asprintf("-- %.0f ms\n%s;\n", ms, qPrintable(sql)).toUtf8());
    }
    // The start and the end: statements of one opening (the two writes of a piece) told apart.
    if (sql.size() > 150) sql = sql.left(95) + " ... " + sql.right(50);
    StatementUse &u = statementUse[sql];
    u.ms += ms;
    ++u.times;
    return 0;
}

double secondsOf(const std::function<void()> &step)
{
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e9;
}

// Every retail line's tax as a file from an earlier make holds it (0), and no change log nor mark; its
// kept monthly sales made afresh by the program over those lines (the update trigger set aside for the
// rewrite, which would move every line out of its kept row and back), so the upgrade's time is the
// rewrite's alone.
void makeStale(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    rawExec(db, "BEGIN");
    rawExec(db, "DROP TRIGGER tr_sale_soldbymonth_update");
    rawExec(db, "UPDATE sale SET vat_amt = 0 WHERE SaleKind = 'Retail' AND vat_amt <> 0");
    rawExec(db, "DELETE FROM BillChangeLog");
    rawExec(db, "DELETE FROM BillRecheckMark");
    rawExec(db, "COMMIT");
    sqlite3_close(db);
    MdlKorvane::OpenConnection();
    SoldByMonth::ensure(); // the trigger is missing: made afresh from the lines
    MdlKorvane::CloseConnection();
    sqlite3_open(file.toUtf8().constData(), &db);
    rawExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

// The same lines' tax rewritten by one statement in one transaction, the triggers in place.
double bareRewrite(const QString &file, qint64 *walBytes)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    rawExec(db, "PRAGMA synchronous = FULL");
    const double s = secondsOf([&] {
        rawExec(db, "BEGIN");
        rawExec(db, "UPDATE sale SET vat_amt = round((amt - disc_amt) * vat_per / (100 + vat_per), 2) "
                    "WHERE SaleKind = 'Retail'");
        rawExec(db, "COMMIT");
    });
    *walBytes = QFileInfo(file + "-wal").size();
    sqlite3_close(db);
    return s;
}

struct Run {
    double seconds = 0;
    qint64 walPeak = 0;
    int told = 0;
    double longestSilence = 0; // seconds between two progress reports (or the start and the first)
    QStringList what;
    QStringList timeline; // each report: the seconds since the start, what, done of total
    // The process's resident memory as the upgrade starts, its peak (the high-water mark reset at the start)
    // and the largest of the samples taken every 20 ms.
    qint64 rssBefore = 0, rssPeak = 0, rssSampled = 0;
};

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
qint64 statusBytes(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// The program's upgrade on its connection; `stopAt` > 0 stops the work (as a closed program would) once
// that share of the lines is done.
Run upgrade(const QString &file, double stopAt = 0)
{
    Run r;
    // The file was just copied or changed by the bench: its pages are put on the disk first, so the
    // upgrade's checkpoints do not wait for the bench's own writes (the first sync of the file would
    // otherwise flush the whole copy).
    for (const QString &f : {file, file + "-wal"}) {
        const int fd = ::open(f.toLocal8Bit().constData(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            // KORVANE_BENCH_COLD: the file's pages also dropped from the system's cache, as after a day of
            // other work on a machine short of memory, so the upgrade reads what it needs from the disk.
            if (qEnvironmentVariableIsSet("KORVANE_BENCH_COLD")) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
    // The log's size sampled every 20 ms on a thread of its own, between the checkpoints too.
    std::atomic_bool sampling{true};
    std::atomic<qint64> peak{0}, rssSampled{0}, rssSinceTold{0};
    std::thread sampler([&] {
        while (sampling) {
            peak = std::max<qint64>(peak, QFileInfo(file + "-wal").size());
            const qint64 rss = statusBytes("VmRSS:");
            rssSampled = std::max<qint64>(rssSampled, rss);
            rssSinceTold = std::max<qint64>(rssSinceTold, rss);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    MdlKorvane::OpenConnection();
    if (sqlite3 *h = Sql::handleOf()) sqlite3_trace_v2(h, SQLITE_TRACE_PROFILE, profile, nullptr);
    // The peak of resident memory counted from here (5 resets the process's high-water mark).
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    }
    r.rssBefore = statusBytes("VmRSS:");
    QElapsedTimer clock, since;
    clock.start();
    since.start();
    struct Stop {
    };
    try {
        const UpgradeReport report = RunUpgradeSteps([&](const QString &what, qint64 done, qint64 total) {
            r.walPeak = std::max(r.walPeak, QFileInfo(file + "-wal").size());
            r.longestSilence = std::max(r.longestSilence, since.nsecsElapsed() / 1e9);
            since.restart();
            ++r.told;
            // The memory now, and the most sampled since the report before.
            r.timeline << QString::asprintf("%7.1f s  %s  %lld / %lld  (%.1f MB, since the last %.1f MB)",
                                            clock.nsecsElapsed() / 1e9, qPrintable(what),
                                            static_cast<long long>(done), static_cast<long long>(total),
                                            statusBytes("VmRSS:") / 1e6, rssSinceTold.exchange(0) / 1e6);
            if (!r.what.contains(what)) r.what << what;
            if (stopAt > 0 && total > 0 && done >= total * stopAt) throw Stop{};
        });
        if (!report.ok()) std::printf("  the upgrade reported: %s\n", qPrintable(report.text()));
    } catch (const Stop &) {
    }
    r.seconds = clock.nsecsElapsed() / 1e9;
    r.rssPeak = statusBytes("VmHWM:");
    sampling = false;
    sampler.join();
    r.rssSampled = rssSampled;
    r.walPeak = std::max({r.walPeak, qint64(peak), QFileInfo(file + "-wal").size()});
    MdlKorvane::CloseConnection();
    return r;
}

QString figures(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT count(*), sum(amt), sum(disc_amt), sum(vat_amt), sum(net_amt), "
                       "sum(AutoNo * vat_amt) FROM sale WHERE SaleKind = 'Retail'",
                       -1, &st, nullptr);
    QString out;
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 6; ++i)
            out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))) + " ";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out.trimmed();
}

void printTimeline(const Run &r)
{
    if (!tracing) return;
    for (const QString &line : r.timeline)
        std::printf("    %s\n", qPrintable(line));
    std::vector<std::pair<QString, StatementUse>> most(statementUse.begin(), statementUse.end());
    std::sort(most.begin(), most.end(),
              [](const auto &a, const auto &b) { return a.second.ms > b.second.ms; });
    std::printf("  the statements that took longest (total ms, times run):\n");
    for (size_t i = 0; i < most.size() && i < 25; ++i)
        std::printf("    %9.0f ms %5dx  %s\n", most[i].second.ms, most[i].second.times,
                    qPrintable(most[i].first));
    statementUse.clear();
}

void print(const char *label, const Run &r);
QString keptDigest(const QString &file, const QString &sql);

// The sign-in's upgrade over `file`, timed and printed under `label` with what the operator was shown, and
// its timeline when KORVANE_BENCH_TIMELINE asks for it.
Run timedUpgrade(const char *label, const QString &file)
{
    tracing = qEnvironmentVariableIsSet("KORVANE_BENCH_TIMELINE");
    const Run r = upgrade(file);
    print(label, r);
    std::printf("  what the operator was shown: %s\n", qPrintable(r.what.join("; ")));
    printTimeline(r);
    tracing = false;
    return r;
}

qint64 changeLogRows(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM BillChangeLog", -1, &st, nullptr);
    const qint64 rows = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The shop as the program left it, copied to `file`; every retail line's tax rounded to the paisa by one
// statement on the program's connection (its triggers and functions in place: the change log notes every
// line), then the sign-in's upgrade.
void recheck(const QString &source, const QString &file)
{
    QFile::remove(file);
    QFile::remove(file + "-wal");
    QFile::remove(file + "-shm");
    // The changed shop is kept beside the shop (the change takes minutes): later runs start from a copy.
    const QString changed = source.chopped(3) + "-retail-tax-rounded.db";
    const QString shopFigures = figures(source);
    if (!QFileInfo::exists(changed)) {
        const QString making = changed + ".part";
        QFile::copy(source, file);
        // Signed into once first, so that the change starts from the file as this build leaves it (every
        // kept table made and marked): the timed sign-in then does the recheck's work alone.
        upgrade(file);
        MdlKorvane::OpenConnection();
        qint64 lines = 0;
        const double outside = secondsOf([&] {
            Sql::Transaction tx;
            lines = Sql::exec(QStringLiteral(
                                  "UPDATE sale SET vat_amt = round(vat_amt, 2) WHERE SaleKind = 'Retail'"))
                        .numRowsAffected();
            tx.commit();
        });
        MdlKorvane::CloseConnection();
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        rawExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_close(db);
        std::printf("  the change outside the screens: %lld retail lines in %.1f s (kept as %s)\n",
                    static_cast<long long>(lines), outside, qPrintable(QFileInfo(changed).fileName()));
        QFile::remove(making);
        QFile::copy(file, making);
        QFile::rename(making, changed);
    } else {
        QFile::copy(changed, file);
    }
    std::printf("  the change log before the sign-in: %lld rows\n",
                static_cast<long long>(changeLogRows(file)));
    const QString changedFigures = figures(file);
    timedUpgrade("the recheck at the sign-in", file);
    const QString after = figures(file);
    std::printf("  the change log after it: %lld rows\n  retail figures: the shop's %s\n  changed %s\n"
                "  rechecked %s (%s)\n",
                static_cast<long long>(changeLogRows(file)), qPrintable(shopFigures),
                qPrintable(changedFigures), qPrintable(after),
                after == shopFigures ? "the shop's own" : "DIFFER");
}

// A digest of a kept table (its rows, and the sums of its figures), to compare two makes of it.
QString keptDigest(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt *st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))) + " ";
    else
        out = QStringLiteral("(no table)");
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out.trimmed();
}

// The shop as the last release left it: its kept batch stock and monthly sales with that release's
// triggers, which this program no longer holds word for word, so the first sign-in makes both tables
// again. The kept shop was generated by such a make; when it was made by this one, the two tables'
// triggers are dropped, which sends the sign-in through the same work.
void lastRelease(const QString &source, const QString &file)
{
    QFile::remove(file);
    QFile::remove(file + "-wal");
    QFile::remove(file + "-shm");
    QFile::copy(source, file);
    MdlKorvane::OpenConnection();
    const bool batchStockCurrent = Schema::batchStockKept(), soldCurrent = SoldByMonth::kept();
    MdlKorvane::CloseConnection();
    std::printf("  the shop's kept batch stock: %s; monthly sales: %s\n",
                batchStockCurrent ? "this make's (its triggers dropped)" : "an earlier make's",
                soldCurrent ? "this make's (its triggers dropped)" : "an earlier make's");
    if (batchStockCurrent || soldCurrent) {
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        rawExec(db, "BEGIN");
        if (batchStockCurrent)
            for (const char *t : {"sale", "purch", "WholeSale"})
                for (const char *when : {"insert", "delete", "update"})
                    rawExec(db, qPrintable(QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_batchstock_%2")
                                               .arg(QString::fromLatin1(t).toLower(), when)));
        if (soldCurrent)
            for (const char *t : {"sale", "purch"})
                for (const char *when : {"insert", "delete", "update"})
                    rawExec(db,
                            qPrintable(
                                QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_soldbymonth_%2").arg(t, when)));
        rawExec(db, "COMMIT");
        rawExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_close(db);
    }
    timedUpgrade("the first sign-in after the last release", file);
    MdlKorvane::OpenConnection();
    const bool keptNow = Schema::batchStockKept() && SoldByMonth::kept();
    MdlKorvane::CloseConnection();
    std::printf("  both tables kept by this make's triggers after it: %s\n", keptNow ? "yes" : "NO");
    std::printf(
        "  batch stock: %s\n",
        qPrintable(keptDigest(file, "SELECT count(*), sum(Qty), sum(Deal), sum(QtyLines), sum(Lines), "
                                    "count(DISTINCT item_nm) FROM BatchStock")));
    std::printf(
        "  monthly sales: %s\n",
        qPrintable(keptDigest(file, "SELECT count(*), sum(qty), sum(amt), sum(disc_amt), sum(vat_amt), "
                                    "sum(deal), sum(Lines), sum(PurchRate), count(PurchPack), "
                                    "count(DISTINCT Month) FROM SoldByMonth")));
}

// The shop with its monthly sales as the make that costed a pack at its bill or challan line's list rate
// kept them: that make's triggers in place of this make's, and each row the list rate of the line that
// costs its batch. The first sign-in re-prices the rows whose line had a discount or free goods; the rows
// are then checked against those a fill from the lines makes.
void listRateMake(const QString &source, const QString &file)
{
    QFile::remove(file);
    QFile::remove(file + "-wal");
    QFile::remove(file + "-shm");
    QFile::copy(source, file);
    MdlKorvane::OpenConnection();
    {
        Sql::Transaction tx;
        keepSoldByMonthAsTheListRateMake();
        QSqlQuery rows = Sql::exec(
            QStringLiteral("UPDATE SoldByMonth SET PurchRate = p.rate FROM %1 l JOIN purch p ON p.AutoNo = "
                           "l.latest WHERE SoldByMonth.item_nm = l.item_nm AND SoldByMonth.batch_no = "
                           "l.batch_no AND SoldByMonth.PurchRate IS NOT p.rate")
                .arg(BatchCost::latestLinesSql()));
        std::printf("  monthly sales: %s rows, %d of them given their line's list rate\n",
                    qPrintable(Sql::scalar("SELECT count(*) FROM SoldByMonth").toString()),
                    rows.numRowsAffected());
        tx.commit();
    }
    Sql::exec("PRAGMA wal_checkpoint(TRUNCATE)");
    MdlKorvane::CloseConnection();
    timedUpgrade("the first sign-in after the list-rate make", file);
    MdlKorvane::OpenConnection();
    const bool kept = SoldByMonth::kept();
    Sql::exec("CREATE TEMP TABLE upgraded AS SELECT * FROM SoldByMonth");
    Sql::exec("DROP TABLE SoldByMonth");
    SoldByMonth::ensure();
    const qint64 differ =
        Sql::scalar("SELECT (SELECT count(*) FROM (SELECT * FROM temp.upgraded EXCEPT SELECT * FROM "
                    "SoldByMonth)) + (SELECT count(*) FROM (SELECT * FROM SoldByMonth EXCEPT SELECT * FROM "
                    "temp.upgraded))")
            .toLongLong();
    MdlKorvane::CloseConnection();
    std::printf("  kept by this make's triggers after it: %s; rows against a fill from the lines: %s\n",
                kept ? "yes" : "NO",
                differ == 0 ? "the same" : qPrintable(QStringLiteral("%1 DIFFER").arg(differ)));
}

// The kept tax of each bill, each medicine's part and the month rows, and the days' fingerprints, as digests.
QString keptTaxDigests(const QString &file)
{
    return QStringLiteral("bills %1\n  medicines %2\n  months %3\n  days %4")
        .arg(keptDigest(file, "SELECT count(*), sum(Paise), sum(BillNetPaise), sum(length(doc_no) * Paise), "
                              "total(tax), count(DISTINCT dt) FROM TaxByBill"),
             keptDigest(file, "SELECT count(*), sum(Paise), sum(length(item_nm) * Paise), count(DISTINCT dt) "
                              "FROM TaxByMedicine"),
             keptDigest(file, "SELECT count(*), sum(Paise), sum(length(item_nm) * Paise), count(DISTINCT "
                              "Month) FROM TaxByMedicineMonth"),
             keptDigest(file, "SELECT count(*), sum(Digest) FROM TaxByBillDay"));
}

// The shop signed into once by this build (its kept tax of each bill made; kept beside the shop, as the make
// takes minutes), its kept tax then marked as made by another build's rule, as a file the last landing kept
// whose rule differs: the next sign-in makes the three tables again, timed with the program's memory.
void remake(const QString &source, const QString &file)
{
    QFile::remove(file);
    QFile::remove(file + "-wal");
    QFile::remove(file + "-shm");
    const QString signedIn = source.chopped(3) + "-signed.db";
    if (!QFileInfo::exists(signedIn)) {
        QFile::copy(source, file);
        const Run first = upgrade(file);
        print("the first sign-in (kept beside the shop)", first);
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        rawExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_close(db);
        QFile::copy(file, signedIn + ".part");
        QFile::rename(signedIn + ".part", signedIn);
    } else {
        QFile::copy(signedIn, file);
    }
    const QString before = keptTaxDigests(file);
    {
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        rawExec(db, "UPDATE KeptRule SET Rule = 'the last landing''s rule' WHERE Kept = 'TaxByBill'");
        rawExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_close(db);
    }
    const Run r = timedUpgrade("the kept tax made again", file);
    std::printf("  the program's memory: %.1f MB as it starts, %.1f MB at its peak (sampled every 20 ms: %.1f MB)\n",
                r.rssBefore / 1e6, r.rssPeak / 1e6, r.rssSampled / 1e6);
    const QString after = keptTaxDigests(file);
    std::printf("  kept rows before: %s\n  after:  %s\n  (%s)\n", qPrintable(before), qPrintable(after),
                before == after ? "the same" : "DIFFER");
}

void print(const char *label, const Run &r)
{
    std::printf("  %-44s %8.1f s   log at most %6.1f MB   told %d times, longest silence %.1f s\n", label,
                r.seconds, r.walPeak / 1e6, r.told, r.longestSilence);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BusyShop shop = BusyShop::busy();
    bool wholeOnly = false, recheckOnly = false, releaseOnly = false, listRateOnly = false, remakeOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == "--shop" && i + 1 < argc)
            shop = QString::fromLocal8Bit(argv[++i]) == "small" ? BusyShop::small() : shop;
        else if (QString::fromLocal8Bit(argv[i]) == "--whole")
            wholeOnly = true;
        else if (QString::fromLocal8Bit(argv[i]) == "--recheck")
            recheckOnly = true;
        else if (QString::fromLocal8Bit(argv[i]) == "--release")
            releaseOnly = true;
        else if (QString::fromLocal8Bit(argv[i]) == "--list-rate")
            listRateOnly = true;
        else if (QString::fromLocal8Bit(argv[i]) == "--remake")
            remakeOnly = true;
    }
    const QString shops = qEnvironmentVariable("KORVANE_BENCH_SHOP", QStringLiteral(KORVANE_BENCH_SHOPS));
    QDir().mkpath(shops);
    const QString source = shop.ensureFile(shops);
    QTemporaryDir dir(shops + "/run-XXXXXX");
    const QString file = dir.filePath("korvane.db"), bare = dir.filePath("bare.db");
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    // Every follow-up the program's sign-in runs: the books' recomputes and every kept table's upkeep.
    registerEveryScreen();

    std::printf("shop: %s, load average %s\n", qPrintable(QFileInfo(source).fileName()), qPrintable([] {
                    QFile f("/proc/loadavg");
                    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2)
                                                       : QString();
                }()));
    // The machine's pace beside the figures: the same fixed work of SQLite alone (a count to 3 million in
    // memory, no file), since the shared machine runs at very different speeds from hour to hour.
    {
        sqlite3 *db = nullptr;
        sqlite3_open(":memory:", &db);
        const double pace = secondsOf([&] {
            rawExec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                        "SELECT count(*) FROM n");
        });
        sqlite3_close(db);
        std::printf("  the machine's pace: a count to 3 million in SQLite in %.2f s\n", pace);
    }
    if (recheckOnly) {
        recheck(source, file);
        return 0;
    }
    if (releaseOnly) {
        lastRelease(source, file);
        return 0;
    }
    if (listRateOnly) {
        listRateMake(source, file);
        return 0;
    }
    if (remakeOnly) {
        remake(source, file);
        return 0;
    }
    QFile::copy(source, file);
    makeStale(file);
    const QString staleFigures = figures(file);
    if (!wholeOnly) {
        QFile::copy(file, bare);
        qint64 bareWal = 0;
        const double bareSeconds = bareRewrite(bare, &bareWal);
        std::printf("  %-44s %8.1f s   log %6.1f MB\n", "bare: one UPDATE of every retail line's tax",
                    bareSeconds, bareWal / 1e6);
    }
    QFile::remove(bare);
    QFile::remove(bare + "-wal");

    const QString half = dir.filePath("half.db");
    if (!wholeOnly) QFile::copy(file, half);
    timedUpgrade("the upgrade, whole", file);
    const QString wholeFigures = figures(file);
    if (wholeOnly) return 0;

    qputenv("KORVANE_HOME", dir.path().toUtf8());
    QFile::remove(file);
    QFile::remove(file + "-wal");
    QFile::rename(half, file);
    const Run first = upgrade(file, 0.5);
    print("the upgrade stopped half way", first);
    const Run second = upgrade(file);
    print("the upgrade started again", second);
    const QString resumedFigures = figures(file);
    std::printf("  retail figures: stale %s\n  whole   %s\n  resumed %s (%s)\n", qPrintable(staleFigures),
                qPrintable(wholeFigures), qPrintable(resumedFigures),
                resumedFigures == wholeFigures ? "the same" : "DIFFER");

    qputenv("KORVANE_HOME", dir.path().toUtf8());
    recheck(source, file);
    return 0;
}
