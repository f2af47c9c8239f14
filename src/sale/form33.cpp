#include "form33.h"
#include "retailbillprint.h"

#include "billing/billarithmetic.h"
#include "billing/billnumber.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/report.h"

using namespace RetailBillPrint;

Form33::Form33(QWidget *parent)
    : BillReprintDialog(parent, "Form33", {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier})
{
}

void Form33::printBill(const QString &docNo, const QDate &billDate, const BillLines &bill)
{
    if (isOn("BOSP")) {
        printSlip(docNo, billDate, bill);
        return;
    }
    if (isOn("GSTRETB")) {
        Report &rep = Report::instance("REPbill_1");
        fillGstBill(rep, docNo, bill);
        previewOrPrintCopies(rep);
        return;
    }
    Report &rep = Report::instance("REPbillWOGST");
    fillBillWithoutGst(rep, docNo, bill);
    rep.show();
}

void Form33::fillGstBill(Report &rep, const QString &docNo, const BillLines &bill)
{
    rep.setDataSource(bill.lines);
    fillBillHeader(rep, bill, docNo, true, true);
    ReportSection &d = rep.section("Section1");
    d.control("Text4").dataField = "qty";
    d.control("Text5").dataField = "item_nm";
    d.control("txtpack").dataField = "pack";
    d.control("Text1").dataField = "batch_no";
    d.control("Txtexpiry_dt").dataField = "mthyear";
    d.control("txtVat_per").dataField = "vat_per";
    d.control("TxtMRP").dataField = "mrp";
    d.control("Text3").dataField = "amt";
    fillFooter(rep, bill, false);
    // The tax in halves that add up to it to the paisa, each rate's halved as the registers halve it.
    ReportSection &f = rep.section("Section5");
    const BillArithmetic::TaxHalves halves = printedTaxHalves(bill.totals);
    f.control("LblCGSTAmt").caption = money(halves.cgst);
    f.control("LblSGSTAmt").caption = money(halves.sgst);
}

void Form33::fillBillWithoutGst(Report &rep, const QString &docNo, const BillLines &bill)
{
    rep.setDataSource(bill.lines);
    fillBillHeader(rep, bill, docNo, false, true);
    bindLinesWithoutGst(rep.section("Section1"));
    fillFooter(rep, bill, false);
}

// The slip reads the bill's lines from sale itself; the shop block, totals and words come as named
// values, worked out as for the full-page bill.
void Form33::printSlip(const QString &docNo, const QDate &billDate, const BillLines &bill)
{
    QString shop, address, mobile;
    QSqlQuery comp = Sql::exec(R"(SELECT compname, address1, mobileno FROM compmaster LIMIT 1)");
    if (comp.next()) {
        shop = comp.value(0).toString();
        address = comp.value(1).toString();
        mobile = comp.value(2).toString();
    }
    const TermsLines terms = termsLines();
    const BillArithmetic::TaxHalves halves = printedTaxHalves(bill.totals);

    CrPrint.setConnection(MdlKorvane::DbConnection());
    CrPrint.setSelection("doc_no IN (:docNo, :docNoStored) AND dt = :dt AND SaleKind = 'Retail'",
                         BillNumber::binds(":docNo", docNo) + Sql::Binds{{":dt", Dates::bind(billDate)}});
    CrPrint.clearFormulas();
    CrPrint.setFormula("quarn", "Korvane");
    CrPrint.setFormula("shopname", shop);
    CrPrint.setFormula("add1", address);
    CrPrint.setFormula("mobileno", mobile);
    // A chemist's GST bill carries the shop's GST and drug licence numbers, and a return says so.
    CrPrint.setFormula("gstno", shopGstLine());
    CrPrint.setFormula("licence", shopLicenceLine());
    CrPrint.setFormula("returnmark", returnMark(bill));
    CrPrint.setFormula("items", QString::number(bill.count()));
    CrPrint.setFormula("total", money(bill.totals.amount));
    CrPrint.setFormula("discount", money(printedDiscount(bill.totals)));
    CrPrint.setFormula("cgst", money(halves.cgst));
    CrPrint.setFormula("sgst", money(halves.sgst));
    CrPrint.setFormula("netamt", money(printedNet(bill.totals)));
    CrPrint.setFormula("words", wordsInBrackets(bill.totals.net));
    CrPrint.setFormula("line1", terms.line1);
    CrPrint.setFormula("line2", terms.line2);
    CrPrint.setFormula("line3", terms.line3);
    CrPrint.setReportFileName(R"(c:\qv\KorvaneSaleBill_4inch.rpt)");
    CrPrint.preview();
}
