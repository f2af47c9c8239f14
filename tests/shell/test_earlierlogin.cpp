#include "shelltest.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "shell/earlierlogin.h"
#include "shell/frmlogin.h"
#include "shell/frmlogin1.h"
#include "shell/frmlogin_vx.h"
#include "shell/mainwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace
{

void finishDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Window {
    const char *name;
    std::function<EarlierLogin *()> open;
    QString failureTitle;
    bool prefilled;
};

const Window windows[] = {
    {"frmLogin_VX", [] { return frmLogin_VX::instance(); }, "Quarn Korvane 1.1", true},
    {"frmLogin1", [] { return frmLogin1::instance(); }, "Quarn Korvane 1.1", true},
    {"frmLogin", [] { return frmLogin::instance(); }, "korvane", false},
};

class EarlierSignIn : public ShellTest
{
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        addAccount("Ravi", "Secret1", "User");
    }
    void TearDown() override
    {
        EarlierLogin::setToday(nullptr);
        ShellTest::TearDown();
    }
    // A new run: no main window, no shared values, no message yet.
    void freshRun()
    {
        FormBase::unloadAll();
        MainWindow::unload();
        MdlKorvane::ResetSharedValues();
        msg->clear();
        launcher.endedWith = -1;
    }
    EarlierLogin *signInAt(const Window &w, const QString &user, const QString &password)
    {
        EarlierLogin *s = w.open();
        activate(s);
        s->userBox->clear();
        s->userBox->setFocus();
        QTest::keyClicks(s->userBox, user);
        QTest::keyClick(s->userBox, Qt::Key_Return);
        EXPECT_TRUE(s->passwordBox->hasFocus());
        s->passwordBox->clear();
        QTest::keyClicks(s->passwordBox, password);
        QTest::keyClick(s->passwordBox, Qt::Key_Return);
        return s;
    }
};

} // namespace

TEST_F(EarlierSignIn, RightPasswordSetsRoleAndShopButNotTheUserOrGstNumber)
{
    exec("INSERT INTO compmaster (compname, City, gstno) VALUES ('Sri Ganesh Medicals', 'Pune', '27ABCDE')");
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        freshRun();
        MdlKorvane::ShopGstNo = "as before";
        EarlierLogin *s = signInAt(w, "ravi", "Secret1"); // the name in another case
        EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join("|").toStdString();
        EXPECT_EQ(s->UserName, "Ravi");
        EXPECT_EQ(MdlKorvane::LoginRole, "User");
        EXPECT_TRUE(MdlKorvane::LoginUser.isEmpty());
        EXPECT_EQ(MdlKorvane::ShopTitle, "Sri Ganesh Medicals");
        EXPECT_EQ(MdlKorvane::ShopCity, "Pune");
        EXPECT_EQ(MdlKorvane::ShopGstNo, "as before");
        finishDeferredDeletes();
        ASSERT_NE(MainWindow::existing(), nullptr);
        EXPECT_TRUE(MainWindow::existing()->isVisible());
        EXPECT_FALSE(MainWindow::existing()->menuEnabled("MnuUser")); // the role switch ran for "User"
        EXPECT_EQ(launcher.endedWith, -1);
    }
}

TEST_F(EarlierSignIn, WrongPasswordOrOneInAnotherCaseIsRefused)
{
    for (const Window &w : windows) {
        for (const char *password : {"wrong", "secret1"}) {
            SCOPED_TRACE(std::string(w.name) + " / " + password);
            freshRun();
            signInAt(w, "Ravi", password);
            ASSERT_EQ(msg->boxes.size(), 1u);
            EXPECT_EQ(msg->boxes[0].text, "Invalid Login.");
            EXPECT_EQ(msg->boxes[0].title, "Login");
            EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
            finishDeferredDeletes();
            EXPECT_EQ(MainWindow::existing(), nullptr);
            EXPECT_TRUE(MdlKorvane::LoginRole.isEmpty());
            EXPECT_EQ(launcher.endedWith, -1);
        }
    }
}

TEST_F(EarlierSignIn, PrefillComesFromTheFirstAccountSetting)
{
    Settings::setValue("Login/Password", "Open5esame");
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        freshRun();
        EarlierLogin *s = w.open();
        EXPECT_EQ(s->userBox->text(), w.prefilled ? "ADMIN" : "");
        EXPECT_EQ(s->passwordBox->text(), w.prefilled ? "Open5esame" : "");
        EXPECT_EQ(s->passwordBox->echoMode(), QLineEdit::Password);
    }
}

TEST_F(EarlierSignIn, Login1MasksTheNameTakesFourteenCharactersAndMarksItsSource)
{
    frmLogin1 *s = frmLogin1::instance();
    EXPECT_EQ(MdlKorvane::LoginSource, "Login1");
    EXPECT_EQ(s->userBox->objectName(), "TxtUserName");
    EXPECT_EQ(s->userBox->echoMode(), QLineEdit::Password);
    activate(s);
    s->userBox->clear();
    s->userBox->setFocus();
    QTest::keyClicks(s->userBox, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(s->userBox->text(), "ABCDEFGHIJKLMN");
    frmLogin *plain = frmLogin::instance();
    plain->userBox->setFocus();
    QTest::keyClicks(plain->userBox, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(plain->userBox->text(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(EarlierSignIn, BackupOnStartCopiesTheDatabaseAsQvAndTheDay)
{
    struct Case {
        const char *choice; // nullptr: no BAKONSTART row
        bool intoRoot;
        bool copied;
    } cases[] = {
        {"Y", false, true},
        {"Y", true, true},
        {"N", false, false},
        {nullptr, false, false},
    };
    EarlierLogin::setToday([] { return QDate(2026, 12, 3); });
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.choice ? c.choice : "no row") << " root " << c.intoRoot);
        freshRun();
        QTemporaryDir root;
        Settings::setValue("Backup/Root", c.intoRoot ? root.path() : QString());
        exec("DELETE FROM setup WHERE code = 'BAKONSTART'");
        if (c.choice)
            exec("INSERT INTO setup (Details, Code, Choice) VALUES ('F', 'BAKONSTART', ?)", {c.choice});
        QFile::remove(QDir(dataDir()).filePath("QV3.qrb"));

        frmLogin_VX::instance();
        const QString folder = c.intoRoot ? root.path() : dataDir();
        EXPECT_EQ(QFileInfo::exists(QDir(folder).filePath("QV3.qrb")), c.copied);
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("QV03.qrb")));
        if (c.intoRoot) EXPECT_FALSE(QFileInfo::exists(QDir(dataDir()).filePath("QV3.qrb")));
        EXPECT_TRUE(msg->boxes.empty());
        EXPECT_EQ(launcher.endedWith, -1);
    }
}

TEST_F(EarlierSignIn, NoNamedShopLeavesTheShopValuesAsTheyWere)
{
    exec("DELETE FROM compmaster");
    exec("INSERT INTO compmaster (compname, City) VALUES ('', 'Nowhere')");
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        freshRun();
        MdlKorvane::ShopTitle = "Earlier Shop";
        signInAt(w, "Ravi", "Secret1");
        EXPECT_TRUE(msg->boxes.empty());
        EXPECT_EQ(MdlKorvane::ShopTitle, "Earlier Shop");
        EXPECT_EQ(MdlKorvane::LoginRole, "User");
        EXPECT_EQ(launcher.endedWith, -1);
    }
}

TEST_F(EarlierSignIn, FailureEndsTheProgramWithTheWindowsTitle)
{
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        freshRun();
        EarlierLogin *s = w.open();
        exec("ALTER TABLE masspass RENAME TO masspass_gone");
        activate(s);
        s->passwordBox->setFocus();
        QTest::keyClick(s->passwordBox, Qt::Key_Return);
        exec("ALTER TABLE masspass_gone RENAME TO masspass");
        ASSERT_EQ(msg->boxes.size(), 1u);
        EXPECT_EQ(msg->boxes[0].text, "Programme Performed Critical Operaton.");
        EXPECT_EQ(msg->boxes[0].title, w.failureTitle);
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
        EXPECT_EQ(launcher.endedWith, 1);
    }
}

TEST_F(EarlierSignIn, EscapeClosesAndEndsTheProgramExceptFromLogin1sBoxes)
{
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        freshRun();
        EarlierLogin *s = w.open();
        activate(s);
        s->userBox->setFocus();
        QTest::keyClick(s->userBox, Qt::Key_Escape);
        finishDeferredDeletes();
        const bool login1 = std::string(w.name) == "frmLogin1";
        EXPECT_EQ(launcher.endedWith, login1 ? -1 : 0);
        if (login1) {
            ASSERT_TRUE(frmLogin1::isLoaded());
            frmLogin1::existing()->close(); // its close box
            finishDeferredDeletes();
            EXPECT_FALSE(frmLogin1::isLoaded());
            EXPECT_EQ(launcher.endedWith, 0);
        }
    }
}
