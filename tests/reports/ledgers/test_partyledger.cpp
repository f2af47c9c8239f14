/*
 * Checks the figures, row order and messages of the supplier ledgers (Form26 and form26_pr) and of
 * the buyer ledger (Form37). Each report test first inserts its bills, returns and vouchers, then
 * drives the real screen through run() and reads the captured report back by column, label and
 * header name. The balance is carried through every such report: the opening, plus the side that
 * raises the debt, less the side that lowers it, gives the closing. For a supplier the credit side
 * raises it, for a buyer the debit side.
 */
#include "ledgerfixture.h"

#include "reports/ledgers/form26.h"
#include "reports/ledgers/form26_pr.h"
#include "reports/ledgers/form37.h"

namespace
{
class PartyLedgerTest : public LedgerReportTest
{
  protected:
    // Fills the screen in the order an operator would and presses its button. The caption is set
    // before activation and chooses the book for Form37: "(Whole Sale)" reads the WholeSale table,
    // "(Retail Sale)" the sale table. An empty caption keeps the screen's own, and an empty party
    // leaves the list unpicked, which the message test relies on.
    template <class Screen>
    void run(const QString &caption, const QString &party, const QString &from, const QString &to)
    {
        Screen *f = Screen::instance();
        if (!caption.isEmpty()) f->setCaption(caption);
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        if (!party.isEmpty()) pick(f->DataList1, party);
        press(f);
    }
    // Dates are typed day first while the rows hold them as yyyy-mm-dd; the default period is the
    // whole of April 2026.
    void supplierLedger(const QString &from = "01/04/2026", const QString &to = "30/04/2026")
    {
        run<Form26>({}, "Mehta Pharma", from, to);
    }
};
} // namespace

// Every purchase line repeats the total of its bill, so B1 has to count once: 1000 + 0.40 - 10 =
// 990.40, where adding up its three lines would start from 3000. The return R1 likewise counts 300
// once.
TEST_F(PartyLedgerTest, SupplierLedgerCountsEachBillOnceWithItsRoundOffAndDiscount)
{
    exec("INSERT INTO party (emp_id) VALUES ('Alpha Agencies'), ('Mehta Pharma')");
    // A bill of three lines, its total 1000 on each line, round-off 0.40, special discount 10.
    for (const char *item : {"Crocin", "Dolo", "Zifi"})
        purch("P", "B1", "2026-04-05", "Mehta Pharma", item, 10, 400, 1000);
    purchSides("B1", "2026-04-05", "Mehta Pharma", 0.40, 10);
    // Two bills of 500 each, one without its round-off and special-discount rows.
    purch("P", "B2", "2026-04-10", "Mehta Pharma", "Crocin", 5, 500, 500);
    // Side rows of zero and no side rows at all must both give 500.00; a bill that lacks them must
    // not drop out of the ledger.
    purchSides("B2", "2026-04-10", "Mehta Pharma", 0, 0);
    purch("P", "B3", "2026-04-10", "Mehta Pharma", "Dolo", 5, 500, 500);
    // A return of two lines of one return total; a sample that is no purchase; another supplier's bill.
    purch("R", "R1", "2026-04-12", "Mehta Pharma", "Crocin", 1, 150, 300);
    purch("R", "R1", "2026-04-12", "Mehta Pharma", "Dolo", 1, 150, 300);
    purch("S", "S1", "2026-04-12", "Mehta Pharma", "Zifi", 1, 0, 700);
    purch("P", "B9", "2026-04-12", "Alpha Agencies", "Zifi", 1, 90, 90);
    // Of the four vouchers only this one is a payment to the supplier: the account kind Vendor and
    // the direction Dr must both match, not just the name.
    voucher("2026-04-20", "Mehta Pharma", "Vendor", "Dr", 2500);
    voucher("2026-04-21", "Mehta Pharma", "Vendor", "Cr", 777); // money in from a supplier: no payment
    voucher("2026-04-22", "Mehta Pharma", "Party", "Dr", 888);  // a buyer of the same name
    voucher("2026-04-22", "Mehta Pharma", "AccountHead", "Dr", 999);

    supplierLedger();

    // Stops the test when no page came out, because the checks below read the last report.
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(reports->last().title, "Ledger");
    EXPECT_EQ(column("TxtType"), (QStringList{"Purchase", "Purchase", "Purchase", "Return", "Payment"}));
    EXPECT_EQ(column("TxtDoc_No"), (QStringList{"B1", "B2", "B3", "R1", ""}));
    EXPECT_EQ(column("TxtDoc_dt"), (QStringList{"05-04-26", "10-04-26", "10-04-26", "12-04-26", "20-04-26"}));
    // Purchases stand on the credit side, returns and payments on the debit side. The side a row
    // does not use prints empty here, where the buyer ledger prints 0.00.
    EXPECT_EQ(column("TxtCrAmount"), (QStringList{"990.40", "500.00", "500.00", "", ""}));
    EXPECT_EQ(column("TxtDrAmount"), (QStringList{"", "", "", "300.00", "2500.00"}));
    // The totals add up the rows as they print: 990.40 + 500 + 500; 300 + 2500 on the debit side.
    EXPECT_EQ(label("LblCrTtl"), "1990.40");
    EXPECT_EQ(label("LblDrTtl"), "2800.00");
    EXPECT_EQ(header("LblOpBal"), "0.00");
    // 0.00 + 1990.40 - 2800.00: more was returned and paid than was bought, so the balance turns
    // negative.
    EXPECT_EQ(label("LblClBal"), "-809.60");
    const struct {
        const char *name, *text;
    } labels[] = {{"Label5", "From..."},      {"Label7", "01/04/2026"}, {"Label29", "30/04/2026"},
                  {"Label8", "Mehta Pharma"}, {"Label100", "Ledger"},   {"Label11", "Amount  (Cr.)"}};
    for (const auto &l : labels)
        EXPECT_EQ(header(l.name), l.text) << l.name;
}

// The balance brought forward is the whole account before the from date, to the paisa; the bills on the
// from date and on the to date are the period's.
TEST_F(PartyLedgerTest, SupplierOpeningBalanceIsTheAccountBeforeTheFromDate)
{
    exec("INSERT INTO party (emp_id) VALUES ('Mehta Pharma')");
    purch("P", "B0", "2026-03-02", "Mehta Pharma", "Crocin", 10, 10000, 10000.60);
    // Both lines of B0 carry 10000.60; counting the bill twice would open the period at 16001.20.
    purch("P", "B0", "2026-03-02", "Mehta Pharma", "Dolo", 10, 0.60, 10000.60);
    voucher("2026-03-20", "Mehta Pharma", "Vendor", "Dr", 4000);
    purch("P", "B1", "2026-04-01", "Mehta Pharma", "Crocin", 1, 250, 250); // on the from date
    purch("P", "B2", "2026-04-30", "Mehta Pharma", "Crocin", 1, 100, 100); // on the to date
    voucher("2026-04-30", "Mehta Pharma", "Vendor", "Dr", 50);

    supplierLedger();

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    // 10000.60 - 4000 = 6000.60.
    EXPECT_EQ(header("LblOpBal"), "6000.60");
    EXPECT_EQ(label("LblCrTtl"), "350.00");
    EXPECT_EQ(label("LblDrTtl"), "50.00");
    // 6000.60 + 350.00 - 50.00 = 6300.60, with the bill and the payment of the last day both
    // inside the period.
    EXPECT_EQ(label("LblClBal"), "6300.60");
}

TEST_F(PartyLedgerTest, SupplierLedgerMessages)
{
    exec("INSERT INTO party (emp_id) VALUES ('Mehta Pharma')");
    purch("P", "B0", "2026-03-02", "Mehta Pharma", "Crocin", 10, 500, 500); // before the period only
    // An opening balance alone, here 500, prints no page. A from date after the to date is treated
    // as a period without rows and gets the information box, while a missing supplier or a day
    // that does not exist, such as 31 February, is an input error.
    const struct {
        const char *party, *from, *to, *message;
        Msg::Icon icon;
    } cases[] = {
        {"Mehta Pharma", "01/04/2026", "30/04/2026", "No any items to show.", Msg::Icon::Information},
        {"Mehta Pharma", "30/04/2026", "01/04/2026", "No any items to show.", Msg::Icon::Information},
        {"", "01/04/2026", "30/04/2026", "Enter proper values.", Msg::Icon::Critical},
        {"Mehta Pharma", "31/02/2026", "30/04/2026", "Enter proper values.", Msg::Icon::Critical},
    };
    for (const auto &c : cases) {
        // The third case picks no supplier, so the screen is unloaded before each round to keep an
        // earlier pick from carrying over.
        Form26::instance()->unload();
        QCoreApplication::processEvents();
        // Empties the list of boxes so that back() below can only be the message of this round.
        msg->clear();
        run<Form26>({}, c.party, c.from, c.to);
        ASSERT_FALSE(msg->boxes.empty()) << c.message;
        EXPECT_EQ(msg->boxes.back().text, c.message);
        EXPECT_EQ(msg->boxes.back().title, "Party Ledger Detailed");
        EXPECT_EQ(msg->boxes.back().icon, c.icon);
        EXPECT_TRUE(reports->jobs.empty()) << c.message;
    }
}

TEST_F(PartyLedgerTest, LeavingTheSupplierListEmptySaysItCannotBeBlank)
{
    Form26 *f = Form26::instance();
    activate(f);
    f->DataList1->setFocus();
    // The Tab reason makes this the operator leaving the list by keyboard; the events are then run
    // so that work queued by the focus change is done before the checks.
    f->Text1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Exactly one box: handing the focus back to the list must not raise the message again.
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Can't be blank.");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(QApplication::focusWidget(), f->DataList1);
}

// form26_pr differs from Form26 in that a Cr voucher, which Form26 leaves out, counts as a payment
// here. Its rows are grouped as purchases, returns, payments; the dates below run the other way
// (9, 3 and 2 April), so sorting by date would reverse the expected list.
TEST_F(PartyLedgerTest, EarlierSupplierLedgerTakesEveryVoucherAsPaymentAndGroupsByKind)
{
    exec("INSERT INTO party (emp_id) VALUES ('Mehta Pharma')");
    voucher("2026-03-15", "Mehta Pharma", "Vendor", "Cr", 100); // before the period: lowers the opening
    purch("P", "B0", "2026-03-01", "Mehta Pharma", "Crocin", 1, 1000, 1000);
    voucher("2026-04-02", "Mehta Pharma", "Vendor", "Cr", 300);
    purch("R", "R1", "2026-04-03", "Mehta Pharma", "Crocin", 1, 40, 40);
    purch("P", "B1", "2026-04-09", "Mehta Pharma", "Crocin", 1, 700, 700);

    run<form26_pr>({}, "Mehta Pharma", "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("TxtType"), (QStringList{"Purchase", "Return", "Payment"}));
    EXPECT_EQ(column("TxtDrAmount"), (QStringList{"", "40.00", "300.00"}));
    // Opening 1000 - 100 = 900.00; the closing below is 900.00 + 700 - 340.00 = 1260.00.
    EXPECT_EQ(header("LblOpBal"), "900.00");
    EXPECT_EQ(label("LblDrTtl"), "340.00");
    EXPECT_EQ(label("LblClBal"), "1260.00");
}

TEST_F(PartyLedgerTest, BuyerLedgerCountsReturnsAsReturnsAndVouchersByTheirDirection)
{
    exec("INSERT INTO masemp (emp_id) VALUES ('Ramesh Patil')");
    // Before the period: a bill of two lines (5000), a counter return (200), a receipt (3000).
    sale("P", "10", "2026-03-02", "Ramesh Patil", "Crocin", 10, 3000);
    sale("P", "10", "2026-03-02", "Ramesh Patil", "Dolo", 10, 2000);
    sale("R", "11", "2026-03-05", "Ramesh Patil", "Dolo", 1, 200, "Return");
    // An estimate of 999 stands before the period and another inside it; letting one through would
    // shift the opening or the debit total by that amount.
    sale("E", "12", "2026-03-06", "Ramesh Patil", "Dolo", 1, 999, "Estimate");
    voucher("2026-03-09", "Ramesh Patil", "Party", "Cr", 3000);
    // The period: a sale of 1000, a receipt of 500, money paid back to the buyer (Dr) of 100.
    sale("P", "20", "2026-04-04", "Ramesh Patil", "Crocin", 2, 600);
    sale("P", "20", "2026-04-04", "Ramesh Patil", "Dolo", 2, 400);
    sale("E", "21", "2026-04-05", "Ramesh Patil", "Dolo", 1, 999, "Estimate");
    voucher("2026-04-06", "Ramesh Patil", "Party", "Cr", 500);
    // Entered after the voucher of 6 April but dated before it, this one prints first: the rows
    // follow their dates, not the order of entry.
    voucher("2026-04-03", "Ramesh Patil", "Party", "Dr", 100);
    sale("R", "22", "2026-04-08", "Ramesh Patil", "Dolo", 1, 50, "Return");
    voucher("2026-04-06", "Ramesh Patil", "Vendor", "Cr", 700); // a supplier of the same name

    run<Form37>("Buyer Ledger (Retail Sale)", "Ramesh Patil", "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    // A voucher prints as "Payment" in either direction; only the column holding its amount tells
    // money received from money paid back.
    EXPECT_EQ(column("TxtType"), (QStringList{"Payment", "Sale", "Payment", "Return"}));
    EXPECT_EQ(column("TxtDoc_No"), (QStringList{"", "20", "", "22"}));
    EXPECT_EQ(column("TxtDrAmount"), (QStringList{"100.00", "1000.00", "0.00", "0.00"}));
    EXPECT_EQ(column("TxtCrAmount"), (QStringList{"0.00", "0.00", "500.00", "50.00"}));
    // 5000 - 200 - 3000 = 1800.00, the two-line bill being the sum of its lines.
    EXPECT_EQ(header("LblOpBal"), "1800.00");
    EXPECT_EQ(label("LblDrTtl"), "1100.00");
    EXPECT_EQ(label("LblCrTtl"), "550.00");
    // 1800.00 + 1100.00 - 550.00 = 2350.00.
    EXPECT_EQ(label("LblClBal"), "2350.00");
    EXPECT_EQ(header("Label8"), "Ramesh Patil");
}

// The opening is again 5000 - 200 - 3000, but the period holds just one sale and one receipt:
// 1800.00 + 1000.00 - 500.00 = 2300.00.
TEST_F(PartyLedgerTest, BuyerLedgerOfThePartFigures)
{
    exec("INSERT INTO masemp (emp_id) VALUES ('Ramesh Patil')");
    sale("P", "10", "2026-03-02", "Ramesh Patil", "Crocin", 10, 5000);
    sale("R", "11", "2026-03-05", "Ramesh Patil", "Dolo", 1, 200, "Return");
    voucher("2026-03-09", "Ramesh Patil", "Party", "Cr", 3000);
    sale("P", "20", "2026-04-04", "Ramesh Patil", "Crocin", 2, 1000);
    voucher("2026-04-06", "Ramesh Patil", "Party", "Cr", 500);

    run<Form37>("Buyer Ledger (Retail Sale)", "Ramesh Patil", "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(header("LblOpBal"), "1800.00");
    EXPECT_EQ(label("LblDrTtl"), "1000.00");
    EXPECT_EQ(label("LblCrTtl"), "500.00");
    EXPECT_EQ(label("LblClBal"), "2300.00");
}

// Both lines of W1 carry the net of 1200 and count once, so the closing is 1200 - 90 = 1110.00.
TEST_F(PartyLedgerTest, WholesaleBuyerLedgerReadsTheOlderWholesaleTable)
{
    exec("INSERT INTO masemp (emp_id) VALUES ('City Hospital')");
    sale("P", "20", "2026-04-04", "City Hospital", "Crocin", 2, 600); // a counter sale: not read
    for (const char *item : {"Crocin", "Dolo"})
        exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, qty, amt, net_amt, entrytype, type) "
             "VALUES ('W1', '2026-04-07', 'City Hospital', ?, 5, 600, 1200, 'P', 'Credit')",
             {item});
    exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, qty, amt, net_amt, entrytype, type) "
         "VALUES ('W2', '2026-04-09', 'City Hospital', 'Dolo', 1, 90, 90, 'R', 'Return')");

    run<Form37>("Buyer Ledger (Whole Sale)", "City Hospital", "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("TxtType"), (QStringList{"Sale", "Return"}));
    EXPECT_EQ(label("LblDrTtl"), "1200.00");
    EXPECT_EQ(label("LblCrTtl"), "90.00");
    EXPECT_EQ(label("LblClBal"), "1110.00");
}

// A wholesale return keeps each line's own net: the buyer ledger reads what the return comes to from its
// book, both lines (56.00 + 33.60), not its largest line; a wholesale bill, whose lines each carry its
// total, counts once.
TEST_F(PartyLedgerTest, BuyerLedgerReadsEachBillsTotalFromItsBook)
{
    exec("INSERT INTO masemp (emp_id) VALUES ('City Hospital')");
    for (const char *item : {"Crocin", "Dolo"}) {
        sale("S", "30", "2026-04-04", "City Hospital", item, 5, 250, "Credit", "Wholesale");
        // Finds the line just inserted by its highest AutoNo, so it must directly follow its
        // sale() call. The two amounts add up to 500, so a printed 526.40 can only come from
        // net_amt, taken once.
        exec("UPDATE sale SET net_amt = 526.40 WHERE AutoNo = (SELECT max(AutoNo) FROM sale)");
    }
    sale("R", "31", "2026-04-09", "City Hospital", "Crocin", 1, 56, "Return", "Wholesale");
    sale("R", "31", "2026-04-09", "City Hospital", "Dolo", 1, 33.60, "Return", "Wholesale");
    // The lines of a counter bill each hold their own amount, so bill 32 comes to 10.04 + 20.09 =
    // 30.13.
    sale("P", "32", "2026-04-10", "City Hospital", "Zifi", 1, 10.04);
    sale("P", "32", "2026-04-10", "City Hospital", "Zifi", 2, 20.09);

    // These wholesale bills lie in the sale table, so they appear under the retail caption.
    run<Form37>("Buyer Ledger (Retail Sale)", "City Hospital", "01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("TxtType"), (QStringList{"Sale", "Return", "Sale"}));
    EXPECT_EQ(column("TxtDrAmount"), (QStringList{"526.40", "0.00", "30.13"}));
    EXPECT_EQ(column("TxtCrAmount"), (QStringList{"0.00", "89.60", "0.00"}));
    EXPECT_EQ(label("LblDrTtl"), "556.53");
    EXPECT_EQ(label("LblCrTtl"), "89.60");
    // 526.40 + 30.13 - 89.60 = 466.93, with nothing brought forward.
    EXPECT_EQ(label("LblClBal"), "466.93");
}
