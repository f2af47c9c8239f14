/*
 * Checks the retail counter's sums, stock figures, bill store and medicine search against a test
 * database. Rows go in either as plain SQL or through the store's saveLine; the code under test
 * then runs, and the results are read back with scalar queries. The bill tests tie three workings
 * together: the counter's BillArithmetic, the SQL of finishBill, and recomputeAll must agree on
 * the same line. Several tests also plant wholesale rows beside the retail ones, because both
 * kinds share the sale table. The counts expected assume that each test starts with empty tables.
 */
#include "billing/buyerdoctorbook.h"
#include "sale/itemlookup.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "billing/packunits.h"
#include "sale/salebillstore.h"
#include "billing/salestock.h"
#include "support/korvanetest.h"

#include "billing/billbook.h"

#include "core/likepattern.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/numbers.h"

// Shared row builders and the one store the bill tests work through. The helpers write rows
// straight to the tables, so a test can plant kinds and entry types that a retail store would not
// save itself.
class SaleStore : public KorvaneTest {
protected:
    // A null deal is stored as NULL, which lets a test cover a purchase line without free goods;
    // entryType defaults to P, and R marks a purchase return.
    void purchase(const QString &item, const QString &batch, double qty, QVariant deal, const QString &pack,
                  const QString &dt, const QString &entryType = "P")
    {
        exec("INSERT INTO purch (item_nm, batch_no, qty, deal, pack, dt, EntryType) VALUES (?,?,?,?,?,?,?)",
             {item, batch, qty, deal, pack, dt, entryType});
    }
    // Pack and rate are fixed at 10, so a retail qty is in tablets while a wholesale qty of 1
    // stands for ten of them.
    void saleRow(const QString &item, const QString &batch, double qty, const QString &dt, const QString &entryType,
                 const QString &kind = "Retail", const QString &docNo = "1")
    {
        exec("INSERT INTO sale (doc_no, item_nm, batch_no, qty, dt, EntryType, SaleKind, pack, rate) "
             "VALUES (?,?,?,?,?,?,?,'10',10)",
             {docNo, item, batch, qty, dt, entryType, kind});
    }
    // Must stay declared before book: members are built in declaration order, and book is bound to
    // an object obtained from this store.
    SaleBillStore store{BillBook(BillPlan::retailSale())};
    const BillBook &book = store.book();
    BillBook::Change changeBill(const QString &oldNo, const QDate &oldDate, const QString &newNo,
                                const QDate &newDate, const QString &buyer)
    {
        return book.change({oldNo, oldDate}, newNo, newDate, buyer);
    }
};

namespace
{
// The counter's line as the retail screen works it out: units per pack by PackUnits, a blank pack one.
std::optional<BillArithmetic::Line> counterLine(const QString &pack, double rate, double qty, double disc,
                                                double tax)
{
    // The result is empty when the pack text gives no usable unit count, so callers have to test
    // it before reading any figure. A blank pack is replaced by 1 first and therefore never fails
    // that way.
    return BillArithmetic::inPriceLoose(
        rate, PackUnits::units(pack.trimmed().isEmpty() ? QStringLiteral("1") : pack), qty, disc, tax);
}
} // namespace

TEST(LineSums, WorksOutTheCounterLine)
{
    // Discount, tax and net come from the amount, unrounded; the boxes show them to two decimals.
    struct Case {
        // Three spellings of a pack of ten, 10, 1X10 and 1*10, must give identical sums.
        QString pack;
        double rate, qty, disc, tax;
        QString amount, discAmt, vatAmt, net;
    } cases[] = {
        {"10", 40.18, 5, 10, 12, "20.09", "2.01", "1.94", "18.08"},
        {"1X10", 40.18, 5, 10, 12, "20.09", "2.01", "1.94", "18.08"},
        {"1*10", 40.18, 5, 10, 12, "20.09", "2.01", "1.94", "18.08"},
        {"10", 45, 5, 0, 0, "22.5", "0", "0", "22.5"},
        {"", 12, 2, 0, 5, "24", "0", "1.14", "24"},         // blank pack counts as one unit
        {"10", 41.25, 5, 0, 0, "20.62", "0", "0", "20.62"}, // 20.625 to the even paisa
        {"1", 121, 1, 10, 0, "121", "12.1", "0", "108.9"},  // whole numbers stay real
    };
    for (const auto &c : cases) {
        const auto r = counterLine(c.pack, c.rate, c.qty, c.disc, c.tax);
        // ASSERT rather than EXPECT, because the lines below dereference the optional.
        ASSERT_TRUE(r) << c.pack.toStdString();
        EXPECT_EQ(BillArithmetic::boxText(r->amount), c.amount) << c.pack.toStdString();
        EXPECT_EQ(BillArithmetic::boxText(r->discount), c.discAmt);
        // The tax is already inside the price, so it is taken out of the net and not added to it:
        // 20.09 less 10 % is 18.081, and 18.081 * 12 / 112 is 1.937, shown as 1.94. Likewise 24 at
        // 5 % holds 1.14 of tax and the net stays 24.
        EXPECT_EQ(BillArithmetic::boxText(r->tax), c.vatAmt);
        EXPECT_EQ(BillArithmetic::boxText(r->net), c.net);
    }
    // A pack with no number after the X, or one of zero units, yields no line at all; zero would
    // otherwise end up as a divisor of the rate.
    for (QString pack : {"1X", "0", "10X"})
        EXPECT_FALSE(counterLine(pack, 10, 1, 0, 0));
    // 45 with 12 % tax inside it is 45 / 1.12 = 40.178, printed as 40.18.
    EXPECT_EQ(BillArithmetic::plainText(BillArithmetic::priceLessTax(45, 12)), "40.18");
    EXPECT_EQ(BillArithmetic::plainText(BillArithmetic::markedUp(12.5, 8)), "13.5");
    // The stock is the number behind the # of a batch list entry, not the digits in the batch
    // name; without a # the leading number is read.
    EXPECT_EQ(CounterText::listStock("B12#  40"), 40);
    EXPECT_EQ(CounterText::listStock("7B"), 7);
    for (QString t : {"5", "-2", "1,000.5", ".5", "+3"})
        EXPECT_TRUE(CounterText::isNumeric(t)) << t.toStdString();
    for (QString t : {"", "abc", "5x", "1.2.3", "."})
        EXPECT_FALSE(CounterText::isNumeric(t)) << t.toStdString();
}

// The counter's figures are the shop's one stock in tablets: every kind of line that moves goods counts,
// the wholesale ones in packs of ten.
TEST_F(SaleStore, ItemAndBatchStockCountTheRightLines)
{
    exec("INSERT INTO item (item_nm, pack, ope_bal) VALUES ('PARA', '10', 4)");
    purchase("PARA", "B1", 2, 1, "10", "2026-01-01");
    purchase("PARA", "B1", 3, QVariant(), "10", "2026-01-01"); // no free goods on this line
    saleRow("PARA", "B1", 5, "2026-01-02", "P");
    saleRow("PARA", "B1", 100, "2026-01-02", "E");                  // estimates do not count
    saleRow("PARA", "B1", 1, "2026-01-02", "S", "Wholesale");       // a pack sold wholesale
    saleRow("PARA", "B1", 7, "2026-03-01", "P");                    // after the bill date
    purchase("PARA", "B1", 1, QVariant(), "10", "2026-01-02", "R"); // purchase return of one pack
    exec("INSERT INTO WholeSale (item_nm, batch_no, qty, deal, dt, entrytype) VALUES "
         "('PARA','B1',1,NULL,'2026-01-02','P')");

    const QDate billDate(2026, 2, 1);
    // 60 tablets bought (10 of them free), 5 sold, 10 returned, 10 sold wholesale, 10 on the oldest
    // wholesale book; the opening stock of 4 counts for the medicine, not for the batch
    EXPECT_EQ(SaleStock::itemStockToDate("para", billDate).toDouble(), 29);
    EXPECT_EQ(SaleStock::batchStockToDate("PARA", "B1", billDate).toDouble(), 25);
    EXPECT_TRUE(SaleStock::itemStockToDate("NONE", billDate).isNull());

    QSqlQuery rows = SaleStock::batchesInStock("PARA");
    ASSERT_TRUE(rows.next());
    // The list has no bill date to stop at, so the batch's 25 loses the 7 sold in March and 18
    // remains.
    EXPECT_EQ(rows.value("disp").toString(), "B1#  18"); // any date: the 7 sold later too
    EXPECT_FALSE(rows.next());
}

TEST_F(SaleStore, NextBillNumberCountsEveryKindAndItsLeadingNumber)
{
    // With no bills at all the numbering starts at 1.
    EXPECT_EQ(book.nextBillNo(), "1");
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "9");
    saleRow("A", "B", 1, "2026-01-01", "S", "Wholesale", "57");
    // A number without leading digits must neither stop the count nor raise it, and 12A counts as
    // 12. The highest is then the wholesale 57, so the next bill is 58.
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "\"");
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "12A");
    EXPECT_EQ(book.nextBillNo(), "58");
}

TEST_F(SaleStore, FinishTouchesOnlyItsKindAndRecomputeKeepsWholesale)
{
    SaleBillStore::Line l;
    l.docNo = "5";
    l.date = QDate(2026, 1, 2);
    l.type = "Cash";
    l.item = "PARA";
    // The stray quote has to be gone from the stored pack, or the units could not be read from it
    // later.
    l.pack = "1'0";
    l.qty = 5;
    l.rate = 40.18;
    l.amt = 20.09;
    l.discPer = 10;
    l.vatPer = 12;
    l.entryType = "P";
    // A half-typed date must not block the save; the row read back below holds 2025-01-01 for it.
    l.expiryText = "28/07/2___";
    const qint64 id = store.saveLine(l);
    // One joined string checks five columns at once. StockQty 50 equals qty 5 times pack 10, the
    // net 18.081 is kept unrounded, and the kind is Retail although the line never sets one.
    EXPECT_EQ(
        scalar("SELECT pack || '|' || StockQty || '|' || net_amt || '|' || expiry_dt || '|' || SaleKind "
               "FROM sale WHERE AutoNo = ?",
               {id})
            .toString(),
        "10|50|18.081|2025-01-01|Retail");
    // Same number and date as the retail bill, so only the kind keeps the two apart when the bill
    // is finished.
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, amt, rate, qty, pack, st_per, net_amt, SaleKind) "
         "VALUES ('5','2026-01-02','S','Credit','TRADER',100,10,10,'10',12,112,'Wholesale')");
    store.finishBill("5", QDate(2026, 1, 2), "Credit", "Self", "RAM");
    EXPECT_EQ(scalar("SELECT emp_id FROM sale WHERE SaleKind='Wholesale'").toString(), "TRADER");
    EXPECT_EQ(scalar("SELECT emp_id FROM sale WHERE AutoNo = ?", {id}).toString(), "RAM");
    EXPECT_NEAR(scalar("SELECT vat_amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), (20.09 - 2.009) * 100 / 112 * 0.12, 1e-9);

    // Zeroing amt proves that the recompute derives it afresh: 30 / 15 * 5 = 10, less 10 % is 9,
    // and the tax inside that 9 is 9 * 12 / 112.
    exec("UPDATE sale SET amt = 0, pack = '1X15', rate = 30, qty = 5, disc_per = 10, vat_per = 12 WHERE AutoNo = ?", {id});
    book.recomputeAll();
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), 10);
    EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), 1);
    EXPECT_NEAR(scalar("SELECT vat_amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), 900.0 / 112 * 12 / 100, 1e-12);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), 9);
    // The retail rule would turn this row into 10 / 10 * 10 = 10, and its net would carry no added
    // tax; 100 and 112 show that the recompute passed it by.
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE SaleKind='Wholesale'").toDouble(), 100);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale WHERE SaleKind='Wholesale'").toDouble(), 112);
}

TEST_F(SaleStore, ChangeRefusesATakenNumberAndSaysWhenNothingMatched)
{
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "1");
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "2");
    using C = BillBook::Change;
    // Bill 2 already exists on that date, so bill 1 may not take its number.
    EXPECT_EQ(changeBill("1", QDate(2026, 1, 1), "2", QDate(2026, 1, 1), "X"), C::TargetTaken);
    EXPECT_EQ(changeBill("7", QDate(2026, 1, 1), "8", QDate(2026, 1, 1), "X"), C::NothingMatched);
    const QString longName = "A BUYER NAME LONGER THAN TWELVE CHARACTERS";
    // Keeping its own number does not count as taken, so the buyer alone can be changed, and the
    // long name must be stored uncut.
    EXPECT_EQ(changeBill("1", QDate(2026, 1, 1), "1", QDate(2026, 1, 1), longName), C::Changed);
    EXPECT_EQ(scalar("SELECT emp_id FROM sale WHERE doc_no='1'").toString(), longName);
    EXPECT_EQ(changeBill("1", QDate(2026, 1, 1), "3", QDate(2026, 1, 5), longName), C::Changed);
    EXPECT_EQ(count("sale", "doc_no='3' AND dt='2026-01-05'"), 1);
}

TEST_F(SaleStore, ItemSearchMatchesLabelSaltAndMaker)
{
    exec("INSERT INTO item (item_nm, pack, SaltName, Company, MyItem) VALUES ('PARA 500','10','PARACETAMOL','ACME','Y')");
    exec("INSERT INTO item (item_nm, pack, SaltName, Company) VALUES ('CROCIN',NULL,'PARACETAMOL','GSK')");
    EXPECT_EQ(ItemLookup::list().size(), 2);
    EXPECT_EQ(ItemLookup::list("para").size(), 1);
    // The second argument widens the search to the salt, the third to the maker; PARACETAMOL
    // brings in CROCIN as well.
    EXPECT_EQ(ItemLookup::list("para", true).size(), 2);
    // A NULL pack is shown as 1 in the label, hence CROCIN-1.
    EXPECT_EQ(ItemLookup::list("gsk", false, true).at(0).itemDesc, "CROCIN-1");
    EXPECT_EQ(ItemLookup::list("it's").size(), 0);
    // The filter is a piece of SQL held in a global, so it affects every later lookup until it is
    // cleared at the end of this test. CROCIN drops out because its MyItem is NULL.
    MdlKorvane::ItemFilter = " and myitem = 'Y' ";
    EXPECT_EQ(ItemLookup::list().size(), 1);
    // The shop's own medicines only, whether a name or a name and pack is typed.
    exec("INSERT INTO item (item_nm, pack, MyItem) VALUES ('PARA 650', '15', 'N')");
    for (const char *typed : {"p", "para", "PARA 6", "para 500-", "para 650-1"})
        for (const auto &row : ItemLookup::list(typed))
            EXPECT_EQ(row.itemDesc, "PARA 500-10") << typed;
    // The loop above passes on an empty list too, as it does for names that only fit PARA 650;
    // this line makes sure the filtered medicine is really found.
    EXPECT_EQ(ItemLookup::list("para 500-").size(), 1);
    MdlKorvane::ItemFilter.clear();
    EXPECT_EQ(ItemLookup::list("para").size(), 2);
}

TEST_F(SaleStore, EmptyBuyerIsNeverAdded)
{
    EXPECT_EQ(BuyerDoctorBook::buyerLicence(""), "");
    EXPECT_EQ(count("masemp"), 0);
    // Asking for a licence also adds a buyer not yet in masemp. The second call differs only in
    // case and must find the same row.
    BuyerDoctorBook::buyerLicence("RAM");
    BuyerDoctorBook::buyerLicence("ram");
    EXPECT_EQ(count("masemp"), 1);
}

// Lines whose figures are whole numbers are stored as integers; the finish works them out in real
// numbers, in the same steps as the counter.
TEST_F(SaleStore, TheFinishWorksWholeNumbersOutInRealNumbers)
{
    const struct {
        qint64 amt, discPer, vatPer;
        double disc, net;
    } cases[] = {
        {121, 10, 0, 12.1, 108.9}, {55, 0, 12, 0, 55},     {1, 5, 5, 0.05, 0.95},
        {100, 15, 18, 15, 85},     {7, 3, 12, 0.21, 6.79},
    };
    for (const auto &c : cases) {
        // One row at a time, since the queries below have no WHERE.
        exec("DELETE FROM sale");
        // The figures are bound as integers because SQLite divides integers without a remainder: 7
        // * 3 / 100 would be 0 there instead of 0.21.
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, pack, qty, rate, amt, disc_per, "
             "vat_per, "
             "SaleKind) VALUES ('1', '2026-01-02', 'P', 'Cash', 'PARA', '1', 1, ?, ?, ?, ?, 'Retail')",
             {c.amt, c.amt, c.discPer, c.vatPer});
        store.finishBill("1", QDate(2026, 1, 2), "Cash", "Self", "RAM");
        const BillArithmetic::Line counter = BillArithmetic::inPrice(c.amt, c.discPer, c.vatPer);
        const QString where = QString("%1 at %2 %, tax %3").arg(c.amt).arg(c.discPer).arg(c.vatPer);
        EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM sale").toDouble(), c.disc) << where.toStdString();
        EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale").toDouble(), c.net) << where.toStdString();
        // Not merely close: the very figures the counter worked out.
        EXPECT_EQ(scalar("SELECT disc_amt FROM sale").toDouble(), counter.discount) << where.toStdString();
        EXPECT_EQ(scalar("SELECT vat_amt FROM sale").toDouble(), counter.tax) << where.toStdString();
        EXPECT_EQ(scalar("SELECT net_amt FROM sale").toDouble(), counter.net) << where.toStdString();
    }
}

// A line saved at the counter and finished is worked out again by every opening of the screen; that
// changes none of its figures (the amount stays rounded to the paisa as the counter showed it).
TEST_F(SaleStore, RecomputingAFinishedBillChangesNothing)
{
    const struct {
        const char *pack;
        double rate, qty, discPer, vatPer;
    } cases[] = {
        {"10", 41.25, 5, 0, 12}, // 20.625 on the counter is 20.62
        {"10", 40.18, 5, 10, 12}, {"1X15", 28.57, 3, 5, 5}, {"1*10", 33.33, 7, 7.5, 18}, {"1", 121, 1, 10, 0},
    };
    for (const auto &c : cases) {
        exec("DELETE FROM sale");
        const auto line = counterLine(c.pack, c.rate, c.qty, c.discPer, c.vatPer);
        ASSERT_TRUE(line);
        const BillArithmetic::Line counter = *line;
        SaleBillStore::Line l;
        l.docNo = "1";
        l.date = QDate(2026, 1, 2);
        l.type = "Cash";
        l.item = "PARA";
        l.pack = c.pack;
        l.qty = c.qty;
        l.rate = c.rate;
        // The amount goes through its box text, as a figure read off the screen would, so 20.625
        // is saved as 20.62 and discount and net follow from that.
        l.amt = Numbers::val(BillArithmetic::boxText(counter.amount));
        l.discPer = c.discPer;
        l.vatPer = c.vatPer;
        l.entryType = "P";
        store.saveLine(l);
        store.finishBill("1", l.date, "Cash", "Self", "RAM");
        const QString finished =
            scalar("SELECT amt || '|' || disc_amt || '|' || vat_amt || '|' || net_amt FROM sale").toString();
        book.recomputeAll();
        EXPECT_EQ(
            scalar("SELECT amt || '|' || disc_amt || '|' || vat_amt || '|' || net_amt FROM sale").toString(),
            finished)
            << c.pack << " " << c.rate;
        // Compared as numbers too, because joining them into text can drop the last digits of a
        // real.
        EXPECT_EQ(scalar("SELECT amt FROM sale").toDouble(), counter.amount) << c.pack << " " << c.rate;
        EXPECT_EQ(scalar("SELECT net_amt FROM sale").toDouble(), counter.net) << c.pack << " " << c.rate;
    }
}

TEST_F(SaleStore, ItemSearchTakesPerCentAndUnderscoreAsCharacters)
{
    for (const char *name : {"PARA 500", "50% GEL", "B_COMPLEX", "BXCOMPLEX"})
        exec("INSERT INTO item (item_nm, pack) VALUES (?, '10')", {QString(name)});
    auto names = [](const QString &typed) {
        QStringList out;
        for (const auto &row : ItemLookup::list(typed))
            out << row.itemName;
        return out;
    };
    // As wildcards, % and _ would each match all four names. As plain characters they match none,
    // since the search is by the start of the name.
    EXPECT_EQ(names("%"), QStringList{});
    EXPECT_EQ(names("_"), QStringList{});
    EXPECT_EQ(names("50%"), QStringList{"50% GEL"});
    // BXCOMPLEX is there to be wrongly caught if the underscore still stood for any letter.
    EXPECT_EQ(names("b_"), QStringList{"B_COMPLEX"});
    EXPECT_EQ(names("para"), QStringList{"PARA 500"});
    // Nothing typed means no restriction, so the whole list comes back.
    EXPECT_EQ(names(QString()).size(), 4);
}

// The search by name reads a range of the label index; it must find exactly what the label's LIKE finds
// over every medicine, whatever the letter case, the last letter typed, a typed pack, or characters past
// ASCII, and it must really read the index.
TEST_F(SaleStore, ItemSearchByNameFindsWhatAScanOfEveryLabelFinds)
{
    // PARZ and PAR[ test the upper end of the range. The character after Z is [, but NOCASE
    // compares in small letters, where [ sorts before z; a range from PARZ up to PAR[ would be
    // empty. PARA-10 has a dash of its own, so the first dash typed need not begin the pack.
    for (const char *name : {"PARA 500", "para 650", "PARAZ", "PARZ", "PAR[", "Parz 2", "ZZZ", "zzz b", "ÄPFEL",
                             "äpfel", "B_COMPLEX", "PARA-10"})
        exec("INSERT INTO item (item_nm, pack) VALUES (?, '10')", {QString::fromUtf8(name)});
    exec("INSERT INTO item (item_nm, pack) VALUES ('DOLO', NULL)");
    auto names = [](const QList<ItemLookup::ListRow> &rows) {
        QStringList out;
        for (const auto &row : rows)
            out << row.itemDesc;
        return out;
    };
    // The yardstick: a plain LIKE over the full label, with the typed text escaped by a backslash.
    // LIKE ignores case for ASCII letters only, so Ä and ä are expected to find different rows.
    auto scan = [this](const QString &typed) {
        QStringList out;
        QSqlQuery q = Sql::exec("SELECT DISTINCT item_nm || '-' || coalesce(pack, '1') AS d FROM item "
                                "WHERE item_nm || '-' || coalesce(pack, '1') LIKE :p ESCAPE '\\' ORDER BY item_nm",
                                {{":p", LikePattern::startsWith(typed)}});
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    for (const QString &typed : {QString("para"), QString("PARA"), QString("parz"), QString("PAR"), QString("z"),
                                 QString("ZZZ"), QString::fromUtf8("Ä"), QString::fromUtf8("ä"), QString("para-"),
                                 QString("PARA 500-1"), QString("para-10-"), QString("dolo-1"), QString("b_"),
                                 QString("PAR[")}) {
        const QStringList found = names(ItemLookup::list(typed));
        // The lists are compared in order, so the lookup must also sort as the scan does.
        EXPECT_EQ(found, scan(typed)) << typed.toStdString();
    }
    EXPECT_EQ(names(ItemLookup::list("parz")).size(), 2); // "PARZ-10", "Parz 2-10"

    // SQLite uses an index on an expression only when the query spells the same expression, so
    // this text has to follow the index definition. The upper bound is the typed text with its
    // last letter moved on by one, para to parb.
    QSqlQuery plan = Sql::exec("EXPLAIN QUERY PLAN SELECT item_nm FROM item WHERE (item_nm || '-' || "
                               "coalesce(pack, '1')) COLLATE NOCASE >= 'para' AND (item_nm || '-' || "
                               "coalesce(pack, '1')) COLLATE NOCASE < 'parb'");
    QString detail;
    while (plan.next())
        detail += plan.value(3).toString();
    EXPECT_TRUE(detail.contains("ix_item_label")) << detail.toStdString();

    // A name typed without a "-" reads the name index alone, in the list's order.
    plan = Sql::exec("EXPLAIN QUERY PLAN SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') "
                     "FROM item WHERE item_nm >= 'para' AND item_nm < 'parb' AND item_nm LIKE 'para%' "
                     "AND MyItem = 'Y' ORDER BY item_nm");
    detail.clear();
    while (plan.next())
        detail += plan.value(3).toString() + ";";
    // COVERING means the table itself is never read, which holds only while the index contains
    // pack and MyItem besides the name.
    EXPECT_TRUE(detail.contains("COVERING INDEX ix_item_name")) << detail.toStdString();
    // A separate sort would show up in the plan as a temporary b-tree for ORDER BY; its absence
    // shows that the rows already leave the index in name order.
    EXPECT_FALSE(detail.contains("ORDER BY")) << detail.toStdString();
}
