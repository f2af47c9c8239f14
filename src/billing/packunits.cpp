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

double PackUnits::countedUnits(const QString &pack)
{
    const double u = units(pack);
    return u != 0 ? u : 1;
}

QString PackUnits::countedUnitsSql(const QString &pack)
{
    return QStringLiteral("coalesce(nullif(units_per_pack(%1), 0), 1)").arg(pack);
}
