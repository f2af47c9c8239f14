#include "form33.h"
#include "printdialoglook.h"
#include "retailbillprint.h"

#include "billing/billarithmetic.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace RetailBillPrint;

Form33::Form33(QWidget *parent) : FormBase(parent)
{
    setObjectName("Form33");
    setCaption("Print Bill");
    const auto c = PrintDialogLook::billNoDate(this);
    Label1 = c.Label1;
    Text1 = c.Text1;
    Label2 = c.Label2;
    MaskEdBox2 = c.MaskEdBox2;
    Command1 = c.Command1;
    Command2 = c.Command2;

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier})
        onKey(Qt::Key_F5, mods, [this] { Command1_Click(); });
    onEnter(Text1, [this] { MaskEdBox2->setFocus(); });
    onEnter(MaskEdBox2, [this] { Command1_Click(); });
}

void Form33::Command1_Click()
{
    Trap::procedure("Command1_Click", [this] { printBill(); });
}

void Form33::Command2_Click()
{
    unload();
}

void Form33::printBill()
{
    const QString docNo = Text1->text();
    const QDate billDate = typedBillDate(MaskEdBox2->text());
    const BillLines bill = refillBill(docNo, billDate);
    if (bill.isEmpty()) {
        Msg::show(NoRecordsText, Msg::Buttons::Ok, Msg::Icon::None, LastErrorTitle);
        return;
    }
    if (isOn("BOSP")) {
        printSlip(bill, billDate);
        return;
    }
    if (isOn("GSTRETB")) {
        Report &rep = Report::instance("REPbill_1");
        fillGstBill(rep, bill);
        if (!isOn("PRBNP")) {
            rep.show();
            return;
        }
        // Each copy is a print of its own, as the counter's printer has always had them.
        const int copies = copiesToPrint();
        for (int i = 0; i < copies; ++i)
            rep.printOut(1);
        return;
    }
    Report &rep = Report::instance("REPbillWOGST");
    fillBillWithoutGst(rep, bill);
    rep.show();
}

void Form33::fillGstBill(Report &rep, const BillLines &bill)
{
    rep.setDataSource(bill.lines);
    fillBillHeader(rep, bill, Text1->text(), true, true);
    ReportSection &d = rep.section("Section1");
    d.control("Text4").dataField = "qty";
    d.control("Text5").dataField = "item_nm";
    d.control("txtpack").dataField = "pack";
    d.control("Text1").dataField = "batch_no";
    d.control("Txtexpiry_dt").dataField = "mthyear";
    d.control("txtVat_per").dataField = "vat_per";
    d.control("TxtMRP").dataField = "mrp";
    d.control("Text3").dataField = "amt";
    ReportSection &f = rep.section("Section5");
    // The halves add up to the bill's tax to the paisa.
    const BillArithmetic::TaxHalves halves = BillArithmetic::taxHalves(bill.totals.tax);
    f.control("Label4").caption = money(bill.totals.amount);
    f.control("LblCGSTAmt").caption = money(halves.cgst);
    f.control("LblSGSTAmt").caption = money(halves.sgst);
    f.control("Label27").caption = money(Numbers::round2(bill.totals.net));
    f.control("Label33").caption = QString::number(bill.count());
    f.control("Label40").caption = checkedBy(bill);
    f.control("Label54").caption = wordsInBrackets(bill.totals.net);
    f.control("Label19").caption = money(bill.totals.discount);
    fillTermsLines(rep, false);
}

void Form33::fillBillWithoutGst(Report &rep, const BillLines &bill)
{
    rep.setDataSource(bill.lines);
    fillBillHeader(rep, bill, Text1->text(), false, true);
    ReportSection &d = rep.section("Section1");
    d.control("Text1").dataField = "batch_no";
    d.control("Text2").dataField = "rate";
    d.control("Text3").dataField = "amt";
    d.control("Text4").dataField = "qty";
    d.control("Text5").dataField = "item_nm";
    d.control("txtpack").dataField = "pack";
    d.control("Txtexpiry_dt").dataField = "mthyear";
    d.control("TxtMRP").dataField = "mrp";
    ReportSection &f = rep.section("Section5");
    f.control("Label4").caption = money(bill.totals.amount);
    f.control("Label33").caption = QString::number(bill.count());
    f.control("Label40").caption = checkedBy(bill);
    f.control("Label54").caption = wordsInBrackets(bill.totals.net);
    f.control("Label19").caption = money(bill.totals.discount);
    f.control("Label27").caption = money(Numbers::roundTo(bill.totals.net, 0));
    fillTermsLines(rep, false);
}

// The slip reads the bill's lines from sale itself; the shop block, totals and words come as named
// values, worked out as for the full-page bill.
void Form33::printSlip(const BillLines &bill, const QDate &billDate)
{
    QString shop, address, mobile;
    QSqlQuery comp = Sql::exec(R"(SELECT compname, address1, mobileno FROM compmaster LIMIT 1)");
    if (comp.next()) {
        shop = comp.value(0).toString();
        address = comp.value(1).toString();
        mobile = comp.value(2).toString();
    }
    const TermsLines terms = termsLines();
    const BillArithmetic::TaxHalves halves = BillArithmetic::taxHalves(bill.totals.tax);

    CrPrint.setConnection(MdlKorvane::DbConnection());
    CrPrint.setSelection("doc_no = :docNo AND dt = :dt AND SaleKind = 'Retail'",
                         {{":docNo", Text1->text()}, {":dt", Dates::bind(billDate)}});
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
    CrPrint.setFormula("discount", money(bill.totals.discount));
    CrPrint.setFormula("cgst", money(halves.cgst));
    CrPrint.setFormula("sgst", money(halves.sgst));
    CrPrint.setFormula("netamt", money(Numbers::round2(bill.totals.net)));
    CrPrint.setFormula("words", wordsInBrackets(bill.totals.net));
    CrPrint.setFormula("line1", terms.line1);
    CrPrint.setFormula("line2", terms.line2);
    CrPrint.setFormula("line3", terms.line3);
    CrPrint.setReportFileName(R"(c:\qv\KorvaneSaleBill_4inch.rpt)");
    CrPrint.preview();
}
