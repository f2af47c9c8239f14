#include "billing/keptlist.h"
#include "support/korvanetest.h"

#include "core/sql.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace
{
const QString AllItems = QStringLiteral(
    "SELECT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item WHERE item_nm IS NOT NULL "
    "ORDER BY item_nm");
const QString OwnItems = QStringLiteral(
    "SELECT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item WHERE item_nm IS NOT NULL "
    "AND myitem = 'Y' ORDER BY item_nm");

QStringList shown(const BoundRowModel &rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.shown(r);
    return out;
}
} // namespace

class KeptListTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        medicines();
        exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic'), ('Sun Medicals')");
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma')");
    }
    void TearDown() override
    {
        KeptList::forget();
        KorvaneTest::TearDown();
    }
    void medicines()
    {
        exec("DELETE FROM item");
        exec("INSERT INTO item (item_nm, pack, s_rate, myitem) VALUES ('Crocin', '10', 12, 'Y'), "
             "('Dolo 650', '15', 25, 'N'), ('Paracetamol', NULL, 30, 'Y')");
    }
    std::shared_ptr<BoundRowModel> items(const QString &sql = AllItems)
    {
        return KeptList::rows("item", sql, "ItemDesc", "item_nm");
    }
    // The list as a fresh reading gives it now.
    QStringList fresh(const QString &sql = AllItems)
    {
        BoundRowModel rows;
        rows.load(Sql::db(), sql, {}, "ItemDesc", "item_nm");
        return shown(rows);
    }
};

// A kept list is handed out again while nothing it shows has changed, and read again after any change it
// would show, whatever statement made it.
TEST_F(KeptListTest, ReadAgainExactlyAfterAChangeTheListShows)
{
    const struct {
        const char *what;
        const char *sql;
        bool readAgain;
    } changes[] = {
        {"a medicine added", "INSERT INTO item (item_nm, pack) VALUES ('Azithral', '6')", true},
        {"a medicine deleted", "DELETE FROM item WHERE item_nm = 'Dolo 650'", true},
        {"a medicine renamed", "UPDATE item SET item_nm = 'Crocin Advance' WHERE item_nm = 'Crocin'", true},
        {"a name changed in its letter case only",
         "UPDATE item SET item_nm = 'CROCIN' WHERE item_nm = 'Crocin'", true},
        {"a pack changed", "UPDATE item SET pack = '20' WHERE item_nm = 'Crocin'", true},
        {"a pack given where there was none", "UPDATE item SET pack = '1' WHERE item_nm = 'Paracetamol'",
         true},
        {"a medicine made the shop's own", "UPDATE item SET myitem = 'Y' WHERE item_nm = 'Dolo 650'", true},
        {"a rate changed", "UPDATE item SET s_rate = 99 WHERE item_nm = 'Crocin'", false},
        {"a name and pack written as they were",
         "UPDATE item SET item_nm = item_nm, pack = pack, myitem = myitem", false},
    };
    for (const auto &c : changes) {
        for (const QString &sql : {AllItems, OwnItems}) {
            medicines();
            const auto before = items(sql);
            EXPECT_EQ(items(sql), before) << c.what;
            exec(c.sql);
            const auto after = items(sql);
            EXPECT_EQ(after != before, c.readAgain) << c.what;
            EXPECT_EQ(shown(*after), fresh(sql)) << c.what;
            EXPECT_EQ(items(sql), after) << c.what;
        }
    }
}

// Writes of another connection count as this one's do, and so does a write rolled back after the list was
// read inside it.
TEST_F(KeptListTest, AnotherConnectionAndARolledBackWriteAreSeen)
{
    const auto before = items();
    {
        QSqlDatabase second = QSqlDatabase::addDatabase("QSQLITE", "second");
        second.setDatabaseName(Sql::db().databaseName());
        ASSERT_TRUE(second.open());
        QSqlQuery q(second);
        ASSERT_TRUE(q.exec("INSERT INTO item (item_nm, pack) VALUES ('Azithral', '6')"));
        q.finish();
        second.close();
    }
    QSqlDatabase::removeDatabase("second");
    EXPECT_EQ(shown(*items()), QStringList({"Azithral-6", "Crocin-10", "Dolo 650-15", "Paracetamol-1"}));

    {
        Sql::Transaction tx;
        exec("INSERT INTO item (item_nm, pack) VALUES ('Zinc', '10')");
        EXPECT_TRUE(shown(*items()).contains("Zinc-10"));
    } // rolled back
    EXPECT_EQ(shown(*items()), fresh());
    EXPECT_FALSE(shown(*items()).contains("Zinc-10"));
}

// Buyers and suppliers are kept the same way: a new name, a renamed one; one list shared by every screen
// that shows it.
TEST_F(KeptListTest, PartyListsFollowTheirOwnTable)
{
    const QString buyers = "SELECT emp_id FROM masemp ORDER BY emp_id";
    const QString suppliers = "SELECT emp_id FROM party ORDER BY emp_id";
    auto buyerRows = KeptList::rows("masemp", buyers, "emp_id", "emp_id");
    auto supplierRows = KeptList::rows("party", suppliers, "emp_id", "emp_id");
    EXPECT_EQ(KeptList::rows("masemp", buyers, "emp_id", "emp_id"), buyerRows);

    exec("UPDATE masemp SET emp_id = 'City Clinic Ltd' WHERE emp_id = 'City Clinic'");
    EXPECT_EQ(shown(*KeptList::rows("masemp", buyers, "emp_id", "emp_id")),
              QStringList({"City Clinic Ltd", "Sun Medicals"}));
    EXPECT_EQ(KeptList::rows("party", suppliers, "emp_id", "emp_id"), supplierRows);
    exec("INSERT INTO party (emp_id) VALUES ('Zeta Distributors')");
    EXPECT_EQ(shown(*KeptList::rows("party", suppliers, "emp_id", "emp_id")),
              QStringList({"Acme Pharma", "Zeta Distributors"}));
}

// A table whose changes nobody notes (an older file, or triggers that could not be made) has its list read
// at every call.
TEST_F(KeptListTest, TableWithoutItsVersionIsReadEveryTime)
{
    exec("DELETE FROM ListVersion WHERE TableName = 'item'");
    const auto first = items();
    const auto second = items();
    EXPECT_NE(first, second);
    EXPECT_EQ(shown(*second), fresh());
}
