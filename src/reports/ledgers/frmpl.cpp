#include "frmpl.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/busycursor.h"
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

// The sale lines that count: estimates are no sale, and a return takes away what it sold.
#define SOLD_LINES "coalesce(s.EntryType, '') <> 'E' AND coalesce(s.type, '') NOT LIKE 'E%'"
#define SIGN "CASE WHEN s.EntryType = 'R' THEN -1.0 ELSE 1.0 END"

const char *const sales = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Sales', sum()" SIGN R"( * (s.amt - s.disc_amt)) FROM sale s WHERE %1 AND )" SOLD_LINES;
// A sold line with a batch cost what its batch was bought at: the purchase rate per unit of the latest
// purchase line of that medicine and batch (rate over the units in its pack) times the quantity.
// The quantities are summed per batch first and each batch is costed once: the stock index holds every
// column this reads, in medicine and batch order, so the year's lines are summed from it without a sort
// and without reading the lines themselves (%3 names that index when the database has it). The latest
// purchase line of a batch is found in the purchase stock index alone, and only that one line is read.
const char *const batchCost = R"(
INSERT INTO repled (comp_name, net_amt)
WITH sold AS MATERIALIZED (
  SELECT s.item_nm, s.batch_no, sum()" SIGN R"( * s.qty) AS qty FROM sale s %3
  WHERE %1 AND s.batch_no <> '' AND )" SOLD_LINES R"( GROUP BY s.item_nm, s.batch_no)
SELECT 'Purch', sum(k.qty *
  (SELECT p.rate / units_per_pack(p.pack) FROM purch p WHERE p.AutoNo =
    (SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = k.item_nm AND q.batch_no = k.batch_no)))
FROM sold k)";
// A sold line without a batch: its quantity at the medicine's purchase rate.
const char *const masterRateCost = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Purch', sum()" SIGN R"( * s.qty * i.P_rate) FROM sale s JOIN item i ON s.item_nm = i.item_nm
WHERE %1 AND coalesce(s.batch_no, '') = '' AND )" SOLD_LINES;
const char *const expenses = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Dr', sum(Net_Amount) FROM DayBook WHERE %2 AND V_Type = 'Dr' AND category = 'AccountHead')";
const char *const income = R"(
INSERT INTO repled (comp_name, net_amt)
SELECT 'Cr', sum(Net_Amount) FROM DayBook WHERE %2 AND V_Type = 'Cr' AND category = 'AccountHead')";

#undef SOLD_LINES
#undef SIGN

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
    const double difference = Numbers::roundTo(credit - debit, 0);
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
    if (!periodEntered(ReportFrame::EnterPeriod)) return;
    BusyCursor busy;
    const Sql::Binds period = ReportFrame::periodBinds(fromDate(), toDate());
    const QString saleDays = ReportFrame::periodCondition(QStringLiteral("s.dt"));
    const QString voucherDays = ReportFrame::periodCondition(QStringLiteral("Dt"));
    // The sale lines in batch order from the stock index; the other sums read the period's lines from
    // the period index, which SQLite picks itself since it holds every column they read.
    const QString saleIndex = ReportFrame::indexedBy(QStringLiteral("ix_sale_stock"));
    ReportFrame::refill({QStringLiteral("repled"), QStringLiteral("TempPL")}, [&] {
        for (const char *fix : dataFixes)
            Sql::exec(QString::fromLatin1(fix));
        for (const char *insert : {sales, batchCost, masterRateCost, expenses, income})
            Sql::exec(QString::fromLatin1(insert)
                          .replace(QStringLiteral("%1"), saleDays)
                          .replace(QStringLiteral("%2"), voucherDays)
                          .replace(QStringLiteral("%3"), saleIndex),
                      period);
        Sql::exec(buildRows);
    });
    const QVariant debit = Sql::scalar(debitTotal);
    const QVariant credit = Sql::scalar(creditTotal);

    QSqlQuery rows = Sql::exec(readRows);
    Report &rep = Report::instance(QStringLiteral("RepPl1"));
    rep.setDataSource(rows);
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
