#include "sql.h"
#include "apperror.h"
#include "mdlkorvane.h"

#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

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
        MdlKorvane::StopWrites(QStringLiteral("SQLite found it damaged while reading it (%1).").arg(text));
    else if (number > 0 && primary == SQLITE_READONLY && MdlKorvane::WritesStopped())
        text = MdlKorvane::WritesRefusedText();
    throw DbError(number, text, sql);
}
} // namespace

QSqlDatabase db() { return MdlKorvane::DbConnection(); }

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
} // namespace

QSqlQuery exec(const QString &sql, const Binds &binds)
{
    return run(sql, binds, false);
}

QSqlQuery execForward(const QString &sql, const Binds &binds)
{
    return run(sql, binds, true);
}

QVariant scalar(const QString &sql, const Binds &binds)
{
    QSqlQuery q = exec(sql, binds);
    if (!q.next()) return {};
    return q.value(0);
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
