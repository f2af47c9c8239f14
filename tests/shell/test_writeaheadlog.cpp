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

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace
{

const char *const writerVariable = "KORVANE_LOG_WRITER";
// "MarkWritten@2": the writer ends itself at that step of its second checkpoint (the first is at opening).
const char *const endsAtVariable = "KORVANE_LOG_WRITER_ENDS_AT";

// The writer's bills, in lines: from one line to bills that alone fill a log of thousands of pages.
constexpr int billLines[] = {1, 4, 1, 60, 2, 6000, 1, 3, 700, 1500, 1, 2};
constexpr int firstBill = 101;
constexpr int shopBills = 28;
int linesOf(int bill)
{
    return billLines[bill - firstBill];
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
    void take(const QByteArray &line)
    {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.value(0) != "writer:") return;
        if (words.value(1) == "committed") committed.insert(words.value(2).toInt());
        if (words.value(1) == "begin") begun = std::max(begun, words.value(2).toInt());
    }
};

const char *const suffixes[] = {"", "-wal", "-shm", "-mark"};

} // namespace

// The writer: run by LogOfACrashedRun in a process of its own, on the data folder it is given.
TEST(LogWriter, DISABLED_WritesBillsUntilItEnds)
{
    if (!qEnvironmentVariableIsSet(writerVariable)) return;
    MsgRecorder msg;
    const QStringList endsAt = qEnvironmentVariable(endsAtVariable).split('@');
    if (endsAt.size() == 2) {
        DatabaseFile::setCheckpointObserver([step = endsAt[0], nth = endsAt[1].toInt(),
                                              seen = 0](DatabaseFile::CheckpointStep at) mutable {
            static const char *const names[] = {"MarksNoted", "MarkWritten", "LogCopied"};
            if (step == QLatin1String(names[int(at)]) && ++seen == nth) {
                say("ends at " + step);
                ::kill(::getpid(), SIGKILL);
            }
        });
    }
    const QString db = DataFolder::databaseFile();
    DatabaseCopy::copy(db, QDir(DataFolder::path()).filePath(copyName));
    MdlKorvane::OpenConnection();
    say("open");
    const QString name = "Medicine " + QString(240, 'x') + " ";
    for (int bill = firstBill; bill < firstBill + int(std::size(billLines)); ++bill) {
        say(QString("begin %1").arg(bill));
        Sql::Transaction tx;
        Sql::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :lines) "
                  "INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType) "
                  "SELECT :bill, '2026-12-13', :name || i, 1, 'Retail', 'P' FROM n",
                  {{":lines", linesOf(bill)}, {":bill", QString::number(bill)}, {":name", name}});
        tx.commit();
        say(QString("committed %1").arg(bill));
        MdlKorvane::WaitForCheckpoint(); // the program's checkpoint on its thread, once the log has grown
    }
    say("end");
    std::_Exit(0); // as a crash: the log stays as it is
}

class LogOfACrashedRun : public KorvaneTest
{
};

TEST_F(LogOfACrashedRun, IsAppliedToItsFileAndSetAsideBesideACopyPutBack)
{
    // The shop as the run finds it: 28 bills, the file closed.
    for (int bill = 1; bill <= shopBills; ++bill)
        exec("INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType) "
             "VALUES (?, '2026-12-12', 'Crocin', 1, 'Retail', 'P')",
             {QString::number(bill)});
    MdlKorvane::CloseConnection();
    const QByteArray shop = fileBytes(QDir(dataDir()).filePath("korvane.db"));

    struct End {
        const char *what;
        const char *killedAfter; // what the writer said last before it was killed
        const char *endsAt;      // or the step of a checkpoint it ends at itself
    };
    const End ends[] = {
        {"killed as soon as it opened", "open", ""},
        {"killed writing its first bill", "begin 101", ""},
        {"killed after its first bill", "committed 101", ""},
        {"killed after a few bills", "committed 104", ""},
        {"killed writing 6,000 lines", "begin 106", ""},
        {"killed after 6,000 lines, its checkpoint due", "committed 106", ""},
        {"killed writing 700 lines, after a checkpoint", "begin 109", ""},
        {"killed after 1,500 lines", "committed 110", ""},
        {"ended with the new mark noted, at opening", "", "MarksNoted@1"},
        {"ended with the new mark in the log, at opening", "", "MarkWritten@1"},
        {"ended with the log emptied, at opening", "", "LogCopied@1"},
        {"ended with the new mark noted, 6,000 lines in the log", "", "MarksNoted@2"},
        {"ended with the new mark in the log of 6,000 lines", "", "MarkWritten@2"},
        {"ended with the log copied, before the note is rewritten", "", "LogCopied@2"},
        {"ended with the new mark in the log of 1,500 lines", "", "MarkWritten@3"},
        {"ended after its last bill", "end", ""},
    };
    // Every writer runs at once, each on a data folder of its own, and is killed when it says the word.
    struct Writer {
        const End *end;
        QTemporaryDir run;
        QProcess process;
        Heard heard;
        bool killed = false;
    };
    std::vector<std::unique_ptr<Writer>> writers;
    QEventLoop allEnded;
    int running = 0;
    for (const End &end : ends) {
        auto w = std::make_unique<Writer>();
        Writer *writer = w.get();
        writer->end = &end;
        writeFile(QDir(writer->run.path()).filePath("korvane.db"), shop);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVANE_HOME", writer->run.path());
        env.insert(writerVariable, "1");
        env.insert(endsAtVariable, end.endsAt);
        writer->process.setProcessEnvironment(env);
        QObject::connect(&writer->process, &QProcess::readyReadStandardOutput, [writer] {
            while (!writer->killed && writer->process.canReadLine()) {
                const QByteArray line = writer->process.readLine();
                writer->heard.take(line);
                if (*writer->end->killedAfter &&
                    line.trimmed() == QByteArray("writer: ") + writer->end->killedAfter) {
                    writer->process.kill();
                    writer->killed = true;
                }
            }
        });
        QObject::connect(&writer->process, &QProcess::finished, [&] {
            if (--running == 0) allEnded.quit();
        });
        writer->process.start(QCoreApplication::applicationFilePath(),
                              {"--gtest_also_run_disabled_tests",
                               "--gtest_filter=LogWriter.DISABLED_WritesBillsUntilItEnds"});
        ASSERT_TRUE(writer->process.waitForStarted());
        ++running;
        writers.push_back(std::move(w));
    }
    QTimer::singleShot(180000, &allEnded, &QEventLoop::quit);
    if (running > 0) allEnded.exec();
    ASSERT_EQ(running, 0) << "writers still running";

    const int pageSize = 4096;
    std::set<qint64> logPages;
    for (const auto &writer : writers) {
        const End &end = *writer->end;
        SCOPED_TRACE(end.what);
        const QString db = QDir(writer->run.path()).filePath("korvane.db");
        Heard &heard = writer->heard;
        for (const QByteArray &line : writer->process.readAllStandardOutput().split('\n'))
            heard.take(line); // what it said between the kill and its end
        ASSERT_TRUE(writer->killed || *end.endsAt) << writer->process.readAllStandardError().toStdString();

        std::map<QString, QByteArray> crashed;
        for (const char *suffix : suffixes)
            if (QFile::exists(db + suffix)) crashed[suffix] = fileBytes(db + suffix);
        const qint64 logSize = crashed.count("-wal") ? crashed["-wal"].size() : 0;
        logPages.insert(logSize > 32 ? (logSize - 32) / (pageSize + 24) : 0);

        // The run's own file: every committed bill is there, each bill whole or not at all.
        qputenv("KORVANE_HOME", writer->run.path().toUtf8());
        MdlKorvane::OpenConnection();
        EXPECT_TRUE(DatabaseFile::takeNotices().isEmpty());
        EXPECT_TRUE(QDir(writer->run.path()).entryList({"*-set-aside-*"}, QDir::Files).isEmpty());
        EXPECT_EQ(scalar("PRAGMA quick_check").toString(), "ok");
        EXPECT_EQ(count("sale", "dt = '2026-12-12'"), shopBills);
        const std::map<int, int> bills = billsOfTheDay();
        for (const int bill : heard.committed)
            EXPECT_EQ(bills.count(bill) ? bills.at(bill) : 0, linesOf(bill)) << "bill " << bill;
        for (const auto &[bill, lines] : bills) {
            EXPECT_LE(bill, heard.begun);
            EXPECT_EQ(lines, linesOf(bill)) << "bill " << bill;
        }
        MdlKorvane::CloseConnection();

        // The day's safety copy put back beside the same log: the copy as it was, the log set aside.
        QTemporaryDir restored;
        const QString put = QDir(restored.path()).filePath("korvane.db");
        for (const auto &[suffix, bytes] : crashed)
            writeFile(put + suffix, bytes);
        writeFile(put, fileBytes(QDir(writer->run.path()).filePath(copyName)));
        qputenv("KORVANE_HOME", restored.path().toUtf8());
        MdlKorvane::OpenConnection();
        EXPECT_EQ(scalar("PRAGMA quick_check").toString(), "ok");
        EXPECT_EQ(count("sale", "dt = '2026-12-12'"), shopBills);
        EXPECT_EQ(count("sale", "dt = '2026-12-13'"), 0);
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
                EXPECT_EQ(fileBytes(QDir(restored.path()).filePath(setAside.filter("-shm-")[0])), crashed["-shm"]);
            }
            EXPECT_EQ(notices.size(), 1);
        }
        MdlKorvane::CloseConnection();
        qputenv("KORVANE_HOME", dataDir().toUtf8());
    }
    // Logs of one page up to several thousand were left.
    EXPECT_EQ(*std::find_if(logPages.begin(), logPages.end(), [](qint64 p) { return p > 0; }), 1);
    EXPECT_GE(*logPages.rbegin(), 2000);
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

    // The marks noted beside the file.
    QStringList notedMarks()
    {
        QStringList marks;
        for (const QByteArray &line : fileBytes(DatabaseFile::markFile(db())).split('\n'))
            if (line.startsWith("base ")) marks << QString::fromLatin1(line.mid(5));
        return marks;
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
    MdlKorvane::Checkpoint(); // the file has its first mark, the log is empty
    const quint32 before = DatabaseFile::markOf(db()).value_or(0);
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
    // The file alone holds both bills and its new mark, the only one noted.
    EXPECT_EQ(linesInFileAlone(1), 20);
    EXPECT_EQ(linesInFileAlone(2), 4000);
    const quint32 after = DatabaseFile::markOf(db()).value_or(0);
    EXPECT_NE(after, before);
    EXPECT_EQ(notedMarks(), QStringList{QString::number(after, 16)});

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
        {Step::MarksNoted, "the new mark noted"},
        {Step::MarkWritten, "the new mark in the log"},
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
    const quint32 before = DatabaseFile::markOf(db()).value_or(0);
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
    EXPECT_EQ(DatabaseFile::markOf(db()).value_or(0), before);
    release = true;
    copy.join();

    // The next save after the copy finds the log still past its size.
    writeBill(2, 1);
    MdlKorvane::WaitForCheckpoint();
    EXPECT_EQ(linesInFileAlone(1), 4000);
    EXPECT_EQ(linesInFileAlone(2), 1);
    EXPECT_NE(DatabaseFile::markOf(db()).value_or(0), before);
}
