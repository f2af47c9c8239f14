/*
 * Stores retail sale lines, prints them through the bill screen and checks the jobs and pages that
 * come out. A bill is the set of retail lines sharing a number and a date, without estimates and
 * wholesale lines. Options decide the paper: the slip comes before the GST bill, and the bill
 * without GST is used when GST retail billing is off. They also decide between a preview and one
 * to three printed copies, but for the GST bill alone. Printing refills a scratch table, and a
 * search without result empties it too.
 */
#include "billprintfixture.h"
#include "billing/billprinthandover.h"

#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "sale/form33.h"

#include <QLineEdit>
#include <QTest>

namespace
{
const QDate BillDate(2026, 3, 5);

// A wrong page count is recorded with EXPECT and not ASSERT, because ASSERT returns without a
// value and cannot be used in a function that returns one.
ReportPage onlyPage(const ReportJob &job)
{
    EXPECT_EQ(job.document->pageCount(), 1);
    return job.document->page(0);
}

// Opens the screen with the print flag set, so the bill is printed at once without any key or
// click, unlike the hand-over from the print button, which just fills the boxes.
void printThroughFinish(const QString &docNo, const QDate &dt)
{
    OpenArgs args;
    args.extra = {{"doc_no", docNo}, {"dt", dt}, {"print", true}};
    Screens::open("Form33", args);
}
} // namespace

class Form33Test : public BillPrintTest
{
  protected:
    // Two lines whose tax adds up to 10.25 and whose net total ends in half a rupee.
    void twoLineBill(const QString &docNo = "125")
    {
        // The net amounts 100 and 50.50 make 150.50. The tax of 6.25 and 4 makes 10.25, an odd
        // number of paise that cannot be split into equal halves.
        Line a;
        a.amt = a.net = 100;
        a.vatAmt = 6.25;
        Line b;
        b.item = "Azithral 500";
        b.batch = "AZ77";
        // Without an expiry the row must print an empty cell, not a date made from nothing.
        b.expiry.clear();
        b.qty = 3;
        b.amt = b.net = 50.5;
        b.vatAmt = 4;
        b.vatPer = 5;
        addLine(docNo, BillDate, a);
        addLine(docNo, BillDate, b);
    }
};

TEST_F(Form33Test, TwoLineGstBillPrintsHeaderTotalsAndWords)
{
    twoLineBill();
    // Lines that share the number and date but are no retail sale stay off the bill.
    Line wholesale;
    // The amounts of the two foreign lines are large enough to show at once: with both counted,
    // the total would be 1926.50 instead of 150.50.
    wholesale.kind = "Wholesale";
    wholesale.amt = wholesale.net = 999;
    addLine("125", BillDate, wholesale);
    Line estimate;
    estimate.type = "Estimate";
    estimate.entryType = "E";
    estimate.amt = estimate.net = 777;
    addLine("125", BillDate, estimate);

    printThroughFinish("125", BillDate);

    ASSERT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
    ASSERT_EQ(reports->jobs.size(), 1u);
    const ReportJob &job = reports->last();
    EXPECT_EQ(job.kind, ReportJob::Kind::Preview);
    EXPECT_EQ(job.title, "Patient Bill");
    const ReportPage page = onlyPage(job);

    const struct {
        const char *name;
        const char *text;
    } header[] = {
        {"Label14", "Shree Medicals"},
        {"Label13", "Address:12 Station Road - Nashik"},
        {"Label30", "ContactNo.:0253-2345678 - 9822012345"},
        {"Label50", "LicenseNo.:20B-1234"},
        {"LblGST", "GSTNo.:27ABCDE1234F1Z5"},
        {"Label7", "Cash Memo"},
        {"Label15", ""},
        {"Label36", "125"},
        {"Label34", "05/03/26"},
        {"Label8", "Ramesh Patil"},
        {"Label39", "N/A"},
        {"LblDoctor", "Doctor: Dr. Kulkarni"},
        {"Label33", "2"},
        {"Label4", "150.50"},
        {"Label19", ".00"},
        {"LblCGSTAmt", "5.12"},
        {"LblSGSTAmt", "5.13"},
        {"Label27", "150.50"},
        {"Label40", "Checked By : asha"},
        {"Label54", "(One Hundreed Fifty Only.)"},
        {"LblLine1", "Goods once sold will not be taken back."},
        {"Label24", "Korvane"},
    };
    // Values are trimmed because some labels hold padding; Label15 carries a single blank on a
    // bill that is no return, and the table lists it as empty.
    for (const auto &h : header)
        EXPECT_EQ(itemText(page, h.name).trimmed(), QString(h.text)) << h.name;

    // The rows, in bill order, under their headings.
    const auto names = page.find("Text5");
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]->text(), "Crocin 500 Tab");
    EXPECT_EQ(names[1]->text(), "Azithral 500");
    EXPECT_EQ(page.find("Txtexpiry_dt")[0]->text(), " 3 /  2027");
    EXPECT_EQ(page.find("Txtexpiry_dt")[1]->text(), "");
    EXPECT_EQ(page.find("TxtMRP")[0]->text(), "32.00");
    EXPECT_EQ(page.find("Text3")[1]->text(), "50.50");
    // The page text drops the blank in front of the expiry but keeps the double blank inside it.
    EXPECT_TRUE(page.text().contains("10 Crocin 500 Tab 1X10 B1234 3 /  2027 12 32.00 100.00"))
        << page.text().toStdString();

    // Places: the page header sits inside the margins, the first row right under it, the next a
    // row lower, and the totals after the last row.
    const double left = 365, top = 360;
    EXPECT_DOUBLE_EQ(page.item("Label36")->rect.left(), left + 8064);
    EXPECT_DOUBLE_EQ(page.item("Label36")->rect.top(), top + 1719);
    EXPECT_DOUBLE_EQ(names[0]->rect.top(), top + 3780);
    EXPECT_DOUBLE_EQ(names[1]->rect.top(), top + 3780 + 288);
    // Two rows of 288 under the header put the totals box at 4716, so its place moves with the
    // number of lines.
    EXPECT_DOUBLE_EQ(page.item("Label28")->rect.top(), top + 3780 + 2 * 288);
    EXPECT_DOUBLE_EQ(page.item("Label27")->rect.top(), top + 3780 + 2 * 288 + 700);

    // The scratch table holds the bill's two lines for the statement reports after it.
    EXPECT_EQ(count("repled"), 2);
}

TEST_F(Form33Test, FortyLinesSpanPagesWithTheHeaderOnEachAndTotalsOnce)
{
    for (int i = 1; i <= 40; ++i) {
        Line l;
        // The number is padded to two digits, so item names sort in the order in which the lines
        // were stored.
        l.item = QString("Item %1").arg(i, 2, 10, QChar('0'));
        addLine("300", BillDate, l);
    }
    printThroughFinish("300", BillDate);

    ASSERT_EQ(reports->jobs.size(), 1u);
    const ReportDocument &doc = *reports->last().document;
    ASSERT_GE(doc.pageCount(), 2);
    int rows = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage page = doc.page(p);
        EXPECT_EQ(itemText(page, "Label14"), "Shree Medicals") << p;
        EXPECT_EQ(itemText(page, "Label36"), "300") << p;
        EXPECT_EQ(itemText(page, "Label8"), "Ramesh Patil") << p;
        EXPECT_EQ(itemText(page, "Label21"), "Item Name") << p;
        // Counting over all pages shows that no line is lost or printed twice at a page break.
        rows += int(page.find("Text5").size());
        const bool last = p == doc.pageCount() - 1;
        EXPECT_EQ(page.find("Label28").size(), last ? 1u : 0u) << p;
    }
    EXPECT_EQ(rows, 40);
    // The last row is the last line of the bill; the totals follow it (on its page or the next).
    int lastRowPage = doc.pageCount() - 1;
    // The totals may have moved to a page of their own, so this walks back to the last page that
    // has rows.
    while (lastRowPage > 0 && doc.page(lastRowPage).find("Text5").empty())
        --lastRowPage;
    const ReportPage rowsPage = doc.page(lastRowPage);
    EXPECT_EQ(rowsPage.find("Text5").back()->text(), "Item 40");
    const ReportPage last = doc.page(doc.pageCount() - 1);
    EXPECT_EQ(itemText(last, "Label33"), "40");
    // Each line keeps the default amount of 30, and 40 x 30 is 1200.
    EXPECT_EQ(itemText(last, "Label4"), "1200.00");
    // Positions count from the top of a page, so they can be compared just when the last row and
    // the totals share one.
    if (lastRowPage == doc.pageCount() - 1)
        EXPECT_GT(last.item("Label28")->rect.top(), rowsPage.find("Text5").back()->rect.top());
}

TEST_F(Form33Test, CopiesFollowPrintWithoutPreviewAndTheCopyOptions)
{
    // With PRBNP off there is one preview, whatever the copy options say. With it on there is one
    // print job, two with PRINT2C and three with PRINT3C, which counts even when PRINT2C is off.
    const struct {
        const char *prbnp, *print2c, *print3c;
        int previews, printJobs;
    } cases[] = {
        {"N", "N", "N", 1, 0}, {"N", "Y", "N", 1, 0}, {"N", "Y", "Y", 1, 0}, {"Y", "N", "N", 0, 1},
        {"Y", "Y", "N", 0, 2}, {"Y", "Y", "Y", 0, 3}, {"Y", "N", "Y", 0, 3},
    };
    twoLineBill();
    for (const auto &c : cases) {
        setOption("PRBNP", c.prbnp);
        setOption("PRINT2C", c.print2c);
        setOption("PRINT3C", c.print3c);
        // Jobs pile up across the cases, so without this the counts would include those before.
        reports->clear();
        printThroughFinish("125", BillDate);
        const QString where = QString("PRBNP %1 PRINT2C %2 PRINT3C %3").arg(c.prbnp, c.print2c, c.print3c);
        EXPECT_EQ(reports->previews(), c.previews) << where.toStdString();
        EXPECT_EQ(int(reports->of(ReportJob::Kind::Print).size()), c.printJobs) << where.toStdString();
        // The number of copies equals the number of jobs, so each copy is its own job and not one
        // job with a copy count.
        EXPECT_EQ(reports->printedCopies(), c.printJobs) << where.toStdString();
    }
}

// The printed CGST and SGST add up to the bill's tax, on the A4 bill and on the slip: the central half
// is rounded, the state half is the rest.
TEST_F(Form33Test, CentralAndStateHalvesAddUpToTheBillsTax)
{
    // The tax is rounded to the paisa before it is halved. In bill 72, 3.6144 becomes 3.61, whose
    // half 1.805 prints as 1.80 and leaves 1.81. Halving the unrounded tax gives 1.8072, which
    // would turn the two figures round. In bill 71 the half of 44.61 is 22.305, printed as 22.30
    // with 22.31 left.
    const struct {
        const char *docNo;
        double firstTax, secondTax;
        const char *cgst, *sgst;
    } cases[] = {
        {"70", 40, 3.21, "21.60", "21.61"}, // 43.21: each half alone would be 21.61
        {"71", 44.61, 0, "22.30", "22.31"},
        {"72", 1.2048, 2.4096, "1.80", "1.81"}, // 3.6144 tax, 3.61 shown
    };
    for (const auto &c : cases) {
        Line a;
        a.vatAmt = c.firstTax;
        addLine(c.docNo, BillDate, a);
        Line b;
        b.item = "Azithral 500";
        b.vatAmt = c.secondTax;
        addLine(c.docNo, BillDate, b);
        // The same stored lines go to both papers, so a difference can only come from the layout.
        for (const char *slip : {"N", "Y"}) {
            setOption("BOSP", slip);
            reports->clear();
            printThroughFinish(c.docNo, BillDate);
            ASSERT_EQ(reports->jobs.size(), 1u) << c.docNo;
            const ReportPage page = onlyPage(reports->last());
            const bool onSlip = QString(slip) == "Y";
            // The slip names its tax labels differently from the bill, so the label is chosen by
            // paper.
            EXPECT_EQ(itemText(page, onSlip ? "LblCgst" : "LblCGSTAmt").trimmed(), QString(c.cgst))
                << c.docNo << " slip " << slip;
            EXPECT_EQ(itemText(page, onSlip ? "LblSgst" : "LblSGSTAmt").trimmed(), QString(c.sgst))
                << c.docNo << " slip " << slip;
        }
    }
}

TEST_F(Form33Test, TheSlipPrinterWinsOverTheGstBill)
{
    twoLineBill();
    Line wholesale;
    wholesale.kind = "Wholesale";
    wholesale.item = "Wholesale Only";
    addLine("125", BillDate, wholesale);
    setOption("BOSP", "Y");
    // Direct printing is switched on to show that the slip ignores it and is still previewed.
    setOption("PRBNP", "Y");

    printThroughFinish("125", BillDate);

    ASSERT_EQ(reports->jobs.size(), 1u);
    const ReportJob &job = reports->last();
    EXPECT_EQ(job.kind, ReportJob::Kind::Preview);
    EXPECT_TRUE(job.maximised);
    // The GST bill was never filled.
    EXPECT_TRUE(Report::instance("REPbill_1").section("Section2").control("Label36").caption.isEmpty());

    const ReportPage page = onlyPage(job);
    const QString text = page.text();
    EXPECT_EQ(itemText(page, "LblShop"), "Shree Medicals");
    EXPECT_EQ(itemText(page, "TxtDocNo"), "125");
    // The slip writes the year in full, where the GST bill prints 05/03/26 for the same day.
    EXPECT_EQ(itemText(page, "TxtDt"), "05/03/2026");
    EXPECT_EQ(page.find("TxtItem").size(), 2u);
    EXPECT_FALSE(text.contains("Wholesale Only"));
    EXPECT_EQ(itemText(page, "LblCgst"), "5.12");
    EXPECT_EQ(itemText(page, "LblNet"), "150.50");
    EXPECT_EQ(itemText(page, "LblWords"), "(One Hundreed Fifty Only.)");
    EXPECT_EQ(itemText(page, "LblCredit"), "Korvane");
    EXPECT_EQ(page.find("TxtExpiry")[0]->text(), "03/27");
    // Everything stays within a 72 mm print width, so 80 mm rolls print it whole.
    for (const char *name : {"LblShop", "TxtAmt", "LblNet", "LblWords", "LblLine1"})
        for (const PageItem *i : page.find(name))
            EXPECT_LE(i->rect.right(), 120 + 4082) << name;
}

// The net to the paisa, as on the GST bill, so that the total less the discount is the net on paper;
// the words say it in whole rupees.
TEST_F(Form33Test, TheBillWithoutGstPrintsTheNetToThePaisaAndIsAlwaysPreviewed)
{
    setOption("GSTRETB", "N");
    setOption("PRBNP", "Y");
    // These two options would give three printed copies of a GST bill; here they must change
    // nothing, and one preview is expected.
    setOption("PRINT3C", "Y");
    Line l;
    l.amt = l.net = 1250.5;
    // The last argument is the name behind "Checked By"; with a null there, Label40 stays empty
    // instead of showing a caption without a name.
    addLine("9", BillDate, l, "Sunita Rao", QVariant());
    // The row is found by the buyer's name, and its detail is printed in Label39, which reads N/A
    // on the GST bill above.
    exec("INSERT INTO masemp (emp_id, detail) VALUES ('Sunita Rao', 'Gangapur Road')");

    printThroughFinish("9", BillDate);

    ASSERT_EQ(reports->jobs.size(), 1u);
    EXPECT_EQ(reports->previews(), 1);
    EXPECT_EQ(reports->last().title, "Retail Bill");
    const ReportPage page = onlyPage(reports->last());
    EXPECT_EQ(itemText(page, "Label27"), "1250.50");
    EXPECT_EQ(itemText(page, "Label4"), "1250.50");
    EXPECT_EQ(itemText(page, "Label19"), ".00");
    EXPECT_EQ(itemText(page, "Label54"), "(One Thousands Two Hundreed Fifty Only.)");
    EXPECT_EQ(itemText(page, "Label39"), "Gangapur Road");
    EXPECT_EQ(itemText(page, "Label40"), "");
    EXPECT_EQ(itemText(page, "Text2"), "30.00");
    // The tax labels are not filled on this form and keep the dot they hold by design.
    for (const char *dot : {"LblCgstValue", "LblCGSTPer", "LblCGSTAmt"})
        EXPECT_EQ(itemText(page, dot), ".");
}

TEST_F(Form33Test, TheReturnMarkFollowsTheBillsOwnLines)
{
    Line ret;
    ret.entryType = "R";
    addLine("40", BillDate, ret);
    twoLineBill("41");

    // The entry mode is set against the bill in both halves of this test, so a mark taken from the
    // screen's mode instead of the stored lines would come out wrong each time.
    MdlKorvane::EntryMode = "P";
    printThroughFinish("40", BillDate);
    EXPECT_EQ(itemText(onlyPage(reports->last()), "Label15"), "(Return)");

    MdlKorvane::EntryMode = "R";
    printThroughFinish("41", BillDate);
    EXPECT_EQ(itemText(onlyPage(reports->last()), "Label15"), " ");
}

TEST_F(Form33Test, ShopValuesMissingShortenTheirLinesAndWordsOfHugeAmountsAreEmpty)
{
    // One missing part empties the whole line: without the mobile number the telephone number is
    // dropped too, and without the city the street goes with it.
    MdlKorvane::ShopMobile.clear();
    MdlKorvane::ShopCity.clear();
    Line l;
    // A million is beyond what the bill's words cover, so the brackets are printed with nothing
    // between them.
    l.amt = l.net = 1000000;
    addLine("77", BillDate, l);
    printThroughFinish("77", BillDate);
    const ReportPage page = onlyPage(reports->last());
    EXPECT_EQ(itemText(page, "Label30"), "ContactNo.:");
    EXPECT_EQ(itemText(page, "Label13"), "Address:");
    EXPECT_EQ(itemText(page, "Label54"), "()");
}

TEST_F(Form33Test, NothingToPrintSaysSoAndAnEstimateNeverPrintsAsABill)
{
    Line est;
    est.type = "Estimate";
    est.entryType = "E";
    addLine("5", BillDate, est);
    // A row from earlier work must not survive a failed search, or a later statement could show
    // lines of another bill.
    exec("INSERT INTO repled (item_nm) VALUES ('left by a statement')");

    printThroughFinish("5", BillDate);

    EXPECT_EQ(msg->texts(), QStringList{"Sorry! There is no any records."});
    EXPECT_TRUE(reports->jobs.empty());
    EXPECT_EQ(count("repled"), 0);
}

TEST_F(Form33Test, TheOperatorPrintsWithEnterInTheDateBoxAndABadDateShowsTheProcedureError)
{
    twoLineBill();
    Form33 *f = Form33::instance();
    // Key events and focus need an active window, so this comes before the first key.
    activate(f);
    f->Text1->setFocus();
    QTest::keyClicks(f->Text1, "125");
    QTest::keyClick(f->Text1, Qt::Key_Return);
    // Enter in the number box moves on to the date box. If it did not, the digits below would go
    // into the wrong box, so the test stops here.
    ASSERT_TRUE(f->MaskEdBox2->hasFocus());
    // Eight digits are enough; the mask supplies the slashes.
    QTest::keyClicks(f->MaskEdBox2, "05032026");
    QTest::keyClick(f->MaskEdBox2, Qt::Key_Return);
    ASSERT_EQ(reports->jobs.size(), 1u);
    EXPECT_EQ(itemText(onlyPage(reports->last()), "Label36"), "125");

    // F5 goes to the form itself and prints the same number and date once more.
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(reports->jobs.size(), 2u);

    // The text fits the mask but is no day of the calendar, so the failure comes when the button's
    // procedure reads the date, and it ends in a message without a third job.
    f->MaskEdBox2->setText("31/02/2026");
    f->Command1->click();
    ASSERT_EQ(msg->texts().size(), 1);
    EXPECT_TRUE(msg->texts()[0].contains("Procedure: Command1_Click")) << msg->texts()[0].toStdString();
    EXPECT_EQ(reports->jobs.size(), 2u);
}

TEST_F(Form33Test, ThePrintButtonHandsTheBillToTheScreenThatFitsItsType)
{
    PrintRetailBill("P", "Cash", "125", "05/03/2026");
    Form33 *f = Form33::instance();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Text1->text(), "125");
    // The date is handed over as text in day, month, year order and arrives in the box unchanged.
    EXPECT_EQ(f->MaskEdBox2->text(), "05/03/2026");
    EXPECT_TRUE(reports->jobs.empty());

    // A date box that holds no date leaves the last date printed.
    PrintRetailBill("P", "Credit", "", "__/__/____");
    // An empty number does replace the old one, while the date below is kept.
    EXPECT_EQ(f->Text1->text(), "");
    EXPECT_EQ(f->MaskEdBox2->text(), "05/03/2026");
}

// The slip is a tax invoice too: the shop's GST and drug licence numbers, and "(Return)" on a return,
// all within the roll's print width.
TEST_F(Form33Test, TheSlipCarriesTheShopsNumbersAndMarksAReturn)
{
    setOption("BOSP", "Y");
    // Two licence numbers make the line long enough to test that it stays inside the roll's width.
    MdlKorvane::ShopDrugLicence = "MH-NSK-20B-112233, 21B-112234";
    Line ret;
    ret.entryType = "R";
    addLine("40", BillDate, ret);
    twoLineBill("41");

    MdlKorvane::EntryMode = "P";
    printThroughFinish("40", BillDate);
    // This variable is used again for the second bill, so the checks above the next print refer to
    // bill 40.
    ReportPage page = onlyPage(reports->last());
    EXPECT_EQ(itemText(page, "LblGst"), "GSTNo.:27ABCDE1234F1Z5");
    EXPECT_EQ(itemText(page, "LblLicence"), "LicenseNo.:MH-NSK-20B-112233, 21B-112234");
    EXPECT_EQ(itemText(page, "LblReturn"), "(Return)");
    for (const char *name : {"LblGst", "LblLicence", "LblReturn", "LblTitle", "TxtDocNo", "TxtBuyer"})
        for (const PageItem *i : page.find(name))
            EXPECT_LE(i->rect.right(), 120 + 4082) << name;
    // The licence line does not run into the rule and the title below it.
    EXPECT_LT(page.item("LblLicence")->rect.bottom(), page.item("LblTitle")->rect.top());

    // The mode again contradicts the bill: bill 41 has no return line and must stay unmarked.
    MdlKorvane::EntryMode = "R";
    printThroughFinish("41", BillDate);
    page = onlyPage(reports->last());
    EXPECT_EQ(itemText(page, "LblReturn").trimmed(), "");
    EXPECT_EQ(itemText(page, "LblGst"), "GSTNo.:27ABCDE1234F1Z5");
}
