#include "statementlines.h"

#include "billing/billarithmetic.h"
#include "billing/stockmovements.h"

namespace StatementLines
{
QString took(const QString &table)
{
    return QStringLiteral("(%1)").arg(
        BillArithmetic::sqlNet(QStringLiteral("coalesce(%1.amt, 0)").arg(table),
                               QStringLiteral("coalesce(%1.disc_amt, 0)").arg(table)));
}

QString unitsPerPack(const QString &table)
{
    return QStringLiteral("(%1)").arg(
        StockMovements::unitsPerPackSql(table + QStringLiteral(".pack"), table + QStringLiteral(".item_nm")));
}
} // namespace StatementLines
