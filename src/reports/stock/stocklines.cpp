#include "stocklines.h"

#include "core/sql.h"

namespace StockLines
{

QString from(const QString &table)
{
    const QVariant found =
        Sql::scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :name"),
                    {{QStringLiteral(":name"), QStringLiteral("ix_%1_stock").arg(table.toLower())}});
    return found.isValid() ? table : table + QStringLiteral(" NOT INDEXED");
}

} // namespace StockLines
