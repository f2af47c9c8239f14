/*
 * Checks the statement that brings DayBook vouchers together with pay and payrecd entries for a
 * period. Each test inserts its rows first, then run() types the two dates into the form and
 * confirms with Enter. The expectations read the first page of the resulting report, or the
 * message boxes when no report came up. Between them the tests cover the side a row falls on,
 * totals and their rounding, row order, refused or empty periods, and a failing query.
 */
#include "accounts/frmdaybokkreport.h"
#include "accountstest.h"
#include "platform/report/report.h"
#include "platform/report/reportdocument.h"

class DayBookStatementScreen : public KorvaneTest
{
  protected:
    FrmDayBokkReport *open()
    {
        auto *f = FrmDayBokkReport::instance();
        activate(f);
        // Cleared before the dates are typed, so the texts a test reads afterwards come from its
        // own run.
        msg->clear();
        return f;
    }
    void voucher(const QString &iso, const QString &name, const QString &vtype, double amount)
    {
        exec("INSERT INTO DayBook (Dt, AccountHead, V_Type, Net_Amount, Remark, category) VALUES (?, ?, ?, "
             "?, 'r', "
             "'AccountHead')",
             {iso, name, vtype, amount});
    }
    void payment(const char *table, const QString &iso, const QString &name, double amount)
    {
        // A table name cannot be bound as a parameter, so it is put into the text; the values are
        // bound.
        exec(QString("INSERT INTO %1 (dt, emp_id, net_amt, remark) VALUES (?, ?, ?, 'r')").arg(table),
             {iso, name, amount});
    }
    // Runs the statement for the period and returns the page shown, or nullptr when none was.
    const ReportPage *run(const QString &from, const QString &to)
    {
        auto *f = open();
        // Without this a report left by an earlier run would pass for the result of a run that
        // showed none. A page from an earlier run should therefore be read before the next one
        // starts.
        reports->clear();
        typeDate(f->text1, from);
        typeDate(f->text2, to);
        enter(); // OK is the default button
        if (reports->jobs.empty()) return nullptr;
        return &reports->last().document->page(0);
    }
    static QString label(const ReportPage *page, const char *name)
    {
        const PageItem *item = page->item(name);
        return item ? item->text() : QString("<none>");
    }
};

TEST_F(DayBookStatementScreen, EachSourceAndSignLandsOnItsSide)
{
    // A negative amount changes sides but keeps its minus: -100 in pay prints as "Cr." with
    // -100.00 under credit. Types from pay and payrecd end in a full stop, while a DayBook voucher
    // prints its stored type without one.
    struct Case {
        const char *source; // DayBook voucher type, or pay / payrecd
        double amount;
        const char *vtype, *shown, *debit, *credit, *balance;
    } cases[] = {
        {"Dr", 100, "Dr", "100.00", "100.00", ".00", "-100.00"},
        {"Cr", 100, "Cr", "100.00", ".00", "100.00", "100.00"},
        {"pay", 100, "Dr.", "100.00", "100.00", ".00", "-100.00"},
        {"pay", -100, "Cr.", "-100.00", ".00", "-100.00", "-100.00"},
        {"payrecd", 100, "Cr.", "100.00", ".00", "100.00", "100.00"},
        {"payrecd", -100, "Dr.", "-100.00", "-100.00", ".00", "-100.00"},
    };
    for (const Case &c : cases) {
        // All three sources are emptied so that the totals come from this case's single row.
        for (const char *t : {"DayBook", "pay", "payrecd"})
            exec(QString("DELETE FROM %1").arg(t));
        const QString source = c.source;
        // For pay and payrecd the source is also the table name; any other value is the voucher
        // type of a DayBook row.
        if (source == "pay" || source == "payrecd")
            payment(c.source, "2024-04-05", "Cipla Agencies", c.amount);
        else
            voucher("2024-04-05", "Cipla Agencies", c.source, c.amount);
        const ReportPage *page = run("01/04/2024", "30/04/2024");
        ASSERT_TRUE(page) << c.source << c.amount;
        EXPECT_EQ(label(page, "TxtVType"), c.vtype) << c.source << c.amount;
        EXPECT_EQ(label(page, "TxtAmount"), c.shown) << c.source << c.amount;
        EXPECT_EQ(label(page, "Label26"), c.debit) << c.source << c.amount;
        EXPECT_EQ(label(page, "Label4"), c.credit) << c.source << c.amount;
        EXPECT_EQ(label(page, "Label12"), c.balance) << c.source << c.amount;
        EXPECT_EQ(reports->last().title, "DayBook");
        FrmDayBokkReport::instance()->unload();
        settle();
    }
}

TEST_F(DayBookStatementScreen, TotalsBalanceAndTheOrderOfADay)
{
    voucher("2024-04-05", "Rent", "Dr", 500);
    // Inserted after Rent but expected before it, so insertion order alone cannot satisfy the
    // order check.
    voucher("2024-04-05", "Commission", "Cr", 300);
    payment("payrecd", "2024-04-05", "Amit Shah", 0); // no amount: not listed
    // One day before the period; if it were counted, the debits would be 1499.00 instead of
    // 500.00.
    voucher("2024-03-31", "Before", "Dr", 999);
    // Unlike the zero receipt above, a DayBook voucher of 0 is still listed. It falls on the to
    // date and leaves the totals unchanged.
    voucher("2024-04-30", "Last Day", "Dr", 0);
    const ReportPage *page = run("01/04/2024", "30/04/2024");
    ASSERT_TRUE(page);
    EXPECT_EQ(label(page, "Label26"), "500.00");
    EXPECT_EQ(label(page, "Label4"), "300.00");
    EXPECT_EQ(label(page, "Label12"), "-200.00");
    EXPECT_EQ(label(page, "Label100"), "Day Book Statement");
    EXPECT_EQ(label(page, "Label7"), "01/04/24");
    EXPECT_EQ(label(page, "Label29"), "30/04/24");
    QStringList names;
    for (const PageItem *item : page->find("TxtHead"))
        names << item->text();
    // Receipts before payments on a day; the to date is included.
    EXPECT_EQ(names, QStringList({"Commission", "Rent", "Last Day"}));
    EXPECT_EQ(label(page, "TxtDoc_dt"), "05-04-24");
    EXPECT_TRUE(page->text().contains("Date Particulars Voucher Type Amount  (Rs.) Remark"));
    // KORVANE_REPORT_SAMPLE=/tmp/daybook.pdf keeps the statement as a PDF to look at.
    if (const QString sample = qEnvironmentVariable("KORVANE_REPORT_SAMPLE"); !sample.isEmpty())
        Report::instance("RepDayBook").exportPdf(sample);
}

TEST_F(DayBookStatementScreen, ABadPeriodOrAnEmptyOneShowsNothing)
{
    voucher("2024-04-05", "Rent", "Dr", 500);
    // A missing or impossible date is refused under the statement's own title. A reversed period
    // counts as valid input that matches no rows, so it gets the same message as an empty month.
    struct Case {
        const char *from, *to, *message, *title;
    } cases[] = {
        {"", "30/04/2024", "Enter proper information for report.", "Day Book Statement"},
        {"01/04/2024", "31/02/2024", "Enter proper information for report.", "Day Book Statement"},
        {"01/05/2024", "31/05/2024", "Sorry! There is no any records.", "Quarn Korvane 1.1"},
        {"30/04/2024", "01/04/2024", "Sorry! There is no any records.", "Quarn Korvane 1.1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.from, c.to), nullptr) << c.from << c.to;
        EXPECT_EQ(msg->texts(), QStringList({c.message})) << c.from << c.to;
        EXPECT_EQ(msg->boxes.back().title, c.title);
    }
}

TEST_F(DayBookStatementScreen, AMissingSourceTableIsShownNotSwallowed)
{
    voucher("2024-04-05", "Rent", "Dr", 500);
    exec("DROP TABLE pay");
    EXPECT_EQ(run("01/04/2024", "30/04/2024"), nullptr);
    // Exactly one box: the failed query must not also be reported as a period without records.
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(msg->last().contains("pay")) << msg->last().toStdString();
    EXPECT_EQ(count("ErrorDesc", "FormName = 'Day Book Statement'"), 1);
    EXPECT_TRUE(FrmDayBokkReport::isLoaded());
}

// Each total adds up its rows as they print: three payments of 10.045 each print 10.04, so the debits
// come to 30.12 (the unrounded sum would print 30.14), and the balance is what the two totals leave.
TEST_F(DayBookStatementScreen, TotalsAddUpTheRowsAsTheyPrint)
{
    voucher("2024-04-05", "Rent", "Dr", 10.045);
    voucher("2024-04-06", "Light", "Dr", 10.045);
    payment("pay", "2024-04-07", "Cipla Agencies", 10.045);
    // The balance is taken from the rounded totals, 20.08 - 30.12 = -10.04; the unrounded amounts
    // would give 20.085 - 30.135 = -10.05.
    voucher("2024-04-08", "Commission", "Cr", 20.085);
    const ReportPage *page = run("01/04/2024", "30/04/2024");
    ASSERT_TRUE(page);
    EXPECT_EQ(label(page, "Label26"), "30.12");
    EXPECT_EQ(label(page, "Label4"), "20.08");
    EXPECT_EQ(label(page, "Label12"), "-10.04");
}
