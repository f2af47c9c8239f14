#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/updatedatabase.h"
#include "platform/files/datafolder.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    Trap::installUncaughtHandler();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Korvane"));
    auto *label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    const bool ok = Trap::procedure(QStringLiteral("Main"), [] {
        MdlKorvane::OpenConnection();
        RunUpgradeSteps();
    });
    label->setText(ok ? QStringLiteral("Database ready: %1").arg(DataFolder::databaseFile())
                      : QStringLiteral("The database could not be opened."));
    window.resize(800, 500);
    window.show();
    return app.exec();
}
