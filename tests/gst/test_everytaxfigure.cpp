#include "gsttest.h"

#include "gst/frmgstr1.h"
#include "gst/frmgstrb2cs.h"
#include "gst/frmgstreport.h"
#include "gst/frmtax.h"
#include "gst/frmtaxledger.h"
#include "platform/ui/screens.h"

// One day of bills that every GST report reads: bills numbered 9 and 10 in each book, two bills of the
// oldest wholesale screen that keep the bill's whole discount on each of their lines, and a free sample.
// Every register, the tax ledger and both GSTR-1 workbooks must show them alike: each bill's discount
// taken once, the bills in the order of their numbers, the sample nowhere.
namespace
{
class EveryTaxFigureTest : public GstTest
{
  protected:
    void SetUp() override
    {
        GstTest::SetUp();
        exec("INSERT INTO compmaster (compname, Territory) VALUES ('Shree Medicals', '27-Maharashtra')");
        buyer("Ramesh Traders", "27ABCDE1234F1Z5");
        buyer("Walk In", QVariant());
        // Bill 10 is entered before bill 9 in every book.
        purch({"10", "2026-04-10", "Mehta Pharma", 12, 100, 12});
        purch({"9", "2026-04-10", "Mehta Pharma", 12, 50, 6});
        // A free sample: no purchase, so no tax paid (12 % of 210.00).
        purch({"S1", "2026-04-10", "Mehta Pharma", 12, 210, 25.2, "S"});
        retail({"10", "2026-04-10", "Sunita", 12, 112, 12});
        retail({"9", "2026-04-10", "Sunita", 12, 56, 6});
        // Two bills of 200.00 + 100.00 with 10 % off: 270.00 taxable and 32.40 tax each; every line keeps
        // the bill's whole discount of 30.00.
        oldestWholesaleBill("10", "2026-04-10", "Walk In", 10, {{200, 12}, {100, 12}});
        oldestWholesaleBill("9", "2026-04-10", "Ramesh Traders", 10, {{200, 12}, {100, 12}});
    }

    void runRegister(const char *screen, const QString &caption)
    {
        Screens::open(screen, OpenArgs{caption});
        QWidget *f = QString(screen) == "FrmGstReport" ? static_cast<QWidget *>(FrmGstReport::instance())
                                                       : static_cast<QWidget *>(FrmTax::instance());
        activate(f);
        typeDate(f, "Text1", "10/04/2026");
        typeDate(f, "Text2", "10/04/2026");
        typeText(f, "TxtStPer", "12");
        press(f);
    }
    template <class Screen> void runSheet(const QString &screen)
    {
        Screens::open(screen);
        Screen *f = Screen::instance();
        activate(f);
        typeDate(f, "Text1", "01/04/2026");
        typeDate(f, "Text2", "30/04/2026");
        press(f);
    }
};
} // namespace

// The register and the earlier register, each by its own fields, over the same bills.
TEST_F(EveryTaxFigureTest, TheTaxRegistersTakeABillsDiscountOnceListBillsByNumberAndLeaveSamplesOut)
{
    const struct {
        const char *screen, *bill, *taxable, *tax, *total;
    } registers[] = {
        {"FrmGstReport", "TxtBill", "TxtAmt", "TxtTax", "LblSlabTax"},
        {"FrmTax", "Txtbill_no", "TxtPurchAmt", "Txtst_Amt", "Label24"},
    };
    const struct {
        const char *caption;
        QStringList bills, taxable, tax;
        const char *total;
    } cases[] = {
        {"Tax Report (Purchase)", {"9", "10"}, {"50.00", "100.00"}, {"6.00", "12.00"}, "18.00"},
        {"Tax Report (Retail Sale)", {"9", "10"}, {"50.00", "100.00"}, {"6.00", "12.00"}, "18.00"},
        {"Tax Report (Whole Sale)", {"9", "10"}, {"270.00", "270.00"}, {"32.40", "32.40"}, "64.80"},
    };
    for (const auto &r : registers)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(r.screen) + " " + c.caption);
            reports->clear();
            runRegister(r.screen, c.caption);
            ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
            EXPECT_EQ(column(r.bill), c.bills);
            EXPECT_EQ(column(r.taxable), c.taxable);
            EXPECT_EQ(column(r.tax), c.tax);
            EXPECT_EQ(label(r.total), c.total);
        }
}

TEST_F(EveryTaxFigureTest, TheTaxLedgerListsBillsByNumberAndPaysNoTaxOnASample)
{
    Screens::open("FrmTaxLedger");
    FrmTaxLedger *f = FrmTaxLedger::instance();
    activate(f);
    typeDate(f, "text1", "10/04/2026");
    typeDate(f, "text2", "10/04/2026");
    press(f);

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    // The purchases first, then the counter's bills, then the wholesale bills; each by number.
    EXPECT_EQ(column("txtdoc_no"), (QStringList{"9", "10", "9", "10", "9", "10"}));
    EXPECT_EQ(column("Text2"), (QStringList{"6.00", "12.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column("Text3"), (QStringList{"0.00", "0.00", "6.00", "12.00", "32.40", "32.40"}));
    EXPECT_EQ(label("Label26"), "18.00");
    EXPECT_EQ(label("Label4"), "82.80");
    EXPECT_EQ(label("Label3"), "-64.80");
}

TEST_F(EveryTaxFigureTest, BothReturnWorkbooksTakeABillsDiscountOnce)
{
    runSheet<FrmGSTR1>("FrmGSTR1");
    const auto b2b = readXlsxCells(dataDir() + "/GSTR/GSTR1c.xlsx");
    EXPECT_EQ(b2b.at("B5"), "9");
    EXPECT_EQ(b2b.at("D5"), "302.4");
    EXPECT_EQ(b2b.at("J5"), "270");
    EXPECT_EQ(b2b.at("D3"), "302.4");
    EXPECT_EQ(b2b.at("J3"), "270");
    EXPECT_EQ(b2b.count("B6"), 0u);

    runSheet<FrmGstrB2CS>("FrmGstrB2CS");
    const auto b2cs = readXlsxCells(dataDir() + "/GSTR/XlsGSTR1B2CSmall1.xlsx");
    // The counter's bills 9 and 10 (150.00 taxable, 168.00 in all) and the wholesale bill 10.
    EXPECT_EQ(b2cs.at("A3"), "3");
    EXPECT_EQ(b2cs.at("C3"), "470.4");
    EXPECT_EQ(b2cs.at("D3"), "420");
    EXPECT_EQ(b2cs.at("F3"), "50.4");
    EXPECT_EQ(b2cs.at("C6"), "12");
    EXPECT_EQ(b2cs.at("D6"), "420");
    EXPECT_EQ(b2cs.count("A7"), 0u);
}
