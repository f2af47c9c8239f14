#include "earlierwholesalefixture.h"

#include <functional>

using namespace MdlKorvane;

TEST_F(EarlierWholesale, OpeningRecomputesTheStoredLinesOfItsOwnBook)
{
    stored("Wholesale", "S", "30", 2, 100, 10, 12);
    stored("Wholesale", "S", "30", 1, 50, 0, 5);
    stored("Wholesale", "P", "30", 1, 10, 0, 0);
    stored("Wholesale", "R", "31", 1, 10, 0, 0, 99);
    stored("Retail", "P", "30", 3, 35, 0, 0, 105);
    const QString retail = retailSnapshot();
    open("S");
    EXPECT_EQ(column("amt || '/' || disc_amt || '/' || st_amt || '/' || net_amt",
                     "EntryType = 'S' AND SaleKind = 'Wholesale'"),
              "200/20/21.6/254.1,50/0/2.5/254.1");
    // The sale and the sample bill of one number each carry their own total; a return's lines carry the
    // nets of their own stored figures (a stale 99 becomes the line's 10), so the return's total is its
    // taxable amount and tax as its bill prints them.
    EXPECT_EQ(column("net_amt", "EntryType = 'P' AND SaleKind = 'Wholesale'"), "10");
    EXPECT_EQ(column("net_amt", "EntryType = 'R'"), "10");
    EXPECT_EQ(retailSnapshot(), retail);
}

// The newest first, by date and then in the order the bills were begun (not by the number as text).
TEST_F(EarlierWholesale, SearchListsEachBillOnceNewestFirstInTheOrderOfEntry)
{
    stored("Wholesale", "S", "9", 1, 10, 0, 0);
    stored("Wholesale", "S", "9", 2, 10, 0, 0);
    stored("Wholesale", "S", "10", 1, 10, 0, 0);
    stored("Wholesale", "S", "10", 3, 10, 0, 0);
    stored("Wholesale", "P", "11", 1, 10, 0, 0);
    exec("UPDATE sale SET dt = '2026-03-31' WHERE doc_no = '9' AND qty = 2");
    open("S");
    QTest::keyClick(f, Qt::Key_F6);
    FlexGrid *list = f->FrameSearch->VsSearch;
    ASSERT_TRUE(f->FrameSearch->isVisible());
    QStringList shown;
    for (int r = 1; r < list->rows(); ++r)
        shown << list->textMatrix(r, 0) + " " + list->textMatrix(r, 1);
    EXPECT_EQ(shown, QStringList({"01/04/2026 10", "01/04/2026 9", "31/03/2026 9"}));
}

TEST_F(EarlierWholesale, SearchWithoutBillsOfTheKindSaysSo)
{
    stored("Wholesale", "S", "12", 1, 10, 0, 0);
    stored("Retail", "P", "13", 1, 10, 0, 0);
    open("P");
    QTest::keyClick(f, Qt::Key_F6);
    EXPECT_EQ(msg->last(), "Nothing to search. No bill found.");
    EXPECT_FALSE(f->FrameSearch->isVisible());
}

TEST_F(EarlierWholesale, LoadedBillShowsItsHeaderLinesAndTotals)
{
    open("S");
    header("14", "01/04/2026", "Lotus", "10", "Fast Cargo");
    line("Amoxil", "AX1", "2", "100", "12");
    more("Y");
    line("Zincovit", "Z1", "1", "50", "5");
    more("N");
    open("S");
    load("14");
    EXPECT_EQ(f->Txtdt->text(), "01/04/2026");
    EXPECT_EQ(f->TxtPartySearch->text(), "Lotus Pharma");
    EXPECT_EQ(f->txtTpt->text(), "Fast Cargo");
    EXPECT_EQ(f->txtdisc_per->text(), "10");
    // 200 - 20 + 21.6 and 50 - 5 + 2.25
    EXPECT_EQ(f->TxtGBillAmount->text(), "248.85");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "23.85");
    EXPECT_EQ(f->TxtGDisc->text(), "25");
    ASSERT_EQ(f->VsFlex->rows(), 4);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 3), "Amoxil 500");
    EXPECT_EQ(f->VsFlex->textMatrix(2, 6), "1");
    EXPECT_EQ(f->VsFlex->textMatrix(3, 10), "250.00");
    // A line added after the load joins the same bill.
    QTest::keyClick(f, Qt::Key_F12);
    line("Zincovit", "Z2", "1", "50", "5");
    more("N");
    EXPECT_EQ(count("sale", "doc_no = '14' AND emp_id = 'Lotus Pharma' AND Tpt = 'Fast Cargo'"), 3);
    EXPECT_EQ(column("DISTINCT net_amt", "doc_no = '14'"), "296.1");
}

TEST_F(EarlierWholesale, ReturnBillHasItsOwnListGridAndFigures)
{
    stored("Wholesale", "S", "15", 4, 100, 0, 12);
    open("R");
    header("15", "01/04/2026", "Apex");
    line("Zincovit", "Z1", "2", "50", "5");
    more("Y");
    line("Amoxil", "AX1", "1", "100", "0");
    more("N");
    // Each return line keeps its own net.
    EXPECT_EQ(column("EntryType || ':' || net_amt", "doc_no = '15'"), "S:448,R:105,R:100");
    open("R");
    load("15");
    ASSERT_EQ(f->VsFlex->rows(), 4);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 3), "Zincovit");
    EXPECT_EQ(f->TxtGBillAmount->text(), "205");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "5");
}

// The earlier GST wholesale screen keeps its fields open from bill to bill, so a stored bill is guarded
// where its lines change: another role's F7, F12, save over a picked line and new line typed into the
// loaded bill are each refused with the message, and the bill's lines, total and all, stay as they were.
TEST_F(EarlierWholesale, EveryChangeOfAStoredBillByAUserIsRefusedWithTheMessage)
{
    const QString refusal = "Only the administrator can change a saved bill.";
    stored("Wholesale", "S", "W-1", 2, 10.04, 0, 12);
    stored("Wholesale", "S", "W-1", 3, 10.04, 0, 12);
    open(); // brings the stored figures up to date
    const auto rows = [this] {
        return column(
            "AutoNo || ':' || doc_no || ':' || dt || ':' || emp_id || ':' || qty || ':' || st_amt || "
            "':' || net_amt",
            "1");
    };
    const QString stored = rows();
    MdlKorvane::LoginRole = "User";
    struct Case {
        const char *what;
        std::function<void()> press;
    } cases[] = {
        {"F7", [&] { f->VsFlex->setRow(1), QTest::keyClick(f, Qt::Key_F7); }},
        {"F12", [&] { QTest::keyClick(f, Qt::Key_F12); }},
        {"F3 over a picked line",
         [&] {
             emit f->VsFlex->rowPicked(1);
             f->txtqty->setText("9");
             msg->clear();
             QTest::keyClick(f, Qt::Key_F3);
         }},
        {"a line typed into the loaded bill",
         [&] {
             line("Zincovit", "Z9", "1", "50", "5");
             msg->clear();
             more("N");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load("W-1");
        msg->clear();
        c.press();
        EXPECT_EQ(msg->texts(), QStringList{refusal});
        EXPECT_EQ(rows(), stored);
    }

    MdlKorvane::LoginRole = "Admin";
    load("W-1");
    msg->clear();
    QTest::keyClick(f, Qt::Key_F12);
    EXPECT_FALSE(msg->saw(refusal));
}
