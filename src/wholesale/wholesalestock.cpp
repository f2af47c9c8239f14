#include "wholesalestock.h"

#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql.h"

namespace
{
// A number as the list shows it: a blank before a number that is not negative, no ".0" on a whole one.
#define SHOWN(x)                                                                                             \
    "(CASE WHEN " x " >= 0 THEN ' ' ELSE '' END || CASE WHEN " x " = CAST(" x " AS INTEGER) THEN "           \
    "CAST(CAST(" x " AS INTEGER) AS TEXT) ELSE CAST(" x " AS TEXT) END)"
const char *const BatchList = R"(
WITH b AS ({batches})
SELECT DISTINCT b.batch_no, b.batch_no || '# ' || )" SHOWN("b.stock") R"( || '# ' ||
       coalesce()" SHOWN("p.MRP") R"(, '') AS disp
  FROM b LEFT JOIN purch p ON p.item_nm = :item AND p.batch_no = b.batch_no
 ORDER BY b.batch_no)";
#undef SHOWN
const char *const BatchPurchase = R"(
SELECT MRP, salerate, expiry_dt FROM purch WHERE item_nm = :item AND batch_no = :batch ORDER BY AutoNo LIMIT 1)";
const char *const LastSaleSql = R"(
SELECT batch_no, rate, expiry_dt FROM sale WHERE item_nm = :item ORDER BY dt DESC, AutoNo DESC LIMIT 1)";

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
QString plain(double v)
{
    return QString::number(v, 'g', 15);
}
} // namespace

QSqlQuery WholesaleStock::batchList(const QString &item)
{
    const StockMovements stock = StockMovements::batchList();
    const QString sql =
        QString::fromLatin1(BatchList).replace(QLatin1String("{batches}"), stock.batchesSql());
    return Sql::exec(sql, Sql::Binds{{":item", item}} + stock.binds());
}

QString WholesaleStock::itemStockText(const QString &item)
{
    const QVariant sum = StockMovements::wholesaleItem().ofItem(item);
    return QStringLiteral("Item Stock: ") + plain(sum.isNull() ? 0.0 : sum.toDouble());
}

std::optional<WholesaleStock::Purchase> WholesaleStock::batchPurchase(const QString &item,
                                                                      const QString &batch)
{
    QSqlQuery q = Sql::exec(BatchPurchase, {{":item", item}, {":batch", batch}});
    if (!q.next()) return std::nullopt;
    return Purchase{text(q.value(0)), text(q.value(1)), Dates::fromIso(text(q.value(2)))};
}

std::optional<WholesaleStock::LastSale> WholesaleStock::lastSale(const QString &item)
{
    QSqlQuery q = Sql::exec(LastSaleSql, {{":item", item}});
    if (!q.next()) return std::nullopt;
    return LastSale{text(q.value(0)), text(q.value(1)), Dates::fromIso(text(q.value(2)))};
}

std::optional<double> WholesaleStock::stockShown(const QString &disp)
{
    const int hash = disp.indexOf('#');
    if (hash < 0) return std::nullopt;
    return Numbers::val(disp.mid(hash + 1).trimmed());
}
