#include "shelltest.h"
#include "core/databasefile.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "core/sql.h"
#include "platform/ui/screens.h"
#include "shell/frmadminsecurity.h"
#include "shell/frmchild_previos.h"
#include "shell/frmloginp.h"
#include "shell/databasecopy.h"
#include "shell/mainwindow.h"
#include "shell/safetycopy.h"
#include "support/damagedfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <sodium.h>

#include <QThread>

#include <atomic>
#include <functional>
#include <optional>

namespace
{

const QString upgradeDone = QStringLiteral("Update database has been done.");

// Opens a copy on a connection of its own and asks SQLite whether it is a sound database.
QString checkCopy(const QString &path, int *accounts = nullptr)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copycheck");
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!db.open()) return "cannot open";
        QSqlQuery q(db);
        result = q.exec("PRAGMA integrity_check") && q.next() ? q.value(0).toString() : "not a database";
        if (accounts && q.exec("SELECT count(*) FROM masspass") && q.next()) *accounts = q.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase("copycheck");
    return result;
}

QString todaysCopy(const QString &folder)
{
    return QDir(folder).filePath(SafetyCopy::fileName(QDate::currentDate()));
}

void finishDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString errorLog()
{
    return QString::fromUtf8(fileBytes(ErrorLogFile()));
}

const QString critical = QStringLiteral("Programme Performed Critical Operaton.");

// Waits for today's copy and its check, which run on a thread of their own once the main window is up, and
// for what their outcome leaves behind (a stop is told after the check's own handler); nothing when no check
// was started.
std::optional<SafetyCopyCheck::Outcome> waitForTheCopysCheck()
{
    SafetyCopyCheck *check = SafetyCopyCheck::current();
    if (!check || !check->running()) return std::nullopt;
    QSignalSpy finished(check, &SafetyCopyCheck::finished);
    if (!finished.wait(60000)) return std::nullopt;
    QCoreApplication::sendPostedEvents();
    return finished.at(0).at(0).value<SafetyCopyCheck::Outcome>();
}

int partFiles(const QString &folder)
{
    return int(QDir(folder).entryList({"*.part"}, QDir::Files | QDir::Hidden).size());
}

} // namespace

TEST_F(ShellTest, SignInPrefillsTheFirstAccountAndHidesThePassword)
{
    frmLoginp *login = frmLoginp::instance();
    EXPECT_EQ(login->txtUserName->text(), "ADMIN");
    EXPECT_EQ(login->txtPassword->text(), "KESTO");
    EXPECT_EQ(login->txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(
        login->caption().startsWith("Quarn Korvane 1.1 " + QString(100, ' ') + "  Update: 06-02-2018"));
    EXPECT_FALSE(login->FrameDownload->isVisible());
}

TEST_F(ShellTest, FirstAccountSignsInAndMainWindowComesUp)
{
    signIn("ADMIN", "KESTO");
    EXPECT_EQ(msg->texts(), QStringList{upgradeDone});
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
    EXPECT_EQ(MdlKorvane::LoginRole, "Admin");
    ASSERT_NE(MainWindow::existing(), nullptr);
    EXPECT_TRUE(MainWindow::existing()->isVisible());
    ASSERT_TRUE(FrmChild_Previos::isLoaded());
    EXPECT_EQ(FrmChild_Previos::existing()->LblUserName->text(), "User Name: ADMIN      User Role: Admin");
    finishDeferredDeletes();
    EXPECT_FALSE(frmLoginp::isLoaded());
    EXPECT_EQ(launcher.endedWith, -1);
}

TEST_F(ShellTest, WrongPasswordIsRefusedAfterTheUpgradeMessage)
{
    frmLoginp *login = signIn("ADMIN", "wrong");
    ASSERT_EQ(msg->boxes.size(), 2u);
    EXPECT_EQ(msg->boxes[0].text, upgradeDone);
    EXPECT_EQ(msg->boxes[1].text, "Invalid Login.");
    EXPECT_EQ(msg->boxes[1].title, "Login");
    EXPECT_EQ(msg->boxes[1].icon, Msg::Icon::Information);
    EXPECT_TRUE(frmLoginp::isLoaded());
    EXPECT_EQ(login->txtUserName->text(), "ADMIN");
    EXPECT_EQ(login->txtPassword->text(), "wrong");
    EXPECT_EQ(MainWindow::existing(), nullptr);
    EXPECT_TRUE(MdlKorvane::LoginUser.isEmpty());

    // The next attempt upgrades again before it looks the account up.
    msg->clear();
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    EXPECT_EQ(msg->texts(), (QStringList{upgradeDone, "Invalid Login."}));
    EXPECT_EQ(launcher.endedWith, -1);
}

TEST_F(ShellTest, UserNameInAnotherCaseSignsInAndKeepsTheStoredName)
{
    addAccount("Ravi", "Secret1", "User");
    signIn("rAVI", "Secret1");
    EXPECT_EQ(msg->texts(), QStringList{upgradeDone});
    EXPECT_EQ(MdlKorvane::LoginUser, "Ravi");
    EXPECT_EQ(MdlKorvane::LoginRole, "User");
}

TEST_F(ShellTest, PasswordInAnotherCaseIsRefused)
{
    addAccount("Ravi", "Secret1", "User");
    signIn("Ravi", "SECRET1");
    EXPECT_EQ(msg->last(), "Invalid Login.");
    EXPECT_TRUE(MdlKorvane::LoginUser.isEmpty());
    EXPECT_EQ(MainWindow::existing(), nullptr);
}

TEST_F(ShellTest, OfTwoAccountsOfOneNameThePasswordChoosesWhichSignsIn)
{
    addAccount("Asha", "first", "User");
    addAccount("Asha", "second", "Admin");
    signIn("asha", "second");
    EXPECT_EQ(MdlKorvane::LoginUser, "Asha");
    EXPECT_EQ(MdlKorvane::LoginRole, "Admin");
}

// A password stored with the earlier, heavier hash (64 MiB) still signs in, and that sign-in stores it
// again at today's costs; a wrong password changes nothing.
TEST_F(ShellTest, AHeavierOlderHashIsMadeAgainAtTheSignInThatCheckedIt)
{
    char heavy[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(heavy, "Secret1", 7, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    exec("INSERT INTO masspass ([user], [password], userrole) VALUES ('Ravi', ?, 'User')", {QString(heavy)});
    const auto stored = [this] {
        return scalar("SELECT [password] FROM masspass WHERE [user] = 'Ravi'").toString();
    };

    frmLoginp *login = signIn("Ravi", "secret1");
    EXPECT_EQ(msg->last(), "Invalid Login.");
    EXPECT_EQ(stored(), QString(heavy));
    login->unload();
    finishDeferredDeletes();

    signIn("Ravi", "Secret1");
    EXPECT_EQ(MdlKorvane::LoginUser, "Ravi");
    const QString again = stored();
    EXPECT_TRUE(again.startsWith("$argon2id$v=19$m=19456,t=2,p=1$")) << again.toStdString();
    EXPECT_TRUE(Passwords::verify(again, "Secret1"));
    EXPECT_FALSE(Passwords::verify(again, "secret1"));
    EXPECT_FALSE(Passwords::needsRehash(again));
}

TEST_F(ShellTest, TypedQuoteIsComparedAsOneValue)
{
    signIn("ADMIN' OR '1'='1", "x' OR '1'='1");
    EXPECT_EQ(msg->last(), "Invalid Login.");
    EXPECT_EQ(launcher.endedWith, -1);
}

TEST_F(ShellTest, EscapeEndsTheProgramBeforeAndAfterAFailedAttempt)
{
    for (bool failedFirst : {false, true}) {
        SCOPED_TRACE(failedFirst);
        launcher.endedWith = -1;
        frmLoginp *login = failedFirst ? signIn("ADMIN", "nope") : frmLoginp::instance();
        activate(login);
        QTest::keyClick(failedFirst ? login->txtUserName : login->txtPassword, Qt::Key_Escape);
        EXPECT_EQ(launcher.endedWith, 0);
        finishDeferredDeletes();
        EXPECT_FALSE(frmLoginp::isLoaded());
    }
}

TEST_F(ShellTest, EnterInUserNameMovesToPassword)
{
    frmLoginp *login = frmLoginp::instance();
    activate(login);
    login->txtUserName->setFocus();
    QTest::keyClick(login->txtUserName, Qt::Key_Return);
    EXPECT_TRUE(login->txtPassword->hasFocus());
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(ShellTest, AFailingLookUpEndsTheProgramWithTheCriticalMessage)
{
    exec("DROP TABLE masspass");
    signIn("ADMIN", "KESTO");
    ASSERT_FALSE(msg->boxes.empty());
    const QString text = msg->boxes.back().text;
    EXPECT_TRUE(text.startsWith(critical + "\n\nDatabase: " + QDir(dataDir()).filePath("korvane.db") + "\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("no such table: masspass")) << text.toStdString();
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(msg->boxes.back().title, MdlKorvane::ProgramName);
    EXPECT_EQ(launcher.endedWith, 1);
    EXPECT_TRUE(errorLog().contains("no such table: masspass"));
}

// --- A database that cannot be used stops the sign-in, saying why ---

TEST_F(ShellTest, DatabaseThatCannotBeUsedStopsTheSignInWithPathAndReason)
{
    const QString db = QDir(dataDir()).filePath("korvane.db");
    struct Case {
        const char *what;
        std::function<void()> make;
        const char *reason;
    };
    const Case cases[] = {
        {"random bytes",
         [&] {
             QFile f(db);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(30000, '\x33'));
         },
         "file is not a database"},
        {"another program's database",
         [&] {
             {
                 QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
                 other.setDatabaseName(db);
                 ASSERT_TRUE(other.open());
                 QSqlQuery(other).exec("CREATE TABLE notes (body TEXT)");
                 other.close();
             }
             QSqlDatabase::removeDatabase("other");
         },
         "not a Korvane database"},
        {"another program's file with Korvane's seven table names",
         [&] {
             {
                 QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
                 other.setDatabaseName(db);
                 ASSERT_TRUE(other.open());
                 for (const QString &table : DatabaseFile::centralTables())
                     ASSERT_TRUE(QSqlQuery(other).exec("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, note TEXT)"));
                 other.close();
             }
             QSqlDatabase::removeDatabase("other");
         },
         "belongs to another program"},
        {"no database in a folder that holds a shop's data", [] {}, "already holds a shop's data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        msg->clear();
        launcher.endedWith = -1;
        MdlKorvane::CloseConnection();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(db + suffix);
        QFile::remove(todaysCopy(dataDir()));
        c.make();
        const QByteArray before = fileBytes(db);

        signIn("ADMIN", "KESTO");
        ASSERT_EQ(msg->boxes.size(), 1u);
        const QString text = msg->boxes[0].text;
        EXPECT_TRUE(text.startsWith(critical + "\n\nDatabase: " + db + "\n")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_TRUE(text.contains(ErrorLogFile())) << text.toStdString();
        EXPECT_EQ(launcher.endedWith, 1);
        EXPECT_TRUE(errorLog().contains(c.reason));
        EXPECT_EQ(fileBytes(db), before);
        // A file that is refused is never copied over a safety copy.
        EXPECT_FALSE(QFile::exists(todaysCopy(dataDir())));
        frmLoginp::existing()->unload();
        finishDeferredDeletes();
    }
}

TEST_F(ShellTest, RestoredCopyBesideTheCrashedRunsLogOpensAsItWasAndTheLogIsSetAside)
{
    const QString db = QDir(dataDir()).filePath("korvane.db");
    const auto addItems = [&](int from, int to) {
        exec("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO item (item_nm, pack) SELECT 'Medicine ' || i, '1X10' FROM n",
             {from, to});
    };
    addItems(1, 20000); // the years before
    MdlKorvane::CloseConnection();
    QTemporaryDir aside;
    const QString morning = QDir(aside.path()).filePath("korvane12.qrb");
    DatabaseCopy::copy(db, morning); // the safety copy the day started with
    MdlKorvane::OpenConnection();
    addItems(20001, 21000);
    MdlKorvane::Checkpoint(); // the day's work, in the file
    addItems(21001, 21300);   // the last bills, still in the log when the run crashed
    QByteArray crashed[2];
    for (int i = 0; i < 2; ++i) {
        const QString name = db + (i == 0 ? "-wal" : "-shm");
        ASSERT_TRUE(QFile::copy(name, QDir(aside.path()).filePath(QFileInfo(name).fileName())));
        crashed[i] = fileBytes(name);
    }
    ASSERT_GT(crashed[0].size(), 0);
    MdlKorvane::CloseConnection();

    // The restore as it was done without the steps of the README: the copy in place, the log left.
    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QFile::copy(morning, db));
    for (const char *suffix : {"-wal", "-shm"}) {
        QFile::remove(db + suffix);
        ASSERT_TRUE(QFile::copy(QDir(aside.path()).filePath(QString("korvane.db") + suffix), db + suffix));
    }
    QFile::remove(todaysCopy(dataDir()));

    signIn("ADMIN", "KESTO");
    EXPECT_EQ(launcher.endedWith, -1);
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
    // The copy as it was, not the crashed run's items on top of it.
    EXPECT_EQ(count("item"), 20000);
    EXPECT_EQ(scalar("PRAGMA quick_check").toString(), "ok");
    // The log and its index are kept, unchanged, under dated names, and the operator is told where.
    const QStringList setAside =
        QDir(dataDir()).entryList({"korvane.db-wal-set-aside-*", "korvane.db-shm-set-aside-*"}, QDir::Files);
    ASSERT_EQ(setAside.size(), 2) << setAside.join(", ").toStdString();
    EXPECT_EQ(fileBytes(QDir(dataDir()).filePath(setAside.filter("-wal-")[0])), crashed[0]);
    EXPECT_EQ(fileBytes(QDir(dataDir()).filePath(setAside.filter("-shm-")[0])), crashed[1]);
    ASSERT_EQ(msg->boxes.size(), 2u) << msg->texts().join("|").toStdString();
    const QString told = msg->boxes[0].text;
    EXPECT_TRUE(told.startsWith("The write-ahead log beside the database " + db + " was left by an earlier run on "
                                "another file"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("the database is a copy that Korvane made")) << told.toStdString();
    EXPECT_TRUE(told.contains("It has been moved aside, unchanged, as " +
                              QDir(dataDir()).filePath(setAside.filter("-wal-")[0])))
        << told.toStdString();
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Exclamation);
    EXPECT_EQ(msg->boxes[1].text, upgradeDone);
    EXPECT_TRUE(errorLog().contains("was not applied")) << errorLog().toStdString();
    // The day's copy is of the restored file, and it passes its check.
    EXPECT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
    int accounts = 0;
    EXPECT_EQ(checkCopy(todaysCopy(dataDir()), &accounts), "ok");
}

TEST_F(ShellTest, ReadOnlyDatabaseIsSaidBeforeAnyBill)
{
    const QString name = MdlKorvane::DbConnection().connectionName();
    MdlKorvane::CloseConnection();
    {
        // What SQLite does with a file the operator's account may not write.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QDir(dataDir()).filePath("korvane.db"));
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        ASSERT_TRUE(db.open());
    }
    signIn("ADMIN", "KESTO");
    ASSERT_EQ(msg->boxes.size(), 2u);
    EXPECT_TRUE(msg->boxes[0].text.startsWith("The database " + QDir(dataDir()).filePath("korvane.db") +
                                              " is read-only: nothing can be saved in it"))
        << msg->boxes[0].text.toStdString();
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Exclamation);
    EXPECT_EQ(msg->boxes[1].text, upgradeDone);
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
}

TEST_F(ShellTest, SignInSetsShopValuesAndTheItemFilter)
{
    exec("INSERT INTO compmaster (compname, City, gstno) VALUES ('', 'Nowhere', 'X')");
    exec("INSERT INTO compmaster (compname, City, gstno) VALUES ('Sri Ganesh Medicals', 'Pune', "
         "'27ABCDE1234F1Z5')");
    exec("UPDATE setup SET choice = 'Y' WHERE code = 'MYITEM'");
    signIn("ADMIN", "KESTO");
    EXPECT_EQ(MdlKorvane::ShopTitle, "Sri Ganesh Medicals");
    EXPECT_EQ(MdlKorvane::ShopCity, "Pune");
    EXPECT_EQ(MdlKorvane::ShopGstNo, "27ABCDE1234F1Z5");
    EXPECT_EQ(MdlKorvane::ItemFilter, " and myitem = 'Y' ");
}

TEST_F(ShellTest, MyItemNoLeavesTheItemFilterEmpty)
{
    MdlKorvane::ItemFilter = "stale";
    signIn("ADMIN", "KESTO");
    EXPECT_TRUE(MdlKorvane::ItemFilter.isEmpty());
}

// --- The daily safety copy ---

TEST_F(ShellTest, SafetyCopyNamesTheDayWithoutLeadingZero)
{
    EXPECT_EQ(SafetyCopy::fileName(QDate(2026, 3, 5)), "korvane5.qrb");
    EXPECT_EQ(SafetyCopy::fileName(QDate(2026, 12, 31)), "korvane31.qrb");
}

TEST_F(ShellTest, SafetyCopyIsCheckedWithTheMainWindowUpAndKeptWhenItPasses)
{
    // Nothing is copied while the sign-in window waits for the operator.
    frmLoginp::instance();
    const QString copy = todaysCopy(dataDir());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(partFiles(dataDir()), 0);

    // The copy and its check start once the main window is up, on a thread of their own; the status bar
    // says so.
    signIn("ADMIN", "KESTO");
    ASSERT_NE(MainWindow::existing(), nullptr);
    EXPECT_TRUE(MainWindow::existing()->isVisible());
    EXPECT_EQ(MainWindow::existing()->databaseStatus(),
              "Making and checking today's safety copy of the database...");
    ASSERT_NE(SafetyCopyCheck::current(), nullptr);
    EXPECT_TRUE(SafetyCopyCheck::current()->running());
    EXPECT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
    EXPECT_EQ(MainWindow::existing()->databaseStatus(), "Today's safety copy is checked and kept: " + copy);
    EXPECT_EQ(msg->texts(), QStringList{upgradeDone});
    EXPECT_EQ(partFiles(dataDir()), 0);
    EXPECT_EQ(Settings::value("Backup/LastGoodCopy").toString(), copy);
    ASSERT_TRUE(QFile::exists(copy));
    int accounts = 0;
    EXPECT_EQ(checkCopy(copy, &accounts), "ok");
    EXPECT_EQ(accounts, 1);
    EXPECT_FALSE(QFile::exists(copy + "-wal"));

    // Later the same day: a second account, a damaged copy; the next start replaces it whole.
    addAccount("Ravi", "Secret1", "User");
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a database");
    }
    MainWindow::unload();
    finishDeferredDeletes();
    signIn("ADMIN", "KESTO");
    EXPECT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
    EXPECT_EQ(checkCopy(copy, &accounts), "ok");
    EXPECT_EQ(accounts, 2);
    EXPECT_EQ(QDir(dataDir()).entryList({"korvane*.qrb"}, QDir::Files).size(), 1);

    // A copy or a check that has not ended when the program closes is not kept; the earlier one stays.
    const QByteArray earlier = fileBytes(copy);
    MainWindow::unload();
    finishDeferredDeletes();
    signIn("ADMIN", "KESTO");
    MainWindow::unload();
    EXPECT_EQ(fileBytes(copy), earlier);
    EXPECT_EQ(partFiles(dataDir()), 0);
}

TEST_F(ShellTest, BillsSavedWhileTheDaysCopyIsMadeGoOnTheShopsFileAndNotIntoTheCopy)
{
    const QString db = QDir(dataDir()).filePath("korvane.db");
    // The copy stops half-way until the counter has saved; never longer than the test can wait.
    std::atomic_bool inTheCopy{false}, goOn{false};
    DatabaseCopy::setCopyObserver([&](qint64) {
        inTheCopy = true;
        for (int waited = 0; !goOn && waited < 30000; waited += 5)
            QThread::msleep(5);
    });
    signIn("ADMIN", "KESTO");
    for (int waited = 0; !inTheCopy && waited < 30000; waited += 10)
        QTest::qWait(10);
    ASSERT_TRUE(inTheCopy);

    // The counter saves while the copy holds the file still; the program's checkpoint leaves the log as it
    // is instead of writing into the file under the copy.
    exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')");
    MdlKorvane::Checkpoint();
    EXPECT_GT(QFileInfo(db + "-wal").size(), 0);
    goOn = true;
    EXPECT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
    DatabaseCopy::setCopyObserver(nullptr);

    EXPECT_EQ(count("doctor", "doctor_name = 'Dr. Rao'"), 1);
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copyrows");
        copy.setDatabaseName(todaysCopy(dataDir()));
        copy.setConnectOptions("QSQLITE_OPEN_READONLY");
        ASSERT_TRUE(copy.open());
        QSqlQuery q(copy);
        ASSERT_TRUE(q.exec("SELECT count(*) FROM doctor WHERE doctor_name = 'Dr. Rao'") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        q.finish();
        copy.close();
    }
    QSqlDatabase::removeDatabase("copyrows");
    EXPECT_EQ(checkCopy(todaysCopy(dataDir())), "ok");

    // Once the copy has ended the program's checkpoint empties the log again.
    MdlKorvane::Checkpoint();
    EXPECT_EQ(QFileInfo(db + "-wal").size(), 0);
}

TEST_F(ShellTest, SafetyCopyGoesToAWritableBackupRoot)
{
    QTemporaryDir root;
    Settings::setValue("Backup/Root", root.path());
    signIn("ADMIN", "KESTO");
    EXPECT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
    EXPECT_EQ(checkCopy(todaysCopy(root.path())), "ok");
    EXPECT_FALSE(QFile::exists(todaysCopy(dataDir())));
}

TEST_F(ShellTest, UnusableBackupRootFallsBackToTheDataFolder)
{
    QTemporaryDir other;
    const QString plainFile = QDir(other.path()).filePath("not-a-folder");
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString missing = QDir(other.path()).filePath("pen-drive/KorvaneB");
    for (const QString &root : {plainFile, missing}) {
        SCOPED_TRACE(root.toStdString());
        QFile::remove(todaysCopy(dataDir()));
        Settings::setValue("Backup/Root", root);
        signIn("ADMIN", "KESTO");
        EXPECT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
        EXPECT_EQ(checkCopy(todaysCopy(dataDir())), "ok");
        MainWindow::unload();
        finishDeferredDeletes();
    }
    EXPECT_FALSE(QDir(missing).exists()); // a drive that is not there is not made on the local disk
}

TEST_F(ShellTest, FailedSafetyCopyIsLoggedAndShownOnceAfterSignIn)
{
    // Something that is no file stands where the copy goes, in the only folder there is.
    ASSERT_TRUE(QDir(dataDir()).mkpath(SafetyCopy::fileName(QDate::currentDate()) + "/blocked"));
    frmLoginp *login = signIn("ADMIN", "wrong");
    EXPECT_EQ(msg->texts(), (QStringList{upgradeDone, "Invalid Login."}));

    msg->clear();
    login->txtPassword->clear();
    QTest::keyClicks(login->txtPassword, "KESTO");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    EXPECT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::NotMade);
    EXPECT_EQ(count("ErrorDesc", "FormName = 'frmLoginp'"), 1);
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
    ASSERT_EQ(msg->boxes.size(), 2u);
    EXPECT_EQ(msg->boxes[0].text, upgradeDone);
    const QString warning = msg->boxes[1].text;
    EXPECT_TRUE(warning.startsWith("Today's safety copy of the database could not be made in " + dataDir() +
                                   ".\nReason: "))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(todaysCopy(dataDir())))
        << warning.toStdString(); // the reason names the copy
    EXPECT_EQ(msg->boxes[1].icon, Msg::Icon::Exclamation);
    EXPECT_TRUE(errorLog().contains("Safety copy: "));
}

TEST_F(ShellTest, CopyThatFailedInTheBackupRootIsShownWithWhereItWentInstead)
{
    QTemporaryDir root;
    Settings::setValue("Backup/Root", root.path());
    ASSERT_TRUE(QDir(root.path()).mkpath(SafetyCopy::fileName(QDate::currentDate()) + "/blocked"));
    signIn("ADMIN", "KESTO");
    EXPECT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
    EXPECT_EQ(checkCopy(todaysCopy(dataDir())), "ok");
    ASSERT_EQ(msg->boxes.size(), 2u);
    const QString warning = msg->boxes[1].text;
    EXPECT_TRUE(warning.startsWith("Today's safety copy of the database could not be made in " + root.path()))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains("It was made in the data folder instead: " + todaysCopy(dataDir())))
        << warning.toStdString();
}

TEST_F(ShellTest, CopyThatFailsItsCheckKeepsTheOlderCopyAndStopsEveryWrite)
{
    const QString db = QDir(dataDir()).filePath("korvane.db");
    signIn("ADMIN", "KESTO"); // the copy of a sound database, made earlier today
    ASSERT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
    const QString copy = todaysCopy(dataDir());
    const QByteArray earlier = fileBytes(copy);
    ASSERT_EQ(checkCopy(copy), "ok");
    MainWindow::unload();
    finishDeferredDeletes();

    // Damage where no sign-in looks and the copy carries it on: the list of free pages.
    exec("CREATE TABLE scratch (t TEXT)");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
         "INSERT INTO scratch SELECT printf('%.2000c', 'x') FROM n");
    exec("DROP TABLE scratch");
    MdlKorvane::CloseConnection();
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray header = f.read(100);
        const int pageSize = (uchar(header[16]) << 8 | uchar(header[17])) == 1
                                 ? 65536
                                 : (uchar(header[16]) << 8 | uchar(header[17]));
        const quint32 trunk = quint32(uchar(header[32])) << 24 | quint32(uchar(header[33])) << 16 |
                              quint32(uchar(header[34])) << 8 | quint32(uchar(header[35]));
        ASSERT_GT(trunk, 1u);
        ASSERT_TRUE(f.seek(qint64(trunk - 1) * pageSize));
        f.write(QByteArray("\x7f\xff\xff\xf0", 4)); // the next trunk page: far beyond the file
    }

    msg->clear();
    signIn("ADMIN", "KESTO");
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
    ASSERT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Damaged);
    EXPECT_EQ(fileBytes(copy), earlier);
    ASSERT_EQ(msg->boxes.size(), 2u) << msg->texts().join("|").toStdString();
    EXPECT_EQ(msg->boxes[0].text, upgradeDone);
    const QString warning = msg->boxes[1].text;
    EXPECT_TRUE(warning.startsWith("The database " + db + " is damaged.")) << warning.toStdString();
    EXPECT_TRUE(warning.contains("The newest safety copy that passed its check is " + copy + ", made "))
        << warning.toStdString();
    EXPECT_TRUE(errorLog().contains("failed its check, so it was not kept"));
    EXPECT_EQ(partFiles(dataDir()), 0);
    EXPECT_TRUE(MdlKorvane::WritesStopped());
}

TEST_F(ShellTest, DamagedDatabaseTakesNoWriteOnceItsCopyFailsTheCheck)
{
    const QString db = QDir(dataDir()).filePath("korvane.db");
    DamagedFile::fillWithAShopsRows();
    // A sound day: its copy is checked once the main window is up, and kept.
    signIn("ADMIN", "KESTO");
    ASSERT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Kept);
    const QString goodCopy = todaysCopy(dataDir());
    const QByteArray good = fileBytes(goodCopy);
    MainWindow::unload();
    finishDeferredDeletes();
    MdlKorvane::CloseConnection();

    // 4 KiB of random bytes in the middle of the file, over a table page and an index page.
    const QString damage = DamagedFile::damageTheMiddle(db);
    ASSERT_FALSE(damage.isEmpty());

    // The next start signs in (the look at the file finds nothing) and checks the day's copy with the main
    // window up.
    msg->clear();
    signIn("ADMIN", "KESTO");
    ASSERT_NE(MainWindow::existing(), nullptr);
    EXPECT_TRUE(MainWindow::existing()->isVisible());
    EXPECT_EQ(MainWindow::existing()->databaseStatus(),
              "Making and checking today's safety copy of the database...");
    ASSERT_EQ(waitForTheCopysCheck(), SafetyCopyCheck::Outcome::Damaged) << damage.toStdString();
    const QByteArray stopped = DamagedFile::digest(db);
    EXPECT_TRUE(MdlKorvane::WritesStopped());
    ASSERT_EQ(msg->boxes.size(), 2u) << msg->texts().join("|").toStdString();
    EXPECT_EQ(msg->boxes[0].text, upgradeDone);
    const QString told = msg->boxes[1].text;
    EXPECT_TRUE(told.startsWith("The database " + db + " is damaged. Korvane has stopped saving anything in it"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("\n\nReason: Today's safety copy of it, every page copied as it is, failed "
                              "SQLite's check: "))
        << told.toStdString();
    EXPECT_TRUE(told.contains("The newest safety copy that passed its check is " + goodCopy + ", made "))
        << told.toStdString();
    EXPECT_TRUE(told.contains("\"Restoring a safety copy\" in the README")) << told.toStdString();
    EXPECT_EQ(msg->boxes[1].icon, Msg::Icon::Critical);
    EXPECT_EQ(MainWindow::existing()->databaseStatus(), "The database is damaged: nothing can be saved in it.");
    // The copy that failed is not kept; the good one is as it was.
    EXPECT_EQ(fileBytes(goodCopy), good);
    EXPECT_EQ(partFiles(dataDir()), 0);
    EXPECT_TRUE(errorLog().contains("is damaged; nothing more is saved in it"));

    // Every writer is refused in so many words, and nothing reaches the file or its log.
    msg->clear();
    ASSERT_TRUE(Screens::open("FrmadminSecurity"));
    FrmadminSecurity *password = FrmadminSecurity::existing();
    QTest::keyClicks(password->TxtPassword, "KESTO");
    QTest::keyClicks(password->TxtNewpassword, "n3w pass");
    QTest::keyClicks(password->TxtConfirmPassword, "n3w pass");
    password->CmdSave->click();
    ASSERT_EQ(msg->boxes.size(), 1u) << msg->texts().join("|").toStdString();
    EXPECT_TRUE(msg->boxes[0].text.startsWith("Nothing can be saved: the database " + db + " is damaged"))
        << msg->boxes[0].text.toStdString();
    try {
        Sql::exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')");
        ADD_FAILURE() << "written";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.description.startsWith("Nothing can be saved")) << e.description.toStdString();
    }
    MdlKorvane::Checkpoint();
    MdlKorvane::CloseConnection();
    EXPECT_EQ(DamagedFile::digest(db), stopped);

    // Every later start opens the same file without writing, says so at once and copies nothing over the
    // good copy.
    MainWindow::unload();
    finishDeferredDeletes();
    msg->clear();
    signIn("ADMIN", "KESTO");
    EXPECT_EQ(SafetyCopyCheck::current(), nullptr);
    ASSERT_EQ(msg->boxes.size(), 1u) << msg->texts().join("|").toStdString();
    EXPECT_TRUE(msg->boxes[0].text.startsWith("The database " + db + " is damaged.")) << msg->boxes[0].text.toStdString();
    EXPECT_TRUE(msg->boxes[0].text.contains("failed SQLite's check")) << msg->boxes[0].text.toStdString();
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
    EXPECT_TRUE(MdlKorvane::WritesStopped());
    EXPECT_EQ(MainWindow::existing()->databaseStatus(), "The database is damaged: nothing can be saved in it.");
    EXPECT_EQ(fileBytes(goodCopy), good);
    EXPECT_EQ(partFiles(dataDir()), 0);
    MdlKorvane::CloseConnection();
    EXPECT_EQ(DamagedFile::digest(db), stopped);
}
