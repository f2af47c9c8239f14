#include "gsttest.h"

#include "core/dates.h"
#include "gst/frmgstreport.h"
#include "platform/ui/screens.h"
#include "sale/billprintscreens.h"
#include "sale/form33.h"
#include "wholesale/wholesalebillprint.h"

#include <QLineEdit>

// A bill's CGST and SGST are one rule wherever they print: the registers halve each bill's tax at a rate
// (the central half rounded, the state half the rest), the cash memo adds its rates' halves, and the tax
// invoice's slab table prints each rate's halves, which its lines share. Uneven taxes whose halves end in
// half a paisa show where halving the bill's whole tax, or each line's, would differ.
namespace
{
class TaxHalvesTest : public GstTest
{
  protected:
    void SetUp() override
    {
        GstTest::SetUp();
        registerBillPrintScreens();
        exec("INSERT INTO compmaster (compname) VALUES ('Shree Medicals')");
        exec("INSERT INTO Setup (Code, Choice) VALUES ('GSTRETB', 'Y')");
    }
    // The register of a sale book at a rate, run as the owner runs it: the CGST and SGST of one bill's row.
    QString registered(const QString &caption, const QString &rate, const QString &docNo)
    {
        Screens::open("FrmGstReport", OpenArgs{caption});
        FrmGstReport *f = FrmGstReport::instance();
        activate(f);
        typeDate(f, "Text1", "01/04/2026");
        typeDate(f, "Text2", "30/04/2026");
        typeText(f, "TxtStPer", rate);
        reports->clear();
        press(f);
        if (reports->jobs.empty()) return msg->texts().join("|");
        const QStringList bills = column("TxtBill"), cgst = column("TxtCgst"), sgst = column("TxtSgst");
        for (qsizetype r = 0; r < bills.size(); ++r)
            if (bills[r] == docNo) return cgst.value(r) + "|" + sgst.value(r);
        return "<no row>";
    }
    static double half(const QString &halves, int which) { return halves.split('|').value(which).toDouble(); }
    static QString text(const ReportDocument &doc, const QString &name)
    {
        for (int p = 0; p < doc.pageCount(); ++p)
            if (const PageItem *i = doc.page(p).item(name)) return i->text();
        return "<none>";
    }
};
} // namespace

// Bill 7 at the counter: a line at 12 % holding 10.15 tax (5.08 and 5.07) and one at 5 % holding 30.39 (15.20
// and 15.19). The registers give 20.28 and 20.26; halving the bill's 40.54 would print 20.27 twice.
TEST_F(TaxHalvesTest, TheCashMemoPrintsTheHalvesTheRegistersGiveTheBill)
{
    retail({"7", "2026-04-10", "Ramesh", 12, 94.71, 10.15});
    retail({"7", "2026-04-10", "Ramesh", 5, 638.19, 30.39});
    const QString at12 = registered("Tax Report (Retail Sale)", "12", "7");
    const QString at5 = registered("Tax Report (Retail Sale)", "5", "7");
    EXPECT_EQ(at12, "5.08|5.07");
    EXPECT_EQ(at5, "15.20|15.19");

    Form33 *memo = Form33::instance();
    activate(memo);
    memo->findChild<QLineEdit *>("Text1")->setText("7");
    typeDate(memo, "MaskEdBox2", "10/04/2026");
    for (const char *slip : {"N", "Y"}) {
        exec("DELETE FROM Setup WHERE Code = 'BOSP'");
        exec("INSERT INTO Setup (Code, Choice) VALUES ('BOSP', ?)", {slip});
        reports->clear();
        press(memo);
        ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
        const ReportDocument &doc = *reports->last().document;
        const bool onSlip = QString(slip) == "Y";
        const QString cgst = text(doc, onSlip ? "LblCgst" : "LblCGSTAmt").trimmed();
        const QString sgst = text(doc, onSlip ? "LblSgst" : "LblSGSTAmt").trimmed();
        EXPECT_EQ((cgst + "|" + sgst).toStdString(), "20.28|20.26") << "slip " << slip;
        EXPECT_DOUBLE_EQ(cgst.toDouble(), half(at12, 0) + half(at5, 0)) << "slip " << slip;
        EXPECT_DOUBLE_EQ(sgst.toDouble(), half(at12, 1) + half(at5, 1)) << "slip " << slip;
    }
}

// Wholesale bill W1: two lines at 12 % of 10.45 each with 1.254 tax (1.25 as each prints it) and one at 5 %.
// The register halves the bill's 2.50 at 12 % into 1.25 and 1.25; the tax invoice's slab table says the same,
// and its lines share them (0.63 and 0.62, then 0.62 and 0.63), where halving each line alone would give
// 0.62 and 0.63 twice and a slab of 1.24 and 1.26.
TEST_F(TaxHalvesTest, TheTaxInvoicesSlabsAndLinesHalveAsTheRegistersDo)
{
    wholesale({"W1", "2026-04-10", "City Chemist", 12, 10.45, 1.254, "S"}, 23.78);
    wholesale({"W1", "2026-04-10", "City Chemist", 12, 10.45, 1.254, "S"}, 23.78);
    wholesale({"W1", "2026-04-10", "City Chemist", 5, 0.35, 0.0175, "S"}, 23.78);
    const QString at12 = registered("Tax Report (Whole Sale)", "12", "W1");
    const QString at5 = registered("Tax Report (Whole Sale)", "5", "W1");
    EXPECT_EQ(at12, "1.25|1.25");
    EXPECT_EQ(at5, "0.01|0.01");

    reports->clear();
    WholesaleBillPrint::print("W1", "10/04/2026", "S", true);
    ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
    const ReportDocument &doc = *reports->last().document;
    EXPECT_EQ(text(doc, "CGSTA12") + "|" + text(doc, "sGSTA12"), "01.25|01.25");
    EXPECT_EQ(text(doc, "CGSTA5") + "|" + text(doc, "sGSTA5"), "00.01|00.01");
    EXPECT_EQ(text(doc, "totalGSTAMt"), "02.52");
    QStringList lines;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto cgst = doc.page(p).find("TxtD11"), sgst = doc.page(p).find("TxtD12");
        for (size_t i = 0; i < cgst.size() && i < sgst.size(); ++i)
            lines << cgst[i]->text() + "|" + sgst[i]->text();
    }
    EXPECT_EQ(lines, (QStringList{"0.63|0.62", "0.62|0.63", "0.01|0.01"}));
}
