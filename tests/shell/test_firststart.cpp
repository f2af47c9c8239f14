// A first start cut short at any moment (a kill, a power cut) while it makes the shop's database is followed
// by a start that opens the shop.
#include "shelltest.h"
#include "core/databasefile.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "platform/files/datafolder.h"
#include "platform/files/folderlock.h"
#include "shell/frmloginp.h"
#include "shell/mainwindow.h"
#include "support/wrappedvfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <sqlite3.h>

namespace
{
// Set for a first start run by a test in a process of its own: "count" only notes the writes, cuts and syncs
// SQLite makes on the data folder's files ("w", "c", "s" each, in their order); "io <n>" is killed right
// before the n-th of them; "step <n>" at MdlKorvane::NewDatabaseStep n; "signed-in" once the sign-in is done.
const char *const cutVariable = "KORVANE_FIRST_START_CUT";

void signInWithKeys(frmLoginp *login)
{
    activate(login);
    login->txtUserName->clear();
    QTest::keyClicks(login->txtUserName, "ADMIN");
    login->txtPassword->clear();
    QTest::keyClicks(login->txtPassword, "KESTO");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
}
} // namespace

// The first start on a new data folder, as main() starts the program and the operator signs in: run by a test
// in a process of its own, which cuts it short.
TEST(FirstStartCutShort, DISABLED_Starts)
{
    if (!qEnvironmentVariableIsSet(cutVariable)) return;
    const QStringList cut = qEnvironmentVariable(cutVariable).split(QLatin1Char(' '));
    MsgRecorder msg;
    RecordingLauncher launcher;
    ProgramLauncher::setCurrent(&launcher);
    frmLoginp::setOnlineProbe([] { return false; });
    const QString folder = QDir(DataFolder::path()).absolutePath() + QLatin1Char('/');
    QByteArray operations;
    const int killAt = cut.value(1).toInt();
    if (cut[0] == QLatin1String("count") || cut[0] == QLatin1String("io")) {
        WrappedVfs::Watch watch;
        watch.watches = [folder](const char *name, int) {
            return name && QString::fromUtf8(name).startsWith(folder);
        };
        watch.operation = [&operations, killAt](const char *what, sqlite3_int64, int) {
            if (std::strcmp(what, "read") == 0) return;
            operations += what[0];
            if (operations.size() == killAt) std::raise(SIGKILL);
        };
        WrappedVfs::install(std::move(watch));
    }
    if (cut[0] == QLatin1String("step"))
        MdlKorvane::SetNewDatabaseObserver([killAt](MdlKorvane::NewDatabaseStep step) {
            if (int(step) == killAt) std::raise(SIGKILL);
        });
    if (frmLoginp::holdDataFolder()) signInWithKeys(frmLoginp::instance());
    if (cut[0] == QLatin1String("signed-in")) std::raise(SIGKILL);
    std::printf("first start: %s %s\n", operations.isEmpty() ? "-" : operations.constData(),
                MainWindow::existing() ? "signed in" : qPrintable(msg.texts().join(QStringLiteral(" | "))));
    std::fflush(stdout);
    std::_Exit(0); // as far as a test needs: the files stay as the start left them
}

class FirstStart : public ShellTest
{
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The folder is the first start's: this process gives it up and empties it.
        MdlKorvane::CloseConnection();
        ASSERT_EQ(FolderLock::hold(elsewhere.path()).outcome, FolderLock::Outcome::Held);
        emptyTheFolder();
    }
    void emptyTheFolder()
    {
        QDir folder(dataDir());
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(folder.remove(name)) << name.toStdString();
    }
    // Runs the first start in a process of its own, cut short as `how` says; what it printed when it was not.
    QString firstStart(const QString &how, bool *killed)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVANE_HOME", dataDir());
        env.insert(cutVariable, how);
        process.setProcessEnvironment(env);
        process.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", "--gtest_filter=FirstStartCutShort.DISABLED_Starts"});
        EXPECT_TRUE(process.waitForFinished(60000));
        *killed = process.exitStatus() == QProcess::CrashExit;
        for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
            if (line.startsWith("first start: ")) return QString::fromUtf8(line.mid(13)).trimmed();
        return QString::fromUtf8(process.readAllStandardError());
    }
    // The next start, as main() starts the program and the operator signs in: the shop opens with its first
    // account, and the folder is then noted as the shop's. The folder is emptied again after it. With
    // `newFileWhole`, the start was cut short once the new file held the whole new shop: that file holds
    // nobody's data and is made again, with nothing set aside and nothing said of it.
    void nextStartOpensTheShop(bool newFileWhole = false)
    {
        msg->clear();
        ASSERT_TRUE(frmLoginp::holdDataFolder());
        signIn("ADMIN", "KESTO");
        // A new database that the start cut short had written data into is set aside, never deleted, and
        // the operator is told where it went.
        const QStringList aside = QDir(dataDir()).entryList({"korvane.db-new-set-aside-*"}, QDir::Files);
        if (newFileWhole) EXPECT_EQ(aside.join(", "), "");
        QStringList said = msg->texts();
        if (!aside.isEmpty()) {
            ASSERT_FALSE(said.isEmpty());
            EXPECT_TRUE(said.takeFirst().contains(QDir(dataDir()).filePath(aside[0])))
                << aside[0].toStdString();
        }
        EXPECT_EQ(said.join(" | "), "Update database has been done.");
        EXPECT_EQ(launcher.endedWith, -1);
        ASSERT_NE(MainWindow::existing(), nullptr);
        EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
        EXPECT_EQ(count("masspass"), 1);
        EXPECT_FALSE(Settings::databaseInUseSince().isEmpty());
        EXPECT_EQ(QDir(dataDir())
                      .entryList({"korvane.db-new", "korvane.db-new-journal", "korvane.db-new-wal",
                                  "korvane.db-new-shm"},
                                 QDir::Files)
                      .join(", "),
                  "");
        MainWindow::unload();
        if (frmLoginp::isLoaded()) frmLoginp::existing()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MdlKorvane::CloseConnection();
        ASSERT_EQ(FolderLock::hold(elsewhere.path()).outcome, FolderLock::Outcome::Held);
        launcher.endedWith = -1;
        emptyTheFolder();
    }

    QTemporaryDir elsewhere;
};

TEST_F(FirstStart, CutShortAtEachStepOfMakingTheDatabaseTheNextStartOpensTheShop)
{
    using Step = MdlKorvane::NewDatabaseStep;
    for (const Step step :
         {Step::Started, Step::TablesWritten, Step::Committed, Step::Closed, Step::InPlace}) {
        SCOPED_TRACE(int(step));
        bool killed = false;
        const QString said = firstStart(QStringLiteral("step %1").arg(int(step)), &killed);
        ASSERT_TRUE(killed) << said.toStdString();
        nextStartOpensTheShop(step == Step::Committed || step == Step::Closed);
    }
    // Killed once signed in, the database made and the folder noted as the shop's.
    bool killed = false;
    firstStart("signed-in", &killed);
    ASSERT_TRUE(killed);
    EXPECT_FALSE(Settings::databaseInUseSince().isEmpty());
    nextStartOpensTheShop();
}

// Killed right before the writes, cuts and syncs SQLite makes in the data folder, as a power cut stops the
// disk: before every cut and sync, and before the first and the last write of every run of writes between
// them (the new file's pages are some eighty writes in a row).
TEST_F(FirstStart, CutShortBeforeAnyWriteOrSyncTheNextStartOpensTheShop)
{
    bool killed = false;
    const QString counted = firstStart("count", &killed);
    ASSERT_FALSE(killed);
    ASSERT_TRUE(counted.endsWith(" signed in")) << counted.toStdString();
    const QString operations = counted.section(' ', 0, 0);
    ASSERT_TRUE(operations.contains('w') && operations.contains('s')) << operations.toStdString();
    emptyTheFolder();
    for (int at = 1; at <= operations.size(); ++at) {
        const QChar op = operations[at - 1];
        const bool firstOfRun = at == 1 || operations[at - 2] != op;
        const bool lastOfRun = at == operations.size() || operations[at] != op;
        if (op == 'w' && !firstOfRun && !lastOfRun) continue;
        SCOPED_TRACE(
            QStringLiteral("killed before %1 (%2 of %3)").arg(op).arg(at).arg(operations).toStdString());
        const QString said = firstStart(QStringLiteral("io %1").arg(at), &killed);
        ASSERT_TRUE(killed) << said.toStdString();
        nextStartOpensTheShop();
    }
}

// A folder that holds only the blank file an earlier first start cut short left (no table, in the log's
// mode), with or without the empty log and index that every look at it makes.
TEST_F(FirstStart, AFolderHoldingOnlyABlankFileOpensTheShop)
{
    for (const bool looked : {false, true}) {
        SCOPED_TRACE(looked ? "looked at" : "alone");
        const QString db = DataFolder::databaseFile();
        sqlite3 *h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(db).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        if (looked) {
            DatabaseFile::inspect(db);
            ASSERT_TRUE(QFile::exists(db + "-wal"));
            ASSERT_TRUE(QFile::exists(db + "-shm"));
        }
        nextStartOpensTheShop();
    }
}
