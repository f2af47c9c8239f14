/*
 * Works the oldest wholesale screen by its keys and boxes, then compares what it shows with what
 * reaches the WholeSale table. A typical test opens the screen, fills the header and a line, and
 * finishes with Escape or F3. CmdMore stores the line and keeps the bill open, while finishing
 * stores it and writes the bill's discount and net into its lines. A line picked in the grid is
 * remembered by its key in TxtAutoNo, so that a save replaces it and F5 deletes it. Answers to
 * message boxes are queued before the key that raises the question.
 */
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"

#include "billing/billlinesgrid.h"
#include "core/mdlkorvane.h"
#include "core/updatedatabase.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/stock/frmsearchstock_1.h"
#include "reports/stock/registerstockreports.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString. A failed comparison then shows the text itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace
{
// Reads the rows in the order shown, so a comparison with the result checks the order of the list
// as well as its contents.
QStringList listed(const DataList *l)
{
    QStringList out;
    for (int r = 0; r < l->listCount(); ++r)
        out << l->listText(r);
    return out;
}
} // namespace

TEST_F(OldestWholesaleTest, OpensEmptyWithTheRepresentativesAndLockedRate)
{
    open();
    EXPECT_EQ(f->caption(), "Whole Sale");
    EXPECT_EQ(focus(), f->dcmr_id);
    QStringList mrs;
    for (int i = 0; i < f->dcmr_id->count(); ++i)
        mrs << f->dcmr_id->itemText(i);
    // In the order of the stored names (" Ravi " begins with a blank), shown without their blanks.
    EXPECT_EQ(mrs, (QStringList{"Ravi", "Anil"}));
    // Opening alone fills in neither number nor date; the empty date box shows its mask, not an
    // empty string.
    EXPECT_TRUE(f->txtdoc_no->text().isEmpty());
    EXPECT_EQ(f->TxtDt->text(), "__/__/____");
    EXPECT_FALSE(f->txtrate->isEnabled());
    // The hint has three wordings: this one on opening, "F7 for Rate Auto" while the rate is open,
    // and "F7 for Open Rate" once it is locked again.
    EXPECT_EQ(f->lblFieldLabel7->text(), "F7 Open Rate");
    EXPECT_FALSE(f->FrMore->isVisible());
    EXPECT_EQ(listed(f->Dc1Party), (QStringList{"Cash A/c", "City Clinic", "Sun Medicals"}));
    EXPECT_EQ(listed(f->DC3ITEM), (QStringList{"Crocin", "Dolo", "Paracetamol"}));
}

// The next number is one above the highest leading number, compared as numbers: 41 beats 9, though
// as text 9 would come last. "41A" counts as 41, while "X" and an empty number count as nothing,
// so a book holding just "X" starts at 1.
TEST_F(OldestWholesaleTest, NewBillNumberCountsEveryLineByItsLeadingNumber)
{
    const struct {
        QStringList numbers; // stored bill numbers, each a line of a sale bill
        const char *kind;
        const char *next;
    } cases[] = {
        {{}, "P", "1"},
        {{"", "7"}, "P", "8"},
        {{"41", "9"}, "P", "42"},
        {{"41A", "12"}, "P", "42"},
        {{"41", "60"}, "R", "61"}, // returns count too
        {{"X"}, "P", "1"},
    };
    for (const auto &c : cases) {
        exec("DELETE FROM WholeSale");
        for (const QString &n : c.numbers)
            exec("INSERT INTO WholeSale (doc_no, dt, entrytype) VALUES (?, '2026-01-05', ?)", {n, c.kind});
        open();
        // A date is put in first so that the empty mask after F2 shows the key has cleared it.
        f->TxtDt->setText("05/01/2026");
        key(Qt::Key_F2);
        EXPECT_EQ(f->txtdoc_no->text(), c.next) << c.numbers.join(',').toStdString();
        // The date is the operator's to type; the grid holds only its headings.
        EXPECT_EQ(f->TxtDt->text(), "__/__/____");
        EXPECT_EQ(focus(), f->dcmr_id);
        EXPECT_EQ(f->VsFlex->rows(), 1);
        EXPECT_EQ(f->VsFlex->cols(), 21);
    }
}

TEST_F(OldestWholesaleTest, ShiftOrCtrlWithAFunctionKeyActsAsTheKeyAlone)
{
    exec("INSERT INTO WholeSale (doc_no, dt, entrytype) VALUES ('5', '2026-01-05', 'P')");
    for (Qt::KeyboardModifiers m :
         {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        open();
        // With the box emptied, the 6 can come only from this key press: one above the stored bill
        // 5.
        f->txtdoc_no->clear();
        key(Qt::Key_F2, m);
        EXPECT_EQ(f->txtdoc_no->text(), "6");
    }
}

TEST_F(OldestWholesaleTest, BatchListHoldsTheItemsBatchesWithStock)
{
    // Crocin: bought 10 packs of ten of B1 and 5 of B2; the counter sells tablets, this book packs.
    const struct {
        const char *moves; // further lines of Crocin
        QStringList batches;
    } cases[] = {
        {"", {"B1", "B2"}},
        {"INSERT INTO sale (dt, doc_no, item_nm, batch_no, qty, EntryType, SaleKind) VALUES ('2026-03-02', "
         "'1', 'Crocin', 'B1', 100, 'P', 'Retail')",
         {"B2"}},
        // A sale return puts stock back.
        {"INSERT INTO sale (dt, doc_no, item_nm, batch_no, qty, EntryType, SaleKind) VALUES ('2026-03-02', "
         "'1', 'Crocin', 'B1', 100, 'P', 'Retail'), ('2026-03-03', '2', 'Crocin', 'B1', 3, 'R', 'Retail')",
         {"B1", "B2"}},
        {"INSERT INTO WholeSale (dt, doc_no, item_nm, batch_no, qty, entrytype) VALUES ('2026-03-02', '9', "
         "'Crocin', 'B2', 5, 'P')",
         {"B1"}},
    };
    // Stock is reckoned in tablets. B1 starts with 10 x 10 = 100, which a counter sale of 100 uses
    // up, and a return of 3 puts it back in the list. B2 starts with 5 x 10 = 50, which a
    // wholesale line of 5 packs uses up.
    for (const auto &c : cases) {
        exec("DELETE FROM sale");
        exec("DELETE FROM WholeSale");
        // An empty string has the terminator as its first character, so the first case runs no
        // statement and sees the purchases alone.
        if (*c.moves) exec(c.moves);
        open();
        header("10032026", "City");
        f->TxtItemSearch->setFocus();
        type(f->TxtItemSearch, "Croc");
        enter(f->TxtItemSearch);
        // Enter on the medicine chosen fills the batch list, so the lines of stock have to be in
        // the tables before this point.
        enter(f->DC3ITEM);
        EXPECT_EQ(listed(f->DcBatchNo), c.batches) << c.moves;
        reopen();
    }
}

TEST_F(OldestWholesaleTest, ItemAndBatchBringTheirValues)
{
    open();
    header("10032026", "City", "10");
    // Naming B2 rather than leaving the first batch shows that the MRP and expiry below follow the
    // batch chosen.
    line("Crocin", "4", "B2");
    EXPECT_EQ(f->txtpack->text(), "10");
    EXPECT_EQ(f->Txtst_per->text(), "5");
    EXPECT_EQ(f->txtrate->text(), "12.5");
    // The batch's own MRP and expiry from the purchase, and its number in the batch box.
    EXPECT_EQ(f->TxtMrp->text(), "14.5");
    EXPECT_EQ(f->txtexpiry_dt->text(), "28/08/2027");
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "B2");
}

TEST_F(OldestWholesaleTest, BatchWithoutMrpOrExpiryLeavesThoseBoxesEmpty)
{
    open();
    header("10032026", "City");
    line("Dolo", "2", "D1");
    // Missing figures in the purchase are no error: nothing is said, the MRP stays blank, the
    // expiry keeps its mask, and the line still gets as far as the frame with CmdMore.
    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join('|').toStdString();
    EXPECT_EQ(f->TxtMrp->text(), "");
    EXPECT_EQ(f->txtexpiry_dt->text(), "__/__/____");
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "D1");
    EXPECT_TRUE(f->FrMore->isVisible());
}

// Four packs at 12.5 make 50, less 10 % is 45, and 5 % tax on that is 2.25, net 47.25. With TAOFS
// at Y and 2 packs free, the tax also covers their 25: 5 % of 45 + 25 = 70 is 3.5. The free goods
// themselves are not charged, so the net is 45 + 3.5 = 48.5. A missing setup row acts as N.
TEST_F(OldestWholesaleTest, LineArithmeticWithTaxOnFreeGoodsWhenTheSetupSaysSo)
{
    const struct {
        const char *taofs; // "" : no setup row
        const char *free;
        const char *amt, *disc, *tax, *net;
    } cases[] = {
        {"N", "", "50", "5", "2.25", "47.25"}, {"Y", "", "50", "5", "2.25", "47.25"},
        {"Y", "2", "50", "5", "3.5", "48.5"},  {"N", "2", "50", "5", "2.25", "47.25"},
        {"", "2", "50", "5", "2.25", "47.25"},
    };
    for (const auto &c : cases) {
        setChoice("TAOFS", c.taofs);
        open();
        header("10032026", "City", "10");
        line("Crocin", "4", "B1", c.free);
        EXPECT_EQ(f->txtamt->text(), c.amt) << c.taofs << c.free;
        EXPECT_EQ(f->TxtDisc_Amt->text(), c.disc);
        EXPECT_EQ(f->txtst_amt->text(), c.tax) << c.taofs << c.free;
        EXPECT_EQ(f->txtnet_amt->text(), c.net) << c.taofs << c.free;
        // The frame stands over the fields, big enough for its button and its hint.
        EXPECT_TRUE(f->FrMore->isVisible());
        EXPECT_TRUE(f->CmdMore->isVisible());
        EXPECT_GE(f->FrMore->height(), f->CmdMore->sizeHint().height() * 2);
        EXPECT_GE(f->FrMore->width(), f->CmdMore->sizeHint().width());
        EXPECT_EQ(focus(), f->CmdMore);
        reopen();
    }
}

TEST_F(OldestWholesaleTest, OpenRateIsTypedAndTwoPressesLockItAgain)
{
    open();
    // The rate is opened before the header is filled, and it has to stay open through the header
    // and the whole line.
    key(Qt::Key_F7);
    EXPECT_TRUE(f->txtrate->isEnabled());
    EXPECT_EQ(f->lblFieldLabel7->text(), "F7 for Rate Auto");
    header("10032026", "City");
    f->TxtItemSearch->setFocus();
    type(f->TxtItemSearch, "Croc");
    enter(f->TxtItemSearch);
    enter(f->DC3ITEM);
    type(f->txtqty, "4");
    enter(f->txtqty);
    // No batch is typed or picked here; the Enters simply walk the boxes in their order up to the
    // expiry date.
    enter(f->TxtBatchNo_Mannual);
    enter(f->DcBatchNo);
    enter(f->TxtDeal);
    enter(f->TxtMfgDate);
    enter(f->txtexpiry_dt);
    // The open rate takes the Enter on the expiry date; the rate typed makes the line.
    ASSERT_EQ(focus(), f->txtrate);
    EXPECT_FALSE(f->FrMore->isVisible());
    // The box may already hold the medicine's own rate, so it is selected for 11 to replace it: 4
    // x 11 = 44.
    f->txtrate->selectAll();
    type(f->txtrate, "11");
    enter(f->txtrate);
    EXPECT_EQ(f->txtamt->text(), "44");
    EXPECT_EQ(focus(), f->CmdMore);

    key(Qt::Key_F7);
    EXPECT_FALSE(f->txtrate->isEnabled());
    EXPECT_EQ(f->lblFieldLabel7->text(), "F7 for Open Rate");
}

// An Enter on a party list with nothing in it does not leave the buyer blank: the bill goes to the
// cash account.
TEST_F(OldestWholesaleTest, EmptyPartyBecomesCashAccount)
{
    open();
    key(Qt::Key_F2);
    f->TxtPartySearch->setFocus();
    type(f->TxtPartySearch, "zzz"); // nobody: the list is empty
    enter(f->TxtPartySearch);
    ASSERT_EQ(focus(), f->Dc1Party);
    enter(f->Dc1Party);
    EXPECT_EQ(f->Dc1Party->text(), "Cash A/c");
}

// A typed search narrows the party list and shows its first match chosen.
TEST_F(OldestWholesaleTest, SearchNarrowsThePartyListAndShowsItsFirstMatchChosen)
{
    open();
    f->TxtPartySearch->setFocus();
    // The search matches anywhere in the name: "i" is in City Clinic and Sun Medicals but not in
    // Cash A/c.
    type(f->TxtPartySearch, "i");
    EXPECT_EQ(listed(f->Dc1Party), (QStringList{"City Clinic", "Sun Medicals"}));
    EXPECT_EQ(f->Dc1Party->text(), "City Clinic");
    // This is typed after the "i" already there, so the search becomes "it", which City Clinic
    // alone contains.
    type(f->TxtPartySearch, "t");
    EXPECT_EQ(listed(f->Dc1Party), QStringList{"City Clinic"});
    EXPECT_EQ(f->Dc1Party->text(), "City Clinic");
}

TEST_F(OldestWholesaleTest, DateLeftEmptyIsTodayAndAStoredBillIsAskedAbout)
{
    storedLine("1", "2026-03-10", "P", "Crocin", 50, 2.5, 52.5);
    open();
    key(Qt::Key_F2);
    // Bill 1 is taken, so F2 offers 2. No line is stored under that number, which is why the Enter
    // on the date below asks nothing.
    ASSERT_EQ(f->txtdoc_no->text(), "2");
    f->TxtDt->setFocus();
    enter(f->TxtDt);
    EXPECT_EQ(f->TxtDt->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(msg->boxes.empty());

    // Number 1 of 10/03/2026 holds a line: Cancel empties number and date.
    msg->answer(Msg::Answer::Cancel);
    f->txtdoc_no->setText("1");
    f->TxtDt->setFocus();
    f->TxtDt->setText("10/03/2026");
    enter(f->TxtDt);
    EXPECT_EQ(msg->last(), "Duplicate Bill. Do you want to add more entry in this bill?");
    EXPECT_EQ(msg->boxes.back().title, "Whole Sale");
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_EQ(f->TxtDt->text(), "__/__/____");
    EXPECT_EQ(focus(), f->txtdoc_no);

    // OK keeps them, and the grid shows the bill's line.
    f->txtdoc_no->setText("1");
    f->TxtDt->setFocus();
    f->TxtDt->setText("10/03/2026");
    // No answer is queued this time, and the box then counts as answered with OK.
    enter(f->TxtDt);
    EXPECT_EQ(f->txtdoc_no->text(), "1");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 4), "Crocin");
}

TEST_F(OldestWholesaleTest, ItemAlreadyOnTheBillIsNamedAndStillFilled)
{
    storedLine("1", "2026-03-10", "P", "Crocin", 50, 2.5, 52.5);
    open();
    key(Qt::Key_F2);
    f->txtdoc_no->setText("1");
    // Number and date now name the stored bill, which already has a line of Crocin. There is no
    // Enter on the date here, so what is looked for is the message about the medicine.
    f->TxtDt->setText("10/03/2026");
    f->TxtItemSearch->setFocus();
    type(f->TxtItemSearch, "Croc");
    enter(f->TxtItemSearch);
    enter(f->DC3ITEM);
    EXPECT_TRUE(msg->saw("Duplicate Item."));
    // The message is a notice, not a refusal: the rate is filled in all the same.
    EXPECT_EQ(f->txtrate->text(), "12.5");
}

TEST_F(OldestWholesaleTest, RefusedLineStoresNothing)
{
    const struct {
        const char *qty, *docNo, *date;
    } cases[] = {{"0", "1", "10/03/2026"}, {"4", "", "10/03/2026"}, {"4", "1", ""}};
    for (const auto &c : cases) {
        open();
        header("10032026", "City");
        line("Crocin", c.qty, "B1");
        // Number and date are overwritten after the line is complete, because the header filled
        // them with good values.
        f->txtdoc_no->setText(c.docNo);
        f->TxtDt->setText(c.date);
        // Earlier messages are dropped so that the one read below was raised by Escape.
        msg->clear();
        key(Qt::Key_Escape);
        EXPECT_EQ(msg->last(), "Please enter proper values.") << c.qty << c.docNo << c.date;
        EXPECT_EQ(count("WholeSale"), 0);
        reopen();
    }
}

// The stock quantity is the packs sold times the number the pack begins with: 3 x 10 = 30, but
// "1X10" begins with 1, so 3 packs count as 3. The free pack is left out of it and kept in both
// deal_qty and deal. A manufacturing date left empty is stored as 1900-01-01.
TEST_F(OldestWholesaleTest, LineIsStoredWithItsHeaderAndUnitsFromThePack)
{
    const struct {
        const char *item, *batch, *qty;
        const char *pack;
        double stockQty;
    } cases[] = {
        {"Crocin", "B1", "3", "10", 30},
        {"Paracetamol", "P7", "3", "1X10", 3},
        {"Dolo", "D1", "2", "10s", 20}, // the pack's apostrophe is dropped
    };
    for (const auto &c : cases) {
        exec("DELETE FROM WholeSale");
        open("R");
        header("10032026", "City", "", "Anil");
        line(c.item, c.qty, c.batch, "1");
        // The print question is answered No, so the test ends with the line stored and no bill
        // printed.
        msg->answer(Msg::Answer::No); // "Print Bill?"
        key(Qt::Key_Escape);
        ASSERT_EQ(count("WholeSale"), 1) << msg->texts().join('|').toStdString();
        EXPECT_EQ(scalar("SELECT pack || '|' || stockqty FROM WholeSale").toString(),
                  QString("%1|%2").arg(c.pack).arg(c.stockQty));
        EXPECT_EQ(count("WholeSale",
                        "mr_id = 'Anil' AND doc_no = '1' AND dt = '2026-03-10' AND emp_id = 'City Clinic' "
                        "AND item_nm = ? AND batch_no = ? AND order_no = 'ORD5' AND lr_no = 'LR9' "
                        "AND cases = '2' AND transport = 'Blue Dart' AND entrytype = 'R' "
                        "AND mfgdt = '1900-01-01' AND deal_qty = 1 AND deal = 1",
                        {c.item, c.batch}),
                  1)
            << c.item;
        reopen();
    }
}

TEST_F(OldestWholesaleTest, KindIsFixedWhenTheScreenOpens)
{
    // An empty entry mode opens the screen for sales, stored as P.
    open("");
    // EntryMode is shared between screens, so reading it again at the save would turn this sale
    // into a return.
    MdlKorvane::EntryMode = "R"; // another menu, later
    header("10032026", "City");
    line("Crocin", "2", "B1");
    msg->answer(Msg::Answer::No);
    key(Qt::Key_Escape);
    EXPECT_EQ(scalar("SELECT entrytype FROM WholeSale").toString(), "P");
}

TEST_F(OldestWholesaleTest, MoreLinesKeepTheHeaderAndTheFinishPutsTheBillTotalInEveryLine)
{
    open();
    header("10032026", "City", "10");
    // 8 x 12.5 = 100 and 16 x 12.5 = 200 at 5 % tax after 10 % discount: 4.5 and 9.
    line("Crocin", "8", "B1");
    // Stores the line and clears the line's own boxes, while the header stays for the next
    // medicine.
    enter(f->CmdMore);
    EXPECT_FALSE(f->FrMore->isVisible());
    EXPECT_EQ(focus(), f->DC3ITEM);
    EXPECT_EQ(f->txtdoc_no->text(), "1");
    EXPECT_EQ(f->TxtDt->text(), "10/03/2026");
    EXPECT_EQ(f->dcmr_id->currentText(), "Ravi");
    EXPECT_EQ(f->Dc1Party->text(), "City Clinic");
    EXPECT_EQ(f->TxtDisc_Per->text(), "10");
    EXPECT_EQ(f->txtqty->text(), "");
    EXPECT_EQ(f->txtorder_no->text(), "ORD5");
    EXPECT_EQ(f->txttransport->text(), "Blue Dart");
    // Until the bill is finished a line holds its own net, 100 - 10 + 4.5 = 94.5, and disc_amt
    // stays null.
    EXPECT_EQ(scalar("SELECT net_amt FROM WholeSale").toDouble(), 94.5);
    EXPECT_TRUE(scalar("SELECT disc_amt FROM WholeSale").isNull());

    line("Crocin", "16", "B2");
    msg->answer(Msg::Answer::No);
    key(Qt::Key_Escape);
    EXPECT_EQ(msg->last(), "Print Bill?");
    ASSERT_EQ(count("WholeSale"), 2);
    // 300 - 30 + 13.5 in both lines, each with the whole header.
    EXPECT_EQ(count("WholeSale",
                    "disc_amt = 30 AND net_amt = 283.5 AND mr_id = 'Ravi' AND emp_id = 'City Clinic' "
                    "AND order_no = 'ORD5' AND lr_no = 'LR9' AND cases = '2' AND transport = 'Blue Dart'"),
              2);
    EXPECT_EQ(f->TxtGBillAmount->text(), "283.5");
    EXPECT_EQ(f->TxtGDisc->text(), "30");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "13.5");
    // The grid shows the stored lines, and the bill's net total once.
    const int total = f->VsFlex->totalRow();
    // Row 0 holds the headings and rows 1 and 2 the lines, so the total stands in row 3.
    ASSERT_EQ(total, 3);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 16), "283.5");
    // Both lines carry the net of the whole bill, so adding up this column would show 567 instead
    // of 283.5. The amount and quantity columns below are true sums: 100 + 200 and 8 + 16.
    EXPECT_EQ(f->VsFlex->textMatrix(total, 16), "283.5");
    EXPECT_EQ(f->VsFlex->textMatrix(total, 13), "300.");
    EXPECT_EQ(f->VsFlex->textMatrix(total, 10), "24.");
}

TEST_F(OldestWholesaleTest, FinishedBillOfTwoLinesHoldsItsDiscountAndNetInEach)
{
    // Two lines saved for more entries: amounts 100 and 200, taxes 5 and 10, 10 % discount.
    storedLine("7", "2026-03-10", "P", "Crocin", 100, 5, 105, QVariant(), 10);
    storedLine("7", "2026-03-10", "P", "Dolo", 200, 10, 210, QVariant(), 10);
    open();
    loadFromSearch();
    ASSERT_EQ(f->txtdoc_no->text(), "7");
    // The first line picked and stored again finishes the bill.
    clickLine(1);
    // The key of the picked line in this box makes the save replace that line; without it the bill
    // would end with three lines.
    ASSERT_EQ(f->TxtAutoNo->text(), "1");
    msg->answer(Msg::Answer::No);
    key(Qt::Key_F3);
    EXPECT_EQ(count("WholeSale"), 2);
    // The discount is 10 % of 300, and the net 300 - 30 + 15 = 285. The taxes are taken as stored,
    // 5 and 10; worked out again after the discount they would come to 13.5.
    EXPECT_EQ(count("WholeSale", "disc_amt = 30 AND net_amt = 285"), 2);
    EXPECT_EQ(f->TxtGBillAmount->text(), "285");
    EXPECT_EQ(f->TxtGDisc->text(), "30");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "15");
}

TEST_F(OldestWholesaleTest, FreeQuantityStoredIsCountedByTheStockSearch)
{
    open();
    header("10032026", "City");
    line("Crocin", "3", "B1", "2");
    msg->answer(Msg::Answer::No);
    key(Qt::Key_Escape);
    ASSERT_EQ(count("WholeSale", "deal_qty = 2 AND deal = 2"), 1);
    // The older upgrade step that copies deal into deal_qty keeps it.
    exec("UPDATE WholeSale SET deal_Qty = deal WHERE deal IS NOT NULL");
    EXPECT_EQ(count("WholeSale", "deal_qty = 2"), 1);

    // Bought 15 packs of ten of Crocin; 3 packs sold and 2 given free: 100 tablets left.
    registerStockReportScreens();
    Screens::open("FrmSearchStock_1");
    FrmSearchStock_1 *stock = FrmSearchStock_1::instance();
    activate(stock);
    stock->StockRefresh("Crocin");
    EXPECT_EQ(stock->lblStock->text(), "100");
}

TEST_F(OldestWholesaleTest, DeleteKeyTakesOnlyThePickedLineOfTheBillOnScreen)
{
    storedLine("7", "2026-03-10", "P", "Crocin", 100, 5, 105);
    storedLine("7", "2026-03-10", "P", "Dolo", 200, 10, 210);
    storedLine("8", "2026-03-10", "P", "Dolo", 60, 3, 63);
    open();
    // No line in the grid: nothing.
    key(Qt::Key_F5);
    EXPECT_TRUE(msg->boxes.empty());

    // Lines, none picked: nothing asked.
    loadFromSearch(2); // the newest first: bill 8, then bill 7
    ASSERT_EQ(f->txtdoc_no->text(), "7");
    key(Qt::Key_F5);
    EXPECT_TRUE(msg->boxes.empty());

    // Cancel keeps the line.
    clickLine(2);
    ASSERT_EQ(f->DC3ITEM->text(), "Dolo");
    msg->answer(Msg::Answer::Cancel);
    key(Qt::Key_F5);
    EXPECT_EQ(msg->last(), "Are You Sure to Delete.");
    EXPECT_EQ(msg->boxes.back().title, "Delete Entry");
    EXPECT_EQ(count("WholeSale"), 3);

    // OK deletes it, from the grid and from the boxes.
    key(Qt::Key_F5);
    EXPECT_EQ(count("WholeSale"), 2);
    EXPECT_EQ(count("WholeSale", "doc_no = '7' AND item_nm = 'Dolo'"), 0);
    EXPECT_EQ(f->VsFlex->rows(), 3); // headings, Crocin, total
    EXPECT_EQ(f->DC3ITEM->text(), "");
    EXPECT_EQ(f->txtqty->text(), "");
    EXPECT_EQ(f->TxtAutoNo->text(), "");
    // Deleting a line leaves the bill itself on the screen, ready for another.
    EXPECT_EQ(f->txtdoc_no->text(), "7");

    // A line picked on one bill is no line of the next: F5 there deletes nothing.
    clickLine(1);
    ASSERT_EQ(f->DC3ITEM->text(), "Crocin");
    msg->clear();
    // Loading another bill has to forget the picked key. If it stayed, F5 would delete Crocin from
    // bill 7 while bill 8 is on the screen.
    loadFromSearch(1);
    ASSERT_EQ(f->txtdoc_no->text(), "8");
    key(Qt::Key_F5);
    EXPECT_FALSE(msg->saw("Are You Sure to Delete."));
    EXPECT_EQ(count("WholeSale"), 2);

    // Nor after a new bill whose number and date the operator then types.
    loadFromSearch(2);
    clickLine(1);
    ASSERT_EQ(f->TxtAutoNo->text(), "1");
    // F2 has to forget the key too. Typing number 8 and its date afterwards brings up that bill's
    // line by another road than the search.
    key(Qt::Key_F2);
    f->txtdoc_no->setText("8");
    f->TxtDt->setFocus();
    type(f->TxtDt, "10032026");
    enter(f->TxtDt);
    // Headings, the one line of bill 8 and the total: there is a line that F5 could wrongly take.
    ASSERT_EQ(f->VsFlex->rows(), 3);
    msg->clear();
    key(Qt::Key_F5);
    EXPECT_FALSE(msg->saw("Are You Sure to Delete."));
    EXPECT_EQ(count("WholeSale"), 2);
}

// A free quantity in deal_qty is copied where deal is empty or 0, giving 2 and 4. Where nothing
// was free deal stays null, and a deal already set to 5 is left alone.
TEST_F(OldestWholesaleTest, UpgradeGivesOlderLinesTheirFreeGoodsForTheStock)
{
    // Lines the older program wrote: the free quantity in deal_qty alone, deal empty or set to 0.
    exec("INSERT INTO WholeSale (doc_no, dt, entrytype, item_nm, qty, deal_qty, deal) VALUES "
         "('1', '2026-03-10', 'P', 'Crocin', 3, 2, NULL), ('2', '2026-03-10', 'P', 'Crocin', 1, 4, 0), "
         "('3', '2026-03-10', 'P', 'Crocin', 1, 0, NULL), ('4', '2026-03-10', 'P', 'Crocin', 1, 5, 5)");
    // A step already logged would be passed over, so its entry is removed and the file's version
    // set back before the upgrade runs again.
    exec("DELETE FROM UpgradeLog WHERE Step = 180");
    exec("PRAGMA user_version = 0"); // as the older program left the file
    RunUpgradeSteps();
    EXPECT_EQ(
        scalar("SELECT group_concat(coalesce(deal, 'null'), ',') FROM (SELECT deal FROM WholeSale ORDER BY "
               "doc_no)")
            .toString(),
        "2,4,null,5");
}

TEST_F(OldestWholesaleTest, PickedLineIsKeptWhenItsNewVersionCannotBeStored)
{
    storedLine("3", "2026-03-10", "P", "Crocin", 100, 5, 105);
    // The new version of a picked line goes in by an INSERT, and this trigger aborts it for a
    // quantity of 99. The failure thus falls in the middle of the replacement, where removing the
    // old line for good would lose it.
    exec("CREATE TRIGGER refuse_99 BEFORE INSERT ON WholeSale WHEN NEW.qty = 99 "
         "BEGIN SELECT RAISE(ABORT, 'quantity refused'); END");
    open();
    loadFromSearch();
    clickLine(1);
    f->txtqty->setFocus();
    f->txtqty->selectAll();
    type(f->txtqty, "99");
    enter(f->txtqty);
    key(Qt::Key_F3);
    // The failure is said, and the old line is still there.
    ASSERT_FALSE(msg->boxes.empty());
    EXPECT_TRUE(msg->last().contains("Procedure: cmdsave")) << msg->last().toStdString();
    // The stored line keeps its old quantity of 4, and the count below shows that no second line
    // was left behind.
    EXPECT_EQ(count("WholeSale", "qty = 4 AND item_nm = 'Crocin'"), 1);
    EXPECT_EQ(count("WholeSale"), 1);
}

TEST_F(OldestWholesaleTest, NamesWithAnApostropheAreStoredAsTyped)
{
    // Inside an SQL literal the apostrophe is doubled; the stored name has one. The search word
    // "Souza" is the part after it.
    exec("INSERT INTO masemp (emp_id) VALUES ('D''Souza Pharma')");
    open();
    header("10032026", "Souza");
    line("Crocin", "2", "B1");
    // Set after the header, which fills in a transport of its own, so that this name is the one
    // saved.
    f->txttransport->setText("Raj's Roadways");
    msg->answer(Msg::Answer::No);
    key(Qt::Key_Escape);
    EXPECT_EQ(count("WholeSale", "emp_id = 'D''Souza Pharma' AND transport = 'Raj''s Roadways'"), 1);
}

// F2 begins the next bill with the searches empty, their lists offering every buyer and medicine again,
// never only the last bill's, and no totals of the last bill over its empty grid.
TEST_F(OldestWholesaleTest, NewBillEmptiesTheSearchesAndTotals)
{
    open();
    header("10/03/2026", "Sun");
    EXPECT_EQ(f->Dc1Party->text(), "Sun Medicals");
    // The list is narrowed to one buyer and, further down, to one medicine; otherwise the full
    // lists after F2 would prove nothing.
    ASSERT_EQ(listed(f->Dc1Party), QStringList{"Sun Medicals"});
    line("Croc", "2", "B1");
    msg->answer(Msg::Answer::No); // "Print Bill?"
    key(Qt::Key_Escape);
    // Two packs at 12.5 make 25, and 5 % tax adds 1.25. The total is still on the screen after the
    // bill is finished, and it is F2 that has to clear it.
    ASSERT_EQ(f->TxtGBillAmount->text(), "26.25");
    ASSERT_EQ(listed(f->DC3ITEM), QStringList{"Crocin"});
    key(Qt::Key_F2);
    EXPECT_EQ(f->TxtPartySearch->text(), "");
    EXPECT_EQ(listed(f->Dc1Party), (QStringList{"Cash A/c", "City Clinic", "Sun Medicals"}));
    EXPECT_EQ(f->Dc1Party->text(), "");
    EXPECT_EQ(f->TxtItemSearch->text(), "");
    EXPECT_EQ(listed(f->DC3ITEM), (QStringList{"Crocin", "Dolo", "Paracetamol"}));
    EXPECT_EQ(f->DC3ITEM->text(), "");
    EXPECT_EQ(f->VsFlex->rows(), 1);
    for (QLineEdit *total : {f->TxtGBillAmount, f->TxtGDisc, f->TxtGTaxAmount})
        EXPECT_EQ(total->text(), "") << total->objectName().toStdString();
}
