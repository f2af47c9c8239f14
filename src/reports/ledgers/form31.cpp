#include "form31.h"
#include "partyledger.h"

#include "billing/billarithmetic.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

namespace
{
// Per supplier: each bill of the period once with what is payable on it, less each return once (kept
// with the purchases, or in the older return table), less the payment vouchers of the period; each at its
// amount to the paisa (%5, %6), as the supplier ledger prints and adds it, so the two agree.
const char *const balances = R"(
SELECT sum(cramount) AS cramount, emp_id FROM (
  SELECT emp_id, %5 AS cramount FROM (%1)
  UNION ALL
  SELECT emp_id, -%5 FROM (%4)
  UNION ALL
  SELECT emp_id, -%5 FROM (%2)
  UNION ALL
  SELECT AccountHead AS emp_id, -%6 FROM DayBook WHERE %3 AND category = 'Vendor' AND V_Type = 'Dr')
GROUP BY emp_id ORDER BY emp_id)";
} // namespace

Form31::Form31(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("Form31"), QStringLiteral("Party Ledger")}, parent)
{
}

void Form31::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] { runReport(); });
}

void Form31::runReport()
{
    const QString when = ReportFrame::periodCondition(QStringLiteral("dt"));
    const BillBook::Statement bills = PartyLedger::payableBills(when);
    const BillBook::Statement returns = PartyLedger::purchaseReturns(when);
    const QString sql =
        QString::fromLatin1(balances).arg(bills.sql, PartyLedger::olderPurchaseReturns(when),
                                          ReportFrame::periodCondition(QStringLiteral("Dt")), returns.sql,
                                          BillArithmetic::sqlToPaise(QStringLiteral("amt")),
                                          BillArithmetic::sqlToPaise(QStringLiteral("Net_Amount")));
    const Sql::Binds period = ReportFrame::periodBinds(fromDate(), toDate()) + bills.binds + returns.binds;
    ReportFrame::run({.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
                      .rows = ReportFrame::rowsOf(sql, period),
                      .layout = QStringLiteral("REPPTCONS"),
                      .noRows = [this] { ReportFrame::showNoRecordsFound(caption()); },
                      .open = [&](Report &rep) { openReport(rep, sql, period); }});
}

void Form31::openReport(Report &rep, const QString &sql, const Sql::Binds &period)
{
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label14")).caption = QString();
    h.control(QStringLiteral("Label4")).caption = QStringLiteral("Party Ledger Consolidate");
    h.control(QStringLiteral("Label5")).caption = QStringLiteral("From Date");
    h.control(QStringLiteral("Label7")).caption = Text1->text();
    h.control(QStringLiteral("Label9")).caption = QStringLiteral("To Date");
    h.control(QStringLiteral("Label11")).caption = Text2->text();
    h.control(QStringLiteral("Label8")).caption = QString();
    h.control(QStringLiteral("Label6")).caption = QString();
    h.control(QStringLiteral("Label10")).caption = QStringLiteral("Party Description");
    h.control(QStringLiteral("Label3")).caption = QStringLiteral("Balance RS.");
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("txtbal")).dataField = QStringLiteral("cramount");
    d.control(QStringLiteral("Txtparty_name")).dataField = QStringLiteral("emp_id");
    // The spreadsheet holds each balance as the list prints it, so its column adds up to the total.
    QSqlQuery forSheet = Sql::exec(sql, period);
    ReportFrame::exportAsPrinted(forSheet, rep);
    rep.section(QStringLiteral("Section5")).control(QStringLiteral("Label1")).caption =
        ReportFrame::total(ReportFrame::shownTotal(rep, QStringLiteral("txtbal")));
    rep.show();
}
