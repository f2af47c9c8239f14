#include "statementfixture.h"

#include "reports/ledgers/form34.h"
#include "reports/ledgers/form39.h"

#include <QLineEdit>

TEST_F(StatementTest, SaleStatementListsSalesAndReturnsLineByLine)
{
    sale("P", "5", "2026-04-02", "Ramesh", "Crocin", 10, 100.5);
    exec("UPDATE sale SET deal_qty = 1 WHERE AutoNo = 1");
    sale("P", "5", "2026-04-02", "Ramesh", "Dolo", 5, 50);
    sale("R", "6", "2026-04-03", "Ramesh", "Crocin", 2, 20, "Return");
    sale("R", "7", "2026-04-04", "Sunita", "Dolo", 1, 0, "Return"); // amount 0 shows empty
    sale("E", "8", "2026-04-02", "Ramesh", "Dolo", 1, 9, "Estimate");
    sale("S", "9", "2026-04-02", "City Hospital", "Dolo", 1, 9, "Credit", "Wholesale");
    sale("P", "10", "2026-04-02", "Ramesh", "Dolo", 0, 9); // quantity 0
    sale("P", "11", "2026-05-01", "Ramesh", "Dolo", 1, 9); // after the period
    exec("INSERT INTO sale (EntryType, type, doc_no, dt, emp_id, item_nm, qty, amt) "
         "VALUES ('P', NULL, '12', '2026-04-02', 'Ramesh', 'Dolo', 1, 9)");

    run(open<Form34>("Retail Sale Statement Detail"), "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(reports->last().title, "Sale Statement");
    EXPECT_EQ(column("txtbill_no"), (QStringList{"5", "5", "6", "7"}));
    EXPECT_EQ(column("txtdoc_dt"), (QStringList{"02/04/2026", "02/04/2026", "03/04/2026", "04/04/2026"}));
    EXPECT_EQ(column("Text5"), (QStringList{"Crocin", "Dolo", "Crocin", "Dolo"}));
    EXPECT_EQ(column("txtfree_qty"), (QStringList{"1", "", "", ""}));
    EXPECT_EQ(column("Text1"), (QStringList{"10", "5", "", ""}));
    EXPECT_EQ(column("Text2"), (QStringList{"100.50", "50.00", "", ""}));
    EXPECT_EQ(column("Text3"), (QStringList{"", "", "2", "1"}));
    EXPECT_EQ(column("Text4"), (QStringList{"", "", "20.00", ""}));
    const struct {
        const char *name, *text;
    } labels[] = {{"Label28", "150.50"},
                  {"Label33", "15"},
                  {"Label35", "3"},
                  {"Label4", "20.00"},
                  {"Label30", "130.50"},
                  {"Label39", "1"},
                  {"Label29", "Gross Sale Amount  Rs. :"},
                  {"Label40", ""},
                  {"Label41", ""}};
    for (const auto &l : labels)
        EXPECT_EQ(label(l.name), l.text) << l.name;
    EXPECT_EQ(header("Label7"), "Retail Sale Statement Detail");
    EXPECT_EQ(header("Label14"), "");
    EXPECT_EQ(header("Label34"), "01/04/2026");
    EXPECT_EQ(header("Label5"), "30/04/2026");
}

// A day's bills by their numbers as numbers (9 before 10), whatever order the book hands them over in, and
// the days in their order; one bill's lines stay together in the order they were read.
TEST_F(StatementTest, SaleStatementListsADaysBillsByNumber)
{
    sale("P", "10", "2026-04-02", "Ramesh", "Crocin", 1, 10);
    sale("P", "2", "2026-04-03", "Ramesh", "Crocin", 1, 2);
    sale("P", "7", "2026-04-02", "Ramesh", "Zifi", 1, 7);
    sale("P", "1", "2026-04-02", "Sunita", "Dolo", 1, 1);
    sale("P", "4", "2026-04-02", "Ramesh", "Crocin", 1, 4);
    sale("P", "1", "2026-04-02", "Sunita", "Crocin", 1, 1.5);

    run(open<Form34>("Retail Sale Statement Detail"), "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("txtbill_no"), (QStringList{"1", "1", "4", "7", "10", "2"}));
    EXPECT_EQ(column("Text2"), (QStringList{"1.00", "1.50", "4.00", "7.00", "10.00", "2.00"}));
}

TEST_F(StatementTest, SaleStatementForOneMedicine)
{
    sale("P", "5", "2026-04-02", "Ramesh", "Crocin", 10, 100);
    sale("P", "5", "2026-04-02", "Ramesh", "Dolo", 5, 50.5);
    sale("R", "6", "2026-04-03", "Ramesh", "Crocin", 2, 20, "Return");

    Form34 *f = open<Form34>("Retail Sale Statement Detail");
    typeInto(f->DC1, "Dolo");
    run(f, "01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("Text5"), QStringList{"Dolo"});
    EXPECT_EQ(label("Label35"), "0");
    EXPECT_EQ(label("Label4"), "");
    EXPECT_EQ(label("Label30"), "50.50");

    f->DC1->setEditText(QString());
    typeInto(f->DC1, "Nobody's Syrup");
    run(f, "01/04/2026", "30/04/2026");
    EXPECT_EQ(msg->last(), "Sorry! There is no any records.");
    EXPECT_EQ(reports->previews(), 1);
}

TEST_F(StatementTest, StatementsCheckThePeriodBeforeEmptyingTheScratchTable)
{
    exec("INSERT INTO repled (item_nm) VALUES ('kept')");
    const struct {
        QWidget *screen;
        const char *message;
    } cases[] = {{open<Form34>("Retail Sale Statement Detail"), "Enter period."},
                 {open<Form39>(), "Enter Date."}};
    for (const auto &c : cases) {
        msg->clear();
        run(c.screen, "31/02/2026", "30/04/2026");
        ASSERT_EQ(msg->boxes.size(), 1u) << c.message;
        EXPECT_EQ(msg->boxes[0].text, c.message);
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
        EXPECT_EQ(msg->boxes[0].title, static_cast<FormBase *>(c.screen)->caption());
        EXPECT_EQ(count("repled", "item_nm = 'kept'"), 1) << c.message;
    }
    EXPECT_TRUE(reports->jobs.empty());
}

TEST_F(StatementTest, WholesaleStatementReadsTheOlderWholesaleTable)
{
    sale("P", "5", "2026-04-02", "Ramesh", "Crocin", 10, 100);
    exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, qty, amt, deal_qty, entrytype, type) VALUES "
         "('W1', '2026-04-04', 'City Hospital', 'Dolo', 20, 400, 2, 'P', 'Credit'),"
         "('W2', '2026-04-05', 'City Hospital', 'Dolo', 3, 60, NULL, 'R', 'Return'),"
         "('W3', '2026-04-05', 'City Hospital', 'Dolo', 5, 100, NULL, 'P', 'Estimate')"); // no sale

    run(open<Form34>("Whole Sale Statement Detail"), "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("txtbill_no"), (QStringList{"W1", "W2"}));
    EXPECT_EQ(label("Label28"), "400.00");
    EXPECT_EQ(label("Label4"), "60.00");
    EXPECT_EQ(label("Label39"), "2");
    EXPECT_EQ(header("Label7"), "Whole Sale Statement Detail");
}

TEST_F(StatementTest, PurchaseStatementCountsEachReturnLineOnceAndGivesOneBillsFigures)
{
    purchLine("P", "B1", "2026-04-05", "Crocin", 10, 600, 1000, 2, 30, 10);
    purchLine("P", "B1", "2026-04-05", "Dolo", 5, 400, 1000, 0, 20, 5);
    purchSides("B1", "2026-04-05", "Mehta Pharma", 0.40, 25);
    purchLine("R", "R1", "2026-04-07", "Crocin", 1, 150, 300, 0, 0, 0);
    purchLine("R", "R1", "2026-04-07", "Dolo", 2, 150, 300, 0, 0, 0);
    purchLine("S", "S1", "2026-04-07", "Zifi", 1, 0, 0, 0, 0, 0);
    purchLine("P", "B7", "2026-04-08", "Zifi", 2, 90, 90, 0, 0, 0, "Alpha Agencies");

    Form39 *f = open<Form39>();
    run(f, "01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(reports->last().document->page(0).item("Label14")->text(), "Shree Medicals");
    EXPECT_EQ(column("txtbill_no"), (QStringList{"B1", "B1", "R1", "R1", "B7"}));
    EXPECT_EQ(column("txtfree_qty"), (QStringList{"2", "0", "", "", "0"}));
    // Each line of the return shows its own amount before tax: the return counts once.
    EXPECT_EQ(column("Text4"), (QStringList{"", "", "150.00", "150.00", ""}));
    const struct {
        const char *name, *text;
    } every[] = {{"Label28", "1090.00"}, {"Label4", "300.00"}, {"Label30", "790.00"},
                 {"Label33", "17"},      {"Label35", "3"},     {"Label39", ""},
                 {"Label40", ""},        {"Label45", ""},      {"Label29", "Net Purch Amount  Rs. :"}};
    for (const auto &l : every)
        EXPECT_EQ(label(l.name), l.text) << l.name;

    // One bill, typed with blanks around it: its discount, tax and net amount with its round-off and less
    // its special discount, as its supplier's ledger takes it, also when the statement is narrowed to one of
    // its medicines.
    for (const char *item : {"", "Crocin"}) {
        f->Text3->clear();
        typeInto(f->Text3, " B1 ");
        f->DC1->setEditText(QString());
        typeInto(f->DC1, item);
        run(f, "01/04/2026", "30/04/2026");
        EXPECT_EQ(label("Label40"), "Discount Amount  Rs. :") << item;
        EXPECT_EQ(label("Label44"), "Net Amount  Rs. :") << item;
        EXPECT_EQ(label("Label45"), "975.40") << item;
    }
    EXPECT_EQ(column("Text5"), QStringList{"Crocin"});
    EXPECT_EQ(label("Label41"), "10.00");
    EXPECT_EQ(label("Label43"), "30.00");

    // Blanks only: no bill is asked for.
    f->Text3->clear();
    typeInto(f->Text3, "   ");
    f->DC1->setEditText(QString());
    run(f, "01/04/2026", "30/04/2026");
    EXPECT_EQ(column("txtbill_no").size(), 5);
    EXPECT_EQ(label("Label40"), "");
    EXPECT_EQ(label("Label45"), "");
}

// A bill's tax is its lines' tax as the purchase screen's rows and the purchase tax register show them,
// each to the paisa: three lines of 10.04 at 12 % kept unrounded (1.2048 each, as the oldest purchase
// screen keeps them) are 1.20 each, 3.60 in all, never the 3.61 of their sum rounded once; a return of
// the same bill's number comes off at its lines' tax as shown too.
TEST_F(StatementTest, PurchaseStatementGivesABillsTaxAsItsLinesShowIt)
{
    for (int i = 0; i < 3; ++i)
        purchLine("P", "B1", "2026-04-05", "Crocin", 1, 10.04, 34, 0, 1.2048, 0);
    purchLine("R", "B1", "2026-04-06", "Crocin", 1, 10.04, 11, 0, 1.2048, 0);

    Form39 *f = open<Form39>();
    typeInto(f->Text3, "B1");
    run(f, "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(label("Label42"), "Tax Amount  Rs. :");
    EXPECT_EQ(label("Label43"), "2.40");
}

TEST_F(StatementTest, PurchaseStatementForOneSupplier)
{
    purchLine("P", "B1", "2026-04-05", "Crocin", 10, 600, 1000, 2, 30, 10);
    purchLine("P", "B7", "2026-04-08", "Zifi", 2, 90, 90, 0, 0, 0, "Alpha Agencies");
    Form39 *f = open<Form39>();
    pick(f->Dc1Party, "Alpha Agencies");
    run(f, "01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("txtbill_no"), QStringList{"B7"});
}

// The retail statement reads the retail book only: a wholesale return (a pack, its amount without the
// tax) beside the counter's returns in loose units would add packs to tablets and take its amount off the
// counter's sales, as a wholesale sale would.
TEST_F(StatementTest, RetailSaleStatementReadsTheRetailBookOnly)
{
    sale("P", "5", "2026-04-02", "Ramesh", "Crocin", 10, 120.45);
    sale("P", "5", "2026-04-02", "Ramesh", "Dolo", 15, 130.88);
    sale("R", "6", "2026-04-03", "Ramesh", "Crocin", 2, 10);
    sale("R", "7", "2026-04-04", "City Hospital", "Dolo", 1, 14, "Return", "Wholesale");
    sale("S", "8", "2026-04-04", "City Hospital", "Dolo", 3, 42, "Credit", "Wholesale");

    run(open<Form34>("Retail Sale Statement Detail"), "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("txtbill_no"), (QStringList{"5", "5", "6"}));
    EXPECT_EQ(column("Text3"), (QStringList{"", "", "2"}));
    EXPECT_EQ(column("Text4"), (QStringList{"", "", "10.00"}));
    EXPECT_EQ(label("Label28"), "251.33");
    EXPECT_EQ(label("Label35"), "2");
    EXPECT_EQ(label("Label4"), "10.00");
    EXPECT_EQ(label("Label30"), "241.33");
}
