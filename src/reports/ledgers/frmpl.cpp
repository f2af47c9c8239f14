#include "frmpl.h"

#include "billing/billarithmetic.h"
#include "billing/billplan.h"
#include "billing/packunits.h"
#include "billing/stockmovements.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/soldbymonth.h"
#include "core/stockbooks.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

namespace
{
// Empty amounts of the lines are stored as 0, as the report has always left them: one pass over each
// table for both columns, since each pass reads every line.
const char *const dataFixes[] = {
    "UPDATE sale SET disc_amt = coalesce(disc_amt, 0), amt = coalesce(amt, 0) "
    "WHERE disc_amt IS NULL OR amt IS NULL",
    "UPDATE purch SET disc_amt = coalesce(disc_amt, 0), amt = coalesce(amt, 0) "
    "WHERE disc_amt IS NULL OR amt IS NULL",
};

// The period's sale lines count as SoldByMonth says (estimates are no sale, a return takes away what it
// sold). The whole months of the period come from its kept rows ({kept}, named k), the days around them
// from the lines ({lines}, named s, where {counted}); a kept row sums lines of one book, kind and pack under
// the lines' column names, so it is counted as they are. {sign.s} and {sign.k} are a line's sign,
// {taxable.s} and {taxable.k} what it sold for: its taxable value (the retail price holds the tax, a
// wholesale line's tax comes on top of it, and neither tax is the shop's income).
const char *const sales = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Sales', sum(v) FROM (
  SELECT {sign.k} * {taxable.k} AS v FROM {kept}
  UNION ALL SELECT {sign.s} * {taxable.s} FROM {lines} WHERE {counted}))";
// A sold line with a batch cost what its batch was bought at: the purchase rate per loose unit of the
// latest purchase line of that medicine and batch (its rate over the units of its pack) times the loose
// units sold less returned ({units.s}, {units.k}). A kept row carries its batch's latest purchase;
// {linesCost} costs the lines of the days outside the kept months.
const char *const batchCost = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Purch', sum(c) FROM (
  SELECT {units.k} * {unitCost.k} AS c FROM {kept} WHERE k.batch_no <> ''
  UNION ALL {linesCost}))";
// With the rows kept, each such line reads its batch's purchase from a kept row of its month (every row
// of a batch carries the same one); a line with no row there (its date gives it no month) looks the
// purchase up.
const char *const linesCostFromKeptRows = R"(
  SELECT {units.s} * coalesce(
           (SELECT {unitCost.m} FROM SoldByMonth m WHERE m.Month = substr(s.dt, 1, 7) AND m.item_nm = s.item_nm
              AND m.batch_no = s.batch_no LIMIT 1),
           (SELECT {unitCost.p} FROM purch p WHERE p.AutoNo =
             (SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = s.item_nm AND q.batch_no = s.batch_no)))
  FROM {lines} WHERE s.batch_no <> '' AND {counted})";
// Without them, the loose units are summed per batch and each batch is costed once.
const char *const linesCostPerBatch = R"(
  SELECT b.qty * (SELECT {unitCost.p} FROM purch p WHERE p.AutoNo =
                   (SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = b.item_nm AND q.batch_no = b.batch_no))
  FROM (SELECT s.item_nm, s.batch_no, sum({units.s}) AS qty FROM {lines}
        WHERE s.batch_no <> '' AND {counted} GROUP BY s.item_nm, s.batch_no) b)";
// A sold line without a batch: its loose units at the medicine's purchase rate per loose unit (at every
// master row of that name, as a join of the lines with the master counts them).
const char *const masterRateCost = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Purch', sum(c) FROM (
  SELECT {units.k} * (SELECT sum({unitCost.i}) FROM item i WHERE i.item_nm = k.item_nm) AS c FROM {kept}
  WHERE coalesce(k.batch_no, '') = ''
  UNION ALL
  SELECT {units.s} * {unitCost.i} FROM {lines} JOIN item i ON s.item_nm = i.item_nm
  WHERE coalesce(s.batch_no, '') = '' AND {counted}))";
const char *const expenses = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Dr', sum(Net_Amount) FROM DayBook WHERE {period} AND V_Type = 'Dr' AND category = 'AccountHead')";
const char *const income = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Cr', sum(Net_Amount) FROM DayBook WHERE {period} AND V_Type = 'Cr' AND category = 'AccountHead')";

const char *const buildRows = R"(
INSERT INTO TempPL (comp_name, net_amt, DrAmount, CrAmount)
SELECT name, amount, CASE WHEN debit THEN amount END, CASE WHEN debit THEN NULL ELSE amount END FROM (
  SELECT '01-Purchases' AS name, (SELECT sum(net_amt) FROM repled WHERE comp_name = 'Purch') AS amount, 1 AS debit
  UNION ALL SELECT '02-Misc. Expenses', (SELECT sum(net_amt) FROM repled WHERE comp_name = 'Dr'), 1
  UNION ALL SELECT '03-Sales', (SELECT sum(net_amt) FROM repled WHERE comp_name = 'Sales'), 0
  UNION ALL SELECT '04-Misc. Income', (SELECT sum(net_amt) FROM repled WHERE comp_name = 'Cr'), 0))";
const char *const readRows = R"(SELECT * FROM TempPL ORDER BY comp_name)";

QString totalOrEmpty(const QVariant &v)
{
    return v.isNull() ? QString() : ReportFrame::total(v);
}

// What a sale line (or a kept row of lines, named by `row`) sold for: its taxable value under its book's
// arithmetic.
QString taxableValue(const QString &row)
{
    const QString book = StockBooks::bookOf(QStringLiteral("sale"), row + QLatin1Char('.'));
    QStringList whens;
    for (const BillPlan &plan : {BillPlan::retailSale(), BillPlan::wholesale()})
        whens << QStringLiteral("WHEN '%1' THEN %2")
                     .arg(plan.bookValue, BillArithmetic::sqlTaxableValue(plan, row + QLatin1Char('.')));
    return QStringLiteral("(CASE %1 %2 END)").arg(book, whens.join(QLatin1Char(' ')));
}

// The loose units a sale line (or a kept row) sold less what a return brought back, as the stock counts
// them.
QString soldUnits(const QString &row)
{
    return QStringLiteral("(%1)").arg(StockMovements::lineMeasureSql(
        StockMovements::Measure::SoldLessReturned, QStringLiteral("sale"), row));
}

// What one loose unit cost at a rate per pack.
QString unitCost(const QString &rate, const QString &pack, const QString &item)
{
    return QStringLiteral("(%1 / %2)").arg(rate, StockMovements::unitsPerPackSql(pack, item));
}
} // namespace

FrmPL::FrmPL(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("FrmPL"), QStringLiteral("Profit and Loss"), DateBoxes::Period,
                        QStringLiteral("Enter From  Date"), QStringLiteral("Enter To Date"), true},
                   parent)
{
}

QString FrmPL::result(double debit, double credit)
{
    const double difference = BillArithmetic::toRupees(credit - debit);
    if (credit < debit) return QStringLiteral("Loss:") + ReportFrame::total(-difference);
    if (credit > debit) return QStringLiteral("Profit:") + ReportFrame::total(difference);
    return ReportFrame::total(0.0);
}

void FrmPL::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] { runReport(); });
}

void FrmPL::runReport()
{
    ReportFrame::run({.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
                      .scratch = {QStringLiteral("repled"), QStringLiteral("TempPL")},
                      .fill = [this] { fillRows(); },
                      .rows = ReportFrame::rowsOf(readRows),
                      .layout = QStringLiteral("RepPl1"),
                      .noRows = {}, // a period without a line still shows its statement
                      .open = [this](Report &rep) { openReport(rep); }});
}

void FrmPL::fillRows()
{
    const bool kept = SoldByMonth::kept();
    const Sql::Binds period = SoldByMonth::periodBinds(fromDate(), toDate(), kept);
    // In this order: a piece may hold the ones after it.
    const std::pair<const char *, QString> pieces[] = {
        {"{linesCost}", QString::fromLatin1(kept ? linesCostFromKeptRows : linesCostPerBatch)},
        {"{kept}", SoldByMonth::keptRows(kept)},
        {"{lines}", SoldByMonth::linesOutsideKept()},
        {"{counted}", SoldByMonth::countedLine(QStringLiteral("s"))},
        {"{period}", ReportFrame::periodCondition(QStringLiteral("Dt"))},
        {"{sign.s}", SoldByMonth::sign(QStringLiteral("s"))},
        {"{sign.k}", SoldByMonth::sign(QStringLiteral("k"))},
        {"{taxable.s}", taxableValue(QStringLiteral("s"))},
        {"{taxable.k}", taxableValue(QStringLiteral("k"))},
        {"{units.s}", soldUnits(QStringLiteral("s"))},
        {"{units.k}", soldUnits(QStringLiteral("k"))},
        {"{unitCost.k}",
         unitCost(QStringLiteral("k.PurchRate"), QStringLiteral("k.PurchPack"), QStringLiteral("k.item_nm"))},
        {"{unitCost.m}",
         unitCost(QStringLiteral("m.PurchRate"), QStringLiteral("m.PurchPack"), QStringLiteral("m.item_nm"))},
        {"{unitCost.p}",
         unitCost(QStringLiteral("p.rate"), QStringLiteral("p.pack"), QStringLiteral("p.item_nm"))},
        // The item master's purchase rate is for a pack of its own pack.
        {"{unitCost.i}",
         QStringLiteral("i.P_rate / ") + PackUnits::countedUnitsSql(QStringLiteral("i.pack"))},
    };
    for (const char *fix : dataFixes)
        Sql::exec(QString::fromLatin1(fix));
    for (const char *insert : {sales, batchCost, masterRateCost, expenses, income}) {
        QString sql = QString::fromLatin1(insert);
        for (const auto &[name, text] : pieces)
            sql.replace(QLatin1String(name), text);
        Sql::exec(sql, period);
    }
    Sql::exec(buildRows);
}

void FrmPL::openReport(Report &rep)
{
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label7")).caption = Text1->text();
    h.control(QStringLiteral("Label29")).caption = Text2->text();
    h.control(QStringLiteral("Label5")).caption = QStringLiteral("From...");
    h.control(QStringLiteral("LblCompName")).caption = MdlKorvane::ShopTitle;
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("txtparticulars")).dataField = QStringLiteral("Comp_Name");
    d.control(QStringLiteral("txtdramount")).dataField = QStringLiteral("dramount");
    d.control(QStringLiteral("txtcramount")).dataField = QStringLiteral("cramount");
    // The totals add up the rows as they print.
    const QVariant debit = ReportFrame::shownTotal(rep, QStringLiteral("txtdramount"));
    const QVariant credit = ReportFrame::shownTotal(rep, QStringLiteral("txtcramount"));
    ReportSection &f = rep.section(QStringLiteral("Section5"));
    f.control(QStringLiteral("lbldrttl")).caption = totalOrEmpty(debit);
    f.control(QStringLiteral("lblcrttl")).caption = totalOrEmpty(credit);
    f.control(QStringLiteral("lblclbal")).caption = result(debit.toDouble(), credit.toDouble());
    rep.show();
}
