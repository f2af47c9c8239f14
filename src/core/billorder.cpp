#include "billorder.h"

namespace BillOrder
{

QString byNumber(const QString &column)
{
    // "+ 0" reads a number's leading digits as val() does; the text itself then orders equal values.
    return QStringLiteral("%1 + 0, %1").arg(column);
}

} // namespace BillOrder
