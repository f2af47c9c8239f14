#include "frmincome.h"

#include "billing/billarithmetic.h"

#include "core/errors.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"
#include "soldgoods.h"

namespace
{
// The medicines' figures as profit and loss adds them up (SoldGoods), one row per medicine: what was sold
// less returned at its taxable value (to the paisa), what it cost and the difference of the two as they
// print. Each medicine's cost is its part of the goods' whole cost to the paisa ({shownCost}: the parts add
// up to the whole as profit and loss prints it), so the cost column adds up to profit and loss's purchases,
// each row's income is its printed sales less its printed cost, and the income column adds up to profit
// and loss's result on the goods. A medicine without a known cost prints no cost; its income is its sales
// all the same, as profit and loss counts it.
const char *const perMedicine = R"(
INSERT INTO repled (item_nm, amt, purch_amt, Income)
SELECT item_nm, sales, cost, {income} FROM (
  SELECT item_nm, sales, {shownCost} AS cost FROM (
    SELECT item_nm, sum(CASE WHEN comp_name = 'Sales' THEN net_amt END) AS sales,
           sum(CASE WHEN comp_name = 'Purch' THEN net_amt END) AS cost
    FROM repled WHERE comp_name IN ('Sales', 'Purch') GROUP BY item_nm COLLATE NOCASE)))";

QString perMedicineStatement()
{
    return QString::fromLatin1(perMedicine)
        // The medicines without a cost are a whole of their own, of no figure.
        .replace(QStringLiteral("{shownCost}"),
                 BillArithmetic::sqlPartToPaise(QStringLiteral("cost"), QStringLiteral("cost IS NULL"),
                                                QStringLiteral("item_nm")))
        .replace(QStringLiteral("{income}"),
                 BillArithmetic::sqlToPaise(QStringLiteral("coalesce(sales, 0) - coalesce(cost, 0)")));
}
const char *const dropFigures = "DELETE FROM repled WHERE comp_name IN ('Sales', 'Purch')";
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
    ReportFrame::run({.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
                      .scratch = {QStringLiteral("repled")},
                      .fill =
                          [this] {
                              SoldGoods::fill(fromDate(), toDate(), SoldGoods::By::Medicine);
                              Sql::exec(perMedicineStatement());
                              Sql::exec(dropFigures);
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
