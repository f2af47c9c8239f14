#include "shelltest.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "shell/frmchild_previos.h"
#include "shell/frmloginp.h"
#include "shell/main.h"
#include "shell/safetycopy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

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
    ASSERT_NE(main::existing(), nullptr);
    EXPECT_TRUE(main::existing()->isVisible());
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
    EXPECT_EQ(main::existing(), nullptr);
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
    EXPECT_EQ(main::existing(), nullptr);
}

TEST_F(ShellTest, OfTwoAccountsOfOneNameThePasswordChoosesWhichSignsIn)
{
    addAccount("Asha", "first", "User");
    addAccount("Asha", "second", "Admin");
    signIn("asha", "second");
    EXPECT_EQ(MdlKorvane::LoginUser, "Asha");
    EXPECT_EQ(MdlKorvane::LoginRole, "Admin");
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
    EXPECT_EQ(msg->boxes.back().text, "Programme Performed Critical Operaton.");
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(msg->boxes.back().title, MdlKorvane::ProgramName);
    EXPECT_EQ(launcher.endedWith, 1);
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

TEST_F(ShellTest, SafetyCopyIsASoundDatabaseAndIsReplacedTheSameDay)
{
    frmLoginp::instance();
    const QString copy = todaysCopy(dataDir());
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
    frmLoginp::existing()->unload();
    finishDeferredDeletes();
    frmLoginp::instance();
    EXPECT_EQ(checkCopy(copy, &accounts), "ok");
    EXPECT_EQ(accounts, 2);
    EXPECT_EQ(QDir(dataDir()).entryList({"korvane*.qrb"}, QDir::Files).size(), 1);
}

TEST_F(ShellTest, SafetyCopyGoesToAWritableBackupRoot)
{
    QTemporaryDir root;
    Settings::setValue("Backup/Root", root.path());
    frmLoginp::instance();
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
        frmLoginp *login = frmLoginp::instance();
        EXPECT_EQ(checkCopy(todaysCopy(dataDir())), "ok");
        login->unload();
        finishDeferredDeletes();
    }
    EXPECT_FALSE(QDir(missing).exists()); // a drive that is not there is not made on the local disk
}

TEST_F(ShellTest, FailedSafetyCopyIsLoggedAndSignInGoesOn)
{
    // Something that is no file stands where the copy goes, in the only folder there is.
    ASSERT_TRUE(QDir(dataDir()).mkpath(SafetyCopy::fileName(QDate::currentDate()) + "/blocked"));
    signIn("ADMIN", "KESTO");
    EXPECT_EQ(count("ErrorDesc", "FormName = 'frmLoginp'"), 1);
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
    EXPECT_EQ(msg->texts(), QStringList{upgradeDone});
}
