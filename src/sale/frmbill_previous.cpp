#include "frmbill_previous.h"
#include "retailbillprint.h"

#include "billing/billarithmetic.h"
#include "billing/billnumber.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/report/reportformat.h"
#include "platform/report/reportregistry.h"

#include <iterator>

using namespace RetailBillPrint;

namespace
{

// Sums of one tax slab over the bill's retail lines; estimates of the same number (of either mark) stay
// out. The tax is each line's as the bill prints it, to the paisa, so the slabs add up to the bill's tax.
const QString SlabSums =
    QStringLiteral(R"(
    SELECT sum(amt), sum(%1) FROM sale
    WHERE doc_no IN (:docNo, :docNoStored) AND dt = :dt AND NOT (%2) AND SaleKind = 'Retail'
      AND (vat_per = :slab OR (vat_per IS NULL AND :noRate = 1)))")
        .arg(BillArithmetic::sqlToPaise(QStringLiteral("vat_amt")), QString::fromLatin1(EstimateLineSql));

const int Slabs[] = {0, 5, 12, 18, 28};

// A slab figure as the table prints it: a plain number (50, 6.15, 0).
QString plain(double figure)
{
    return QString::number(figure, 'g', 15);
}

} // namespace

FrmBill_Previous::FrmBill_Previous(QWidget *parent)
    : BillReprintDialog(parent, "FrmBill_Previous",
                        {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
{
}

void FrmBill_Previous::printBill(const QString &docNo, const QDate &billDate, const BillLines &bill)
{
    buyerName = bill.first("emp_id").toString();
    buyerAddress = RetailBillPrint::buyerAddress(buyerName);
    const bool gst = isOn("GSTRETB");
    Report &rep = Report::instance(gst ? "REPbill" : "REPbillWOGST");
    if (gst) rep.layout() = ReportRegistry::layout("REPbill"); // an estimate may have left its binding
    rep.setDataSource(bill.lines);
    fillBillHeader(rep, bill, docNo, gst, false);
    // This screen prints no doctor; the bill form without GST must not keep the last bill's.
    if (!gst) rep.section("Section2").control("LblDoctor").caption.clear();

    ReportSection &d = rep.section("Section1");
    bindLinesWithoutGst(d);
    if (gst) {
        d.control("Text6").dataField = "vat_per";
        d.control("TxtSt_amt").dataField = "vat_amt";
    }
    fillFooter(rep, bill, true);
    if (!gst) {
        rep.show();
        return;
    }
    ReportSection &f = rep.section("Section5");
    f.control("Label25").caption = money(bill.totals.tax);
    f.control("Label20").caption = ReportFormat::apply(bill.first("Disc_per"), ".00");
    fillSlabTable(rep, docNo, billDate, bill);
    previewOrPrintCopies(rep);
}

// The CGST/SGST table: each slab's tax to the paisa, the slabs adding up to the bill's tax (the rest of
// it stands for lines of a rate outside the table), then split into halves that add up to the slab's tax.
void FrmBill_Previous::fillSlabTable(Report &rep, const QString &docNo, const QDate &billDate,
                                     const BillLines &bill)
{
    ReportSection &f = rep.section("Section5");
    QList<double> amounts, taxes;
    for (int slab : Slabs) {
        QSqlQuery q = Sql::exec(
            SlabSums,
            BillNumber::binds(":docNo", docNo) +
                Sql::Binds{{":dt", Dates::bind(billDate)}, {":slab", slab}, {":noRate", slab == 0 ? 1 : 0}});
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
}
