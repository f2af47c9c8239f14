#include "batchcheck.h"

#include "platform/ui/msgbox.h"

#include <QSqlRecord>
#include <QVariant>
#include <QWidget>

namespace BatchCheck
{

QString unknownText(const QString &batch)
{
    return QStringLiteral("Batch no %1 is not a batch of this item. Please choose one from the list.")
        .arg(batch.trimmed());
}

QStringList batchesOf(QSqlQuery &&rows)
{
    QStringList batches;
    const int column = rows.record().indexOf(QStringLiteral("batch_no"));
    while (rows.next()) {
        const QString batch = rows.value(column).toString();
        if (!batch.trimmed().isEmpty()) batches << batch;
    }
    return batches;
}

bool offersBatch(QSqlQuery &&rows)
{
    return !batchesOf(std::move(rows)).isEmpty();
}

QString named(const QString &typed, const QStringList &batches)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return {};
    for (const QString &b : batches)
        if (b.trimmed().compare(t, Qt::CaseInsensitive) == 0) return b;
    return {};
}

int rowNamed(const QString &typed, int rows, const std::function<QString(int)> &boundOf)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return -1;
    for (int r = 0; r < rows; ++r)
        if (boundOf(r).trimmed().compare(t, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

bool line(const QString &batch, const std::function<QSqlQuery()> &rows, QWidget *where, const QString &title,
          const QString &ownBatch)
{
    return line(batch, std::function<QStringList()>([&rows] { return batchesOf(rows()); }), where, title,
                ownBatch);
}

bool line(const QString &batch, const std::function<QStringList()> &offeredBatches, QWidget *where,
          const QString &title, const QString &ownBatch)
{
    const bool blank = batch.trimmed().isEmpty();
    if (!blank && !ownBatch.trimmed().isEmpty() && named(batch, {ownBatch}) == ownBatch) return true;
    QStringList offered = offeredBatches();
    offered.removeIf([](const QString &b) { return b.trimmed().isEmpty(); });
    if (offered.isEmpty()) return true;
    if (!blank && !named(batch, offered).isEmpty()) return true;
    Msg::critical(blank ? BlankText : unknownText(batch), title);
    if (where->isEnabled()) where->setFocus();
    return false;
}

} // namespace BatchCheck
