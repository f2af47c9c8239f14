#include "shelltest.h"
#include "core/passwords.h"
#include "shell/frmloginp.h"
#include "shell/mainwindow.h"
#include "shell/shellscreens.h"
#include "platform/ui/screens.h"

#include <QLineEdit>
#include <QTest>

void ShellTest::SetUp()
{
    KorvaneTest::SetUp();
    launcher.folder = programDir.path();
    ProgramLauncher::setCurrent(&launcher);
    frmLoginp::setOnlineProbe([] { return false; });
    Screens::clear();
    registerShellScreens();
}

void ShellTest::TearDown()
{
    MainWindow::unload();
    ProgramLauncher::setCurrent(nullptr);
    frmLoginp::setOnlineProbe(nullptr);
    Screens::clear();
    KorvaneTest::TearDown();
}

frmLoginp *ShellTest::signIn(const QString &user, const QString &password)
{
    frmLoginp *login = frmLoginp::instance();
    activate(login);
    login->txtUserName->clear();
    QTest::keyClicks(login->txtUserName, user);
    login->txtPassword->clear();
    QTest::keyClicks(login->txtPassword, password);
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    return login;
}

void ShellTest::addAccount(const QString &user, const QString &password, const QString &role)
{
    exec("INSERT INTO masspass ([user], [password], userrole) VALUES (?, ?, ?)",
         {user, Passwords::hash(password), role});
}
