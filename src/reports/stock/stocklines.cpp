#include "stocklines.h"

#include "core/schema.h"

namespace StockLines
{

QString from(const QString &table)
{
    const QVariant found =
        Sql::scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :name"),
                    {{QStringLiteral(":name"), QStringLiteral("ix_%1_stock").arg(table.toLower())}});
    return found.isValid() ? table : table + QStringLiteral(" NOT INDEXED");
}

namespace
{

// A book's lines dated on or after :asOnNext, or undated: those `dt < :asOnNext` leaves out. Two terms,
// so each reads its own range of the date index.
QString laterLines(const QString &table, const QString &columns)
{
    return QStringLiteral(
               "SELECT %2 FROM %1 WHERE dt >= :asOnNext UNION ALL SELECT %2 FROM %1 WHERE dt IS NULL")
        .arg(table, columns);
}

} // namespace

Source sourceAsOn(const Sql::Binds &asOnBinds)
{
    if (!Schema::batchStockKept()) return Source::Lines;
    Sql::Binds binds = asOnBinds;
    binds.push_back({QStringLiteral(":cap"), MaxLaterLines + 1});
    const int later =
        Sql::scalar(
            QStringLiteral("SELECT (SELECT count(*) FROM (%1 LIMIT :cap)) + (SELECT count(*) FROM (%2 LIMIT "
                           ":cap))")
                .arg(laterLines(QStringLiteral("sale"), QStringLiteral("1")),
                     laterLines(QStringLiteral("purch"), QStringLiteral("1"))),
            binds)
            .toInt();
    if (later == 0) return Source::Kept;
    return later <= MaxLaterLines ? Source::KeptLessLater : Source::Lines;
}

QString keptParts(const QString &cols, Source source)
{
    QString rows = QStringLiteral("BatchStock");
    if (source == Source::KeptLessLater) {
        // Each later line taken away as the kept stock's triggers take away a deleted one.
        const QString less = QStringLiteral(
            "item_nm, batch_no, '%1', EntryType, -coalesce(qty, 0), %2, -(qty IS NOT NULL), -1");
        rows =
            QStringLiteral(
                "(SELECT item_nm, batch_no, Book, EntryType, Qty, Deal, QtyLines, Lines FROM BatchStock"
                " UNION ALL %1 UNION ALL %2)")
                .arg(laterLines(QStringLiteral("purch"),
                                less.arg(QStringLiteral("purch"),
                                         QStringLiteral(
                                             "-(CASE WHEN qty IS NULL THEN 0 ELSE coalesce(deal, 0) END)"))),
                     laterLines(QStringLiteral("sale"),
                                less.arg(QStringLiteral("sale"), QStringLiteral("0"))));
    }
    // A group of a book counts as its lines do: purchases (kind P) bring their free goods, purchase
    // returns go out; sale returns come back, sales go out.
    return QStringLiteral("SELECT %1, CASE WHEN sum(QtyLines) > 0 THEN sum(CASE WHEN Book = 'purch' THEN "
                          "(CASE WHEN EntryType = "
                          "'P' THEN Qty + Deal ELSE -Qty END) ELSE (CASE WHEN EntryType = 'R' THEN Qty ELSE "
                          "-Qty END) END) END,"
                          " coalesce(sum(CASE WHEN Book = 'purch' AND EntryType = 'P' THEN Qty END), 0),"
                          " coalesce(sum(CASE WHEN Book = 'sale' AND EntryType = 'P' THEN Qty END), 0)"
                          " FROM %2 WHERE EntryType IN ('P', 'R') GROUP BY %1 HAVING sum(Lines) > 0")
        .arg(cols, rows);
}

} // namespace StockLines
