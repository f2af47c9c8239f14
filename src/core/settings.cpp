#include "settings.h"
#include "platform/files/datafolder.h"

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
QString updatePublicKey() { return value("Update/PublicKey", QString()).toString(); }

} // namespace Settings
