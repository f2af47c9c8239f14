// Pictures of the program as the operator sees it, taken by hand for the documentation:
//   KORVANE_SCREENSHOT=docs/main-window.png xvfb-run -a -s "-screen 0 1366x768x24" \
//       env QT_QPA_PLATFORM=xcb build/tests/shell/test_shell --gtest_filter='Screenshot.*'
// KORVANE_SCREENSHOT_SIGNIN names a picture of the sign-in screen as well. Without KORVANE_SCREENSHOT the
// test does nothing.
#include "shelltest.h"
#include "shell/frmloginp.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

TEST_F(ShellTest, ScreenshotOfTheMainWindow)
{
    const QString file = qEnvironmentVariable("KORVANE_SCREENSHOT");
    if (file.isEmpty()) GTEST_SKIP() << "set KORVANE_SCREENSHOT to a file name to take the picture";
    addAccount("Meena", "Counter#1", "Admin");
    if (const QString signInFile = qEnvironmentVariable("KORVANE_SCREENSHOT_SIGNIN"); !signInFile.isEmpty()) {
        frmLoginp *login = frmLoginp::instance();
        activate(login);
        QTest::qWait(300);
        EXPECT_TRUE(login->grab().save(signInFile));
    }
    signIn("Meena", "Counter#1");
    MainWindow *m = MainWindow::existing();
    ASSERT_NE(m, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    m->setGeometry(screen);
    QTest::qWait(300);
    EXPECT_TRUE(m->grab().save(file));
}
