#include "form32.h"
#include "scratchbalances.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

namespace
{
const char *const readLevels = R"(
UPDATE repled1 SET
  min_stk = CASE WHEN EXISTS (SELECT 1 FROM item i WHERE i.item_nm = repled1.item_nm)
                 THEN (SELECT i.min_stk FROM item i WHERE i.item_nm = repled1.item_nm LIMIT 1) ELSE 0 END,
  re_order = (SELECT i.re_order FROM item i WHERE i.item_nm = repled1.item_nm LIMIT 1))";
// A medicine without a minimum level stays on the list.
const char *const dropAboveMinimum = R"(DELETE FROM repled1 WHERE clbal > min_stk)";
const char *const readDetail = R"(SELECT * FROM repled1 ORDER BY rowid)";
} // namespace

Form32::Form32(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("Form32"), QStringLiteral("Item Min. Stock"), DateBoxes::AsOn,
                        QString(), QStringLiteral("Enter As On Date")},
                   parent)
{
}

void Form32::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] { runReport(); });
}

void Form32::runReport()
{
    ReportFrame::run({.check = [this] { return asOnEntered(QStringLiteral("Please Enter Correct Date.")); },
                      .scratch = {QStringLiteral("repled"), QStringLiteral("repled1")},
                      .fill =
                          [this] {
                              ScratchBalances::copyStock(ReportFrame::asOnBinds(toDate()));
                              ScratchBalances::sumPerMedicine();
                              Sql::exec(readLevels);
                              Sql::exec(dropAboveMinimum);
                          },
                      .rows = ReportFrame::rowsOf(readDetail),
                      .layout = QStringLiteral("REPMINSTK"),
                      .open = [this](Report &rep) { openReport(rep); }});
}

void Form32::openReport(Report &rep)
{
    ReportFrame::fillStockHeader(rep, QStringLiteral("Item Min. Stock"), Text2->text(), true);
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label11")).caption = QStringLiteral("Item Description");
    h.control(QStringLiteral("Label15")).caption = QStringLiteral("Balance (Unit)");
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("Text1")).dataField = QStringLiteral("item_nm");
    d.control(QStringLiteral("TxtBalance")).dataField = QStringLiteral("clbal");
    d.control(QStringLiteral("TxtMinStk")).dataField = QStringLiteral("min_stk");
    d.control(QStringLiteral("TxtReOrder")).dataField = QStringLiteral("Re_order");
    rep.show();
}
