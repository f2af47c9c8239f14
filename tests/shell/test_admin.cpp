#include "shelltest.h"
#include "core/mdlkorvane.h"
#include "core/passwords.h"
#include "platform/ui/screens.h"
#include "shell/frmadminsecurity.h"
#include "shell/frmbackup.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace
{

class AdminScreensTest : public ShellTest
{
  protected:
    QString storedPassword(const QString &user)
    {
        return scalar("SELECT [password] FROM masspass WHERE [user] = ?", {user}).toString();
    }
    void type(QLineEdit *box, const QString &text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
};

} // namespace

TEST_F(AdminScreensTest, ChangePasswordChecksTheCurrentOneAndStoresOnlyAHash)
{
    addAccount("Ravi", "Secret1", "User");
    MdlKorvane::LoginUser = "Ravi";
    ASSERT_TRUE(Screens::open("FrmadminSecurity"));
    FrmadminSecurity *f = FrmadminSecurity::existing();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TxtUserName->text(), "Ravi");
    EXPECT_TRUE(f->TxtUserName->isReadOnly());
    for (QLineEdit *box : {f->TxtPassword, f->TxtNewpassword, f->TxtConfirmPassword})
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);

    struct Step {
        const char *current, *fresh, *confirm, *message;
    };
    const Step steps[] = {
        {"SECRET1", "n3w", "n3w", "Current Password is wrong."}, // letter case counts here
        {"Secret1", "", "", "Fill all the values"},
        {"Secret1", "n3w", "", "New Password and confirm password do not mached."},
        {"Secret1", "n3w", "N3W", "New Password and confirm password do not mached."},
        {"Secret1", "n3w pass", "n3w pass", "Password changed."},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.message);
        msg->clear();
        type(f->TxtPassword, s.current);
        type(f->TxtNewpassword, s.fresh);
        type(f->TxtConfirmPassword, s.confirm);
        f->CmdSave->click();
        ASSERT_EQ(msg->boxes.size(), 1u);
        EXPECT_EQ(msg->boxes[0].text, s.message);
        EXPECT_EQ(msg->boxes[0].title, "Change Password");
    }
    const QString stored = storedPassword("Ravi");
    EXPECT_TRUE(Passwords::isHash(stored));
    EXPECT_FALSE(stored.contains("n3w"));
    EXPECT_TRUE(Passwords::verify(stored, "n3w pass"));
    EXPECT_FALSE(Passwords::verify(stored, "Secret1"));
    EXPECT_TRUE(FrmadminSecurity::isLoaded()); // the window stays open

    f->CmdCancel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FrmadminSecurity::isLoaded());
}

TEST_F(AdminScreensTest, ChangedPasswordSignsIn)
{
    MdlKorvane::LoginUser = "ADMIN";
    FrmadminSecurity *f = FrmadminSecurity::instance();
    type(f->TxtPassword, "KESTO");
    type(f->TxtNewpassword, "Shop'2026");
    type(f->TxtConfirmPassword, "Shop'2026");
    f->CmdSave->click();
    EXPECT_EQ(msg->last(), "Password changed.");
    msg->clear();
    signIn("admin", "KESTO");
    EXPECT_EQ(msg->last(), "Invalid Login.");
    signIn("admin", "Shop'2026");
    EXPECT_EQ(MdlKorvane::LoginUser, "ADMIN");
}

TEST_F(AdminScreensTest, BackupWritesASoundCopyWhereTheOwnerChose)
{
    QTemporaryDir target;
    ASSERT_TRUE(Screens::open("frmbackup"));
    frmbackup *f = frmbackup::existing();

    f->Command1->click();
    EXPECT_EQ(msg->last(), "Please Enter File Name.");
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(msg->boxes.back().title, "Quarn Backup");

    msg->answerFile(target.path());
    f->Dir1Browse->click();
    EXPECT_EQ(f->Dir1->text(), target.path());
    QTest::keyClicks(f->Text1, "shop-backup.db");
    msg->clear();
    f->Command1->click();
    EXPECT_EQ(msg->texts(), QStringList{"Backup Completed."});
    const QString copy = QDir(target.path()).filePath("shop-backup.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "backupcheck");
        db.setDatabaseName(copy);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("SELECT count(*) FROM masspass") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase("backupcheck");
}

TEST_F(AdminScreensTest, BackupReportsAFailedCopyAndNeverOverwritesTheDatabase)
{
    frmbackup *f = frmbackup::instance();
    const QString missing = QDir(dataDir()).filePath("no/such/folder");
    struct Case {
        QString folder, name;
    };
    const Case cases[] = {{missing, "copy.db"}, {dataDir(), "korvane.db"}, {dataDir(), "korvane.db-wal"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        msg->clear();
        f->Dir1->setText(c.folder);
        f->Text1->setText(c.name);
        f->Command1->click();
        ASSERT_EQ(msg->boxes.size(), 1u);
        EXPECT_TRUE(msg->boxes[0].text.startsWith("Backup failed.")) << msg->boxes[0].text.toStdString();
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
    }
    EXPECT_EQ(count("masspass"), 1); // the database is still the one in use
}
