#include "frmincome.h"

#include "billing/billarithmetic.h"

#include "core/errors.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"
#include "soldgoods.h"

#include <QSqlQuery>

namespace
{
// The medicines' figures as profit and loss adds them up (SoldGoods), one row per medicine: what was sold
// less returned at its taxable value (to the paisa), what it cost and the difference of the two as they
// print. Each medicine's cost is its part of the goods' whole cost to the paisa (the parts add up to the
// whole as profit and loss prints it), so the cost column adds up to profit and loss's purchases, each row's
// income is its printed sales less its printed cost, and the income column adds up to profit and loss's
// result on the goods. A medicine without a known cost prints no cost; its income is its sales all the same,
// as profit and loss counts it.
//
// The sums per medicine are kept apart first, in the order of the medicines' names, which is the order in
// which the parts take the paise that rounding each leaves over (`BillArithmetic::partsToPaise`); only the
// costs that take or give a paisa are noted ({shown}), the others print as they round.
const char *const keepSums = R"(
CREATE TEMP TABLE IF NOT EXISTS IncomeSums (item_nm TEXT COLLATE NOCASE, sales, cost, shown))";
const char *const sumsPerMedicine = R"(
INSERT INTO IncomeSums (item_nm, sales, cost)
SELECT item_nm, sum(CASE WHEN comp_name = 'Sales' THEN net_amt END),
       sum(CASE WHEN comp_name = 'Purch' THEN net_amt END)
FROM repled WHERE comp_name IN ('Sales', 'Purch') GROUP BY item_nm COLLATE NOCASE)";
const char *const costsInOrder = "SELECT rowid, cost FROM IncomeSums WHERE cost IS NOT NULL ORDER BY item_nm";
const char *const noteShown = "UPDATE IncomeSums SET shown = :shown WHERE rowid = :row";
const char *const perMedicine = R"(
INSERT INTO repled (item_nm, amt, purch_amt, Income)
SELECT item_nm, sales, cost, {income} FROM (SELECT item_nm, sales, coalesce(shown, {cost}) AS cost FROM IncomeSums))";

void fillPerMedicine()
{
    Sql::exec(QString::fromLatin1(keepSums));
    Sql::exec(QStringLiteral("DELETE FROM IncomeSums"));
    Sql::exec(QString::fromLatin1(sumsPerMedicine));
    QList<qint64> rows;
    QList<double> costs;
    {
        QSqlQuery q = Sql::execForward(QString::fromLatin1(costsInOrder));
        while (q.next()) {
            rows << q.value(0).toLongLong();
            costs << q.value(1).toDouble();
        }
    }
    const QList<double> shown = BillArithmetic::partsToPaise(costs);
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (shown[i] != BillArithmetic::toPaise(costs[i]))
            Sql::exec(QString::fromLatin1(noteShown),
                      {{QStringLiteral(":shown"), shown[i]}, {QStringLiteral(":row"), rows[i]}});
    Sql::exec(QString::fromLatin1(perMedicine)
                  .replace(QStringLiteral("{cost}"), BillArithmetic::sqlToPaise(QStringLiteral("cost")))
                  .replace(QStringLiteral("{income}"), BillArithmetic::sqlToPaise(QStringLiteral(
                                                           "coalesce(sales, 0) - coalesce(cost, 0)"))));
    Sql::exec(QStringLiteral("DELETE FROM IncomeSums"));
}
const char *const dropFigures = "DELETE FROM repled WHERE comp_name IN ('Sales', 'Purch')";
// The four columns the report prints, not the scratch table's thirty.
const char *const readDetail = R"(SELECT item_nm, amt, purch_amt, Income FROM repled ORDER BY item_nm)";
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
                              fillPerMedicine();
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
