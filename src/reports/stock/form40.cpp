#include "form40.h"
#include "scratchbalances.h"

#include "billing/packunits.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

namespace
{
// The pack and purchase rate from the item master; "0" as the pack of a name the master lacks.
const char *const readPackAndRate = R"(
UPDATE repled1 SET
  pack = CASE WHEN EXISTS (SELECT 1 FROM item i WHERE i.item_nm = repled1.item_nm)
              THEN coalesce((SELECT nullif(i.pack, '') FROM item i WHERE i.item_nm = repled1.item_nm LIMIT 1), pack)
              ELSE '0' END,
  rate = coalesce((SELECT i.p_rate FROM item i WHERE i.item_nm = repled1.item_nm LIMIT 1), rate))";

// Medicines without a line that counts stand with their opening stock.
const char *const addUnmovedItems = R"(
INSERT INTO repled1 (item_nm, pack, rate, clbal)
SELECT i.item_nm, nullif(i.pack, ''), i.p_rate, coalesce(i.ope_bal, 0) FROM item i
WHERE coalesce(i.item_nm, '') <> '' AND i.item_nm NOT IN (SELECT item_nm FROM repled1 WHERE item_nm IS NOT NULL))";

// The balance is in loose units and the purchase rate is per pack: valued at the rate of one unit, the
// units of a pack by the one rule (a pack that names none, "BOTTLE", is a unit of its own).
QString valueStock()
{
    return QStringLiteral("UPDATE repled1 SET stkvalue = (rate * 1.0 / %1) * clbal")
        .arg(PackUnits::countedUnitsSql(QStringLiteral("pack")));
}

const char *const readDetail = R"(SELECT * FROM repled1 ORDER BY rowid)";
} // namespace

Form40::Form40(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("Form40"), QStringLiteral("Item Stock Ledger (Shop)"), DateBoxes::AsOn,
                        QString(), QStringLiteral("Enter As On Date")},
                   parent)
{
}

void Form40::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] { runReport(); });
}

void Form40::runReport()
{
    ReportFrame::run({.check = [this] { return asOnEntered(QStringLiteral("Please Enter Correct Date.")); },
                      .scratch = {QStringLiteral("repled"), QStringLiteral("repled1")},
                      .fill =
                          [this] {
                              ScratchBalances::copyStock(ReportFrame::asOnBinds(toDate()));
                              ScratchBalances::sumPerMedicine();
                              Sql::exec(readPackAndRate);
                              Sql::exec(addUnmovedItems);
                              Sql::exec(valueStock());
                          },
                      .rows = ReportFrame::rowsOf(readDetail),
                      .layout = QStringLiteral("REPITEMCONS"),
                      .open = [this](Report &rep) { openReport(rep); }});
}

void Form40::openReport(Report &rep)
{
    ReportFrame::fillStockHeader(rep, QStringLiteral("Item Stock"), Text2->text(), false);
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label11")).caption = QStringLiteral("Item Description");
    h.control(QStringLiteral("Label15")).caption = QStringLiteral("Balance (Unit)");
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("Text1")).dataField = QStringLiteral("item_nm");
    d.control(QStringLiteral("TxtBalance")).dataField = QStringLiteral("clbal");
    d.control(QStringLiteral("TxtRate")).dataField = QStringLiteral("rate");
    d.control(QStringLiteral("TxtPack")).dataField = QStringLiteral("pack");
    d.control(QStringLiteral("TxtValue")).dataField = QStringLiteral("STKVALUE");
    ReportSection &f = rep.section(QStringLiteral("Section5"));
    // Each total adds up its column as the rows print it.
    f.control(QStringLiteral("LblSumQty")).caption =
        ReportFrame::total(ReportFrame::shownTotal(rep, QStringLiteral("TxtBalance")));
    f.control(QStringLiteral("LblStockValue")).caption =
        ReportFrame::total(ReportFrame::shownTotal(rep, QStringLiteral("TxtValue")));
    rep.show();
}
