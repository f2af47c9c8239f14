/*
 * Drives the earlier tax register through its own screen and checks what the operator would see.
 * Each test stores purchase lines dated in April 2026, then run() opens the screen under a
 * caption, types the period and one rate, and presses the button. The results are read back from
 * the last report's fields and labels, or from the message boxes when no report is expected.
 */
#include "gsttest.h"

#include "gst/frmtax.h"
#include "platform/ui/screens.h"

namespace
{
class EarlierTaxRegisterTest : public GstTest
{
  protected:
    // The period is fixed to April 2026, so a test's bills must be dated inside it to be printed;
    // the caption decides which book is read.
    FrmTax *run(const QString &caption, const QString &rate = "12")
    {
        Screens::open("FrmTax", OpenArgs{caption});
        FrmTax *f = FrmTax::instance();
        activate(f);
        typeDate(f, "Text1", "01/04/2026");
        typeDate(f, "Text2", "30/04/2026");
        typeText(f, "TxtStPer", rate);
        press(f);
        return f;
    }
};
} // namespace

TEST_F(EarlierTaxRegisterTest, PrintsTheBillsWithTheirTotalsAndTheRateSlot)
{
    // Two lines of one bill print as one row: 100 + 50.50 = 150.50 taxable, 12 + 6.06 = 18.06 tax,
    // 168.56 in all.
    purch({"P1", "2026-04-01", "Mehta Pharma", 12, 100, 12});
    purch({"P1", "2026-04-01", "Mehta Pharma", 12, 50.5, 6.06});
    // Dated on the period's last day, which counts as inside it, as the first day does for P1.
    purch({"P2", "2026-04-30", "Alpha Agencies", 12, 0.5, 0.06});
    // Same day and party as P2 but at 5 %, so a run at 12 % must leave it out.
    purch({"P3", "2026-04-30", "Alpha Agencies", 5, 100, 5});

    run("Tax Report (Purchase)");

    // Stops the test when nothing was previewed, because label() and column() read the last
    // report.
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    EXPECT_EQ(reports->last().title, "Tax Report (Purchase)");
    EXPECT_EQ(label("Label100"), "Tax Report (Purchase)");
    EXPECT_EQ(label("Label7"), "01/04/2026");
    EXPECT_EQ(label("Label29"), "30/04/2026");
    EXPECT_EQ(column("TxtDoc_dt"), (QStringList{"01-04-26", "30-04-26"}));
    EXPECT_EQ(column("Txtbill_no"), (QStringList{"P1", "P2"}));
    EXPECT_EQ(column("Txtst_Per"), (QStringList{"12.00", "12.00"}));
    EXPECT_EQ(column("TxtPurchAmt"), (QStringList{"150.50", "0.50"}));
    EXPECT_EQ(column("TxtTAmt"), (QStringList{"168.56", "0.56"}));
    // The summary slot: the rate with a blank before it, the tax as plain text.
    EXPECT_EQ(label("T1"), " 12%");
    EXPECT_EQ(label("T2"), "18.12");
    EXPECT_EQ(label("T3"), "");
    EXPECT_EQ(label("Label13"), "151.00");
    EXPECT_EQ(label("Label24"), "18.12");
    EXPECT_EQ(label("Label25"), "169.12");
}

TEST_F(EarlierTaxRegisterTest, BillsWithoutAnyTaxShowNoughtInsteadOfAnError)
{
    // The tax is NULL, not zero, so the sums must turn it into nought while the amount of 0.50
    // still counts.
    exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, item_nm, amt, st_per, st_amt) VALUES "
         "('P1', '2026-04-05', 'Mehta Pharma', 'P', 'Crocin', 0.5, 12, NULL)");

    run("Tax Report (Purchase)");

    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join('|').toStdString();
    ASSERT_EQ(reports->previews(), 1);
    EXPECT_EQ(label("Label24"), ".00");
    EXPECT_EQ(label("Label13"), ".50");
    EXPECT_EQ(label("T2"), "0");
}

TEST_F(EarlierTaxRegisterTest, ACaptionNamingNoRegisterEndsInTheErrorBox)
{
    // A bill that matches the period and rate, so the missing report can only come from the
    // caption.
    purch({"P1", "2026-04-01", "Mehta Pharma", 12, 100, 12});
    run("Tax Register");
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(reports->previews(), 0);
}

// Each bill prints its figures to the paisa, its total the two beside it, and the totals (and the rate's
// summary slot) add up the bills as printed: three bills of 1.205 tax print 1.20 each, 3.60 in all (the
// unrounded sum would print 3.62).
TEST_F(EarlierTaxRegisterTest, TotalsAddUpTheBillsAsTheyPrint)
{
    for (const char *bill : {"P1", "P2", "P3"})
        purch({bill, "2026-04-01", "Mehta Pharma", 12, 10.045, 1.205});

    run("Tax Report (Purchase)");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    EXPECT_EQ(column("Txtst_Amt"), (QStringList{"1.20", "1.20", "1.20"}));
    EXPECT_EQ(column("TxtPurchAmt"), (QStringList{"10.04", "10.04", "10.04"}));
    // 10.04 + 1.20 as printed; the unrounded 10.045 + 1.205 would give 11.25.
    EXPECT_EQ(column("TxtTAmt"), (QStringList{"11.24", "11.24", "11.24"}));
    EXPECT_EQ(label("T2"), "3.6");
    EXPECT_EQ(label("Label24"), "3.60");
    EXPECT_EQ(label("Label13"), "30.12");
    EXPECT_EQ(label("Label25"), "33.72");
}
