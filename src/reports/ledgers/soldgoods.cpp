#include "soldgoods.h"

#include "billing/packunits.h"
#include "billing/stockmovements.h"
#include "billing/taxbybill.h"
#include "billing/taxlines.h"
#include "core/batchcost.h"
#include "core/soldbymonth.h"
#include "core/sql.h"
#include "core/stockbooks.h"
#include "reports/frame/reportframe.h"

namespace
{
// The period's sale lines count as the books' one rule says (StockBooks: estimates are no sale, a return
// takes away what it sold, every other line is a sale), each line's kind the one it counts as. The whole
// months of the period come from the kept monthly rows ({kept}, named k), the days around them from the lines
// ({lines}, named s, where {counted.s}); a kept row sums lines of one book, kind and pack under the lines'
// column names, so it is counted as they are. The oldest wholesale table's lines of the period ({older},
// named w, where {counted.w}) count beside them. Each figure is summed per medicine, in any letter case
// ({item}, {groupBy}), or for the whole shop.
//
// A sold line with a batch cost what its batch was bought at: the cost of a loose unit of the line that
// costs the batch (BatchCost: its latest purchase bill or challan line; what it paid over all it brought
// in, a pack's cost over the units of its pack) times the loose units that left, sold or given free, less
// those that came back ({units.x}). A kept row carries its batch's pack cost and pack; {linesCost} costs
// the lines of the days outside the kept months. {latest.x} is the AutoNo of the line that costs the batch
// of x.
const char *const batchCost = R"(
INSERT INTO repled (comp_name, item_nm, net_amt)
SELECT 'Purch', {item}, sum(c) FROM (
  SELECT k.item_nm AS item_nm, {units.k} * {unitCost.k} AS c FROM {kept} WHERE k.batch_no <> ''
  UNION ALL {linesCost}
  UNION ALL
  SELECT w.item_nm, {units.w} * (SELECT {unitCost.p} FROM purch p WHERE p.AutoNo = {latest.w})
  FROM {older} WHERE w.batch_no <> '' AND {counted.w})
{groupBy})";
// With the rows kept, each such line reads its batch's purchase from a kept row of its month (every row
// of a batch carries the same one); a line with no row there (its date gives it no month) looks the
// purchase up.
const char *const linesCostFromKeptRows = R"(
  SELECT s.item_nm, {units.s} * coalesce(
           (SELECT {unitCost.m} FROM SoldByMonth m WHERE m.Month = substr(s.dt, 1, 7) AND m.item_nm = s.item_nm
              AND m.batch_no = s.batch_no LIMIT 1),
           (SELECT {unitCost.p} FROM purch p WHERE p.AutoNo = {latest.s}))
  FROM {lines} WHERE s.batch_no <> '' AND {counted.s})";
// Without them, the loose units are summed per batch and each batch is costed once.
const char *const linesCostPerBatch = R"(
  SELECT b.item_nm, b.qty * (SELECT {unitCost.p} FROM purch p WHERE p.AutoNo = {latest.b})
  FROM (SELECT s.item_nm, s.batch_no, sum({units.s}) AS qty FROM {lines}
        WHERE s.batch_no <> '' AND {counted.s} GROUP BY s.item_nm, s.batch_no) b)";
// A sold line without a batch: its loose units at the medicine's purchase rate per loose unit (at every
// master row of that name, as a join of the lines with the master counts them).
const char *const masterRateCost = R"(
INSERT INTO repled (comp_name, item_nm, net_amt)
SELECT 'Purch', {item}, sum(c) FROM (
  SELECT k.item_nm AS item_nm, {units.k} * (SELECT sum({unitCost.i}) FROM item i WHERE i.item_nm = k.item_nm)
         AS c FROM {kept}
  WHERE coalesce(k.batch_no, '') = ''
  UNION ALL
  SELECT s.item_nm, {units.s} * {unitCost.i} FROM {lines} JOIN item i ON s.item_nm = i.item_nm
  WHERE coalesce(s.batch_no, '') = '' AND {counted.s}
  UNION ALL
  SELECT w.item_nm, {units.w} * {unitCost.i} FROM {older} JOIN item i ON w.item_nm = i.item_nm
  WHERE coalesce(w.batch_no, '') = '' AND {counted.w})
{groupBy})";

// The oldest wholesale table's lines of the period, each of the kind it counts as ({kind}).
const char *const olderLines = R"(
(SELECT dt, type, item_nm, batch_no, pack, qty, deal, {kind} AS EntryType FROM WholeSale
 WHERE dt >= :fromDt AND dt < :toNext) w)";

// The loose units that left with a line of `table` (or a kept row), sold or given free, less those that a
// return brought back: what the stock counts out for it.
QString unitsOut(const QString &table, const QString &row)
{
    return QStringLiteral("(-(%1))").arg(
        StockMovements::lineMeasureSql(StockMovements::Measure::Stock, table, row));
}

// The AutoNo of the purchase line that costs the batch of a line (or of a batch's sum) named by `row`.
QString latestLine(const QString &row)
{
    return BatchCost::latestLineSql(row + QStringLiteral(".item_nm"), row + QStringLiteral(".batch_no"));
}

// What one loose unit cost at a cost per pack: over the units of that pack, as the stock counts them.
QString unitCost(const QString &packCost, const QString &pack, const QString &item)
{
    return QStringLiteral("(%1 / %2)").arg(packCost, StockMovements::unitsPerPackSql(pack, item));
}
// What the period's bills sold for: the taxable values of every bill of the shop's supplies at each rate,
// as the registers and the GSTR-1 sheets add them up (`TaxLines::billsAtRates`), from the kept rows when the
// file keeps them: one row, one column `taxable`, over the period's binds :fromDt and :toNext. Per medicine
// (`perMedicine`), each bill's taxable value at a rate shared among that bill's own medicines at the rate
// (`TaxLines::medicineShares`): rows of item_nm and paise.
QString billsTaxable(bool perMedicine)
{
    const QString condition = ReportFrame::periodCondition(QStringLiteral("dt"));
    const QList<TaxLines::Source> supplies = TaxLines::supplies();
    // Per medicine it is asked for only where the file does not keep the parts (`fill` reads them itself).
    if (perMedicine)
        return QStringLiteral("SELECT item_nm, CAST(round(100 * taxable) AS INTEGER) AS paise FROM (%1)")
            .arg(TaxLines::medicineShares(supplies, condition));
    return TaxByBill::upToDate() ? TaxByBill::taxableOfBills(supplies, condition)
                                 : TaxLines::taxableOfBills(supplies, condition);
}
Sql::Binds periodDays(const Sql::Binds &period)
{
    Sql::Binds days;
    for (const auto &bind : period)
        if (bind.first == QLatin1String(":fromDt") || bind.first == QLatin1String(":toNext")) days << bind;
    return days;
}
} // namespace

namespace SoldGoods
{
void fill(const QDate &from, const QDate &to, By by)
{
    const bool perMedicine = by == By::Medicine;
    const bool kept = SoldByMonth::kept();
    const Sql::Binds period = SoldByMonth::periodBinds(from, to, kept);
    const QString sale = QStringLiteral("sale");
    // In this order: a piece may hold the ones after it.
    const std::pair<const char *, QString> pieces[] = {
        {"{linesCost}", QString::fromLatin1(kept ? linesCostFromKeptRows : linesCostPerBatch)},
        {"{item}", perMedicine ? QStringLiteral("item_nm") : QStringLiteral("NULL")},
        {"{groupBy}", perMedicine ? QStringLiteral("GROUP BY item_nm COLLATE NOCASE") : QString()},
        {"{kept}", SoldByMonth::keptRows(kept)},
        {"{lines}", SoldByMonth::linesOutsideKept()},
        {"{older}",
         QString::fromLatin1(olderLines)
             .trimmed()
             .replace(QLatin1String("{kind}"), StockBooks::countedKind(QStringLiteral("WholeSale")))},
        {"{counted.s}", SoldByMonth::countedLine(QStringLiteral("s"))},
        {"{counted.w}", StockBooks::isCounted(QStringLiteral("WholeSale"), QStringLiteral("w."))},
        {"{units.s}", unitsOut(sale, QStringLiteral("s"))},
        {"{units.k}", unitsOut(sale, QStringLiteral("k"))},
        {"{units.w}", unitsOut(QStringLiteral("WholeSale"), QStringLiteral("w"))},
        {"{latest.w}", latestLine(QStringLiteral("w"))},
        {"{latest.s}", latestLine(QStringLiteral("s"))},
        {"{latest.b}", latestLine(QStringLiteral("b"))},
        {"{unitCost.k}",
         unitCost(QStringLiteral("k.PurchRate"), QStringLiteral("k.PurchPack"), QStringLiteral("k.item_nm"))},
        {"{unitCost.m}",
         unitCost(QStringLiteral("m.PurchRate"), QStringLiteral("m.PurchPack"), QStringLiteral("m.item_nm"))},
        {"{unitCost.p}", unitCost(BatchCost::packCostSql(QStringLiteral("p.")), QStringLiteral("p.pack"),
                                  QStringLiteral("p.item_nm"))},
        // The item master's purchase rate is for a pack of its own pack.
        {"{unitCost.i}",
         QStringLiteral("i.P_rate / ") + PackUnits::countedUnitsSql(QStringLiteral("i.pack"))},
    };
    for (const char *insert : {batchCost, masterRateCost}) {
        QString sql = QString::fromLatin1(insert);
        for (const auto &[name, text] : pieces)
            sql.replace(QLatin1String(name), text);
        Sql::exec(sql, period);
    }
    // The shop's sales are the bills' taxable values, as the registers add them up; per medicine, each
    // bill's shared among its own medicines, the kept parts read a period's whole months a month at a time.
    if (perMedicine) {
        const bool keptParts = TaxByBill::upToDate();
        Sql::exec(QStringLiteral("INSERT INTO repled (comp_name, item_nm, net_amt) SELECT 'Sales', item_nm, "
                                 "sum(paise) / 100.0 FROM (%1) GROUP BY item_nm COLLATE NOCASE")
                      .arg(keptParts ? TaxByBill::taxableByMedicineOfPeriod() : billsTaxable(true)),
                  keptParts ? period : periodDays(period));
    } else {
        Sql::exec(
            QStringLiteral("INSERT INTO repled (comp_name, item_nm, net_amt) SELECT 'Sales', NULL, taxable "
                           "FROM (%1)")
                .arg(billsTaxable(false)),
            periodDays(period));
    }
}
} // namespace SoldGoods
