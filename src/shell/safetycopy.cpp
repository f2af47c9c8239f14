#include "safetycopy.h"
#include "databasecopy.h"
#include "core/apperror.h"
#include "core/databasefile.h"
#include "core/settings.h"
#include "platform/files/datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace SafetyCopy
{
namespace
{
bool usable(const QString &dir)
{
    if (dir.isEmpty()) return false;
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}
} // namespace

QString fileName(const QDate &day)
{
    return DatabaseFile::safetyCopyName(day);
}

QString folder()
{
    for (const QString &dir : {Settings::backupRoot(), qEnvironmentVariable("KORVANE_BACKUP")})
        if (usable(dir)) return QDir(dir).absolutePath();
    return DataFolder::path();
}

QString make(const QDate &day, QString *problem)
{
    return makeNamed(fileName(day), problem);
}

QString makeNamed(const QString &name, QString *problem)
{
    const QString first = folder();
    const QString target = QDir(first).filePath(name);
    try {
        DatabaseCopy::copyDatabaseTo(target);
        return target;
    } catch (const AppError &e) {
        const QString dataFolder = DataFolder::path();
        // A copy that failed its check would fail it in any folder: the database needs attention.
        if (e.number == DatabaseCopy::DamagedCopy || QDir(first) == QDir(dataFolder)) throw;
        const QString second = QDir(dataFolder).filePath(name);
        try {
            DatabaseCopy::copyDatabaseTo(second);
        } catch (const AppError &again) {
            throw AppError(again.number, e.description + QStringLiteral("; ") + again.description,
                           again.source);
        }
        if (problem) *problem = e.description;
        return second;
    }
}

} // namespace SafetyCopy
