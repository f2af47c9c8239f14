// A run of the program that ends at any moment while it writes bills (killed, or stopped at each step of
// its checkpoint): the write-ahead log it leaves is applied to its own file at the next start, with every
// bill that was committed, and never applied to a safety copy put back in its place: there it is set aside,
// unchanged, and the copy opens as it was. The writer is this test program, started again and ended.
#include "core/databasefile.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/files/datafolder.h"
#include "platform/ui/msgrecorder.h"
#include "shell/databasecopy.h"
#include "support/korvanetest.h"
#include "support/wrappedvfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

const char *const writerVariable = "KORVANE_LOG_WRITER";
// "120": the writer ends itself at the 120th write, sync or cut of the shop's file (only checkpoints write
// into it while its log is in use); "count": it counts them and says where each sync and cut was.
const char *const endsAtVariable = "KORVANE_LOG_WRITER_ENDS_AT";
// "1": the writer waits after its copy until it is told to save one more bill (its stdin).
const char *const waitsVariable = "KORVANE_LOG_WRITER_WAITS";
const char *const peekVariable = "KORVANE_PEEK";

// The writer's bills, in lines: from one line to bills that alone fill a log of thousands of pages.
constexpr int billLines[] = {1, 4, 1, 60, 2, 6000, 1, 3, 700, 1500, 1, 2};
constexpr int firstBill = 101;
constexpr int shopBills = 28;
int linesOf(int bill)
{
    return bill >= firstBill + int(std::size(billLines)) ? 1 : billLines[bill - firstBill];
}

// The safety copy the writer's run starts with, as the sign-in window makes it.
const QString copyName = QStringLiteral("korvane13.qrb");

void say(const QString &what)
{
    std::printf("writer: %s\n", qPrintable(what));
    std::fflush(stdout);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Bill number -> lines, for the writer's day.
std::map<int, int> billsOfTheDay()
{
    std::map<int, int> bills;
    for (QSqlQuery q = Sql::exec("SELECT doc_no, count(*) FROM sale WHERE dt = '2026-12-13' GROUP BY doc_no");
         q.next();)
        bills[q.value(0).toInt()] = q.value(1).toInt();
    return bills;
}

// What the writer said before it ended.
struct Heard {
    std::set<int> committed;
    int begun = 0;
    std::vector<qint64> syncs; // the writes, syncs and cuts of the shop's file that were syncs or cuts
    qint64 fileWrites = 0;
    void take(const QByteArray &line)
    {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.value(0) != "writer:") return;
        if (words.value(1) == "committed") committed.insert(words.value(2).toInt());
        if (words.value(1) == "begin") begun = std::max(begun, words.value(2).toInt());
        if (words.value(1) == "sync") syncs.push_back(words.value(2).toLongLong());
        if (words.value(1) == "file-writes") fileWrites = words.value(2).toLongLong();
    }
};

const char *const suffixes[] = {"", "-wal", "-shm", "-mark"};

// --- A file system that ends the writer at a chosen write into the shop's file ---
//
// SQLite's own file system, passed through, with every write, sync and cut of a main database file counted:
// while a log is in use, only a checkpoint writes into the file, so ending the process at the n-th of them
// stops a checkpoint at each of its steps (the log synced, page after page copied, the file synced, the log
// cut back), as a power cut or a kill would.
std::atomic<qint64> fileOps{0};
qint64 endAt = 0;
bool countOnly = false;

void fileOp(const char *what)
{
    if (std::strcmp(what, "read") == 0) return;
    const qint64 n = ++fileOps;
    if (countOnly && std::strcmp(what, "write") != 0) say(QString("sync %1").arg(n));
    if (n == endAt) {
        say(QString("ends at %1 of the file (%2)").arg(n).arg(what));
        ::kill(::getpid(), SIGKILL);
    }
}

void installCountingVfs()
{
    WrappedVfs::Watch watch;
    // The shop's file only, not the copy the run makes of it, which gets SQLite's real handle.
    watch.watches = [](const char *name, int flags) {
        return (flags & SQLITE_OPEN_MAIN_DB) != 0 && name && QByteArray(name).endsWith("/korvane.db");
    };
    watch.operation = [](const char *what, sqlite3_int64, int) { fileOp(what); };
    WrappedVfs::install(std::move(watch));
}

// A program started beside the writer (another writer, a backup program, the owner with SQLite's shell):
// it opens the shop's file, reads it and closes it again.
void peekInto(const QString &db)
{
    sqlite3 *h = nullptr;
    sqlite3_stmt *q = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(h, "SELECT count(*) FROM sale", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        std::printf("peek: %d\n", sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(h);
}

void writeBill(int bill)
{
    const QString name = "Medicine " + QString(240, 'x') + " ";
    say(QString("begin %1").arg(bill));
    Sql::Transaction tx;
    Sql::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :lines) "
              "INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType) "
              "SELECT :bill, '2026-12-13', :name || i, 1, 'Retail', 'P' FROM n",
              {{":lines", linesOf(bill)}, {":bill", QString::number(bill)}, {":name", name}});
    tx.commit();
    say(QString("committed %1").arg(bill));
}

} // namespace

// The peek: run by a test in a process of its own, on the file it is given.
TEST(LogWriter, DISABLED_Peeks)
{
    if (qEnvironmentVariableIsSet(peekVariable)) peekInto(qEnvironmentVariable(peekVariable));
}

// The writer: run by LogOfACrashedRun in a process of its own, on the data folder it is given.
TEST(LogWriter, DISABLED_WritesBillsUntilItEnds)
{
    if (!qEnvironmentVariableIsSet(writerVariable)) return;
    MsgRecorder msg;
    const QString endsAt = qEnvironmentVariable(endsAtVariable);
    countOnly = endsAt == QLatin1String("count");
    endAt = endsAt.toLongLong();
    if (countOnly || endAt > 0) installCountingVfs();
    const QString db = DataFolder::databaseFile();
    MdlKorvane::OpenConnection();
    // The day's copy and its check, as the sign-in has them made while the counter works.
    DatabaseCopy::copy(db, QDir(DataFolder::path()).filePath(copyName));
    say("open");
    if (qEnvironmentVariableIsSet(waitsVariable)) {
        // Told to go on once another program has read the file.
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) std::_Exit(1);
        writeBill(firstBill);
        say("end");
        std::_Exit(0);
    }
    for (int bill = firstBill; bill < firstBill + int(std::size(billLines)); ++bill) {
        writeBill(bill);
        MdlKorvane::WaitForCheckpoint(); // the program's checkpoint on its thread, once the log has grown
    }
    if (countOnly) say(QString("file-writes %1").arg(fileOps.load()));
    say("end");
    std::_Exit(0); // as a crash: the log stays as it is
}

class LogOfACrashedRun : public KorvaneTest
{
  protected:
    // The shop as a run finds it: 28 bills, the file closed.
    QByteArray closedShop()
    {
        for (int bill = 1; bill <= shopBills; ++bill)
            exec("INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType) "
                 "VALUES (?, '2026-12-12', 'Crocin', 1, 'Retail', 'P')",
                 {QString::number(bill)});
        MdlKorvane::CloseConnection();
        return fileBytes(QDir(dataDir()).filePath("korvane.db"));
    }

    QProcessEnvironment writerEnvironment(const QString &folder, const QString &endsAt)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVANE_HOME", folder);
        env.insert(writerVariable, "1");
        env.insert(endsAtVariable, endsAt);
        return env;
    }

    void startWriter(QProcess &process)
    {
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=LogWriter.DISABLED_WritesBillsUntilItEnds"});
        ASSERT_TRUE(process.waitForStarted());
    }

    // Opens the crashed run's folder as the next start does, with its note beside the file as `note` leaves
    // it: every committed bill is there, each whole or not at all, nothing is set aside, writes go on.
    void expectEveryCommittedBill(const QString &folder, const Heard &heard, const char *note)
    {
        SCOPED_TRACE(note);
        qputenv("KORVANE_HOME", folder.toUtf8());
        MdlKorvane::OpenConnection();
        EXPECT_TRUE(DatabaseFile::takeNotices().isEmpty());
        EXPECT_TRUE(QDir(folder).entryList({"*-set-aside-*"}, QDir::Files).isEmpty());
        EXPECT_FALSE(MdlKorvane::WritesStopped()) << MdlKorvane::WritesStoppedReason().toStdString();
        EXPECT_EQ(scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(count("sale", "dt = '2026-12-12'"), shopBills);
        const std::map<int, int> bills = billsOfTheDay();
        for (const int bill : heard.committed)
            EXPECT_EQ(bills.count(bill) ? bills.at(bill) : 0, linesOf(bill)) << "bill " << bill;
        for (const auto &[bill, lines] : bills) {
            EXPECT_LE(bill, heard.begun);
            EXPECT_EQ(lines, linesOf(bill)) << "bill " << bill;
        }
        exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')");
        MdlKorvane::CloseConnection();
        qputenv("KORVANE_HOME", dataDir().toUtf8());
    }
};

TEST_F(LogOfACrashedRun, IsAppliedToItsFileAndSetAsideBesideACopyPutBack)
{
    const QByteArray shop = closedShop();

    // A run that is not ended tells how many writes, syncs and cuts its checkpoints make of the file.
    Heard counted;
    {
        QTemporaryDir run;
        writeFile(QDir(run.path()).filePath("korvane.db"), shop);
        QProcess process;
        process.setProcessEnvironment(writerEnvironment(run.path(), "count"));
        startWriter(process);
        ASSERT_TRUE(process.waitForFinished(180000));
        for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
            counted.take(line);
        ASSERT_GT(counted.fileWrites, 100) << process.readAllStandardError().toStdString();
    }

    struct End {
        QString what;
        QByteArray killedAfter; // what the writer said last before it was killed
        QString endsAt;         // or the write into the file it ends at itself
    };
    std::vector<End> ends = {
        {"killed as soon as it opened", "open", ""},
        {"killed writing its first bill", "begin 101", ""},
        {"killed after its first bill", "committed 101", ""},
        {"killed after a few bills", "committed 104", ""},
        {"killed writing 6,000 lines", "begin 106", ""},
        {"killed after 6,000 lines, its checkpoint due", "committed 106", ""},
        {"killed writing 700 lines, after a checkpoint", "begin 109", ""},
        {"killed after 1,500 lines", "committed 110", ""},
        {"ended after its last bill", "end", ""},
    };
    // Syncs and cuts of the file and the writes on each side of them, then writes spread over the rest:
    // checkpoints stopped at each of their steps and at every stage of copying the log. The tests take 30
    // such ends; KORVANE_CRASH_TIMINGS asks for more (a loop of hundreds, run by hand).
    const int timings = qEnvironmentVariableIsSet("KORVANE_CRASH_TIMINGS")
                            ? qEnvironmentVariableIntValue("KORVANE_CRASH_TIMINGS")
                            : 30;
    std::vector<qint64> around;
    for (const qint64 sync : counted.syncs)
        for (const qint64 n : {sync - 1, sync, sync + 1})
            if (n >= 1 && n <= counted.fileWrites) around.push_back(n);
    std::set<qint64> at;
    // Half of them at and beside the syncs (evenly over them when there are more), the rest spread.
    const size_t nearSyncs = std::min(around.size(), size_t(timings / 2));
    for (size_t i = 0; i < nearSyncs; ++i)
        at.insert(around[i * around.size() / nearSyncs]);
    for (qint64 i = 1; int(at.size()) < timings && i <= timings; ++i)
        at.insert(1 + (counted.fileWrites - 1) * i / timings);
    for (const qint64 n : at)
        ends.push_back({QString("ended at write %1 of %2 into the file").arg(n).arg(counted.fileWrites), "",
                        QString::number(n)});

    // The writers run a few at a time, each on a data folder of its own, and are killed when they say the
    // word or end themselves.
    struct Writer {
        const End *end;
        QTemporaryDir run;
        QProcess process;
        Heard heard;
        bool killed = false;
    };
    std::vector<std::unique_ptr<Writer>> writers;
    const int atOnce = std::max(2, QThread::idealThreadCount());
    for (size_t first = 0; first < ends.size(); first += atOnce) {
        QEventLoop allEnded;
        int running = 0;
        for (size_t i = first; i < std::min(ends.size(), first + atOnce); ++i) {
            auto w = std::make_unique<Writer>();
            Writer *writer = w.get();
            writer->end = &ends[i];
            writeFile(QDir(writer->run.path()).filePath("korvane.db"), shop);
            writer->process.setProcessEnvironment(writerEnvironment(writer->run.path(), writer->end->endsAt));
            QObject::connect(&writer->process, &QProcess::readyReadStandardOutput, [writer] {
                while (!writer->killed && writer->process.canReadLine()) {
                    const QByteArray line = writer->process.readLine();
                    writer->heard.take(line);
                    if (!writer->end->killedAfter.isEmpty() &&
                        line.trimmed() == "writer: " + writer->end->killedAfter) {
                        writer->process.kill();
                        writer->killed = true;
                    }
                }
            });
            QObject::connect(&writer->process, &QProcess::finished, [&] {
                if (--running == 0) allEnded.quit();
            });
            startWriter(writer->process);
            ++running;
            writers.push_back(std::move(w));
        }
        QTimer::singleShot(180000, &allEnded, &QEventLoop::quit);
        if (running > 0) allEnded.exec();
        ASSERT_EQ(running, 0) << "writers still running";
    }

    const int pageSize = 4096;
    std::set<qint64> logPages;
    for (const auto &writer : writers) {
        const End &end = *writer->end;
        SCOPED_TRACE(end.what.toStdString());
        const QString db = QDir(writer->run.path()).filePath("korvane.db");
        Heard &heard = writer->heard;
        for (const QByteArray &line : writer->process.readAllStandardOutput().split('\n'))
            heard.take(line); // what it said between the kill and its end
        ASSERT_TRUE(writer->killed || !end.endsAt.isEmpty()) << writer->process.readAllStandardError().toStdString();

        std::map<QString, QByteArray> crashed;
        for (const char *suffix : suffixes)
            if (QFile::exists(db + suffix)) crashed[suffix] = fileBytes(db + suffix);
        const qint64 logSize = crashed.count("-wal") ? crashed["-wal"].size() : 0;
        logPages.insert(logSize > 32 ? (logSize - 32) / (pageSize + 24) : 0);
        const auto leaveAsCrashed = [&](const QString &folder) {
            for (const auto &[suffix, bytes] : crashed)
                writeFile(QDir(folder).filePath("korvane.db") + suffix, bytes);
        };

        // The run's own file: every committed bill is there, whatever became of the note beside it.
        expectEveryCommittedBill(writer->run.path(), heard, "the note as the run left it");
        QTemporaryDir noNote, staleNote;
        leaveAsCrashed(noNote.path());
        QFile::remove(QDir(noNote.path()).filePath("korvane.db-mark"));
        expectEveryCommittedBill(noNote.path(), heard, "the note deleted");
        leaveAsCrashed(staleNote.path());
        // A note left by an earlier program (marks of another file) and a finding on a file replaced since.
        writeFile(QDir(staleNote.path()).filePath("korvane.db-mark"),
                  "base 1234abcd\nbase 5678\ndamaged 5678 4096 1700000000000 SQLite found it damaged\n");
        expectEveryCommittedBill(staleNote.path(), heard, "a stale note");

        // The day's safety copy put back beside the same log: the copy as it was, the log set aside.
        for (const bool withNote : {true, false}) {
            SCOPED_TRACE(withNote ? "the copy put back, the note kept" : "the copy put back, the note deleted");
            QTemporaryDir restored;
            leaveAsCrashed(restored.path());
            if (!withNote) QFile::remove(QDir(restored.path()).filePath("korvane.db-mark"));
            const QString put = QDir(restored.path()).filePath("korvane.db");
            writeFile(put, fileBytes(QDir(writer->run.path()).filePath(copyName)));
            qputenv("KORVANE_HOME", restored.path().toUtf8());
            MdlKorvane::OpenConnection();
            EXPECT_FALSE(MdlKorvane::WritesStopped());
            EXPECT_EQ(scalar("PRAGMA quick_check").toString(), "ok");
            EXPECT_EQ(count("sale", "dt = '2026-12-12'"), shopBills);
            EXPECT_EQ(count("sale", "dt = '2026-12-13'"), 0);
            // Made the shop's file again.
            EXPECT_EQ(scalar("PRAGMA application_id").toInt(), DatabaseFile::ApplicationId);
            const QStringList setAside = QDir(restored.path()).entryList({"*-set-aside-*"}, QDir::Files);
            const QStringList notices = DatabaseFile::takeNotices();
            if (logSize == 0) {
                EXPECT_TRUE(setAside.isEmpty());
                EXPECT_TRUE(notices.isEmpty());
            } else {
                ASSERT_EQ(setAside.filter("korvane.db-wal-set-aside-").size(), 1) << setAside.join(", ").toStdString();
                EXPECT_EQ(fileBytes(QDir(restored.path()).filePath(setAside.filter("-wal-")[0])), crashed["-wal"]);
                if (crashed.count("-shm")) {
                    ASSERT_EQ(setAside.filter("korvane.db-shm-set-aside-").size(), 1);
                    EXPECT_EQ(fileBytes(QDir(restored.path()).filePath(setAside.filter("-shm-")[0])),
                              crashed["-shm"]);
                }
                ASSERT_EQ(notices.size(), 1);
                EXPECT_TRUE(notices[0].contains("is a copy that Korvane made")) << notices[0].toStdString();
            }
            MdlKorvane::CloseConnection();
            qputenv("KORVANE_HOME", dataDir().toUtf8());
        }
    }
    // Logs of a few pages up to several thousand were left, and ends that left none. Where the smallest log
    // ends depends on how soon an end lands after its write (later on a busy machine): a bound, not a count.
    EXPECT_LE(*std::find_if(logPages.begin(), logPages.end(), [](qint64 p) { return p > 0; }), 200);
    EXPECT_GE(*logPages.rbegin(), 2000);
    std::printf("%zu ends of a writer: every committed bill kept, nothing set aside from the file's own log, "
                "no write stopped\n", writers.size());
}

// Another program that opens, reads and closes the file while the program runs (after the day's copy and its
// check) takes the program's log for nobody's only if the program dropped its locks on the file; the bill
// saved after it must survive a kill.
TEST_F(LogOfACrashedRun, ABillSavedAfterAnotherProgramReadTheFileSurvivesAKill)
{
    const QByteArray shop = closedShop();
    QTemporaryDir run;
    const QString db = QDir(run.path()).filePath("korvane.db");
    writeFile(db, shop);
    QProcess writer;
    QProcessEnvironment env = writerEnvironment(run.path(), "");
    env.insert(waitsVariable, "1");
    writer.setProcessEnvironment(env);
    startWriter(writer);
    Heard heard;
    const auto waitToHear = [&](const QByteArray &word) {
        for (int waited = 0; waited < 60000; waited += 10) {
            while (writer.canReadLine()) {
                const QByteArray line = writer.readLine();
                heard.take(line);
                if (line.trimmed() == "writer: " + word) return true;
            }
            writer.waitForReadyRead(10);
        }
        return false;
    };
    ASSERT_TRUE(waitToHear("open")) << writer.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(QDir(run.path()).filePath(copyName)));
    ASSERT_TRUE(QFileInfo::exists(db + "-wal"));
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(db + "-wal").constData(), &before), 0);

    QProcess peek;
    QProcessEnvironment peekEnv = QProcessEnvironment::systemEnvironment();
    peekEnv.insert(peekVariable, db);
    peek.setProcessEnvironment(peekEnv);
    peek.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=LogWriter.DISABLED_Peeks"});
    ASSERT_TRUE(peek.waitForFinished(60000));
    ASSERT_TRUE(peek.readAllStandardOutput().contains("peek: 28"));
    // The log the program writes into is still the file's log.
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(db + "-wal").constData(), &after), 0) << "the live log was deleted";
    EXPECT_EQ(after.st_ino, before.st_ino);

    writer.write("save\n");
    ASSERT_TRUE(waitToHear(QByteArray("committed ") + QByteArray::number(firstBill)));
    writer.kill();
    writer.waitForFinished();
    expectEveryCommittedBill(run.path(), heard, "after another program read the file");
    ASSERT_EQ(heard.committed, std::set<int>{firstBill});
}

// The checkpoint of a log grown past its size, while the program runs: on a thread and a connection of its
// own, never on the screens' thread, and never racing the connection's close or a copy that holds
// checkpoints off.
class GrownLogCheckpoint : public KorvaneTest
{
  protected:
    void TearDown() override
    {
        MdlKorvane::WaitForCheckpoint();
        DatabaseFile::setCheckpointObserver({});
        KorvaneTest::TearDown();
    }

    QString db() const { return DataFolder::databaseFile(); }

    // A bill of long lines: 4,000 of them grow the log past a thousand pages.
    void writeBill(int bill, int lines)
    {
        Sql::Transaction tx;
        Sql::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :lines) "
                  "INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType) "
                  "SELECT :bill, '2026-12-13', :name || i, 1, 'Retail', 'P' FROM n",
                  {{":lines", lines}, {":bill", QString::number(bill)}, {":name", "Medicine " + QString(240, 'x')}});
        tx.commit();
    }

    // The lines of a bill in the file alone, without its log (read only while no checkpoint runs).
    int linesInFileAlone(int bill)
    {
        const QByteArray uri =
            "file:" + QUrl::toPercentEncoding(QFileInfo(db()).absoluteFilePath(), "/") + "?immutable=1";
        sqlite3 *h = nullptr;
        int lines = -1;
        sqlite3_stmt *q = nullptr;
        if (sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(h, "SELECT count(*) FROM sale WHERE doc_no = ?", -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, QByteArray::number(bill).constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) lines = sqlite3_column_int(q, 0);
        }
        sqlite3_finalize(q);
        sqlite3_close_v2(h);
        return lines;
    }

    // Waits, without handling any event of this thread, until `done` holds (at most ten seconds).
    static bool waitFor(const std::function<bool()> &done)
    {
        for (int i = 0; i < 1000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }
};

TEST_F(GrownLogCheckpoint, IsCopiedIntoTheFileOffTheScreensThread)
{
    MdlKorvane::Checkpoint(); // the log is empty
    std::mutex seen;
    std::set<std::thread::id> threads;
    std::atomic_bool copied = false;
    DatabaseFile::setCheckpointObserver([&](DatabaseFile::CheckpointStep step) {
        std::lock_guard<std::mutex> lock(seen);
        threads.insert(std::this_thread::get_id());
        if (step == DatabaseFile::CheckpointStep::LogCopied) copied = true;
    });
    writeBill(1, 20); // a small log: no checkpoint
    writeBill(2, 4000);
    ASSERT_TRUE(waitFor([&] { return copied.load(); })) << "the grown log was not checkpointed";
    MdlKorvane::WaitForCheckpoint();

    EXPECT_EQ(threads.size(), 1u);
    EXPECT_FALSE(threads.count(std::this_thread::get_id())) << "the checkpoint ran on the screens' thread";
    // The file alone holds both bills.
    EXPECT_EQ(linesInFileAlone(1), 20);
    EXPECT_EQ(linesInFileAlone(2), 4000);

    // The next save starts the log again from its beginning and cuts its file back.
    copied = false;
    writeBill(3, 1);
    EXPECT_LE(QFileInfo(db() + "-wal").size(), 4 * 1024 * 1024);
    MdlKorvane::WaitForCheckpoint();
    EXPECT_FALSE(copied.load());
    EXPECT_EQ(count("sale", "dt = '2026-12-13'"), 4021);
}

TEST_F(GrownLogCheckpoint, ClosingWaitsForTheCheckpointUnderWay)
{
    using Step = DatabaseFile::CheckpointStep;
    const std::pair<Step, const char *> steps[] = {
        {Step::Started, "the checkpoint begun"},
        {Step::LogCopied, "the log copied"},
    };
    int bill = 0;
    for (const auto &[at, what] : steps) {
        SCOPED_TRACE(what);
        std::atomic_bool reached = false, stepEnded = false, closed = false, seenAfterClose = false;
        DatabaseFile::setCheckpointObserver([&, at = at](Step step) {
            if (closed) seenAfterClose = true;
            if (step != at || reached) return;
            reached = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stepEnded = true;
        });
        writeBill(++bill, 4000);
        ASSERT_TRUE(waitFor([&] { return reached.load(); })) << "no checkpoint of the grown log";
        MdlKorvane::CloseConnection();
        closed = true;
        EXPECT_TRUE(stepEnded) << "the connection closed while its checkpoint ran";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(seenAfterClose) << "the checkpoint went on after the close";
        DatabaseFile::setCheckpointObserver({});

        // The file opens again with every bill, its log its own.
        MdlKorvane::OpenConnection();
        EXPECT_TRUE(DatabaseFile::takeNotices().isEmpty());
        EXPECT_TRUE(QDir(dataDir()).entryList({"*-set-aside-*"}, QDir::Files).isEmpty());
        EXPECT_EQ(scalar("PRAGMA quick_check").toString(), "ok");
        EXPECT_EQ(count("sale", "dt = '2026-12-13'"), 4000 * bill);
    }
}

TEST_F(GrownLogCheckpoint, WaitsOutACopyHoldingCheckpointsOff)
{
    MdlKorvane::Checkpoint();
    // A copy on its thread reads the file alone meanwhile.
    std::atomic_bool held = false, release = false;
    std::thread copy([&] {
        DatabaseFile::CheckpointHold hold;
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    ASSERT_TRUE(waitFor([&] { return held.load(); }));
    writeBill(1, 4000);
    MdlKorvane::WaitForCheckpoint();
    EXPECT_EQ(linesInFileAlone(1), 0);
    release = true;
    copy.join();

    // The next save after the copy finds the log still past its size.
    writeBill(2, 1);
    MdlKorvane::WaitForCheckpoint();
    EXPECT_EQ(linesInFileAlone(1), 4000);
    EXPECT_EQ(linesInFileAlone(2), 1);
}

// Large writes one after another, each grown log checkpointed on its thread while the screens read: reads of
// the file never take a sound file for a damaged one.
TEST_F(GrownLogCheckpoint, LargeWritesInALoopNeverStopWritesOnASoundFile)
{
    for (int bill = 1; bill <= 8; ++bill) {
        writeBill(bill, 10000);
        // A report reads every line while the checkpoint copies the log into the file.
        for (QSqlQuery q = Sql::execForward("SELECT * FROM sale"); q.next();) {
        }
        QCoreApplication::processEvents();
    }
    MdlKorvane::WaitForCheckpoint();
    QCoreApplication::processEvents();
    EXPECT_FALSE(MdlKorvane::WritesStopped()) << MdlKorvane::WritesStoppedReason().toStdString();
    EXPECT_FALSE(DatabaseFile::damagedReason(db()));
    EXPECT_EQ(scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(count("sale", "dt = '2026-12-13'"), 80000);
}

// Damage is what SQLite's check of the file with its own log finds: a report of a malformed page (from a
// read of the main file alone, or of a copy) on a file that passes it stops nothing.
TEST_F(GrownLogCheckpoint, AReportOfDamageOnASoundFileStopsNothing)
{
    writeBill(1, 50);
    sqlite3_log(SQLITE_CORRUPT, "database corruption at line 1 of a test");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(MdlKorvane::WritesStopped());
    EXPECT_FALSE(MdlKorvane::StopWritesIfDamaged("SQLite found it damaged while reading it (a test)."));
    EXPECT_FALSE(MdlKorvane::WritesStopped());
    EXPECT_FALSE(DatabaseFile::damagedReason(db()));
    writeBill(2, 1);
    EXPECT_EQ(count("sale", "dt = '2026-12-13'"), 51);
}
