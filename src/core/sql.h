#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <utility>

// Runs statements on the shared connection. Every value is bound, never joined into the text;
// a refused statement throws DbError, which the handler's error trap reports.
namespace Sql {

using Binds = QList<std::pair<QString, QVariant>>;

QSqlDatabase db();
// Prepares, binds and executes; the query is positioned before its first row.
QSqlQuery exec(const QString &sql, const Binds &binds = {});
// The same, for rows read once from first to last (lists): the driver keeps no copy of the rows read.
QSqlQuery execForward(const QString &sql, const Binds &binds = {});
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString &sql, const Binds &binds = {});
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
