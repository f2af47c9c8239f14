#include "core/schema.h"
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
