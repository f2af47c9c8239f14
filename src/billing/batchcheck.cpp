#include "batchcheck.h"

#include "platform/ui/msgbox.h"

#include <QSqlRecord>
#include <QVariant>
#include <QWidget>

namespace BatchCheck
{

bool offersBatch(QSqlQuery &&rows)
{
    const int column = rows.record().indexOf(QStringLiteral("batch_no"));
    while (rows.next())
        if (!rows.value(column).toString().trimmed().isEmpty()) return true;
    return false;
}

bool line(const QString &batch, const std::function<QSqlQuery()> &rows, QWidget *where, const QString &title)
{
    if (!batch.trimmed().isEmpty() || !offersBatch(rows())) return true;
    Msg::critical(BlankText, title);
    if (where->isEnabled()) where->setFocus();
    return false;
}

} // namespace BatchCheck
