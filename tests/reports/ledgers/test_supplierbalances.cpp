#include "ledgerfixture.h"

#include "reports/ledgers/form31.h"

TEST_F(LedgerReportTest, SupplierBalancesCountEachBillOnceAndTakeOffReturnsAndPayments)
{
    for (const char *item : {"Crocin", "Dolo", "Zifi"})
        purch("P", "B1", "2026-04-05", "Mehta Pharma", item, 10, 400, 1000);
    purchSides("B1", "2026-04-05", "Mehta Pharma", 0.40, 10);
    purch("P", "B2", "2026-04-06", "Mehta Pharma", "Crocin", 5, 500, 500); // no round-off rows: kept
    purch("R", "R1", "2026-04-07", "Mehta Pharma", "Crocin", 1, 150, 300);
    purch("R", "R1", "2026-04-07", "Mehta Pharma", "Dolo", 1, 150, 300);
    purch("S", "S1", "2026-04-07", "Mehta Pharma", "Zifi", 1, 0, 700);
    purch("P", "B0", "2026-03-07", "Mehta Pharma", "Zifi", 1, 5000, 5000); // before the period
    exec("INSERT INTO purchret (dt, doc_no, emp_id, item_nm, qty, net_amt) VALUES "
         "('2026-04-08', 'O1', 'Mehta Pharma', 'Crocin', 1, 50), ('2026-04-08', 'O1', 'Mehta Pharma', "
         "'Dolo', 1, 50)");
    voucher("2026-04-09", "Mehta Pharma", "Vendor", "Dr", 200);
    voucher("2026-04-09", "Mehta Pharma", "Vendor", "Cr", 999);
    voucher("2026-04-09", "Mehta Pharma", "Party", "Dr", 999);
    voucher("2026-04-10", "Kapoor Traders", "Vendor", "Dr", 1000); // payments only
    purch("P", "B9", "2026-04-30", "Alpha Agencies", "Zifi", 1, 90, 90);

    runPeriod<Form31>("01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(reports->last().title, "Party Ledger Consolidate");
    EXPECT_EQ(column("Txtparty_name"), (QStringList{"Alpha Agencies", "Kapoor Traders", "Mehta Pharma"}));
    // 990.40 + 500 - 300 - 50 - 200
    EXPECT_EQ(column("txtbal"), (QStringList{"90.00", "-1000.00", "940.40"}));
    EXPECT_EQ(label("Label1"), "30.40");
    EXPECT_EQ(header("Label4"), "Party Ledger Consolidate");
    EXPECT_EQ(header("Label5"), "From Date");
    EXPECT_EQ(header("Label3"), "Balance RS.");
    EXPECT_EQ(header("Label6"), "");

    ASSERT_EQ(msg->opened.size(), 1);
    auto cells = readXlsxCells(msg->opened[0]);
    EXPECT_EQ(cells["A1"], "cramount");
    EXPECT_EQ(cells["B1"], "emp_id");
    EXPECT_EQ(cells["B4"], "Alpha Agencies");
    EXPECT_EQ(cells["A5"], "-1000");
}

TEST_F(LedgerReportTest, SupplierBalancesOfAnEmptyPeriodExportNothing)
{
    purch("P", "B0", "2026-03-07", "Mehta Pharma", "Zifi", 1, 5000, 5000);
    runPeriod<Form31>("01/04/2026", "30/04/2026");
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Sorry! No records found");
    EXPECT_EQ(msg->boxes[0].title, "Party Ledger");
    EXPECT_TRUE(msg->opened.isEmpty());
    EXPECT_TRUE(reports->jobs.empty());

    msg->clear();
    runPeriod<Form31>("", "30/04/2026");
    EXPECT_EQ(msg->last(), "Enter period.");
}
