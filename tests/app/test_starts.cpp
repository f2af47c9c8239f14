// The program started as main() starts it (every screen published, the folder held, the file looked at, the
// sign-in with its upgrade and every follow-up, the main window, today's safety copy and its check), each
// start in a process of its own, again and again on one data folder: a shop opens on every start.
#include "app/everyscreen.h"
#include "core/databasefile.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "gst/taxledger.h"
#include "platform/files/programlauncher.h"
#include "platform/ui/formbase.h"
#include "platform/ui/msgrecorder.h"
#include "shell/frmloginp.h"
#include "shell/mainwindow.h"
#include "shell/safetycopy.h"
#include "support/korvanetest.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>
#include <ostream>

#include <sqlite3.h>
#include <zlib.h>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
// Set for a start run by a test in a process of its own: what the operator does once signed in ("bills":
// types a day of bills and opens the tax ledger; empty: nothing) before closing the program.
const char *const startVariable = "KORVANE_TEST_START";

// Starts nothing; notes that the program asked to end.
class EndingLauncher : public ProgramLauncher
{
  public:
    QString programFolder() const override { return QDir::tempPath(); }
    bool start(const QString &, const QStringList &) override { return false; }
    void endProgram(int code) override { endedWith = code; }
    int endedWith = -1;
};

// Waits for today's safety copy and its check, which run on a thread of their own once the main window is
// up; nothing when none was started.
std::optional<SafetyCopyCheck::Outcome> waitForTheCopysCheck()
{
    SafetyCopyCheck *check = SafetyCopyCheck::current();
    if (!check || !check->running()) return std::nullopt;
    QSignalSpy finished(check, &SafetyCopyCheck::finished);
    if (!finished.wait(120000)) return std::nullopt;
    QCoreApplication::sendPostedEvents();
    return finished.at(0).at(0).value<SafetyCopyCheck::Outcome>();
}

QString copyOutcome(std::optional<SafetyCopyCheck::Outcome> outcome)
{
    if (!outcome) return QStringLiteral("none");
    switch (*outcome) {
    case SafetyCopyCheck::Outcome::Kept:
        return QStringLiteral("kept");
    case SafetyCopyCheck::Outcome::Damaged:
        return QStringLiteral("damaged");
    case SafetyCopyCheck::Outcome::NotChecked:
        return QStringLiteral("not checked");
    case SafetyCopyCheck::Outcome::NotMade:
        return QStringLiteral("not made");
    }
    return {};
}

// A day of bills as the screens store their lines (one unit each at its rate, every figure then what its
// book works out for it), with uneven figures at three rates: a purchase bill, a retail bill, a wholesale
// bill and a bill of the oldest wholesale book.
void typeADayOfBills(const QString &day)
{
    const char *const purchase =
        "INSERT INTO purch (doc_no, dt, emp_id, EntryType, DocType, item_nm, pack, qty, rate, amt, disc_per, "
        "disc_amt, st_per, st_amt, net_amt) VALUES (:doc, :dt, 'SUPP1', 'P', 'B', :item, '1', 1, :amt, :amt, "
        "0, "
        "0, :rate, :tax, :net)";
    const char *const retail =
        "INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, pack, qty, rate, amt, "
        "disc_per, disc_amt, vat_per, vat_amt, net_amt) VALUES (:doc, :dt, 'CASH', 'S', 'Cash', 'Retail', "
        ":item, '1', 1, :amt, :amt, 0, 0, :rate, :tax, :net)";
    const char *const wholesale =
        "INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, pack, qty, rate, amt, "
        "disc_per, disc_amt, st_per, st_amt, net_amt) VALUES (:doc, :dt, 'BUY1', 'S', 'Credit', 'Wholesale', "
        ":item, '1', 1, :amt, :amt, 0, 0, :rate, :tax, :net)";
    const char *const olderWholesale =
        "INSERT INTO WholeSale (doc_no, dt, emp_id, entrytype, item_nm, pack, qty, rate, amt, disc_per, "
        "disc_amt, "
        "st_per, st_amt, net_amt) VALUES (:doc, :dt, 'BUY2', 'S', :item, '1', 1, :amt, :amt, 0, 0, :rate, "
        ":tax, :net)";
    struct Line {
        const char *sql;
        const char *doc, *item;
        double amt, rate, tax, net;
    };
    const Line lines[] = {
        {purchase, "P7", "Crocin", 100.40, 12, 12.05, 112.45},
        {purchase, "P7", "Dolo 650", 33.33, 5, 1.67, 35.00},
        {retail, "9", "Crocin", 10.04, 12, 1.08, 10.04},
        {retail, "9", "Dolo 650", 10.04, 12, 1.08, 10.04},
        {retail, "10", "Azee 500", 47.50, 18, 7.25, 47.50},
        {wholesale, "W3", "Crocin", 99.08, 12, 11.89, 110.97},
        {olderWholesale, "4", "Dolo 650", 42.14, 5, 2.11, 44.25},
    };
    Sql::Transaction tx;
    for (const Line &l : lines)
        Sql::exec(QString::fromLatin1(l.sql), {{":doc", l.doc},
                                               {":dt", day},
                                               {":item", l.item},
                                               {":amt", l.amt},
                                               {":rate", l.rate},
                                               {":tax", l.tax},
                                               {":net", l.net}});
    tx.commit();
    // The figures each book works out for its lines, as its screens store them.
    RunUpgradeSteps();
}

QString ledgerOfTheYear()
{
    // Up to today, and never before the day the earlier releases' shops were used (their bills are of
    // 17/12/2026), so the figure does not depend on the day the test runs.
    const TaxLedger::Totals t =
        TaxLedger::totals(QDate(2000, 1, 1), std::max(QDate::currentDate(), QDate(2026, 12, 31)));
    return QStringLiteral("%1/%2/%3/%4")
        .arg(t.opening, 0, 'f', 2)
        .arg(t.paid, 0, 'f', 2)
        .arg(t.received, 0, 'f', 2)
        .arg(t.closing, 0, 'f', 2);
}
} // namespace

// One start of the program, as main() runs it and the operator signs in with Enter, Enter on the prefilled
// first account; run by the tests below in a process of their own. It prints what the start came to and how
// long it took (bench/README.md times a start on the busy shop with it).
TEST(ProgramStart, DISABLED_Starts)
{
    if (!qEnvironmentVariableIsSet(startVariable)) return;
    const QString then = qEnvironmentVariable(startVariable);
    QElapsedTimer clock;
    clock.start();
    MsgRecorder msg;
    EndingLauncher launcher;
    ProgramLauncher::setCurrent(&launcher);
    frmLoginp::setOnlineProbe([] { return false; });
    registerEveryScreen();
    QString copy = QStringLiteral("none"), ledger = QStringLiteral("-");
    if (frmLoginp::holdDataFolder()) {
        frmLoginp *login = frmLoginp::instance();
        login->showForm();
        activate(login);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    MainWindow *main = MainWindow::existing();
    const qint64 toMainWindow = clock.elapsed();
    qint64 toCopyChecked = -1;
    if (main) {
        copy = copyOutcome(waitForTheCopysCheck());
        toCopyChecked = clock.elapsed();
        if (then == QLatin1String("bills")) typeADayOfBills(QDate::currentDate().toString(Qt::ISODate));
        ledger = ledgerOfTheYear();
        main->close();
    }
    const QString said = msg.texts().join(QStringLiteral(" | "));
    FormBase::unloadAll();
    MdlKorvane::CloseConnection();
    std::printf(
        "start: %s\ncopy: %s\nledger: %s\nended: %d\nsaid: %s\ntook: %lld ms to the main window, %lld ms "
        "to the copy checked\n",
        main ? "main window" : "refused", qPrintable(copy), qPrintable(ledger), launcher.endedWith,
        qPrintable(said), toMainWindow, toCopyChecked);
    std::fflush(stdout);
    std::_Exit(0);
}

namespace
{
const QString upgradeDone = QStringLiteral("Update database has been done.");

// What one start came to, as the process printed it.
struct Start {
    QString start, copy, ledger, ended, said;
};

// The tables, indexes and triggers of the file, by name.
QStringList objectsOf(const QString &path, const char *type)
{
    QStringList names;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = ?1 ORDER BY name", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, type, -1, SQLITE_STATIC);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return names;
}

class ProgramStarts : public ::testing::Test
{
  protected:
    QString database() const { return QDir(folder.path()).filePath("korvane.db"); }

    // Runs one start of the program on the folder in a process of its own.
    Start start(const QString &then = QString())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVANE_HOME", folder.path());
        env.remove("KORVANE_BACKUP");
        env.insert(startVariable, then);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=ProgramStart.DISABLED_Starts"});
        EXPECT_TRUE(process.waitForFinished(300000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAllStandardError().toStdString();
        Start s;
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            const QString text = QString::fromUtf8(line);
            const QString value = text.section(QStringLiteral(": "), 1);
            if (text.startsWith("start: ")) s.start = value;
            if (text.startsWith("copy: ")) s.copy = value;
            if (text.startsWith("ledger: ")) s.ledger = value;
            if (text.startsWith("ended: ")) s.ended = value;
            if (text.startsWith("said: ")) s.said = value;
        }
        return s;
    }

    // Starts the program on the folder `times` times in a row: each start reaches the main window, its
    // safety copy is made and passes its check (from the second start of a new folder on), and the program
    // ends when its window is closed, with nothing written into the error log. The tax ledger of each start.
    QStringList startsAgainAndAgain(int times)
    {
        QStringList ledgers;
        for (int i = 1; i <= times; ++i) {
            SCOPED_TRACE(QStringLiteral("start %1").arg(i).toStdString());
            // A first start has no database to copy until its sign-in has made one.
            const bool firstStart = !QFile::exists(database());
            const Start s = start();
            EXPECT_EQ(s.start, "main window") << s.said.toStdString();
            EXPECT_EQ(s.said, upgradeDone);
            EXPECT_EQ(s.copy, firstStart ? "none" : "kept");
            EXPECT_EQ(s.ended, "0");
            EXPECT_EQ(errorLog(), "");
            ledgers << s.ledger;
        }
        return ledgers;
    }

    QString errorLog() const
    {
        QFile f(QDir(folder.path()).filePath("korvane-errors.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Every table of the folder's database is read by the look at the file: a copy of the file whose only
    // damage is in one table's first page is refused, naming that table; the copy itself passes. The
    // indexes and triggers are read with the list of tables, which SQLite parses whole.
    void theLookAtTheFileReadsEveryTable()
    {
        QTemporaryDir work;
        const QString sound = QDir(work.path()).filePath("sound.db");
        ASSERT_TRUE(copyDatabase(database(), sound));
        const DatabaseFile::Inspection whole = DatabaseFile::inspect(sound);
        EXPECT_EQ(whole.verdict, DatabaseFile::Verdict::Sound) << whole.reason.toStdString();
        EXPECT_FALSE(objectsOf(sound, "index").isEmpty());
        EXPECT_FALSE(objectsOf(sound, "trigger").isEmpty());
        const auto roots = rootPages(sound);
        ASSERT_FALSE(roots.empty());
        int pageSize = 0;
        {
            QFile f(sound);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray header = f.read(100);
            pageSize = (uchar(header[16]) << 8) | uchar(header[17]);
            if (pageSize == 1) pageSize = 65536;
        }
        for (const auto &[table, root] : roots) {
            SCOPED_TRACE(table.toStdString());
            const QString damaged = QDir(work.path()).filePath("damaged.db");
            QFile::remove(damaged);
            QFile::remove(damaged + "-wal");
            QFile::remove(damaged + "-shm");
            ASSERT_TRUE(QFile::copy(sound, damaged));
            {
                QFile f(damaged);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_TRUE(f.seek(qint64(root - 1) * pageSize));
                ASSERT_EQ(f.write(QByteArray(pageSize, char(0xff))), pageSize);
            }
            const DatabaseFile::Inspection found = DatabaseFile::inspect(damaged);
            EXPECT_EQ(found.verdict, DatabaseFile::Verdict::Refused);
            EXPECT_TRUE(found.reason.contains(QStringLiteral("its table %1 cannot be read").arg(table)))
                << found.reason.toStdString();
        }
    }

    // A copy of the database taken through SQLite, its log in it, as a file alone.
    static bool copyDatabase(const QString &from, const QString &to)
    {
        sqlite3 *source = nullptr, *target = nullptr;
        bool ok = sqlite3_open_v2(QFile::encodeName(from).constData(), &source, SQLITE_OPEN_READONLY,
                                  nullptr) == SQLITE_OK &&
                  sqlite3_open(QFile::encodeName(to).constData(), &target) == SQLITE_OK;
        if (ok) {
            sqlite3_backup *b = sqlite3_backup_init(target, "main", source, "main");
            ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            sqlite3_backup_finish(b);
            ok = ok &&
                 sqlite3_exec(target, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_close(target);
        sqlite3_close(source);
        return ok;
    }

    static std::vector<std::pair<QString, int>> rootPages(const QString &path)
    {
        std::vector<std::pair<QString, int>> roots;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(
                    db, "SELECT name, rootpage FROM sqlite_master WHERE type = 'table' AND rootpage > 1", -1,
                    &stmt, nullptr) == SQLITE_OK)
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    roots.emplace_back(
                        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                        sqlite3_column_int(stmt, 1));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return roots;
    }

    QTemporaryDir folder;
};

// Unpacks a gzip file into `to`.
bool gunzip(const QString &from, const QString &to)
{
    gzFile in = gzopen(QFile::encodeName(from).constData(), "rb");
    if (!in) return false;
    QFile out(to);
    bool ok = out.open(QIODevice::WriteOnly);
    char buffer[65536];
    int n = 0;
    while (ok && (n = gzread(in, buffer, sizeof buffer)) > 0)
        ok = out.write(buffer, n) == n;
    gzclose(in);
    return ok && n == 0;
}
} // namespace

TEST_F(ProgramStarts, ANewFolderOpensOnEveryStart)
{
    startsAgainAndAgain(3);
    // What the upgrade's follow-ups keep in the file is there, the tax of each bill among it.
    const QStringList tables = objectsOf(database(), "table");
    for (const char *kept : {"TaxByBill", "TaxByBillStale", "SoldByMonth", "BatchStock", "BillRecheckMark"})
        EXPECT_TRUE(tables.contains(kept, Qt::CaseInsensitive)) << kept;
    theLookAtTheFileReadsEveryTable();
}

TEST_F(ProgramStarts, AShopWithADayOfBillsOpensOnEveryStart)
{
    const Start first = start("bills");
    ASSERT_EQ(first.start, "main window") << first.said.toStdString();
    ASSERT_EQ(first.said, upgradeDone);
    // Paid 12.05 + 1.67; received 1.08 + 1.08 + 7.25 + 11.89 + 2.11.
    ASSERT_EQ(first.ledger, "0.00/13.72/23.41/-9.69");
    for (const QString &ledger : startsAgainAndAgain(3))
        EXPECT_EQ(ledger, first.ledger);
    theLookAtTheFileReadsEveryTable();
}

// A shop that an earlier release made and used for a day opens, its safety copy is made, and its tax ledger
// reads as that release read it: the release whose tax of each bill was kept in a table without a rowid, and
// the last one, whose kept tax held no bill's net (made again once at the first start).
TEST_F(ProgramStarts, AShopOfEachEarlierReleaseOpensOnEveryStart)
{
    for (const char *release : {"releasebefore", "lastrelease"}) {
        SCOPED_TRACE(release);
        for (const QString &f : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(folder.filePath(f));
        const QString fixture = qEnvironmentVariable("KORVANE_SOURCE_DIR") +
                                QStringLiteral("/tests/app/%1/korvane.db.gz").arg(QLatin1String(release));
        ASSERT_TRUE(gunzip(fixture, database())) << fixture.toStdString();
        ASSERT_TRUE(objectsOf(database(), "table").contains("TaxByBillStale"));
        for (const QString &ledger : startsAgainAndAgain(3))
            EXPECT_EQ(ledger, "0.00/13.72/23.41/-9.69");
        theLookAtTheFileReadsEveryTable();
    }
}
