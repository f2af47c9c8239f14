#include "stockbooks.h"

namespace StockBooks
{

const QList<Book> &all()
{
    static const QList<Book> books{{QStringLiteral("Purchase"), QStringLiteral("purch")},
                                   {QStringLiteral("Retail"), QStringLiteral("sale")},
                                   {QStringLiteral("Wholesale"), QStringLiteral("sale")},
                                   {QStringLiteral("OldestWholesale"), QStringLiteral("WholeSale")}};
    return books;
}

QStringList tables()
{
    QStringList out;
    for (const Book &b : all())
        if (!out.contains(b.table)) out << b.table;
    return out;
}

QString bookOf(const QString &table, const QString &row)
{
    if (table == QLatin1String("sale"))
        return QStringLiteral("(CASE WHEN %1SaleKind = 'Wholesale' THEN 'Wholesale' ELSE 'Retail' END)")
            .arg(row);
    for (const Book &b : all())
        if (b.table == table) return QStringLiteral("'%1'").arg(b.name);
    return QStringLiteral("NULL");
}

} // namespace StockBooks
