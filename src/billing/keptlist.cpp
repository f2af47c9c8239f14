#include "keptlist.h"

#include "core/sql.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <optional>

namespace
{

const char *VersionOf = "SELECT Version FROM ListVersion WHERE TableName = :table";

struct Kept {
    QString database;
    qint64 version = 0;
    std::shared_ptr<BoundRowModel> rows;
};

QHash<QString, Kept> &keptLists()
{
    static QHash<QString, Kept> lists;
    return lists;
}

// The table's version now; none when the database keeps no version of it.
std::optional<qint64> versionOf(const QString &table)
{
    QSqlQuery q(Sql::db());
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromLatin1(VersionOf))) return std::nullopt;
    q.bindValue(QStringLiteral(":table"), table);
    if (!q.exec() || !q.next() || q.value(0).isNull()) return std::nullopt;
    return q.value(0).toLongLong();
}

} // namespace

namespace KeptList
{

std::shared_ptr<BoundRowModel> rows(const QString &table, const QString &sql, const QString &listField,
                                    const QString &boundColumn)
{
    const QString key = table + QChar(0) + sql + QChar(0) + listField + QChar(0) + boundColumn;
    const QString database = Sql::db().databaseName();
    // The version is read before the rows: a change made between the two leaves rows newer than the
    // version kept with them, so they are read once more, never kept stale.
    const std::optional<qint64> version = versionOf(table);
    auto &lists = keptLists();
    if (version) {
        const auto found = lists.constFind(key);
        if (found != lists.constEnd() && found->database == database && found->version == *version)
            return found->rows;
    }
    auto fresh = std::make_shared<BoundRowModel>();
    fresh->load(Sql::db(), sql, {}, listField, boundColumn);
    if (!version) {
        lists.remove(key);
        return fresh;
    }
    static const bool droppedAtExit = [] {
        // Kept rows go with the application, not after it.
        qAddPostRoutine(forget);
        return true;
    }();
    (void)droppedAtExit;
    lists.insert(key, Kept{database, *version, fresh});
    return fresh;
}

void forget()
{
    keptLists().clear();
}

} // namespace KeptList
