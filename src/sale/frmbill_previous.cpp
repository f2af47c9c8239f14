#include "frmbill_previous.h"
#include "printdialoglook.h"
#include "retailbillprint.h"

#include "billing/billarithmetic.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/report/reportformat.h"
#include "platform/report/reportregistry.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

using namespace RetailBillPrint;

namespace
{

// Sums of one tax slab over the bill's retail lines; estimates of the same number stay out.
const QString SlabSums = QStringLiteral(R"(
    SELECT sum(amt), sum(vat_amt) FROM sale
    WHERE doc_no = :docNo AND dt = :dt AND type <> 'Estimate' AND SaleKind = 'Retail'
      AND (vat_per = :slab OR (vat_per IS NULL AND :noRate = 1)))");

const int Slabs[] = {0, 5, 12, 18, 28};

// A slab figure as the table prints it: a plain number (50, 6.15, 0).
QString plain(double figure)
{
    return QString::number(figure, 'g', 15);
}

} // namespace

FrmBill_Previous::FrmBill_Previous(QWidget *parent) : FormBase(parent)
{
    setObjectName("FrmBill_Previous");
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
    for (auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        onKey(Qt::Key_F5, mods, [this] { Command1_Click(); });
    onEnter(Text1, [this] { MaskEdBox2->setFocus(); });
    onEnter(MaskEdBox2, [this] { Command1_Click(); });
}

void FrmBill_Previous::Command1_Click()
{
    Trap::procedure("Command1_Click", [this] { printBill(); });
}

void FrmBill_Previous::Command2_Click()
{
    unload();
}

void FrmBill_Previous::printBill()
{
    const QString docNo = Text1->text();
    const QDate billDate = typedBillDate(MaskEdBox2->text());
    const BillLines bill = refillBill(docNo, billDate);
    if (bill.isEmpty()) {
        Msg::show(NoRecordsText, Msg::Buttons::Ok, Msg::Icon::None, LastErrorTitle);
        return;
    }
    buyerName = bill.first("emp_id").toString();
    buyerAddress = RetailBillPrint::buyerAddress(buyerName);
    const QString words = wordsInBrackets(bill.totals.net);

    const bool gst = isOn("GSTRETB");
    Report &rep = Report::instance(gst ? "REPbill" : "REPbillWOGST");
    if (gst) rep.layout() = ReportRegistry::layout("REPbill"); // an estimate may have left its binding
    rep.setDataSource(bill.lines);
    fillBillHeader(rep, bill, docNo, gst, false);
    // This screen prints no doctor; the bill form without GST must not keep the last bill's.
    if (!gst) rep.section("Section2").control("LblDoctor").caption.clear();

    ReportSection &d = rep.section("Section1");
    d.control("Text1").dataField = "batch_no";
    d.control("Text2").dataField = "rate";
    d.control("Text3").dataField = "amt";
    d.control("Text4").dataField = "qty";
    d.control("Text5").dataField = "item_nm";
    d.control("txtpack").dataField = "pack";
    d.control("Txtexpiry_dt").dataField = "mthyear";
    d.control("TxtMRP").dataField = "mrp";
    if (gst) {
        d.control("Text6").dataField = "vat_per";
        d.control("TxtSt_amt").dataField = "vat_amt";
    }

    ReportSection &f = rep.section("Section5");
    f.control("Label4").caption = money(bill.totals.amount);
    f.control("Label27").caption = money(Numbers::roundTo(bill.totals.net, 0));
    f.control("Label33").caption = QString::number(bill.count());
    f.control("Label40").caption = checkedBy(bill);
    f.control("Label54").caption = words;
    f.control("Label19").caption = money(bill.totals.discount);
    fillTermsLines(rep, true);
    if (!gst) {
        rep.show();
        return;
    }
    f.control("Label25").caption = money(bill.totals.tax);
    f.control("Label20").caption = ReportFormat::apply(bill.first("Disc_per"), ".00");
    // Each slab's tax to the paisa, the slabs adding up to the bill's tax (the rest of it stands for lines
    // of a rate outside the table), then split into halves that add up to the slab's tax.
    QList<double> amounts, taxes;
    for (int slab : Slabs) {
        QSqlQuery q = Sql::exec(SlabSums, {{":docNo", docNo},
                                           {":dt", Dates::bind(billDate)},
                                           {":slab", slab},
                                           {":noRate", slab == 0 ? 1 : 0}});
        const bool found = q.next();
        amounts << (found ? Numbers::val(q.value(0).toString()) : 0.0);
        taxes << (found ? Numbers::val(q.value(1).toString()) : 0.0);
    }
    double slabbed = 0;
    for (double t : taxes)
        slabbed += t;
    taxes << bill.totals.tax - slabbed;
    taxes = BillArithmetic::partsToPaise(taxes);
    for (int i = 0; i < int(std::size(Slabs)); ++i) {
        const QString n = QString::number(Slabs[i]);
        const BillArithmetic::TaxHalves value = BillArithmetic::halves(amounts[i]);
        const BillArithmetic::TaxHalves tax = BillArithmetic::taxHalves(taxes[i]);
        f.control("LblCgstV" + n).caption = plain(value.cgst);
        f.control("LblSgstV" + n).caption = plain(value.sgst);
        f.control("LblCgstA" + n).caption = plain(tax.cgst);
        f.control("LblSgstA" + n).caption = plain(tax.sgst);
    }
    if (!isOn("PRBNP")) {
        rep.show();
        return;
    }
    const int copies = copiesToPrint();
    for (int i = 0; i < copies; ++i)
        rep.printOut(1);
}
