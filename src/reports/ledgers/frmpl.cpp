#include "frmpl.h"

#include "billing/billarithmetic.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/soldbymonth.h"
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
// sold). The whole months of the period come from its kept rows, the days around them from the lines;
// %1 reads the kept rows, %2 the lines outside them, %3 is the sign of a line, %4 whether it counts.
const char *const sales = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Sales', sum(v) FROM (
  SELECT k.Sales AS v FROM %1
  UNION ALL SELECT %3 * (s.amt - s.disc_amt) FROM %2 WHERE %4))";
// A sold line with a batch cost what its batch was bought at: the purchase rate per unit of the latest
// purchase line of that medicine and batch (rate over the units in its pack) times the quantity. A kept
// row carries its batch's latest purchase; %6 costs the lines of the days outside the kept months.
const char *const batchCost = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Purch', sum(c) FROM (
  SELECT k.Qty * (k.Rate / units_per_pack(k.Pack)) AS c FROM %1 WHERE k.batch_no <> ''
  UNION ALL %6))";
// With the rows kept, each such line reads its batch's purchase from the kept row of its month (every row
// of a batch carries the same one); a line with no row there (its date gives it no month) looks the
// purchase up.
const char *const linesCostFromKeptRows = R"(
  SELECT %3 * s.qty * CASE WHEN m.Month IS NOT NULL THEN m.Rate / units_per_pack(m.Pack) ELSE
           (SELECT p.rate / units_per_pack(p.pack) FROM purch p WHERE p.AutoNo =
             (SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = s.item_nm AND q.batch_no = s.batch_no)) END
  FROM %2 LEFT JOIN SoldByMonth m
    ON m.Month = substr(s.dt, 1, 7) AND m.item_nm = s.item_nm AND m.batch_no = s.batch_no
  WHERE s.batch_no <> '' AND %4)";
// Without them, the quantities are summed per batch and each batch is costed once.
const char *const linesCostPerBatch = R"(
  SELECT b.qty * (SELECT p.rate / units_per_pack(p.pack) FROM purch p WHERE p.AutoNo =
                   (SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = b.item_nm AND q.batch_no = b.batch_no))
  FROM (SELECT s.item_nm, s.batch_no, sum(%3 * s.qty) AS qty FROM %2
        WHERE s.batch_no <> '' AND %4 GROUP BY s.item_nm, s.batch_no) b)";
// A sold line without a batch: its quantity at the medicine's purchase rate (at every master row of
// that name, as a join of the lines with the master counts them).
const char *const masterRateCost = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Purch', sum(c) FROM (
  SELECT k.Qty * (SELECT sum(i.P_rate) FROM item i WHERE i.item_nm = k.item_nm) AS c FROM %1
  WHERE coalesce(k.batch_no, '') = ''
  UNION ALL
  SELECT %3 * s.qty * i.P_rate FROM %2 JOIN item i ON s.item_nm = i.item_nm
  WHERE coalesce(s.batch_no, '') = '' AND %4))";
const char *const expenses = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Dr', sum(Net_Amount) FROM DayBook WHERE %5 AND V_Type = 'Dr' AND category = 'AccountHead')";
const char *const income = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Cr', sum(Net_Amount) FROM DayBook WHERE %5 AND V_Type = 'Cr' AND category = 'AccountHead')";

const char *const buildRows = R"(
INSERT INTO TempPL (comp_name, net_amt, DrAmount, CrAmount)
SELECT name, amount, CASE WHEN debit THEN amount END, CASE WHEN debit THEN NULL ELSE amount END FROM (
  SELECT '01-Purchases' AS name, (SELECT sum(net_amt) FROM repled WHERE comp_name = 'Purch') AS amount, 1 AS debit
  UNION ALL SELECT '02-Misc. Expenses', (SELECT sum(net_amt) FROM repled WHERE comp_name = 'Dr'), 1
  UNION ALL SELECT '03-Sales', (SELECT sum(net_amt) FROM repled WHERE comp_name = 'Sales'), 0
  UNION ALL SELECT '04-Misc. Income', (SELECT sum(net_amt) FROM repled WHERE comp_name = 'Cr'), 0))";
const char *const debitTotal =
    R"(SELECT sum(net_amt) FROM TempPL WHERE comp_name IN ('01-Purchases', '02-Misc. Expenses'))";
const char *const creditTotal =
    R"(SELECT sum(net_amt) FROM TempPL WHERE comp_name IN ('03-Sales', '04-Misc. Income'))";
const char *const readRows = R"(SELECT * FROM TempPL ORDER BY comp_name)";

QString totalOrEmpty(const QVariant &v)
{
    return v.isNull() ? QString() : ReportFrame::total(v);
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
    const QString parts[] = {SoldByMonth::keptRows(kept),
                             SoldByMonth::linesOutsideKept(),
                             SoldByMonth::sign(QStringLiteral("s")),
                             SoldByMonth::countedLine(QStringLiteral("s")),
                             ReportFrame::periodCondition(QStringLiteral("Dt")),
                             QString::fromLatin1(kept ? linesCostFromKeptRows : linesCostPerBatch)};
    for (const char *fix : dataFixes)
        Sql::exec(QString::fromLatin1(fix));
    for (const char *insert : {sales, batchCost, masterRateCost, expenses, income}) {
        QString sql = QString::fromLatin1(insert);
        for (int i = 5; i >= 0; --i) // the costing of the lines (%6) holds the others
            sql.replace(QStringLiteral("%%1").arg(i + 1), parts[i]);
        Sql::exec(sql, period);
    }
    Sql::exec(buildRows);
}

void FrmPL::openReport(Report &rep)
{
    const QVariant debit = Sql::scalar(debitTotal);
    const QVariant credit = Sql::scalar(creditTotal);
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label7")).caption = Text1->text();
    h.control(QStringLiteral("Label29")).caption = Text2->text();
    h.control(QStringLiteral("Label5")).caption = QStringLiteral("From...");
    h.control(QStringLiteral("LblCompName")).caption = MdlKorvane::ShopTitle;
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("txtparticulars")).dataField = QStringLiteral("Comp_Name");
    d.control(QStringLiteral("txtdramount")).dataField = QStringLiteral("dramount");
    d.control(QStringLiteral("txtcramount")).dataField = QStringLiteral("cramount");
    ReportSection &f = rep.section(QStringLiteral("Section5"));
    f.control(QStringLiteral("lbldrttl")).caption = totalOrEmpty(debit);
    f.control(QStringLiteral("lblcrttl")).caption = totalOrEmpty(credit);
    f.control(QStringLiteral("lblclbal")).caption = result(debit.toDouble(), credit.toDouble());
    rep.show();
}
