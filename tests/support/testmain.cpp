// Runs a folder's tests inside one application object, headless.
#include "core/errors.h"
#include "platform/ui/msgrecorder.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    Trap::installUncaughtHandler();
    // An answer scripted for a box that never came fails the test: left queued, it would answer some
    // later box the test never meant to answer.
    MsgRecorder::setUnusedHandler([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
