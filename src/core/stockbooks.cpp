/*
 * Builds the SQL pieces that sort lines into books, kinds and signs; nothing here runs a query.
 * The table lookups read the one list in all(), and the conditions nest: countedKind is put
 * together from isCounted, stockKindOf and isReturn, the first two resting on isEstimate for bills
 * to buyers. Table names are compared with regard to case, and a `row` prefix must bring its own
 * dot.
 */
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
    // `sale` stands in the list twice, so the result is purch, sale, WholeSale.
    for (const Book &b : all())
        if (!out.contains(b.table)) out << b.table;
    return out;
}

QString bookOf(const QString &table, const QString &row)
{
    // Two books share `sale`: the loop below would stop at the first and call every line 'Retail'.
    if (table == QLatin1String("sale"))
        return QStringLiteral("(CASE WHEN %1SaleKind = 'Wholesale' THEN 'Wholesale' ELSE 'Retail' END)")
            .arg(row);
    for (const Book &b : all())
        if (b.table == table) return QStringLiteral("'%1'").arg(b.name);
    return QStringLiteral("NULL");
}

QString isEstimate(const QString &row)
{
    // The coalesce keeps NULL out, and the outer parentheses let isCounted put NOT before the
    // whole OR.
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

namespace
{
// A book of bills to buyers, which may hold estimates.
bool billsBuyers(const QString &table)
{
    for (const Book &b : all())
        if (b.table == table) return b.estimates;
    // A table that is in no book is judged by the purchase rule.
    return false;
}
} // namespace

QString isCounted(const QString &table, const QString &row)
{
    if (billsBuyers(table)) return QStringLiteral("NOT ") + isEstimate(row);
    return QStringLiteral("coalesce(%1EntryType, '') <> 'S'").arg(row);
}

QString isReturn(const QString &row)
{
    return QStringLiteral("%1EntryType = 'R'").arg(row);
}

QString isBill(const QString &table, const QString &row)
{
    // IS NOT: a line without a kind is no return.
    return QStringLiteral("(%1 AND %2EntryType IS NOT 'R')").arg(isCounted(table, row), row);
}

QString uncountedKind(const QString &table)
{
    return billsBuyers(table) ? QStringLiteral("E") : QStringLiteral("S");
}

QString sign(const QString &row)
{
    return QStringLiteral("(CASE WHEN %1 THEN -1.0 ELSE 1.0 END)").arg(isReturn(row));
}

QString countedKind(const QString &table, const QString &row)
{
    // The uncounted test comes first: an estimate whose EntryType is 'R' gives 'E', not 'R'.
    return QStringLiteral("(CASE WHEN NOT (%1) THEN %2 WHEN %3 THEN 'R' ELSE 'P' END)")
        .arg(isCounted(table, row), stockKindOf(table, row), isReturn(row));
}

} // namespace StockBooks
