/*
 * Stores estimate lines in the sale table, prints them through the estimate form and reads the
 * finished page back label by label. The form has two layouts, chosen by its check box: its own,
 * titled Estimate, and the patient bill form, on which some figures sit under other label names.
 * Lines are picked by number and type, so a cash bill with the same number must stay off the
 * paper. A search that finds nothing must leave one message and no print job, which is why the
 * tests look at the messages as well as the jobs.
 */
#include "billprintfixture.h"
#include "billing/billprinthandover.h"

#include "billing/billarithmetic.h"
#include "core/dates.h"
#include "platform/ui/screens.h"
#include "sale/frmestimate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class EstimateTest : public BillPrintTest
{
  protected:
    // The later line is stored first, so a page that lists the earlier item first proves sorting
    // by date and not by insertion. The two amounts, 80.25 and 20.25, add up to the 100.50 that
    // the tests expect.
    void twoDayEstimate()
    {
        Line later;
        later.type = "Estimate";
        later.entryType = "E";
        later.item = "Later Syrup";
        later.amt = later.net = 80.25;
        addLine("E7", QDate(2026, 3, 9), later, "Meena Joshi", QString("ravi"));
        Line earlier = later;
        earlier.item = "Earlier Tab";
        earlier.amt = earlier.net = 20.25;
        addLine("E7", QDate(2026, 3, 2), earlier, "Meena Joshi", QString("ravi"));
        // A cash bill of the same number is no estimate.
        Line cash;
        // This line keeps the default type and entry type, so the type alone separates it from the
        // estimate line of the same number and day.
        cash.item = "Cash Line";
        addLine("E7", QDate(2026, 3, 2), cash);
    }

    void pressOk(const QString &number, bool option2)
    {
        Frmestimate *f = Frmestimate::instance();
        f->Text1->setText(number);
        // The form is one shared instance that may still hold an earlier choice, so the check box
        // is set on every call, also when it is to be off.
        f->Check1->setChecked(option2);
        f->Command1->click();
    }
};

TEST_F(EstimateTest, AnEstimatePrintsItsLinesByDateWithTotalsAndTodaysDate)
{
    twoDayEstimate();
    pressOk("E7", false);

    ASSERT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
    // The count is asserted first because the code below reads the last job, which must exist.
    ASSERT_EQ(reports->jobs.size(), 1u);
    const ReportJob &job = reports->last();
    EXPECT_EQ(job.kind, ReportJob::Kind::Preview);
    EXPECT_EQ(job.title, "Estimate");
    ASSERT_EQ(job.document->pageCount(), 1);
    const ReportPage page = job.document->page(0);
    const auto items = page.find("Text5");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->text(), "Earlier Tab");
    EXPECT_EQ(items[1]->text(), "Later Syrup");
    EXPECT_EQ(itemText(page, "Label37"), "Shri Ganeshya Namha");
    EXPECT_EQ(itemText(page, "Label8"), "Meena Joshi");
    EXPECT_EQ(itemText(page, "Label36"), "E7");
    EXPECT_EQ(itemText(page, "Label34"), Dates::onBill(QDate::currentDate()));
    EXPECT_EQ(itemText(page, "Label39"), "N/A");
    EXPECT_EQ(itemText(page, "Label33"), "2");
    EXPECT_EQ(itemText(page, "Label4"), "100.50");
    EXPECT_EQ(itemText(page, "Label25"), "0.00");
    EXPECT_EQ(itemText(page, "Label27"), "100.50");
    EXPECT_EQ(itemText(page, "Label40"), "Checked By : ravi");
    // The words leave out the paise: the net of 100.50 reads as one hundred, not one hundred one.
    EXPECT_EQ(itemText(page, "Label54"), "(One Hundreed  Only.)");
    EXPECT_EQ(itemText(page, "Label15"), "1");
    EXPECT_EQ(itemText(page, "Label16"), "1");
    EXPECT_EQ(itemText(page, "Label24"), "Korvane");
    EXPECT_FALSE(page.text().contains("Cash Line"));
    // The totals box stands right under the last row.
    EXPECT_DOUBLE_EQ(page.item("Label28")->rect.top(), 1440 + 3210 + 2 * 288);
}

TEST_F(EstimateTest, OptionTwoPrintsOnTheBillFormWithTheEstimatesOwnDate)
{
    twoDayEstimate();
    pressOk("E7", true);

    ASSERT_EQ(reports->jobs.size(), 1u);
    EXPECT_EQ(reports->last().title, "Patient Bill");
    const ReportPage page = reports->last().document->page(0);
    // The estimate's lines lie on 2 and 9 March, and the earlier day is the one printed, although
    // the later line was stored first.
    EXPECT_EQ(itemText(page, "Label34"), "02/03/26");
    EXPECT_EQ(itemText(page, "Label25"), "0.00");
    EXPECT_EQ(itemText(page, "Label27"), "100.50");
    // The expiry appears here as a full date, where a retail bill on GST paper shows month and
    // year.
    EXPECT_EQ(page.find("Txtexpiry_dt")[0]->text(), "28/03/2027");
    EXPECT_EQ(page.find("TxtMRP")[0]->text(), "");
    EXPECT_EQ(page.find("Text6")[0]->text(), "");
    // Labels the estimate does not fill keep their design text.
    EXPECT_EQ(itemText(page, "LblGST"), "");
    EXPECT_EQ(itemText(page, "LblCgstValue"), ".");
    EXPECT_EQ(itemText(page, "Label17"), "Discount %");
}

// An estimate whose lines carry a discount prints it between its total and its net, on either form, so that
// the printed total less the printed discount is the printed net. The lines are stored as the counter
// stores them (tax in the price, each discount with its fraction of a paisa). Three lines of 10.05, 20.15
// and 30.25 at 10 % give discounts of 6.045 together and a net of 54.405: rounded apart, 6.04 and 54.40,
// which would miss the total of 60.45 by a paisa.
TEST_F(EstimateTest, TheDiscountPrintsBetweenTotalAndNetAndTheyAddUp)
{
    const struct Case {
        const char *title;
        QList<double> amounts;
        double discPer;
        const char *total, *discount, *net, *words;
    } cases[] = {
        {"224.00 less 10 %", {224}, 10, "224.00", "22.40", "201.60", "(Two Hundreed Two Only.)"},
        {"uneven lines", {10.05, 20.15, 30.25}, 10, "60.45", "6.05", "54.40", "(Fifty Four Only.)"},
    };
    // Compares in whole paise, since differences of doubles such as 60.45 - 6.05 need not equal
    // 54.40 exactly.
    auto paise = [](const QString &printed) { return qRound64(printed.toDouble() * 100); };
    for (const Case &c : cases) {
        // Both cases use the number E9, so lines left from the first would be added to the second
        // one's totals.
        exec("DELETE FROM sale");
        for (int i = 0; i < c.amounts.size(); ++i) {
            const BillArithmetic::Line figures = BillArithmetic::inPrice(c.amounts[i], c.discPer, 12);
            Line l;
            l.type = "Estimate";
            l.entryType = "E";
            l.item = QString("Tonic %1").arg(i + 1);
            // The figures are stored exactly as calculated; rounding them here would hide the half
            // paisa that the uneven case is about.
            l.amt = figures.amount;
            l.discAmt = figures.discount;
            l.vatAmt = figures.tax;
            l.net = figures.net;
            addLine("E9", QDate(2026, 3, 9), l, "Meena Joshi");
        }
        for (const bool option2 : {false, true}) {
            SCOPED_TRACE(std::string(c.title) + (option2 ? ", Option 2" : ""));
            reports->clear();
            Frmestimate *f = Frmestimate::instance();
            f->Check1->setChecked(option2);
            // Typed keys are inserted into whatever the box already holds, so the number from the
            // previous round has to go first.
            f->Text1->clear();
            QTest::keyClicks(f->Text1, "E9");
            f->Command1->click();

            ASSERT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
            ASSERT_EQ(reports->jobs.size(), 1u);
            const ReportPage page = reports->last().document->page(0);
            const QString discountLabel = option2 ? "Label19" : "LblDiscountAmt";
            const QString total = itemText(page, "Label4"), discount = itemText(page, discountLabel),
                          net = itemText(page, "Label27");
            EXPECT_EQ(total, c.total);
            // In the uneven case the discounts 1.005, 2.015 and 3.025 make 6.045, printed as 6.05,
            // and 60.45 - 6.05 is the printed net of 54.40.
            EXPECT_EQ(discount, c.discount);
            EXPECT_EQ(net, c.net);
            EXPECT_EQ(paise(total) - paise(discount), paise(net));
            EXPECT_EQ(itemText(page, "Label25"), "0.00");
            // The words follow the nearest rupee: 201.60 reads as two hundred two and 54.40 as
            // fifty four.
            EXPECT_EQ(itemText(page, "Label54"), c.words);
            // The discount's row stands between the total's and the net's, under its caption.
            const char *caption = option2 ? "Discount %" : "Discount";
            EXPECT_EQ(itemText(page, option2 ? "Label17" : "LblDiscount"), caption);
            ASSERT_NE(page.item(discountLabel), nullptr);
            const double top = page.item(discountLabel)->rect.top();
            EXPECT_LT(page.item("Label4")->rect.top(), top);
            EXPECT_LT(top, page.item("Label25")->rect.top());
            EXPECT_LT(page.item("Label25")->rect.top(), page.item("Label27")->rect.top());
        }
    }
}

TEST_F(EstimateTest, OnlyEstimatesOfExactlyThatNumberArePrinted)
{
    twoDayEstimate();
    // The number is compared as typed: a blank before or after E7 is not trimmed away and finds as
    // little as the unused E8.
    for (const char *number : {" E7", "E7 ", "E8"}) {
        msg->clear();
        pressOk(number, false);
        EXPECT_EQ(msg->texts(), QStringList{"Sorry! There is no any records."}) << number;
    }
    EXPECT_TRUE(reports->jobs.empty());
}

TEST_F(EstimateTest, AnEstimateNeverPrintsAsABillAndThePrintButtonSendsItHere)
{
    twoDayEstimate();
    OpenArgs args;
    // The date is 9 March on purpose. On 2 March a cash line with number E7 exists, which the bill
    // screen could rightly print; on the 9th there is just the estimate line, so its type is what
    // must stop it.
    args.extra = {{"doc_no", "E7"}, {"dt", QDate(2026, 3, 9)}, {"print", true}};
    Screens::open("Form33", args);
    EXPECT_EQ(msg->texts(), QStringList{"Sorry! There is no any records."});
    EXPECT_TRUE(reports->jobs.empty());

    // The hand-over opens the estimate form with the number filled in but prints nothing; that
    // waits for the operator.
    PrintRetailBill("P", "Estimate", "E7", "09/03/2026");
    Frmestimate *f = Frmestimate::instance();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Text1->text(), "E7");
    EXPECT_TRUE(reports->jobs.empty());
}
