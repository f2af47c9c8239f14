#include "statementfixture.h"

#include "reports/ledgers/form31.h"
#include "reports/ledgers/form34.h"
#include "reports/ledgers/form37.h"
#include "reports/ledgers/form41.h"
#include "reports/ledgers/frmincome.h"
#include "reports/ledgers/frminvoicewisesale.h"
#include "reports/ledgers/frmpl.h"

#include <functional>

// Every total line adds up the rows printed above it. Three rows of 10.045 each print as 10.04 (a half to
// the even paisa); their total is 30.12, where the sum of the stored figures would print 30.14 (or, in
// the ledgers' whole rupees, 30.00).
TEST_F(StatementTest, EveryTotalAddsUpTheRowsAsTheyPrint)
{
    constexpr double uneven = 10.045;
    const struct {
        const char *report;
        std::function<void()> rows;
        std::function<void()> run;
        const char *field, *total;
        QStringList printed;
        const char *expected;
    } cases[] = {
        {"invoice-wise sale",
         [this] {
             for (const char *bill : {"1", "2", "3"})
                 sale("P", bill, "2026-04-02", "Ramesh", "Crocin", 1, uneven);
         },
         [this] { runPeriod<frmInvoicewisesale>("01/04/2026", "30/04/2026"); },
         "TxtNet_Amt",
         "Label1",
         {"10.04", "10.04", "10.04"},
         "30.12"},
        {"buyer ledger",
         [this] {
             exec("INSERT INTO masemp (emp_id) VALUES ('Ramesh')");
             for (const char *bill : {"1", "2", "3"})
                 sale("P", bill, "2026-04-02", "Ramesh", "Crocin", 1, uneven);
         },
         [this] {
             Form37 *f = Form37::instance();
             f->setCaption("Buyer Ledger (Retail Sale)");
             activate(f);
             typeDate(f, "Text1", "01/04/2026");
             typeDate(f, "Text2", "30/04/2026");
             pick(f->DataList1, "Ramesh");
             press(f);
         },
         "TxtDrAmount",
         "LblDrTtl",
         {"10.04", "10.04", "10.04"},
         "30.12"},
        {"supplier balances",
         [this] {
             for (const char *supplier : {"Alpha Agencies", "Mehta Pharma", "Zeta Traders"})
                 purch("P", "B1", "2026-04-02", supplier, "Crocin", 1, uneven, uneven);
         },
         [this] { runPeriod<Form31>("01/04/2026", "30/04/2026"); },
         "txtbal",
         "Label1",
         {"10.04", "10.04", "10.04"},
         "30.12"},
        {"sale statement detail",
         [this] {
             for (const char *item : {"Crocin", "Dolo", "Zifi"})
                 sale("P", "1", "2026-04-02", "Ramesh", item, 1, uneven);
         },
         [this] { run(open<Form34>("Retail Sale Statement Detail"), "01/04/2026", "30/04/2026"); },
         "Text2",
         "Label28",
         {"10.04", "10.04", "10.04"},
         "30.12"},
        {"sale statement per medicine",
         [this] {
             for (const char *item : {"Crocin", "Dolo", "Zifi"})
                 sale("P", "1", "2026-04-02", "Ramesh", item, 1, uneven);
         },
         [this] { run(open<Form41>("Retail Sale Statement Consolidate"), "01/04/2026", "30/04/2026"); },
         "Text2",
         "Label28",
         {"10.04", "10.04", "10.04"},
         "30.12"},
        {"income statement",
         [this] {
             for (const char *item : {"Crocin", "Dolo", "Zifi"})
                 sale("P", "1", "2026-04-02", "Ramesh", item, 1, uneven);
         },
         [this] { runPeriod<FrmIncome>("01/04/2026", "30/04/2026"); },
         "TeXT2",
         "LABEL28",
         // The bill of 30.135 shows 30.14: the medicines share its rounding and add up to it.
         {"10.04", "10.05", "10.05"},
         "30.14"},
        {"profit and loss",
         [this] {
             // Each side a row of 10.045: the goods sold cost it, and so do the other expenses.
             exec("UPDATE item SET pack = '1', p_rate = ? WHERE item_nm = 'Zifi'", {uneven});
             sale("P", "1", "2026-04-02", "Ramesh", "Zifi", 1, 0);
             voucher("2026-04-02", "Rent", "AccountHead", "Dr", uneven);
         },
         [this] { runPeriod<FrmPL>("01/04/2026", "30/04/2026"); },
         "TxtDrAmount",
         "LblDrTtl",
         {"10.04", "10.04", "", ""},
         "20.08"},
    };
    for (const auto &c : cases) {
        for (const char *table : {"sale", "purch", "DayBook", "masemp"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        reports->clear();
        c.rows();
        c.run();
        ASSERT_EQ(reports->previews(), 1) << c.report << ": " << shown().toStdString();
        EXPECT_EQ(column(c.field), c.printed) << c.report;
        EXPECT_EQ(label(c.total), c.expected) << c.report;
    }
}

// A list's spreadsheet holds each money figure as the list prints it, so that a column of the sheet adds up
// to the printed total: three bills or balances of 10.045 go in as 10.04 each, 30.12 in all.
TEST_F(StatementTest, EverySpreadsheetHoldsTheMoneyAsTheListPrintsIt)
{
    constexpr double uneven = 10.045;
    const struct {
        const char *report;
        std::function<void()> rows;
        std::function<void()> run;
        const char *column; // the money column of the sheet
    } cases[] = {
        {"invoice-wise sale",
         [this] {
             for (const char *bill : {"1", "2", "3"})
                 sale("P", bill, "2026-04-02", "Ramesh", "Crocin", 1, uneven);
         },
         [this] { runPeriod<frmInvoicewisesale>("01/04/2026", "30/04/2026"); }, "D"},
        {"supplier balances",
         [this] {
             for (const char *supplier : {"Alpha Agencies", "Mehta Pharma", "Zeta Traders"})
                 purch("P", "B1", "2026-04-02", supplier, "Crocin", 1, uneven, uneven);
         },
         [this] { runPeriod<Form31>("01/04/2026", "30/04/2026"); }, "A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        for (const char *table : {"sale", "purch", "DayBook", "masemp"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        msg->clear();
        c.rows();
        c.run();
        ASSERT_EQ(msg->opened.size(), 1);
        const auto cells = readXlsxCells(msg->opened[0]);
        QStringList figures;
        double sum = 0;
        for (int row = 4; row <= 6; ++row) {
            const QString cell = cells.count(c.column + QString::number(row))
                                     ? cells.at(c.column + QString::number(row))
                                     : QString();
            figures << cell;
            sum += cell.toDouble();
        }
        EXPECT_EQ(figures, QStringList({"10.04", "10.04", "10.04"}));
        EXPECT_EQ(QString::number(sum, 'f', 6), "30.120000");
    }
}
