#include "databasefile.h"
#include "errors.h"
#include "passwords.h"
#include "schema.h"
#include "sqlitehandle.h"
#include "settings.h"
#include "platform/files/datafolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <thread>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Steps through the rows a query gives, reading every column of each, up to `limit` rows; `whole` tells
// whether the query ran out before that.
bool walkRows(sqlite3 *db, const QString &sql, int limit, bool *whole, QString *why)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        *why = sqliteSays(db);
        sqlite3_finalize(stmt);
        return false;
    }
    int rc = SQLITE_DONE, rows = 0;
    while (rows < limit && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c)
            sqlite3_column_blob(stmt, c);
    }
    const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    *whole = rc == SQLITE_DONE;
    if (!ok) *why = sqliteSays(db);
    sqlite3_finalize(stmt);
    return ok;
}

// The order of a table's own tree when it has no rowid (made WITHOUT ROWID): its primary key's columns,
// each in its collation and direction, as ORDER BY terms; `reversed` gives the order from its end. Empty
// when the table keeps a rowid.
bool keyOrderWithoutRowid(sqlite3 *db, const QString &table, QStringList *order, QStringList *reversed,
                          QString *why)
{
    const QByteArray name = table.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const auto prepare = [&](const char *sql) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, name.constData(), -1, SQLITE_TRANSIENT);
            return true;
        }
        *why = sqliteSays(db);
        sqlite3_finalize(stmt);
        stmt = nullptr;
        return false;
    };
    if (!prepare("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ?1")) return false;
    int rc = sqlite3_step(stmt);
    const bool withoutRowid = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) != 0;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        *why = sqliteSays(db);
        sqlite3_finalize(stmt);
        return false;
    }
    if (!withoutRowid) {
        sqlite3_finalize(stmt);
        return true;
    }
    if (!prepare(
            "SELECT x.name, x.\"desc\", x.coll FROM pragma_index_list(?1) l, pragma_index_xinfo(l.name) x "
            "WHERE l.origin = 'pk' AND x.key = 1 ORDER BY x.seqno"))
        return false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto text = [stmt](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
        };
        const QString term = quoted(text(0)) + QStringLiteral(" COLLATE ") + quoted(text(2));
        const bool descending = sqlite3_column_int(stmt, 1) != 0;
        *order << term + (descending ? QStringLiteral(" DESC") : QString());
        *reversed << term + (descending ? QString() : QStringLiteral(" DESC"));
    }
    if (rc != SQLITE_DONE) *why = sqliteSays(db);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE && order->isEmpty()) {
        *why = QStringLiteral("its primary key cannot be read");
        return false;
    }
    return rc == SQLITE_DONE;
}

// A table without a rowid is read in its key order from its first row and from its last, up to this many
// rows each way: the whole of any table the program keeps so (a few thousand days at most), a few hundred
// pages of a larger one.
constexpr int KeyOrderWalk = 10000;

// Reads rows at places spread over the table: its first and last row, evenly spaced ones, and ones ever
// closer to its end, where the latest work sits (the pages a crashed run's journal would change). Each
// read walks the table's tree from its root to one leaf, so the whole look stays a few hundred page reads.
// A table without a rowid has no numbers to spread the reads by: it is read from both ends in its key order.
bool readSamples(sqlite3 *db, const QString &table, QString *why)
{
    const QString name = quoted(table);
    QStringList keyOrder, keyReversed;
    if (!keyOrderWithoutRowid(db, table, &keyOrder, &keyReversed, why)) return false;
    if (!keyOrder.isEmpty()) {
        bool whole = false;
        const QString walk = QStringLiteral("SELECT * FROM %1 ORDER BY %2");
        if (!walkRows(db, walk.arg(name, keyOrder.join(QStringLiteral(", "))), KeyOrderWalk, &whole, why))
            return false;
        return whole || walkRows(db, walk.arg(name, keyReversed.join(QStringLiteral(", "))), KeyOrderWalk,
                                 &whole, why);
    }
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

// The columns a table has, as SQLite describes them.
bool columnsOf(sqlite3 *db, const QString &table, QStringList *columns, QString *why)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr) != SQLITE_OK) {
        *why = sqliteSays(db);
        sqlite3_finalize(stmt);
        return false;
    }
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        *columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    if (rc != SQLITE_DONE) *why = sqliteSays(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// --- The file's header, read as bytes ---

// The first 100 bytes of an SQLite file; empty when the file is shorter, is no SQLite file, or is open in
// this process (a descriptor opened and closed beside SQLite's would drop the process's locks on it).
QByteArray header(const QString &path)
{
    if (openInThisProcess(path)) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.read(100);
    if (bytes.size() < 100 || !bytes.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return {};
    return bytes;
}

quint32 bigEndian(const QByteArray &bytes, int at)
{
    return quint32(uchar(bytes[at])) << 24 | quint32(uchar(bytes[at + 1])) << 16 |
           quint32(uchar(bytes[at + 2])) << 8 | quint32(uchar(bytes[at + 3]));
}

constexpr int ApplicationIdAt = 68; // the header's application id

// --- The mark file: a file found damaged ---

// What identifies a file on the disk without opening it.
struct Identity {
    qint64 inode = -1;
    qint64 size = -1;
    qint64 time = 0; // last change, ms since the epoch
};

std::optional<Identity> identityOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const QFileInfo info(path);
    return Identity{qint64(st.st_ino), qint64(st.st_size), info.lastModified().toMSecsSinceEpoch()};
}

struct Marks {
    // The file found damaged and why; an inode of -1 for a note of an earlier program, which noted no inode.
    bool damaged = false;
    Identity file;
    QString damagedReason;
};

Marks readMarks(const QString &path)
{
    Marks m;
    QFile f(markFile(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return m;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const QStringList words = line.split(QLatin1Char(' '));
        // "damaged-file <inode> <size> <time> <reason>"; an earlier program wrote "damaged <mark> <size>
        // <time> <reason>", and "base <mark>" lines that nothing reads any more.
        const bool current = words.value(0) == QLatin1String("damaged-file");
        if ((current || words.value(0) == QLatin1String("damaged")) && words.size() >= 4) {
            m.damaged = true;
            m.file.inode = current ? words[1].toLongLong() : -1;
            m.file.size = words[2].toLongLong();
            m.file.time = words[3].toLongLong();
            m.damagedReason = words.mid(4).join(QLatin1Char(' '));
        }
    }
    return m;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Replaces the mark file as a whole and waits until the disk holds it.
bool writeMarks(const QString &path, const Marks &m, QString *why)
{
    QSaveFile f(markFile(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (why) *why = f.errorString();
        return false;
    }
    QByteArray text = "# Korvane: korvane.db was found damaged and is opened without writing until it is "
                      "replaced. Keep it beside korvane.db.\n";
    if (m.damaged)
        text += "damaged-file " + QByteArray::number(m.file.inode) + ' ' + QByteArray::number(m.file.size) + ' ' +
                QByteArray::number(m.file.time) + ' ' +
                QString(m.damagedReason).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n';
    f.write(text);
    if (!f.commit()) {
        if (why) *why = f.errorString();
        return false;
    }
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

bool stillTheDamagedFile(const QString &path, const Marks &marks)
{
    if (!marks.damaged) return false;
    const std::optional<Identity> now = identityOf(path);
    return now && now->size == marks.file.size && now->time == marks.file.time &&
           (marks.file.inode < 0 || now->inode == marks.file.inode);
}

std::function<void(CheckpointStep)> checkpointObserver;

// Held by a checkpoint while it runs, and by a copy (CheckpointHold) for as long as it reads the file alone.
std::mutex fileHold;
std::atomic<std::thread::id> holder{};

void observe(CheckpointStep step)
{
    if (checkpointObserver) checkpointObserver(step);
}

// "korvane.db-wal-set-aside-2026-12-13-174512" beside the file, with "-2", "-3" when that name is taken.
QString asideName(const QString &file, const QString &stamp)
{
    QString name = file + QStringLiteral("-set-aside-") + stamp;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = file + QStringLiteral("-set-aside-%1-%2").arg(stamp).arg(n);
    return name;
}

// Whether another program (another Korvane) has the file open: every SQLite connection to a file in WAL mode
// holds a read lock on one byte of its -shm while it is open. Only asked while this process has none of the
// file's descriptors open.
bool inUseElsewhere(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path + QStringLiteral("-shm")).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 128; // SQLite's "DMS" byte of the shared-memory file
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

int stopWhenAsked(void *cancel)
{
    return static_cast<const std::atomic_bool *>(cancel)->load() ? 1 : 0;
}

QStringList notices;

} // namespace

QStringList centralTables()
{
    return {QStringLiteral("item"),    QStringLiteral("sale"),  QStringLiteral("purch"),
            QStringLiteral("masemp"),  QStringLiteral("party"), QStringLiteral("compmaster"),
            QStringLiteral("masspass")};
}

QStringList centralColumns(const QString &table)
{
    const QString t = table.toLower();
    if (t == QLatin1String("item")) return {QStringLiteral("item_nm"), QStringLiteral("pack")};
    if (t == QLatin1String("sale") || t == QLatin1String("purch"))
        return {QStringLiteral("doc_no"), QStringLiteral("dt"), QStringLiteral("item_nm"), QStringLiteral("qty")};
    if (t == QLatin1String("masemp") || t == QLatin1String("party"))
        return {QStringLiteral("emp_id"), QStringLiteral("detail")};
    if (t == QLatin1String("compmaster")) return {QStringLiteral("compname"), QStringLiteral("address1")};
    if (t == QLatin1String("masspass"))
        return {QStringLiteral("user"), QStringLiteral("password"), QStringLiteral("userrole")};
    return {};
}

QString sqliteTooOld(int number, const QString &text)
{
    if (number >= OldestSqlite) return QString();
    return QStringLiteral(
               "The SQLite library this computer gives Korvane is version %1; Korvane needs SQLite "
               "3.37 or later to read a shop's database. The file has been left as it is. Install "
               "a newer SQLite (the package that gives libsqlite3), then start Korvane again.")
        .arg(text);
}

Inspection inspect(const QString &path)
{
    // The library the process runs with, which may be older than the one the program was built against.
    const QString tooOld =
        sqliteTooOld(sqlite3_libversion_number(), QString::fromLatin1(sqlite3_libversion()));
    if (!tooOld.isEmpty()) return {Verdict::Refused, tooOld};
    const QFileInfo info(path);
    if (!info.exists()) return {Verdict::Missing, {}};
    if (info.isDir()) return {Verdict::Refused, QStringLiteral("It is a folder, not a database file.")};
    // An empty file is what SQLite makes of a database that was never written.
    if (info.size() == 0) return {Verdict::Blank, {}};

    SqliteHandle h;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return {Verdict::Refused, QStringLiteral("SQLite could not open it: %1.").arg(sqliteSays(h.db))};
    sqlite3_busy_timeout(h.db, 5000);

    QString why;
    QStringList id;
    if (!read(h.db, QStringLiteral("PRAGMA application_id"), &id, &why))
        return {Verdict::Refused, QStringLiteral("SQLite cannot read it: %1.").arg(why)};
    if (!isKorvaneId(id.value(0).toInt()))
        return {Verdict::Refused,
                QStringLiteral("It is the database of another program, not a Korvane database. "
                               "It has been left as it is.")};

    QStringList tables;
    if (!read(h.db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &tables, &why))
        return {Verdict::Refused, QStringLiteral("SQLite cannot read its list of tables: %1.").arg(why)};
    if (tables.isEmpty()) {
        // A first start that never finished leaves one page at most. More pages without a table are a file
        // whose list of tables was lost (a shop's file emptied by a tool, or damaged): never made new.
        QStringList pageSize, pageCount;
        if (!read(h.db, QStringLiteral("PRAGMA page_size"), &pageSize, &why) ||
            !read(h.db, QStringLiteral("PRAGMA page_count"), &pageCount, &why))
            return {Verdict::Refused, QStringLiteral("SQLite cannot read it: %1.").arg(why)};
        const qint64 page = pageSize.value(0).toLongLong(), pages = pageCount.value(0).toLongLong();
        if (pages <= 1 && page > 0 && info.size() <= page) return {Verdict::Blank, {}};
        return {Verdict::Refused,
                QStringLiteral("It is damaged: it holds no table, yet it is %L1 bytes long (%2 pages of %3 "
                               "bytes), where a database that was never written holds one page at most. Its "
                               "list of tables may have been lost. It has been left as it is.")
                    .arg(info.size())
                    .arg(std::max(pages, (info.size() + page - 1) / std::max<qint64>(page, 1)))
                    .arg(page)};
    }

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

    // Korvane's table names alone do not make a Korvane database: its first columns must be there too.
    QStringList lacking;
    for (const QString &t : centralTables()) {
        QStringList columns;
        if (!columnsOf(h.db, t, &columns, &why))
            return {Verdict::Refused,
                    QStringLiteral("It is damaged: the columns of its table %1 cannot be read (SQLite: %2).")
                        .arg(t, why)};
        for (const QString &c : centralColumns(t))
            if (!containsNoCase(columns, c)) lacking << t + QLatin1Char('.') + c;
    }
    if (!lacking.isEmpty())
        return {Verdict::Refused,
                QStringLiteral("It is not a Korvane database: its tables have Korvane's names but not its "
                               "columns (%1 missing), so it belongs to another program. It has been left as "
                               "it is.")
                    .arg(lacking.join(QStringLiteral(", ")))};

    for (const QString &t : tables) {
        if (!readSamples(h.db, t, &why))
            return {Verdict::Refused,
                    QStringLiteral("It is damaged: its table %1 cannot be read (SQLite: %2).").arg(t, why)};
    }
    return {Verdict::Sound, {}};
}

// --- The write-ahead log and the file it belongs to ---

QString markFile(const QString &path)
{
    return path + QStringLiteral("-mark");
}

bool isKorvaneId(int applicationId)
{
    return applicationId == 0 || applicationId == ApplicationId || applicationId == CopyApplicationId;
}

bool markAsCopy(sqlite3 *db)
{
    const QByteArray set = "PRAGMA application_id = " + QByteArray::number(CopyApplicationId);
    return sqlite3_exec(db, set.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool openInThisProcess(const QString &path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QStringList names;
    for (const QString &base : {file, canonical})
        if (!base.isEmpty())
            for (const char *suffix : {"", "-wal", "-shm"})
                names << base + QLatin1String(suffix);
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists()) return false;
    const QStringList entries = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const QString target = QFileInfo(fds.filePath(entry)).symLinkTarget();
        if (names.contains(target)) return true;
    }
    return false;
}

Check quickCheck(const QString &path, const std::atomic_bool *cancel)
{
    SqliteHandle h;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return {Check::NotChecked, sqliteSays(h.db)};
    // A reader only: it never copies the log into the file, not even as the last connection to close.
    sqlite3_db_config(h.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(h.db, 5000);
    if (cancel) sqlite3_progress_handler(h.db, 1000, stopWhenAsked, const_cast<std::atomic_bool *>(cancel));
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(h.db, "PRAGMA quick_check(5)", -1, &stmt, nullptr);
    QStringList found;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            found << QString::fromUtf8(text ? text : "");
        }
    }
    const QString says = sqliteSays(h.db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        // Pages SQLite cannot make sense of are a finding; a file that could not be read is no finding.
        const int primary = rc & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
            found << says;
            return {Check::Failed, found.join(QStringLiteral("; "))};
        }
        if (primary == SQLITE_INTERRUPT) return {Check::NotChecked, QStringLiteral("the check was stopped")};
        return {Check::NotChecked, says};
    }
    if (found == QStringList{QStringLiteral("ok")}) return {Check::Passed, {}};
    return {Check::Failed, found.join(QStringLiteral("; "))};
}

void setCheckpointObserver(std::function<void(CheckpointStep)> observer)
{
    checkpointObserver = std::move(observer);
}

CheckpointHold::CheckpointHold()
{
    fileHold.lock();
    holder = std::this_thread::get_id();
}

CheckpointHold::~CheckpointHold()
{
    holder = std::thread::id();
    fileHold.unlock();
}

bool checkpoint(sqlite3 *db, const QString &, QString *why, CheckpointMode mode, const std::atomic_bool *stop)
{
    const auto refuse = [&](const QString &reason) {
        if (why) *why = reason;
        return false;
    };
    // A copy reading the file alone on another thread: the log stays as it is until the copy has ended (the
    // next commit past the log's size, or the next opening, checkpoints it). Nothing waits for the copy.
    std::unique_lock<std::mutex> running;
    if (holder.load() != std::this_thread::get_id()) {
        running = std::unique_lock<std::mutex>(fileHold, std::try_to_lock);
        if (!running.owns_lock()) return refuse(QStringLiteral("a copy of the file is being made"));
    }
    // The log can only be emptied when this connection holds no read of it.
    if (!sqlite3_get_autocommit(db)) return refuse(QStringLiteral("a transaction is open"));
    for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (sqlite3_stmt_busy(s)) return refuse(QStringLiteral("a statement is still being read"));
    observe(CheckpointStep::Started);
    if (stop && stop->load()) return refuse(QStringLiteral("stopped"));

    int logFrames = 0, copied = 0;
    if (mode == CheckpointMode::Empty) {
        // Another connection reading the log keeps it from being emptied; do not keep the operator waiting
        // for it (the next checkpoint tries again).
        sqlite3_busy_timeout(db, 200);
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
        sqlite3_busy_timeout(db, 5000);
        if (rc != SQLITE_OK) return refuse(sqliteSays(db));
    } else {
        // Never waits: a reader still on an older part of the log keeps that part out of the file, and a
        // writer meanwhile appends after the part being copied.
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        if (rc != SQLITE_OK) return refuse(sqliteSays(db));
        if (copied < logFrames) return refuse(QStringLiteral("part of the log is still being read"));
    }
    observe(CheckpointStep::LogCopied);
    return true;
}

std::optional<SetAside> setAsideForeignLog(const QString &path)
{
    const QString log = path + QStringLiteral("-wal");
    const QFileInfo logInfo(log);
    if (!logInfo.isFile() || logInfo.size() == 0) return {};
    // The log of this very run is live: nothing here is looked at, not even the header.
    if (openInThisProcess(path)) return {};
    // Only Korvane's own files are judged here; anything else is refused, untouched, by the look at it. The
    // shop's file (or an earlier program's, which marked nothing) owns the log beside it, whatever became of
    // the mark file; only a copy the program made, put back in the file's place, does not.
    const QByteArray bytes = header(path);
    if (bytes.isEmpty() || bigEndian(bytes, ApplicationIdAt) != quint32(CopyApplicationId)) return {};
    // The log of a Korvane running now on this file is never touched.
    if (inUseElsewhere(path)) return {};

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    SetAside aside;
    aside.log = asideName(log, stamp);
    if (!QFile::rename(log, aside.log))
        throw Refused(path, QStringLiteral("A write-ahead log %1 left by a run on another file lies beside it and "
                                           "could not be moved aside, so the file was not opened. Move %1 "
                                           "and %2 out of the data folder, then start Korvane again.")
                                .arg(QDir::toNativeSeparators(log),
                                     QDir::toNativeSeparators(path + QStringLiteral("-shm"))));
    const QString index = path + QStringLiteral("-shm");
    if (QFileInfo::exists(index)) {
        aside.index = asideName(index, stamp);
        if (!QFile::rename(index, aside.index)) {
            QFile::rename(aside.log, log);
            throw Refused(path, QStringLiteral("The write-ahead log beside it belongs to another file, and its "
                                               "index %1 could not be moved aside, so the file was not opened. "
                                               "Move %1 and %2 out of the data folder, then start Korvane again.")
                                    .arg(QDir::toNativeSeparators(index), QDir::toNativeSeparators(log)));
        }
    }
    syncFolder(QFileInfo(path).absolutePath());

    aside.text =
        QStringLiteral("The write-ahead log beside the database %1 was left by an earlier run on another file: "
                       "the database is a copy that Korvane made (a safety copy or a backup), put back in place "
                       "of the file that run wrote. The log was not applied, so the copy opens as it was made. It "
                       "has been moved aside, unchanged, as %2%3. Bills entered in that run after the copy was "
                       "made are only in that log: enter them again, and keep the log file until they are.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside.log),
                 aside.index.isEmpty()
                     ? QString()
                     : QStringLiteral(" (its index as %1)").arg(QDir::toNativeSeparators(aside.index)));
    LogToFile(QStringLiteral("Korvane"), aside.text);
    notices << aside.text;
    return aside;
}

QStringList takeNotices()
{
    return std::exchange(notices, {});
}

// --- A file found damaged ---

void noteDamaged(const QString &path, const QString &reason)
{
    const std::optional<Identity> file = identityOf(path);
    if (!file) return;
    Marks marks;
    marks.damaged = true;
    marks.file = *file;
    marks.damagedReason = reason;
    QString why;
    if (!writeMarks(path, marks, &why))
        LogToFile(QStringLiteral("Korvane"),
                  QStringLiteral("The finding on %1 could not be noted in %2: %3").arg(path, markFile(path), why));
}

std::optional<QString> damagedReason(const QString &path)
{
    const Marks marks = readMarks(path);
    if (!stillTheDamagedFile(path, marks)) return {};
    return marks.damagedReason;
}

void forgetReplacedFinding(const QString &path)
{
    if (!QFileInfo::exists(markFile(path))) return;
    if (stillTheDamagedFile(path, readMarks(path))) return;
    QFile::remove(markFile(path));
}

QStringList copyFolders()
{
    QStringList folders{QDir(DataFolder::path()).absolutePath(),
                        QDir(DataFolder::backupFolder()).absolutePath()};
    const QString root = Settings::backupRoot();
    if (!root.isEmpty() && QFileInfo(root).isDir()) folders << QDir(root).absolutePath();
    folders.removeDuplicates();
    return folders;
}

QStringList shopSigns(Verdict found)
{
    QStringList signs;
    const QString since = Settings::databaseInUseSince();
    if (!since.isEmpty())
        signs << QStringLiteral("korvane.ini notes a database in use here since %1").arg(since.left(10));
    const QDir data(DataFolder::path());
    const QString file = DataFolder::databaseFile();
    // The log beside a blank file is that file's own (made by the start that made the file, or by a look
    // at it): it shows saved work only when it holds frames, and beside an empty file (which was never in
    // the log's mode) only when it holds anything. Beside a missing file it is a lost file's.
    const QFileInfo log(file + QStringLiteral("-wal"));
    if (log.exists()) {
        const bool own = found == Verdict::Blank &&
                         (QFileInfo(file).size() == 0 ? log.size() == 0 : !logHoldsFrames(file));
        if (!own) signs << QStringLiteral("korvane.db-wal");
    }
    if (data.exists(QStringLiteral("korvane.db-journal"))) signs << QStringLiteral("korvane.db-journal");
    for (const QString &folder : copyFolders()) {
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            if (!isCopyName(name)) continue;
            signs << QStringLiteral("copies of a database in %1 (%2)")
                         .arg(QDir::toNativeSeparators(folder), name);
            break;
        }
    }
    return signs;
}

bool logHoldsFrames(const QString &path)
{
    // SQLite writes the log's 32-byte header before its first frame; a frame is a 24-byte header and a page.
    constexpr qint64 LogHeaderSize = 32;
    const QFileInfo log(path + QStringLiteral("-wal"));
    return log.exists() && log.size() > LogHeaderSize;
}

// --- A new database ---

QString newFilePath(const QString &path)
{
    return path + QStringLiteral("-new");
}

namespace
{
// True when the new database at `made` (read as it lies) holds what a new database is made with and nothing
// more: Korvane's id, rows only in the tables the making fills, one account at most, and no log beside it
// that could hold more. It is this program's own new file, made whole but not yet put in its place.
bool holdsOnlyANewDatabase(const QString &made)
{
    if (logHoldsFrames(made)) return false;
    const QByteArray uri =
        "file:" + QUrl::toPercentEncoding(QFileInfo(made).absoluteFilePath(), "/") + "?immutable=1";
    SqliteHandle h;
    if (sqlite3_open_v2(uri.constData(), &h.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return false;
    QString why;
    QStringList id, tables, accounts;
    if (!read(h.db, QStringLiteral("PRAGMA application_id"), &id, &why) ||
        id.value(0).toInt() != ApplicationId ||
        !read(h.db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &tables, &why) ||
        !containsNoCase(tables, QStringLiteral("masspass")) ||
        !read(h.db, QStringLiteral("SELECT count(*) FROM masspass"), &accounts, &why) ||
        accounts.value(0).toInt() > 1)
        return false;
    const QStringList filled = Schema::tablesANewDatabaseFills();
    for (const QString &t : tables) {
        if (containsNoCase(filled, t)) continue;
        QStringList row;
        if (!read(h.db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(t)), &row, &why) ||
            !row.isEmpty())
            return false;
    }
    return true;
}
} // namespace

void clearNewFilePlace(const QString &path)
{
    const QString made = newFilePath(path);
    const QStringList suffixes{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm"),
                               QString()};
    const QFileInfo info(made);
    bool holdsNothing = !info.exists() || info.size() == 0;
    if (!holdsNothing && info.isFile()) {
        // Only what a start that never wrote its tables leaves: one page without a table (read as it
        // lies, without its journal or log, so nothing is made or changed beside it).
        const Origin seen = originOf(made);
        holdsNothing = seen.kind == Origin::Read && seen.tables == 0 && seen.pages <= 1;
        // A start cut short once the new file was whole, before it was put in its place, leaves the new,
        // empty shop and nothing of anyone's: it is made again like a blank one.
        if (!holdsNothing && seen.kind == Origin::Read) holdsNothing = holdsOnlyANewDatabase(made);
    }
    if (!holdsNothing) {
        const QString aside = setAsideName(made);
        QStringList moved;
        for (const QString &suffix :
             {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            const QString file = made + suffix;
            if (!QFileInfo::exists(file)) continue;
            if (!QFile::rename(file, aside + suffix))
                throw Refused(path, QStringLiteral("A new database could not be made in it: %1, left by an "
                                                   "earlier start, holds data and could not be moved aside.")
                                        .arg(QDir::toNativeSeparators(file)));
            moved << QDir::toNativeSeparators(aside + suffix);
        }
        syncFolder(QFileInfo(path).absolutePath());
        const QString text =
            QStringLiteral("The database %1 was missing or empty, and beside it lay %2, a database that an "
                           "earlier start began to make and that holds data. It was not deleted: it has been "
                           "moved aside, unchanged, as %3. A new, empty database is made in its place.")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(made),
                     moved.join(QStringLiteral(", ")));
        LogToFile(QStringLiteral("Korvane"), text);
        notices << text;
        return;
    }
    for (const QString &suffix : suffixes) {
        const QString file = made + suffix;
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw Refused(path,
                          QStringLiteral("A new database could not be made in it: %1, left by a start cut "
                                         "short, could not be removed.")
                              .arg(QDir::toNativeSeparators(file)));
    }
}

void putNewFileInPlace(const QString &path)
{
    const auto cannot = [&](const QString &why) {
        return Refused(path, QStringLiteral("The new database could not be put in its place: %1.").arg(why));
    };
    // The files of a live connection are never touched; nor is saved work in a log.
    if (openInThisProcess(path)) throw cannot(QStringLiteral("it is open in this program"));
    if (logHoldsFrames(path)) throw cannot(QStringLiteral("the write-ahead log beside it holds saved work"));
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString file = path + QLatin1String(suffix);
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw cannot(QStringLiteral("%1 could not be removed").arg(QDir::toNativeSeparators(file)));
    }
    if (::rename(QFile::encodeName(newFilePath(path)).constData(), QFile::encodeName(path).constData()) != 0)
        throw cannot(QString::fromLocal8Bit(std::strerror(errno)));
    syncFolder(QFileInfo(path).absolutePath());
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

QString spareName()
{
    return QStringLiteral(".korvane.spare");
}

bool isCopyName(const QString &fileName)
{
    static const QRegularExpression name(
        QStringLiteral("^((korvane|qv)([1-9]|[12][0-9]|3[01])\\.qrb|\\.?korvane\\.spare)(-set-aside-.+)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return name.match(fileName).hasMatch();
}

QString setAsideName(const QString &file)
{
    return asideName(file, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
}

// --- Which database a file is ---

namespace
{
const char *const readIdTable =
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'DatabaseIdentity' COLLATE NOCASE";
const char *const readId = "SELECT DatabaseId FROM DatabaseIdentity ORDER BY rowid LIMIT 1";
const char *const readPasswordTable =
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'masspass' COLLATE NOCASE";
const char *const readPasswords = "SELECT password FROM masspass";
const char *const readTables = "SELECT count(*) FROM sqlite_master WHERE type = 'table'";
} // namespace

Origin originOf(sqlite3 *db)
{
    Origin o;
    o.kind = Origin::Unreadable;
    QString why;
    QStringList tables, idTable, id, passwordTable, passwords, pages;
    if (!read(db, QString::fromLatin1(readTables), &tables, &why) ||
        !read(db, QStringLiteral("PRAGMA page_count"), &pages, &why) ||
        !read(db, QString::fromLatin1(readIdTable), &idTable, &why) ||
        !read(db, QString::fromLatin1(readPasswordTable), &passwordTable, &why))
        return o;
    if (idTable.value(0).toInt() > 0 && !read(db, QString::fromLatin1(readId), &id, &why)) return o;
    if (passwordTable.value(0).toInt() > 0 && !read(db, QString::fromLatin1(readPasswords), &passwords, &why))
        return o;
    o.kind = Origin::Read;
    o.tables = tables.value(0).toInt();
    o.pages = pages.value(0).toLongLong();
    o.id = id.value(0).trimmed();
    // Only a salted hash tells one database from another; a plain-text password of an older file does not.
    for (const QString &p : passwords)
        if (Passwords::isHash(p)) o.passwordHashes << p;
    return o;
}

Origin originOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) return {};
    Origin o;
    o.kind = Origin::NoDatabase;
    if (!info.isFile() || info.size() == 0) return o;
    // Not an SQLite file at all (its header is always written whole).
    if (!openInThisProcess(path) && header(path).isEmpty()) return o;
    // Immutable: no lock taken, no journal or log looked for or made; the file is read as it lies.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(info.absoluteFilePath(), "/") + "?immutable=1";
    SqliteHandle h;
    if (sqlite3_open_v2(uri.constData(), &h.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        o.kind = Origin::Unreadable;
        return o;
    }
    o = originOf(h.db);
    if (o.kind == Origin::Unreadable && (sqlite3_errcode(h.db) & 0xff) == SQLITE_NOTADB)
        o.kind = Origin::NoDatabase;
    return o;
}

Kinship kinship(const Origin &there, const Origin &own)
{
    switch (there.kind) {
    case Origin::NotThere:
    case Origin::NoDatabase:
        return Kinship::Free;
    case Origin::Unreadable:
        return Kinship::Unproven;
    case Origin::Read:
        break;
    }
    if (!there.id.isEmpty()) return !own.id.isEmpty() && own.id == there.id ? Kinship::Own : Kinship::Another;
    for (const QString &hash : there.passwordHashes)
        if (own.passwordHashes.contains(hash)) return Kinship::Own;
    if (there.passwordHashes.isEmpty() && own.id.isEmpty() && own.passwordHashes.isEmpty())
        return Kinship::Own;
    return Kinship::Unproven;
}

QString newDatabaseId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace DatabaseFile
