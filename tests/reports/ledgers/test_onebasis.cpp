#include "statementfixture.h"

#include "core/soldbymonth.h"
#include "reports/ledgers/form26.h"
#include "reports/ledgers/form31.h"
#include "reports/ledgers/form34.h"
#include "reports/ledgers/form39.h"
#include "reports/ledgers/form41.h"
#include "reports/ledgers/form42.h"
#include "reports/ledgers/frmincome.h"
#include "reports/ledgers/frmpl.h"

#include <QLineEdit>
#include <functional>

// Twin reports run over the same lines: the statement line by line and per medicine, the income statement
// and profit and loss, the supplier ledger and the supplier balances. Each pair reads the same tables, counts
// no estimate, adds loose units only and nets money on one basis, so the two agree.
namespace
{
class OneBasisTest : public StatementTest
{
  protected:
    // A sale line of either book with its discount and tax (vat_amt inside a counter price, st_amt on top of
    // a wholesale amount) and its free goods.
    void saleLine(const QString &book, const QString &kind, const QString &type, const QString &docNo,
                  const QString &dt, const QString &item, const QVariant &batch, const QVariant &pack,
                  double qty, double amt, double disc, double vat, double st, double deal = 0)
    {
        exec(
            "INSERT INTO sale (SaleKind, EntryType, type, doc_no, dt, emp_id, item_nm, batch_no, pack, qty, "
            "amt, "
            "disc_amt, vat_amt, st_amt, net_amt, deal) VALUES (?, ?, ?, ?, ?, 'Ramesh', ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, "
            "?)",
            {book, kind, type, docNo, dt, item, batch, pack, qty, amt, disc, vat, st, amt - disc + st, deal});
    }
    void bought(const QString &docNo, const QString &item, const QString &batch, const QString &pack,
                double rate, double qty)
    {
        exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, amt) "
             "VALUES "
             "('P', ?, '2026-03-02', 'Mehta Pharma', ?, ?, ?, ?, ?, ?)",
             {docNo, item, batch, pack, rate, qty, rate * qty});
    }
    QString footer(const char *name) const { return label(QString::fromLatin1(name)); }
    // The supplier ledger of one supplier over April 2026, run as the owner runs it.
    void supplierLedgerForApril(const QString &supplier)
    {
        Form26 *ledger = Form26::instance();
        activate(ledger);
        typeDate(ledger, "Text1", "01/04/2026");
        typeDate(ledger, "Text2", "30/04/2026");
        pick(ledger->DataList1, supplier);
        press(ledger);
    }
};
} // namespace

// A cash bill of 15 tablets and a bill of type "Estimate" of 10 on the counter, a bill with a discount, and
// a return kept in the older return table: both sale statements count the cash bills at their amounts as
// billed (the gross, before the discount), never the estimate, and the older return.
TEST_F(OneBasisTest, SaleStatementDetailAndConsolidateCountTheSameSales)
{
    saleLine("Retail", "P", "Cash", "1", "2026-04-02", "Crocin", "B1", "1X10", 15, 168, 0, 18, 0);
    saleLine("Retail", "P", "Estimate", "2", "2026-04-02", "Crocin", "B1", "1X10", 10, 112, 0, 12, 0);
    saleLine("Retail", "P", "Cash", "3", "2026-04-02", "Dolo", "D1", "1X15", 30, 1606, 12, 170, 0);
    exec("INSERT INTO saleret (dt, doc_no, emp_id, item_nm, qty, amt, net_amt) VALUES ('2026-04-03', 'O1', "
         "'Ramesh', 'Crocin', 1, 11.20, 11.20)");

    run(open<Form34>("Retail Sale Statement Detail"), "01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("txtbill_no"), (QStringList{"1", "3", "O1"}));
    EXPECT_EQ(column("Text2"), (QStringList{"168.00", "1606.00", ""}));
    const QStringList detail{footer("Label28"), footer("Label4"), footer("Label30"), footer("Label33"),
                             footer("Label35")};
    EXPECT_EQ(detail, (QStringList{"1774.00", "11.20", "1762.80", "45", "1"}));
    EXPECT_EQ(footer("Label29"), "Gross Sale Amount  Rs. :");
    EXPECT_EQ(footer("Label41"), "");

    run(open<Form41>("Retail Sale Statement Consolidate"), "01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
    EXPECT_EQ(column("Text5"), (QStringList{"Crocin", "Crocin", "Dolo"}));
    EXPECT_EQ(column("Text2"), (QStringList{"168.00", "", "1606.00"}));
    const QStringList consolidated{footer("Label28"), footer("Label4"), footer("Label30"), footer("Label32"),
                                   column("Text3").value(1)};
    EXPECT_EQ(consolidated, detail);
}

// The counter's variant and the oldest wholesale table's variant of both sale statements count a line at its
// amount as billed, its discount not taken off: a sale of 140.00 with 14.00 off and a return of 14.00 with
// 1.40 off print 140.00 and 14.00, and 126.00 net of the return, on all four pages. The line-by-line page
// calls its figure the gross sale, the per-medicine page the sale net of returns.
TEST_F(OneBasisTest, BothVariantsOfTheSaleStatementsCountTheAmountBeforeDiscount)
{
    saleLine("Retail", "P", "Cash", "1", "2026-04-02", "Zifi", "Z1", "1X10", 10, 140, 14, 13.5, 0);
    saleLine("Retail", "R", "Return", "2", "2026-04-03", "Zifi", "Z1", "1X10", 1, 14, 1.4, 1.35, 0);
    exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, batch_no, pack, qty, Rate, amt, disc_per, "
         "disc_amt, net_amt, entrytype, type) VALUES "
         "('W1', '2026-04-02', 'City Hospital', 'Zifi', 'Z1', '1X10', 1, 140, 140, 10, 14, 126, 'P', "
         "'Cash'), "
         "('W2', '2026-04-03', 'City Hospital', 'Zifi', 'Z1', '1X1', 1, 14, 14, 10, 1.4, 12.6, 'R', "
         "'Return')");
    const struct Variant {
        const char *detail, *consolidated;
    } variants[] = {{"Retail Sale Statement Detail", "Retail Sale Statement Consolidate"},
                    {"Whole Sale Statement Detail", "Whole Sale Statement Consolidate"}};
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.detail);
        reports->clear();
        run(open<Form34>(v.detail), "01/04/2026", "30/04/2026");
        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(column("Text2"), (QStringList{"140.00", ""}));
        EXPECT_EQ(column("Text4"), (QStringList{"", "14.00"}));
        const QStringList detail{footer("Label28"), footer("Label4"), footer("Label30"), footer("Label33"),
                                 footer("Label35")};
        EXPECT_EQ(detail, (QStringList{"140.00", "14.00", "126.00", "10", "1"}));
        EXPECT_EQ(footer("Label29"), "Gross Sale Amount  Rs. :");

        run(open<Form41>(v.consolidated), "01/04/2026", "30/04/2026");
        ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
        EXPECT_EQ(column("Text2"), (QStringList{"140.00", ""}));
        const QStringList consolidated{footer("Label28"), footer("Label4"), footer("Label30"),
                                       footer("Label32"), column("Text3").value(1)};
        EXPECT_EQ(consolidated, detail);
        EXPECT_EQ(footer("Label29"), "Net Sale Amount  Rs. :");
    }
}

// One medicine through both books: 15 tablets of a "1X10" medicine bought at 80.00 a strip, sold at the counter for
// 168.00 (150.00 taxable), 2 strips sold wholesale at 90.00 and 1 strip returned wholesale; an estimate of 10
// tablets beside it. A wholesale bill gives a strip free, and a bill of the oldest wholesale table carries
// its whole discount on each of its two lines. The income statement lists profit and loss per medicine, so
// its totals are profit and loss's, to the paisa, whether the month is read from the kept rows or from the
// lines.
TEST_F(OneBasisTest, IncomeStatementIsProfitAndLossPerMedicine)
{
    exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Ecosprin', '1X10', 1), ('Pan', '1X10', 1), "
         "('Zerodol', '1X10', 1)");
    bought("P1", "Ecosprin", "E1", "1X10", 80, 10);
    bought("P2", "Pan", "N1", "1X10", 22, 10);
    bought("P3", "Zerodol", "Z1", "1X10", 50.35, 10);
    saleLine("Retail", "P", "Cash", "1", "2026-04-10", "Ecosprin", "E1", "1X10", 15, 168, 0, 18, 0);
    saleLine("Retail", "P", "Estimate", "2", "2026-04-10", "Ecosprin", "E1", "1X10", 10, 112, 0, 12, 0);
    saleLine("Wholesale", "S", "Credit", "3", "2026-04-11", "Ecosprin", "E1", "1X10", 2, 180, 0, 0, 21.60);
    saleLine("Wholesale", "R", "Return", "4", "2026-04-12", "Ecosprin", "E1", "1X10", 1, 90, 0, 0, 10.80);
    // Two strips sold and one given: three strips of 22.00 left the shop.
    saleLine("Wholesale", "S", "Credit", "5", "2026-04-13", "Pan", "N1", "1X10", 2, 60, 0, 0, 7.20, 1);
    // A bill of 140.00 at 10 % off: 14.00 off the bill, stored on both lines.
    exec(
        "INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, batch_no, pack, qty, deal, Rate, amt, disc_per, "
        "disc_amt, st_amt, net_amt, entrytype, type) VALUES "
        "('W1', '2026-04-14', 'City Hospital', 'Zerodol', 'Z1', '1X10', 1, 0, 70, 70, 10, 14, 7.56, 133.56, "
        "'P', 'Credit'), "
        "('W1', '2026-04-14', 'City Hospital', 'Zerodol', 'Z1', '1X10', 1, 0, 70, 70, 10, 14, 7.56, 133.56, "
        "'P', 'Credit')");

    // Ecosprin 25 tablets at 8.00, 150 + 180 - 90; Pan 30 tablets at 2.20, 60; Zerodol 20 tablets at 5.035,
    // 63 + 63.
    for (const char *from : {"01/04/2026", "02/04/2026"}) {
        reports->clear();
        runPeriod<FrmIncome>(from, "30/04/2026");
        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(column("Text5"), (QStringList{"Ecosprin", "Pan", "Zerodol"})) << from;
        EXPECT_EQ(column("Text1"), (QStringList{"200.00", "66.00", "100.70"})) << from;
        EXPECT_EQ(column("Text2"), (QStringList{"240.00", "60.00", "126.00"})) << from;
        EXPECT_EQ(column("Text4"), (QStringList{"40.00", "-6.00", "25.30"})) << from;
        const QStringList income{footer("Label32"), footer("Label28"), footer("Label4")};
        EXPECT_EQ(income, (QStringList{"366.70", "426.00", "59.30"})) << from;

        runPeriod<FrmPL>(from, "30/04/2026");
        ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
        EXPECT_EQ(column("TxtDrAmount"), (QStringList{"366.70", "", "", ""})) << from;
        EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", "426.00", ""})) << from;
        EXPECT_EQ(footer("LblClBal"), "Profit:59.30") << from;
    }
}

// Counter bills of 10.00 lines whose tax in the price ends in fractions of a paisa: a bill's taxable value at
// a rate is its net less its lines' tax each to the paisa, so bill 1 (three lines at 18 %, 1.53 tax each)
// sold 25.41 and bill 2 (two lines at 5 %, 0.48 each) 19.04, where the lines' own taxable values add up to
// 25.42 and 19.05. With a wholesale bill of 100.00 the shop sold 144.45, as the registers add it up; each
// bill's taxable value is shared among its own lines, each to the paisa, and the medicines come to that total.
TEST_F(OneBasisTest, SalesAreTheBillsTaxableValuesAndTheMedicinesAddUpToThem)
{
    const double at18 = 10.0 * 18 / 118, at5 = 10.0 * 5 / 105;
    for (const char *item : {"Ecosprin", "Pan", "Zerodol"})
        saleLine("Retail", "P", "Cash", "1", "2026-04-10", item, QVariant(), "1X10", 1, 10, 0, at18, 0);
    for (const char *item : {"Ecosprin", "Pan"})
        saleLine("Retail", "P", "Cash", "2", "2026-04-11", item, QVariant(), "1X10", 1, 10, 0, at5, 0);
    saleLine("Wholesale", "S", "Credit", "3", "2026-04-12", "Zerodol", QVariant(), "1X10", 1, 100, 0, 0, 12);

    reports->clear();
    runPeriod<FrmIncome>("01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("Text5"), (QStringList{"Ecosprin", "Pan", "Zerodol"}));
    // Bill 1's 25.41 is 8.47 for each of its three lines, bill 2's 19.04 is 9.52 for each of its two: 17.99,
    // 17.99 and 8.47 + 100.00 (where the lines alone give 17.998, 17.998 and 108.475).
    EXPECT_EQ(column("Text2"), (QStringList{"17.99", "17.99", "108.47"}));
    EXPECT_EQ(footer("Label28"), "144.45");

    runPeriod<FrmPL>("01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
    EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", "144.45", ""}));
}

// Free goods leave the stock as a sale does, so they are kept in the monthly rows; a table of the earlier
// make (without them) is not taken for these rows and is made again from the lines.
TEST_F(OneBasisTest, MonthlyRowsKeepTheFreeGoodsAndAnEarlierMakeIsMadeAgain)
{
    saleLine("Wholesale", "S", "Credit", "5", "2026-04-13", "Pan", "N1", "1X10", 2, 60, 0, 0, 7.20, 1);
    ASSERT_TRUE(SoldByMonth::kept());
    EXPECT_EQ(scalar("SELECT deal FROM SoldByMonth").toDouble(), 1.0);
    exec("UPDATE sale SET deal = 3");
    EXPECT_EQ(scalar("SELECT deal FROM SoldByMonth").toDouble(), 3.0);

    // The table as the earlier make had it, with its rows.
    exec("DROP TABLE SoldByMonth");
    exec(
        "CREATE TABLE SoldByMonth (Month TEXT, SaleKind TEXT, item_nm TEXT COLLATE NOCASE, batch_no TEXT "
        "COLLATE "
        "NOCASE, EntryType TEXT COLLATE NOCASE, pack TEXT COLLATE NOCASE, qty NUMERIC, amt NUMERIC, disc_amt "
        "NUMERIC, vat_amt NUMERIC, Lines INTEGER, PurchRate NUMERIC, PurchPack TEXT)");
    exec("CREATE INDEX ix_soldbymonth_month ON SoldByMonth (Month, item_nm, batch_no, SaleKind, EntryType, "
         "pack, "
         "qty, amt, disc_amt, vat_amt, PurchRate, PurchPack)");
    exec("CREATE INDEX ix_soldbymonth_batch ON SoldByMonth (item_nm, batch_no)");
    exec("INSERT INTO SoldByMonth (Month, SaleKind, item_nm, batch_no, EntryType, pack, qty, amt, disc_amt, "
         "vat_amt, Lines) VALUES ('2026-04', 'Wholesale', 'Pan', 'N1', 'S', '1X10', 2, 60, 0, 0, 1)");
    EXPECT_FALSE(SoldByMonth::kept());
    SoldByMonth::ensure();
    ASSERT_TRUE(SoldByMonth::kept());
    EXPECT_EQ(scalar("SELECT deal FROM SoldByMonth").toDouble(), 3.0);
}

// 5 packs of "1X10" and 4 packs of "1X15" of one medicine are 110 loose units on both purchase statements;
// a month of 4,200.00 bought and a return of 100.00 (112.00 with its tax) nets to 4,100.00 on both, the
// return at each line's own amount (a medicine's own share when the statement is narrowed to it); and one
// bill's net amount is what the supplier ledger takes for it, its special discount off.
TEST_F(OneBasisTest, PurchaseStatementsCountLooseUnitsAndNetOnOneBasis)
{
    purchLine("P", "B1", "2026-04-05", "Crocin", 5, 2000, 4704, 0, 240, 0);
    purchLine("P", "B1", "2026-04-05", "Crocin", 4, 2200, 4704, 0, 264, 0);
    purchSides("B1", "2026-04-05", "Mehta Pharma", 0, 16);
    purchLine("R", "R1", "2026-04-20", "Crocin", 1, 60, 112, 0, 7.20, 0);
    purchLine("R", "R1", "2026-04-20", "Dolo", 2, 40, 112, 0, 4.80, 0);
    exec("UPDATE purch SET pack = '1X10' WHERE amt IN (2000, 60)");
    exec("UPDATE purch SET pack = '1X15' WHERE amt IN (2200, 40)");

    Form39 *f = open<Form39>();
    run(f, "01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("Text1"), (QStringList{"50", "60", "", ""}));
    EXPECT_EQ(column("Text3"), (QStringList{"", "", "10", "30"}));
    EXPECT_EQ(column("Text4"), (QStringList{"", "", "60.00", "40.00"}));
    const QStringList detail{footer("Label28"), footer("Label4"), footer("Label30"), footer("Label33")};
    EXPECT_EQ(detail, (QStringList{"4200.00", "100.00", "4100.00", "110"}));
    EXPECT_EQ(footer("Label35"), "40");

    run(open<Form42>(), "01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
    EXPECT_EQ(column("Text5"), (QStringList{"Crocin", "Crocin", "Dolo"}));
    EXPECT_EQ(column("Text1"), (QStringList{"110", "", ""}));
    EXPECT_EQ(column("Text3"), (QStringList{"", "10", "30"}));
    const QStringList consolidated{footer("Label28"), footer("Label4"), footer("Label30"),
                                   column("Text1").value(0)};
    EXPECT_EQ(consolidated, detail);

    // Narrowed to one medicine: its own share of the return.
    typeInto(f->DC1, "Crocin");
    run(f, "01/04/2026", "30/04/2026");
    EXPECT_EQ(column("Text4"), (QStringList{"", "", "60.00"}));
    EXPECT_EQ(footer("Label30"), "4140.00");

    // One bill: 4,704.00 less its special discount of 16.00, as its supplier's ledger has it.
    f->DC1->setEditText(QString());
    typeInto(f->Text3, "B1");
    run(f, "01/04/2026", "30/04/2026");
    EXPECT_EQ(footer("Label45"), "4688.00");
    supplierLedgerForApril("Mehta Pharma");
    EXPECT_EQ(column("TxtCrAmount").value(0), "4688.00");
}

// A return to a supplier kept in the older return table counts on the supplier's ledger as on the supplier
// balances: the ledger's closing balance is the supplier's balance.
TEST_F(OneBasisTest, SupplierLedgerAndBalancesCountTheOlderReturns)
{
    purchLine("P", "B1", "2026-04-05", "Crocin", 10, 1000, 1000, 0, 0, 0);
    purchSides("B1", "2026-04-05", "Mehta Pharma", 0, 0);
    exec("INSERT INTO purchret (dt, doc_no, emp_id, item_nm, qty, net_amt) VALUES "
         "('2026-04-08', 'O1', 'Mehta Pharma', 'Crocin', 1, 150), ('2026-04-08', 'O1', 'Mehta Pharma', "
         "'Dolo', 1, "
         "150)");
    voucher("2026-04-20", "Mehta Pharma", "Vendor", "Dr", 500);

    runPeriod<Form31>("01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("txtbal"), (QStringList{"350.00"}));

    supplierLedgerForApril("Mehta Pharma");
    ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
    EXPECT_EQ(column("TxtType"), (QStringList{"Purchase", "Return", "Payment"}));
    EXPECT_EQ(column("TxtDrAmount"), (QStringList{"", "150.00", "500.00"}));
    EXPECT_EQ(footer("LblClBal"), "350.00");
}

// Every statement that shows a quantity, given a line of 2 strips of 10, shows 20 loose units; an estimate
// shows on none.
TEST_F(OneBasisTest, StatementsShowTwoStripsOfTenAsTwentyUnits)
{
    exec("INSERT INTO item (item_nm, pack) VALUES ('Pan', '1X10')");
    exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, pack, qty, deal_qty, amt, entrytype, type) "
         "VALUES "
         "('W1', '2026-04-04', 'City Hospital', 'Pan', '1X10', 2, 1, 180, 'P', 'Credit'), "
         "('W2', '2026-04-05', 'City Hospital', 'Pan', NULL, 2, NULL, 180, 'R', 'Return'), "
         "('W3', '2026-04-05', 'City Hospital', 'Pan', '1X10', 5, NULL, 450, 'P', 'Estimate')"); // no sale
    purchLine("P", "B1", "2026-04-05", "Pan", 2, 160, 160, 1, 0, 0);
    purchLine("R", "R1", "2026-04-06", "Pan", 2, 160, 160, 0, 0, 0);
    exec("UPDATE purch SET pack = '1X10' WHERE EntryType = 'P'");

    const struct {
        std::function<void()> show;
        const char *sold, *free, *returned;
    } cases[] = {
        {[&] { run(open<Form34>("Whole Sale Statement Detail"), "01/04/2026", "30/04/2026"); }, "Text1",
         "txtfree_qty", "Text3"},
        {[&] { run(open<Form41>("Whole Sale Statement Consolidate"), "01/04/2026", "30/04/2026"); }, "Text1",
         "Text6", "Text3"},
        {[&] { run(open<Form39>(), "01/04/2026", "30/04/2026"); }, "Text1", "txtfree_qty", "Text3"},
        {[&] { run(open<Form42>(), "01/04/2026", "30/04/2026"); }, "Text1", "Text6", "Text3"},
    };
    for (const auto &c : cases) {
        reports->clear();
        c.show();
        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(column(c.sold).join("").trimmed(), "20") << c.sold;
        EXPECT_EQ(column(c.free).join("").trimmed(), "10") << c.free;
        EXPECT_EQ(column(c.returned).join("").trimmed(), "20") << c.returned;
    }
}
