#include "core/apperror.h"
#include "core/mdlkorvane.h"
#include "core/passwords.h"
#include "core/schema.h"
#include "core/setup.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "support/korvanetest.h"

#include <QSqlQuery>

class Database : public KorvaneTest {
protected:
    // Tables and columns as SQLite describes them, to compare two states of one file.
    QString schemaText()
    {
        QString out;
        QSqlQuery q(MdlKorvane::DbConnection());
        q.exec("SELECT name, sql FROM sqlite_master WHERE type IN ('table','index') ORDER BY name");
        while (q.next()) out += q.value(0).toString() + ":" + q.value(1).toString() + "\n";
        return out;
    }
    QString setupText()
    {
        QString out;
        QSqlQuery q(MdlKorvane::DbConnection());
        q.exec("SELECT Code, Details, Choice FROM Setup ORDER BY rowid");
        while (q.next()) out += q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString() + "\n";
        return out;
    }
};

TEST_F(Database, NewDatabaseHasEveryTableAndTheFirstAccount)
{
    for (const char *table :
         {"item", "sale", "purch", "masemp", "party", "compmaster", "doctor", "masspass", "WholeSale", "saleret",
          "purchret", "storeissue", "masparty", "mr", "XITEM", "pay", "payrecd", "repled", "repled1", "Setup",
          "ErrorDesc", "masuser", "SaltMaster", "CompanyMaster", "AccountHead", "DayBook", "PurchRound",
          "PurchSplDisc", "DemandEntry", "BillImport"})
        EXPECT_TRUE(Sql::tableExists(table)) << table;
    for (const auto &[table, column] : std::initializer_list<std::pair<const char *, const char *>>{
             {"sale", "SaleKind"}, {"sale", "AutoNo"}, {"purch", "RetruninSameBill"}, {"DayBook", "CashBank"},
             {"item", "TaxOnMRPYN"}, {"compmaster", "VersionDate"}, {"party", "ExpiryDays"}})
        EXPECT_TRUE(Sql::columnExists(table, column)) << table << "." << column;

    EXPECT_EQ(count("masspass"), 1);
    const QString stored = scalar("SELECT [password] FROM masspass WHERE [user] = 'admin'").toString();
    EXPECT_TRUE(Passwords::isHash(stored));
    EXPECT_TRUE(Passwords::verify(stored, "KESTO"));
    EXPECT_FALSE(Passwords::verify(stored, "kesto"));
}

TEST_F(Database, TextComparesWithoutCaseAndFunctionsFollowTheProgramsRules)
{
    exec("INSERT INTO item (item_nm, pack) VALUES ('Crocin 500', '1X10')");
    EXPECT_EQ(count("item", "item_nm = 'CROCIN 500'"), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT val(pack) FROM item").toDouble(), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT round(2.675, 2)").toDouble(), 2.68);
    EXPECT_DOUBLE_EQ(scalar("SELECT round(0.125, 2)").toDouble(), 0.12);
    EXPECT_DOUBLE_EQ(scalar("SELECT round2(0.135)").toDouble(), 0.14);
    EXPECT_TRUE(scalar("SELECT val(NULL)").isNull());
}

TEST_F(Database, UpgradeTwiceChangesNothingTheSecondTime)
{
    exec("DELETE FROM Setup");
    RunUpgradeSteps();
    const QString schema = schemaText();
    const QString setup = setupText();
    EXPECT_EQ(count("Setup"), 23);
    RunUpgradeSteps();
    EXPECT_EQ(schemaText(), schema);
    EXPECT_EQ(setupText(), setup);
    EXPECT_TRUE(setup.startsWith("BOSP|W - Retail Sale Bill on Slip Printer.|N\nCLUOS|"));
}

TEST_F(Database, UpgradeEndsWithItsMessage)
{
    UpdateDatabase();
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Update database has been done.");
    EXPECT_EQ(msg->boxes[0].title, "Korvane");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
}

TEST_F(Database, OperatorsChoiceSurvivesTheUpgrade)
{
    exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'BOSP'");
    exec("DELETE FROM Setup WHERE Code = 'ISOC'");
    RunUpgradeSteps();
    EXPECT_EQ(SetupChoice("BOSP"), "Y");
    EXPECT_EQ(SetupChoice("ISOC"), "N");
    EXPECT_EQ(count("Setup", "Code = 'ISOC'"), 1);
}

// An older file: the installed tables with their original columns only, plain-text passwords.
class OldFile : public Database {
protected:
    void SetUp() override
    {
        Database::SetUp();
        QSqlQuery q(MdlKorvane::DbConnection());
        for (const char *t : {"item", "sale", "purch", "masemp", "party", "compmaster", "masspass", "WholeSale",
                              "repled", "repled1", "Setup", "DayBook", "PurchRound", "PurchSplDisc", "SaltMaster",
                              "CompanyMaster", "AccountHead", "DemandEntry", "ErrorDesc", "masuser", "BillImport"})
            q.exec(QString("DROP TABLE %1").arg(t));
        for (const char *s : {
                 "CREATE TABLE item (item_nm TEXT, pack TEXT, p_rate NUMERIC, s_rate NUMERIC, vat_per NUMERIC)",
                 "CREATE TABLE sale (doc_no TEXT, dt DATETIME, item_nm TEXT, qty NUMERIC, pack TEXT, st_per NUMERIC, "
                 "entrytype TEXT)",
                 "CREATE TABLE purch (doc_no TEXT, dt DATETIME, emp_id TEXT, item_nm TEXT, qty NUMERIC, pack TEXT)",
                 "CREATE TABLE masemp (emp_id TEXT, detail TEXT, drugs_licen TEXT)",
                 "CREATE TABLE party (emp_id TEXT, detail TEXT)",
                 "CREATE TABLE compmaster (compname TEXT, address1 TEXT)",
                 "CREATE TABLE masspass ([user] TEXT, [password] TEXT, userrole TEXT, autono INTEGER PRIMARY KEY)",
                 "CREATE TABLE WholeSale (item_nm TEXT, deal NUMERIC, deal_qty NUMERIC, entrytype TEXT)",
                 "CREATE TABLE repled (item_nm TEXT)", "CREATE TABLE repled1 (item_nm TEXT)"})
            ASSERT_TRUE(q.exec(s)) << s;
        q.exec("INSERT INTO item VALUES ('Crocin', '', 10, 12, 12)");
        q.exec("INSERT INTO sale VALUES ('1', '2026-01-02', 'Crocin', 5, NULL, NULL, '')");
        q.exec("INSERT INTO sale VALUES ('2', '2026-01-02', 'Crocin', 1, '10', 12, 'S')");
        q.exec("INSERT INTO purch VALUES ('A1', '2026-01-01', 'Sun Pharma', 'Crocin', 10, '')");
        q.exec("INSERT INTO purch VALUES ('A1', '2026-01-01', 'Sun Pharma', 'Crocin', 5, '')");
        q.exec("INSERT INTO masspass ([user], [password], userrole) VALUES ('Ravi', 'secret', 'User')");
        q.exec("INSERT INTO WholeSale VALUES ('Crocin', 3, NULL, NULL)");
    }
};

TEST_F(OldFile, UpgradeBringsItToTheCompleteSchemaAndFixesData)
{
    RunUpgradeSteps();
    RunUpgradeSteps();
    EXPECT_TRUE(Sql::columnExists("sale", "AutoNo"));
    EXPECT_TRUE(Sql::columnExists("purch", "AutoNo"));
    EXPECT_EQ(count("sale", "AutoNo IS NOT NULL"), 2);
    EXPECT_TRUE(Sql::columnExists("DayBook", "Bank")); // arrives at the second run
    EXPECT_EQ(count("Setup"), 23);
    EXPECT_EQ(scalar("SELECT pack FROM item").toString(), "1");
    EXPECT_EQ(count("purch", "pack = '1'"), 2);
    EXPECT_EQ(count("sale", "entrytype = 'P'"), 1);
    EXPECT_EQ(scalar("SELECT SaleKind FROM sale WHERE doc_no = '1'").toString(), "Retail");
    EXPECT_EQ(scalar("SELECT SaleKind FROM sale WHERE doc_no = '2'").toString(), "Wholesale");
    EXPECT_EQ(scalar("SELECT deal_qty FROM WholeSale").toInt(), 3);
    EXPECT_EQ(count("PurchRound", "doc_no = 'A1' AND Amt = 0"), 1);
    EXPECT_EQ(count("PurchSplDisc", "doc_no = 'A1'"), 1);

    const QString stored = scalar("SELECT [password] FROM masspass WHERE [user] = 'Ravi'").toString();
    EXPECT_NE(stored, "secret");
    EXPECT_TRUE(Passwords::verify(stored, "secret"));
    EXPECT_EQ(count("masspass"), 1); // an older file keeps its own accounts only
}

TEST_F(Database, SettingRefreshReadsTheChoices)
{
    using namespace MdlKorvane;
    SettingRefresh();
    EXPECT_EQ(WholesalePortrait, "Y");
    EXPECT_EQ(WholesaleLandscape, "N");
    EXPECT_EQ(ItemFilter, "");
    EXPECT_EQ(GstInRetailBill, "Y");
    EXPECT_EQ(RestrictSaleQty, "N");

    exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'MYITEM'");
    exec("UPDATE Setup SET Choice = '' WHERE Code = 'WSBP'");
    exec("DELETE FROM Setup WHERE Code = 'GSTRETB'");
    SettingRefresh();
    EXPECT_EQ(ItemFilter, " and myitem = 'Y' ");
    EXPECT_EQ(WholesalePortrait, "N");
    EXPECT_EQ(GstInRetailBill, "");
    EXPECT_TRUE(msg->boxes.empty());

    // A missing WSBP row stops the refresh with the procedure box, before the later values.
    exec("DELETE FROM Setup WHERE Code = 'WSBP'");
    exec("UPDATE Setup SET Choice = 'N' WHERE Code = 'MYITEM'");
    SettingRefresh();
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(msg->last().contains("Procedure: SettingRefresh"));
    EXPECT_EQ(ItemFilter, " and myitem = 'Y' ");
}

TEST_F(Database, TransactionRollsBackWhenLeftWithoutCommit)
{
    try {
        Sql::Transaction tx;
        Sql::exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')");
        {
            Sql::Transaction inner;
            Sql::exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Iyer')");
            inner.commit();
        }
        Sql::exec("INSERT INTO no_such_table VALUES (1)");
        tx.commit();
    } catch (const DbError &) {
    }
    EXPECT_EQ(count("doctor"), 0);
}
