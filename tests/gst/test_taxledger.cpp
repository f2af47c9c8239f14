#include "gsttest.h"

#include "gst/frmtaxledger.h"
#include "platform/ui/screens.h"

namespace
{
class TaxLedgerTest : public GstTest
{
  protected:
    FrmTaxLedger *open(const QString &from, const QString &to)
    {
        Screens::open("FrmTaxLedger");
        FrmTaxLedger *f = FrmTaxLedger::instance();
        activate(f);
        typeDate(f, "text1", from);
        typeDate(f, "text2", to);
        return f;
    }
};
} // namespace

TEST_F(TaxLedgerTest, SetsPaidAgainstReceivedWithTheBalanceBroughtForward)
{
    // Before the period: paid 10, received 4 (retail) + 3 (wholesale): 3 brought forward.
    purch({"P0", "2026-03-31", "Mehta Pharma", 12, 100, 10});
    retail({"1", "2026-03-30", "Ramesh", 12, 44, 4});
    wholesale({"W0", "2026-03-30", "City Chemist", 12, 25, 3, "S"}, 28);
    // Within: a purchase bill at two rates, a purchase return, a retail bill and return, a live and an
    // older wholesale bill; an estimate that is no sale.
    purch({"P1", "2026-04-01", "Mehta Pharma", 12, 100, 12});
    purch({"P1", "2026-04-01", "Mehta Pharma", 5, 100, 5});
    purch({"PR1", "2026-04-20", "Mehta Pharma", 12, 10, 1.2, "R"});
    retail({"2", "2026-04-02", "Ramesh", 12, 56, 6});
    retail({"3", "2026-04-03", "Ramesh", 12, 18.67, 2, "R", 0, "Return"});
    retail({"4", "2026-04-04", "Ramesh", 12, 999, 100, "E"});
    wholesale({"W1", "2026-04-30", "City Chemist", 12, 75, 9, "S"}, 84);
    olderWholesale({"O1", "2026-04-30", "City Chemist", 5, 20, 1});
    // After the period.
    purch({"P9", "2026-05-01", "Mehta Pharma", 12, 100, 50});

    FrmTaxLedger *f = open("01/04/2026", "30/04/2026");
    press(f);

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    EXPECT_EQ(reports->last().title, "Party Ledger");
    EXPECT_EQ(label("Label13"), "Tax Ledger");
    EXPECT_EQ(label("Label7"), "01/04/26");
    EXPECT_EQ(label("Label29"), "30/04/26");
    EXPECT_EQ(label("Label9"), "Paid Tax");
    EXPECT_EQ(label("Label11"), "Recd Tax");
    // The purchase bill's two rates give two lines; a day's purchases come first.
    EXPECT_EQ(column("txtdoc_no"), (QStringList{"P1", "P1", "2", "3", "PR1", "O1", "W1"}));
    EXPECT_EQ(column("Text5"), (QStringList{"Dr.", "Dr.", "Cr.", "Cr.", "Dr.", "Cr.", "Cr."}));
    EXPECT_EQ(column("Text2"), (QStringList{"5.00", "12.00", "0.00", "0.00", "-1.20", "0.00", "0.00"}));
    EXPECT_EQ(column("Text3"), (QStringList{"0.00", "0.00", "6.00", "-2.00", "0.00", "1.00", "9.00"}));
    // Paid 12 + 5 - 1.2; received 6 - 2 + 9 + 1; closing 3 + 15.8 - 14.
    EXPECT_EQ(label("Label26"), "15.80");
    EXPECT_EQ(label("Label4"), "14.00");
    EXPECT_EQ(label("Label3"), "4.80");
}

TEST_F(TaxLedgerTest, RetailTaxReachesTheBalanceFromItsOwnColumn)
{
    // A retail line keeps its tax in vat_amt only; a period starting on the first line opens at 0.
    retail({"1", "2026-04-01", "Ramesh", 12, 5.6, 0.5});
    open("01/04/2026", "01/04/2026");
    press(FrmTaxLedger::instance());
    ASSERT_EQ(reports->previews(), 1);
    EXPECT_EQ(column("Text3"), QStringList{"0.50"});
    EXPECT_EQ(label("Label26"), ".00");
    EXPECT_EQ(label("Label4"), ".50");
    EXPECT_EQ(label("Label3"), "-.50");
}

TEST_F(TaxLedgerTest, RefusesAPeriodThatIsNoneAndSaysWhenNothingIsThere)
{
    purch({"P1", "2026-04-01", "Mehta Pharma", 12, 100, 12});
    FrmTaxLedger *f = open("31/04/2026", "30/04/2026");
    // OK is the default button: Enter in a date box runs the ledger.
    QTest::keyClick(f->text2, Qt::Key_Return);
    EXPECT_EQ(msg->texts(), QStringList{"Enter proper information for report."});
    EXPECT_EQ(msg->boxes[0].title, "Tax Ledger");

    msg->clear();
    open("30/04/2026", "01/04/2026");
    QTest::keyClick(f->text2, Qt::Key_Return);
    EXPECT_EQ(msg->texts(), QStringList{"Sorry! There is no any records."});
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(reports->previews(), 0);
}

// The ledger's lines print each bill's tax to the paisa, and every figure under them adds up those lines:
// three counter bills of 93.75 with 12 % inside hold 10.0446... of tax each and print 10.04, so the tax
// received is 30.12 (the unrounded sum would print 30.13), and the balance brought forward from three more
// such bills before the period is -30.12 the same way.
TEST_F(TaxLedgerTest, TotalsAndTheBalanceAddUpTheLinesAsTheyPrint)
{
    const double tax = 93.75 * 12 / 112;
    for (const char *bill : {"1", "2", "3"}) {
        retail({bill, "2026-03-30", "Ramesh", 12, 93.75, tax});
        retail({bill, "2026-04-02", "Ramesh", 12, 93.75, tax});
    }
    FrmTaxLedger *f = open("01/04/2026", "30/04/2026");
    press(f);

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    EXPECT_EQ(column("Text3"), (QStringList{"10.04", "10.04", "10.04"}));
    EXPECT_EQ(label("Label26"), ".00");
    EXPECT_EQ(label("Label4"), "30.12");
    // Brought forward -30.12, received 30.12.
    EXPECT_EQ(label("Label3"), "-60.24");
}
