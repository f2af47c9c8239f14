#include "frmgstreport.h"
#include "taxlines.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "reports/frame/busycursor.h"
#include "reports/frame/reportframe.h"

namespace
{
const char *const dropRegister = R"(DROP TABLE IF EXISTS GSTReport)";
const char *const countRegister = R"(SELECT count(*) FROM GSTReport)";
const char *const shopName = R"(SELECT compname FROM compmaster ORDER BY rowid LIMIT 1)";
const QString Credit = QStringLiteral("Printed by Korvane");
} // namespace

FrmGstReport::FrmGstReport(QWidget *parent)
    : TaxRegisterDialog(QStringLiteral("FrmGstReport"), QStringLiteral("GST Tax Register"), parent)
{
}

void FrmGstReport::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] {
        const std::optional<double> rate = checkedRate();
        if (!rate) return;
        runRegister(registerKind(), *rate);
    });
}

void FrmGstReport::runRegister(GstRegisterKind kind, double rate)
{
    BusyCursor busy;
    const QDate from = fromDate();
    const QDate to = toDate();
    {
        // The last register stays whole until the new one is complete.
        Sql::Transaction tx;
        Sql::exec(dropRegister);
        Sql::Binds binds = ReportFrame::periodBinds(from, to);
        binds.append({QStringLiteral(":rate"), rate});
        Sql::exec(QStringLiteral("CREATE TABLE GSTReport AS ") +
                      TaxLines::bills(kind, ReportFrame::periodCondition(QStringLiteral("dt"))),
                  binds);
        tx.commit();
    }
    if (Sql::scalar(countRegister).toInt() == 0) {
        ReportFrame::showNoAnyRecords();
        return;
    }
    const QString shop = Sql::scalar(shopName).toString();
    CrPrint.clearSelection();
    CrPrint.setSelection(ReportFrame::periodCondition(QStringLiteral("dt")),
                         ReportFrame::periodBinds(from, to));
    CrPrint.clearFormulas();
    CrPrint.setFormula(QStringLiteral("quarn"), Credit);
    CrPrint.setFormula(QStringLiteral("compname"), shop);
    CrPrint.setFormula(QStringLiteral("fromdt"), from.toString(QStringLiteral("dd/MM/yy")));
    CrPrint.setFormula(QStringLiteral("todt"), to.toString(QStringLiteral("dd/MM/yy")));
    CrPrint.setConnection(MdlKorvane::DbConnection());
    CrPrint.setReportFileName(QStringLiteral("c:\\qv\\RptGstLedger.rpt"));
    CrPrint.preview();
}
