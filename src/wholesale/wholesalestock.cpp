#include "wholesalestock.h"

#include <algorithm>

#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/schema.h"
#include "core/sql.h"

namespace
{
// A number as the list shows it: a blank before a number that is not negative, no ".0" on a whole one.
#define SHOWN(x)                                                                                             \
    "(CASE WHEN " x " >= 0 THEN ' ' ELSE '' END || CASE WHEN " x " = CAST(" x " AS INTEGER) THEN "           \
    "CAST(CAST(" x " AS INTEGER) AS TEXT) ELSE CAST(" x " AS TEXT) END)"
// The stock in packs of the medicine's pack, and loose units ("B1#  6 + 3 loose#  35"); a row for each MRP
// the batch was bought at. The packs text is worked out once a batch ({batches} gives it, from
// StockMovements::packsTextOver), before the join, not once for every purchase line of the batch; each
// batch's purchase lines are then looked up in the purchases' stock index by medicine and batch. (A join
// on the medicine's distinct purchases made apart was read whole for every batch: 300 ms for the best
// seller's 1,673 batches.)
const char *const BatchList = R"(
WITH b AS MATERIALIZED (SELECT batch_no, packs FROM ({batches}))
SELECT DISTINCT b.batch_no, b.batch_no || '#  ' || b.packs || '# ' ||
       coalesce()" SHOWN("p.MRP") R"(, '') AS disp
  FROM b LEFT JOIN purch p ON p.item_nm = :item AND p.batch_no = b.batch_no
 ORDER BY b.batch_no)";
// A batch bought and sold out, as the list shows it: a row for each MRP of the medicine's purchase lines of
// it, the stock 0.
const char *const SoldOutRows = R"(
SELECT DISTINCT :batch || '#  0# ' || coalesce()" SHOWN("p.MRP") R"(, '') AS disp
  FROM purch p WHERE p.item_nm = :item AND p.batch_no = :batch)";
#undef SHOWN
const char *const ItemPack = "(SELECT pack FROM item WHERE item_nm = :item LIMIT 1)";
const char *const LastSaleSql = R"(
SELECT batch_no, rate, expiry_dt FROM sale WHERE item_nm = :item ORDER BY dt DESC, AutoNo DESC LIMIT 1)";

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

WholesaleStock::BatchRows WholesaleStock::batchList(const QString &item)
{
    BatchRows out;
    Sql::forEachRow(batchListSql(), StockMovements::binds(item), [&](const QSqlQuery &q) {
        out.batches << q.value(0).toString();
        out.shown << q.value(1).toString();
    });
    return out;
}

void WholesaleStock::addSoldOut(BatchRows &rows, const QString &item, const QStringList &batches)
{
    for (const QString &batch : batches) {
        // Before the first row of a batch that comes after it.
        qsizetype at = 0;
        while (at < rows.batches.size() && rows.batches[at].compare(batch, Qt::CaseInsensitive) <= 0)
            ++at;
        Sql::forEachRow(SoldOutRows, {{":item", item}, {":batch", batch}}, [&](const QSqlQuery &q) {
            rows.batches.insert(at, batch);
            rows.shown.insert(at, q.value(0).toString());
            ++at;
        });
    }
}

bool WholesaleStock::hasBatches(const QString &item)
{
    const QStringList batches = batchList(item).batches;
    return std::any_of(batches.begin(), batches.end(),
                       [](const QString &b) { return !b.trimmed().isEmpty(); });
}

QString WholesaleStock::batchListSql()
{
    const auto statement = [](const QString &batches) {
        return QString::fromLatin1(BatchList)
            .replace(QLatin1String("{batches}"),
                     StockMovements::packsTextOver(batches, QStringLiteral("stock"), QLatin1String(ItemPack)));
    };
    static const QString kept = statement(StockMovements::keptBatchesSql());
    static const QString lines = statement(StockMovements::batchesSql(false));
    return Schema::batchStockKept() ? kept : lines;
}

QString WholesaleStock::itemStockText(const QString &item)
{
    const QVariant units = StockMovements::ofItem(item);
    return QStringLiteral("Item Stock: ") + StockMovements::packsText(units.toDouble(), itemPack(item));
}

QString WholesaleStock::itemPack(const QString &item)
{
    return Sql::scalar(QStringLiteral("SELECT ") + QLatin1String(ItemPack), {{":item", item}}).toString();
}

double WholesaleStock::batchUnits(const QString &item, const QString &batch)
{
    return StockMovements::ofBatch(item, batch).toDouble();
}


std::optional<WholesaleStock::LastSale> WholesaleStock::lastSale(const QString &item)
{
    QSqlQuery q = Sql::exec(LastSaleSql, {{":item", item}});
    if (!q.next()) return std::nullopt;
    return LastSale{text(q.value(0)), text(q.value(1)), Dates::fromIso(text(q.value(2)))};
}
