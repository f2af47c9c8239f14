#include "frmpricecompairision.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "reports/frame/reportframe.h"

#include <QBoxLayout>

namespace
{
const char *const readItems = R"(
SELECT DISTINCT item_nm, item_nm || '-' || iif(pack IS NULL, '1', pack) || '-' || iif(demandstatus IS NULL, '', demandstatus)
  AS ItemDesc
FROM item WHERE (:onlyMine = 0 OR myitem = 'Y') ORDER BY item_nm)";

const char *const dropPrices = R"(DROP TABLE IF EXISTS TempPriceComp)";
// One row per supplier, medicine, pack, MRP and rate among the purchase lines of the period, of every
// kind (bills, challans, returns and samples).
const char *const makePrices = R"(
CREATE TABLE TempPriceComp AS
SELECT DISTINCT emp_id, item_nm AS Item_nm, pack AS Pack, mrp AS Mrp, rate AS Rate FROM purch
WHERE dt >= :fromDt AND dt < :toNext AND (:item IS NULL OR item_nm = :item))";
} // namespace

FrmPriceCompairision::FrmPriceCompairision(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("FrmPriceCompairision"), QStringLiteral("Price Comparisons "),
                        DateBoxes::Period, QStringLiteral("Enter From  Date"),
                        QStringLiteral("Enter To Date"), true, false, 9000, 4500},
                   parent)
{
    Dc3Item = new DataList(this);
    Dc3Item->setObjectName(QStringLiteral("Dc3Item"));
    Dc3Item->setMinimumHeight(160);
    extras()->addWidget(Dc3Item);
}

void FrmPriceCompairision::Form_Load()
{
    Trap::procedure(QStringLiteral("Form_Load"), [this] {
        Dc3Item->setRowSource(Sql::db(), QString::fromLatin1(readItems),
                              {{QStringLiteral(":onlyMine"), MdlKorvane::ItemFilter.isEmpty() ? 0 : 1}},
                              QStringLiteral("ItemDesc"), QStringLiteral("item_nm"));
    });
}

void FrmPriceCompairision::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] {
        // The report counts no rows: a period without purchases opens an empty comparison.
        ReportFrame::run({.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
                          .fill = [this] { collectPrices(); },
                          .openFile = [this] { openReport(); }});
    });
}

// TempPriceComp is made again from the period's purchase lines (of the medicine picked in the list,
// when one is), inside the run's transaction, so a failed collection leaves the last comparison whole.
void FrmPriceCompairision::collectPrices()
{
    const QString item = Dc3Item->boundText();
    Sql::exec(dropPrices);
    Sql::Binds binds = ReportFrame::periodBinds(fromDate(), toDate());
    binds.append({QStringLiteral(":item"), item.isEmpty() ? QVariant() : QVariant(item)});
    Sql::exec(makePrices, binds);
}

void FrmPriceCompairision::openReport()
{
    CrPrint.clearSelection();
    CrPrint.clearFormulas();
    CrPrint.setFormula(QStringLiteral("compname"), MdlKorvane::ShopTitle);
    CrPrint.setConnection(MdlKorvane::DbConnection());
    CrPrint.setReportFileName(QStringLiteral("c:\\qv\\RptPriceCompairision.rpt"));
    CrPrint.preview();
}
