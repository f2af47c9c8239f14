/*
 * Checks the statements that sum sales or purchases per medicine: what they add up, which entries
 * they leave out, how a wrong period is refused and what the preview is titled. A test inserts
 * rows, runs the screen for April 2026, then reads the printed columns and labels back by control
 * name. Sale and purchase statements print on one shared page, so some tests run them in turn to
 * catch captions left behind by the one before.
 */
#include "statementfixture.h"

#include "reports/ledgers/form34.h"
#include "reports/ledgers/form39.h"
#include "reports/ledgers/form41.h"
#include "reports/ledgers/form42.h"

#include <functional>

TEST_F(StatementTest, ConsolidatedSaleStatementPerMedicineWithReturns)
{
    sale("P", "5", "2026-04-02", "Ramesh", "Crocin", 5, 50);
    sale("P", "6", "2026-04-03", "Ramesh", "Crocin", 3, 30.5);
    // Only bills 5 and 6 exist yet, so they alone get a deal_qty of 1; further down, this would
    // mark the later lines too.
    exec("UPDATE sale SET deal_qty = 1");
    sale("R", "7", "2026-04-04", "Ramesh", "Crocin", 2, 20, "Return");
    // Returns come from two tables: 2 from sale and 1 from saleret make the 3 in Text3, and 20 +
    // 10 the 30.00 in Text4.
    exec("INSERT INTO saleret (dt, doc_no, emp_id, item_nm, qty, amt, net_amt) VALUES ('2026-04-05', 'O1', "
         "'Ramesh', 'Crocin', 1, 10, 10)");
    sale("P", "8", "2026-04-03", "Ramesh", "Dolo", 4, 40);
    // This estimate and the two wholesale entries after it must stay out; counting the estimate,
    // for one, would move Dolo from 4 and 40.00 to 13 and 130.00.
    sale("E", "9", "2026-04-03", "Ramesh", "Dolo", 9, 90, "Estimate");
    sale("S", "10", "2026-04-03", "City Hospital", "Dolo", 9, 90, "Credit", "Wholesale");
    sale("R", "11", "2026-04-03", "City Hospital", "Dolo", 9, 90, "Return", "Wholesale");

    run(open<Form41>("Retail Sale Statement Consolidate"), "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(reports->last().title, "Sale Statement (Consolidae)");
    // A medicine with returns takes two rows, sales first and returns below, each leaving the
    // other's columns blank. Crocin sells 5 + 3 = 8 for 50 + 30.5 = 80.50; Dolo has no returns, so
    // it has one row.
    EXPECT_EQ(column("Text5"), (QStringList{"Crocin", "Crocin", "Dolo"}));
    EXPECT_EQ(column("Text1"), (QStringList{"8", "", "4"}));
    EXPECT_EQ(column("Text2"), (QStringList{"80.50", "", "40.00"}));
    EXPECT_EQ(column("Text3"), (QStringList{"", "3", ""}));
    EXPECT_EQ(column("Text4"), (QStringList{"", "30.00", ""}));
    // Sales of 80.50 + 40.00 = 120.50 less returns of 30.00 leave 90.50. Label32 adds the sold
    // quantities, 8 + 4 = 12, without taking the returns off.
    EXPECT_EQ(label("Label28"), "120.50");
    EXPECT_EQ(label("Label4"), "30.00");
    EXPECT_EQ(label("Label30"), "90.50");
    EXPECT_EQ(label("Label32"), "12");
    EXPECT_EQ(label("Label33"), "2");
    EXPECT_EQ(label("Label29"), "Net Sale Amount  Rs. :");
}

// A year of counter lines is summed from the period index, which holds every column the statement reads,
// instead of reading the lines one by one; a database without that index (one opened before its
// upgrade) prints the same page.
TEST_F(StatementTest, ConsolidatedSaleStatementSumsFromThePeriodIndexAndPrintsTheSameWithoutIt)
{
    sale("P", "5", "2026-04-02", "Ramesh", "Crocin", 5, 50);
    sale("P", "6", "2026-04-03", "Ramesh", "Crocin", 3, 30.5);
    sale("R", "7", "2026-04-04", "Ramesh", "Crocin", 2, 20, "Return");
    // Dated on the period's last day, this bill must still count, although the upper bound in the
    // expected plan is a strict dt<?.
    sale("P", "8", "2026-04-30", "Ramesh", "Dolo", 4, 40);
    sale("P", "9", "2026-05-01", "Ramesh", "Dolo", 1, 10); // after the period
    sale("S", "10", "2026-04-03", "City Hospital", "Zifi", 9, 90, "Credit", "Wholesale");
    // This is SQLite's own wording for a query plan step. COVERING means the table itself is not
    // visited, so a statement that starts reading a column outside the index fails this test even
    // if its figures stay right.
    const QString periodIndex = "SEARCH sale USING COVERING INDEX ix_sale_period (dt>? AND dt<?)";
    const struct {
        bool indexed;
        QStringList reads;
    } cases[] = {{true, {periodIndex, periodIndex}}, {false, {}}};
    for (const auto &c : cases) {
        // The drop is not undone, so the indexed case has to come first.
        if (!c.indexed) exec("DROP INDEX ix_sale_period");
        reports->clear();
        StatementLog log;
        run(open<Form41>("Retail Sale Statement Consolidate"), "01/04/2026", "30/04/2026");

        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(column("Text5"), (QStringList{"Crocin", "Crocin", "Dolo"})) << c.indexed;
        EXPECT_EQ(column("Text1"), (QStringList{"8", "", "4"})) << c.indexed;
        EXPECT_EQ(column("Text2"), (QStringList{"80.50", "", "40.00"})) << c.indexed;
        EXPECT_EQ(column("Text4"), (QStringList{"", "20.00", ""})) << c.indexed;
        EXPECT_EQ(label("Label30"), "100.50") << c.indexed;
        if (!c.indexed) continue;
        // Two equal steps are expected, so the order and number of the statement's reads of sale
        // matter as well as the index they use.
        const QStringList steps = reads(log, "sale");
        EXPECT_EQ(steps, c.reads) << steps.join(" | ").toStdString();
    }
}

TEST_F(StatementTest, ConsolidatedPurchaseStatementSumsLineAmounts)
{
    // A bill of total 1000: two lines of Crocin (5 and 5, one with 1 free) and one of Dolo.
    purchLine("P", "B1", "2026-04-05", "Crocin", 5, 400, 1000, 1, 0, 0);
    purchLine("P", "B1", "2026-04-05", "Crocin", 5, 300, 1000, 0, 0, 0);
    // Each line of B1 carries the whole bill's total of 1000. The statement adds the line amounts,
    // 400 + 300 + 300 = 1000; adding the totals would give 3000.
    purchLine("P", "B1", "2026-04-05", "Dolo", 3, 300, 1000, 0, 0, 0);
    purchLine("R", "R1", "2026-04-06", "Crocin", 2, 100, 100, 0, 0, 0);
    // Zifi must not be listed at all: neither an S entry nor a P line of quantity 0 counts, though
    // each has an amount of 100.
    purchLine("S", "S1", "2026-04-06", "Zifi", 2, 100, 100, 0, 0, 0);
    purchLine("P", "B2", "2026-04-06", "Zifi", 0, 100, 100, 0, 0, 0);

    run(open<Form42>(), "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("Text5"), (QStringList{"Crocin", "Crocin", "Dolo"}));
    EXPECT_EQ(column("Text1"), (QStringList{"10", "", "3"}));
    EXPECT_EQ(column("Text6"), (QStringList{"1", "", "0"}));
    EXPECT_EQ(column("Text2"), (QStringList{"700.00", "", "300.00"}));
    EXPECT_EQ(column("Text4"), (QStringList{"", "100.00", ""}));
    EXPECT_EQ(label("Label28"), "1000.00");
    EXPECT_EQ(label("Label30"), "900.00");
    EXPECT_EQ(label("Label32"), "");
    EXPECT_EQ(label("Label29"), "Net Purch Amount  Rs. :");
    EXPECT_EQ(header("Label7"), "Purchases Statement Consolidate");
    EXPECT_EQ(header("Label9"), "P  U  R  C  H");
    EXPECT_EQ(header("Label14"), "Shree Medicals");
    EXPECT_EQ(Report::instance("repdaybk2").tag(), "Item Purchases Statememt (Consolidat)");

    // The sale statement on the same page afterwards carries its own captions, not the purchase's.
    sale("P", "5", "2026-04-02", "Ramesh", "Crocin", 5, 50);
    // The order matters: the purchase run has just filled these captions, so the sale run must
    // overwrite them and blank the shop title in Label14.
    run(open<Form41>("Retail Sale Statement Consolidate"), "01/04/2026", "30/04/2026");
    EXPECT_EQ(header("Label9"), "S    A    L    E");
    EXPECT_EQ(header("Label27"), "S A L E R E T U R N");
    EXPECT_EQ(header("Label14"), "");
    EXPECT_EQ(label("Label29"), "Net Sale Amount  Rs. :");
}

TEST_F(StatementTest, ConsolidatedStatementsCheckThePeriodBeforeEmptyingTheScratchTable)
{
    // This row stands for an earlier run's contents; it survives only if the date check comes
    // before the table is emptied.
    exec("INSERT INTO repled (item_nm) VALUES ('kept')");
    const struct {
        QWidget *screen;
        const char *message;
    } cases[] = {{open<Form41>("Retail Sale Statement Consolidate"), "Enter period."},
                 {open<Form42>(), "Please Enter Correct Date."}};
    for (const auto &c : cases) {
        msg->clear();
        // 31 February does not exist, so the first date fails while the second is valid. Each
        // screen must answer with exactly one message, in its own wording.
        run(c.screen, "31/02/2026", "30/04/2026");
        ASSERT_EQ(msg->boxes.size(), 1u) << c.message;
        EXPECT_EQ(msg->boxes[0].text, c.message);
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
        EXPECT_EQ(msg->boxes[0].title, static_cast<FormBase *>(c.screen)->caption());
        EXPECT_EQ(count("repled", "item_nm = 'kept'"), 1) << c.message;
    }
    EXPECT_TRUE(reports->jobs.empty());
}

// Each statement's preview window is titled for what it lists, whichever statement used the shared page
// before it: a purchase statement is never titled as a sale statement, nor the other way round.
TEST_F(StatementTest, EachStatementsPreviewCarriesItsOwnTitle)
{
    // Each statement run below needs a line of its own within April, as the loop expects a preview
    // every time; the wholesale detail takes its line from WholeSale, not from sale.
    sale("P", "5", "2026-04-02", "Ramesh", "Crocin", 5, 50);
    purchLine("P", "B1", "2026-04-05", "Crocin", 5, 400, 400, 0, 0, 0);
    exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, qty, amt, entrytype, type) VALUES "
         "('W1', '2026-04-04', 'City Hospital', 'Dolo', 20, 400, 'P', 'Credit')");
    const std::function<QWidget *()> purchases = [this] { return open<Form39>(); };
    // The two detail entries use the same form and differ only by caption, so the screen is opened
    // inside the loop, just before its run.
    const std::function<QWidget *()> retailDetail = [this] {
        return open<Form34>("Retail Sale Statement Detail");
    };
    const std::function<QWidget *()> wholesaleDetail = [this] {
        return open<Form34>("Whole Sale Statement Detail");
    };
    const std::function<QWidget *()> purchasesPerMedicine = [this] { return open<Form42>(); };
    const std::function<QWidget *()> salesPerMedicine = [this] {
        return open<Form41>("Retail Sale Statement Consolidate");
    };
    const struct {
        const std::function<QWidget *()> &screen;
        // Purchase and sale statements alternate, so each run after the first follows one of the
        // other kind and would show a title left over from it.
        const char *title;
    } cases[] = {
        {purchases, "Purchases Statement"},
        {retailDetail, "Sale Statement"},
        {purchases, "Purchases Statement"},
        {wholesaleDetail, "Sale Statement"},
        {purchasesPerMedicine, "Purchases Statement Consolidate"},
        {salesPerMedicine, "Sale Statement (Consolidae)"},
        {purchasesPerMedicine, "Purchases Statement Consolidate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        reports->clear();
        QWidget *screen = c.screen();
        typeDate(screen, "Text1", "01/04/2026");
        typeDate(screen, "Text2", "30/04/2026");
        press(screen);
        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(reports->last().title, c.title);
    }
}
