#include "frmitemmovement.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

FrmItemMovement::FrmItemMovement(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("FrmItemMovement"), QStringLiteral("Item Movement"), DateBoxes::Period,
                        QStringLiteral("Enter From  Date"), QStringLiteral("Enter To Date"), true},
                   parent)
{
}

void FrmItemMovement::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] {
        ReportFrame::run({.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
                          .openFile = [this] { openReport(); }});
    });
}

// The report works its quantities out over the period itself, so the period goes in as its values.
void FrmItemMovement::openReport()
{
    CrPrint.setSelection(QStringLiteral("1 = 1"), ReportFrame::periodBinds(fromDate(), toDate()));
    CrPrint.clearFormulas();
    CrPrint.setFormula(QStringLiteral("fromdt"), Text1->text());
    CrPrint.setFormula(QStringLiteral("todt"), Text2->text());
    CrPrint.setFormula(QStringLiteral("compname"), MdlKorvane::ShopTitle);
    CrPrint.setConnection(MdlKorvane::DbConnection());
    CrPrint.setReportFileName(QStringLiteral("c:\\qv\\itemmoving.rpt"));
    CrPrint.preview();
}
