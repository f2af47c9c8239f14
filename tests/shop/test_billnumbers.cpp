// A bill's number is stored without the blanks typed before or after it, by every store that writes one:
// the purchase screens', the wholesale screens', the counters', the purchase round-off and the bill change.
// The screen that still shows the blank in its box finds the bill it stored, and a line saved into a bill
// an earlier build stored with the blank joins that bill, which then carries the number without it.
#include "support/korvanetest.h"

#include "billing/billbook.h"
#include "billing/billline.h"
#include "billing/purchasestore.h"
#include "billing/roundoff.h"
#include "core/sql.h"
#include "legacy/sale/legacysalestore.h"
#include "legacy/wholesale/oldestwholesalestore.h"
#include "sale/salebillstore.h"
#include "wholesale/wholesalestore.h"

#include <functional>

namespace
{
const QDate Day(2026, 4, 4);

// One store, the book it writes, and one line of it saved under a number as the screen hands it over.
struct Store {
    const char *name;
    BillPlan plan;
    QString party, kind; // the bill's key besides number and date, where the book keys by them
    std::function<void(const QString &docNo)> save;
    const char *earlierLine; // a line of the book as an earlier build stored it, its number bound
};

BillLine purchaseOrWholesaleLine(const QString &docNo, const QString &party, const QString &kind)
{
    BillLine l;
    l.dt = Day;
    l.docNo = docNo;
    l.type = "Credit";
    l.party = party;
    l.item = "AMOXY 500";
    l.qty = 2;
    l.rate = 50;
    l.batchNo = "AX1";
    l.amt = 100;
    l.net = 112;
    l.stPer = 12;
    l.stAmt = 12;
    l.entryType = kind;
    l.pack = "1X10";
    l.mrp = 80;
    l.docType = "B";
    return l;
}

const Store Stores[] = {
    {"Purchase Entry and the earlier purchase screens", BillPlan::purchase(), "Acme Supplies", "P",
     [](const QString &docNo) {
         PurchaseStore().saveLine(purchaseOrWholesaleLine(docNo, "Acme Supplies", "P"), 0);
     },
     "INSERT INTO purch (doc_no, dt, emp_id, item_nm, qty, rate, amt, EntryType, DocType) "
     "VALUES (?, '2026-04-04', 'Acme Supplies', 'AMOXY 500', 1, 50, 50, 'P', 'B')"},
    {"Whole Sale Entry and the earlier GST wholesale screen", BillPlan::wholesale(), "", "S",
     [](const QString &docNo) {
         WholesaleStore().saveLine(purchaseOrWholesaleLine(docNo, "Ravi Medicals", "S"), "3004", "Medico", 0);
     },
     "INSERT INTO sale (doc_no, dt, emp_id, item_nm, qty, rate, amt, EntryType, SaleKind) "
     "VALUES (?, '2026-04-04', 'Ravi Medicals', 'AMOXY 500', 1, 50, 50, 'S', 'Wholesale')"},
    {"the oldest wholesale screen", BillPlan::oldestWholesale(), "", "",
     [](const QString &docNo) {
         OldestWholesaleStore::Line l;
         l.docNo = docNo;
         l.dt = Day;
         l.party = "Ravi Medicals";
         l.item = "AMOXY 500";
         l.pack = "1X10";
         l.batch = "AX1";
         l.qty = 2;
         l.rate = 50;
         l.amt = 100;
         l.kind = "P";
         OldestWholesaleStore().save(l, 0, true);
     },
     "INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, qty, Rate, amt, entrytype) "
     "VALUES (?, '2026-04-04', 'Ravi Medicals', 'AMOXY 500', 1, 50, 50, 'P')"},
    {"the counter", BillPlan::retailSale(), "", "",
     [](const QString &docNo) {
         const SaleBillStore store{BillBook(BillPlan::retailSale())};
         SaleBillStore::Line l;
         l.docNo = docNo;
         l.date = Day;
         l.type = "Cash";
         l.item = "AMOXY 500";
         l.batch = "AX1";
         l.pack = "1X10";
         l.entryType = "P";
         l.qty = 2;
         l.rate = 8;
         l.amt = 16;
         l.vatPer = 12;
         store.saveLine(l);
         store.finishBill(docNo, Day, "Cash", "", "");
     },
     "INSERT INTO sale (doc_no, dt, item_nm, qty, rate, amt, EntryType, type, SaleKind) "
     "VALUES (?, '2026-04-04', 'AMOXY 500', 1, 8, 8, 'P', 'Cash', 'Retail')"},
    {"the earlier retail screens", BillPlan::retailSale(), "", "",
     [](const QString &docNo) {
         const LegacySaleStore store(LegacySaleVariant::previous());
         LegacySaleStore::Line l;
         l.docNo = docNo;
         l.date = Day;
         l.type = "Cash";
         l.item = "AMOXY 500";
         l.batch = "AX1";
         l.pack = "1X10";
         l.entryType = "P";
         l.qty = 2;
         l.rate = 8;
         l.amt = 16;
         l.netAmt = 16;
         store.insert(l);
         store.finish({docNo, Day}, {"Cash", "", "", 0});
     },
     "INSERT INTO sale (doc_no, dt, item_nm, qty, rate, amt, EntryType, type, SaleKind) "
     "VALUES (?, '2026-04-04', 'AMOXY 500', 1, 8, 8, 'P', 'Cash', 'Retail')"},
};

class BillNumbers : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        exec("INSERT INTO party (emp_id, Party_Code) VALUES ('Acme Supplies', 'A01')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN) VALUES "
             "('AMOXY 500', '1X10', 50, 75, 80, 12, '3004')");
    }
    // The numbers the book's table holds, each in brackets, in the order stored.
    QString numbers(const BillPlan &plan)
    {
        return scalar(QStringLiteral("SELECT group_concat('[' || doc_no || ']') FROM (SELECT doc_no FROM %1 "
                                     "ORDER BY rowid)")
                          .arg(plan.table))
            .toString();
    }
    int linesFound(const Store &s, const QString &docNo)
    {
        return int(BillBook(s.plan).lines({docNo, Day, s.party, s.kind}).size());
    }
};

TEST_F(BillNumbers, EachStoreWritesTheNumberWithoutBlanks)
{
    for (const Store &s : Stores) {
        SCOPED_TRACE(s.name);
        for (const QString &typed :
             {QStringLiteral("G-2 "), QStringLiteral(" G-2"), QStringLiteral("  G-2  ")}) {
            SCOPED_TRACE(typed.toStdString());
            exec(QStringLiteral("DELETE FROM %1").arg(s.plan.table));
            s.save(typed);
            EXPECT_EQ(numbers(s.plan), "[G-2]");
            // The screen's box still shows the number as typed: the bill it finds is the one stored.
            EXPECT_EQ(linesFound(s, typed), 1);
            EXPECT_EQ(linesFound(s, "G-2"), 1);
            // A second line typed the other way joins the same bill.
            s.save("G-2");
            EXPECT_EQ(numbers(s.plan), "[G-2],[G-2]");
            EXPECT_EQ(linesFound(s, typed), 2);
        }
    }
}

// An earlier build stored the number as typed, "G-2 ": the screen's list gives the bill so, and a line
// saved into it joins it; the bill then carries its number without the blank, every line of it.
TEST_F(BillNumbers, ALineSavedIntoABillStoredWithABlankJoinsIt)
{
    for (const Store &s : Stores) {
        SCOPED_TRACE(s.name);
        exec(QStringLiteral("DELETE FROM %1").arg(s.plan.table));
        exec(s.earlierLine, {"G-2 "});
        ASSERT_EQ(linesFound(s, "G-2 "), 1);
        s.save("G-2 ");
        EXPECT_EQ(numbers(s.plan), "[G-2],[G-2]");
        EXPECT_EQ(linesFound(s, "G-2 "), 2);
        EXPECT_EQ(linesFound(s, "G-2"), 2);
    }
    // The purchase bill's total is worked out over both lines: 50 + 112, in whole rupees on each.
    EXPECT_EQ(count("purch", "net_amt = 162"), 2);
}

// The purchase bill's rounding and special discount rows are stored under the number without blanks,
// beside its lines, and replace the rows an earlier build stored under the number with the blank.
TEST_F(BillNumbers, ThePurchaseRoundOffIsStoredUnderTheNumberWithoutBlanks)
{
    exec("INSERT INTO PurchRound (doc_no, Dt, emp_id, Amt) VALUES ('G-2 ', '2026-04-04', 'Acme Supplies', "
         "0.4)");
    RoundOff::store({"G-2 ", Day, "Acme Supplies", "P"}, 0.5, 10);
    EXPECT_EQ(scalar("SELECT group_concat('[' || doc_no || '] ' || Amt) FROM PurchRound").toString(),
              "[G-2] 0.5");
    EXPECT_EQ(scalar("SELECT group_concat('[' || doc_no || '] ' || Amt) FROM PurchSplDisc").toString(),
              "[G-2] 10");
}

// The bill change frame gives a bill the new number as stored, its round-off rows with it.
TEST_F(BillNumbers, ABillChangedToANumberWithABlankTakesItWithout)
{
    const BillBook purchases(BillPlan::purchase());
    PurchaseStore().saveLine(purchaseOrWholesaleLine("G-2", "Acme Supplies", "P"), 0);
    RoundOff::store({"G-2", Day, "Acme Supplies", "P"}, 0.5, std::nullopt);
    ASSERT_EQ(purchases.change({"G-2", Day, "Acme Supplies", "P"}, " G-9 ", Day, "Acme Supplies"),
              BillBook::Change::Changed);
    EXPECT_EQ(numbers(BillPlan::purchase()), "[G-9]");
    EXPECT_EQ(scalar("SELECT '[' || doc_no || ']' FROM PurchRound").toString(), "[G-9]");

    // Changed back to its own number with a blank: its own key, so nothing is taken.
    EXPECT_EQ(purchases.change({"G-9", Day, "Acme Supplies", "P"}, "G-9 ", Day, "Acme Supplies"),
              BillBook::Change::Changed);
    EXPECT_EQ(numbers(BillPlan::purchase()), "[G-9]");
}
} // namespace
