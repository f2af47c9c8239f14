// The two ways a database gets its schema give the same database: a new one made whole by
// Schema::createNewDatabase, and the oldest file the program opens, brought up by the upgrade steps.
// Both then keep the schema version, by which later sign-ins skip the steps.
#include "core/mdlkorvane.h"
#include "core/schema.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "support/korvanetest.h"
#include "support/statementlog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

namespace
{

// The affinity SQLite gives a declared type (its own five rules, in their order).
QString affinityOf(const QString &declared)
{
    const QString t = declared.toUpper();
    if (t.contains("INT")) return "INTEGER";
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT")) return "TEXT";
    if (t.isEmpty() || t.contains("BLOB")) return "BLOB";
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB")) return "REAL";
    return "NUMERIC";
}

// A statement's text as it was written, without what makes two spellings of it differ in form only.
QString plain(QString sql)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression ifNotExists(QStringLiteral("\\bIF NOT EXISTS\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    return sql.replace(ifNotExists, QString()).replace(space, QStringLiteral(" ")).trimmed();
}

// Every table with its columns (name, affinity, the type the program's queries see, collation, key, default,
// not-null), every index and trigger, one line each, sorted. Names are matched without regard to case, as
// SQLite matches them; the declared lengths (varchar(20)) are not compared, as SQLite keeps none.
QStringList describe(const QSqlDatabase &db)
{
    QStringList out;
    sqlite3 *h = Sql::handleOf(db);
    QSqlQuery q(db);
    q.exec("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_autoindex%' "
           "ORDER BY name");
    QStringList tables;
    while (q.next()) {
        const QString type = q.value(0).toString(), name = q.value(1).toString();
        if (type == "table")
            tables << name;
        else
            out << QStringLiteral("%1 %2 on %3: %4")
                       .arg(type, name.toLower(), q.value(2).toString().toLower(), plain(q.value(3).toString()));
    }
    for (const QString &table : tables) {
        out << QStringLiteral("table %1").arg(table.toLower());
        const QSqlRecord record = db.record(table);
        QSqlQuery c(db);
        c.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
        while (c.next()) {
            const QString column = c.value(1).toString();
            const char *declared = nullptr, *collation = nullptr;
            int notNull = 0, key = 0, autoIncrement = 0;
            sqlite3_table_column_metadata(h, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                                          &declared, &collation, &notNull, &key, &autoIncrement);
            out << QStringLiteral("column %1.%2 %3 (%4) collate %5%6%7%8%9")
                       .arg(table.toLower(), column.toLower(), affinityOf(QString::fromUtf8(declared)),
                            QString::fromLatin1(record.field(column).metaType().name()),
                            QString::fromUtf8(collation).toUpper(),
                            key ? QStringLiteral(" key") : QString(),
                            autoIncrement ? QStringLiteral(" counter") : QString(),
                            c.value(4).isNull() ? QString() : QStringLiteral(" default ") + c.value(4).toString(),
                            notNull ? QStringLiteral(" not null") : QString());
        }
    }
    out.sort();
    return out;
}

// What is in `a` and not in `b`, one line each.
QStringList missingFrom(const QStringList &a, const QStringList &b)
{
    QStringList out;
    for (const QString &line : a)
        if (!b.contains(line)) out << line;
    return out;
}

// The tables the shop's installed database file held before the program made or changed any, each with
// the columns it was installed with (the program added the others), of the kinds the program gives them.
// Each table has a row or two, so the upgrade works on data.
#define T " TEXT COLLATE NOCASE"
#define N " NUMERIC"
#define D " DATETIME"
#define COUNTER " INTEGER PRIMARY KEY AUTOINCREMENT"
const char *const InstalledTables[] = {
    "CREATE TABLE item (item_nm" T ", pack" T ", p_rate" N ", s_rate" N ", vat_per" N ", ope_bal" N ", min_stk" N
    ", re_order" N ", stkvalue" N ", comp_name" T ", item_stk" N ", vatpercentage" N ")",
    "CREATE TABLE sale (doc_no" T ", dt" D ", type" T ", emp_id" T ", item_nm" T ", batch_no" T ", expiry_dt" D
    ", pack" T ", qty" N ", deal" N ", rate" N ", amt" N ", vat_per" N ", vat_amt" N ", st_per" N ", st_amt" N
    ", net_amt" N ", username" T ", doctor_nm" T ", comp_name" T ", lr_no" T ", deal_qty" N ", entry_dt" D ")",
    "CREATE TABLE purch (doc_no" T ", dt" D ", emp_id" T ", type" T ", item_nm" T ", batch_no" T ", expiry_dt" D
    ", pack" T ", qty" N ", deal" N ", rate" N ", amt" N ", disc_per" N ", disc_amt" N ", st_per" N ", st_amt" N
    ", net_amt" N ", username" T ", tpt" T ", lr_no" T ", lr_dt" D ", form_req" T ", [case]" T ", comp_name" T
    ", Flag" T ", barcode" T ")",
    "CREATE TABLE masemp (emp_id" T ", detail" T ", City" T ", Mobileno" T ", TelNo" T ", TinNo" T ", E_mail" T
    ", drugs_licen" T ")",
    "CREATE TABLE party (emp_id" T ", detail" T ")",
    "CREATE TABLE compmaster (compname" T ", address1" T ", City" T ", Telno" T ", Mobileno" T ", Tinno" T
    ", Drugs_licen" T ", E_mail" T ", cst_no" T ")",
    "CREATE TABLE masspass ([user]" T ", [password] TEXT, userrole" T ", autono" COUNTER ")",
    "CREATE TABLE doctor (doctor_name" T ", Address1" T ", ph" T ", city" T ", commper" N ")",
    "CREATE TABLE WholeSale (autono" COUNTER ", mr_id" T ", doc_no" T ", dt" D ", type" T ", emp_id" T
    ", item_nm" T ", batch_no" T ", expiry_dt" D ", mfgdt" D ", pack" T ", qty" N ", deal" N ", deal_qty" N
    ", Rate" N ", mrp" N ", amt" N ", disc_per" N ", disc_amt" N ", st_per" N ", st_amt" N ", net_amt" N
    ", order_no" T ", lr_no" T ", cases" T ", transport" T ", stockqty" N ", entrytype" T ", comp_name" T ")",
    "CREATE TABLE saleret (dt" D ", doc_no" T ", emp_id" T ", item_nm" T ", qty" N ", batch_no" T ", net_amt" N
    ")",
    "CREATE TABLE purchret (dt" D ", doc_no" T ", emp_id" T ", item_nm" T ", qty" N ", net_amt" N ")",
    "CREATE TABLE repled (item_nm" T ", batch_no" T ", dt" D ", emp_id" T ", amt" N ", rate" N ", qty" N
    ", qty1" N ", st_amt" N ", net_amt" N ", entry_dt" D ", expiry_dt" D ", pack" T ", username" T
    ", doctor_nm" T ", doc_no" T ", deal" N ", comp_name" T ", drcr" T ")",
    "CREATE TABLE pay (dt" D ", emp_id" T ", net_amt" N ", remark" T ")",
    "CREATE TABLE payrecd (autono" COUNTER ", dt" D ", emp_id" T ", net_amt" N ", remark" T ", doc_no" T ")",
    "CREATE TABLE repled1 (item_nm" T ", item_stk" N ", clbal" N ", min_stk" N ", re_order" N ", rate" N
    ", pack" T ", stkvalue" N ")",
    "CREATE TABLE storeissue (doc_dt" D ", item_nm" T ", qty" N ")",
    "CREATE TABLE masparty (emp_id" T ")",
    "CREATE TABLE mr (mr_id" T ")",
    "CREATE TABLE XITEM (ITEM_NM" T ", COMP_NAME" T ")",
};
#undef T
#undef N
#undef D
#undef COUNTER

const char *const InstalledRows[] = {
    "INSERT INTO item (item_nm, pack, p_rate, s_rate, vat_per) VALUES ('Crocin 500', '1X15', 20.4, 32, 12)",
    "INSERT INTO sale (doc_no, dt, type, emp_id, item_nm, batch_no, pack, qty, rate, amt, vat_per, net_amt) "
    "VALUES ('41', '2024-03-02', 'Cash', 'Ramesh Patil', 'Crocin 500', 'CR1', '', 15, 32, 32, 12, 32)",
    "INSERT INTO purch (doc_no, dt, emp_id, type, item_nm, batch_no, qty, rate, amt, st_per, st_amt, net_amt) "
    "VALUES ('A17', '2024-03-01', 'Mehta Pharma', 'Credit', 'Crocin 500', 'CR1', 10, 20.4, 204, 12, 24.48, 228)",
    "INSERT INTO masemp (emp_id, City) VALUES ('Ramesh Patil', 'Nashik')",
    "INSERT INTO party (emp_id) VALUES ('Mehta Pharma')",
    "INSERT INTO compmaster (compname) VALUES ('Shree Medicals')",
    "INSERT INTO masspass ([user], [password], userrole) VALUES ('Meena', 'Counter#1', 'Admin')",
    "INSERT INTO WholeSale (doc_no, dt, item_nm, qty, deal, entrytype) "
    "VALUES ('9', '2024-02-11', 'Crocin 500', 2, 1, NULL)",
    "INSERT INTO repled (item_nm) VALUES ('Crocin 500')",
};

} // namespace

class SchemaOwners : public KorvaneTest
{
  protected:
    QString file() const { return QDir(dataDir()).filePath("korvane.db"); }

    // Puts the file made by `statements` in place of the program's database and opens it as at a start.
    void replaceDatabase(const QStringList &statements)
    {
        MdlKorvane::CloseConnection();
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(file() + suffix);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "installed");
            db.setDatabaseName(file());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString &s : statements)
                ASSERT_TRUE(q.exec(s)) << s.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase("installed");
        MdlKorvane::OpenConnection();
        ASSERT_TRUE(MdlKorvane::DbConnection().isOpen());
    }
    static QStringList installedFile()
    {
        QStringList out;
        for (const char *s : InstalledTables) out << s;
        for (const char *s : InstalledRows) out << s;
        return out;
    }
};

TEST_F(SchemaOwners, TheOldestFileUpgradedIsTheNewDatabase)
{
    const QStringList made = describe(MdlKorvane::DbConnection());
    ASSERT_GT(made.size(), 300);
    EXPECT_EQ(StoredSchemaVersion(), ::SchemaVersion());

    // The installed file as the shop had it; and the least the program opens: its seven central tables.
    QStringList central;
    for (const QString &s : installedFile())
        for (const QString &t : {"item", "sale", "purch", "masemp", "party", "compmaster", "masspass"})
            if (s.startsWith(QStringLiteral("CREATE TABLE %1 (").arg(t)) ||
                s.startsWith(QStringLiteral("INSERT INTO %1 ").arg(t)))
                central << s;
    const struct {
        const char *name;
        QStringList statements;
    } files[] = {{"the installed file", installedFile()}, {"the central tables alone", central}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        replaceDatabase(f.statements);
        EXPECT_EQ(StoredSchemaVersion(), 0);
        const UpgradeReport report = RunUpgradeSteps();
        EXPECT_TRUE(report.ok()) << report.text().toStdString();
        const QStringList upgraded = describe(MdlKorvane::DbConnection());
        EXPECT_EQ(missingFrom(made, upgraded).join('\n').toStdString(), "") << "only in a new database";
        EXPECT_EQ(missingFrom(upgraded, made).join('\n').toStdString(), "") << "only in an upgraded file";
        EXPECT_EQ(StoredSchemaVersion(), ::SchemaVersion());
        EXPECT_EQ(count("UpgradeLog"), int(UpgradeSteps().size()));
        // The shop's lines are still there, now with their counters.
        EXPECT_EQ(count("sale", "doc_no = '41' AND AutoNo IS NOT NULL AND pack = '1X15'"), 1);
        EXPECT_EQ(count("purch", "doc_no = 'A17' AND AutoNo IS NOT NULL AND EntryType = 'P'"), 1);
    }
}

TEST_F(SchemaOwners, AFileAtTheVersionSkipsTheStepsAndAnOlderOneRunsThem)
{
    // A new database starts at the version: a sign-in reads neither the steps nor their log, yet the setup
    // rows, which come back whenever one is missing, still do.
    exec("DELETE FROM Setup WHERE Code = 'BOSP'");
    exec("DELETE FROM UpgradeLog WHERE Step = 20"); // skipped all the same: the version says it ran
    exec("UPDATE item SET pack = ''");
    {
        StatementLog log;
        EXPECT_TRUE(RunUpgradeSteps().ok());
        EXPECT_EQ(log.count("UpgradeLog"), 0) << log.texts.join('\n').toStdString();
        EXPECT_EQ(log.count("ALTER TABLE"), 0);
    }
    EXPECT_EQ(count("Setup", "Code = 'BOSP'"), 1);
    EXPECT_EQ(count("UpgradeLog", "Step = 20"), 0);

    // The same file as a program before the version left it: the log decides, and the run stores the version.
    exec("PRAGMA user_version = 0");
    exec("INSERT INTO item (item_nm, pack) VALUES ('Crocin 500', '')");
    {
        StatementLog log;
        EXPECT_TRUE(RunUpgradeSteps().ok());
        EXPECT_GT(log.count("FROM UpgradeLog"), 0);
    }
    EXPECT_EQ(scalar("SELECT pack FROM item").toString(), "1"); // step 20 ran
    EXPECT_EQ(count("UpgradeLog"), int(UpgradeSteps().size()));
    EXPECT_EQ(StoredSchemaVersion(), ::SchemaVersion());
}

TEST_F(SchemaOwners, TheVersionIsStoredOnlyOnceEveryStepIsDone)
{
    // Steps that change the purchase lines cannot run while the table is away: the version stays behind
    // and the next run tries them again.
    exec("PRAGMA user_version = 0");
    exec("DELETE FROM UpgradeLog WHERE Step IN (8, 17)");
    exec("ALTER TABLE purch RENAME TO purch_away");
    const UpgradeReport failed = RunUpgradeSteps();
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(StoredSchemaVersion(), 0);
    EXPECT_EQ(count("UpgradeLog", "Step IN (8, 17)"), 0);

    exec("ALTER TABLE purch_away RENAME TO purch");
    EXPECT_TRUE(RunUpgradeSteps().ok());
    EXPECT_EQ(count("UpgradeLog", "Step IN (8, 17)"), 2);
    EXPECT_EQ(StoredSchemaVersion(), ::SchemaVersion());
}

TEST_F(SchemaOwners, AFileOfALaterProgramKeepsItsVersion)
{
    // A later program has run every step of this one (steps are only ever added, with higher numbers).
    const int later = ::SchemaVersion() + 12;
    exec(QStringLiteral("PRAGMA user_version = %1").arg(later));
    StatementLog log;
    EXPECT_TRUE(RunUpgradeSteps().ok());
    EXPECT_EQ(log.count("UpgradeLog"), 0);
    EXPECT_EQ(StoredSchemaVersion(), later);
}

TEST_F(SchemaOwners, EachNewStepTakesAHigherNumberSoTheLastIsTheVersion)
{
    const auto &steps = UpgradeSteps();
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_GT(steps[i].number, steps[i - 1].number) << "step " << steps[i].number;
    EXPECT_EQ(::SchemaVersion(), steps.back().number);
}
