/*
 * Reads and writes the bills of the `WholeSale` table, where a bill has no record of its own: it
 * is the set of lines sharing a number and a date. save() replaces or adds one line in a
 * transaction and, when asked, lets finishBill() spread the bill's discount and net over all its
 * lines. totals() and firstNet() then read these from the first line alone, so they give the
 * bill's figures only after it has been finished. The counts and the item and batch lookups serve
 * the checks made while a line is typed.
 */
#include "oldestwholesalestore.h"

#include "billing/billarithmetic.h"
#include "billing/billnumber.h"
#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql.h"

namespace
{

const char *const DeleteLine = "DELETE FROM WholeSale WHERE autono = :autoNo";
// The free quantity goes into deal as well as deal_qty: the stock sums and the item stock report read deal.
const char *const InsertLine = R"(
INSERT INTO WholeSale (mr_id, doc_no, st_per, qty, pack, mfgdt, Rate, st_amt, dt, deal_qty, deal, batch_no,
                       expiry_dt, amt, net_amt, emp_id, item_nm, mrp, order_no, lr_no, cases, transport,
                       disc_per, stockqty, entrytype)
VALUES ({values}))";
// The bill's discount is its amount times each line's discount per cent; its net the amount less that
// discount plus the bill's tax. Every line carries both. {disc} and {net} are BillArithmetic's.
const char *const FinishBill = R"(
WITH t AS (SELECT coalesce(sum(amt), 0) * 1.0 AS a, coalesce(sum(st_amt), 0) * 1.0 AS tx
             FROM WholeSale WHERE dt = :dt AND doc_no IN (:docNo, :docNoStored))
UPDATE WholeSale SET disc_amt = {disc}, net_amt = {net}
 WHERE dt = :dt AND doc_no IN (:docNo, :docNoStored))";

// Lines of 600 and 400 with taxes of 50 and 30 at 10 per cent give a discount of 100 and a net of
// 1000 - 100 + 80 = 980, written to both lines. The right-hand sides of an UPDATE see the row as
// it was before, so the net repeats the discount's expression instead of reading the disc_amt
// being set beside it.
QString finishBillSql()
{
    using namespace BillArithmetic;
    const QString amount = QStringLiteral("(SELECT a FROM t)");
    const QString disc = sqlDiscount(amount, "disc_per");
    return QString::fromLatin1(FinishBill)
        .replace("{disc}", disc)
        .replace("{net}", sqlNet(amount, disc, "(SELECT tx FROM t)"));
}

// Net comes first and discount second; totals() and firstNet() read them by position.
const char *const FirstLine = R"(
SELECT net_amt, disc_amt FROM WholeSale WHERE dt = :dt AND doc_no IN (:docNo, :docNoStored)
 ORDER BY autono LIMIT 1)";
// The bill's tax is its lines' tax as their rows and the printed bill show it, each to the paisa.
const QString BillTax =
    QStringLiteral("SELECT sum(%1) FROM WholeSale WHERE dt = :dt AND doc_no IN (:docNo, :docNoStored)")
        .arg(BillArithmetic::sqlToPaise(QStringLiteral("st_amt")));
const char *const CountBill =
    "SELECT count(*) FROM WholeSale WHERE dt = :dt AND doc_no IN (:docNo, :docNoStored)";
const char *const CountItem =
    "SELECT count(*) FROM WholeSale WHERE dt = :dt AND doc_no IN (:docNo, :docNoStored) AND item_nm = :item";
const char *const ItemRow = "SELECT pack, mrp, Vat_per, wholesalerate FROM item WHERE item_nm = :item";
// Keeps, of the batches the stock query gives, those that also appear in a purchase of the item.
const char *const BoughtBatches = R"(
SELECT batch_no FROM ({stock}) WHERE batch_no IN (SELECT batch_no FROM purch WHERE item_nm = :item))";

QString asText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The statements compare doc_no with two forms of the number, so a bill is found under either;
// both are bound here together with the date.
Sql::Binds billBinds(const QString &docNo, const QDate &dt)
{
    return BillNumber::binds(":docNo", docNo) + Sql::Binds{{":dt", Dates::bind(dt)}};
}

} // namespace

OldestWholesaleStore::OldestWholesaleStore() : b(BillPlan::oldestWholesale()) {}

// Returns the autono of the inserted line. An edited line is deleted and inserted anew, so callers
// must go on with the returned number and not with the one passed as replacing. A replacing of 0
// or less only adds.
qint64 OldestWholesaleStore::save(const Line &l, qint64 replacing, bool finish) const
{
    QString pack = l.pack;
    // Apostrophes go before the pack is stored and before the stock quantity is worked out from
    // it, so both use the same text: 10'S becomes 10S.
    pack.remove('\'');
    // The number, the deletion, the insertion and the finishing share one transaction, so an
    // edited line is not left deleted without its successor.
    Sql::Transaction tx;
    b.storeNumber({l.docNo, l.dt});
    if (replacing > 0) Sql::exec(DeleteLine, {{":autoNo", replacing}});
    // In the order of the statement's columns.
    const QVariantList values{l.mr,
                              BillNumber::stored(l.docNo),
                              l.stPer,
                              l.qty,
                              pack,
                              Dates::bind(l.mfg),
                              l.rate,
                              l.stAmt,
                              Dates::bind(l.dt),
                              l.free,
                              l.free,
                              l.batch,
                              Dates::bind(l.expiry),
                              l.amt,
                              l.net,
                              l.party,
                              l.item,
                              l.mrp,
                              l.orderNo,
                              l.lrNo,
                              l.cases,
                              l.transport,
                              l.discPer,
                              BillArithmetic::stockQty(pack, l.qty),
                              l.kind};
    Sql::Binds binds;
    QStringList names;
    // Placeholders are numbered by position, :v0 for mr_id up to :v24 for entrytype. A column
    // added to InsertLine needs its value at the same place in the list, or the later values land
    // in the wrong columns.
    for (int i = 0; i < values.size(); ++i) {
        names << QStringLiteral(":v%1").arg(i);
        binds.append({names.last(), values[i]});
    }
    const qint64 autoNo = Sql::exec(QString::fromLatin1(InsertLine)
                                        .replace(QLatin1String("{values}"), names.join(QStringLiteral(", "))),
                                    binds)
                              .lastInsertId()
                              .toLongLong();
    // Must follow the insertion so that the sums include the new line. Without it the line keeps
    // its own net, and its disc_amt is not set until finishBill() runs.
    if (finish) finishBill(l.docNo, l.dt);
    tx.commit();
    return autoNo;
}

// Works from amt, st_amt and disc_per, none of which it changes, so running it again gives the
// same result. A bill without lines is left alone.
void OldestWholesaleStore::finishBill(const QString &docNo, const QDate &dt) const
{
    Sql::exec(finishBillSql(), billBinds(docNo, dt));
}

OldestWholesaleStore::Totals OldestWholesaleStore::totals(const QString &docNo, const QDate &dt) const
{
    Totals t;
    QSqlQuery first = Sql::exec(FirstLine, billBinds(docNo, dt));
    // With no line, the net and discount keep the initial values of Totals.
    if (first.next()) {
        t.bill = BillArithmetic::toPaise(first.value(0).toDouble());
        t.disc = BillArithmetic::toPaise(first.value(1).toDouble());
    }
    // The outer rounding removes what binary addition leaves behind, as when 0.1 + 0.2 gives
    // 0.30000000000000004. With no lines the sum is null and becomes 0.
    t.tax = BillArithmetic::toPaise(Sql::scalar(BillTax, billBinds(docNo, dt)).toDouble());
    return t;
}

// Empty both when the bill has no line and when its first line has a null net. The value is not
// rounded, unlike the one from totals().
std::optional<double> OldestWholesaleStore::firstNet(const QString &docNo, const QDate &dt) const
{
    QSqlQuery first = Sql::exec(FirstLine, billBinds(docNo, dt));
    if (!first.next() || first.value(0).isNull()) return std::nullopt;
    return first.value(0).toDouble();
}

// Counts lines, not bills: a bill of three lines gives 3, and 0 means the number is unused on that
// date.
int OldestWholesaleStore::countBill(const QString &docNo, const QDate &dt) const
{
    return Sql::scalar(CountBill, billBinds(docNo, dt)).toInt();
}

int OldestWholesaleStore::countItem(const QString &docNo, const QDate &dt, const QString &item) const
{
    return Sql::scalar(CountItem, billBinds(docNo, dt) + Sql::Binds{{":item", item}}).toInt();
}

std::optional<OldestWholesaleStore::Item> OldestWholesaleStore::item(const QString &name) const
{
    QSqlQuery q = Sql::exec(ItemRow, {{":item", name}});
    if (!q.next()) return std::nullopt;
    // In the order of ItemRow's columns; a null becomes an empty text, so its box is emptied.
    return Item{asText(q.value(0)), asText(q.value(1)), asText(q.value(2)), asText(q.value(3))};
}

QSqlQuery OldestWholesaleStore::batches(const QString &item) const
{
    // The text is the same for every item and is built once; the item itself comes in through the
    // binds.
    static const QString sql = QString::fromLatin1(BoughtBatches)
                                   .replace(QLatin1String("{stock}"), StockMovements::batchesSql(false));
    return Sql::exec(sql, StockMovements::binds(item));
}
