#include "core/errors.h"
#include "shell/frmloginp.h"
#include "shell/shellscreens.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    Trap::installUncaughtHandler();

    // Every subsystem publishes its screens before the first window opens.
    registerShellScreens();

    frmLoginp::instance()->showForm();
    return app.exec();
}
