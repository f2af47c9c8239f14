#include "stocklines.h"

#include "core/schema.h"
#include "core/stockbooks.h"

namespace StockLines
{

namespace
{
bool hasStockIndex(const QString &table)
{
    return Sql::scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :name"),
                       {{QStringLiteral(":name"), QStringLiteral("ix_%1_stock").arg(table.toLower())}})
        .isValid();
}
} // namespace

QString from(const QString &table)
{
    return hasStockIndex(table) ? table : table + QStringLiteral(" NOT INDEXED");
}

bool indexesMissing()
{
    return !hasStockIndex(QStringLiteral("sale")) || !hasStockIndex(QStringLiteral("purch"));
}

Source sourceAsOn(const Sql::Binds &asOnBinds)
{
    if (!Schema::batchStockKept()) return Source::Lines;
    Sql::Binds binds = asOnBinds;
    binds.push_back({QStringLiteral(":cap"), MaxLaterLines + 1});
    // A book's lines dated on or after :asOnNext, or undated: those `dt < :asOnNext` leaves out. Two
    // terms per table, so each reads its own range of the date index.
    QStringList counts;
    for (const QString &table : StockBooks::tables())
        counts << QStringLiteral("(SELECT count(*) FROM (SELECT 1 FROM %1 WHERE dt >= :asOnNext UNION ALL "
                                 "SELECT 1 FROM %1 WHERE dt IS NULL LIMIT :cap))")
                      .arg(table);
    const int later =
        Sql::scalar(QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")), binds).toInt();
    if (later == 0) return Source::Kept;
    return later <= MaxLaterLines ? Source::KeptLessLater : Source::Lines;
}

Source sourceOfEveryDate()
{
    return Schema::batchStockKept() ? Source::Kept : Source::Lines;
}

} // namespace StockLines
