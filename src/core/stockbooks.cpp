#include "stockbooks.h"

namespace StockBooks
{

const QList<Book> &all()
{
    static const QList<Book> books{{QStringLiteral("Purchase"), QStringLiteral("purch"), false},
                                   {QStringLiteral("Retail"), QStringLiteral("sale"), true},
                                   {QStringLiteral("Wholesale"), QStringLiteral("sale"), true},
                                   {QStringLiteral("OldestWholesale"), QStringLiteral("WholeSale"), true}};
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

QString isEstimate(const QString &row)
{
    return QStringLiteral("(coalesce(%1EntryType, '') = 'E' COLLATE NOCASE OR coalesce(%1type, '') = "
                          "'Estimate' COLLATE NOCASE)")
        .arg(row);
}

QString stockKindOf(const QString &table, const QString &row)
{
    for (const Book &b : all())
        if (b.table == table && b.estimates)
            // Compared in any letter case, as the column itself is.
            return QStringLiteral("(CASE WHEN %1 THEN 'E' ELSE %2EntryType END COLLATE NOCASE)")
                .arg(isEstimate(row), row);
    return row + QStringLiteral("EntryType");
}

} // namespace StockBooks
