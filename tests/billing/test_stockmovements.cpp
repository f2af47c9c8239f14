#include "billing/stockmovements.h"
#include "support/korvanetest.h"

// One medicine bought, returned, sold at the counter and wholesale, before and after the bill date of
// 01/02/2026; each screen's sum counts its own lines of it.
class StockSums : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        const QVariant none;
        purch("PARA", "B1", 2, 1, "10", "2026-01-01", "P");
        purch("PARA", "B1", 3, none, "10", "2026-01-01", "P"); // no free goods on this line
        purch("PARA", "B2", 4, 0, "1X10", "2026-01-05", "P");  // pack value 1
        purch("PARA", "B1", 1, none, "10", "2026-01-02", "R");
        purch("PARA", "B1", 5, none, "10", "2026-01-02", "S"); // samples never count
        purch("PARA", "B2", 2, none, "10", "2026-03-01", "P"); // after the bill date
        purch("DOLO", "B1", 9, none, "10", "2026-01-01", "P"); // another medicine, same batch number
        sale("PARA", "B1", 5, "2026-01-02", "P", "Retail");    // loose units
        sale("PARA", "B1", 100, "2026-01-02", "E", "Retail");  // estimates never count
        sale("PARA", "B1", 3, "2026-01-02", "S", "Wholesale"); // packs
        sale("PARA", "B1", 2, "2026-01-03", "R", "Retail");
        sale("PARA", "B2", 7, "2026-03-01", "P", "Retail"); // after the bill date
        exec("INSERT INTO WholeSale (item_nm, batch_no, qty, deal, dt, entrytype) VALUES "
             "('PARA','B1',4,NULL,'2026-01-02','P'), ('PARA','B1',1,NULL,'2026-01-02','R')");
    }
    void purch(const char *item, const char *batch, double qty, const QVariant &deal, const char *pack,
               const char *dt, const char *kind)
    {
        exec("INSERT INTO purch (item_nm, batch_no, qty, deal, pack, dt, EntryType) VALUES (?,?,?,?,?,?,?)",
             {item, batch, qty, deal, pack, dt, kind});
    }
    void sale(const char *item, const char *batch, double qty, const char *dt, const char *kind,
              const char *book)
    {
        exec("INSERT INTO sale (item_nm, batch_no, qty, dt, EntryType, SaleKind, pack) VALUES "
             "(?,?,?,?,?,?,'10')",
             {item, batch, qty, dt, kind, book});
    }
    static QString list(const QList<StockMovements::Batch> &batches)
    {
        QStringList out;
        for (const auto &b : batches)
            out << QStringLiteral("%1=%2").arg(b.batchNo).arg(b.stock);
        return out.join(' ');
    }
    const QDate billDate{2026, 2, 1};
};

TEST_F(StockSums, EachSignSetCountsItsOwnLines)
{
    struct Case {
        const char *name;
        StockMovements sums;
        double item, b1, b2;
    } cases[] = {
        // 20 + 30 - 10 - 5 + 2 in B1; 4 x 1 + 2 x 10 - 7 in B2
        {"batch list", StockMovements::batchList(), 54, 37, 17},
        // loose units: 50 bought + 10 free + 2 + 1 - 5 - 10 - 4 in B1; the 1X10 packs at 1 each in B2
        {"retail item stock", StockMovements::itemToDate(), 48, 44, 4},
        // packs: 5 bought + 1 free + 2 + 1 - 5 - 1 in B1; 4 in B2
        {"retail batch stock", StockMovements::batchToDate(), 7, 3, 4},
        // as stored: 5 bought - 1 returned - 3 sold wholesale + 2 returned in B1; 4 + 2 in B2
        {"wholesale item stock", StockMovements::wholesaleItem(), 9, 3, 6},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(c.sums.ofItem("para", billDate).toDouble(), c.item) << c.name;
        EXPECT_DOUBLE_EQ(c.sums.ofBatch("PARA", "B1", billDate).toDouble(), c.b1) << c.name;
        EXPECT_DOUBLE_EQ(c.sums.ofBatch("PARA", "B2", billDate).toDouble(), c.b2) << c.name;
        EXPECT_EQ(list(c.sums.batchesInStock("PARA", billDate)),
                  QStringLiteral("B1=%1 B2=%2").arg(c.b1).arg(c.b2))
            << c.name;
        EXPECT_TRUE(c.sums.ofItem("NONE", billDate).isNull()) << c.name;
        EXPECT_TRUE(c.sums.ofBatch("PARA", "B9", billDate).isNull()) << c.name;
        EXPECT_TRUE(c.sums.batchesInStock("NONE", billDate).isEmpty()) << c.name;
    }
    EXPECT_EQ(list(StockMovements::batchList().batchesInStock("DOLO")), "B1=90");
    sale("DOLO", "B1", 90, "2026-01-02", "P", "Retail");
    EXPECT_EQ(list(StockMovements::batchList().batchesInStock("DOLO")),
              ""); // a batch sold out is not offered
}

TEST_F(StockSums, DatedSumsCountLinesOfTheBillDateAndNotLater)
{
    const auto item = StockMovements::itemToDate();
    EXPECT_DOUBLE_EQ(item.ofItem("PARA", QDate(2026, 1, 1)).toDouble(), 60); // 50 + 10 free
    EXPECT_DOUBLE_EQ(item.ofItem("PARA", QDate(2026, 3, 1)).toDouble(), 48 + 20 - 7);
    EXPECT_TRUE(item.ofItem("PARA", QDate(2025, 12, 31)).isNull());
}
