#include "core/apperror.h"
#include "core/databasefile.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/passwords.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/setup.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "support/damagedfile.h"
#include "support/korvanetest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProgressDialog>
#include <QScreen>
#include <QThread>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <optional>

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
    // The file as an older program left it: the steps not in the log (all, when which is empty) are due.
    void stepsDue(const QString &which = QString())
    {
        exec("DELETE FROM UpgradeLog" + (which.isEmpty() ? QString() : " WHERE " + which));
        exec("PRAGMA user_version = 0");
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

TEST_F(Database, StockIndexesTakeThePlaceOfTheMedicineAndBatchIndexes)
{
    auto indexes = [](const QString &table) {
        QStringList out;
        QSqlQuery q(MdlKorvane::DbConnection());
        q.prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND name LIKE 'ix_%' "
                  "AND name NOT LIKE 'ix_%_bill' AND name NOT LIKE 'ix_%_dt' AND name NOT LIKE 'ix_%_num' "
                  "ORDER BY name");
        q.addBindValue(table);
        q.exec();
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(indexes("sale"),
              (QStringList{"ix_sale_empty_amounts", "ix_sale_odd_dates", "ix_sale_period", "ix_sale_stock"}));
    EXPECT_EQ(indexes("purch"), (QStringList{"ix_purch_empty_amounts", "ix_purch_imported", "ix_purch_stock"}));

    // A database of the earlier program: the narrow indexes, the stock indexes not yet there.
    exec("DROP INDEX ix_sale_stock");
    exec("DROP INDEX ix_purch_stock");
    exec("CREATE INDEX ix_sale_item_batch ON sale (item_nm, batch_no)");
    exec("CREATE INDEX ix_purch_item_batch ON purch (item_nm, batch_no)");
    stepsDue("Step BETWEEN 160 AND 169");
    RunUpgradeSteps();
    EXPECT_EQ(indexes("sale"),
              (QStringList{"ix_sale_empty_amounts", "ix_sale_odd_dates", "ix_sale_period", "ix_sale_stock"}));
    EXPECT_EQ(indexes("purch"), (QStringList{"ix_purch_empty_amounts", "ix_purch_imported", "ix_purch_stock"}));
    EXPECT_EQ(count("UpgradeLog", "Step BETWEEN 160 AND 169"), 2);

    // Indexes of an earlier program that lack columns the program now reads from them are made again with
    // them, once: the purchase stock index without the MRP, the medicine name index without the pack and
    // the own-medicine mark.
    struct Remade {
        const char *index, *earlier, *columns;
        int step;
    };
    const Remade remade[] = {
        {"ix_purch_stock",
         "CREATE INDEX ix_purch_stock ON purch (item_nm, batch_no, EntryType, dt, qty, deal, expiry_dt)",
         "item_nm,batch_no,EntryType,dt,qty,deal,expiry_dt,mrp,pack", 205},
        {"ix_item_name", "CREATE INDEX ix_item_name ON item (item_nm)", "item_nm,pack,MyItem", 206},
    };
    for (const Remade &r : remade) {
        const auto columns = [&] {
            return scalar(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM "
                                         "pragma_index_info('%1') ORDER BY seqno)")
                              .arg(r.index))
                .toString();
        };
        EXPECT_EQ(columns(), r.columns) << r.index;
        exec(QStringLiteral("DROP INDEX %1").arg(r.index));
        exec(r.earlier);
        stepsDue(QStringLiteral("Step = %1").arg(r.step));
        RunUpgradeSteps();
        EXPECT_EQ(columns(), r.columns) << r.index;
        RunUpgradeSteps(); // once only
        EXPECT_EQ(columns(), r.columns) << r.index;
    }
}

// The narrow index on the sale lines' date, which the period index (it leads with the date) repeats, goes
// from a file of an earlier make at its upgrade and is not made again; the statements that find lines by
// date alone read the period index instead of every line.
TEST_F(Database, TheSaleDateIndexThePeriodIndexRepeatsIsDropped)
{
    const auto has = [&] { return count("sqlite_master", "type = 'index' AND name = 'ix_sale_dt'"); };
    EXPECT_EQ(has(), 0);
    exec("CREATE INDEX ix_sale_dt ON sale (dt)");
    stepsDue("Step = 208");
    RunUpgradeSteps();
    EXPECT_EQ(has(), 0);
    EXPECT_EQ(count("UpgradeLog", "Step = 208"), 1);
    RunUpgradeSteps();
    EXPECT_EQ(has(), 0);

    const auto plan = [&](const QString &sql) {
        QStringList out;
        QSqlQuery q(MdlKorvane::DbConnection());
        q.exec("EXPLAIN QUERY PLAN " + sql);
        while (q.next())
            out << q.value(3).toString();
        return out.join('\n');
    };
    for (const QString &sql : {QStringLiteral("SELECT dt, count(*) FROM sale GROUP BY dt ORDER BY dt"),
                               QStringLiteral("SELECT AutoNo, rate FROM sale WHERE dt >= '2026-04-01' AND "
                                              "dt < '2026-04-02'")})
        EXPECT_TRUE(plan(sql).contains("ix_sale_period")) << plan(sql).toStdString();
}

TEST_F(Database, UpgradeEndsWithItsMessage)
{
    // The upgrade's work shows the wait cursor; the closing message does not.
    std::optional<Qt::CursorShape> during;
    AddUpgradeFollowUp("test: cursor", "the cursor", [&] {
        if (const QCursor *c = QGuiApplication::overrideCursor()) during = c->shape();
    });
    struct Cleanup {
        ~Cleanup() { RemoveUpgradeFollowUp("test: cursor"); }
    } cleanup;
    UpdateDatabase();
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Update database has been done.");
    EXPECT_EQ(msg->boxes[0].title, "Korvane");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
}

// A follow-up that works in pieces commits each piece after the steps are committed: stopped by a failure
// half way, the steps stay done and the pieces before the failure stay written; the operator is told
// which follow-up is working and how far it has come.
TEST_F(Database, UpgradeFollowUpsWorkInPiecesAfterTheStepsAreCommitted)
{
    exec("CREATE TABLE piece_test (n INTEGER)");
    stepsDue("Step = 9");
    AddUpgradeFollowUp("test: pieces", "the test pieces", [&](const UpgradeProgress &progress) {
        for (int n = 1; n <= 3; ++n) {
            Sql::Transaction tx;
            if (n == 3) throw AppError(3078, "disk I/O error", "SQLite");
            exec("INSERT INTO piece_test (n) VALUES (?)", {n});
            tx.commit();
            progress(n, 3);
        }
    });
    struct Cleanup {
        ~Cleanup() { RemoveUpgradeFollowUp("test: pieces"); }
    } cleanup;
    QStringList shown;
    const UpgradeReport report = RunUpgradeSteps([&](const QString &what, qint64 done, qint64 total) {
        if (what == "the test pieces") shown << QStringLiteral("%1/%2").arg(done).arg(total);
    });
    EXPECT_EQ(shown, QStringList({"0/0", "1/3", "2/3"}));
    EXPECT_EQ(scalar("SELECT group_concat(n) FROM piece_test").toString(), "1,2");
    EXPECT_EQ(count("UpgradeLog", "Step = 9"), 1);
    EXPECT_EQ(StoredSchemaVersion(), SchemaVersion());
    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_EQ(report.failures[0].what, "the test pieces");
    EXPECT_EQ(report.failures[0].reason, "disk I/O error");
}

TEST_F(Database, UpgradeRunsEachStepOnce)
{
    // A new database notes every step as done: an upgrade changes no stored data.
    exec("INSERT INTO item (item_nm, pack, BarCode) VALUES ('Crocin', '', NULL)");
    RunUpgradeSteps();
    EXPECT_EQ(scalar("SELECT pack FROM item").toString(), "");
    EXPECT_TRUE(scalar("SELECT BarCode FROM item").isNull());

    // A step not yet noted (item pack '1', step 20) runs once; the noted ones (bar code, step 13) do not.
    stepsDue("Step = 20");
    RunUpgradeSteps();
    EXPECT_EQ(scalar("SELECT pack FROM item").toString(), "1");
    EXPECT_TRUE(scalar("SELECT BarCode FROM item").isNull());
    EXPECT_EQ(count("UpgradeLog"), int(UpgradeSteps().size()));
    exec("UPDATE item SET pack = ''");
    RunUpgradeSteps();
    EXPECT_EQ(scalar("SELECT pack FROM item").toString(), "");
}

TEST_F(Database, StepsWhoseEffectIsAlreadyThereAreSilent)
{
    // The complete schema without its log: every step finds its column or table there already.
    stepsDue();
    UpdateDatabase();
    EXPECT_EQ(msg->texts(), QStringList{"Update database has been done."});
    EXPECT_EQ(count("UpgradeLog"), int(UpgradeSteps().size()));
    EXPECT_EQ(count("ErrorDesc"), 0);
    EXPECT_FALSE(QFile::exists(ErrorLogFile()));
}

TEST_F(Database, UpgradeReportsAndLogsRealFailures)
{
    exec("DROP TABLE sale");
    stepsDue();
    UpdateDatabase();
    ASSERT_EQ(msg->boxes.size(), 1u);
    const QString text = msg->boxes[0].text;
    EXPECT_NE(text, "Update database has been done.");
    EXPECT_TRUE(text.startsWith("The database could not be brought fully up to date.")) << text.toStdString();
    EXPECT_TRUE(text.contains("step 9 (")) << text.toStdString();
    EXPECT_TRUE(text.contains("no such table: sale")) << text.toStdString();
    EXPECT_FALSE(text.contains("duplicate column")) << text.toStdString();
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Exclamation);

    EXPECT_GT(
        count("ErrorDesc", "FormName = 'UpdateDatabase' AND ErrorDescription LIKE '%no such table: sale%'"),
        0);
    QFile log(ErrorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("no such table: sale"));

    // The failed steps stay due and are tried again at the next run; the others are noted.
    EXPECT_EQ(count("UpgradeLog", "Step = 9"), 0);
    EXPECT_EQ(count("UpgradeLog", "Step = 8"), 1);
}

TEST_F(Database, UpgradeFollowUpsRunAtEveryRunAndAFailingOneUndoesNothingElse)
{
    int runs = 0;
    QVariant synchronousDuring, synchronousBefore = Sql::scalar("PRAGMA synchronous"),
                                cacheBefore = Sql::scalar("PRAGMA cache_size");
    AddUpgradeFollowUp("test: counts", "counting", [&] {
        ++runs;
        synchronousDuring = Sql::scalar("PRAGMA synchronous");
        Sql::exec("INSERT INTO Setup (Code, Choice) VALUES ('ZZ', 'x')");
    });
    AddUpgradeFollowUp("test: fails", "the test's stored figures",
                       [] { Sql::exec("UPDATE no_such_table SET x = 1"); });
    struct Cleanup {
        ~Cleanup()
        {
            RemoveUpgradeFollowUp("test: counts");
            RemoveUpgradeFollowUp("test: fails");
        }
    } cleanup;
    stepsDue("Step = 8");

    const UpgradeReport report = RunUpgradeSteps();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_EQ(report.failures[0].what, "the test's stored figures");
    EXPECT_TRUE(report.failures[0].reason.contains("no such table"))
        << report.failures[0].reason.toStdString();
    EXPECT_EQ(count("UpgradeLog", "Step = 8"), 1);
    EXPECT_EQ(count("Setup", "Code = 'ZZ'"), 1);
    // The follow-ups' commits need not wait for the disk (each can be done again), but the counter's do:
    // the connection is as it was after them, a failed one among them too.
    EXPECT_EQ(synchronousDuring.toInt(), 1); // NORMAL
    EXPECT_EQ(synchronousBefore.toInt(), 2); // FULL
    EXPECT_EQ(Sql::scalar("PRAGMA synchronous"), synchronousBefore);
    EXPECT_EQ(Sql::scalar("PRAGMA cache_size"), cacheBefore);

    // Adding a key again replaces its work; every run does the follow-ups, not only the first.
    AddUpgradeFollowUp("test: fails", "nothing", [] {});
    EXPECT_TRUE(RunUpgradeSteps().ok());
    EXPECT_EQ(runs, 2);
}

TEST_F(Database, ReadOnlyDatabaseIsSaidByTheUpgrade)
{
    stepsDue("Step IN (20, 35)");
    const QString name = MdlKorvane::DbConnection().connectionName();
    MdlKorvane::CloseConnection();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QDir(dataDir()).filePath("korvane.db"));
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        ASSERT_TRUE(db.open());
    }
    EXPECT_TRUE(MdlKorvane::DatabaseReadOnly());
    UpdateDatabase();
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(
        msg->boxes[0].text.contains("The database file is read-only, so 2 update steps could not be run."))
        << msg->boxes[0].text.toStdString();
    QFile log(ErrorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("read-only"));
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

// An older file: the installed tables with their original columns only, plain-text passwords, no upgrade log.
class OldFile : public Database {
protected:
    void SetUp() override
    {
        Database::SetUp();
        QSqlQuery q(MdlKorvane::DbConnection());
        for (const char *t : {"item", "sale", "purch", "masemp", "party", "compmaster", "masspass", "WholeSale",
                              "repled", "repled1", "Setup", "DayBook", "PurchRound", "PurchSplDisc", "SaltMaster",
                              "CompanyMaster", "AccountHead", "DemandEntry", "ErrorDesc", "masuser", "BillImport",
                              "UpgradeLog"})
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
        q.exec("PRAGMA user_version = 0");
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

TEST_F(OldFile, OneRunDoesWhatTwoDidAndTheNextRunDoesNothing)
{
    UpdateDatabase();
    EXPECT_EQ(msg->texts(), QStringList{"Update database has been done."});
    EXPECT_TRUE(Sql::columnExists("DayBook", "Bank")); // its table is made by a later step
    EXPECT_EQ(count("purch", "pack = '1'"), 2);        // the item's pack is fixed by a later step
    EXPECT_EQ(count("UpgradeLog"), int(UpgradeSteps().size()));

    exec("UPDATE sale SET entrytype = '' WHERE doc_no = '1'");
    RunUpgradeSteps();
    EXPECT_EQ(count("sale", "entrytype = ''"), 1);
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

// --- Opening the database: what is adopted, what is made new, what is refused ---

namespace
{

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Makes an SQLite file of its own with the given statements, on a connection of its own.
void makeSqliteFile(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase("other");
}

} // namespace

class Opening : public Database
{
  protected:
    QString db() const { return QDir(dataDir()).filePath("korvane.db"); }
    // The shop's folder without its database: closed, file and journals gone.
    void removeDatabase()
    {
        MdlKorvane::CloseConnection();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(db() + suffix);
    }
    // A folder as a new installation finds it: nothing at all.
    void emptyFolder()
    {
        removeDatabase();
        QFile::remove(QDir(dataDir()).filePath("korvane.ini"));
    }
    // Opens and expects a refusal that names the file and gives the reason; the file stays as it was.
    void expectRefused(const QString &reasonPart)
    {
        const QByteArray before = fileBytes(db());
        const bool existed = QFile::exists(db());
        try {
            MdlKorvane::OpenConnection();
            ADD_FAILURE() << "opened, expected: " << reasonPart.toStdString();
        } catch (const DatabaseFile::Refused &e) {
            EXPECT_EQ(e.path, db());
            EXPECT_TRUE(e.reason.contains(reasonPart, Qt::CaseInsensitive))
                << e.reason.toStdString() << " / expected: " << reasonPart.toStdString();
        }
        EXPECT_FALSE(MdlKorvane::DbConnection().isOpen());
        EXPECT_EQ(QFile::exists(db()), existed);
        EXPECT_EQ(fileBytes(db()), before);
    }
};

TEST_F(Opening, NewFolderGetsANewDatabaseMarkedAsKorvanes)
{
    emptyFolder();
    MdlKorvane::OpenConnection();
    EXPECT_EQ(scalar("PRAGMA application_id").toInt(), DatabaseFile::ApplicationId);
    EXPECT_EQ(count("masspass"), 1);
    // Only the tables the making says it fills hold rows: a new file left by a start cut short is told from
    // a file that holds data by them.
    QStringList tables;
    for (QSqlQuery q = Sql::exec("SELECT name FROM sqlite_master WHERE type = 'table'"); q.next();)
        tables << q.value(0).toString();
    for (const QString &t : tables)
        if (!Schema::tablesANewDatabaseFills().contains(t, Qt::CaseInsensitive))
            EXPECT_EQ(count(t), 0) << t.toStdString();
    EXPECT_FALSE(Settings::databaseInUseSince().isEmpty());

    // An SQLite file without any table (a first start cut short) in a new folder is made complete too.
    emptyFolder();
    makeSqliteFile(db(), {"PRAGMA user_version = 0"});
    MdlKorvane::OpenConnection();
    EXPECT_EQ(count("masspass"), 1);
}

TEST_F(Opening, MissingDatabaseInAShopsFolderIsNotMadeAgain)
{
    struct Case {
        const char *what;
        std::function<void(const QString &folder)> leave;
        QString reason;
    };
    QTemporaryDir root, shared;
    // A copy of the program's, alone in one of the folders it keeps copies in.
    const auto copyIn = [](const QString &folder, const QString &name) {
        return [folder, name](const QString &data) {
            QFile::remove(QDir(data).filePath("korvane.ini"));
            writeFile(QDir(folder.isEmpty() ? data : folder).filePath(name), "copy");
        };
    };
    const Case cases[] = {
        {"the program's note in korvane.ini", [](const QString &) {}, "korvane.ini notes a database in use"},
        {"a safety copy in the data folder", copyIn({}, "korvane7.qrb"), "copies of a database in"},
        {"a safety copy in the backup root",
         [&](const QString &folder) {
             QFile::remove(QDir(folder).filePath("korvane.ini"));
             Settings::setValue("Backup/Root", root.path());
             writeFile(QDir(root.path()).filePath("korvane31.qrb"), "copy");
         },
         "copies of a database in"},
        // Where the day's copy goes when no backup root is set, shared by shops or not.
        {"a safety copy in KORVANE_BACKUP", copyIn(shared.path(), "korvane12.qrb"),
         "copies of a database in " + shared.path() + " (korvane12.qrb)"},
        {"only the spare in the data folder", copyIn({}, ".korvane.spare"), "(.korvane.spare)"},
        {"only the spare in KORVANE_BACKUP", copyIn(shared.path(), ".korvane.spare"), "(.korvane.spare)"},
        {"only a copy set aside in KORVANE_BACKUP",
         copyIn(shared.path(), "korvane3.qrb-set-aside-2026-12-16-101500"),
         "(korvane3.qrb-set-aside-2026-12-16-101500)"},
        {"a day's copy of the earlier sign-in in the data folder", copyIn({}, "QV9.qrb"), "(QV9.qrb)"},
        {"the journal of the lost file",
         [](const QString &folder) {
             QFile::remove(QDir(folder).filePath("korvane.ini"));
             writeFile(QDir(folder).filePath("korvane.db-wal"), "wal");
         },
         "korvane.db-wal"},
    };
    qputenv("KORVANE_BACKUP", shared.path().toUtf8());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        removeDatabase();
        c.leave(dataDir());
        expectRefused(c.reason);
        // An empty file in its place is no database either, nor a blank one (beside which a log without a
        // frame is its own).
        writeFile(db(), "");
        expectRefused(c.reason);
        if (c.reason != "korvane.db-wal") {
            makeSqliteFile(db(), {"PRAGMA user_version = 0"});
            expectRefused(c.reason);
        }
        QFile::remove(db());
        for (const QString &folder : {dataDir(), root.path(), shared.path()})
            for (const QString &name :
                 QDir(folder).entryList({"korvane*.qrb*", "QV*.qrb", ".korvane.spare", "korvane.db-wal"},
                                        QDir::Files | QDir::Hidden))
                QFile::remove(QDir(folder).filePath(name));
        Settings::setValue("Backup/Root", QString());
    }
    qunsetenv("KORVANE_BACKUP");
}

TEST_F(Opening, FilesThatAreNotSoundKorvaneDatabasesAreRefusedUntouched)
{
    QByteArray korvane;
    {
        MdlKorvane::CloseConnection();
        korvane = fileBytes(db());
        ASSERT_GT(korvane.size(), 8192);
    }
    struct Case {
        const char *what;
        std::function<void()> make;
        const char *reason;
    };
    const Case cases[] = {
        {"random bytes", [&] { writeFile(db(), QByteArray(20000, '\x5a')); }, "file is not a database"},
        {"a database cut short", [&] { writeFile(db(), korvane.left(korvane.size() / 2)); }, "malformed"},
        {"another program's database",
         [&] {
             makeSqliteFile(db(), {"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)",
                                   "INSERT INTO notes (body) VALUES ('keep me')"});
         },
         "not a Korvane database"},
        {"another program's database with an id of its own",
         [&] {
             makeSqliteFile(db(), {"PRAGMA application_id = 42", "CREATE TABLE item (name TEXT)"});
         },
         "database of another program"},
        {"a Korvane database that lost item and masspass",
         [&] {
             writeFile(db(), korvane);
             makeSqliteFile(db(), {"DROP TABLE item", "DROP TABLE masspass"});
         },
         "the tables item, masspass are missing"},
        {"a folder in place of the file", [&] { QDir().mkpath(db()); }, "folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(db()).removeRecursively();
        QFile::remove(db());
        c.make();
        expectRefused(c.reason);
    }
}

TEST_F(Opening, AnOlderKorvaneFileIsOpenedAndMarkedByTheUpgrade)
{
    exec("PRAGMA application_id = 0");
    MdlKorvane::CloseConnection();
    MdlKorvane::OpenConnection();
    EXPECT_EQ(scalar("PRAGMA application_id").toInt(), 0);
    RunUpgradeSteps();
    EXPECT_EQ(scalar("PRAGMA application_id").toInt(), DatabaseFile::ApplicationId);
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

namespace
{
// The statements of the shared connection that are under way: each one holds its snapshot of the file.
int statementsUnderWay()
{
    sqlite3 *h = Sql::handleOf();
    int busy = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
        busy += sqlite3_stmt_busy(s) ? 1 : 0;
    return busy;
}
} // namespace

// Writes and whole reads run on statements kept prepared. Each is reset once it is read, follows the file
// through a table made again and a reopening, and a refused one leaves the next call sound.
TEST_F(Database, KeptStatementsLeaveNothingUnderWayAndFollowTheFile)
{
    const QString add = "INSERT INTO doctor (doctor_name) VALUES (:name)";
    const QString names = "SELECT doctor_name FROM doctor ORDER BY doctor_name";
    Sql::Written first;
    {
        Sql::Transaction tx;
        first = Sql::write(add, {{":name", "Dr. Rao"}});
        const Sql::Written second = Sql::write(add, {{":name", "Dr. Iyer"}});
        EXPECT_EQ(second.lastId, first.lastId + 1);
        tx.commit();
    }
    EXPECT_EQ(first.rows, 1);
    EXPECT_EQ(
        Sql::write("UPDATE doctor SET doctor_name = upper(doctor_name) WHERE doctor_name LIKE 'Dr%'").rows,
        2);

    // Each read stops at what it needs; none stays open afterwards.
    EXPECT_EQ(Sql::scalar(names).toString(), "DR. IYER");
    EXPECT_EQ(Sql::firstRow(names)->value(0).toString(), "DR. IYER");
    EXPECT_EQ(Sql::rows(names).size(), 2);
    QStringList each;
    Sql::forEachRow(names, {}, [&](const QSqlQuery &q) { each << q.value(0).toString(); });
    EXPECT_EQ(each, (QStringList{"DR. IYER", "DR. RAO"}));
    // A reader that stops by throwing still leaves its statement reset.
    EXPECT_THROW(Sql::forEachRow(names, {}, [](const QSqlQuery &) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    EXPECT_EQ(statementsUnderWay(), 0);

    // A table dropped and made again with other columns is read as it is now.
    const QString scratch = "SELECT * FROM Scratch";
    exec("CREATE TABLE Scratch (a TEXT)");
    exec("INSERT INTO Scratch VALUES ('one')");
    EXPECT_EQ(Sql::firstRow(scratch)->count(), 1);
    exec("DROP TABLE Scratch");
    exec("CREATE TABLE Scratch (a TEXT, b TEXT)");
    exec("INSERT INTO Scratch VALUES ('two', 'three')");
    const auto now = Sql::firstRow(scratch);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->value("b").toString(), "three");
    // So is one made in a transaction that was undone, then made again with other columns: the schema
    // version is the same as when the statement was prepared.
    try {
        Sql::Transaction tx;
        Sql::exec("CREATE TABLE Undone (a TEXT)");
        Sql::exec("INSERT INTO Undone VALUES ('one')");
        EXPECT_EQ(Sql::firstRow("SELECT * FROM Undone")->count(), 1);
        throw DbError(0, "undone", "");
    } catch (const DbError &) {
    }
    exec("CREATE TABLE Undone (a TEXT, b TEXT)");
    exec("INSERT INTO Undone VALUES ('two', 'three')");
    EXPECT_EQ(Sql::firstRow("SELECT * FROM Undone")->value("b").toString(), "three");

    // A refused write throws, and the same statement then writes.
    exec("CREATE TABLE Once (n INTEGER UNIQUE)");
    const QString once = "INSERT INTO Once (n) VALUES (:n)";
    Sql::write(once, {{":n", 1}});
    EXPECT_THROW(Sql::write(once, {{":n", 1}}), DbError);
    EXPECT_EQ(Sql::write(once, {{":n", 2}}).rows, 1);
    EXPECT_EQ(Sql::scalar(names).toString(), "DR. IYER"); // prepared under the schema of now

    // After the file is closed and opened again, the same statements run on the new connection.
    MdlKorvane::CloseConnection();
    MdlKorvane::OpenConnection();
    EXPECT_EQ(Sql::scalar(names).toString(), "DR. IYER");
    EXPECT_EQ(Sql::write(add, {{":name", "Dr. Sen"}}).rows, 1);
    EXPECT_EQ(count("doctor"), 3);
    EXPECT_EQ(statementsUnderWay(), 0);
}

TEST_F(Opening, ForeignFileWithKorvanesTableNamesIsRefusedUntouched)
{
    // Another program's file that happens to name its tables as Korvane does, in a new data folder.
    emptyFolder();
    QStringList statements;
    for (const QString &table : DatabaseFile::centralTables())
        statements << "CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, note TEXT)";
    statements << "INSERT INTO sale (note) VALUES ('keep me')";
    makeSqliteFile(db(), statements);
    const QStringList before = QDir(dataDir()).entryList(QDir::Files);

    expectRefused("its tables have Korvane's names but not its columns (item.item_nm, item.pack, sale.doc_no");
    expectRefused("so it belongs to another program. It has been left as it is.");
    // Not taken as the shop's: the folder is not marked as in use, nothing is written beside the file.
    EXPECT_TRUE(Settings::databaseInUseSince().isEmpty());
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files), before);

    // A Korvane file of the earliest kind, with only the first columns, is still taken.
    emptyFolder();
    makeSqliteFile(db(), {"CREATE TABLE item (item_nm TEXT, pack TEXT)",
                          "CREATE TABLE sale (doc_no TEXT, dt DATETIME, item_nm TEXT, qty NUMERIC)",
                          "CREATE TABLE purch (doc_no TEXT, dt DATETIME, item_nm TEXT, qty NUMERIC)",
                          "CREATE TABLE masemp (emp_id TEXT, detail TEXT)", "CREATE TABLE party (emp_id TEXT, detail TEXT)",
                          "CREATE TABLE compmaster (compname TEXT, address1 TEXT)",
                          "CREATE TABLE masspass ([user] TEXT, [password] TEXT, userrole TEXT)"});
    MdlKorvane::OpenConnection();
    EXPECT_TRUE(MdlKorvane::DbConnection().isOpen());
}

// A first start cut short leaves a file without any table, in the write-ahead log's mode: SQLite makes its log
// and the log's index at every look at it, the program's own too. Such a file is made the shop's as in a new
// folder while its log holds no frame; a log with frames may hold the shop's tables and is never taken for
// blank.
TEST_F(Opening, ABlankFileIsMadeNewOnlyWhileItsLogHoldsNoFrame)
{
    // The shop's complete file with a bill line, as the source of a log that holds its commit.
    exec("INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType, emp_id) "
         "VALUES ('1', '2026-12-16', 'CROCIN', 2, 'Retail', 'P', 'Meera')");
    MdlKorvane::CloseConnection();
    QTemporaryDir aside;
    const QString shop = QDir(aside.path()).filePath("shop.db");
    ASSERT_TRUE(QFile::copy(db(), shop));

    // A blank file in the log's mode, as the first start left it; `write` runs on it, and the log (with its
    // frames) stays as a crash leaves it.
    const auto blankFile = [&](const std::function<void(sqlite3 *)> &write) {
        sqlite3 *h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(db()).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (write) write(h);
        sqlite3_close(h);
    };
    const auto shopsTables = [&](sqlite3 *h) {
        sqlite3 *from = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(shop).constData(), &from), SQLITE_OK);
        sqlite3_backup *b = sqlite3_backup_init(h, "main", from, "main");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(sqlite3_backup_step(b, -1), SQLITE_DONE);
        sqlite3_backup_finish(b);
        sqlite3_close(from);
    };
    const auto cutLog = [&](qint64 by, qint64 to) {
        QFile log(db() + "-wal");
        ASSERT_TRUE(log.resize(to >= 0 ? to : log.size() - by));
    };
    enum Outcome { MadeNew, OpenedAsTheShops, Refused };
    struct Case {
        const char *what;
        std::function<void()> leave;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a blank file alone", [&] { blankFile({}); }, MadeNew},
        {"a blank file with the empty log and index that a look at it leaves",
         [&] {
             blankFile({});
             EXPECT_EQ(DatabaseFile::inspect(db()).verdict, DatabaseFile::Verdict::Blank);
             EXPECT_TRUE(QFile::exists(db() + "-wal"));
             EXPECT_TRUE(QFile::exists(db() + "-shm"));
         },
         MadeNew},
        {"a blank file whose log holds only its header (cut before its first frame)",
         [&] {
             blankFile(shopsTables);
             cutLog(0, 32);
         },
         MadeNew},
        {"a blank file in the rollback journal's mode",
         [&] { makeSqliteFile(db(), {"PRAGMA user_version = 0"}); }, MadeNew},
        {"no file, only the log's index", [&] { writeFile(db() + "-shm", QByteArray(32768, '\0')); },
         MadeNew},
        {"an empty file beside an empty log",
         [&] {
             writeFile(db(), "");
             writeFile(db() + "-wal", "");
         },
         MadeNew},
        {"a new file left unfinished beside the folder's blank file",
         [&] {
             blankFile({});
             writeFile(DatabaseFile::newFilePath(db()), fileBytes(shop).left(8192));
             writeFile(DatabaseFile::newFilePath(db()) + "-journal", "cut short");
         },
         MadeNew},
        {"a blank file whose log holds the commit of the shop's tables",
         [&] {
             blankFile(shopsTables);
             EXPECT_LE(QFileInfo(db()).size(), 4096); // the file alone: its first page, no table
         },
         OpenedAsTheShops},
        {"a blank file whose log holds frames but no whole commit",
         [&] {
             blankFile(shopsTables);
             cutLog(1, -1);
         },
         Refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        for (const QString &name : QDir(dataDir()).entryList({"korvane.db-new*"}, QDir::Files))
            QFile::remove(QDir(dataDir()).filePath(name));
        c.leave();
        if (c.outcome == Refused) {
            const QByteArray log = fileBytes(db() + "-wal");
            ASSERT_GT(log.size(), 32);
            expectRefused("already holds a shop's data (korvane.db-wal)");
            EXPECT_EQ(fileBytes(db() + "-wal"), log);
            EXPECT_TRUE(Settings::databaseInUseSince().isEmpty());
            continue;
        }
        try {
            MdlKorvane::OpenConnection();
        } catch (const DatabaseFile::Refused &e) {
            ADD_FAILURE() << "refused: " << e.reason.toStdString();
            continue;
        }
        EXPECT_EQ(scalar("PRAGMA application_id").toInt(), DatabaseFile::ApplicationId);
        EXPECT_EQ(scalar("PRAGMA journal_mode").toString(), "wal");
        EXPECT_EQ(count("masspass"), 1);
        EXPECT_EQ(count("sale"), c.outcome == OpenedAsTheShops ? 1 : 0);
        EXPECT_FALSE(Settings::databaseInUseSince().isEmpty());
        DatabaseFile::takeNotices();
        // Nothing left in the new file's place (what held data is set aside, see below).
        EXPECT_EQ(QDir(dataDir()).entryList({"korvane.db-new", "korvane.db-new-journal", "korvane.db-new-wal",
                                             "korvane.db-new-shm"},
                                            QDir::Files),
                  QStringList());
    }
}

// A table kept without a rowid (its rows in the order of its key) is read by that key, from its first row and
// from its last: a file holding one opens, and damage in its first or its last page of rows is found as in
// any other table.
TEST_F(Opening, ATableWithoutARowidIsReadByItsKeyFromBothEnds)
{
    exec("CREATE TABLE KeptDays (Day TEXT COLLATE NOCASE, n INTEGER, note TEXT, PRIMARY KEY (Day DESC, n)) "
         "WITHOUT ROWID");
    exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 30000) "
         "INSERT INTO KeptDays (Day, n, note) SELECT printf('d%04d', i % 700), i, hex(randomblob(24)) FROM k");
    MdlKorvane::CloseConnection();
    MdlKorvane::OpenConnection();
    EXPECT_EQ(count("KeptDays"), 30000);
    // Its pages of rows in the order of its key: the first and the last.
    QList<int> leaves;
    {
        QSqlQuery q(MdlKorvane::DbConnection());
        ASSERT_TRUE(q.exec("SELECT pageno FROM dbstat WHERE name = 'KeptDays' AND pagetype = 'leaf' ORDER BY path"));
        while (q.next())
            leaves << q.value(0).toInt();
    }
    const int pageSize = scalar("PRAGMA page_size").toInt();
    MdlKorvane::CloseConnection();
    ASSERT_GT(leaves.size(), 100);
    const QByteArray sound = fileBytes(db());
    for (const int page : {leaves.first(), leaves.last()}) {
        SCOPED_TRACE(page);
        QByteArray damaged = sound;
        damaged.replace(qsizetype(page - 1) * pageSize, pageSize, QByteArray(pageSize, char(0xff)));
        writeFile(db(), damaged);
        expectRefused("its table KeptDays cannot be read");
    }
}

// A blank file is what a first start leaves: no table on one page at most. A shop's file whose list of tables
// was emptied keeps its pages: it is refused as damaged and left as it is, never made new.
TEST_F(Opening, AFileOfManyPagesWithoutATableIsRefusedAsDamagedUntouched)
{
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
         "INSERT INTO item (item_nm, pack) SELECT 'Medicine ' || i, '1X10' FROM n");
    MdlKorvane::CloseConnection();
    makeSqliteFile(db(), {"PRAGMA writable_schema = ON", "DELETE FROM sqlite_master"});
    QFile::remove(QDir(dataDir()).filePath("korvane.ini")); // nothing else shows the shop
    ASSERT_GT(QFileInfo(db()).size(), 300000);
    EXPECT_EQ(DatabaseFile::inspect(db()).verdict, DatabaseFile::Verdict::Refused);
    expectRefused("it holds no table, yet it is");
    expectRefused("It has been left as it is.");
    EXPECT_TRUE(Settings::databaseInUseSince().isEmpty());
}

// A new database left beside a missing file by an earlier start is removed only while it holds nothing; one
// that holds tables is set aside under a name of its own, with its journal, never deleted, and the operator
// is told where it went.
TEST_F(Opening, ANewFileThatHoldsTablesIsSetAsideNeverDeleted)
{
    exec("INSERT INTO sale (doc_no, dt, item_nm, qty, SaleKind, EntryType, emp_id) "
         "VALUES ('1', '2026-12-16', 'CROCIN', 2, 'Retail', 'P', 'Meera')");
    MdlKorvane::CloseConnection();
    const QByteArray tables = fileBytes(db());
    struct Case {
        const char *what;
        QByteArray file, journal;
        bool setAside;
    };
    const Case cases[] = {
        {"a database with its tables and a bill", tables, {}, true},
        {"its first pages, with a journal", tables.left(8192), "cut short", true},
        {"an empty file", {}, {}, false},
    };
    const QString made = DatabaseFile::newFilePath(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        for (const QString &name : QDir(dataDir()).entryList({"korvane.db-new*"}, QDir::Files))
            QFile::remove(QDir(dataDir()).filePath(name));
        DatabaseFile::takeNotices();
        writeFile(made, c.file);
        if (!c.journal.isEmpty()) writeFile(made + "-journal", c.journal);

        MdlKorvane::OpenConnection();
        EXPECT_EQ(count("masspass"), 1);
        EXPECT_EQ(count("sale"), 0);
        EXPECT_FALSE(QFile::exists(made));
        EXPECT_FALSE(QFile::exists(made + "-journal"));
        const QStringList aside = QDir(dataDir()).entryList({"korvane.db-new-set-aside-*"}, QDir::Files);
        const QStringList notices = DatabaseFile::takeNotices();
        if (!c.setAside) {
            EXPECT_EQ(aside, QStringList());
            EXPECT_EQ(notices, QStringList());
            continue;
        }
        ASSERT_EQ(aside.size(), c.journal.isEmpty() ? 1 : 2) << aside.join(", ").toStdString();
        EXPECT_EQ(fileBytes(QDir(dataDir()).filePath(aside[0])), c.file);
        if (!c.journal.isEmpty()) EXPECT_EQ(fileBytes(QDir(dataDir()).filePath(aside[1])), c.journal);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(QDir(dataDir()).filePath(aside[0]))) << notices[0].toStdString();
    }
}

// --- The write-ahead log beside the file: applied when it is the file's own, set aside when not ---

class LogBesideTheFile : public Opening
{
  protected:
    QString log() const { return db() + "-wal"; }
    // Items written while the run goes on: they stay in the log until the program checkpoints.
    void addItems(int from, int to)
    {
        exec("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO item (item_nm, pack) SELECT 'Medicine ' || i, '1X10' FROM n",
             {from, to});
    }
    // The file, its log and the log's index as a crash leaves them: taken while the run has them open (a
    // closing run copies its log into the file and removes it).
    std::map<QString, QByteArray> crash()
    {
        std::map<QString, QByteArray> left;
        for (const char *suffix : {"", "-wal", "-shm"})
            left[suffix] = fileBytes(db() + suffix);
        MdlKorvane::CloseConnection();
        return left;
    }
    void leave(const std::map<QString, QByteArray> &left)
    {
        for (const auto &[suffix, bytes] : left)
            writeFile(db() + suffix, bytes);
    }
    QStringList setAside() const
    {
        return QDir(dataDir()).entryList({"korvane.db-*-set-aside-*"}, QDir::Files);
    }
};

TEST_F(LogBesideTheFile, TheFilesOwnLogIsAppliedAndAStrangersIsSetAside)
{
    struct Case {
        const char *what;
        std::function<void()> before; // what happened to the file before the run that crashed
        std::function<void()> after;  // what happened to it after the crash
        bool applied;
    };
    QTemporaryDir aside;
    const QString copy = QDir(aside.path()).filePath("copy.db");
    // A copy as the program makes every copy: the shop's file at that moment, carrying the copy's id.
    const auto makeCopy = [&] {
        MdlKorvane::Checkpoint();
        MdlKorvane::CloseConnection();
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(db(), copy));
        makeSqliteFile(copy, {QString("PRAGMA application_id = %1").arg(DatabaseFile::CopyApplicationId)});
        MdlKorvane::OpenConnection();
    };
    const auto putTheCopyBack = [&] {
        QFile::remove(db());
        ASSERT_TRUE(QFile::copy(copy, db()));
    };
    const Case cases[] = {
        {"a file of an earlier program (no id), its own log", [this] { exec("PRAGMA application_id = 0"); }, [] {}, true},
        {"the shop's file after a checkpoint, its own log", [] { MdlKorvane::Checkpoint(); }, [] {}, true},
        {"the shop's file, the note beside it deleted",
         [] { MdlKorvane::Checkpoint(); }, [&] { QFile::remove(DatabaseFile::markFile(db())); }, true},
        {"the shop's file, a stale note beside it",
         [] { MdlKorvane::Checkpoint(); },
         [&] { writeFile(DatabaseFile::markFile(db()), "base 12345\ndamaged 12345 8192 1700000000000 malformed\n"); },
         true},
        {"a copy put back beside the log of the file it replaced", makeCopy, putTheCopyBack, false},
        {"a copy put back, the note deleted", makeCopy,
         [&] {
             putTheCopyBack();
             QFile::remove(DatabaseFile::markFile(db()));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A shop of 500 medicines, its file closed.
        emptyFolder();
        QFile::remove(DatabaseFile::markFile(db()));
        for (const QString &name : setAside())
            QFile::remove(QDir(dataDir()).filePath(name));
        MdlKorvane::OpenConnection();
        addItems(1, 500);
        MdlKorvane::CloseConnection();
        MdlKorvane::OpenConnection();
        c.before();
        const int inFile = count("item");
        addItems(501, 700); // the run's last bills, in the log when it crashed
        const std::map<QString, QByteArray> left = crash();
        ASSERT_GT(left.at("-wal").size(), 0);
        leave(left);
        c.after();

        MdlKorvane::OpenConnection();
        EXPECT_EQ(scalar("PRAGMA quick_check").toString(), "ok");
        const QStringList notices = DatabaseFile::takeNotices();
        if (c.applied) {
            EXPECT_EQ(count("item"), 700);
            EXPECT_TRUE(setAside().isEmpty());
            EXPECT_TRUE(notices.isEmpty());
            continue;
        }
        EXPECT_EQ(count("item"), inFile);
        // Moved aside unchanged, both files, and said where; the file itself opened as it was.
        const QStringList names = setAside();
        ASSERT_EQ(names.size(), 2) << names.join(", ").toStdString();
        EXPECT_EQ(fileBytes(QDir(dataDir()).filePath(names.filter("-wal-")[0])), left.at("-wal"));
        EXPECT_EQ(fileBytes(QDir(dataDir()).filePath(names.filter("-shm-")[0])), left.at("-shm"));
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(QDir(dataDir()).filePath(names.filter("-wal-")[0])))
            << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains("is a copy that Korvane made")) << notices[0].toStdString();
        // The copy is the shop's file again, and its next log is its own.
        EXPECT_EQ(scalar("PRAGMA application_id").toInt(), DatabaseFile::ApplicationId);
        MdlKorvane::CloseConnection();
    }
}

// --- A damaged file: found at any moment, it is never written to again ---

TEST_F(Opening, DamageFoundWhileReadingStopsEveryWriteForGood)
{
    DamagedFile::fillWithAShopsRows();
    MdlKorvane::CloseConnection();
    const QString damage = DamagedFile::damageTheMiddle(db());
    ASSERT_FALSE(damage.isEmpty());

    // The look at the file reads a few rows of each table only: it opens, and can be written.
    MdlKorvane::OpenConnection();
    EXPECT_FALSE(MdlKorvane::WritesStopped());
    QString told;
    MdlKorvane::SetWritesStoppedHandler([&](const QString &path, const QString &reason) { told = path + ": " + reason; });
    struct Cleanup {
        ~Cleanup() { MdlKorvane::SetWritesStoppedHandler(nullptr); }
    } cleanup;

    // A report reads every row of every table, as a list does: row after row after the statement started.
    QStringList tables;
    for (QSqlQuery q = Sql::exec("SELECT name FROM sqlite_master WHERE type = 'table'"); q.next();)
        tables << q.value(0).toString();
    for (const QString &table : tables) {
        try {
            QSqlQuery rows = Sql::execForward("SELECT * FROM \"" + table + "\"");
            while (rows.next()) {
            }
        } catch (const DbError &) {
        }
    }
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(MdlKorvane::WritesStopped()) << damage.toStdString();
    EXPECT_EQ(told, db() + ": SQLite found it damaged while reading it (database disk image is malformed).");
    const QByteArray stopped = DamagedFile::digest(db());

    // Every writer is refused in so many words.
    for (const auto &write : std::initializer_list<std::function<void()>>{
             [] { Sql::exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')"); },
             [] { Sql::Transaction tx; },
         }) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.description.startsWith("Nothing can be saved: the database " + db() +
                                                 " is damaged and takes no more changes (SQLite found it damaged"))
                << e.description.toStdString();
        }
    }
    EXPECT_TRUE(MdlKorvane::DatabaseReadOnly());
    MdlKorvane::Checkpoint();
    MdlKorvane::CloseConnection();
    EXPECT_EQ(DamagedFile::digest(db()), stopped);
    QFile log(ErrorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("is damaged; nothing more is saved in it"));

    // Every later start opens that same file without writing; a file put in its place is opened as usual.
    told.clear();
    MdlKorvane::OpenConnection();
    EXPECT_TRUE(MdlKorvane::WritesStopped());
    EXPECT_EQ(MdlKorvane::WritesStoppedReason(), "SQLite found it damaged while reading it (database disk image is malformed).");
    EXPECT_THROW(Sql::exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')"), DbError);
    EXPECT_EQ(count("doctor"), 0);
    MdlKorvane::CloseConnection();
    EXPECT_EQ(DamagedFile::digest(db()), stopped);
    EXPECT_TRUE(told.isEmpty()); // said once, when it was found

    removeDatabase();
    QFile::remove(QDir(dataDir()).filePath("korvane.ini"));
    MdlKorvane::OpenConnection();
    EXPECT_FALSE(MdlKorvane::WritesStopped());
    exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')");
    EXPECT_EQ(count("doctor"), 1);
}

// The program refuses to work with an SQLite library older than it needs, naming the library's version and
// the one it needs, rather than refusing every shop's file for what the old library cannot read; the
// library of this build is new enough, and a file's look goes on past that check.
TEST(SqliteLibrary, AnOlderLibraryIsNamedInTheRefusal)
{
    const struct {
        int number;
        const char *text;
        bool refused;
    } cases[] = {{3036000, "3.36.0", true},
                 {3031001, "3.31.1", true},
                 {3037000, "3.37.0", false},
                 {3040001, "3.40.1", false},
                 {3045000, "3.45.0", false}};
    for (const auto &c : cases) {
        const QString why = DatabaseFile::sqliteTooOld(c.number, c.text);
        EXPECT_EQ(!why.isEmpty(), c.refused) << c.text;
        if (c.refused) {
            EXPECT_TRUE(why.contains(c.text)) << why.toStdString();
            EXPECT_TRUE(why.contains("3.37 or later")) << why.toStdString();
        }
    }
    EXPECT_EQ(DatabaseFile::sqliteTooOld(sqlite3_libversion_number(), sqlite3_libversion()), QString());
    QTemporaryDir dir;
    EXPECT_EQ(DatabaseFile::inspect(dir.filePath("korvane.db")).verdict, DatabaseFile::Verdict::Missing);
}

// The progress window opens centred on the main window when an update runs from its menu, and on the
// screen at the sign-in, before the main window opens; it stays centred and on the screen as longer
// steps' words widen it.
TEST_F(Database, TheProgressWindowOpensCentredAndStaysOnTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char *name;
        bool mainWindow;
    };
    for (const Case c : {Case{"at the sign-in", false}, Case{"from the main window's menu", true}}) {
        SCOPED_TRACE(c.name);
        QMainWindow main;
        main.setCentralWidget(new QWidget);
        if (c.mainWindow) {
            main.setGeometry(room.left() + 60, room.top() + 90, room.width() - 100, room.height() - 240);
            main.show();
        }
        QList<QRect> frames, centreOn;
        AddUpgradeFollowUpInSteps("test: steps", "the test steps", [&](const UpgradeStepProgress &progress) {
            // The steps' words, longer and shorter, as the kept tax names its steps; reported until the
            // window has shown each of them.
            const QStringList steps = {"the tax", "each medicine's part of the sales", "the month rows",
                                       "the month rows of the medicines' parts"};
            QElapsedTimer waited;
            waited.start();
            for (int n = 0; frames.size() < steps.size() && waited.elapsed() < 10000; ++n) {
                progress(steps[frames.size()], n, 1000000);
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (qobject_cast<QProgressDialog *>(w) && w->isVisible()) {
                        frames << w->frameGeometry();
                        centreOn << (c.mainWindow ? QRect(main.centralWidget()->mapToGlobal(QPoint(0, 0)),
                                                          main.centralWidget()->size())
                                                  : room);
                    }
                QThread::msleep(20);
            }
        });
        struct Cleanup {
            ~Cleanup() { RemoveUpgradeFollowUp("test: steps"); }
        } cleanup;
        UpdateDatabase();
        ASSERT_EQ(frames.size(), 4);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(room.contains(frames[i])) << frames[i].x() << "," << frames[i].y() << " "
                                                  << frames[i].width() << "x" << frames[i].height();
            EXPECT_LE(std::abs(frames[i].center().x() - centreOn[i].center().x()), 2);
            EXPECT_LE(std::abs(frames[i].center().y() - centreOn[i].center().y()), 2);
        }
        // The longer words widened it.
        EXPECT_GT(frames[1].width(), frames[0].width());
    }
}
