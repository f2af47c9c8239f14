#include "packunits.h"

#include "core/sqlfunctions.h"

double PackUnits::units(const QString &pack)
{
    const QByteArray utf8 = pack.toUtf8();
    return SqlFunctions::unitsPerPack(utf8.constData(), utf8.size());
}

double PackUnits::leadingNumber(const QString &pack)
{
    const QByteArray utf8 = pack.toUtf8();
    return SqlFunctions::val(utf8.constData(), utf8.size());
}
