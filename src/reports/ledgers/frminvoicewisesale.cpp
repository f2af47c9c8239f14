#include "frminvoicewisesale.h"

#include "billing/billbook.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/stockbooks.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

namespace
{
// The bills of the period, each once at what its book says it comes to (a retail bill, a wholesale
// bill or return alike); a return is a row of its own with its amount taken away; estimates are no sale.
const char *const bills = R"(
SELECT dt, doc_no, emp_id, net_amt FROM (
  SELECT dt, doc_no, emp_id, CASE WHEN EntryType = 'R' THEN -1 ELSE 1 END * total AS net_amt FROM (%1))
ORDER BY dt, {byNumber}, emp_id)";
// The period's lines that count (StockBooks: every line but an estimate's).
QString periodLines(const QString &period)
{
    return period + QStringLiteral(" AND ") + StockBooks::isCounted(QStringLiteral("sale"));
}
} // namespace

frmInvoicewisesale::frmInvoicewisesale(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("frmInvoicewisesale"), QStringLiteral("Invoice Sale"),
                        DateBoxes::Period, QStringLiteral("Enter From  Date"),
                        QStringLiteral("Enter To Date"), true},
                   parent)
{
}

void frmInvoicewisesale::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] { runReport(); });
}

void frmInvoicewisesale::runReport()
{
    const BillBook::Statement sold =
        BillBook::billTotals({BillPlan::retailSale(), BillPlan::wholesale()},
                             periodLines(ReportFrame::periodCondition(QStringLiteral("dt"))));
    const QString sql = QString::fromLatin1(bills)
                            .replace(QStringLiteral("{byNumber}"), ReportFrame::byBillNumber())
                            .arg(sold.sql);
    const Sql::Binds period = ReportFrame::periodBinds(fromDate(), toDate()) + sold.binds;
    ReportFrame::run({.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
                      .rows = ReportFrame::rowsOf(sql, period),
                      .layout = QStringLiteral("RepSaleInvoiceWise"),
                      .noRows = [this] { ReportFrame::showNoRecordsFound(caption()); },
                      .open = [&](Report &rep) { openReport(rep, sql, period); }});
}

void frmInvoicewisesale::openReport(Report &rep, const QString &sql, const Sql::Binds &period)
{
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label14")).caption = MdlKorvane::ShopTitle;
    h.control(QStringLiteral("Label6")).caption =
        MdlKorvane::ShopAddress + QStringLiteral("  ") + MdlKorvane::ShopCity;
    h.control(QStringLiteral("Label5")).caption = QStringLiteral("From Date");
    h.control(QStringLiteral("Label7")).caption = Text1->text();
    h.control(QStringLiteral("Label9")).caption = QStringLiteral("To Date");
    h.control(QStringLiteral("Label11")).caption = Text2->text();
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("Txtparty_name")).dataField = QStringLiteral("emp_id");
    d.control(QStringLiteral("TxtDt")).dataField = QStringLiteral("dt");
    d.control(QStringLiteral("TxtDoc_no")).dataField = QStringLiteral("doc_no");
    d.control(QStringLiteral("TxtNet_Amt")).dataField = QStringLiteral("net_amt");
    // The spreadsheet holds each bill's amount as the list prints it, so its column adds up to the total.
    QSqlQuery forSheet = Sql::exec(sql, period);
    ReportFrame::exportAsPrinted(forSheet, rep);
    rep.section(QStringLiteral("Section5")).control(QStringLiteral("Label1")).caption =
        ReportFrame::total(ReportFrame::shownTotal(rep, QStringLiteral("TxtNet_Amt")));
    rep.show();
}
