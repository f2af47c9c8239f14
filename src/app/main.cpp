#include "app/everyscreen.h"
#include "core/errors.h"
#include "shell/frmloginp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    Trap::installUncaughtHandler();

    // Every subsystem publishes its screens before the first window opens.
    registerEveryScreen();

    // A data folder that another running Korvane works on is left alone: the start says so and ends.
    if (!frmLoginp::holdDataFolder()) return 1;
    frmLoginp::instance()->showForm();
    return app.exec();
}
