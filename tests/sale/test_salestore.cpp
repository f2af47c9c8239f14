#include "sale/buyerdoctorbook.h"
#include "sale/itemlookup.h"
#include "sale/linearithmetic.h"
#include "sale/salebillstore.h"
#include "sale/salestock.h"
#include "support/korvanetest.h"

#include "core/mdlkorvane.h"

class SaleStore : public KorvaneTest {
protected:
    void purchase(const QString &item, const QString &batch, double qty, QVariant deal, const QString &pack,
                  const QString &dt, const QString &entryType = "P")
    {
        exec("INSERT INTO purch (item_nm, batch_no, qty, deal, pack, dt, EntryType) VALUES (?,?,?,?,?,?,?)",
             {item, batch, qty, deal, pack, dt, entryType});
    }
    void saleRow(const QString &item, const QString &batch, double qty, const QString &dt, const QString &entryType,
                 const QString &kind = "Retail", const QString &docNo = "1")
    {
        exec("INSERT INTO sale (doc_no, item_nm, batch_no, qty, dt, EntryType, SaleKind, pack, rate) "
             "VALUES (?,?,?,?,?,?,?,'10',10)",
             {docNo, item, batch, qty, dt, entryType, kind});
    }
    SaleBillStore store{"Retail"};
};

TEST(LineSums, WorksOutTheCounterLine)
{
    struct Case {
        QString pack;
        double rate, mrp, qty, disc, tax;
        double amount, discAmt, vatAmt, net;
    } cases[] = {
        {"10", 40.18, 45, 5, 10, 12, 20.09, 2.25, 2.17, 17.84},
        {"1X10", 40.18, 45, 5, 10, 12, 20.09, 2.25, 2.17, 17.84},
        {"1*10", 40.18, 45, 5, 10, 12, 20.09, 2.25, 2.17, 17.84},
        {"10", 45, 45, 5, 0, 0, 22.5, 0, 0, 22.5},
        {"", 12, 12, 2, 0, 5, 24, 0, 1.14, 24}, // blank pack counts as one unit
    };
    for (const auto &c : cases) {
        LineArithmetic::Result r;
        ASSERT_TRUE(LineArithmetic::compute({c.rate, c.mrp, c.qty, c.pack, c.disc, c.tax}, r)) << c.pack.toStdString();
        EXPECT_DOUBLE_EQ(r.amount, c.amount) << c.pack.toStdString();
        EXPECT_DOUBLE_EQ(r.discAmt, c.discAmt);
        EXPECT_DOUBLE_EQ(r.vatAmt, c.vatAmt);
        EXPECT_DOUBLE_EQ(r.netAmt, c.net);
    }
    LineArithmetic::Result r;
    EXPECT_FALSE(LineArithmetic::compute({10, 10, 1, "1X", 0, 0}, r));
    EXPECT_EQ(LineArithmetic::text(LineArithmetic::rateFromMrp(45, 12)), "40.18");
    EXPECT_EQ(LineArithmetic::text(LineArithmetic::markupRate(12.5, 8)), "13.5");
    EXPECT_EQ(LineArithmetic::listStock("B12#  40"), 40);
    EXPECT_EQ(LineArithmetic::listStock("7B"), 7);
    for (QString t : {"5", "-2", "1,000.5", ".5", "+3"}) EXPECT_TRUE(LineArithmetic::isNumeric(t)) << t.toStdString();
    for (QString t : {"", "abc", "5x", "1.2.3", "."}) EXPECT_FALSE(LineArithmetic::isNumeric(t)) << t.toStdString();
}

TEST_F(SaleStore, ItemAndBatchStockCountTheRightLines)
{
    purchase("PARA", "B1", 2, 1, "10", "2026-01-01");
    purchase("PARA", "B1", 3, QVariant(), "10", "2026-01-01"); // no free goods on this line
    saleRow("PARA", "B1", 5, "2026-01-02", "P");
    saleRow("PARA", "B1", 100, "2026-01-02", "E");                 // estimates do not count
    saleRow("PARA", "B1", 100, "2026-01-02", "S", "Wholesale");     // nor wholesale sales
    saleRow("PARA", "B1", 7, "2026-03-01", "P");                    // after the bill date
    purchase("PARA", "B1", 1, QVariant(), "10", "2026-01-02", "R"); // purchase return of one pack
    exec("INSERT INTO WholeSale (item_nm, batch_no, qty, deal, dt, entrytype) VALUES ('PARA','B1',4,NULL,'2026-01-02','P')");

    const QDate billDate(2026, 2, 1);
    // 60 loose units bought, 5 sold, 10 returned, 4 sold on the old wholesale book
    EXPECT_EQ(SaleStock::itemStockToDate("para", billDate).toDouble(), 41);
    // 6 packs bought with the free one, 5 loose sold, 1 pack returned
    EXPECT_EQ(SaleStock::batchStockToDate("PARA", "B1", billDate).toDouble(), 0);
    EXPECT_TRUE(SaleStock::itemStockToDate("NONE", billDate).isNull());

    QSqlQuery rows = SaleStock::batchesInStock("PARA");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value("disp").toString(), "B1#  28"); // 50 - 10 - 5 - 7: no dates, no free goods
    EXPECT_FALSE(rows.next());
}

TEST_F(SaleStore, NextBillNumberCountsEveryKindAndItsLeadingNumber)
{
    EXPECT_EQ(SaleBillStore::nextBillNo(), "1");
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "9");
    saleRow("A", "B", 1, "2026-01-01", "S", "Wholesale", "57");
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "\"");
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "12A");
    EXPECT_EQ(SaleBillStore::nextBillNo(), "58");
}

TEST_F(SaleStore, FinishTouchesOnlyItsKindAndRecomputeKeepsWholesale)
{
    SaleBillStore::Line l;
    l.docNo = "5";
    l.date = QDate(2026, 1, 2);
    l.type = "Cash";
    l.item = "PARA";
    l.pack = "1'0";
    l.qty = 5;
    l.rate = 40.18;
    l.amt = 20.09;
    l.netAmt = 17.844;
    l.discPer = 10;
    l.vatPer = 12;
    l.entryType = "P";
    l.expiryText = "28/07/2___";
    const qint64 id = store.saveLine(l);
    EXPECT_EQ(scalar("SELECT pack || '|' || StockQty || '|' || net_amt || '|' || expiry_dt || '|' || SaleKind "
                     "FROM sale WHERE AutoNo = ?", {id}).toString(),
              "10|50|17.84|2025-01-01|Retail");
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, amt, rate, qty, pack, st_per, net_amt, SaleKind) "
         "VALUES ('5','2026-01-02','S','Credit','TRADER',100,10,10,'10',12,112,'Wholesale')");
    store.finishBill("5", QDate(2026, 1, 2), "Credit", "Self", "RAM");
    EXPECT_EQ(scalar("SELECT emp_id FROM sale WHERE SaleKind='Wholesale'").toString(), "TRADER");
    EXPECT_EQ(scalar("SELECT emp_id FROM sale WHERE AutoNo = ?", {id}).toString(), "RAM");
    EXPECT_NEAR(scalar("SELECT vat_amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), (20.09 - 2.009) * 100 / 112 * 0.12, 1e-9);

    exec("UPDATE sale SET amt = 0, pack = '1X15', rate = 30, qty = 5, disc_per = 10, vat_per = 12 WHERE AutoNo = ?", {id});
    store.recomputeStoredLines();
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), 10);
    EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), 1);
    EXPECT_NEAR(scalar("SELECT vat_amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), 900.0 / 112 * 12 / 100, 1e-12);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale WHERE AutoNo = ?", {id}).toDouble(), 9);
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE SaleKind='Wholesale'").toDouble(), 100);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale WHERE SaleKind='Wholesale'").toDouble(), 112);
}

TEST_F(SaleStore, ChangeRefusesATakenNumberAndSaysWhenNothingMatched)
{
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "1");
    saleRow("A", "B", 1, "2026-01-01", "P", "Retail", "2");
    using C = SaleBillStore::Change;
    EXPECT_EQ(store.changeBill("1", QDate(2026, 1, 1), "2", QDate(2026, 1, 1), "X"), C::TargetTaken);
    EXPECT_EQ(store.changeBill("7", QDate(2026, 1, 1), "8", QDate(2026, 1, 1), "X"), C::NothingMatched);
    const QString longName = "A BUYER NAME LONGER THAN TWELVE CHARACTERS";
    EXPECT_EQ(store.changeBill("1", QDate(2026, 1, 1), "1", QDate(2026, 1, 1), longName), C::Changed);
    EXPECT_EQ(scalar("SELECT emp_id FROM sale WHERE doc_no='1'").toString(), longName);
    EXPECT_EQ(store.changeBill("1", QDate(2026, 1, 1), "3", QDate(2026, 1, 5), longName), C::Changed);
    EXPECT_EQ(count("sale", "doc_no='3' AND dt='2026-01-05'"), 1);
}

TEST_F(SaleStore, ItemSearchMatchesLabelSaltAndMaker)
{
    exec("INSERT INTO item (item_nm, pack, SaltName, Company, MyItem) VALUES ('PARA 500','10','PARACETAMOL','ACME','Y')");
    exec("INSERT INTO item (item_nm, pack, SaltName, Company) VALUES ('CROCIN',NULL,'PARACETAMOL','GSK')");
    EXPECT_EQ(ItemLookup::list().size(), 2);
    EXPECT_EQ(ItemLookup::list("para").size(), 1);
    EXPECT_EQ(ItemLookup::list("para", true).size(), 2);
    EXPECT_EQ(ItemLookup::list("gsk", false, true).at(0).itemDesc, "CROCIN-1");
    EXPECT_EQ(ItemLookup::list("it's").size(), 0);
    MdlKorvane::ItemFilter = " and myitem = 'Y' ";
    EXPECT_EQ(ItemLookup::list().size(), 1);
}

TEST_F(SaleStore, EmptyBuyerIsNeverAdded)
{
    EXPECT_EQ(BuyerDoctorBook::buyerLicence(""), "");
    EXPECT_EQ(count("masemp"), 0);
    BuyerDoctorBook::buyerLicence("RAM");
    BuyerDoctorBook::buyerLicence("ram");
    EXPECT_EQ(count("masemp"), 1);
}
