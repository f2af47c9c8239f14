#include "salestock.h"

#include "core/dates.h"
#include "core/sql.h"

#include <QSqlQuery>

namespace {

// Free packs missing on every purchase line count as none, so a purchase without free goods still
// counts its packs.
const char *const ItemStockSql = R"(
SELECT sum(aqty) FROM (
  SELECT sum(qty * val(pack)) + coalesce(sum(deal * val(pack)), 0) AS aqty FROM purch
   WHERE item_nm = :item AND dt <= :dt AND EntryType = 'P'
  UNION ALL
  SELECT sum(qty) FROM sale WHERE item_nm = :item AND dt <= :dt AND EntryType = 'R'
  UNION ALL
  SELECT sum(qty) FROM WholeSale WHERE item_nm = :item AND dt <= :dt AND entrytype = 'R'
  UNION ALL
  SELECT -sum(qty) FROM sale WHERE item_nm = :item AND dt <= :dt AND EntryType = 'P'
  UNION ALL
  SELECT -sum(qty * val(pack)) FROM purch WHERE item_nm = :item AND dt <= :dt AND EntryType = 'R'
  UNION ALL
  SELECT -(sum(qty) + coalesce(sum(deal), 0)) FROM WholeSale
   WHERE item_nm = :item AND dt <= :dt AND entrytype = 'P'
))";

const char *const BatchStockSql = R"(
SELECT sum(aqty) FROM (
  SELECT sum(qty) + coalesce(sum(deal), 0) AS aqty FROM purch
   WHERE item_nm = :item AND batch_no = :batch AND dt <= :dt AND EntryType = 'P'
  UNION ALL
  SELECT sum(qty) FROM sale WHERE item_nm = :item AND batch_no = :batch AND dt <= :dt AND EntryType = 'R'
  UNION ALL
  SELECT sum(qty) FROM WholeSale
   WHERE item_nm = :item AND batch_no = :batch AND dt <= :dt AND entrytype = 'R'
  UNION ALL
  SELECT -sum(qty) FROM sale WHERE item_nm = :item AND batch_no = :batch AND dt <= :dt AND EntryType = 'P'
  UNION ALL
  SELECT -sum(qty) FROM purch WHERE item_nm = :item AND batch_no = :batch AND dt <= :dt AND EntryType = 'R'
))";

// Per batch, in loose units: purchases less purchase returns (packs times units of the purchase
// line's pack), less retail sales, plus sale returns; free goods, wholesale sales and dates aside.
const char *const BatchesInStockSql = R"(
SELECT batch_no, batch_no || '#  ' || CASE WHEN qty = CAST(qty AS INTEGER) THEN CAST(CAST(qty AS INTEGER) AS TEXT)
                                             ELSE CAST(qty AS TEXT) END AS disp
FROM (SELECT batch_no, sum(aqty) AS qty FROM (
  SELECT batch_no, sum(qty * val(pack)) AS aqty FROM purch WHERE item_nm = :item AND EntryType = 'P'
   GROUP BY batch_no
  UNION ALL
  SELECT batch_no, -sum(qty * val(pack)) FROM purch WHERE item_nm = :item AND EntryType = 'R'
   GROUP BY batch_no
  UNION ALL
  SELECT batch_no, -sum(qty) FROM sale WHERE item_nm = :item AND EntryType = 'P' GROUP BY batch_no
  UNION ALL
  SELECT batch_no, sum(qty) FROM sale WHERE item_nm = :item AND EntryType = 'R' GROUP BY batch_no
) GROUP BY batch_no HAVING sum(aqty) > 0) ORDER BY batch_no)";

const char *const BatchesBoughtSql =
    R"(SELECT DISTINCT batch_no, batch_no AS disp FROM purch WHERE item_nm = :item LIMIT 10)";
const char *const NoBatchesSql = R"(SELECT batch_no, batch_no AS disp FROM purch WHERE 1 = 2)";

const char *const BatchPurchaseSql =
    R"(SELECT MRP, expiry_dt, salerate FROM purch WHERE item_nm = :item AND batch_no = :batch
       ORDER BY AutoNo LIMIT 1)";

const char *const LastSaleSql =
    R"(SELECT batch_no, expiry_dt, rate FROM sale WHERE item_nm = :item ORDER BY dt DESC, AutoNo DESC LIMIT 1)";

} // namespace

QVariant SaleStock::itemStockToDate(const QString &item, const QDate &upTo)
{
    return Sql::scalar(ItemStockSql, {{":item", item}, {":dt", Dates::bind(upTo)}});
}

QVariant SaleStock::batchStockToDate(const QString &item, const QString &batch, const QDate &upTo)
{
    return Sql::scalar(BatchStockSql, {{":item", item}, {":batch", batch}, {":dt", Dates::bind(upTo)}});
}

QSqlQuery SaleStock::batchesInStock(const QString &item) { return Sql::exec(BatchesInStockSql, {{":item", item}}); }

QSqlQuery SaleStock::batchesBought(const QString &item) { return Sql::exec(BatchesBoughtSql, {{":item", item}}); }

QSqlQuery SaleStock::noBatches() { return Sql::exec(NoBatchesSql); }

std::optional<SaleStock::BatchPurchase> SaleStock::batchPurchase(const QString &item, const QString &batch)
{
    QSqlQuery q = Sql::exec(BatchPurchaseSql, {{":item", item}, {":batch", batch}});
    if (!q.next()) return std::nullopt;
    return BatchPurchase{q.value(0), q.value(1), q.value(2)};
}

std::optional<SaleStock::LastSale> SaleStock::lastSale(const QString &item)
{
    QSqlQuery q = Sql::exec(LastSaleSql, {{":item", item}});
    if (!q.next()) return std::nullopt;
    return LastSale{q.value(0), q.value(1), q.value(2)};
}
