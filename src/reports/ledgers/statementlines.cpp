#include "statementlines.h"

#include "billing/stockmovements.h"

namespace StatementLines
{
QString amount(const QString &table)
{
    return table + QStringLiteral(".amt");
}

QString unitsPerPack(const QString &table)
{
    return QStringLiteral("(%1)").arg(
        StockMovements::unitsPerPackSql(table + QStringLiteral(".pack"), table + QStringLiteral(".item_nm")));
}
} // namespace StatementLines
