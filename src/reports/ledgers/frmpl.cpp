#include "frmpl.h"

#include "billing/billarithmetic.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"
#include "soldgoods.h"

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

} // namespace

FrmPL::FrmPL(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("FrmPL"), QStringLiteral("Profit and Loss"), DateBoxes::Period,
                        QStringLiteral("Enter From  Date"), QStringLiteral("Enter To Date"), true},
                   parent)
{
}

QString FrmPL::result(double debit, double credit)
{
    const double difference = BillArithmetic::toPaise(credit - debit);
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
    for (const char *fix : dataFixes)
        Sql::exec(QString::fromLatin1(fix));
    // The goods sold and their cost, as the income statement lists them per medicine, added up below.
    SoldGoods::fill(fromDate(), toDate(), SoldGoods::By::Shop);
    const Sql::Binds period = ReportFrame::periodBinds(fromDate(), toDate());
    for (const char *insert : {expenses, income})
        Sql::exec(QString::fromLatin1(insert).replace(QStringLiteral("{period}"),
                                                      ReportFrame::periodCondition(QStringLiteral("Dt"))),
                  period);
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
