/*
 * Checks the screen that prints an earlier bill again from its number and date, and the small
 * dialog that sets the entry user. The bill tests store lines, press the print button and read the
 * cells of the recorded page; the others drive the boxes by keyboard and look at messages, focus
 * and global state. Reports and messages pile up within a test, so counts hold only from the last
 * clear.
 */
#include "billprintfixture.h"

#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "sale/form38.h"
#include "sale/frmbill_previous.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{
// Must stay the same day as the date text that press types, or the screen would look for the lines
// on another date.
const QDate BillDate(2026, 3, 5);
}

class BillPreviousTest : public BillPrintTest
{
  protected:
    // Sets the boxes directly and clicks, so the keyboard path through them is left to the Enter
    // and F5 test.
    void press(const QString &number)
    {
        FrmBill_Previous *f = FrmBill_Previous::instance();
        f->Text1->setText(number);
        f->MaskEdBox2->setText("05/03/2026");
        f->Command1->click();
    }
};

TEST_F(BillPreviousTest, TheTaxTableHalvesEachSlabAndLeavesEstimatesOut)
{
    Line five;
    five.vatPer = 5;
    five.amt = five.net = 100;
    five.vatAmt = 4.76;
    Line twelve;
    twelve.vatPer = 12;
    twelve.amt = twelve.net = 112.3;
    twelve.vatAmt = 12.03;
    Line noRate;
    noRate.vatPer = 0;
    noRate.amt = noRate.net = 10;
    noRate.vatAmt = 0;
    addLine("60", BillDate, five);
    addLine("60", BillDate, twelve);
    addLine("60", BillDate, noRate);
    // Line holds its rate as a double and can't carry NULL, so the rate is blanked afterwards; 10
    // is the amount of this line alone. The line is expected in the 0 slab, with 5 as half its
    // amount.
    exec("UPDATE sale SET vat_per = NULL WHERE amt = 10");
    // Shares the bill's number, date and 5 % rate, so only its type and entry type set it apart.
    // Were it counted, the 5 % amount cells would show 550 instead of 50.
    Line estimate = five;
    estimate.type = "Estimate";
    estimate.entryType = "E";
    estimate.amt = 1000;
    addLine("60", BillDate, estimate);

    press("60");

    ASSERT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
    ASSERT_EQ(reports->jobs.size(), 1u);
    EXPECT_EQ(reports->last().title, "Patient Bill");
    const ReportPage page = reports->last().document->page(0);
    const struct {
        const char *name;
        const char *text;
    } cells[] = {
        {"LblCgstV5", "50"},
        {"LblSgstV5", "50"},
        {"LblCgstA5", "2.38"},
        {"LblSgstA5", "2.38"},
        {"LblCgstV12", "56.15"},
        {"LblCgstA12", "6.02"},
        {"LblCgstV0", "5"},
        {"LblCgstA0", "0"},
        {"LblCgstV18", "0"},
        {"LblSgstA28", "0"},
        {"Label4", "222.30"},
        {"Label25", "16.79"},
        {"Label27", "222.30"},
        {"Label33", "3"},
        {"Label20", ".00"},
        {"LblDoctor", ""},
        {"LblGST", "GSTNo.:27ABCDE1234F1Z5"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(itemText(page, c.name), QString(c.text)) << c.name;
    // The index counts from 0, so this is the tax of the second printed line, the 12 % one.
    EXPECT_EQ(page.find("TxtSt_amt")[1]->text(), "12.03");
}

// Each slab's halves add up to the slab's tax, and the slabs to the bill's tax: two slabs that each round
// down hand the paisa they leave to the slab that rounding moved most.
TEST_F(BillPreviousTest, SlabHalvesAddUpToTheBillsTax)
{
    Line five;
    five.vatPer = 5;
    five.amt = five.net = 2.63;
    // Both taxes lie on half a paisa. Rounded line by line they give 0.12 + 0.04 = 0.16, where the
    // unrounded sum would be 0.17.
    five.vatAmt = 0.125;
    Line eighteen;
    eighteen.vatPer = 18;
    eighteen.amt = eighteen.net = 0.295;
    eighteen.vatAmt = 0.045;
    Line twelve; // 43.21 of tax in one slab
    twelve.vatPer = 12;
    twelve.amt = twelve.net = 403.31;
    twelve.vatAmt = 43.21;
    addLine("62", BillDate, five);
    addLine("62", BillDate, eighteen);
    addLine("63", BillDate, twelve);
    // An amount that can't be halved evenly is split so that both parts still make the whole: 2.63
    // into 1.32 and 1.31, 43.21 into 21.60 and 21.61. In both, the CGST half is rounded to the
    // even paisa and SGST takes the rest.
    const struct {
        const char *docNo;
        std::vector<std::pair<const char *, const char *>> cells;
    } cases[] = {
        {"62",
         // Each line's tax as printed (0.125 as 0.12, 0.045 as 0.04), the bill's tax their sum.
         {{"LblCgstA5", "0.06"},
          {"LblSgstA5", "0.06"},
          {"LblCgstA18", "0.02"},
          {"LblSgstA18", "0.02"},
          {"LblCgstV5", "1.32"},
          {"LblSgstV5", "1.31"},
          {"Label25", ".16"}}},
        {"63", {{"LblCgstA12", "21.6"}, {"LblSgstA12", "21.61"}, {"Label25", "43.21"}}},
    };
    for (const auto &c : cases) {
        // Without this the second bill would find two jobs and fail the count below.
        reports->clear();
        press(c.docNo);
        ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
        const ReportPage page = reports->last().document->page(0);
        for (const auto &[name, text] : c.cells)
            EXPECT_EQ(itemText(page, name), QString(text)) << c.docNo << " " << name;
    }
}

TEST_F(BillPreviousTest, CopiesAndTheBillWithoutGst)
{
    addLine("61", BillDate, Line());
    setOption("PRBNP", "Y");
    setOption("PRINT2C", "Y");
    press("61");
    EXPECT_EQ(reports->printedCopies(), 2);
    EXPECT_EQ(reports->previews(), 0);

    // PRBNP and PRINT2C are still Y here, yet the bill without GST is expected as a single
    // preview.
    setOption("GSTRETB", "N");
    reports->clear();
    // The live print screen left its doctor on the bill form without GST.
    OpenArgs args;
    args.extra = {{"doc_no", "61"}, {"dt", BillDate}, {"print", true}};
    Screens::open("Form33", args);
    EXPECT_EQ(itemText(reports->last().document->page(0), "LblDoctor"), "Doctor: Dr. Kulkarni");
    // Drops the live screen's job, so the checks below see only what the previous-bill screen
    // prints. Its doctor cell must be empty although the stored line names a doctor.
    reports->clear();
    press("61");
    EXPECT_EQ(reports->previews(), 1);
    EXPECT_EQ(reports->last().title, "Retail Bill");
    EXPECT_EQ(itemText(reports->last().document->page(0), "LblDoctor"), "");
    EXPECT_EQ(FrmBill_Previous::instance()->buyerName, "Ramesh Patil");
}

TEST_F(BillPreviousTest, EnterAndF5PrintAndNoLinesSaysSo)
{
    FrmBill_Previous *f = FrmBill_Previous::instance();
    activate(f);
    f->Text1->setFocus();
    // No line is stored under this number, so both ways of printing must end in the message and
    // leave no report.
    QTest::keyClicks(f->Text1, "404");
    QTest::keyClick(f->Text1, Qt::Key_Return);
    ASSERT_TRUE(f->MaskEdBox2->hasFocus());
    QTest::keyClicks(f->MaskEdBox2, "05032026");
    QTest::keyClick(f->MaskEdBox2, Qt::Key_Return);
    EXPECT_EQ(msg->texts(), QStringList{"Sorry! There is no any records."});
    // The key goes to the form itself, not to a box. The earlier message is still counted, hence
    // two.
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(msg->texts().size(), 2);
    EXPECT_TRUE(reports->jobs.empty());
}

TEST_F(BillPreviousTest, TheEntryUserDialogSetsTheUserAndOpensTheOldestSaleScreen)
{
    int opened = 0;
    // Replaces the real sale screen with a counter, so the test sees that it was opened without
    // building it.
    Screens::add("frmretailsale", [&](const OpenArgs &) { ++opened; });
    MdlKorvane::EntryUser = "before";

    Form38 *f = Form38::instance();
    f->Command2->click();
    // A deferred delete waits for the event loop, which the test doesn't run; sending it here
    // removes a closed dialog before instance() is asked for the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MdlKorvane::EntryUser, "before");
    EXPECT_EQ(opened, 0);

    f = Form38::instance();
    activate(f);
    f->Text2->setFocus();
    QTest::keyClicks(f->Text2, "Suresh Kulkarni the night shift man");
    // The box stops at 25 characters, which cuts the typed text right after "night"; the stored
    // user is that cut text.
    EXPECT_EQ(f->Text2->text().size(), 25);
    QTest::keyClick(f->Text2, Qt::Key_Return);
    EXPECT_EQ(MdlKorvane::EntryUser, "Suresh Kulkarni the night");
    EXPECT_EQ(opened, 1);

    // With no name typed, the user becomes empty and the sale screen still opens.
    Form38::instance()->Command1->click();
    EXPECT_EQ(MdlKorvane::EntryUser, "");
    EXPECT_EQ(opened, 2);
}
