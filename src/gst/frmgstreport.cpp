/*
 * Fills the table GSTReport with the bills at one tax rate in a period and prints them with a
 * total line. A press of Command1 hands ReportFrame::run the parts of the job: a check of the
 * input, the filling of the table, the statement that reads it and the opening of the report. The
 * table links them: makeRegister and splitTaxes write it and openRegister sums it, so it has to be
 * complete, halves included, before the report is opened.
 */
#include "frmgstreport.h"
#include "billing/taxlines.h"

#include "billing/billarithmetic.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "reports/frame/reportframe.h"

namespace
{
// IF EXISTS lets the first run pass on a database that has no GSTReport yet.
const char *const dropRegister = R"(DROP TABLE IF EXISTS GSTReport)";
// One row per bill and rate with the bill's figures at the rate as it shows them (`TaxLines::bills`), so
// the slab's total is the sum of the printed rows; the central and state halves are filled in after.
const char *const createRegister = R"(
CREATE TABLE GSTReport AS
SELECT dt, emp_id, doc_no, BillKind, st_per, stamt1, sumamt, TotalAmt, 0.0 AS cgst, 0.0 AS sgst
FROM (%1))";
// A table made by CREATE TABLE AS has no key of its own, so rowid is what ties each tax read here
// to its row in setHalves.
const char *const registerTaxes = R"(SELECT rowid, stamt1 FROM GSTReport)";
const char *const setHalves = R"(UPDATE GSTReport SET cgst = :cgst, sgst = :sgst WHERE rowid = :row)";
const char *const readRegister = R"(SELECT * FROM GSTReport)";
// The slab's total line: the sums of the rows above it.
const char *const slabTotal = R"(
SELECT round2(sum(sumamt)), round2(sum(cgst)), round2(sum(sgst)), round2(sum(stamt1)), round2(sum(TotalAmt))
FROM GSTReport)";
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
        // The check sets rate and kind, and the later parts read them by reference, so the check
        // must come first and the run must end before this function returns. An empty
        // checkedRate() makes the check return false, with both left at their initial values.
        double rate = 0;
        GstRegisterKind kind{};
        ReportFrame::run({.check =
                              [&] {
                                  const std::optional<double> typed = checkedRate();
                                  if (!typed) return false;
                                  rate = *typed;
                                  kind = registerKind();
                                  return true;
                              },
                          .fill = [&] { makeRegister(kind, rate); },
                          .rows = ReportFrame::rowsOf(readRegister),
                          .openFile = [&] { openRegister(rate); }});
    });
}

void FrmGstReport::splitTaxes()
{
    // The taxes are gathered into a list and the query is finished before the first UPDATE, so no
    // row is changed while a SELECT on the same table is still open.
    QList<std::pair<QVariant, double>> taxes;
    QSqlQuery rows = Sql::exec(registerTaxes);
    while (rows.next())
        taxes.append({rows.value(0), rows.value(1).toDouble()});
    rows.finish();
    for (const auto &[row, tax] : taxes) {
        // Both halves come from one call because halves rounded separately can miss the tax: 0.05
        // would give 0.03 twice, which is 0.06.
        const BillArithmetic::TaxHalves halves = BillArithmetic::taxHalves(tax);
        Sql::exec(setHalves, {{QStringLiteral(":cgst"), halves.cgst},
                              {QStringLiteral(":sgst"), halves.sgst},
                              {QStringLiteral(":row"), row}});
    }
}

// GSTReport is dropped and made again inside the run's transaction, so the last register stays whole
// until the new one is complete.
void FrmGstReport::makeRegister(GstRegisterKind kind, double rate)
{
    Sql::exec(dropRegister);
    Sql::Binds binds = ReportFrame::periodBinds(fromDate(), toDate());
    binds.append({QStringLiteral(":rate"), rate});
    Sql::exec(QString::fromLatin1(createRegister)
                  .arg(TaxLines::bills(GstRegisterKinds::sources(kind), ReportFrame::periodCondition(QStringLiteral("dt")))),
              binds);
    // Must follow the CREATE, which leaves cgst and sgst at 0.0 in every row.
    splitTaxes();
}

void FrmGstReport::openRegister(double rate)
{
    const QDate from = fromDate();
    const QDate to = toDate();
    const QString shop = Sql::scalar(shopName).toString();
    // CrPrint is a member and outlives a press of the button, so the selection and, below, the
    // formulas of the previous run are cleared before new ones are set.
    CrPrint.clearSelection();
    CrPrint.setSelection(ReportFrame::periodCondition(QStringLiteral("dt")),
                         ReportFrame::periodBinds(from, to));
    CrPrint.clearFormulas();
    CrPrint.setFormula(QStringLiteral("quarn"), Credit);
    CrPrint.setFormula(QStringLiteral("compname"), shop);
    CrPrint.setFormula(QStringLiteral("fromdt"), from.toString(QStringLiteral("dd/MM/yy")));
    CrPrint.setFormula(QStringLiteral("todt"), to.toString(QStringLiteral("dd/MM/yy")));
    QSqlQuery total = Sql::exec(slabTotal);
    // A sum without GROUP BY gives exactly one row even when GSTReport is empty, so the result of
    // next() is not tested.
    total.next();
    CrPrint.setFormula(QStringLiteral("slab"),
                       QStringLiteral("Total at %1 % :").arg(ReportFrame::plainNumber(rate)));
    // The names follow the column order of slabTotal, not that of the table: index 3, slabtax,
    // takes the sum of stamt1, after the two halves. A change to either list needs the same change
    // in the other.
    const char *const totals[] = {"slabtaxable", "slabcgst", "slabsgst", "slabtax", "slabtotal"};
    for (int i = 0; i < 5; ++i)
        CrPrint.setFormula(QLatin1String(totals[i]), Numbers::fixed2(total.value(i).toDouble()));
    CrPrint.setConnection(MdlKorvane::DbConnection());
    CrPrint.setReportFileName(QStringLiteral("c:\\qv\\RptGstLedger.rpt"));
    CrPrint.preview();
}
