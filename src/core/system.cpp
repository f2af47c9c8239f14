/*
 * Asks the system's network backend first and looks through the interfaces only when that gives no
 * answer.
 */
#include "system.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

bool IsOnline()
{
    if (QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance()) {
        const auto r = QNetworkInformation::instance()->reachability();
        // Local or site reachability counts as offline here; only Unknown goes on to the interface
        // scan.
        if (r != QNetworkInformation::Reachability::Unknown)
            return r == QNetworkInformation::Reachability::Online;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
            !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}
