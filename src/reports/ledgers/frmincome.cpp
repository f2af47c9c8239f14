#include "frmincome.h"

#include "core/errors.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

namespace
{
// Sales less returns per medicine; a line without its purchase rate adds its amount but no cost.
const char *const fill = R"(
INSERT INTO repled (qty, amt, item_nm, purch_amt, Income)
SELECT sum(qty), sum(amt), item_nm, sum(cost), sum(amt) - sum(cost) FROM (
  SELECT item_nm, sum(qty) AS qty, sum(amt) AS amt, sum(purch_rate * qty) AS cost FROM sale
  WHERE %1 AND qty <> 0 AND EntryType = 'P' GROUP BY item_nm
  UNION ALL
  SELECT item_nm, -sum(qty), -sum(amt), -sum(qty * purch_rate) FROM sale
  WHERE %1 AND qty <> 0 AND EntryType = 'R' GROUP BY item_nm)
GROUP BY item_nm)";
const char *const readDetail = R"(SELECT * FROM repled ORDER BY item_nm)";
} // namespace

FrmIncome::FrmIncome(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("FrmIncome"), QStringLiteral("Income Statement")}, parent)
{
}

void FrmIncome::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] { runReport(); });
}

void FrmIncome::runReport()
{
    ReportFrame::run(
        {.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
         .scratch = {QStringLiteral("repled")},
         .fill =
             [this] {
                 Sql::exec(QString::fromLatin1(fill).replace(
                               QStringLiteral("%1"), ReportFrame::periodCondition(QStringLiteral("dt"))),
                           ReportFrame::periodBinds(fromDate(), toDate()));
             },
         .rows = ReportFrame::rowsOf(readDetail),
         .layout = QStringLiteral("PandL"),
         .open = [this](Report &rep) { openReport(rep); }});
}

void FrmIncome::openReport(Report &rep)
{
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("LABEL34")).caption = Text1->text();
    h.control(QStringLiteral("LABEL5")).caption = Text2->text();
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("TeXT1")).dataField = QStringLiteral("purch_amt");
    d.control(QStringLiteral("TeXT2")).dataField = QStringLiteral("amt");
    d.control(QStringLiteral("TeXT4")).dataField = QStringLiteral("Income");
    d.control(QStringLiteral("TeXT5")).dataField = QStringLiteral("item_nm");
    ReportSection &f = rep.section(QStringLiteral("Section5"));
    const struct {
        const char *label, *field;
    } sums[] = {{"LABEL32", "TeXT1"}, {"LABEL28", "TeXT2"}, {"LABEL4", "TeXT4"}};
    for (const auto &s : sums) {
        // Each total adds up its column as the rows print it; one that has no value leaves its label as
        // it was.
        const QVariant v = ReportFrame::shownTotal(rep, QString::fromLatin1(s.field));
        if (!v.isNull()) f.control(QString::fromLatin1(s.label)).caption = ReportFrame::total(v);
    }
    rep.show();
}
