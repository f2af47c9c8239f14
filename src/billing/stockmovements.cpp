#include "stockmovements.h"
#include "packunits.h"

#include "core/dates.h"
#include "core/schema.h"
#include "core/sql.h"
#include "core/stockbooks.h"

#include <QHash>

namespace
{

using Term = StockMovements::Term;
using Measure = StockMovements::Measure;
using Unit = StockMovements::Unit;
using Column = StockMovements::Column;

// The columns of a stored group of lines (one line, or one kept row) that the terms read, as SQL.
struct Group {
    QString book, kind, qty, deal, units, counts;
};

// A line's units per pack: its own pack, else the medicine's.
QString unitsOf(const QString &pack, const QString &item)
{
    return PackUnits::countedUnitsSql(
        QStringLiteral("coalesce(nullif(%1, ''), (SELECT i.pack FROM item i WHERE i.item_nm = %2 LIMIT 1))")
            .arg(pack, item));
}

// A line of `table`: its kind as the stock reads it (an estimate's lines under "E", whatever their kind).
Group lineGroup(const QString &table)
{
    return {StockBooks::bookOf(table),
            StockBooks::stockKindOf(table),
            QStringLiteral("qty"),
            QStringLiteral("coalesce(deal, 0)"),
            unitsOf(table + QStringLiteral(".pack"), table + QStringLiteral(".item_nm")),
            QStringLiteral("qty IS NOT NULL")};
}

// A line of `table` named by `alias` in its statement, of the kind it stores: `alias` may name a row that
// sums lines without their bill's type, and whoever reads it leaves the estimates out.
Group lineGroupAs(const QString &table, const QString &alias)
{
    const QString row = alias + QLatin1Char('.');
    return {StockBooks::bookOf(table, row),
            row + QStringLiteral("EntryType"),
            row + QStringLiteral("qty"),
            QStringLiteral("coalesce(%1deal, 0)").arg(row),
            unitsOf(row + QStringLiteral("pack"), row + QStringLiteral("item_nm")),
            row + QStringLiteral("qty IS NOT NULL")};
}

// A kept row (named k) counts as its lines do: not at all when none of them has a quantity.
Group keptGroup()
{
    return {QStringLiteral("Book"),
            QStringLiteral("EntryType"),
            QStringLiteral("Qty"),
            QStringLiteral("Deal"),
            unitsOf(QStringLiteral("k.pack"), QStringLiteral("k.item_nm")),
            QStringLiteral("QtyLines > 0")};
}

// The same with every column named under k, for a statement that reads other tables beside it.
Group keptGroupOfK()
{
    return {QStringLiteral("k.Book"),
            QStringLiteral("k.EntryType"),
            QStringLiteral("k.Qty"),
            QStringLiteral("k.Deal"),
            unitsOf(QStringLiteral("k.pack"), QStringLiteral("k.item_nm")),
            QStringLiteral("k.QtyLines > 0")};
}

// A book that sells: one of its kinds is a sale (Column::Sold).
bool sells(const QString &book)
{
    for (const Term &t : StockMovements::signSet())
        if (t.book == book && t.column == Column::Sold) return true;
    return false;
}

bool measures(const Term &t, Measure m)
{
    switch (m) {
    case Measure::SoldLessReturned:
        return sells(t.book);
    case Measure::Sales:
        return t.column == Column::Sold && t.sign < 0;
    case Measure::Stock:
        return true;
    case Measure::In:
        return t.sign > 0;
    case Measure::Out:
        return t.sign < 0;
    case Measure::Bought:
        return t.column == Column::Bought;
    case Measure::Sold:
        return t.column == Column::Sold;
    }
    return false;
}

QStringList booksOf(const QString &table)
{
    QStringList out;
    for (const StockBooks::Book &b : StockBooks::all())
        if (table.isEmpty() || b.table == table) out << b.name;
    return out;
}

// The table of a book.
QString tableOfBook(const QString &book)
{
    for (const StockBooks::Book &b : StockBooks::all())
        if (b.name == book) return b.table;
    return {};
}

// What a group adds to a measure, in loose units; NULL where no term of the measure counts it. Nested by
// book, then kind, with the count's condition once outside: a list reads this for each of half a million
// kept rows per measure, and a flat CASE of every book and kind compared each row's book and kind with
// every term's in turn (a third of the item stock list's statement). Within a book a return's kind and the
// kind that never counts (StockBooks::uncountedKind) are told apart, and every other kind, none too, is
// the book's bill: its "P" term.
QString measureSql(const Group &g, Measure m, const QStringList &books)
{
    QStringList bookOrder;
    QHash<QString, QHash<QString, QString>> quantities; // by book and term kind: the quantity it adds
    for (const Term &t : StockMovements::signSet()) {
        if (!books.contains(t.book) || !measures(t, m)) continue;
        // Only what a period sold (SoldLessReturned) leaves the free goods aside.
        const bool free = t.withFree && m != Measure::SoldLessReturned && m != Measure::Sales;
        QString q = free ? QStringLiteral("(%1 + %2)").arg(g.qty, g.deal) : g.qty;
        if (t.unit == Unit::Packs) q = QStringLiteral("%1 * %2").arg(q, g.units);
        // The balance and the bought column count with the term's sign; the sold column counts what went
        // out, so a return to a selling book counts against it.
        if ((m == Measure::Stock || m == Measure::Bought) && t.sign < 0) q = QStringLiteral("-(%1)").arg(q);
        if (m == Measure::Sold && t.sign > 0) q = QStringLiteral("-(%1)").arg(q);
        // A selling book's return brings back what its sale took out.
        if (m == Measure::SoldLessReturned && t.sign > 0) q = QStringLiteral("-(%1)").arg(q);
        if (!quantities.contains(t.book)) bookOrder << t.book;
        quantities[t.book][t.kind] = q;
    }
    if (bookOrder.isEmpty()) return QStringLiteral("NULL");
    const auto orNull = [](const QString &q) { return q.isEmpty() ? QStringLiteral("NULL") : q; };
    QStringList byBook;
    for (const QString &book : bookOrder) {
        const QHash<QString, QString> &kinds = quantities[book];
        byBook << QStringLiteral("WHEN '%1' THEN CASE %2 WHEN 'R' THEN %3 WHEN '%4' THEN NULL ELSE %5 END")
                      .arg(book, g.kind, orNull(kinds.value(QStringLiteral("R"))),
                           StockBooks::uncountedKind(tableOfBook(book)),
                           orNull(kinds.value(QStringLiteral("P"))));
    }
    return QStringLiteral("CASE WHEN %1 THEN CASE %2 %3 END END")
        .arg(g.counts, g.book, byBook.join(QLatin1Char(' ')));
}

QString sums(const Group &g, const QList<std::pair<Measure, QString>> &wanted, const QStringList &books)
{
    QStringList out;
    for (const auto &[m, name] : wanted)
        out << QStringLiteral("round(sum(%1), 6) AS %2").arg(measureSql(g, m, books), name);
    return out.join(QStringLiteral(", "));
}

const char *const KeptColumns = "item_nm, batch_no, expiry_dt, pack, Book, EntryType";

// The opening stock of the medicine :item, where it has one.
const char *const OpeningStock = "SELECT (SELECT nullif(ope_bal, 0) FROM item WHERE item_nm = :item LIMIT 1)";

// The signed loose units of the lines of the medicine (one batch; up to a day), one row per book table.
QString linesOfItem(bool oneBatch, bool dated, const QString &leading = QString())
{
    QStringList selects;
    for (const QString &table : StockBooks::tables()) {
        QStringList where{QStringLiteral("item_nm = :item")};
        if (oneBatch) where << QStringLiteral("batch_no = :batch");
        if (dated) where << QStringLiteral("dt < :dtNext");
        selects << QStringLiteral("SELECT %1%2 AS u FROM %3 WHERE %4")
                       .arg(leading, measureSql(lineGroup(table), Measure::Stock, booksOf(table)), table,
                            where.join(QStringLiteral(" AND ")));
    }
    return selects.join(QStringLiteral(" UNION ALL "));
}

QString number(const QString &x)
{
    return QStringLiteral("CASE WHEN %1 = CAST(%1 AS INTEGER) THEN CAST(CAST(%1 AS INTEGER) AS TEXT) ELSE "
                          "CAST(%1 AS TEXT) END")
        .arg(x);
}

} // namespace

const QList<StockMovements::Term> &StockMovements::signSet()
{
    static const QList<Term> terms{
        {QStringLiteral("Purchase"), QStringLiteral("P"), +1, true, Unit::Packs, Column::Bought},
        {QStringLiteral("Purchase"), QStringLiteral("R"), -1, true, Unit::Packs, Column::Bought},
        {QStringLiteral("Retail"), QStringLiteral("P"), -1, false, Unit::Loose, Column::Sold},
        {QStringLiteral("Retail"), QStringLiteral("R"), +1, false, Unit::Loose, Column::Sold},
        {QStringLiteral("Wholesale"), QStringLiteral("P"), -1, true, Unit::Packs, Column::Sold},
        {QStringLiteral("Wholesale"), QStringLiteral("R"), +1, true, Unit::Packs, Column::Sold},
        {QStringLiteral("OldestWholesale"), QStringLiteral("P"), -1, true, Unit::Packs, Column::Sold},
        {QStringLiteral("OldestWholesale"), QStringLiteral("R"), +1, true, Unit::Packs, Column::Sold},
    };
    return terms;
}

QString StockMovements::keptWith(Source source, const QString &lineCondition)
{
    if (source != Source::KeptLessLater) return QString();
    // The lines dated on or after the day, or undated, each with its figures negated. Two selects per
    // table, so each reads its own range of the date index.
    QStringList later;
    for (const QString &table : StockBooks::tables()) {
        const QString less =
            QStringLiteral("SELECT item_nm, batch_no, expiry_dt, pack, %1 AS Book, %3 AS EntryType, "
                           "-coalesce(qty, 0) AS Qty, "
                           "-(CASE WHEN qty IS NULL THEN 0 ELSE coalesce(deal, 0) END) AS Deal, "
                           "-(qty IS NOT NULL) AS QtyLines, -1 AS Lines FROM %2 WHERE ")
                .arg(StockBooks::bookOf(table), table, StockBooks::stockKindOf(table));
        const QString also =
            lineCondition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(lineCondition);
        later << less + QStringLiteral("dt >= :asOnNext") + also
              << less + QStringLiteral("dt IS NULL") + also;
    }
    // Each later line is taken from the kept row its deletion would take it from (the triggers' match,
    // with the kept row's collations), summed per kept row: the lines drive (CROSS JOIN) and each is
    // looked up in ix_batchstock. Then every kept row is read in the index's order with what was taken
    // from it, so the listing's groups need no sort. (Regrouping the half million kept rows together with
    // the later lines took twice as long.)
    return QStringLiteral(
               "WITH later AS MATERIALIZED (SELECT k.rowid AS kept, sum(l.Qty) AS Qty, sum(l.Deal) AS Deal, "
               "sum(l.QtyLines) AS QtyLines, sum(l.Lines) AS Lines FROM (%1) l CROSS JOIN BatchStock k "
               "ON k.item_nm IS l.item_nm AND k.batch_no IS l.batch_no AND k.expiry_dt IS l.expiry_dt AND "
               "k.pack IS l.pack AND k.Book = l.Book AND k.EntryType IS l.EntryType GROUP BY k.rowid) ")
        .arg(later.join(QStringLiteral(" UNION ALL ")));
}

namespace
{
// The kept rows less what the later lines (keptWith) took from them, each rounded as the kept figures are.
const char *const KeptLessLaterRows =
    "SELECT k.item_nm, k.batch_no, k.expiry_dt, k.pack, k.Book, k.EntryType, "
    "round(k.Qty + coalesce(a.Qty, 0), 6) AS Qty, round(k.Deal + coalesce(a.Deal, 0), 6) AS Deal, "
    "k.QtyLines + coalesce(a.QtyLines, 0) AS QtyLines, k.Lines + coalesce(a.Lines, 0) AS Lines "
    "FROM BatchStock k LEFT JOIN later a ON a.kept = k.rowid";
} // namespace

QString StockMovements::keptTable(Source source)
{
    if (source != Source::KeptLessLater) return QStringLiteral("BatchStock");
    return QStringLiteral("(%1)").arg(QLatin1String(KeptLessLaterRows));
}

QString StockMovements::keptRows(Source source)
{
    const QString kept = QStringLiteral("SELECT %1, Qty, Deal, QtyLines, Lines FROM BatchStock")
                             .arg(QLatin1String(KeptColumns));
    if (source != Source::KeptLessLater) return kept;
    return keptWith(source) + QLatin1String(KeptLessLaterRows);
}

QString StockMovements::listingPerItemSql(const Listing &l, Source source)
{
    QStringList columns{QStringLiteral("i.rowid AS item_row")};
    QStringList groups{QStringLiteral("i.rowid")};
    for (const QString &part : l.groupBy.split(QLatin1Char(','))) {
        const QString column = part.trimmed();
        if (column.compare(QLatin1String("item_nm"), Qt::CaseInsensitive) == 0) continue;
        columns << QStringLiteral("k.%1 AS %1").arg(column);
        groups << QStringLiteral("k.") + column;
    }
    QStringList sumsOf;
    for (const auto &[m, name] : l.measures)
        sumsOf << QStringLiteral("round(sum(%1), 6) AS %2")
                      .arg(measureSql(keptGroupOfK(), m, booksOf(QString())), name);
    // The item master drives: a medicine's kept rows come from ix_batchstock in its order, so the groups
    // of each item row follow one another.
    QString where = l.keptCondition.isEmpty() ? QStringLiteral("k.Lines > 0")
                                              : QStringLiteral("(%1) AND k.Lines > 0").arg(l.keptCondition);
    if (!l.itemCondition.isEmpty()) where += QStringLiteral(" AND (%1)").arg(l.itemCondition);
    return QStringLiteral("SELECT %1, %2 FROM item i JOIN %3 k ON k.item_nm = i.item_nm WHERE %4 GROUP BY %5")
        .arg(columns.join(QStringLiteral(", ")), sumsOf.join(QStringLiteral(", ")), keptTable(source), where,
             groups.join(QStringLiteral(", ")));
}

QString StockMovements::keptSumSql(Measure measure, Source source, const QString &condition)
{
    return QStringLiteral("SELECT round(sum(%1), 6) FROM %2 k WHERE (%3) AND k.Lines > 0")
        .arg(measureSql(keptGroupOfK(), measure, booksOf(QString())), keptTable(source), condition);
}

QString StockMovements::listingSql(const Listing &l, Source source)
{
    if (source == Source::Lines) {
        QStringList parts;
        for (const QString &table : StockBooks::tables()) {
            const QString from = table == QLatin1String("WholeSale") || !l.indexesMissing
                                     ? table
                                     : table + QStringLiteral(" NOT INDEXED");
            parts << QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 GROUP BY %1")
                         .arg(l.groupBy, sums(lineGroup(table), l.measures, booksOf(table)), from,
                              l.lineCondition.isEmpty() ? QStringLiteral("1") : l.lineCondition);
        }
        return parts.join(QStringLiteral(" UNION ALL "));
    }
    return QStringLiteral("SELECT %1, %2 FROM (%3) k WHERE %4 GROUP BY %1")
        .arg(l.groupBy, sums(keptGroup(), l.measures, booksOf(QString())), keptRows(source),
             l.keptCondition.isEmpty() ? QStringLiteral("Lines > 0")
                                       : l.keptCondition + QStringLiteral(" AND Lines > 0"));
}

QString StockMovements::lineMeasureSql(Measure measure, const QString &table, const QString &alias)
{
    return measureSql(lineGroupAs(table, alias), measure, booksOf(table));
}

QString StockMovements::unitsPerPackSql(const QString &pack, const QString &item)
{
    return unitsOf(pack, item);
}

Sql::Binds StockMovements::binds(const QString &item, const QDate &upTo)
{
    Sql::Binds b{{QStringLiteral(":item"), item}};
    if (upTo.isValid()) b.append({QStringLiteral(":dtNext"), Dates::bindDayAfter(upTo)});
    return b;
}

QString StockMovements::itemSql(bool dated)
{
    return QStringLiteral("SELECT round(sum(u), 6) FROM (%1 UNION ALL %2)")
        .arg(linesOfItem(false, dated), QLatin1String(OpeningStock));
}

QString StockMovements::batchSql(bool dated)
{
    return QStringLiteral("SELECT round(sum(u), 6) FROM (%1)").arg(linesOfItem(true, dated));
}

QVariant StockMovements::ofItem(const QString &item, const QDate &upTo)
{
    // Every date: read from the kept batch stock where the file keeps it, whatever the number of the
    // medicine's lines.
    if (!upTo.isValid() && Schema::batchStockKept()) return keptOfItem(item);
    return Sql::scalar(itemSql(upTo.isValid()), binds(item, upTo));
}

double StockMovements::ofLine(const QString &table, qint64 autoNo)
{
    bool estimates = false;
    for (const StockBooks::Book &b : StockBooks::all())
        if (b.table == table) estimates = estimates || b.estimates;
    const QString notEstimate =
        estimates ? QStringLiteral(" AND NOT %1").arg(StockBooks::isEstimate(QStringLiteral("l.")))
                  : QString();
    return Sql::scalar(
               QStringLiteral("SELECT round(coalesce(%1, 0), 6) FROM %2 l WHERE l.AutoNo = :autoNo%3")
                   .arg(lineMeasureSql(Measure::Stock, table, QStringLiteral("l")), table, notEstimate),
               {{QStringLiteral(":autoNo"), autoNo}})
        .toDouble();
}

QVariant StockMovements::ofBatch(const QString &item, const QString &batch, const QDate &upTo)
{
    const Sql::Binds b = binds(item, upTo) + Sql::Binds{{QStringLiteral(":batch"), batch}};
    if (!upTo.isValid() && Schema::batchStockKept())
        return Sql::scalar(QStringLiteral("SELECT round(sum(u), 6) FROM (SELECT %1 AS u FROM BatchStock k "
                                          "WHERE k.item_nm = :item AND k.batch_no = :batch)")
                               .arg(measureSql(keptGroup(), Measure::Stock, booksOf(QString()))),
                           b);
    return Sql::scalar(batchSql(upTo.isValid()), b);
}

QString StockMovements::keptBatchesSql()
{
    return QStringLiteral(
               "SELECT batch_no, round(sum(u), 6) AS stock FROM (SELECT k.batch_no AS batch_no, %1 AS u "
               "FROM BatchStock k WHERE k.item_nm = :item) GROUP BY batch_no HAVING round(sum(u), 6) > 0 "
               "ORDER BY batch_no")
        .arg(measureSql(keptGroup(), Measure::Stock, booksOf(QString())));
}

QString StockMovements::everyDateBatchesSql()
{
    return Schema::batchStockKept() ? keptBatchesSql() : batchesSql(false);
}

QVariant StockMovements::keptOfItem(const QString &item)
{
    const QString sql =
        QStringLiteral("SELECT round(sum(u), 6) FROM (SELECT %1 AS u FROM BatchStock k WHERE "
                       "k.item_nm = :item UNION ALL %2)")
            .arg(measureSql(keptGroup(), Measure::Stock, booksOf(QString())), QLatin1String(OpeningStock));
    return Sql::scalar(sql, {{QStringLiteral(":item"), item}});
}

QString StockMovements::batchesSql(bool dated)
{
    return QStringLiteral("SELECT batch_no, round(sum(u), 6) AS stock FROM (%1) GROUP BY batch_no HAVING "
                          "round(sum(u), 6) > 0 ORDER BY batch_no")
        .arg(linesOfItem(false, dated, QStringLiteral("batch_no, ")));
}

QList<StockMovements::Batch> StockMovements::batchesInStock(const QString &item, const QDate &upTo)
{
    QList<Batch> out;
    QSqlQuery q = Sql::exec(batchesSql(upTo.isValid()), binds(item, upTo));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toDouble()});
    return out;
}

namespace
{
// The text of a stock in packs from u the units, n the units of a pack, s the sign, p the whole packs and
// l the loose units left.
QString packsCase()
{
    return QStringLiteral(
               "CASE WHEN n = 1 THEN %1 WHEN l = 0 THEN %2 ELSE (CASE WHEN s < 0 THEN '-(' ELSE '' END) "
               "|| %3 || ' + ' || %4 || ' loose' || (CASE WHEN s < 0 THEN ')' ELSE '' END) END")
        .arg(number(QStringLiteral("u")), number(QStringLiteral("s * p")), number(QStringLiteral("p")),
             number(QStringLiteral("l")));
}
} // namespace

QString StockMovements::packsTextSql(const QString &units, const QString &pack)
{
    return QStringLiteral("(SELECT %1 "
                          "FROM (SELECT u, n, s, p, round(a - p * n, 6) AS l "
                          "FROM (SELECT u, n, s, a, CAST(round(a / n, 9) AS INTEGER) AS p "
                          "FROM (SELECT u, n, CASE WHEN u < 0 THEN -1 ELSE 1 END AS s, abs(u) AS a "
                          "FROM (SELECT round(v, 6) AS u, %2 AS n FROM (SELECT %3 AS v, %4 AS pk))))))")
        .arg(packsCase(), PackUnits::countedUnitsSql(QStringLiteral("pk")), units, pack);
}

QString StockMovements::packsTextOver(const QString &rows, const QString &units, const QString &pack)
{
    // The same steps as packsTextSql, the figures that later steps name kept for every row (MATERIALIZED),
    // so that each is worked out once a row: folded into one expression, a figure would be worked out
    // again wherever a later step names it, and as a subquery the steps are started again for every row.
    return QStringLiteral(
               "WITH packs_u AS MATERIALIZED (SELECT *, round(v, 6) AS u, %2 AS n "
               "FROM (SELECT *, %3 AS v, %4 AS pk FROM (%5))), "
               "packs_p AS MATERIALIZED (SELECT *, CASE WHEN u < 0 THEN -1 ELSE 1 END AS s, abs(u) AS a, "
               "CAST(round(abs(u) / n, 9) AS INTEGER) AS p FROM packs_u) "
               "SELECT *, %1 AS packs FROM (SELECT *, round(a - p * n, 6) AS l FROM packs_p)")
        .arg(packsCase(), PackUnits::countedUnitsSql(QStringLiteral("pk")), units, pack, rows);
}

QString StockMovements::packsText(double units, const QString &pack)
{
    return Sql::scalar(QStringLiteral("SELECT %1")
                           .arg(packsTextSql(QStringLiteral(":units"), QStringLiteral(":pack"))),
                       {{QStringLiteral(":units"), units}, {QStringLiteral(":pack"), pack}})
        .toString();
}
