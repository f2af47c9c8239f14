#include "billnumber.h"

namespace BillNumber
{
QString stored(const QString &typed)
{
    return typed.trimmed();
}

QString sqlMatches(const QString &column, const QString &placeholder)
{
    return QStringLiteral("%1 IN (%2, %2Stored)").arg(column, placeholder);
}

Sql::Binds binds(const QString &placeholder, const QString &docNo)
{
    return {{placeholder, docNo}, {placeholder + QStringLiteral("Stored"), stored(docNo)}};
}
} // namespace BillNumber
