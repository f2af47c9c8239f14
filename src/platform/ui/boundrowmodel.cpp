#include "boundrowmodel.h"

#include <QSqlError>
#include <QSqlRecord>
#include <stdexcept>

BoundRowModel::BoundRowModel(QObject *parent) : QSqlQueryModel(parent) {}

void BoundRowModel::load(QSqlQuery &&query, const QString &listField, const QString &boundColumn)
{
    const QSqlRecord rec = query.record();
    const int shown = rec.indexOf(listField);
    const int bound = boundColumn.isEmpty() ? shown : rec.indexOf(boundColumn);
    if (shown < 0 || bound < 0)
        throw std::runtime_error(
            QStringLiteral("Field not found: %1").arg(shown < 0 ? listField : boundColumn).toStdString());
    shownCol = shown;
    boundCol = bound;
    indexed = false;
    byBound.clear();
    byShown.clear();
    setQuery(std::move(query));
    while (canFetchMore())
        fetchMore();
}

void BoundRowModel::load(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                         const QString &listField, const QString &boundColumn)
{
    QSqlQuery q(db);
    q.setForwardOnly(false);
    if (!q.prepare(sql) || [&] {
            for (const auto &[name, value] : binds)
                q.bindValue(name, value);
            return !q.exec();
        }())
        throw std::runtime_error(q.lastError().text().toStdString());
    load(std::move(q), listField, boundColumn);
}

void BoundRowModel::unload()
{
    indexed = false;
    byBound.clear();
    byShown.clear();
    clear();
}

QString BoundRowModel::shown(int row) const
{
    if (row < 0 || row >= rowCount()) return {};
    return data(index(row, shownCol)).toString();
}

QString BoundRowModel::bound(int row) const
{
    if (row < 0 || row >= rowCount()) return {};
    return data(index(row, boundCol)).toString();
}

void BoundRowModel::buildIndex() const
{
    if (indexed) return;
    const int n = rowCount();
    byBound.reserve(n);
    byShown.reserve(n);
    // Walk backwards so that the first of equal rows wins.
    for (int r = n - 1; r >= 0; --r) {
        byShown.insert(shown(r).toCaseFolded(), r);
        if (boundCol != shownCol) byBound.insert(bound(r).toCaseFolded(), r);
    }
    indexed = true;
}

int BoundRowModel::findBound(const QString &text) const
{
    buildIndex();
    const auto &map = boundCol == shownCol ? byShown : byBound;
    return map.value(text.toCaseFolded(), -1);
}

int BoundRowModel::findShown(const QString &text) const
{
    buildIndex();
    return byShown.value(text.toCaseFolded(), -1);
}
