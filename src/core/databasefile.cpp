#include "databasefile.h"
#include "sqlitehandle.h"
#include "settings.h"
#include "platform/files/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <set>
#include <sqlite3.h>

namespace DatabaseFile
{
namespace
{

QString sqliteSays(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Runs a query to its end (or only to its first row); false with SQLite's reason when a step fails.
bool read(sqlite3 *db, const QString &sql, QStringList *firstColumn, QString *why)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        *why = sqliteSays(db);
        sqlite3_finalize(stmt);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!firstColumn) continue;
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        *firstColumn << QString::fromUtf8(text ? text : "");
    }
    if (rc != SQLITE_DONE) *why = sqliteSays(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace('"', "\"\"") + '"';
}

// One prepared row read of a table, run again for each place it is pointed at.
class RowReader
{
  public:
    RowReader(sqlite3 *db, const QString &sql) : db(db)
    {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            failure = sqliteSays(db);
    }
    ~RowReader() { sqlite3_finalize(stmt); }
    // Reads the row (every column, so long texts are followed too); its rowid, or nothing when none is there.
    bool read(std::optional<qint64> from, std::optional<qint64> *rowid)
    {
        if (!failure.isEmpty()) return false;
        sqlite3_reset(stmt);
        if (from) sqlite3_bind_int64(stmt, 1, *from);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const int columns = sqlite3_column_count(stmt);
            for (int c = 1; c < columns; ++c)
                sqlite3_column_blob(stmt, c);
            *rowid = sqlite3_column_int64(stmt, 0);
            return true;
        }
        if (rc == SQLITE_DONE) {
            rowid->reset();
            return true;
        }
        failure = sqliteSays(db);
        return false;
    }
    QString failure;

  private:
    sqlite3 *db;
    sqlite3_stmt *stmt = nullptr;
};

// Reads rows at places spread over the table: its first and last row, evenly spaced ones, and ones ever
// closer to its end, where the latest work sits (the pages a crashed run's journal would change). Each
// read walks the table's tree from its root to one leaf, so the whole look stays a few hundred page reads.
bool readSamples(sqlite3 *db, const QString &table, QString *why)
{
    const QString name = quoted(table);
    RowReader first(db, QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid LIMIT 1").arg(name));
    RowReader last(db, QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid DESC LIMIT 1").arg(name));
    RowReader at(
        db, QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid >= ?1 ORDER BY rowid LIMIT 1").arg(name));
    std::optional<qint64> low, high, found;
    bool ok = first.read({}, &low) && last.read({}, &high);
    if (ok && low && high && *high - *low >= 2) {
        std::set<qint64> places;
        const qint64 span = *high - *low;
        for (int i = 1; i < 8; ++i)
            places.insert(*low + span * i / 8);
        for (double back = 1; back < double(span); back *= 1.4)
            places.insert(*high - qint64(back));
        for (auto place = places.begin(); ok && place != places.end(); ++place)
            ok = at.read(*place, &found);
    }
    if (!ok)
        *why = !first.failure.isEmpty() ? first.failure : !last.failure.isEmpty() ? last.failure : at.failure;
    return ok;
}

bool containsNoCase(const QStringList &list, const QString &name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

} // namespace

QStringList centralTables()
{
    return {QStringLiteral("item"),    QStringLiteral("sale"),  QStringLiteral("purch"),
            QStringLiteral("masemp"),  QStringLiteral("party"), QStringLiteral("compmaster"),
            QStringLiteral("masspass")};
}

Inspection inspect(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) return {Verdict::Missing, {}};
    if (info.isDir()) return {Verdict::Refused, QStringLiteral("It is a folder, not a database file.")};
    if (info.size() == 0) return {Verdict::Missing, {}};

    SqliteHandle h;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return {Verdict::Refused, QStringLiteral("SQLite could not open it: %1.").arg(sqliteSays(h.db))};
    sqlite3_busy_timeout(h.db, 5000);

    QString why;
    QStringList id;
    if (!read(h.db, QStringLiteral("PRAGMA application_id"), &id, &why))
        return {Verdict::Refused, QStringLiteral("SQLite cannot read it: %1.").arg(why)};
    const int applicationId = id.value(0).toInt();
    if (applicationId != 0 && applicationId != ApplicationId)
        return {Verdict::Refused,
                QStringLiteral("It is the database of another program, not a Korvane database. "
                               "It has been left as it is.")};

    QStringList tables;
    if (!read(h.db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &tables, &why))
        return {Verdict::Refused, QStringLiteral("SQLite cannot read its list of tables: %1.").arg(why)};
    if (tables.isEmpty()) return {Verdict::Blank, {}};

    QStringList missing;
    for (const QString &t : centralTables())
        if (!containsNoCase(tables, t)) missing << t;
    if (missing.size() == centralTables().size())
        return {Verdict::Refused, QStringLiteral("It is not a Korvane database: it holds none of Korvane's "
                                                 "tables. It has been left as it is.")};
    if (!missing.isEmpty())
        return {Verdict::Refused,
                QStringLiteral("It is not a complete Korvane database: the tables %1 are missing, so it is "
                               "damaged or belongs to another program. It has been left as it is.")
                    .arg(missing.join(QStringLiteral(", ")))};

    for (const QString &t : tables) {
        if (!readSamples(h.db, t, &why))
            return {Verdict::Refused,
                    QStringLiteral("It is damaged: its table %1 cannot be read (SQLite: %2).").arg(t, why)};
    }
    return {Verdict::Sound, {}};
}

QStringList shopSigns()
{
    QStringList signs;
    const QString since = Settings::databaseInUseSince();
    if (!since.isEmpty())
        signs << QStringLiteral("korvane.ini notes a database in use here since %1").arg(since.left(10));
    const QDir data(DataFolder::path());
    for (const QString &journal : {QStringLiteral("korvane.db-wal"), QStringLiteral("korvane.db-shm"),
                                   QStringLiteral("korvane.db-journal")})
        if (data.exists(journal)) signs << journal;
    QStringList folders{data.absolutePath()};
    const QString root = Settings::backupRoot();
    if (!root.isEmpty() && QFileInfo(root).isDir()) folders << QDir(root).absolutePath();
    folders.removeDuplicates();
    for (const QString &folder : folders) {
        const QStringList names = QDir(folder).entryList({QStringLiteral("korvane*.qrb")}, QDir::Files);
        for (const QString &name : names) {
            if (!isSafetyCopyName(name)) continue;
            signs << QStringLiteral("safety copies in %1").arg(QDir::toNativeSeparators(folder));
            break;
        }
    }
    return signs;
}

QString safetyCopyName(const QDate &day)
{
    return QStringLiteral("korvane%1.qrb").arg(day.day());
}

bool isSafetyCopyName(const QString &fileName)
{
    static const QRegularExpression name(QStringLiteral("^korvane([1-9]|[12][0-9]|3[01])\\.qrb$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name.match(fileName).hasMatch();
}

} // namespace DatabaseFile
