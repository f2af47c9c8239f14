#include "core/schema.h"
#include "core/soldbymonth.h"
#include "core/sql.h"
#include "support/korvanetest.h"

#include <QSqlQuery>

class StockSchema : public KorvaneTest
{
  protected:
    QStringList objects()
    {
        QStringList out;
        // The root page too: an object dropped and made again takes new pages.
        QSqlQuery q =
            Sql::exec("SELECT type || ' ' || name || ' ' || rootpage || ': ' || sql FROM sqlite_master "
                      "WHERE sql IS NOT NULL ORDER BY type, name");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

// The next sign-in finds every index and the kept stock as this program makes them, and rebuilds none:
// a rebuild of the stock indexes of a busy shop takes a minute.
TEST_F(StockSchema, ASignInKeepsWhatItFinds)
{
    // An index is made again when the database holds another statement for it than the program's.
    for (QString statement : Schema::indexStatements()) {
        statement.remove("IF NOT EXISTS ");
        const QString name = statement.section(' ', 2, 2);
        EXPECT_EQ(
            scalar("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", {name}).toString(),
            statement);
    }
    const QStringList made = objects();
    exec("INSERT INTO sale (item_nm, qty, EntryType, SaleKind) VALUES ('PARA', 1, 'P', 'Retail')");
    Schema::ensureIndexes();
    EXPECT_EQ(objects(), made);
    EXPECT_TRUE(Schema::batchStockKept());
    EXPECT_EQ(scalar("SELECT sum(Lines) FROM BatchStock").toInt(), 1);
}

// An earlier version's stock index, without the columns the stock now reads, is made again.
TEST_F(StockSchema, AStockIndexOfAnEarlierMakeIsMadeAgain)
{
    exec("DROP INDEX ix_sale_stock");
    exec("CREATE INDEX ix_sale_stock ON sale (item_nm, batch_no, EntryType, dt, qty, type, expiry_dt)");
    Schema::ensureIndexes();
    EXPECT_TRUE(scalar("SELECT sql FROM sqlite_master WHERE name = 'ix_sale_stock'")
                    .toString()
                    .contains("SaleKind, deal, pack"));
}

// The monthly sales kept line by line by the triggers are the rows the fill makes from the same lines, to
// the last digit, though a counter line's tax is kept unrounded (a price with its tax inside, taken apart):
// a file's kept rows do not depend on whether they were filled at once or kept as the lines came.
TEST_F(StockSchema, MonthlySalesKeptLineByLineAreTheRowsTheFillMakes)
{
    const auto rows = [&] {
        return scalar(
                   "SELECT group_concat(r, ';') FROM (SELECT Month || '|' || item_nm || '|' || qty || '|' || "
                   "amt || '|' || disc_amt || '|' || vat_amt || '|' || Lines AS r FROM SoldByMonth ORDER BY "
                   "Month, item_nm)")
            .toString();
    };
    // Taxes at 18 % inside uneven prices: 13 decimals each, whose sums drift when added one at a time.
    for (int i = 0; i < 40; ++i) {
        const double amt = 10.04 + 3.37 * i, disc = i % 3 ? 0.5 : 0;
        exec(
            "INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, pack, qty, amt, "
            "disc_amt, vat_per, vat_amt) VALUES (?, ?, 'P', 'Cash', 'Retail', 'PARA', 'B1', '1X15', ?, ?, ?, "
            "18, ?)",
            {QString::number(i), i % 2 ? "2026-04-03" : "2026-05-07", 1 + i % 4, amt, disc,
             (amt - disc) * 18 / 118});
    }
    exec("DELETE FROM sale WHERE doc_no IN ('7', '12')");
    const QString kept = rows();
    ASSERT_EQ(kept.count(';'), 1);
    exec("DROP TABLE SoldByMonth");
    SoldByMonth::ensure();
    ASSERT_TRUE(SoldByMonth::kept());
    EXPECT_EQ(rows(), kept);
}
