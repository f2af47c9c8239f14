#include "billing/billbook.h"
#include "billing/billrecheck.h"
#include "core/soldbymonth.h"
#include "core/updatedatabase.h"
#include "support/korvanetest.h"
#include "support/statementlog.h"

#include <functional>
#include <sqlite3.h>

namespace
{
const QDate Day(2026, 4, 1);
const QString DayIso = QStringLiteral("2026-04-01");
} // namespace

class BillBookTest : public KorvaneTest
{
  protected:
    // A counter line: loose quantity, rate and MRP per pack, tax in the price, figures as the counter saved
    // them.
    qint64 retailLine(const QString &docNo, const QString &kind = "P", const QString &pack = "1X15",
                      double rate = 30, double qty = 5, double discPer = 10, double vatPer = 12)
    {
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, pack, rate, qty, disc_per, "
             "vat_per, "
             "amt, disc_amt, vat_amt, net_amt, SaleKind) VALUES "
             "(?,?,?,'Cash','RAM','PARA',?,?,?,?,?,10,1,0.96,9,'Retail')",
             {docNo, DayIso, kind, pack, rate, qty, discPer, vatPer});
        return scalar("SELECT max(AutoNo) FROM sale").toLongLong();
    }
    // A wholesale or purchase line: packs, tax added; amount as typed, no discount yet, tax and net as given.
    qint64 packLine(const QString &table, const QString &docNo, const QString &party, const QString &kind,
                    double qty, double rate, double discPer = 0, double stPer = 0, double net = 0,
                    double stAmt = 0)
    {
        const bool sale = table == "sale";
        exec(QString(
                 "INSERT INTO %1 (doc_no, dt, EntryType, type, emp_id, item_nm, pack, qty, rate, disc_per, "
                 "st_per, "
                 "amt, disc_amt, st_amt, net_amt%2) VALUES (?,?,?,'Credit',?,'PARA','10',?,?,?,?,?,0,?,?%3)")
                 .arg(table, sale ? ", SaleKind" : "", sale ? ",'Wholesale'" : ""),
             {docNo, DayIso, kind, party, qty, rate, discPer, stPer, qty * rate, stAmt, net});
        return scalar(QString("SELECT max(AutoNo) FROM %1").arg(table)).toLongLong();
    }
    QString rowsOf(const QString &where)
    {
        return scalar(
                   "SELECT group_concat(r, ';') FROM (SELECT AutoNo || ':' || doc_no || ':' || dt || ':' || "
                   "coalesce(emp_id, '') || ':' || amt || ':' || disc_amt || ':' || coalesce(vat_amt, '') || "
                   "':' || "
                   "coalesce(st_amt, '') || ':' || net_amt AS r FROM sale WHERE " +
                   where + " ORDER BY AutoNo)")
            .toString();
    }
    static BillKey bill(const QString &docNo, const QString &kind, const QString &party = {})
    {
        return {docNo, Day, party, kind};
    }
};

// A retail and a wholesale bill share number 5 and the date, and both hold returns (kind "R" on either
// side); neither book's work reaches the other's lines, though each statement below would change them
// if it ran without the book's filter.
TEST_F(BillBookTest, EachBookTouchesOnlyItsOwnLines)
{
    struct Side {
        const char *name;
        BillPlan plan;
        QString kind;      // the acting book's bill
        QString otherRows; // the other book's lines
    } sides[] = {{"wholesale sale", BillPlan::wholesale(), "S", "SaleKind = 'Retail'"},
                 {"wholesale return", BillPlan::wholesale(), "R", "SaleKind = 'Retail'"},
                 {"retail", BillPlan::retailSale(), "P", "SaleKind = 'Wholesale'"}};
    struct Operation {
        const char *name;
        std::function<void(const BillBook &, const BillKey &, qint64 otherLine)> run;
    } operations[] = {
        {"recompute the bill", [](const BillBook &b, const BillKey &k, qint64) { b.recomputeBill(k); }},
        {"recompute at load", [](const BillBook &b, const BillKey &, qint64) { b.recomputeAll(); }},
        {"change the bill",
         [](const BillBook &b, const BillKey &k, qint64) {
             EXPECT_EQ(b.change(k, "6", Day.addDays(1), "NEW"), BillBook::Change::Changed);
         }},
        {"delete the other's line",
         [](const BillBook &b, const BillKey &k, qint64 other) { EXPECT_FALSE(b.deleteLine(other, k)); }},
        {"delete a line",
         [](const BillBook &b, const BillKey &k, qint64) {
             EXPECT_TRUE(b.deleteLine(b.lines(k).first().value("AutoNo").toLongLong(), k));
         }},
        {"delete the bill",
         [](const BillBook &b, const BillKey &k, qint64) { EXPECT_GT(b.deleteBill(k), 0); }},
    };
    for (const auto &side : sides) {
        for (const auto &op : operations) {
            exec("DELETE FROM sale");
            const qint64 retailSale = retailLine("5", "P");
            const qint64 retailReturn = retailLine("5", "R");
            packLine("sale", "5", "TRADER", "S", 10, 25.5, 10, 12, 0);
            packLine("sale", "5", "TRADER", "S", 2, 100, 0, 5, 0);
            const qint64 wholesaleReturn = packLine("sale", "5", "TRADER", "R", 1, 40, 0, 0, 40);
            // the other book's line of the acting bill's kind, where there is one
            const qint64 other = side.kind == "S"   ? retailSale
                                 : side.kind == "R" ? retailReturn
                                                    : wholesaleReturn;
            const QString before = rowsOf(side.otherRows);
            const BillBook book(side.plan);
            const BillKey key = bill("5", side.kind, "TRADER");

            EXPECT_EQ(book.line(other), std::nullopt) << side.name;
            for (const QSqlRecord &r : book.lines(key))
                EXPECT_NE(r.value("AutoNo").toLongLong(), other) << side.name;
            EXPECT_EQ(book.partyOf(key), side.kind == "P" ? "RAM" : "TRADER") << side.name;
            op.run(book, key, other);
            EXPECT_EQ(rowsOf(side.otherRows), before) << side.name << ": " << op.name;
        }
    }
}

TEST_F(BillBookTest, RetailRecomputeKeepsTheCounterAmountAndCountsMoneyInRealNumbers)
{
    const BillBook book(BillPlan::retailSale());
    // Whole numbers are stored as integers: 25 x 10 % must still give 2.5, not 2.
    exec("INSERT INTO sale (doc_no, dt, EntryType, pack, rate, qty, disc_per, vat_per, amt, disc_amt, "
         "vat_amt, "
         "net_amt, SaleKind) VALUES ('7', ?, 'P', '10', 50, 5, 10, 12, 25, 0, 0, 25, 'Retail')",
         {DayIso});
    book.recomputeBill(bill("7", "P"));
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale").toDouble(), 25);
    EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM sale").toDouble(), 2.5);
    EXPECT_NEAR(scalar("SELECT vat_amt FROM sale").toDouble(), 22.5 * 100 / 112 * 12 / 100, 1e-12);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale").toDouble(), 22.5);
}

TEST_F(BillBookTest, RetailLoadRecomputeWorksAmountsOutFromUnitsPerPack)
{
    const BillBook book(BillPlan::retailSale());
    struct Case {
        const char *pack;
        double amt; // rate 30, 5 loose units
    } cases[] = {{"1X15", 10}, {"15", 10}, {"1*15", 10}, {"2*3X5", 30}, {"10X", 10}};
    for (const auto &c : cases)
        retailLine("9", "P", c.pack);
    book.recomputeAll();
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE pack = ?", {c.pack}).toDouble(), c.amt) << c.pack;
    }
    EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM sale WHERE pack = '1X15'").toDouble(), 1);
    EXPECT_NEAR(scalar("SELECT vat_amt FROM sale WHERE pack = '1X15'").toDouble(), 900.0 / 112 * 12 / 100,
                1e-12);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale WHERE pack = '1X15'").toDouble(), 9);
    // A pack without units leaves the line as saved; a second load finds nothing to write.
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE pack = '10X'").toDouble(), 10);
    const int changes = scalar("SELECT total_changes()").toInt();
    book.recomputeAll();
    EXPECT_EQ(scalar("SELECT total_changes()").toInt(), changes);
}

TEST_F(BillBookTest, WholesaleBillTotalGoesUnroundedIntoEverySaleLineAndReturnsKeepTheirNets)
{
    const BillBook book(BillPlan::wholesale());
    packLine("sale", "3", "TRADER", "S", 10, 25.5, 10, 12);
    packLine("sale", "3", "TRADER", "S", 1, 100.25, 0, 0);
    packLine("sale", "3", "TRADER", "R", 1, 40, 0, 0, 40);
    book.recomputeBill(bill("3", "S"));
    EXPECT_EQ(count("sale", "EntryType = 'S' AND abs(net_amt - 357.29) < 1e-9"), 2); // 257.04 + 100.25
    EXPECT_DOUBLE_EQ(scalar("SELECT st_amt FROM sale WHERE qty = 10").toDouble(), 27.54);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale WHERE EntryType = 'R'").toDouble(), 40);

    const auto totals = book.totals(bill("3", "S"));
    EXPECT_DOUBLE_EQ(totals.disc, 25.5);
    EXPECT_DOUBLE_EQ(totals.tax, 27.54);
    EXPECT_NEAR(*totals.total, 357.29, 1e-9);
    EXPECT_DOUBLE_EQ(*book.totals(bill("3", "R")).total, 40);
    EXPECT_EQ(book.totals(bill("4", "S")).total, std::nullopt);
}

// What a bill comes to is worked out in one statement, which totals() and every report read: a wholesale
// bill's total once (every line carries it), a wholesale return's lines' own nets added up (56.00 + 33.60,
// not its largest line), a counter bill's lines added up, each book's bills apart though they share a
// number and date.
TEST_F(BillBookTest, EveryBillsTotalComesFromTheBooksOneStatement)
{
    const BillBook wholesale(BillPlan::wholesale());
    packLine("sale", "5", "TRADER", "S", 10, 25.5, 10, 12);
    packLine("sale", "5", "TRADER", "S", 1, 100.25);
    wholesale.recomputeBill(bill("5", "S"));
    packLine("sale", "5", "TRADER", "R", 1, 50, 0, 12, 56, 6);
    packLine("sale", "5", "TRADER", "R", 1, 30, 0, 12, 33.6, 3.6);
    for (double net : {10.04, 20.09, 30.1}) {
        retailLine("5");
        exec("UPDATE sale SET net_amt = ? WHERE AutoNo = (SELECT max(AutoNo) FROM sale)", {net});
    }

    const BillBook::Statement both =
        BillBook::billTotals({BillPlan::retailSale(), BillPlan::wholesale()}, "emp_id <> 'NOBODY'");
    QStringList rows;
    QSqlQuery q = Sql::exec("SELECT doc_no, EntryType, emp_id, Lines, round(total, 2) FROM (" + both.sql +
                                ") ORDER BY EntryType",
                            both.binds);
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), QString::number(q.value(4).toDouble())}
                    .join(':');
    EXPECT_EQ(rows, (QStringList{"5:P:RAM:3:60.23", "5:R:TRADER:2:89.6", "5:S:TRADER:2:357.29"}));

    EXPECT_NEAR(*wholesale.totals(bill("5", "R")).total, 89.6, 1e-9);
    EXPECT_DOUBLE_EQ(wholesale.totals(bill("5", "R")).tax, 9.6);
    EXPECT_NEAR(*wholesale.totals(bill("5", "S")).total, 357.29, 1e-9);
    EXPECT_NEAR(*BillBook(BillPlan::retailSale()).totals(bill("5", "P")).total, 60.23, 1e-9);
}

TEST_F(BillBookTest, PurchaseTotalsAreRoundedOnSaveAndPerSupplier)
{
    const BillBook book(BillPlan::purchase());
    packLine("purch", "7", "Acme", "P", 10, 25.5, 10, 12);
    packLine("purch", "7", "Acme", "P", 1, 100.4);
    packLine("purch", "7", "Zeta", "P", 1, 40); // another supplier's bill of the same number
    const qint64 returned = packLine("purch", "7", "Acme", "P", -2, 10, 10, 5, 0, 1.5);
    packLine("purch", "7", "Acme", "P", 0, 10, 0, 5, 0, 0.5);
    packLine("purch", "S1", "Acme", "S", 1, 60, 0, 0, 60);
    book.recomputeBill(bill("7", "P", "Acme"));
    // 257.04 + 100.4 - 16.5 (a returned line keeps its tax 1.5) + 0.5 (a line of 0 is left) = 341.44 -> 341
    EXPECT_EQ(count("purch", "emp_id = 'Acme' AND EntryType = 'P' AND net_amt = 341"), 4);
    EXPECT_DOUBLE_EQ(scalar("SELECT st_amt FROM purch WHERE AutoNo = ?", {returned}).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM purch WHERE AutoNo = ?", {returned}).toDouble(), -2);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM purch WHERE emp_id = 'Zeta'").toDouble(), 0);

    // The load writes every bill's total as the save does (a purchase bill's in whole rupees), each
    // supplier's apart; samples keep their own nets.
    book.recomputeAll();
    EXPECT_EQ(count("purch", "emp_id = 'Acme' AND EntryType = 'P' AND net_amt = 341"), 4);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM purch WHERE emp_id = 'Zeta'").toDouble(), 40);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM purch WHERE EntryType = 'S'").toDouble(), 60);
    EXPECT_DOUBLE_EQ(*book.totals(bill("S1", "S", "Acme")).total, 60);
    const int changes = scalar("SELECT total_changes()").toInt();
    book.recomputeAll();
    EXPECT_EQ(scalar("SELECT total_changes()").toInt(), changes);
}

TEST_F(BillBookTest, ChangeRefusesANumberAndDateThatHoldAnotherBill)
{
    using C = BillBook::Change;
    const BillBook retail(BillPlan::retailSale());
    retailLine("1");
    retailLine("2");
    packLine("sale", "3", "TRADER", "S", 1, 10);
    EXPECT_EQ(retail.change(bill("1", "P"), "2", Day, "RAM"), C::TargetTaken);
    EXPECT_EQ(retail.change(bill("1", "P"), "3", Day, "RAM"), C::TargetTaken); // one sequence with wholesale
    EXPECT_EQ(retail.change(bill("8", "P"), "9", Day, "RAM"), C::NothingMatched);
    EXPECT_EQ(retail.change(bill("1", "P"), "1", Day, "SITA"), C::Changed); // the bill's own number
    EXPECT_EQ(retail.partyOf(bill("1", "P")), "SITA");
    EXPECT_EQ(retail.change(bill("1", "P"), "4", Day.addDays(1), "SITA"), C::Changed);
    EXPECT_EQ(count("sale", "doc_no = '4' AND dt = '2026-04-02'"), 1);
    EXPECT_EQ(count("sale", "doc_no = '2'"), 1);

    BillPlan merging = BillPlan::retailSale();
    merging.refuseTakenNumber = false;
    EXPECT_EQ(BillBook(merging).change({"4", Day.addDays(1), "", "P"}, "2", Day, "RAM"), C::Changed);
    EXPECT_EQ(count("sale", "doc_no = '2'"), 2);
}

TEST_F(BillBookTest, PurchaseChangeMovesTheSupplierBillWithItsRoundOffRows)
{
    using C = BillBook::Change;
    const BillBook book(BillPlan::purchase());
    packLine("purch", "7", "Acme", "P", 1, 100);
    packLine("purch", "7", "Zeta", "P", 1, 100);
    exec("INSERT INTO PurchRound (doc_no, Dt, emp_id, Amt) VALUES ('7', ?, 'Acme', 0.5)", {DayIso});
    exec("INSERT INTO PurchSplDisc (doc_no, Dt, emp_id, Amt) VALUES ('7', ?, 'Acme', 10)", {DayIso});
    EXPECT_EQ(book.change(bill("7", "P", "Acme"), "7", Day, "zeta"), C::TargetTaken);
    EXPECT_EQ(book.partyOf(bill("7", "P")), "Acme");
    EXPECT_EQ(book.change(bill("7", "P", "Acme"), "77", Day.addDays(1), "Beta"), C::Changed);
    EXPECT_EQ(count("purch", "doc_no = '77' AND dt = '2026-04-02' AND emp_id = 'Beta'"), 1);
    EXPECT_EQ(count("purch", "doc_no = '7' AND emp_id = 'Zeta'"), 1);
    EXPECT_EQ(count("PurchRound", "doc_no = '77' AND Dt = '2026-04-02' AND emp_id = 'Beta' AND Amt = 0.5"),
              1);
    EXPECT_EQ(count("PurchSplDisc", "doc_no = '77' AND emp_id = 'Beta' AND Amt = 10"), 1);

    EXPECT_EQ(book.deleteBill({"77", Day.addDays(1), "Beta", "P"}), 1);
    EXPECT_EQ(count("PurchRound") + count("PurchSplDisc"), 0);
}

TEST_F(BillBookTest, DeletingALineKeepsTheBillTotalOfTheOthers)
{
    const BillBook book(BillPlan::purchase());
    const qint64 a = packLine("purch", "7", "Acme", "P", 1, 100);
    packLine("purch", "7", "Acme", "P", 1, 50.4);
    book.recomputeBill(bill("7", "P", "Acme"));
    EXPECT_EQ(count("purch", "net_amt = 150"), 2);
    EXPECT_FALSE(book.deleteLine(a, bill("7", "P", "Zeta")));
    EXPECT_TRUE(book.deleteLine(a, bill("7", "P", "Acme")));
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM purch").toDouble(), 50);
}

// Bills are listed by date, then in the order they were begun: a number typed as text would put bill 10
// below bill 9 and 100 below 99 on one day. The newest first, a page at a time, pages crossing a day.
TEST_F(BillBookTest, BillsAreListedByDateThenOrderOfEntryAndPagedNewestFirst)
{
    const BillBook book(BillPlan::retailSale());
    for (const char *no : {"9", "10", "11", "99", "100"})
        retailLine(no);
    exec("UPDATE sale SET dt = '2026-03-01' WHERE doc_no = '11'");
    retailLine("12", "E");
    retailLine("10"); // a second line of bill 10 keeps its place among the day's bills
    packLine("sale", "13", "TRADER", "P", 1, 1); // a wholesale line of kind P is not a retail bill
    auto numbers = [](const QList<BillKey> &bills) {
        QStringList out;
        for (const BillKey &b : bills)
            out << b.docNo;
        return out.join(',');
    };
    EXPECT_EQ(numbers(book.bills("P")), "11,9,10,99,100");
    EXPECT_EQ(numbers(book.bills("E")), "12");
    using O = BillBook::Order;
    EXPECT_EQ(numbers(book.bills("P", O::NewestFirst)), "100,99,10,9,11");
    EXPECT_EQ(numbers(book.bills("P", O::NewestFirst, 2)), "100,99");
    EXPECT_EQ(numbers(book.bills("P", O::NewestFirst, 2, 2)), "10,9");
    EXPECT_EQ(numbers(book.bills("P", O::NewestFirst, 2, 4)), "11");
    EXPECT_EQ(numbers(book.bills("P", O::NewestFirst, 3, 2)), "10,9,11");
    EXPECT_EQ(numbers(book.bills("P", O::NewestFirst, 60, 5)), "");
    EXPECT_EQ(book.bills("P").first().dt, QDate(2026, 3, 1));

    // A bill whose date is missing still lists, after every dated one.
    exec("UPDATE sale SET dt = NULL WHERE doc_no = '9'");
    EXPECT_EQ(numbers(book.bills("P", O::NewestFirst, 60)), "100,99,10,11,9");
    EXPECT_EQ(numbers(book.bills("P", O::NewestFirst, 1, 4)), "9");

    const BillBook purchases(BillPlan::purchase());
    packLine("purch", "7", "Zeta", "P", 1, 1);
    packLine("purch", "7", "Acme", "P", 1, 1);
    const auto bills = purchases.bills("P");
    ASSERT_EQ(bills.size(), 2);
    EXPECT_EQ(bills[0], bill("7", "P", "Zeta"));
    EXPECT_EQ(purchases.bills("P", O::NewestFirst, 1)[0], bill("7", "P", "Acme"));
}

TEST_F(BillBookTest, LinesOfABillComeInTheOrderSavedWithTheirItemText)
{
    const BillBook book(BillPlan::retailSale());
    retailLine("5", "P");
    retailLine("5", "R", "");
    exec("UPDATE sale SET pack = NULL WHERE EntryType = 'R'");
    const auto lines = book.lines(bill("5", "E")); // a counter bill is every line of its number and date
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value("ItemDesc").toString(), "PARA-1X15");
    EXPECT_EQ(lines[1].value("ItemDesc").toString(), "PARA-1");
    EXPECT_EQ(book.line(lines[1].value("AutoNo").toLongLong())->value("EntryType").toString(), "R");
}

TEST_F(BillBookTest, NextBillNumberFollowsEveryBillOfTheTable)
{
    const BillBook retail(BillPlan::retailSale());
    EXPECT_EQ(retail.nextBillNo(), "1");
    retailLine("120");
    packLine("sale", "95", "TRADER", "S", 1, 1);
    retailLine("\"");
    EXPECT_EQ(retail.nextBillNo(), "121");
    EXPECT_EQ(BillBook(BillPlan::wholesale()).nextBillNo(), "121");
    EXPECT_EQ(BillBook(BillPlan::purchase()).nextBillNo(), ""); // suppliers number their own bills
}

// The bill search lists one book's bills of one kind, newest first, a page at a time: each page reads the
// book's index from the page's last date on, never every line of the table.
TEST_F(BillBookTest, BillSearchReadsOneBooksNewestDaysFromAnIndex)
{
    const BillBook book(BillPlan::retailSale());
    for (int i = 0; i < 5; ++i)
        retailLine(QString::number(i));
    StatementLog log;
    book.bills("P", BillBook::Order::NewestFirst, 2);
    ASSERT_EQ(log.texts.size(), 2) << log.texts.join("\n").toStdString();
    for (const QString &text : log.texts) {
        Sql::Binds binds;
        for (const char *name : {":kind", ":book", ":limit", ":offset", ":last", ":from"})
            if (text.contains(QLatin1String(name)))
                binds.append(
                    {QString::fromLatin1(name), QString::fromLatin1(name) == ":kind"   ? QVariant("P")
                                                : QString::fromLatin1(name) == ":book" ? QVariant("Retail")
                                                : QString::fromLatin1(name) == ":from" ? QVariant(DayIso)
                                                                                       : QVariant(60)});
        QStringList steps;
        QSqlQuery q = Sql::exec("EXPLAIN QUERY PLAN " + text, binds);
        while (q.next())
            steps << q.value(3).toString();
        const QString plan = steps.join(" | ");
        EXPECT_TRUE(plan.contains("ix_sale_kind_dt_bill")) << plan.toStdString();
        EXPECT_FALSE(plan.contains("SCAN sale ")) << plan.toStdString();
        if (text.contains(":from")) EXPECT_TRUE(plan.contains("dt>?")) << plan.toStdString();
    }
}

// The statements that touch one bill of a book (header copy, recompute, delete, change) find its lines by
// number and date through the book's index, not by reading every line of the book.
TEST_F(BillBookTest, OneBillsLinesAreFoundByNumberAndDateNotByTheWholeBook)
{
    QStringList steps;
    QSqlQuery q =
        Sql::exec("EXPLAIN QUERY PLAN UPDATE sale SET type = 'Cash' WHERE doc_no = :docNo AND dt = :dt AND "
                  "SaleKind = :book",
                  {{":docNo", "5"}, {":dt", "2026-12-01"}, {":book", "Retail"}});
    while (q.next())
        steps << q.value(3).toString();
    const QString plan = steps.join(" | ");
    EXPECT_TRUE(plan.contains("doc_no=?")) << plan.toStdString();
    EXPECT_TRUE(plan.contains("dt=?")) << plan.toStdString();
}

// The load reads only the bills written since the plan last ran. Whatever was written since (a new
// line, a changed quantity, a line moved to another bill, a deleted line that changes its bill's total),
// the lines end as a recompute of every line leaves them.
TEST_F(BillBookTest, LoadRecomputeOfTheBillsWrittenSinceEndsAsARecomputeOfEveryLine)
{
    struct Book {
        const char *name;
        BillPlan plan;
        std::function<qint64(const QString &docNo)> line; // a line with stale figures
    } books[] = {
        {"retail", BillPlan::retailSale(),
         [this](const QString &d) { return retailLine(d, "P", "1X15", 30, 5); }},
        {"purchase", BillPlan::purchase(),
         [this](const QString &d) { return packLine("purch", d, "Acme", "P", 10, 25.5, 10, 12); }},
        {"wholesale", BillPlan::wholesale(),
         [this](const QString &d) { return packLine("sale", d, "TRADER", "S", 3, 40, 5, 12); }},
    };
    for (const auto &b : books) {
        const QString table = b.plan.table;
        const auto snapshot = [&] {
            return scalar(
                       QString("SELECT group_concat(r, ';') FROM (SELECT AutoNo || ':' || doc_no || ':' || "
                               "amt || ':' || disc_amt || ':' || coalesce(%2, '') || ':' || net_amt AS r "
                               "FROM %1 ORDER BY AutoNo)")
                           .arg(table, table == "sale"
                                           ? "coalesce(vat_amt, '') || '/' || coalesce(st_amt, '')"
                                           : "st_amt"))
                .toString()
                .toStdString();
        };
        exec("DELETE FROM " + table);
        exec("DELETE FROM BillRecheckMark");
        const BillBook book(b.plan);
        b.line("1");
        const qint64 moved = b.line("1");
        const qint64 changed = b.line("2");
        const qint64 deleted = b.line("3");
        b.line("3");
        b.line("4");
        book.recomputeAll(); // the first load looks at every line

        b.line("2");
        exec(QString("UPDATE %1 SET qty = qty + 1 WHERE AutoNo = ?").arg(table), {changed});
        exec(QString("UPDATE %1 SET doc_no = '5' WHERE AutoNo = ?").arg(table), {moved});
        exec(QString("DELETE FROM %1 WHERE AutoNo = ?").arg(table), {deleted});
        exec(QString("UPDATE %1 SET amt = 1, net_amt = 1 WHERE doc_no = '4'").arg(table));
        book.recomputeAll();
        const std::string afterChanged = snapshot();

        exec("DELETE FROM BillRecheckMark");
        book.recomputeAll(); // no mark: every line again
        EXPECT_EQ(afterChanged, snapshot()) << b.name;
        EXPECT_NE(afterChanged.find(":5:"), std::string::npos) << b.name;
    }
}

// A bill written behind the log's back (here: its log rows removed) is not read again, which is what makes
// the opening fast; a plan that has never run, a plan left behind by a trimmed log, and a second plan over
// the same book that works the figures out its own way all look at every line.
TEST_F(BillBookTest, LoadRecomputeStartsOverWhenItCannotTrustTheLog)
{
    const BillBook book(BillPlan::retailSale());
    const qint64 line = retailLine("1");
    const auto stale = [&] {
        exec("UPDATE sale SET amt = 1 WHERE AutoNo = ?", {line});
        exec("DELETE FROM BillChangeLog");
    };
    book.recomputeAll();
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE AutoNo = ?", {line}).toDouble(), 10);

    stale();
    book.recomputeAll();
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE AutoNo = ?", {line}).toDouble(), 1);

    BillPlan other = BillPlan::retailSale();
    other.lineNetPlaces = 0; // the same figures: one mark is shared
    BillBook(other).recomputeAll();
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE AutoNo = ?", {line}).toDouble(), 1);

    exec("INSERT OR REPLACE INTO BillRecheckMark (PlanKey, Seq) VALUES ('#trimmed', 1000000)");
    book.recomputeAll();
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE AutoNo = ?", {line}).toDouble(), 10);

    exec("DELETE FROM BillRecheckMark WHERE PlanKey = '#trimmed'");
    stale();
    exec("UPDATE sale SET qty = 0, amt = 0 WHERE AutoNo = ?", {line});
    // another way of working a retail line out, over the same book
    BillPlan taxAdded = BillPlan::retailSale();
    taxAdded.arithmetic = BillPlan::Arithmetic::TaxAdded;
    book.recomputeAll(); // sees the quantity change
    const int changes = scalar("SELECT total_changes()").toInt();
    BillBook(taxAdded).recomputeAll(); // has never run: every line
    EXPECT_GT(scalar("SELECT total_changes()").toInt(), changes);
}

// A rewrite of every line of a book stopped after its first piece (the program closed half way) and run
// again at the next start gives the figures one whole run gives; the second run writes only the lines
// the first left stale, and sets the plan's mark as a whole run does.
TEST_F(BillBookTest, ARecomputeStoppedHalfWayAndResumedGivesTheFiguresOfOneWholeRun)
{
    struct Case {
        const char *name;
        BillPlan plan;
    } cases[] = {{"retail", BillPlan::retailSale()}, {"wholesale", BillPlan::wholesale()}};
    for (const Case &c : cases) {
        exec("DELETE FROM sale");
        // three lines of uneven figures on each of four days, two bills a day, a return among them
        const bool retail = c.plan.arithmetic == BillPlan::Arithmetic::TaxInPrice;
        for (int day = 0; day < 4; ++day) {
            for (int i = 0; i < 3; ++i) {
                const QString docNo = QString::number(10 + day * 2 + i % 2);
                if (retail)
                    retailLine(docNo, i == 2 ? "R" : "P", "1X15", 10.04 + i, 3 + i, 7.5, 12);
                else
                    packLine("sale", docNo, "TRADER", i == 2 ? "R" : "S", 3 + i, 10.04 + i, 7.5, 12);
                exec("UPDATE sale SET dt = ? WHERE AutoNo = (SELECT max(AutoNo) FROM sale)",
                     {Day.addDays(day * 20).toString(Qt::ISODate)}); // two days in April, two in May
            }
        }
        const auto stale = [&] {
            exec("UPDATE sale SET amt = 0, disc_amt = 0, vat_amt = 0, st_amt = 0, net_amt = 0");
            exec("DELETE FROM BillRecheckMark");
        };
        const BillBook book(c.plan);
        // The kept monthly sales are made again a piece at a time: at every commit they are the rows a
        // fill from the lines makes, and their triggers are back in place.
        const auto keptRowsMatchTheLines = [&](const char *when) {
            const QString sql = "SELECT group_concat(r, ';') FROM (SELECT Month || '|' || SaleKind || '|' || "
                                "item_nm || '|' || coalesce(batch_no, '') || '|' || coalesce(EntryType, '') || "
                                "'|' || qty || '|' || amt || '|' || disc_amt || '|' || vat_amt || '|' || Lines || "
                                "'|' || coalesce(PurchRate, '') AS r FROM SoldByMonth ORDER BY 1)";
            const QString kept = scalar(sql).toString();
            EXPECT_TRUE(SoldByMonth::kept()) << c.name << " " << when;
            {
                const Sql::Transaction fresh; // rolled back: the rows as the run left them stay
                exec("DROP TABLE SoldByMonth");
                SoldByMonth::ensure();
                EXPECT_EQ(kept, scalar(sql).toString()) << c.name << " " << when;
            }
            EXPECT_TRUE(kept.contains("2026-05|")) << c.name << " " << when;
        };
        stale();
        const QString staleRows = rowsOf("1");
        // kept rows gone astray besides: one missing, one of no line; a month the rewrite writes is made whole
        exec("DELETE FROM SoldByMonth WHERE rowid = (SELECT min(rowid) FROM SoldByMonth WHERE Month = '2026-05')");
        exec("INSERT INTO SoldByMonth (Month, SaleKind, item_nm, qty, amt, disc_amt, vat_amt, Lines) "
             "SELECT '2026-04', SaleKind, 'no such line', 1, 1, 0, 0, 1 FROM SoldByMonth LIMIT 1");
        book.recomputeAll();
        const QString whole = rowsOf("1");
        ASSERT_NE(whole, staleRows) << c.name;
        keptRowsMatchTheLines("after a whole run");

        stale();
        struct Stop {
        };
        QList<qint64> told;
        EXPECT_THROW(book.recomputeAll(
                         [&](qint64 done, qint64 total) {
                             told << done << total;
                             throw Stop{};
                         },
                         3),
                     Stop);
        EXPECT_EQ(told, QList<qint64>({6, 12})) << c.name; // April's lines: a piece ends with its month
        const QString halfWay = rowsOf("1");
        EXPECT_NE(halfWay, staleRows) << c.name;
        EXPECT_NE(halfWay, whole) << c.name;
        EXPECT_EQ(rowsOf("dt = '" + DayIso + "'"), [&] {
            return whole.split(';').filter(":" + DayIso + ":").join(';');
        }()) << c.name;
        EXPECT_FALSE(BillRecheck(c.plan).changedBills().has_value()) << c.name;
        keptRowsMatchTheLines("half way");

        exec("CREATE TEMP TABLE written (AutoNo INTEGER)");
        exec("CREATE TEMP TRIGGER tr_written AFTER UPDATE ON main.sale BEGIN "
             "INSERT INTO written VALUES (new.AutoNo); END");
        book.recomputeAll({}, 3);
        EXPECT_EQ(rowsOf("1"), whole) << c.name;
        keptRowsMatchTheLines("resumed");
        EXPECT_EQ(scalar("SELECT count(*) FROM written JOIN sale USING (AutoNo) WHERE sale.dt = ?", {DayIso})
                      .toInt(),
                  0)
            << c.name;
        EXPECT_GT(scalar("SELECT count(*) FROM written").toInt(), 0) << c.name;
        const auto changed = BillRecheck(c.plan).changedBills();
        ASSERT_TRUE(changed.has_value()) << c.name;
        EXPECT_TRUE(changed->isEmpty()) << c.name;
        exec("DROP TRIGGER temp.tr_written");
        exec("DROP TABLE temp.written");
    }
}

// The log's trim works in pieces of at most the rows asked for, each its own transaction: the changes every
// plan has seen, then the plan's table's changes too far behind the newest, its trimmed mark raised with
// the first piece that takes them. Stopped after any piece and run again, it leaves the rows and marks one
// whole trim leaves.
TEST_F(BillBookTest, ALogTrimStoppedHalfWayAndResumedLeavesTheRowsOfOneWholeTrim)
{
    const BillRecheck retail(BillPlan::retailSale());
    const qint64 kept = BillRecheck::KeptChanges;
    // Changes 1-40 of both tables, then 10 more past the number of changes kept; every plan has seen up
    // to 20; retail's lines of 21-40 fall more than the kept number behind the newest.
    const auto start = [&] {
        exec("DELETE FROM BillChangeLog");
        exec("DELETE FROM BillRecheckMark");
        for (qint64 seq : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                           21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40})
            exec("INSERT INTO BillChangeLog (Seq, TableName, Book, doc_no, dt) VALUES (?, ?, 'Retail', ?, ?)",
                 {seq, seq % 2 ? "sale" : "purch", QString::number(seq), DayIso});
        for (qint64 seq = kept + 41; seq <= kept + 50; ++seq)
            exec("INSERT INTO BillChangeLog (Seq, TableName, Book, doc_no, dt) VALUES (?, ?, 'Retail', ?, ?)",
                 {seq, seq % 2 ? "sale" : "purch", QString::number(seq), DayIso});
        exec("INSERT INTO BillRecheckMark (PlanKey, Seq) VALUES (?, 20), ('another plan', 30)",
             {retail.planKey()});
    };
    const auto state = [&] {
        return scalar("SELECT group_concat(Seq || TableName, ' ') FROM (SELECT * FROM BillChangeLog ORDER BY "
                      "Seq)")
                   .toString() +
               " | " +
               scalar("SELECT group_concat(PlanKey || '=' || Seq, ' ') FROM (SELECT * FROM BillRecheckMark "
                      "ORDER BY PlanKey)")
                   .toString();
    };
    const auto count = [&] { return scalar("SELECT count(*) FROM BillChangeLog").toLongLong(); };

    start();
    const qint64 before = count();
    QList<qint64> removed; // rows each piece took
    qint64 last = before;
    retail.trim(
        [&] {
            removed << last - count();
            last = count();
        },
        5);
    const QString whole = state();
    // seen by all: 1-20 in four pieces; retail's 21-39 (ten rows) in pieces of five sequence numbers
    EXPECT_EQ(removed, QList<qint64>({5, 5, 5, 5, 3, 2, 3, 2}));
    EXPECT_EQ(count(), before - 30);
    EXPECT_EQ(scalar("SELECT count(*) FROM BillChangeLog WHERE Seq <= 40 AND TableName = 'sale'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM BillChangeLog WHERE Seq <= 40").toInt(), 10);
    EXPECT_EQ(scalar("SELECT Seq FROM BillRecheckMark WHERE PlanKey = '#trimmed|sale'").toLongLong(), 50);

    struct Stop {
    };
    for (int stopAfter = 1; stopAfter < removed.size(); ++stopAfter) {
        start();
        int pieces = 0;
        EXPECT_THROW(retail.trim(
                         [&] {
                             if (++pieces == stopAfter) throw Stop{};
                         },
                         5),
                     Stop);
        EXPECT_NE(state(), whole) << stopAfter;
        qint64 taken = 0;
        for (int i = 0; i < stopAfter; ++i)
            taken += removed[i];
        EXPECT_EQ(count(), before - taken) << stopAfter;
        // a sale change gone before the plans all saw it is covered by the table's trimmed mark
        qint64 gone = 0;
        for (qint64 seq = 21; seq < 40; seq += 2)
            if (scalar("SELECT count(*) FROM BillChangeLog WHERE Seq = ?", {seq}).toInt() == 0) gone = seq;
        if (gone > 0)
            EXPECT_GE(scalar("SELECT Seq FROM BillRecheckMark WHERE PlanKey = '#trimmed|sale'").toLongLong(),
                      gone)
                << stopAfter;
        retail.trim({}, 5);
        EXPECT_EQ(state(), whole) << stopAfter;
    }
}

// A file whose lines hold their amounts but a stale tax (a file from an earlier make) has only the tax
// and net written: a write naming the amount or discount would run the monthly sales' trigger on every
// line for nothing. A line whose amount is stale still has every figure written.
TEST_F(BillBookTest, ARecomputeOfAStaleTaxLeavesTheAmountsUnwritten)
{
    struct Case {
        const char *name;
        BillPlan plan;
        const char *tax;
    } cases[] = {{"retail", BillPlan::retailSale(), "vat_amt"},
                 {"wholesale", BillPlan::wholesale(), "st_amt"}};
    for (const Case &c : cases) {
        exec("DELETE FROM sale");
        for (int i = 0; i < 3; ++i) {
            if (c.plan.arithmetic == BillPlan::Arithmetic::TaxInPrice)
                retailLine("7", "P", "1X15", 10.04 + i, 3 + i, 7.5, 12);
            else
                packLine("sale", "7", "TRADER", "S", 3 + i, 10.04 + i, 7.5, 12);
        }
        const BillBook book(c.plan);
        book.recomputeAll();
        const QString right = rowsOf("1");
        exec(QString("UPDATE sale SET %1 = 0").arg(c.tax));
        exec("DELETE FROM BillRecheckMark");
        exec("CREATE TEMP TABLE amounts (AutoNo INTEGER)");
        exec("CREATE TEMP TRIGGER tr_amounts AFTER UPDATE OF amt, disc_amt ON main.sale BEGIN "
             "INSERT INTO amounts VALUES (new.AutoNo); END");
        book.recomputeAll();
        EXPECT_EQ(rowsOf("1"), right) << c.name;
        EXPECT_EQ(scalar("SELECT count(*) FROM amounts").toInt(), 0) << c.name;

        exec(QString("UPDATE sale SET amt = 1, %1 = 0 WHERE AutoNo = (SELECT min(AutoNo) FROM sale)")
                 .arg(c.tax));
        exec("DELETE FROM BillRecheckMark");
        exec("DELETE FROM amounts");
        book.recomputeAll();
        EXPECT_EQ(rowsOf("1"), right) << c.name;
        EXPECT_EQ(scalar("SELECT count(*) FROM amounts").toInt(), 1) << c.name;
        exec("DROP TRIGGER temp.tr_amounts");
        exec("DROP TABLE temp.amounts");
    }
}

// The first opening of a screen after an upgrade finds nothing left to read: the upgrade (each sign-in)
// has brought every registered book's stored figures up to date, as the opening would have.
TEST_F(BillBookTest, TheUpgradeBringsEachRegisteredBookUpToDateBeforeItsScreenOpens)
{
    const BillPlan plans[] = {BillPlan::retailSale(), BillPlan::purchase(), BillPlan::wholesale()};
    for (const BillPlan &p : plans)
        BillBook::recomputeAtEveryUpgrade(p);
    const qint64 retail = retailLine("1", "P", "1X15", 30, 5);
    const qint64 purchase = packLine("purch", "2", "Acme", "P", 10, 25.5, 10, 12);
    const qint64 wholesale = packLine("sale", "3", "TRADER", "S", 3, 40, 5, 12);
    exec("DELETE FROM BillRecheckMark"); // as in a file from before the log
    const auto figures = [&] {
        return rowsOf(QString("AutoNo IN (%1, %2)").arg(retail).arg(wholesale)).toStdString() + "|" +
               scalar("SELECT amt || ':' || disc_amt || ':' || st_amt || ':' || net_amt FROM purch WHERE "
                      "AutoNo = ?",
                      {purchase})
                   .toString()
                   .toStdString();
    };
    const std::string stale = figures();

    ASSERT_TRUE(RunUpgradeSteps().ok());
    const std::string upgraded = figures();
    EXPECT_NE(upgraded, stale);
    for (const BillPlan &p : plans) {
        const auto changed = BillRecheck(p).changedBills();
        ASSERT_TRUE(changed.has_value()) << p.table.toStdString();
        EXPECT_TRUE(changed->isEmpty()) << p.table.toStdString();
    }

    // What the upgrade left is what the screens' own opening computes from scratch.
    exec("DELETE FROM BillRecheckMark");
    for (const BillPlan &p : plans)
        BillBook(p).recomputeAll();
    EXPECT_EQ(figures(), upgraded);
}

// The log keeps a bounded number of changes per table; a book that writes more than that (a purchase book's
// first recompute over years of bills) sends only the plans of its own table back to the start, never the
// counter's, whose opening would then read every sale line again.
TEST_F(BillBookTest, AFullLogOfOneTableDoesNotSendThePlansOfTheOtherBackToTheStart)
{
    const BillBook retail(BillPlan::retailSale());
    const BillBook purchase(BillPlan::purchase());
    const qint64 line = retailLine("1");
    packLine("purch", "2", "Acme", "P", 10, 25.5, 10, 12);
    retail.recomputeAll();
    purchase.recomputeAll();
    // A retail line changed behind the log's back: only a plan that starts over reads it again.
    exec("UPDATE sale SET amt = 1 WHERE AutoNo = ?", {line});
    exec("DELETE FROM BillChangeLog");

    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO "
         "BillChangeLog "
         "(TableName, Book, doc_no, dt) SELECT 'purch', '', '2', ? FROM n",
         {BillRecheck::KeptChanges + 10, DayIso});
    purchase.recomputeAll();
    EXPECT_LE(count("BillChangeLog", "TableName = 'purch'"), BillRecheck::KeptChanges);
    retail.recomputeAll();
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE AutoNo = ?", {line}).toDouble(), 1);

    // A purchase plan that had not seen those changes does start over.
    BillPlan other = BillPlan::purchase();
    other.returnedLinesKeepTax = !other.returnedLinesKeepTax;
    exec("INSERT INTO BillRecheckMark (PlanKey, Seq) VALUES (?, 1)", {BillRecheck(other).planKey()});
    EXPECT_FALSE(BillRecheck(other).changedBills().has_value());
}

// The pass over every line writes no note of its own: its plan's mark covers what it wrote, and a note per
// line would be millions to trim after a bulk change. The log still notes every later change, another plan
// of the same book that had seen everything starts over (it cannot learn of the rewrite from notes), and
// the plan of the other book of the table goes on from its mark.
TEST_F(BillBookTest, APassOverEveryLineLeavesNoNotesAndSendsOnlyTheOtherPlansOfItsBookBack)
{
    const BillPlan retailPlan = BillPlan::retailSale();
    BillPlan otherRetail = retailPlan;
    otherRetail.arithmetic = BillPlan::Arithmetic::TaxAdded;
    const BillPlan wholesalePlan = BillPlan::wholesale();
    for (const char *doc : {"1", "2", "3"})
        retailLine(doc);
    packLine("sale", "9", "TRADER", "S", 3, 40, 5, 12);
    {
        Sql::Transaction tx;
        BillRecheck(otherRetail).markSeen();
        BillRecheck(wholesalePlan).markSeen();
        tx.commit();
    }
    const QVariant newestBefore = scalar("SELECT seq FROM sqlite_sequence WHERE name = 'BillChangeLog'");

    BillBook(retailPlan).recomputeAll(); // no mark of its own: every line, and every retail line is stale
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND vat_amt = 0.96"), 0);
    EXPECT_EQ(count("BillChangeLog", "Seq > ?", {newestBefore}), 0);
    EXPECT_GT(scalar("SELECT seq FROM sqlite_sequence WHERE name = 'BillChangeLog'").toLongLong(),
              newestBefore.toLongLong());
    EXPECT_FALSE(BillRecheck(otherRetail).changedBills().has_value());
    const auto wholesale = BillRecheck(wholesalePlan).changedBills();
    ASSERT_TRUE(wholesale.has_value());
    EXPECT_TRUE(wholesale->isEmpty());
    const auto retail = BillRecheck(retailPlan).changedBills();
    ASSERT_TRUE(retail.has_value());
    EXPECT_TRUE(retail->isEmpty());

    // The update note is back: a later change of a line is noted for the plan.
    exec("UPDATE sale SET qty = 7 WHERE doc_no = '2' AND SaleKind = 'Retail'");
    const auto later = BillRecheck(retailPlan).changedBills();
    ASSERT_TRUE(later.has_value());
    ASSERT_EQ(later->size(), 1);
    EXPECT_EQ(later->first().docNo.toString(), "2");

    // A pass that finds every line true writes nothing and sends no plan back.
    BillBook(retailPlan).recomputeAll(); // bill 2, from its note
    {
        Sql::Transaction tx;
        BillRecheck(otherRetail).markSeen();
        tx.commit();
    }
    exec("DELETE FROM BillRecheckMark WHERE PlanKey = ?", {BillRecheck(retailPlan).planKey()});
    BillBook(retailPlan).recomputeAll();
    EXPECT_TRUE(BillRecheck(otherRetail).changedBills().has_value());
}

// Every retail line's tax changed outside the screens by one statement, with the program's triggers in
// place, on a shop whose log then holds more changes of the book than it keeps, or on a small shop many
// changes, more than a tenth of its lines: the opening and the sign-in take the pass over every line by
// dates, a piece at a time with its progress told, as for a file from before the log (bill by bill it would
// be one transaction of every line, with no progress told), write back exactly the lines the change made
// stale and no other book's, and leave the log trimmed.
TEST_F(BillBookTest, AnOutsideChangeBeyondTheLogsKeepIsBroughtUpToDateInPieces)
{
    struct Way {
        const char *name;
        bool signIn;  // the sign-in's upgrade; else the screen's opening, in pieces of 3 lines
        qint64 notes; // the change's notes besides those of the lines here
    } ways[] = {{"opening, beyond the keep", false, BillRecheck::KeptChanges},
                {"sign-in, beyond the keep", true, BillRecheck::KeptChanges},
                // a small shop: every line changed, far fewer notes than the log keeps
                {"opening, a small shop", false, BillRecheck::WholeAfterChanges},
                {"sign-in, a small shop", true, BillRecheck::WholeAfterChanges}};
    const BillPlan retailPlan = BillPlan::retailSale();
    const QString retailKey = "recheck " + BillRecheck(retailPlan).planKey();
    const QString wholesaleKey = "recheck " + BillRecheck(BillPlan::wholesale()).planKey();
    for (const Way &w : ways) {
        exec("DELETE FROM sale");
        exec("DELETE FROM BillChangeLog");
        exec("DELETE FROM BillRecheckMark");
        // three retail lines of uneven figures on each of four days (two in April, two in May), and a
        // wholesale bill on the first
        for (int day = 0; day < 4; ++day) {
            for (int i = 0; i < 3; ++i) {
                retailLine(QString::number(10 + day * 2 + i % 2), i == 2 ? "R" : "P", "1X15", 10.04 + i,
                           3 + i, 7.5, 12);
                exec("UPDATE sale SET dt = ? WHERE AutoNo = (SELECT max(AutoNo) FROM sale)",
                     {Day.addDays(day * 20).toString(Qt::ISODate)});
            }
        }
        packLine("sale", "9", "TRADER", "S", 3, 40.04, 5, 12); // its figures stale: the retail book leaves it
        const BillBook retail(retailPlan);
        retail.recomputeAll();
        const QString right = rowsOf("1");
        const QString stale =
            scalar("SELECT group_concat(AutoNo) FROM (SELECT AutoNo FROM sale WHERE SaleKind = "
                   "'Retail' AND vat_amt <> round(vat_amt, 2) ORDER BY AutoNo)")
                .toString();
        ASSERT_GE(stale.count(',') + 1, 6) << w.name;

        // The change; then the log as the same statement over more lines leaves it (the lines themselves
        // would make a slow test).
        exec("UPDATE sale SET vat_amt = round(vat_amt, 2) WHERE SaleKind = 'Retail'");
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO "
             "BillChangeLog (TableName, Book, doc_no, dt) SELECT 'sale', 'Retail', '10', ? FROM n",
             {w.notes, DayIso});
        ASSERT_NE(rowsOf("1"), right) << w.name;

        exec("CREATE TEMP TABLE written (AutoNo INTEGER)");
        exec("CREATE TEMP TRIGGER tr_written AFTER UPDATE ON main.sale BEGIN "
             "INSERT INTO written VALUES (new.AutoNo); END");
        QList<qint64> told; // done, total of each report
        if (w.signIn) {
            // the retail book's alone: the shown reports are its own
            RemoveUpgradeFollowUp("recheck " + BillRecheck(BillPlan::purchase()).planKey());
            RemoveUpgradeFollowUp(wholesaleKey);
            BillBook::recomputeAtEveryUpgrade(retailPlan);
            ASSERT_TRUE(RunUpgradeSteps([&](const QString &what, qint64 done, qint64 total) {
                            if (what.contains("sale") && total > 0) told << done << total;
                        }).ok())
                << w.name;
            RemoveUpgradeFollowUp(retailKey);
            // the retail book in one piece, told; the log's trim after it, told again
            ASSERT_GE(told.size(), 4) << w.name;
            EXPECT_EQ(told.mid(0, 2), QList<qint64>({13, 13})) << w.name;
        } else {
            retail.recomputeAll([&](qint64 done, qint64 total) { told << done << total; }, 3);
            // April's lines (the wholesale line counted with them), then May's; then the log's trim, told
            // after each piece of it
            ASSERT_GE(told.size(), 6) << w.name;
            EXPECT_EQ(told.mid(0, 4), QList<qint64>({7, 13, 13, 13})) << w.name;
        }
        EXPECT_EQ(rowsOf("1"), right) << w.name;
        EXPECT_EQ(
            scalar("SELECT group_concat(AutoNo) FROM (SELECT DISTINCT AutoNo FROM written ORDER BY AutoNo)")
                .toString(),
            stale)
            << w.name;
        // the log holds nothing any plan has still to see
        EXPECT_EQ(count("BillChangeLog"), 0) << w.name;
        const auto changed = BillRecheck(retailPlan).changedBills();
        ASSERT_TRUE(changed.has_value()) << w.name;
        EXPECT_TRUE(changed->isEmpty()) << w.name;
        exec("DROP TRIGGER temp.tr_written");
        exec("DROP TABLE temp.written");
    }
}

// After a bulk change the log holds millions of notes of one table: the trim finds each piece through the
// log's key (a stretch of sequence numbers), never through the index that leads with the table alone, which
// would read every note of the table again for each piece.
TEST_F(BillBookTest, ALogTrimReadsEachPieceByTheLogsKeyAlone)
{
    const BillRecheck retail(BillPlan::retailSale());
    // More sale changes than the log keeps, none seen by another plan: both kinds of piece are run.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO "
         "BillChangeLog (TableName, Book, doc_no, dt) SELECT 'sale', 'Retail', '10', ? FROM n",
         {BillRecheck::KeptChanges + 50, DayIso});
    exec("INSERT INTO BillRecheckMark (PlanKey, Seq) VALUES (?, 20), ('another plan', 10)",
         {retail.planKey()});
    QStringList statements;
    const QVariant overwrite = scalar("PRAGMA secure_delete");
    {
        const StatementLog log;
        retail.trim({}, 40);
        statements = log.texts.filter("BillChangeLog");
    }
    // The trim leaves its freed pages unwritten for itself alone: the connection overwrites as before.
    EXPECT_EQ(scalar("PRAGMA secure_delete"), overwrite);
    EXPECT_EQ(count("BillChangeLog"), BillRecheck::KeptChanges);
    EXPECT_EQ(count("BillChangeLog", "Seq <= 50"), 0);
    ASSERT_GE(statements.filter("DELETE").size(), 2);
    for (const QString &text : statements) {
        sqlite3_stmt *plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(Sql::handleOf(), ("EXPLAIN QUERY PLAN " + text).toUtf8().constData(), -1,
                                     &plan, nullptr),
                  SQLITE_OK)
            << text.toStdString();
        QStringList steps;
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
        const QString planText = steps.join(" | ");
        EXPECT_FALSE(planText.contains("ix_billchangelog_book (TableName=?)")) << text.toStdString() << "\n"
                                                                               << planText.toStdString();
    }
}
