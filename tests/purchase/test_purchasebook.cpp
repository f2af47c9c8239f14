/*
 * Checks how purchase bills are stored and totalled, straight against the database and without a
 * screen. Most tests build lines with one helper, save them through the store, then read the
 * purchase table back with SQL or ask the bill book for totals, bill lists and lines. A bill is
 * known by number, date, supplier and entry kind together, and each saved line of a purchase or
 * return bill carries the whole bill's total, so one save or delete also changes its sibling
 * lines. Round-off rows, expiry texts and batch stock are checked alongside, because they hang on
 * the same bills and batches.
 */
#include "billing/billarithmetic.h"
#include "billing/billbook.h"
#include "billing/stockmovements.h"
#include "billing/purchaseexpiry.h"
#include "billing/purchasestore.h"
#include "billing/roundoff.h"
#include "support/korvanetest.h"

#include "core/apperror.h"
#include "core/dates.h"

namespace {
// The figures the purchase screen hands over with a line: amount, discount, tax and the line's own net in
// whole rupees, worked out by hand for each line.
struct Figures {
    double amt, discAmt, stAmt, net;
};
// Fills what the tests do not vary with fixed values that some of them count on: pack "10" makes
// 10 strips 100 loose units, and batch "B1" is what the batch and stock checks look up. The
// figures in f are copied in as they stand, so a test can hand over amounts that differ from what
// the save should store.
BillLine line(const QString &docNo, const QString &party, const QString &item, double qty, double rate,
              double discPer, double taxPer, const Figures &f, const QString &kind = "P")
{
    BillLine l;
    l.dt = QDate(2026, 4, 1);
    l.docNo = docNo;
    l.type = "Cash";
    l.party = party;
    l.item = item;
    l.qty = qty;
    l.rate = rate;
    l.batchNo = "B1";
    l.expiry = QDate(2027, 3, 28);
    l.discPer = discPer;
    l.stPer = taxPer;
    l.amt = f.amt;
    l.discAmt = f.discAmt;
    l.stAmt = f.stAmt;
    l.net = f.net;
    l.entryType = kind;
    l.pack = "10";
    l.docType = "B";
    l.lrDt = Dates::blankTransportDate();
    return l;
}
// Uses the same fixed date as the line helper. The two dates must change together, or the key no
// longer finds the bills the helper's lines were saved under.
BillKey key(const QString &docNo, const QString &party, const QString &kind = "P")
{
    return {docNo, QDate(2026, 4, 1), party, kind};
}
} // namespace

// Several tests count whole tables, for example exactly one row in purch, so each test has to
// start with those tables empty.
class PurchaseBook : public KorvaneTest {};

TEST_F(PurchaseBook, LineArithmeticOfAPurchaseAndAReturnLine)
{
    struct Case {
        double qty, rate, disc, tax, given;
        double amt, discAmt, taxAmt, net;
    } cases[] = {
        {10, 25.50, 10, 12, 0, 255, 25.5, 27.54, 257},
        {10, 12.5, 10, 12, 0, 125, 12.5, 13.5, 126},
        {-5, 10, 0, 0, 3.5, -50, 0, 3.5, -46}, // a return keeps the tax amount it was given
    };
    for (const auto &c : cases) {
        // The rate is not passed on: the amount goes in ready made and the rate serves only the
        // failure text. First case: 255 less 25.5 is 229.5, 12 % of that is 27.54, and 257.04
        // becomes 257. Third case: -50 + 3.5 is -46.5 and must come out as -46, not -47.
        const auto r =
            BillArithmetic::addedAtCounter(BillPlan::purchase(), c.qty, c.amt, c.disc, 0, c.tax, c.given);
        EXPECT_DOUBLE_EQ(r.amount, c.amt);
        EXPECT_DOUBLE_EQ(r.discount, c.discAmt);
        EXPECT_DOUBLE_EQ(r.tax, c.taxAmt);
        EXPECT_DOUBLE_EQ(r.net, c.net) << c.qty << " x " << c.rate;
    }
    // The wholesale counter keeps a line's net as it comes.
    EXPECT_DOUBLE_EQ(BillArithmetic::addedAtCounter(BillPlan::wholesale(), 1, 100.4, 0, 0, 0, 0).net, 100.4);
}

TEST_F(PurchaseBook, SaveWritesStockQtyAndRoundedBillTotalIntoEveryLine)
{
    PurchaseStore store;
    // The last argument is the id of the line being replaced; 0 adds a new line.
    store.saveLine(line("7", "Acme", "Para", 10, 25.50, 10, 12, {255, 25.5, 27.54, 257}), 0);
    store.saveLine(line("7", "Acme", "Crocin", 1, 100.40, 0, 0, {100.4, 0, 0, 100}), 0);
    store.saveLine(line("7", "Acme", "Dolo", 1, 50, 0, 0, {50, 0, 0, 50}), 0);
    // 10 strips of pack 10 are stored as 100 loose units.
    EXPECT_EQ(scalar("SELECT StockQty FROM purch WHERE item_nm = 'Para'").toDouble(), 100);
    EXPECT_EQ(count("purch", "net_amt = 407"), 3); // 257.04 + 100.40 + 50 rounded to rupees
    const auto sums = BillBook(BillPlan::purchase()).totals(key("7", "Acme"));
    EXPECT_DOUBLE_EQ(sums.tax, 27.54);
    EXPECT_DOUBLE_EQ(sums.disc, 25.5);
    EXPECT_DOUBLE_EQ(*sums.total, 407);
}

TEST_F(PurchaseBook, WholeNumberLinesKeepTheirPaisaInEveryStoredAmount)
{
    // Quantities, rates and per cents stored as whole numbers must not be divided as whole numbers.
    struct Case {
        const char *docNo, *kind;
        double qty, rate, disc, tax;
        Figures given;
        // The first two are the stored figures, which may differ from those handed over. W5 is
        // given no discount, yet 10 % of -15 must be stored as -1.5; its total of -13.5 then goes
        // to -14. Together with -46.5 going to -46 in the arithmetic test, this fits a half rupee
        // going to the even one.
        double discAmt, taxAmt, savedNet, loadedNet; // bill total after the line save, after the screen load
    } cases[] = {
        // The screen's opening writes a purchase bill's total in whole rupees as the save did, so a
        // reopened bill shows the total its save showed.
        {"W1", "P", 12, 55, 0, 12, {660, 0, 79.2, 739}, 0, 79.2, 739, 739},
        {"W2", "P", 1, 55, 0, 12, {55, 0, 6.6, 62}, 0, 6.6, 62, 62},
        {"W3", "P", 3, 55, 5, 0, {165, 8.25, 0, 157}, 8.25, 0, 157, 157},
        {"W4", "R", 1, 55, 0, 12, {55, 0, 6.6, 62}, 0, 6.6, 61.6, 61.6}, // a return's total is never rounded
        {"W5", "P", -3, 5, 10, 0, {-15, 0, 0, -15}, -1.5, 0, -14, -14},  // a line returned inside a bill
    };
    PurchaseStore store;
    // All bills are saved before the first check, so each bill's figures must also survive the
    // saves of the others.
    for (const auto &c : cases)
        store.saveLine(line(c.docNo, "Acme", "Para", c.qty, c.rate, c.disc, c.tax, c.given, c.kind), 0);
    for (const auto &c : cases) {
        const QVariantList bill{c.docNo};
        EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM purch WHERE doc_no = ?", bill).toDouble(), c.discAmt)
            << c.docNo;
        // The tolerance allows for binary fractions such as 79.2, yet is far too small to let a
        // figure rounded to paisa or rupees pass for an unrounded one.
        EXPECT_NEAR(scalar("SELECT st_amt FROM purch WHERE doc_no = ?", bill).toDouble(), c.taxAmt, 1e-9)
            << c.docNo;
        EXPECT_NEAR(scalar("SELECT net_amt FROM purch WHERE doc_no = ?", bill).toDouble(), c.savedNet, 1e-9)
            << c.docNo;
    }
    // Rewrites the totals of the whole table, as opening the screen does. The expected totals
    // equal those after the save, so the two ways of totalling must agree, including on leaving W4
    // at 61.6.
    BillBook(BillPlan::purchase()).recomputeAll();
    for (const auto &c : cases) {
        const QVariantList bill{c.docNo};
        EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM purch WHERE doc_no = ?", bill).toDouble(), c.discAmt)
            << c.docNo;
        EXPECT_NEAR(scalar("SELECT net_amt FROM purch WHERE doc_no = ?", bill).toDouble(), c.loadedNet, 1e-9)
            << c.docNo;
    }
}

TEST_F(PurchaseBook, UnevenLinesStoreTheirFiguresUnroundedAndRoundTheBillOnce)
{
    // What the screen hands over (figures rounded to paisa, nets to rupees) is not what is kept: each line
    // keeps its discount and tax unrounded, and the bill total is rounded once, from their sum.
    //   7 x 12.35 = 86.45, less 7.5 % = 6.48375, 12 % on 79.96625 = 9.59595
    //   3 x 10.04 = 30.12, 12 % = 3.6144
    //   bill: 79.96625 + 9.59595 + 30.12 + 3.6144 = 123.2966, a purchase bill 123, a return 123.2966
    for (const char *kind : {"P", "R"}) {
        // Both passes use bill U1 with the same date and supplier, and the first pass's lines stay
        // in the table. The entry kind alone separates the two bills, which is why the queries
        // below filter on it.
        PurchaseStore store;
        store.saveLine(line("U1", "Acme", "Para", 7, 12.35, 7.5, 12, {86.45, 6.48, 9.6, 90}, kind), 0);
        store.saveLine(line("U1", "Acme", "Dolo", 3, 10.04, 0, 12, {30.12, 0, 3.61, 34}, kind), 0);
        // Ends in an open comparison; each query appends the quoted medicine name.
        const QString bill = QStringLiteral("EntryType = '%1' AND item_nm = ").arg(kind);
        EXPECT_NEAR(scalar("SELECT disc_amt FROM purch WHERE " + bill + "'Para'").toDouble(), 6.48375, 1e-9);
        EXPECT_NEAR(scalar("SELECT st_amt FROM purch WHERE " + bill + "'Para'").toDouble(), 9.59595, 1e-9);
        EXPECT_NEAR(scalar("SELECT st_amt FROM purch WHERE " + bill + "'Dolo'").toDouble(), 3.6144, 1e-9);
        const double total = QString(kind) == "P" ? 123 : 123.2966;
        EXPECT_EQ(count("purch", "EntryType = ? AND abs(net_amt - ?) < 1e-9", {kind, total}), 2) << kind;
        const auto sums = BillBook(BillPlan::purchase()).totals(key("U1", "Acme", kind));
        // The totals give discount and tax to the paisa, 6.48 for a stored 6.48375, while the
        // stored lines keep the longer figures.
        EXPECT_DOUBLE_EQ(sums.disc, 6.48) << kind;
        EXPECT_DOUBLE_EQ(sums.tax, 13.21) << kind; // 9.59595 + 3.6144 = 13.21035
        EXPECT_NEAR(*sums.total, total, 1e-9) << kind;
    }
    // The screen's opening writes each bill's total as its save did: the purchase bill's in whole
    // rupees, the return's unrounded, so a reopened bill shows what its save showed.
    BillBook(BillPlan::purchase()).recomputeAll();
    EXPECT_EQ(count("purch", "EntryType = 'P' AND net_amt = 123"), 2);
    EXPECT_EQ(count("purch", "EntryType = 'R' AND abs(net_amt - 123.2966) < 1e-9"), 2);
}

TEST_F(PurchaseBook, TwoSuppliersWithTheSameBillNumberKeepTheirOwnTotals)
{
    PurchaseStore store;
    store.saveLine(line("7", "Acme", "Para", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    auto other = line("7", "Zeta", "Para", 1, 40, 0, 0, {40, 0, 0, 40});
    // A different payment type on the second supplier's bill shows whether saving it overwrites
    // the header fields of the first supplier's lines.
    other.type = "Credit";
    store.saveLine(other, 0);
    EXPECT_EQ(scalar("SELECT net_amt FROM purch WHERE emp_id = 'Acme'").toDouble(), 100);
    EXPECT_EQ(scalar("SELECT net_amt FROM purch WHERE emp_id = 'Zeta'").toDouble(), 40);
    EXPECT_EQ(scalar("SELECT type FROM purch WHERE emp_id = 'Acme'").toString(), "Cash"); // header copy kept apart

    // The load's whole-table totals keep them apart too, in whole rupees as the save writes them.
    store.saveLine(line("7", "Acme", "Crocin", 1, 0.6, 0, 0, {0.6, 0, 0, 1}), 0);
    BillBook(BillPlan::purchase()).recomputeAll();
    EXPECT_EQ(count("purch", "emp_id = 'Acme' AND net_amt = 101"), 2);
    EXPECT_EQ(scalar("SELECT net_amt FROM purch WHERE emp_id = 'Zeta'").toDouble(), 40);
}

TEST_F(PurchaseBook, ReturnsAreUnroundedAndSamplesKeepTheirOwnNets)
{
    PurchaseStore store;
    store.saveLine(line("R1", "Acme", "Para", 1, 100.4, 0, 0, {100.4, 0, 0, 100}, "R"), 0);
    store.saveLine(line("R1", "Acme", "Dolo", 1, 50, 0, 0, {50, 0, 0, 50}, "R"), 0);
    // The nets handed over add up to 150, so 150.4 can only come from the unrounded figures.
    EXPECT_EQ(count("purch", "EntryType = 'R' AND abs(net_amt - 150.4) < 0.001"), 2);
    store.saveLine(line("S1", "Acme", "Para", 1, 40, 0, 0, {40, 0, 0, 40}, "S"), 0);
    store.saveLine(line("S1", "Acme", "Dolo", 1, 60, 0, 0, {60, 0, 0, 60}, "S"), 0);
    // Unlike other kinds, a sample line keeps its own net instead of the bill total of 100. The
    // total is still available by adding the lines, as the next check shows.
    EXPECT_EQ(scalar("SELECT group_concat(net_amt) FROM purch WHERE EntryType = 'S'").toString(), "40,60");
    EXPECT_DOUBLE_EQ(*BillBook(BillPlan::purchase()).totals(key("S1", "Acme", "S")).total, 100);
}

TEST_F(PurchaseBook, NegativeLineKeepsItsTaxThroughTheRecompute)
{
    PurchaseStore store;
    store.saveLine(line("9", "Acme", "Para", -2, 10, 10, 0, {-20, -2, 1.5, -16}), 0);
    // The line's tax per cent is 0, so a tax worked out again from it would be 0. The 1.5 survives
    // only if a negative line keeps the tax it was given.
    EXPECT_EQ(scalar("SELECT st_amt FROM purch").toDouble(), 1.5);
    EXPECT_EQ(scalar("SELECT amt FROM purch").toDouble(), -20);
    EXPECT_EQ(scalar("SELECT disc_amt FROM purch").toDouble(), -2);
}

TEST_F(PurchaseBook, ReplacingThePickedLineAndDeletingRefreshTheTotal)
{
    PurchaseStore store;
    const qint64 a = store.saveLine(line("7", "Acme", "Para", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    store.saveLine(line("7", "Acme", "Dolo", 1, 50, 0, 0, {50, 0, 0, 50}), 0);
    // Passing the first line's id swaps that line for the new one: still two lines, and 200 + 50
    // gives 250 in both. The id returned here is the one to use for the line from now on.
    const qint64 b = store.saveLine(line("7", "Acme", "Para", 2, 100, 0, 0, {200, 0, 0, 200}), a);
    EXPECT_EQ(count("purch"), 2);
    EXPECT_EQ(count("purch", "net_amt = 250"), 2);
    // The key names the bill whose remaining lines need a new total, here 50.
    store.deleteLine(b, key("7", "Acme"));
    EXPECT_EQ(count("purch"), 1);
    EXPECT_EQ(scalar("SELECT net_amt FROM purch").toDouble(), 50);
}

TEST_F(PurchaseBook, AFailedSaveWritesNothing)
{
    PurchaseStore store;
    const qint64 a = store.saveLine(line("7", "Acme", "Para", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    // SQLite's ABORT undoes only the failing statement. If the save removes the old line before
    // inserting, it must roll that back itself, or the replaced line would be lost.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON purch WHEN new.item_nm = 'Bad' BEGIN SELECT raise(ABORT, 'no'); END");
    EXPECT_THROW(store.saveLine(line("7", "Acme", "Bad", 1, 1, 0, 0, {1, 0, 0, 1}), a), DbError);
    EXPECT_EQ(count("purch", "AutoNo = ?", {a}), 1); // the line being replaced is still there
}

TEST_F(PurchaseBook, DuplicateCountAndBatchOfAnotherMedicine)
{
    PurchaseStore store;
    store.saveLine(line("7", "Acme", "Para", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    EXPECT_EQ(PurchaseStore::countBill(key("7", "Acme")), 1);
    EXPECT_EQ(PurchaseStore::countBill(key("7", "Zeta")), 0);
    EXPECT_EQ(PurchaseStore::countBill(key("7", "Acme", "R")), 0);
    // The lower-case "b1" must match the stored "B1", so the comparison ignores case. The medicine
    // that owns the batch does not count as another one, as the next line checks.
    EXPECT_TRUE(PurchaseStore::batchUsedByOtherItem("b1", "Dolo"));
    EXPECT_FALSE(PurchaseStore::batchUsedByOtherItem("B1", "Para"));
}

TEST_F(PurchaseBook, SearchListsBillsOfOneKindAndLoadsThemBySupplier)
{
    PurchaseStore store;
    store.saveLine(line("9", "Acme", "Para", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    store.saveLine(line("10", "Acme", "Para", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    store.saveLine(line("10", "Zeta", "Dolo", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    store.saveLine(line("11", "Acme", "Dolo", 1, 100, 0, 0, {100, 0, 0, 100}, "R"), 0);
    const BillBook s(BillPlan::purchase());
    // Number 10 is listed twice, once per supplier, and the return bill 11 is left out: three
    // bills.
    const auto bills = s.bills("P");
    ASSERT_EQ(bills.size(), 3);
    // by date, then in the order the bills were begun: 9 before 10, never the number as text
    EXPECT_EQ(bills[0].docNo, "9");
    EXPECT_EQ(bills[1], key("10", "Acme"));
    EXPECT_EQ(bills[2], key("10", "Zeta"));
    EXPECT_EQ(s.bills("R").size(), 1);
    const auto lines = s.lines(key("10", "Zeta"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value("item_nm").toString(), "Dolo");
}

TEST_F(PurchaseBook, BillChangeMovesLinesAndRoundOffRowsOfThatSupplierOnly)
{
    PurchaseStore store;
    store.saveLine(line("7", "Acme", "Para", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    store.saveLine(line("7", "Zeta", "Para", 1, 100, 0, 0, {100, 0, 0, 100}), 0);
    // The first amount is the round-off, kept in PurchRound, and the second the special discount,
    // kept in PurchSplDisc. Both rows must follow the bill when it is renumbered.
    RoundOff::store(key("7", "Acme"), 0.5, 10);
    EXPECT_EQ(BillBook(BillPlan::purchase()).change(key("7", "Acme"), "77", QDate(2026, 4, 2), "Beta"),
              BillBook::Change::Changed);
    EXPECT_EQ(count("purch", "doc_no = '77' AND dt = '2026-04-02' AND emp_id = 'Beta'"), 1);
    EXPECT_EQ(count("purch", "doc_no = '7' AND emp_id = 'Zeta'"), 1);
    EXPECT_EQ(count("PurchRound", "doc_no = '77' AND Dt = '2026-04-02' AND emp_id = 'Beta' AND Amt = 0.5"), 1);
    EXPECT_EQ(count("PurchSplDisc", "doc_no = '77' AND Amt = 10"), 1);
}

TEST_F(PurchaseBook, RoundOffKeepsOneRowPerBillAndFormatsLikeTheLabels)
{
    RoundOff::store(key("7", "Acme"), 0.5, 10);
    // A second store for the same bill replaces both amounts rather than adding rows or summing
    // them.
    RoundOff::store(key("7", "Acme"), -0.75, 3);
    EXPECT_EQ(count("PurchRound"), 1);
    EXPECT_EQ(scalar("SELECT Amt FROM PurchRound").toDouble(), -0.75);
    EXPECT_EQ(scalar("SELECT Amt FROM PurchSplDisc").toDouble(), 3);
    // The format has no zero before the point, puts the minus sign ahead of it, and uses no
    // thousands separator.
    EXPECT_EQ(RoundOff::format00(0), ".00");
    EXPECT_EQ(RoundOff::format00(0.5), ".50");
    EXPECT_EQ(RoundOff::format00(-0.75), "-.75");
    EXPECT_EQ(RoundOff::format00(1234.5), "1234.50");
}

TEST_F(PurchaseBook, ExpiryTexts)
{
    // A readable month and year gets day 28, and a two-digit year is taken as 20xx. Blank,
    // masked-empty or impossible input falls back to 01/01/2059, as does a month typed with one
    // digit.
    struct Case {
        const char *typed, *stored;
    } cases[] = {{"03/27__", "28/03/2027"}, {"03/2027", "28/03/2027"}, {"__/____", "01/01/2059"},
                 {"", "01/01/2059"},        {"13/2027", "01/01/2059"}, {"3/2027_", "01/01/2059"}};
    for (const auto &c : cases)
        EXPECT_EQ(PurchaseExpiry::checked(PurchaseExpiry::dateText(c.typed)), c.stored) << c.typed;
    // The fallback date stands for no expiry, so it is shown as an empty text and not as 01/2059.
    EXPECT_EQ(PurchaseExpiry::monthYearOf("01/01/2059"), "");
    EXPECT_EQ(PurchaseExpiry::monthYearOf("28/02/2021"), "02/2021");
}

TEST_F(PurchaseBook, PurchasedBatchStockInLooseUnits)
{
    PurchaseStore store;
    store.saveLine(line("7", "Acme", "Para", 10, 25.5, 0, 0, {255, 0, 0, 255}), 0); // pack 10: 100 tablets
    auto ret = line("8", "Acme", "Para", 2, 25.5, 0, 0, {51, 0, 0, 51}, "R");
    store.saveLine(ret, 0);
    store.saveLine(line("9", "Acme", "Para", 5, 25.5, 0, 0, {127.5, 0, 0, 128}, "S"),
                   0); // samples do not count
    // Sale quantities are already loose units and are not multiplied by the pack: 15 sold here, 3
    // returned below.
    exec("INSERT INTO sale (item_nm, batch_no, qty, EntryType, SaleKind) VALUES ('Para', 'B1', 15, 'P', "
         "'Retail')");
    exec("INSERT INTO sale (item_nm, batch_no, qty, EntryType, SaleKind) VALUES ('Para', 'B1', 3, 'R', "
         "'Retail')");
    const auto batches = StockMovements::batchesInStock("Para");
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].batchNo, "B1");
    // 100 bought, 2 strips of 10 sent back, 15 sold and 3 returned by customers leave 68; the 5
    // sample strips would have added 50.
    EXPECT_DOUBLE_EQ(batches[0].stock, 100 - 20 - 15 + 3);
    EXPECT_DOUBLE_EQ(StockMovements::ofBatch("Para", "B1").toDouble(), 68);
    EXPECT_TRUE(StockMovements::batchesInStock("Dolo").isEmpty());
}
