#include "frmtaxledger.h"
#include "taxledger.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "reports/frame/reportframe.h"

#include <QLabel>
#include <QSqlQuery>

namespace
{
const QString Layout = QStringLiteral("repdaybk1");
const QString ShortDate = QStringLiteral("dd/MM/yy");
} // namespace

FrmTaxLedger::FrmTaxLedger(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("FrmTaxLedger"), QStringLiteral("Tax Ledger"), DateBoxes::Period,
                        QStringLiteral("Enter From Date"), QStringLiteral("Enter To  Date"), false, true},
                   parent)
{
    text1 = Text1;
    text2 = Text2;
    text1->setObjectName(QStringLiteral("text1"));
    text2->setObjectName(QStringLiteral("text2"));
}

void FrmTaxLedger::Form_Load()
{
    Trap::description(QString(), Msg::Icon::None, [] { MdlKorvane::OpenConnection(); });
}

void FrmTaxLedger::Command1_Click()
{
    Trap::description(QString(), Msg::Icon::None, [this] { runLedger(); });
}

void FrmTaxLedger::runLedger()
{
    ReportFrame::run({.check = [this] { return periodEntered(EnterProperInformation); },
                      .rows = ReportFrame::rowsOf(TaxLedger::linesStatement(fromDate(), toDate()),
                                                  ReportFrame::periodBinds(fromDate(), toDate())),
                      .layout = Layout,
                      .open = [this](Report &report) { openLedger(report); }});
}

void FrmTaxLedger::openLedger(Report &report)
{
    const QDate from = fromDate();
    const QDate to = toDate();
    const TaxLedger::Totals totals = TaxLedger::totals(from, to);
    ReportSection &header = report.section(QStringLiteral("Section2"));
    header.control(QStringLiteral("Label13")).caption = QStringLiteral("Tax Ledger");
    header.control(QStringLiteral("Label7")).caption = from.toString(ShortDate);
    header.control(QStringLiteral("Label29")).caption = to.toString(ShortDate);
    header.control(QStringLiteral("Label9")).caption = QStringLiteral("Paid Tax");
    header.control(QStringLiteral("Label11")).caption = QStringLiteral("Recd Tax");
    ReportSection &detail = report.section(QStringLiteral("Section1"));
    detail.control(QStringLiteral("Text4")).dataField = QStringLiteral("dt");
    detail.control(QStringLiteral("txtdoc_no")).dataField = QStringLiteral("doc_no");
    detail.control(QStringLiteral("Text1")).dataField = QStringLiteral("emp_id");
    detail.control(QStringLiteral("Text5")).dataField = QStringLiteral("v_type");
    detail.control(QStringLiteral("Text2")).dataField = QStringLiteral("pstamt");
    detail.control(QStringLiteral("Text3")).dataField = QStringLiteral("sstamt");
    ReportSection &footer = report.section(QStringLiteral("Section5"));
    footer.control(QStringLiteral("Label26")).caption = ReportFrame::total(totals.paid);
    footer.control(QStringLiteral("Label4")).caption = ReportFrame::total(totals.received);
    footer.control(QStringLiteral("Label3")).caption = ReportFrame::total(totals.closing);
    report.show();
}
