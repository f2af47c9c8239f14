#include "sql.h"
#include "apperror.h"
#include "mdlkorvane.h"

#include <QSqlError>
#include <QSqlResult>
#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

#include <memory>
#include <unordered_map>

namespace Sql {
namespace {
int depth = 0;

[[noreturn]] void fail(const QSqlQuery &q, const QString &sql)
{
    const QSqlError e = q.lastError();
    bool ok = false;
    long number = e.nativeErrorCode().toLong(&ok);
    if (!ok) number = -1;
    QString text = e.databaseText();
    if (text.isEmpty()) text = e.text();
    // SQLite found the file damaged: nothing more is written into it. A write refused because of that
    // says so plainly.
    const long primary = number & 0xff;
    if (number > 0 && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB))
        MdlKorvane::StopWritesIfDamaged(QStringLiteral("SQLite found it damaged while reading it (%1).").arg(text));
    else if (number > 0 && primary == SQLITE_READONLY && MdlKorvane::WritesStopped())
        text = MdlKorvane::WritesRefusedText();
    throw DbError(number, text, sql);
}
} // namespace

QSqlDatabase db() { return MdlKorvane::DbConnection(); }

sqlite3 *handleOf(const QSqlDatabase &connection)
{
    if (!connection.isOpen()) return nullptr;
    const QVariant v = connection.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// The file's schema version. A statement prepared under another one is prepared again: SQLite would do
// that by itself, but the driver keeps the columns the statement first had (a table made again with
// other columns would be read past its end).
int schemaVersion()
{
    sqlite3 *h = handleOf();
    if (!h) return -1;
    sqlite3_stmt *s = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(h, "PRAGMA schema_version", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        version = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return version;
}

namespace
{
QSqlQuery run(const QString &sql, const Binds &binds, bool forwardOnly)
{
    QSqlQuery q(db());
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql)) fail(q, sql);
    for (const auto &[name, value] : binds) q.bindValue(name, value);
    if (!q.exec()) fail(q, sql);
    return q;
}

// Statements prepared once and run again. Preparing a write compiles the triggers of its table with it
// (most of a millisecond for the sale table's), and a bill's save runs the same few statements every
// time. A kept statement is never handed out: it is run, read and reset here, since one left half-read
// would hold its snapshot of the file and keep the log from being checkpointed.
struct Kept {
    QSqlQuery query;
    QStringList names; // the placeholders bound: a call binding others prepares afresh
    int schema = -1;   // the schema version it was prepared under
};
constexpr size_t KeptMost = 64;

std::unordered_map<QString, std::unique_ptr<Kept>> &keptStatements()
{
    // Never destroyed: a query outliving the connection's driver at exit must not be torn down.
    static auto *kept = new std::unordered_map<QString, std::unique_ptr<Kept>>;
    return *kept;
}

// Only plain reads and writes are kept: some pragmas do their work when they are prepared.
bool mayKeep(const QString &sql)
{
    qsizetype from = 0;
    while (from < sql.size() && sql[from].isSpace())
        ++from;
    for (const char *word : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "REPLACE"}) {
        const qsizetype n = qsizetype(qstrlen(word));
        if (sql.mid(from, n).compare(QLatin1String(word), Qt::CaseInsensitive) == 0 &&
            (from + n == sql.size() || !sql[from + n].isLetterOrNumber()))
            return true;
    }
    return false;
}

int openedConnection = 0; // counts the connections let go, so that what was kept of one is not used on the next

// A statement SQLite has set to be prepared again: a schema change was undone since (the version is then
// the one it was prepared under, and the table may be made again with other columns).
bool expired(const QSqlQuery &q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return true;
    return sqlite3_expired(*static_cast<sqlite3_stmt *const *>(h.constData())) != 0;
}

// The kept statement for sql, bound and run; prepared first when it is new. The query stays the cache's:
// it is valid until the next call of this.
QSqlQuery &runKept(const QString &sql, const Binds &binds)
{
    QStringList names;
    names.reserve(binds.size());
    for (const auto &b : binds)
        names << b.first;
    auto &kept = keptStatements();
    const int schema = schemaVersion();
    auto it = kept.find(sql);
    if (it == kept.end() || it->second->names != names || it->second->schema != schema || schema < 0 ||
        expired(it->second->query)) {
        if (it == kept.end() && kept.size() >= KeptMost) kept.clear();
        auto fresh = std::make_unique<Kept>(Kept{QSqlQuery(db()), names, schema});
        fresh->query.setForwardOnly(true);
        if (!fresh->query.prepare(sql)) fail(fresh->query, sql);
        it = kept.insert_or_assign(sql, std::move(fresh)).first;
    }
    QSqlQuery &q = it->second->query;
    for (const auto &[name, value] : binds)
        q.bindValue(name, value);
    if (!q.exec()) {
        const std::unique_ptr<Kept> failed = std::move(it->second);
        kept.erase(it);
        fail(failed->query, sql);
    }
    return q;
}
} // namespace

void forgetKeptStatements()
{
    keptStatements().clear();
    ++openedConnection;
}

std::pair<int, int> schemaStamp()
{
    return {openedConnection, schemaVersion()};
}

QSqlQuery exec(const QString &sql, const Binds &binds)
{
    return run(sql, binds, false);
}

QSqlQuery execForward(const QString &sql, const Binds &binds)
{
    return run(sql, binds, true);
}

Written write(const QString &sql, const Binds &binds)
{
    if (!mayKeep(sql)) {
        const QSqlQuery q = exec(sql, binds);
        return {q.numRowsAffected(), q.lastInsertId().toLongLong()};
    }
    QSqlQuery &q = runKept(sql, binds);
    const Written done{q.numRowsAffected(), q.lastInsertId().toLongLong()};
    q.finish();
    return done;
}

QVariant scalar(const QString &sql, const Binds &binds)
{
    if (!mayKeep(sql)) {
        QSqlQuery q = exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    QSqlQuery &q = runKept(sql, binds);
    QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

std::optional<QSqlRecord> firstRow(const QString &sql, const Binds &binds)
{
    if (!mayKeep(sql)) {
        QSqlQuery q = exec(sql, binds);
        return q.next() ? std::optional<QSqlRecord>(q.record()) : std::nullopt;
    }
    QSqlQuery &q = runKept(sql, binds);
    std::optional<QSqlRecord> row;
    if (q.next()) row = q.record();
    q.finish();
    return row;
}

QList<QSqlRecord> rows(const QString &sql, const Binds &binds)
{
    QList<QSqlRecord> out;
    if (!mayKeep(sql)) {
        QSqlQuery q = execForward(sql, binds);
        while (q.next())
            out.append(q.record());
        return out;
    }
    QSqlQuery &q = runKept(sql, binds);
    while (q.next())
        out.append(q.record());
    q.finish();
    return out;
}

void forEachRow(const QString &sql, const Binds &binds, const std::function<void(const QSqlQuery &)> &row)
{
    if (!mayKeep(sql)) {
        QSqlQuery q = execForward(sql, binds);
        while (q.next())
            row(q);
        return;
    }
    QSqlQuery &q = runKept(sql, binds);
    // Reset however the reading ends, so that the statement holds no snapshot of the file.
    const struct Reset {
        QSqlQuery &q;
        ~Reset() { q.finish(); }
    } reset{q};
    while (q.next())
        row(q);
}

bool tryExec(const QString &sql, const Binds &binds)
{
    QSqlQuery q(db());
    if (!q.prepare(sql)) return false;
    for (const auto &[name, value] : binds) q.bindValue(name, value);
    return q.exec();
}

bool tableExists(const QString &table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name = :t COLLATE NOCASE"),
                  {{":t", table}})
               .toInt() > 0;
}

bool columnExists(const QString &table, const QString &column)
{
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).remove('"')))) return false;
    while (q.next())
        if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

Transaction::Transaction() : level(depth)
{
    const QString sql = level == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT sp%1").arg(level);
    QSqlQuery q(db());
    if (!q.exec(sql)) fail(q, sql);
    ++depth;
}

void Transaction::commit()
{
    if (done) return;
    const QString sql = level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(level);
    QSqlQuery q(db());
    if (!q.exec(sql)) fail(q, sql);
    done = true;
    --depth;
}

Transaction::~Transaction()
{
    if (done) return;
    QSqlQuery q(db());
    if (level == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO sp%1").arg(level));
        q.exec(QStringLiteral("RELEASE sp%1").arg(level));
    }
    --depth;
}

} // namespace Sql
