#include "shelltest.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "shell/centerimage.h"
#include "shell/dialog.h"
#include "shell/frmabout.h"
#include "shell/frmsplash.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace
{

void finishDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SmallWindows : public ShellTest
{
  protected:
    MainWindow *mainWindowFor(const QString &role)
    {
        MdlKorvane::LoginRole = role;
        MainWindow *m = MainWindow::instance();
        m->show();
        return m;
    }
    // Chooses the hidden "&About" item as if it were shown.
    void chooseAbout()
    {
        QAction *about = MainWindow::existing()->menuItem("mnuabout");
        ASSERT_NE(about, nullptr);
        EXPECT_FALSE(about->isVisible());
        about->setVisible(true);
        ASSERT_TRUE(about->isEnabled());
        about->trigger();
        about->setVisible(false);
    }
};

} // namespace

TEST(CenterImage, HalvesTheDifferenceTowardZero)
{
    struct Case {
        QSize window, picture;
        QPoint at;
    } cases[] = {
        {{201, 301}, {100, 200}, {50, 50}},   // odd differences of 101: the half is dropped
        {{100, 200}, {201, 301}, {-50, -50}}, // a larger picture: -101 halves to -50, partly out of view
        {{800, 600}, {400, 300}, {200, 150}},
        {{640, 480}, {640, 480}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        EXPECT_EQ(CenterImage(c.window, c.picture), c.at);
    }
}

TEST(SetDateFormat, GivesTheProgramDayMonthYearAndA24HourClock)
{
    EXPECT_TRUE(MdlKorvane::SetDateFormat());
    EXPECT_EQ(Dates::show(QDate(2026, 3, 4)), "04/03/2026");
    const QString now = Dates::nowTime();
    EXPECT_TRUE(QTime::fromString(now, "HH:mm:ss").isValid()) << now.toStdString();
}

TEST_F(SmallWindows, AboutBoxFromItsHiddenMenuItemClosesOnEnterAndOnEscape)
{
    mainWindowFor("Admin");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        chooseAbout();
        ASSERT_TRUE(frmAbout::isLoaded());
        frmAbout *about = frmAbout::existing();
        activate(about);
        EXPECT_EQ(about->lblVersion->text(), "4.000" + QString(53, ' '));
        // The key goes where the about box holds its focus.
        ASSERT_EQ(about->focusWidget(), about->cmdOK);
        QTest::keyClick(about->cmdOK, key);
        finishDeferredDeletes();
        EXPECT_FALSE(frmAbout::isLoaded());
    }
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(SmallWindows, AboutBoxSaysSystemInformationIsUnavailable)
{
    frmAbout *about = frmAbout::instance();
    activate(about);
    about->cmdSysInfo->click();
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::None);
    EXPECT_EQ(msg->boxes[0].title, Msg::appTitle());
    EXPECT_TRUE(frmAbout::isLoaded());
    // Enter on the focused System Info button presses that button, not OK.
    about->cmdSysInfo->setFocus();
    QTest::keyClick(about->cmdSysInfo, Qt::Key_Return);
    EXPECT_EQ(msg->boxes.size(), 2u);
    finishDeferredDeletes();
    EXPECT_TRUE(frmAbout::isLoaded());
}

TEST_F(SmallWindows, GoodbyeCancelKeepsItOpenAndOkClosesTheMainWindow)
{
    MainWindow *m = mainWindowFor("User");
    m->ShowGoodbye();
    ASSERT_TRUE(Dialog::isLoaded());
    Dialog *d = Dialog::existing();
    m->showMinimized();
    d->CancelButton->click();
    finishDeferredDeletes();
    EXPECT_TRUE(Dialog::isLoaded());
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(m->isMinimized());
    EXPECT_EQ(launcher.endedWith, -1);

    // The exit question was never answered in this run: the main window's close ends the program.
    d->OKButton->click();
    finishDeferredDeletes();
    EXPECT_FALSE(Dialog::isLoaded());
    EXPECT_EQ(launcher.endedWith, 0);
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(SmallWindows, GoodbyeOkFollowsTheMainWindowsExitQuestion)
{
    MainWindow *m = mainWindowFor("User");
    msg->answer(Msg::Answer::No); // "E&xit" answered No
    m->mnuexit_Click();
    msg->answer(Msg::Answer::No); // asked again by the close: the window stays
    m->ShowGoodbye();
    Dialog::existing()->OKButton->click();
    finishDeferredDeletes();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to exit?", "Do you want to exit?"}));
    EXPECT_EQ(launcher.endedWith, -1);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(Dialog::isLoaded());
}

TEST_F(SmallWindows, SplashGoesOnACharacterKeyAndBringsUpTheMainWindow)
{
    MdlKorvane::LoginRole = "Admin";
    frmSplash *splash = frmSplash::instance();
    activate(splash);
    QTest::keyClick(splash, Qt::Key_Shift); // no character
    finishDeferredDeletes();
    EXPECT_TRUE(frmSplash::isLoaded());
    EXPECT_EQ(MainWindow::existing(), nullptr);
    QTest::keyClick(splash, Qt::Key_X);
    finishDeferredDeletes();
    EXPECT_FALSE(frmSplash::isLoaded());
    ASSERT_NE(MainWindow::existing(), nullptr);
    EXPECT_TRUE(MainWindow::existing()->isVisible());
}
