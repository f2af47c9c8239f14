#include "databasecopy.h"
#include "core/sqlitehandle.h"
#include "core/apperror.h"
#include "platform/files/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>

#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace DatabaseCopy
{
namespace
{

[[noreturn]] void fail(const QString &what, sqlite3 *db = nullptr)
{
    QString text = what;
    if (db) text += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    throw AppError(3004, text, QStringLiteral("Backup"));
}

// SQLite's quick check of the copy: "ok", or its first findings.
QString quickCheck(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(5)", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return QString::fromUtf8(sqlite3_errmsg(db));
    }
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        found << QString::fromUtf8(text ? text : "");
    }
    if (rc != SQLITE_DONE) found << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return found.join(QStringLiteral("; "));
}

} // namespace

void copy(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile()) fail(QStringLiteral("The database file %1 does not exist").arg(source));
    if (isDatabaseFile(target)) fail(QStringLiteral("A copy cannot replace the database file itself"));
    const QFileInfo targetInfo(target);
    if (!targetInfo.absoluteDir().exists())
        fail(QStringLiteral("The folder %1 does not exist").arg(targetInfo.absolutePath()));

    const QString temp = targetInfo.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(targetInfo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    {
        SqliteHandle from;
        if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            fail(QStringLiteral("Could not open %1").arg(source), from.db);
        sqlite3_busy_timeout(from.db, 5000);

        SqliteHandle to;
        if (sqlite3_open_v2(QFile::encodeName(temp).constData(), &to.db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail(QStringLiteral("Could not write %1").arg(temp), to.db);

        sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main");
        if (!backup) {
            QFile::remove(temp);
            fail(QStringLiteral("Could not start the copy"), to.db);
        }
        int rc;
        do {
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            const QString why = QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(to.db);
            to.db = nullptr;
            QFile::remove(temp);
            fail(QStringLiteral("The copy to %1 failed: %2").arg(target, why));
        }
        // The copy stands alone as one file, whatever journal the shop's database uses.
        sqlite3_exec(to.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);

        // The backup copies pages as they are, damaged ones too: a copy that fails SQLite's check of its
        // structure never replaces an older copy, so damage cannot spread into every copy in turn.
        const QString check = quickCheck(to.db);
        if (check != QLatin1String("ok")) {
            sqlite3_close_v2(to.db);
            to.db = nullptr;
            QFile::remove(temp);
            throw AppError(DamagedCopy,
                           QStringLiteral("The copy of %1 failed its check, so it was not kept (SQLite: %2)")
                               .arg(source, check),
                           QStringLiteral("Backup"));
        }
    }

    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temp).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), ec);
    if (ec) {
        QFile::remove(temp);
        fail(QStringLiteral("Could not put the copy in place as %1: %2")
                 .arg(target, QString::fromStdString(ec.message())));
    }
}

void copyDatabaseTo(const QString &target)
{
    copy(DataFolder::databaseFile(), target);
}

bool isDatabaseFile(const QString &target)
{
    const QString db = QFileInfo(DataFolder::databaseFile()).absoluteFilePath();
    const QFileInfo t(target);
    const QString path = t.exists() ? t.canonicalFilePath() : t.absoluteFilePath();
    const QString canonicalDb = QFileInfo(db).exists() ? QFileInfo(db).canonicalFilePath() : db;
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (path == canonicalDb + suffix || t.absoluteFilePath() == db + suffix) return true;
    return false;
}

} // namespace DatabaseCopy
