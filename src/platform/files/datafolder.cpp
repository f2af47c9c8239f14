#include "datafolder.h"

#include <QDir>
#include <QStandardPaths>

namespace DataFolder {

QString path()
{
    QString dir = qEnvironmentVariable("KORVANE_HOME");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::home().filePath(".korvane");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString file(const QString &name) { return QDir(path()).filePath(name); }

QString subfolder(const QString &name)
{
    const QString dir = file(name);
    QDir().mkpath(dir);
    return dir;
}

QString settingsFile() { return file(QStringLiteral("korvane.ini")); }
QString databaseFile() { return file(QStringLiteral("korvane.db")); }

QString backupFolder()
{
    const QString dir = qEnvironmentVariable("KORVANE_BACKUP");
    if (!dir.isEmpty() && QDir(dir).exists()) return QDir(dir).absolutePath();
    return path();
}

} // namespace DataFolder
