/*
 * Drives the oldest wholesale screen by keys and clicks and compares its boxes, grid, message
 * boxes and the WholeSale table with what was stored. The usual path is to store lines, open the
 * screen for one kind of bill, bring a bill in through the F6 search and then pick or change a
 * line. Grid row 0 holds the headings, so data starts at row 1, and a loaded bill ends in a total
 * row. Answers to questions and the login role are shared state that must be set before the key
 * that uses them.
 */
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"

#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"

#include <QComboBox>
#include <QLineEdit>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// QString, which these macros open when Qt is built with one. With it a failed comparison prints
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace
{
// Reads across all columns, hidden ones too, so one comparison checks the number, order and text
// of the cells.
QStringList rowOf(const FlexGrid *g, int row)
{
    QStringList out;
    for (int c = 0; c < g->cols(); ++c)
        out << g->textMatrix(row, c);
    return out;
}
} // namespace

TEST_F(OldestWholesaleTest, SearchWithoutBillsSaysSoAndHides)
{
    // The only stored line is of kind "R" while the screen opens for "P" bills, so the search
    // comes up empty although the table is not.
    storedLine("3", "2026-03-10", "R", "Crocin", 50, 2.5, 52.5);
    open("");
    key(Qt::Key_F6);
    EXPECT_EQ(msg->last(), "Nothing to search. No bill found.");
    EXPECT_EQ(msg->boxes.back().title, "Whole Sale");
    EXPECT_FALSE(f->FrameSearch->isVisible());
}

TEST_F(OldestWholesaleTest, SearchListsTheBillsOfTheScreensKindOncePerDate)
{
    // Two lines of bill 3 on 10 March must give one search row, while the same number on 11 March
    // counts as a bill of its own.
    storedLine("3", "2026-03-10", "P", "Crocin", 50, 2.5, 52.5);
    storedLine("3", "2026-03-10", "P", "Dolo", 20, 1, 21);
    storedLine("3", "2026-03-11", "P", "Dolo", 40, 2, 42);
    storedLine("4", "2026-03-11", "R", "Crocin", 10, 0.5, 10.5);
    // An empty mode and "S" both list the "P" bills, "R" lists the returns. The newest date stands
    // first.
    const struct {
        const char *mode;
        QList<QStringList> rows;
    } cases[] = {
        {"", {{"11/03/2026", "3"}, {"10/03/2026", "3"}}},
        {"S", {{"11/03/2026", "3"}, {"10/03/2026", "3"}}},
        {"R", {{"11/03/2026", "4"}}},
    };
    for (const auto &c : cases) {
        open(c.mode);
        key(Qt::Key_F6);
        FlexGrid *list = f->FrameSearch->VsSearch;
        EXPECT_EQ(rowOf(list, 0), (QStringList{"Bill Date", "Bill No"}));
        QList<QStringList> rows;
        for (int r = 1; r < list->rows(); ++r)
            rows << rowOf(list, r);
        EXPECT_EQ(rows, c.rows) << c.mode;
        reopen();
    }
}

TEST_F(OldestWholesaleTest, LoadedBillFillsTheBoxesFromItsFirstLineAndItsDateAlone)
{
    // Both lines carry the figures of the whole bill: 100 + 200 = 300, less 10% (30), is 270. The
    // line of 11 March shares only the number and must stay out.
    storedLine("3", "2026-03-10", "P", "Crocin", 100, 5, 270, 30, 10);
    storedLine("3", "2026-03-10", "P", "Dolo", 200, 10, 270, 30, 10);
    storedLine("3", "2026-03-11", "P", "Dolo", 40, 2, 42);
    open();
    // The newest date is search row 1, so row 2 is the bill of the 10th.
    loadFromSearch(2); // 10/03/2026
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->txtdoc_no->text(), "3");
    EXPECT_EQ(f->TxtDt->text(), "10/03/2026");
    EXPECT_EQ(f->Dc1Party->text(), "City Clinic");
    EXPECT_EQ(f->dcmr_id->currentText(), "Anil");
    EXPECT_EQ(f->DC3ITEM->text(), "Crocin");
    EXPECT_EQ(f->txtpack->text(), "10");
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "B1");
    EXPECT_EQ(f->TxtMfgDate->text(), "01/01/2026");
    EXPECT_EQ(f->txtexpiry_dt->text(), "28/05/2027");
    EXPECT_EQ(f->TxtDeal->text(), "1");
    EXPECT_EQ(f->txtqty->text(), "4");
    EXPECT_EQ(f->TxtMrp->text(), "14");
    // The rate belongs to the first line, 100 for 4 pieces; the second line's would be 50.
    EXPECT_EQ(f->txtrate->text(), "25");
    EXPECT_EQ(f->txtamt->text(), "100");
    EXPECT_EQ(f->Txtst_per->text(), "5");
    EXPECT_EQ(f->txtst_amt->text(), "5");
    EXPECT_EQ(f->TxtDisc_Per->text(), "10");
    EXPECT_EQ(f->TxtDisc_Amt->text(), "30");
    EXPECT_EQ(f->txtnet_amt->text(), "270");
    EXPECT_EQ(f->txtorder_no->text(), "O1");
    EXPECT_EQ(f->txtlr_no->text(), "L1");
    EXPECT_EQ(f->txtcases->text(), "3");
    EXPECT_EQ(f->txttransport->text(), "VRL");
    // Loading fills the boxes but picks no line, so the line number stays empty until a grid row
    // is clicked.
    EXPECT_EQ(f->TxtAutoNo->text(), "");
    EXPECT_EQ(f->TxtGBillAmount->text(), "270");
    EXPECT_EQ(f->TxtGDisc->text(), "30");
    // The tax of the whole bill, 5 + 10, whereas the tax box above shows the first line's 5 alone.
    EXPECT_EQ(f->TxtGTaxAmount->text(), "15");

    // Only that date's lines, with a total row; the bill's net total shown once.
    FlexGrid *g = f->VsFlex;
    // Headings, two lines and the total.
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(rowOf(g, 0),
              (QStringList{"AutoNo",    "Date",      "Bill No",     "Party Name", "Item Name",  "Pack",
                           "Batch No.", "Mfg. Date", "Expiry Date", "Free Qty",   "Qty",        "MRP",
                           "Rate",      "Amount",    "Tax%",        "Tax Amount", "Net Amount", "Order No",
                           "L.R. No",   "Cases",     "Transport"}));
    EXPECT_EQ(rowOf(g, 2),
              (QStringList{"2",          "10/03/2026", "3",   "City Clinic", "Dolo", "10", "B1",
                           "01/01/2026", "28/05/2027", "1",   "4",           "14",   "50", "200",
                           "5",          "10",         "270", "O1",          "L1",   "3",  "VRL"}));
    // Hiding the column or giving it no width are both accepted, since the operator sees the same.
    EXPECT_TRUE(g->colHidden(0) || g->columnWidth(0) == 0);
    EXPECT_TRUE(g->isTotalRow(3));
    // Totals are shown with a trailing point even when whole: 4 + 4 gives "8.".
    EXPECT_EQ(g->textMatrix(3, 10), "8.");
    EXPECT_EQ(g->textMatrix(3, 13), "300.");
    EXPECT_EQ(g->textMatrix(3, 15), "15.");
    // Each line stores the net of 270, so adding the column up would show 540.
    EXPECT_EQ(g->textMatrix(3, 16), "270.");
    // Cases, unlike the net, are added up over the lines: 3 + 3.
    EXPECT_EQ(g->textMatrix(3, 19), "6.");
}

TEST_F(OldestWholesaleTest, UnfinishedBillShowsItsFirstLinesOwnNetAndNoDiscount)
{
    // Here each line keeps its own net and no discount is stored, which is how an unfinished bill
    // differs from a finished one, whose lines repeat the bill's net.
    storedLine("5", "2026-03-10", "P", "Crocin", 100, 5, 105);
    storedLine("5", "2026-03-10", "P", "Dolo", 200, 10, 210);
    open();
    loadFromSearch();
    EXPECT_EQ(f->TxtGBillAmount->text(), "105");
    EXPECT_EQ(f->TxtGDisc->text(), "0");
    // Lines being entered: the total row sums their own nets.
    EXPECT_EQ(f->VsFlex->textMatrix(3, 16), "315.");
}

TEST_F(OldestWholesaleTest, SaleAndReturnOfOneNumberAndDateLoadTogether)
{
    // The screen is opened for returns, yet loading goes by number and date alone. The sale line
    // therefore comes along, and being stored first it fills the boxes; the tax is 5 + 1.
    storedLine("6", "2026-03-10", "P", "Crocin", 100, 5, 105);
    storedLine("6", "2026-03-10", "R", "Dolo", 20, 1, 21);
    open("R");
    loadFromSearch();
    EXPECT_EQ(f->DC3ITEM->text(), "Crocin");
    EXPECT_EQ(f->VsFlex->rows(), 4);
    EXPECT_EQ(f->TxtGTaxAmount->text(), "6");
}

TEST_F(OldestWholesaleTest, PickedLineFillsItsBoxesAndTheTotalRowNone)
{
    // The second line stores 12 percent and the box is set to 9 before the click, so a 9
    // afterwards can have come neither from the line nor from the loaded bill's 10.
    storedLine("3", "2026-03-10", "P", "Crocin", 100, 5, 270, 30, 10);
    storedLine("3", "2026-03-10", "P", "Dolo", 200, 10, 270, 30, 12);
    open();
    loadFromSearch();
    f->TxtDisc_Per->setText("9");
    clickLine(2);
    EXPECT_EQ(f->DC3ITEM->text(), "Dolo");
    EXPECT_EQ(f->txtamt->text(), "200");
    EXPECT_EQ(f->TxtAutoNo->text(), "2");
    // "Y" marks that the boxes hold a stored line, so that a save replaces it instead of adding
    // another.
    EXPECT_EQ(f->EditLine, "Y");
    EXPECT_EQ(f->TxtDisc_Per->text(), "9"); // the bill's, not the line's

    // No stored line stands behind the total row, so the click must leave the boxes and the picked
    // line number as they were.
    clickLine(3); // the total row
    EXPECT_EQ(f->TxtAutoNo->text(), "2");
    EXPECT_EQ(f->DC3ITEM->text(), "Dolo");
}

TEST_F(OldestWholesaleTest, PickedLineStoredAgainReplacesItsRow)
{
    storedLine("3", "2026-03-10", "P", "Crocin", 100, 5, 105);
    open();
    loadFromSearch();
    clickLine(1);
    fromQuantity("6");
    ASSERT_TRUE(f->FrMore->isVisible());
    // The answer is queued before Escape because the question comes up while that key is being
    // handled.
    msg->answer(Msg::Answer::No);
    key(Qt::Key_Escape);
    ASSERT_EQ(count("WholeSale"), 1);
    // The amount follows the new quantity at the old rate: 6 x 25 = 150. The count of 1 above
    // shows that the row was replaced.
    EXPECT_EQ(scalar("SELECT qty || '|' || amt FROM WholeSale").toString(), "6|150");
    // The mark must not outlive the save, or the next line typed would be taken for an edit.
    EXPECT_EQ(f->EditLine, "");
}

TEST_F(OldestWholesaleTest, EmptyNumberOrNoDateLeavesOnlyTheHeadings)
{
    storedLine("3", "2026-03-10", "P", "Crocin", 100, 5, 105);
    open();
    loadFromSearch();
    // Headings, one line and the total, so the single row left after F2 shows that the total goes
    // with the lines.
    ASSERT_EQ(f->VsFlex->rows(), 3);
    key(Qt::Key_F2);
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_EQ(f->VsFlex->cols(), 21);
}

TEST_F(OldestWholesaleTest, EscapeClosesTheSearchAndStoresNothing)
{
    storedLine("3", "2026-03-10", "P", "Crocin", 100, 5, 105);
    open();
    key(Qt::Key_F6);
    ASSERT_TRUE(f->FrameSearch->isVisible());
    ASSERT_EQ(focus(), f->FrameSearch->VsSearch);
    key(Qt::Key_Escape);
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(count("WholeSale"), 1);
    // The list was open on a bill, but closing it with Escape loads nothing.
    EXPECT_EQ(f->txtdoc_no->text(), "");
}

TEST_F(OldestWholesaleTest, StoredFiguresShowInPlainFigures)
{
    storedLine("3", "2026-03-10", "P", "Crocin", 100, 5, 105);
    // In binary floating point 0.1 + 0.2 is 0.30000000000000004, so text made from all its digits
    // would show the tail.
    exec("UPDATE WholeSale SET st_amt = 0.1 + 0.2, net_amt = 100.1 + 0.2");
    open();
    loadFromSearch();
    EXPECT_EQ(f->txtst_amt->text(), "0.3");
    EXPECT_EQ(f->txtnet_amt->text(), "100.3");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 15), "0.3");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 16), "100.3");
}

// A stored bill is the administrator's: another role's F5 on a picked line, its save over one and its
// new lines in the bill, loaded or typed under its number, are refused with the message and the lines
// stay; a line of the bill typed now is anyone's to delete; the
// administrator's F5 deletes a stored line.
TEST_F(OldestWholesaleTest, AStoredBillIsTheAdministratorsToChange)
{
    const QString refusal = "Only the administrator can change a saved bill.";
    storedLine("3", "2026-03-10", "P", "Crocin", 100, 5, 105);
    storedLine("3", "2026-03-10", "P", "Dolo", 200, 10, 210);
    // Takes a picture of the table as number, item and quantity per line. An added or missing
    // line, or a changed quantity, makes it differ from the stored one.
    const auto lines = [this] {
        return scalar("SELECT group_concat(autono || ':' || item_nm || ':' || qty, ',') FROM WholeSale")
            .toString();
    };
    const QString stored = lines();
    MdlKorvane::LoginRole = "User";
    open();
    loadFromSearch();
    clickLine(1);
    ASSERT_EQ(f->DC3ITEM->text(), "Crocin");
    msg->clear();
    key(Qt::Key_F5);
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(lines(), stored);

    // The picked line is still in the boxes after the refused delete, so this is an edit of a
    // stored line and Escape tries to save it.
    fromQuantity("6");
    ASSERT_TRUE(f->FrMore->isVisible());
    msg->clear();
    key(Qt::Key_Escape);
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(lines(), stored);

    // A new line typed into the loaded bill would join it and rewrite its totals.
    loadFromSearch();
    line("Paracetamol", "2", "P7");
    ASSERT_TRUE(f->FrMore->isVisible());
    msg->clear();
    key(Qt::Key_Escape);
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(lines(), stored);

    // So would a bill typed under the stored bill's number and date: instead of the question whether to
    // add more to that bill the refusal is said, and the number and date are emptied.
    key(Qt::Key_F2);
    type(f->dcmr_id, "Ravi");
    enter(f->dcmr_id);
    // The typed number has to replace whatever the box holds, not be added to it.
    f->txtdoc_no->selectAll();
    type(f->txtdoc_no, "3");
    enter(f->txtdoc_no);
    // Only the digits are typed; the box shows the date with its separators.
    type(f->TxtDt, "10032026");
    msg->clear();
    // The check waits for Enter in the date box because number and date together name a bill.
    enter(f->TxtDt);
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_EQ(lines(), stored);

    // The bill typed now: its line may be taken back by anyone until the bill is finished.
    header("11032026", "City");
    line("Paracetamol", "2", "P7");
    // Enter on this button stores the line and leaves the bill open, which is what lets another
    // role delete it below.
    enter(f->CmdMore);
    ASSERT_EQ(count("WholeSale", "item_nm = 'Paracetamol'"), 1);
    clickLine(1);
    ASSERT_EQ(f->DC3ITEM->text(), "Paracetamol");
    msg->clear();
    // The delete question has no queued answer and so gets Yes.
    key(Qt::Key_F5);
    EXPECT_EQ(msg->texts(), QStringList{"Are You Sure to Delete."});
    EXPECT_EQ(count("WholeSale", "item_nm = 'Paracetamol'"), 0);
    EXPECT_EQ(lines(), stored);

    // The role changes while the screen stays open, so it must not be remembered from the opening.
    MdlKorvane::LoginRole = "Admin";
    loadFromSearch();
    ASSERT_EQ(f->txtdoc_no->text(), "3");
    clickLine(1);
    key(Qt::Key_F5);
    EXPECT_EQ(count("WholeSale", "item_nm = 'Crocin'"), 0);
}
