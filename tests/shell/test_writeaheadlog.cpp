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
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <set>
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
            static const char *const names[] = {"MarksNoted", "MarkWritten", "LogEmptied"};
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
        QCoreApplication::processEvents(); // the program's checkpoint, once the log has grown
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
        {"ended with the log emptied, at opening", "", "LogEmptied@1"},
        {"ended with the new mark noted, 6,000 lines in the log", "", "MarksNoted@2"},
        {"ended with the new mark in the log of 6,000 lines", "", "MarkWritten@2"},
        {"ended with the log emptied, before the note is rewritten", "", "LogEmptied@2"},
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
