#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// Which rule made the rows of each kept table (table KeptRule): a kept table's rows are sums or groups of
// the lines that a statement of this program works out, and a later build may work them out otherwise
// while the kept table, its indexes and its triggers stay word for word the same. Each kept table is
// marked with a digest of the statement that makes its rows; rows whose mark is not the running build's
// (or that carry none) are made again. The mark also carries what the program's SQL functions the
// statement calls give (their versions), as the statement's text alone does not say it.
namespace KeptRule
{

// The mark of `rule`, the text of the statement that makes the rows, with the versions of the program's own
// SQL functions it calls (`SqlFunctions::versionsCalledBy`): a build whose rounding or units of a pack give
// other results makes the rows again though the statement reads the same.
QString markOf(const QString &rule);
// Whether the rows of `kept` are marked as made by `rule`.
bool holds(const QString &kept, const QString &rule);
// Marks the rows of `kept` as made by `rule`, in the caller's transaction (the table made if missing).
void mark(const QString &kept, const QString &rule);
// Triggers, by name, that take away the mark of `kept` before a line of one of `tables` is replaced: the
// line of the AutoNo (each table's one key) that an insert or a change of AutoNo writes over. A REPLACE
// (INSERT OR REPLACE, REPLACE, UPDATE OR REPLACE) removes that line without firing the delete trigger
// unless the connection turns recursive triggers on, so rows kept line by line would keep it. Whether the
// write then keeps the old line after all (OR IGNORE) cannot be known before it happens, so the rows are
// taken for unmarked (read from the lines meanwhile) and made again at the next start. Built-in SQL only,
// so any connection fires them.
QList<std::pair<QString, QString>> replaceGuards(const QString &kept, const QStringList &tables);

} // namespace KeptRule
