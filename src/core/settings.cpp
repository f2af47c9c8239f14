/*
 * Reads and writes single keys of an INI file through a QSettings opened anew on each call, so
 * nothing is cached between calls. The named getters are value() with a fixed key and a fallback
 * used when that key is absent.
 */
#include "settings.h"
#include "platform/files/datafolder.h"

#include <QDateTime>
#include <QSettings>

namespace Settings {

QVariant value(const QString &key, const QVariant &fallback)
{
    QSettings s(DataFolder::settingsFile(), QSettings::IniFormat);
    return s.value(key, fallback);
}

void setValue(const QString &key, const QVariant &v)
{
    QSettings s(DataFolder::settingsFile(), QSettings::IniFormat);
    s.setValue(key, v);
}

QString firstUser() { return value("Login/User", "ADMIN").toString(); }
QString firstPassword() { return value("Login/Password", "KESTO").toString(); }
QString backupRoot() { return value("Backup/Root", QString()).toString(); }
QString updateServer() { return value("Update/Server", QString()).toString(); }
QString databaseInUseSince() { return value("Database/InUseSince", QString()).toString(); }

void markDatabaseInUse()
{
    // A date already stored stays, so repeated calls keep the first one.
    if (!databaseInUseSince().isEmpty()) return;
    setValue("Database/InUseSince", QDateTime::currentDateTime().toString(Qt::ISODate));
}

} // namespace Settings
