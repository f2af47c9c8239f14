/*
 * Checks the printed wholesale bill from the screen's key presses to the items on the page. Rows
 * are put into WholeSale directly or typed through the form, then F4 reprints a stored bill or
 * Escape finishes a typed one. The fixture's report recorder catches the resulting job, so the
 * tests count previews and read page items by name instead of looking at paper. Message answers
 * have to be queued before the key that raises the question, and the recorder is cleared wherever
 * a test counts previews a second time.
 */
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"
#include "legacy/wholesale/oldestwholesaleprint.h"

#include "platform/report/reportdocument.h"
#include "platform/ui/maskedbox.h"

#include <QFile>
#include <QLineEdit>

// googletest finds PrintTo by argument-dependent lookup, so it has to sit in QString's own
// namespace, which these macros open when Qt is built with one. A failed comparison then prints
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace
{
QString shown(const ReportJob &job, const char *name)
{
    const auto *item = job.document->page(0).item(QString::fromLatin1(name));
    return item ? item->text() : QStringLiteral("<none>");
}
} // namespace

class OldestWholesalePrintTest : public OldestWholesaleTest
{
  protected:
    // F4 on the bill typed into number and date.
    void reprint(const QString &docNo, const QString &date)
    {
        open();
        f->txtdoc_no->setText(docNo);
        f->TxtDt->setText(date);
        f->txtdoc_no->setFocus();
        key(Qt::Key_F4);
    }
};

// Halves go to the even rupee: 1234.5 becomes 1234 and 1235.5 becomes 1236, while 1234.51 is past
// the half and becomes 1235. A net of 0 still previews, with no words.
TEST_F(OldestWholesalePrintTest, ReprintTurnsTheBillAmountInWholeRupeesIntoWords)
{
    const struct {
        double net;
        const char *words;
    } cases[] = {
        {1234.5, "one thousand, two hundred thirty four"},
        {1235.5, "one thousand, two hundred thirty six"},
        {1234.51, "one thousand, two hundred thirty five"},
        {0, ""},
    };
    for (const auto &c : cases) {
        // Each case reuses bill number 9, so the row of the case before must go or the bill would
        // hold both.
        exec("DELETE FROM WholeSale");
        storedLine("9", "2026-03-10", "P", "Crocin", 100, 5, c.net, 0, 0);
        reports->clear();
        reprint("9", "10/03/2026");
        ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
        EXPECT_EQ(shown(reports->last(), "amtwords"), c.words) << c.net;
        reopen();
    }
}

TEST_F(OldestWholesalePrintTest, ReprintNeedsANumberADateAndAStoredBill)
{
    storedLine("9", "2026-03-10", "P", "Crocin", 100, 5, 105, 0, 0);
    const struct {
        const char *docNo, *date;
        const char *box;
    } cases[] = {
        {"", "10/03/2026", ""},
        {"9", "", ""},
        {"10", "10/03/2026", "No bill with this number and date has a net amount."},
    };
    for (const auto &c : cases) {
        msg->clear();
        reprint(c.docNo, c.date);
        EXPECT_EQ(reports->previews(), 0) << c.docNo << c.date;
        EXPECT_EQ(msg->last(), c.box);
        // The title is checked only where a message is expected; with none recorded, back() would
        // have no element to read.
        if (*c.box) EXPECT_EQ(msg->boxes.back().title, "Whole Sale");
        reopen();
    }
}

TEST_F(OldestWholesalePrintTest, BillShowsTheShopTheLinesAndTheTotals)
{
    // Both rows carry the whole bill's net 285 and discount 30, which print once, while amounts
    // and taxes are summed: 100 + 200 = 300, 5 + 10 = 15, and 300 - 30 + 15 = 285.
    storedLine("9", "2026-03-10", "P", "Crocin", 100, 5, 285, 30, 10);
    storedLine("9", "2026-03-10", "R", "Dolo", 200, 10, 285, 30, 10);
    storedLine("9", "2026-03-11", "P", "Paracetamol", 70, 1, 71);
    reprint("9", "10/03/2026");
    ASSERT_EQ(reports->previews(), 1);
    const ReportJob &job = reports->last();
    EXPECT_EQ(shown(job, "shopname"), "Shree Medicals");
    EXPECT_EQ(shown(job, "add1"), "12 Main Road");
    EXPECT_EQ(shown(job, "telno"), "0471-222");
    EXPECT_EQ(shown(job, "mobileno"), "98470");
    EXPECT_EQ(shown(job, "email"), "shree@example.in");
    EXPECT_EQ(shown(job, "druglicen"), "DL-20/21");
    EXPECT_EQ(shown(job, "cstno"), ""); // empty in the shop's row
    EXPECT_EQ(shown(job, "Tinno"), "TIN77");
    EXPECT_EQ(shown(job, "amtwords"), "two hundred eighty five");
    EXPECT_EQ(shown(job, "grossamt"), "300.00");
    EXPECT_EQ(shown(job, "discamt"), "30.00");
    EXPECT_EQ(shown(job, "taxamt"), "15.00");
    EXPECT_EQ(shown(job, "netamt"), "285.00");
    const QString page = job.document->page(0).text();
    // Every line of the number and date, whatever its kind; none of another date.
    EXPECT_TRUE(page.contains("Crocin")) << page.toStdString();
    EXPECT_TRUE(page.contains("Dolo"));
    EXPECT_FALSE(page.contains("Paracetamol"));
    EXPECT_TRUE(page.contains("10/03/2026"));
    EXPECT_TRUE(page.contains("City Clinic"));
}

TEST_F(OldestWholesalePrintTest, NoShopDetailsIsAnErrorAndNoBill)
{
    exec("DELETE FROM compmaster");
    storedLine("9", "2026-03-10", "P", "Crocin", 100, 5, 105, 0, 0);
    reprint("9", "10/03/2026");
    EXPECT_EQ(reports->previews(), 0);
    ASSERT_FALSE(msg->boxes.empty());
    EXPECT_TRUE(msg->last().contains("Procedure: Cmdprint")) << msg->last().toStdString();
}

TEST_F(OldestWholesalePrintTest, FinishedBillIsPrintedWhenTheOperatorSaysYes)
{
    open();
    header("10032026", "City", "10");
    line("Crocin", "8", "B1");
    msg->answer(Msg::Answer::Yes); // "Print Bill?"
    key(Qt::Key_Escape);
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    // 100 - 10 + 4.5
    EXPECT_EQ(shown(reports->last(), "netamt"), "94.50");
    // 94.50 lies halfway, so the words take the even 94 while the figure keeps its paise.
    EXPECT_EQ(shown(reports->last(), "amtwords"), "ninety four");
    EXPECT_EQ(focus(), f->dcmr_id);

    // No prints nothing.
    reports->clear();
    key(Qt::Key_F2);
    f->TxtDt->setText("10/03/2026");
    line("Crocin", "2", "B1");
    msg->answer(Msg::Answer::No);
    key(Qt::Key_Escape);
    EXPECT_EQ(reports->previews(), 0);
}

TEST_F(OldestWholesalePrintTest, SampleBillAsPdf)
{
    // KORVANE_REPORT_SAMPLE=/tmp/wholesalebill.pdf keeps the bill as a PDF to look at.
    storedLine("9", "2026-03-10", "P", "Crocin", 100, 5, 285, 30, 10);
    storedLine("9", "2026-03-10", "P", "Dolo", 200, 10, 285, 30, 10);
    reprint("9", "10/03/2026");
    ASSERT_EQ(reports->previews(), 1);
    EXPECT_EQ(reports->last().document->pageCount(), 1);
    if (const QString keep = qEnvironmentVariable("KORVANE_REPORT_SAMPLE"); !keep.isEmpty()) {
        // An earlier copy is removed first, so the existence check proves that this run wrote the
        // PDF.
        QFile::remove(keep);
        OldestWholesalePrint::bill("9", QDate(2026, 3, 10), "two hundred eighty five").exportPdf(keep);
        EXPECT_TRUE(QFile::exists(keep));
    }
}
