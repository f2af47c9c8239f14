// One Korvane per data folder: a second process started on a folder that a running Korvane holds is refused
// before it touches anything there, and a run that was killed never stops the next start.
#include "shelltest.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/files/datafolder.h"
#include "platform/files/folderlock.h"
#include "shell/frmloginp.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>

namespace
{
// Set for the process that holds the shop's folder: it opens the connection, saves a bill line and waits to
// be killed.
const char *const holderVariable = "KORVANE_FOLDER_HOLDER";
// Set for a later start: "program" starts as main() does, "connection" opens the shop's connection as a
// screen does.
const char *const startVariable = "KORVANE_FOLDER_START";

void say(const char *who, const QString &what)
{
    QString line = what;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::printf("%s: %s\n", who, qPrintable(line));
    std::fflush(stdout);
}

// Every file of the folder with its bytes.
std::map<QString, QByteArray> folderFiles(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[QDir(folder).relativeFilePath(path)] = f.open(QIODevice::ReadOnly) ? f.readAll() : "unreadable";
    }
    return files;
}

QStringList said(QProcess &process, const QString &who)
{
    QStringList lines;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith(who.toUtf8() + ": "))
            lines << QString::fromUtf8(line.mid(who.size() + 2)).trimmed();
    return lines;
}
} // namespace

// The first Korvane on the shop's folder: run by a test in a process of its own, killed by it.
TEST(DataFolderHolder, DISABLED_WorksUntilKilled)
{
    if (!qEnvironmentVariableIsSet(holderVariable)) return;
    MsgRecorder msg;
    MdlKorvane::OpenConnection();
    {
        Sql::Transaction t;
        Sql::exec("INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType, emp_id) "
                  "VALUES ('1', '2026-12-16', 'CROCIN', 2, 'Retail', 'P', 'Meera')");
        t.commit();
    }
    say("holder", "open");
    for (;;)
        QThread::sleep(1);
}

// A later start on the same folder, run by a test in a process of its own.
TEST(DataFolderHolder, DISABLED_Starts)
{
    if (!qEnvironmentVariableIsSet(startVariable)) return;
    MsgRecorder msg;
    RecordingLauncher launcher;
    ProgramLauncher::setCurrent(&launcher);
    bool goOn = true;
    if (qEnvironmentVariable(startVariable) == QLatin1String("program")) goOn = frmLoginp::holdDataFolder();
    if (goOn) {
        try {
            MdlKorvane::OpenConnection();
            QSqlQuery q = Sql::exec("SELECT count(*) FROM sale");
            say("start", QString("opened, %1 bill lines").arg(q.next() ? q.value(0).toString() : "no"));
        } catch (const MdlKorvane::FolderInUse &inUse) {
            say("start", "refused: " + inUse.description);
        }
    }
    for (const Msg::Box &box : msg.boxes)
        say("start", "box: " + box.text);
    say("start", QString("ended with %1").arg(launcher.endedWith));
    ProgramLauncher::setCurrent(nullptr);
    MdlKorvane::CloseConnection();
}

class DataFolderLock : public ::testing::Test
{
  protected:
    QProcessEnvironment environment(const char *variable, const QString &value)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVANE_HOME", shop.path());
        env.insert(variable, value);
        return env;
    }
    void start(QProcess &process, const char *test)
    {
        process.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", QString("--gtest_filter=DataFolderHolder.") + test});
        ASSERT_TRUE(process.waitForStarted());
    }
    // What a later start said, once it has ended.
    QStringList startAs(const QString &way)
    {
        QProcess process;
        process.setProcessEnvironment(environment(startVariable, way));
        start(process, "DISABLED_Starts");
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return said(process, "start");
    }

    QTemporaryDir shop;
};

TEST_F(DataFolderLock, ASecondStartIsRefusedUntouchedAndAKilledRunStopsNoStart)
{
    const QString folder = QDir::toNativeSeparators(QDir(shop.path()).absolutePath());
    QProcess holder;
    holder.setProcessEnvironment(environment(holderVariable, "1"));
    start(holder, "DISABLED_WorksUntilKilled");
    bool open = false;
    for (int waited = 0; waited < 60000 && !open; waited += 20) {
        while (holder.canReadLine())
            open = open || holder.readLine().trimmed() == "holder: open";
        if (!open) holder.waitForReadyRead(20);
    }
    ASSERT_TRUE(open) << holder.readAllStandardError().toStdString();
    const std::map<QString, QByteArray> before = folderFiles(shop.path());
    ASSERT_TRUE(before.count("korvane.db"));
    ASSERT_TRUE(before.count(FolderLock::fileName()));

    // Started as the program starts, and by a screen's way into the shop's connection: refused with the
    // folder's name and why, and the program ends before its sign-in.
    const QStringList program = startAs("program");
    ASSERT_EQ(program.size(), 2) << program.join(" | ").toStdString();
    EXPECT_TRUE(program[0].startsWith("box: Korvane is already open on the data folder " + folder + "."))
        << program[0].toStdString();
    EXPECT_EQ(program[1], "ended with 1");
    const QStringList connection = startAs("connection");
    ASSERT_EQ(connection.size(), 2) << connection.join(" | ").toStdString();
    EXPECT_TRUE(
        connection[0].startsWith("refused: Korvane is already open on the data folder " + folder + "."))
        << connection[0].toStdString();
    EXPECT_EQ(connection[1], "ended with -1");
    // Nothing in the folder was written, made or moved by either.
    EXPECT_TRUE(folderFiles(shop.path()) == before);

    // The holder killed as in a crash: its lock file stays behind and stops nothing.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(60000));
    ASSERT_TRUE(QFile::exists(QDir(shop.path()).filePath(FolderLock::fileName())));
    EXPECT_EQ(startAs("program"), QStringList({"opened, 1 bill lines", "ended with -1"}));
}

// The lock is the process's: the folder it holds is granted again at once, by any of its ways in, and a
// process moving on to another folder gives the first one up.
TEST_F(DataFolderLock, TheProcessItselfOpensItsFolderAgain)
{
    QTemporaryDir other;
    EXPECT_EQ(FolderLock::hold(shop.path()).outcome, FolderLock::Outcome::Held);
    EXPECT_EQ(FolderLock::hold(shop.path() + "/").outcome, FolderLock::Outcome::Held);
    EXPECT_TRUE(FolderLock::holds(shop.path()));
    EXPECT_EQ(FolderLock::hold(other.path()).outcome, FolderLock::Outcome::Held);
    EXPECT_FALSE(FolderLock::holds(shop.path()));
    EXPECT_TRUE(FolderLock::holds(other.path()));

    const QByteArray home = qgetenv("KORVANE_HOME");
    qputenv("KORVANE_HOME", shop.path().toUtf8());
    MsgRecorder msg;
    MdlKorvane::OpenConnection();
    MdlKorvane::OpenConnection();
    EXPECT_TRUE(frmLoginp::holdDataFolder());
    EXPECT_TRUE(MdlKorvane::DbConnection().isOpen());
    EXPECT_TRUE(msg.boxes.empty());
    MdlKorvane::CloseConnection();
    qputenv("KORVANE_HOME", home);
}
