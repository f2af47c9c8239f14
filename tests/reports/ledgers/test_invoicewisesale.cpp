/*
 * These tests store bills through the fixture, run the invoice-wise sale screen over April 2026
 * and check what comes out. The results are read from two places: reports holds the printed
 * preview, and msg holds the messages shown and the workbooks opened. Bills must be stored before
 * runPeriod, and the preview count is asserted before page columns are read. Between them the
 * tests cover grouping, signs, totals, the empty period and the amounts written to the sheet.
 */
#include "ledgerfixture.h"

#include "core/mdlkorvane.h"
#include "reports/ledgers/frminvoicewisesale.h"

TEST_F(LedgerReportTest, InvoiceWiseStatementGivesOneRowPerBill)
{
    MdlKorvane::ShopTitle = "Shree Medicals";
    MdlKorvane::ShopAddress = "12 Station Road";
    MdlKorvane::ShopCity = "Pune";
    // Bill 10 is stored before bill 9 on the same day, yet 9 must print first: neither the order
    // of storing nor a text sort, which puts "10" before "9", would pass.
    sale("P", "10", "2026-04-02", "Ramesh", "Crocin", 1, 25);
    // Two lines of one bill, 60 + 40, must give a single row of 100.00.
    sale("P", "9", "2026-04-02", "Ramesh", "Crocin", 2, 60);
    sale("P", "9", "2026-04-02", "Ramesh", "Dolo", 2, 40);
    sale("R", "11", "2026-04-03", "Sunita", "Dolo", 1, 15, "Return");
    // The odd amount of 999 would show at once in the rows or the total if an estimate were
    // counted.
    sale("E", "12", "2026-04-03", "Sunita", "Dolo", 1, 999, "Estimate");
    // A wholesale bill: its total on each of its lines.
    for (const char *item : {"Crocin", "Dolo"}) {
        sale("S", "13", "2026-04-04", "City Hospital", item, 5, 250, "Credit", "Wholesale");
        // The highest AutoNo is the line just stored, so each pass sets its own line's net to the
        // whole bill's 500. Adding the two lines up would give 1000.
        exec("UPDATE sale SET net_amt = 500 WHERE AutoNo = (SELECT max(AutoNo) FROM sale)");
    }

    runPeriod<frmInvoicewisesale>("01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("TxtDoc_no"), (QStringList{"9", "10", "11", "13"}));
    EXPECT_EQ(column("TxtDt"), (QStringList{"02/04/2026", "02/04/2026", "03/04/2026", "04/04/2026"}));
    EXPECT_EQ(column("Txtparty_name"), (QStringList{"Ramesh", "Ramesh", "Sunita", "City Hospital"}));
    EXPECT_EQ(column("TxtNet_Amt"), (QStringList{"100.00", "25.00", "-15.00", "500.00"}));
    // 100 + 25 - 15 + 500: the return is taken off.
    EXPECT_EQ(label("Label1"), "610.00");
    EXPECT_EQ(header("Label14"), "Shree Medicals");
    EXPECT_EQ(header("Label6"), "12 Station Road  Pune");
    EXPECT_EQ(header("Label4"), "Sale invoice Wise");
    EXPECT_EQ(reports->last().title, "Sale invoice Wise"); // the preview's window title
    ASSERT_EQ(msg->opened.size(), 1);
    auto cells = readXlsxCells(msg->opened[0]);
    EXPECT_EQ(cells["B1"], "doc_no");
    EXPECT_EQ(cells["B4"], "9");
    // Bills start at sheet row 4, so the fourth bill, 13, is on row 7.
    EXPECT_EQ(cells["D7"], "500");
}

TEST_F(LedgerReportTest, InvoiceWiseStatementStartsAtTodayAndSaysWhenThereIsNothing)
{
    frmInvoicewisesale *f = frmInvoicewisesale::instance();
    // The dates are read before runPeriod types its own over them.
    EXPECT_EQ(f->Text1->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(f->Text2->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    runPeriod<frmInvoicewisesale>("01/04/2026", "30/04/2026");
    EXPECT_EQ(msg->last(), "Sorry! No records found");
    EXPECT_EQ(msg->boxes.back().title, "Invoice Sale");
    // An empty period must not open a workbook either.
    EXPECT_TRUE(msg->opened.isEmpty());
}

// Each bill once at what its book says it comes to: a wholesale return of two lines (56.00 and 33.60, each
// keeping its own net) takes away 89.60, not its largest line.
TEST_F(LedgerReportTest, InvoiceWiseStatementReadsEachBillsTotalFromItsBook)
{
    sale("P", "1", "2026-04-02", "Ramesh", "Crocin", 1, 10.04);
    sale("P", "1", "2026-04-02", "Ramesh", "Dolo", 1, 20.09);
    sale("R", "2", "2026-04-03", "City Hospital", "Crocin", 1, 56, "Return", "Wholesale");
    sale("R", "2", "2026-04-03", "City Hospital", "Dolo", 1, 33.60, "Return", "Wholesale");

    runPeriod<frmInvoicewisesale>("01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("TxtDoc_no"), (QStringList{"1", "2"}));
    EXPECT_EQ(column("TxtNet_Amt"), (QStringList{"30.13", "-89.60"}));
    // 30.13 - 89.60.
    EXPECT_EQ(label("Label1"), "-59.47");
}

// The sheet holds each bill to the paisa as the list prints it, in the file itself: a bill of 89.60 whose
// second line was edited from 40.00 to 39.60 is the cell "89.6", never "89.59999999999999".
TEST_F(LedgerReportTest, InvoiceWiseSheetHoldsEachBillToThePaisa)
{
    sale("P", "1", "2026-04-02", "Ramesh", "Crocin", 1, 50);
    sale("P", "1", "2026-04-02", "Ramesh", "Dolo", 1, 40);
    // Changes the line after it is stored, taking bill 1 from 90 to 89.60.
    exec("UPDATE sale SET amt = 39.6, net_amt = 39.6 WHERE AutoNo = (SELECT max(AutoNo) FROM sale)");
    sale("R", "2", "2026-04-03", "City Hospital", "Crocin", 1, 56, "Return", "Wholesale");
    sale("R", "2", "2026-04-03", "City Hospital", "Dolo", 1, 33.60, "Return", "Wholesale");
    sale("P", "3", "2026-04-04", "Ramesh", "Zifi", 1, 83.07);

    runPeriod<frmInvoicewisesale>("01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("TxtNet_Amt"), (QStringList{"89.60", "-89.60", "83.07"}));
    ASSERT_EQ(msg->opened.size(), 1);
    const auto texts = xlsxNumberTexts(msg->opened[0]);
    QStringList amounts;
    // A cell without a number becomes a marker, so the comparison below fails readably where at()
    // would throw.
    for (const char *cell : {"D4", "D5", "D6"})
        amounts << (texts.count(cell) ? texts.at(cell) : QString("<no number>"));
    EXPECT_EQ(amounts.join(" | ").toStdString(), "89.6 | -89.6 | 83.07");
}
