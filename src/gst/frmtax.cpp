#include "frmtax.h"
#include "billing/taxlines.h"

#include "billing/billarithmetic.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

#include <QSqlQuery>

namespace
{
const QString Layout = QStringLiteral("Reptaxreport");

// The summary by rate, what the slots print: the tax of the bills at the rate as they print, added up.
QString summaryStatement(GstRegisterKind kind, const QString &period)
{
    return QStringLiteral("SELECT st_per, %1 AS stamt1 FROM (%2) GROUP BY st_per ORDER BY st_per")
        .arg(BillArithmetic::sqlToPaise(QStringLiteral("sum(stamt1)")), TaxLines::bills(GstRegisterKinds::sources(kind), period));
}

// Each bill's figures at the rate as the bill shows them (`TaxLines::bills`), its total the sum of the two
// printed beside it, so the rows add up across and the totals under them down. A day's bills come in the
// order of their numbers, numbers that are numbers by their value (9 before 10).
const char *const printedBills = R"(
SELECT dt, emp_id, doc_no, BillKind, st_per, stamt1, sumamt, TotalAmt FROM (%1)
ORDER BY dt, %2, emp_id)";

// A rate as the summary slot shows it: a blank before a rate that is not negative, then "%".
QString rateText(const QVariant &rate)
{
    const QString n = ReportFrame::plainNumber(rate);
    return (rate.toDouble() >= 0 ? QStringLiteral(" ") : QString()) + n + QStringLiteral("%");
}

const char *const rateSlots[8][2] = {{"T1", "T2"},  {"T3", "T4"},   {"T5", "T6"},   {"T7", "T8"},
                                     {"t9", "t10"}, {"t11", "t12"}, {"t13", "t14"}, {"t15", "t16"}};
} // namespace

FrmTax::FrmTax(QWidget *parent)
    : TaxRegisterDialog(QStringLiteral("FrmTax"), QStringLiteral("Tax Register"), parent)
{
}

void FrmTax::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] {
        const std::optional<double> rate = checkedRate();
        if (!rate) return;
        runRegister(registerKind(), *rate);
    });
}

void FrmTax::runRegister(GstRegisterKind kind, double rate)
{
    const QString period = ReportFrame::periodCondition(QStringLiteral("dt"));
    Sql::Binds binds = ReportFrame::periodBinds(fromDate(), toDate());
    binds.append({QStringLiteral(":rate"), rate});
    ReportFrame::run({.rows = ReportFrame::rowsOf(
                          QString::fromLatin1(printedBills).arg(TaxLines::bills(GstRegisterKinds::sources(kind), period), ReportFrame::byBillNumber()), binds),
                      .layout = Layout,
                      .open = [&](Report &report) { openRegister(report, kind, period, binds); }});
}

void FrmTax::openRegister(Report &report, GstRegisterKind kind, const QString &period,
                          const Sql::Binds &binds)
{
    ReportSection &footer = report.section(QStringLiteral("Section5"));
    for (const auto &slot : rateSlots) {
        footer.control(QLatin1String(slot[0])).caption.clear();
        footer.control(QLatin1String(slot[1])).caption.clear();
    }
    QSqlQuery summary = Sql::exec(summaryStatement(kind, period), binds);
    for (int k = 0; k < 8 && summary.next(); ++k) {
        footer.control(QLatin1String(rateSlots[k][0])).caption = rateText(summary.value(0));
        footer.control(QLatin1String(rateSlots[k][1])).caption = ReportFrame::plainNumber(summary.value(1));
    }

    report.setCaption(caption());
    ReportSection &header = report.section(QStringLiteral("Section2"));
    header.control(QStringLiteral("Label100")).caption = GstRegisterKinds::caption(kind);
    header.control(QStringLiteral("Label7")).caption = Text1->text();
    header.control(QStringLiteral("Label29")).caption = Text2->text();
    ReportSection &detail = report.section(QStringLiteral("Section1"));
    detail.control(QStringLiteral("TxtDoc_dt")).dataField = QStringLiteral("dt");
    detail.control(QStringLiteral("Txtst_Amt")).dataField = QStringLiteral("stamt1");
    detail.control(QStringLiteral("txtParty_name")).dataField = QStringLiteral("emp_id");
    detail.control(QStringLiteral("Txtbill_no")).dataField = QStringLiteral("doc_no");
    detail.control(QStringLiteral("Txtst_Per")).dataField = QStringLiteral("st_per");
    detail.control(QStringLiteral("TxtPurchAmt")).dataField = QStringLiteral("sumamt");
    detail.control(QStringLiteral("TxtTAmt")).dataField = QStringLiteral("totalamt");
    // The register's totals add up its rows as they print (lines without any tax give a tax of 0).
    footer.control(QStringLiteral("Label13")).caption =
        ReportFrame::total(ReportFrame::shownTotal(report, QStringLiteral("TxtPurchAmt")));
    footer.control(QStringLiteral("Label24")).caption =
        ReportFrame::total(ReportFrame::shownTotal(report, QStringLiteral("Txtst_Amt")));
    footer.control(QStringLiteral("Label25")).caption =
        ReportFrame::total(ReportFrame::shownTotal(report, QStringLiteral("TxtTAmt")));
    report.show();
}
