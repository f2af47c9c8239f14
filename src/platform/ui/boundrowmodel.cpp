/*
 * Reads rows into parallel lists of shown and bound texts and answers look-ups by text through two
 * hash indexes. The query loads end in the load that takes lists, which swaps them in inside a
 * model reset and empties the indexes. A find fills its index when it meets it empty, so the row
 * numbers in an index match the lists on show.
 */
#include "boundrowmodel.h"

#include <QSqlError>
#include <QSqlRecord>
#include <stdexcept>

BoundRowModel::BoundRowModel(QObject *parent) : QAbstractListModel(parent) {}

void BoundRowModel::load(QSqlQuery &&query, const QString &listField, const QString &boundColumn)
{
    const QSqlRecord rec = query.record();
    const int shownCol = rec.indexOf(listField);
    const int boundCol = boundColumn.isEmpty() ? shownCol : rec.indexOf(boundColumn);
    // Checked before a row is read, so a wrong field name throws with the old rows still in place.
    if (shownCol < 0 || boundCol < 0)
        throw std::runtime_error(
            QStringLiteral("Field not found: %1").arg(shownCol < 0 ? listField : boundColumn).toStdString());
    QStringList shownRead, boundRead;
    const bool twoColumns = boundCol != shownCol;
    // A fresh query stands before its first record and next() moves onto it; one already on a
    // record is read from there, so that record is not skipped.
    if (query.isValid() || query.next()) {
        do {
            shownRead << query.value(shownCol).toString();
            if (twoColumns) boundRead << query.value(boundCol).toString();
        } while (query.next());
    }
    load(std::move(shownRead), std::move(boundRead));
}

void BoundRowModel::load(QStringList shown, QStringList bound)
{
    // Thrown before the reset begins, so the model keeps its old rows.
    if (!bound.isEmpty() && bound.size() != shown.size())
        throw std::runtime_error("Bound values not one for each shown text");
    beginResetModel();
    shownTexts = std::move(shown);
    boundTexts = std::move(bound);
    byBound.clear();
    byShown.clear();
    endResetModel();
}

void BoundRowModel::load(const QSqlDatabase &db, const QString &sql, const Binds &binds,
                         const QString &listField, const QString &boundColumn)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const auto &[name, value] : binds)
            q.bindValue(name, value);
        ok = q.exec();
    }
    if (!ok) throw std::runtime_error(q.lastError().text().toStdString());
    load(std::move(q), listField, boundColumn);
}

void BoundRowModel::clear()
{
    beginResetModel();
    shownTexts.clear();
    boundTexts.clear();
    byBound.clear();
    byShown.clear();
    endResetModel();
}

int BoundRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(shownTexts.size());
}

QVariant BoundRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= shownTexts.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return shownTexts.at(index.row());
    if (role == Qt::UserRole) return bound(index.row());
    return {};
}

QString BoundRowModel::bound(int row) const
{
    if (row < 0 || row >= shownTexts.size()) return {};
    return boundTexts.isEmpty() ? shownTexts.at(row) : boundTexts.at(row);
}

size_t qHash(const BoundRowModel::Key &key, size_t seed) noexcept
{
    // Folds each letter before mixing, since keys that compare equal must hash equal: with seed 0,
    // "Ab" and "aB" both give 97 * 31 + 98 = 3105.
    size_t h = seed;
    for (QChar c : key.text)
        h = h * 31 + QChar::toCaseFolded(c.unicode());
    return h;
}

void BoundRowModel::build(Index &index, const QStringList &texts)
{
    // insert() replaces the row of an equal key: for "A", "b", "a" the key first gets row 2, then
    // row 0.
    index.reserve(texts.size());
    // Walk backwards so that the first of equal rows wins.
    for (qsizetype r = texts.size() - 1; r >= 0; --r)
        index.insert(Key{texts.at(r)}, int(r));
}

int BoundRowModel::findBound(const QString &text) const
{
    // With one column the bound values are the shown texts, so both look-ups share one index.
    if (boundTexts.isEmpty()) return findShown(text);
    if (byBound.isEmpty() && !boundTexts.isEmpty()) build(byBound, boundTexts);
    return byBound.value(Key{text}, -1);
}

int BoundRowModel::findShown(const QString &text) const
{
    if (byShown.isEmpty() && !shownTexts.isEmpty()) build(byShown, shownTexts);
    return byShown.value(Key{text}, -1);
}
