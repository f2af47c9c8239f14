#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

struct sqlite3;

// Runs statements on the shared connection. Every value is bound, never joined into the text;
// a refused statement throws DbError, which the handler's error trap reports.
namespace Sql {

using Binds = QList<std::pair<QString, QVariant>>;

QSqlDatabase db();
// SQLite's own handle of an open connection (the shared one unless told), or null.
sqlite3 *handleOf(const QSqlDatabase &connection = db());
// Prepares, binds and executes; the query is positioned before its first row.
QSqlQuery exec(const QString &sql, const Binds &binds = {});
// The same, for rows read once from first to last (lists): the driver keeps no copy of the rows read.
QSqlQuery execForward(const QString &sql, const Binds &binds = {});
// A write run with a statement kept prepared (see sql.cpp): the rows it changed and the row it added.
struct Written {
    int rows = 0;
    qint64 lastId = 0;
};
Written write(const QString &sql, const Binds &binds = {});
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString &sql, const Binds &binds = {});
// The first row, when there is one.
std::optional<QSqlRecord> firstRow(const QString &sql, const Binds &binds = {});
// Every row, read at once. These three keep their statements prepared, as write() does.
QList<QSqlRecord> rows(const QString &sql, const Binds &binds = {});
// Every row handed to `row` in place, without a record made for it (long lists), the statement kept
// prepared as rows() does. `row` only reads the values: it runs no statement of its own.
void forEachRow(const QString &sql, const Binds &binds, const std::function<void(const QSqlQuery &)> &row);
// Lets go of the statements kept prepared for the shared connection; before it is closed.
void forgetKeptStatements();
// The schema version of the shared connection's file (-1 when it cannot be read).
int schemaVersion();
// The connection and its schema version: what is worked out from the schema alone holds while this stays.
std::pair<int, int> schemaStamp();
// Executes and reports success instead of throwing (for steps that are allowed to fail).
bool tryExec(const QString &sql, const Binds &binds = {});
bool tableExists(const QString &table);
bool columnExists(const QString &table, const QString &column);

// Writes that belong together: commits on commit(), rolls back when left without it.
// Nested transactions become savepoints of the outer one.
class Transaction {
public:
    Transaction();
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    int level;
    bool done = false;
};

} // namespace Sql
