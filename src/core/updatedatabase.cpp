#include "updatedatabase.h"
#include "databasefile.h"
#include "dates.h"
#include "errors.h"
#include "mdlkorvane.h"
#include "passwords.h"
#include "schema.h"
#include "setup.h"
#include "soldbymonth.h"
#include "sql.h"
#include "platform/ui/windowplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMainWindow>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace
{

// A run shorter than this ends before a progress window would be read.
constexpr qint64 ProgressAfterMs = 700;

// Text columns added by the upgrade compare without regard to case, like the rest.
#define TXT(n) " varchar(" #n ") COLLATE NOCASE"

// Fills an empty pack of the lines of `table` from the item master.
QString packFromItem(const char *table)
{
    return QStringLiteral("UPDATE %1 SET pack = (SELECT item.pack FROM item WHERE item.item_nm = %1.item_nm) "
                          "WHERE (pack IS NULL OR pack = '') AND EXISTS "
                          "(SELECT 1 FROM item WHERE item.item_nm = %1.item_nm)")
        .arg(table);
}

// One zero row per purchase bill that has none yet.
QString backfill(const char *table)
{
    return QStringLiteral(
               "INSERT INTO %1 (dt, doc_no, emp_id, amt) SELECT dt, doc_no, emp_id, 0 FROM purch p "
               "WHERE dt IS NOT NULL AND doc_no IS NOT NULL AND emp_id IS NOT NULL AND NOT EXISTS "
               "(SELECT 1 FROM %1 r WHERE r.dt = p.dt AND r.doc_no = p.doc_no AND r.emp_id = p.emp_id) "
               "GROUP BY dt, doc_no, emp_id")
        .arg(table);
}

// Adds a counter column to a table that lacks it. SQLite cannot add a key column in place, so the
// table is made again from its own CREATE text with the counter added, and the rows copied over.
void addCounter(const QString &table, const QString &column)
{
    if (!Sql::tableExists(table))
        throw AppError(3078, QStringLiteral("no such table: %1").arg(table), "SQLite");
    if (Sql::columnExists(table, column)) return;
    QString create =
        Sql::scalar("SELECT sql FROM sqlite_master WHERE type='table' AND name = :t COLLATE NOCASE",
                    {{":t", table}})
            .toString();
    const QString actual =
        Sql::scalar("SELECT name FROM sqlite_master WHERE type='table' AND name = :t COLLATE NOCASE",
                    {{":t", table}})
            .toString();
    const int close = create.lastIndexOf(')');
    if (close < 0) return;
    QStringList columns;
    {
        QSqlQuery q(Sql::db());
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(actual));
        while (q.next())
            columns << QStringLiteral("\"%1\"").arg(q.value(1).toString());
    }
    const QString temp = actual + QStringLiteral("_rebuild");
    create.insert(close, QStringLiteral(", %1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(column));
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(IF\s+NOT\s+EXISTS\s+)?("[^"]+"|\[[^\]]+\]|\S+?)\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    create.replace(head, QStringLiteral("CREATE TABLE \"%1\" (").arg(temp));
    Sql::exec(create);
    const QString list = columns.join(", ");
    Sql::exec(QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %2 FROM \"%3\" ORDER BY rowid")
                  .arg(temp, list, actual));
    Sql::exec(QStringLiteral("DROP TABLE \"%1\"").arg(actual));
    Sql::exec(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(temp, actual));
}

// The shop's other tables that a file may lack (the program opens any file that holds its central tables):
// each is made empty, as a new database has it, so the steps that change it and the screens that read it
// find it. A missing central table is damage the opening refuses, never made afresh here.
void makeMissingTables()
{
    static const QRegularExpression name(QStringLiteral(R"(^CREATE TABLE IF NOT EXISTS (\w+) )"));
    for (const QString &statement : Schema::tableStatements()) {
        const QString table = name.match(statement).captured(1);
        if (table.isEmpty() || DatabaseFile::centralTables().contains(table, Qt::CaseInsensitive)) continue;
        Sql::exec(statement);
    }
}

// Any password still kept in plain text is replaced by its hash.
void hashPlainPasswords()
{
    if (!Sql::tableExists("masspass")) return;
    QSqlQuery q = Sql::exec("SELECT rowid, [password] FROM masspass");
    QList<QPair<qlonglong, QString>> plain;
    while (q.next()) {
        const QString pw = q.value(1).toString();
        if (!Passwords::isHash(pw)) plain.append({q.value(0).toLongLong(), pw});
    }
    for (const auto &[rowid, pw] : plain)
        Sql::exec("UPDATE masspass SET [password] = :hash WHERE rowid = :id",
                  {{":hash", Passwords::hash(pw)}, {":id", rowid}});
}

} // namespace

const std::vector<UpgradeStep> &UpgradeSteps()
{
    static const std::vector<UpgradeStep> steps = {
        {1, "ALTER TABLE masemp ADD COLUMN CardNo" TXT(20), {}},
        {2, {}, {}}, // doc_no of purch to varchar(20): SQLite keeps any text length
        {3, "ALTER TABLE item ADD COLUMN P1 numeric(5,2)", {}},
        {4, "ALTER TABLE item ADD COLUMN P2 numeric(5,2)", {}},
        {5, {}, {}}, // salerate of sale to numeric: it is added as a number (step 47)
        {6, {}, {}}, // Company of CompanyMaster to varchar(80): lengths are kept by the screens
        {7, {}, {}}, // comp_name of sale to varchar(80)
        {8, packFromItem("purch"), {}},
        {9, packFromItem("sale"), {}},
        {10, "ALTER TABLE masemp ADD COLUMN Territory" TXT(25), {}},
        {11, "ALTER TABLE compmaster ADD COLUMN Territory" TXT(25), {}},
        {12, {}, {}}, // drugs_licen of masemp to varchar(40)
        {13, "UPDATE item SET barcode = '' WHERE barcode IS NULL", {}},
        {14,
         "CREATE TABLE BillImport (dt datetime, doc_no" TXT(25) ", emp_id" TXT(35) ", item_nm" TXT(
             35) ", qty numeric(9,2), rate numeric(9,2), amt numeric(9,2), net_amt numeric(9,2), "
                 "batch_no" TXT(25) ", expiry_dt datetime, DISC_PER numeric(9,2), DISC_AMT numeric(9,2), "
                                    "PACK" TXT(10) ", comp_name" TXT(35) ", AutoNo INTEGER PRIMARY KEY "
                                                                         "AUTOINCREMENT, DEAL" TXT(255) ", "
                                                                                                        "mrp "
                                                                                                        "deci"
                                                                                                        "mal("
                                                                                                        "9,2)"
                                                                                                        ", "
                                                                                                        "Sale"
                                                                                                        "Rate"
                                                                                                        " dec"
                                                                                                        "imal"
                                                                                                        "(9,"
                                                                                                        "2), "
                                                                                                        "HS"
                                                                                                        "N" TXT(15) ", BarCode" TXT(50) ", CGST" TXT(10) ", SGST" TXT(10) ", CGSTAmt" TXT(10) ", SGSTAmt" TXT(10) ", party_code" TXT(10) ")",
         {}},
        {15, "ALTER TABLE item ADD COLUMN Item_Code" TXT(100), {}},
        {16, "ALTER TABLE party ADD COLUMN Party_Code" TXT(10), {}},
        {17, "ALTER TABLE purch ADD COLUMN party_code" TXT(10), {}},
        {18, "ALTER TABLE compmaster ADD COLUMN VersionDate datetime", {}},
        {19, "ALTER TABLE purch ADD COLUMN RetruninSameBill" TXT(1) " DEFAULT 'P'", {}},
        {20, "UPDATE item SET pack = '1' WHERE pack IS NULL OR pack = ''", {}},
        {21, "ALTER TABLE item ADD COLUMN CreateDate datetime", {}},
        {22, "ALTER TABLE purch ADD COLUMN HSN" TXT(10), {}}, // text, so "0401" keeps its zero
        {23, "ALTER TABLE purch ADD COLUMN Pack_1 numeric(3)", {}},
        {24, "ALTER TABLE repled ADD COLUMN MRP numeric(9,2)", {}},
        {25, "ALTER TABLE daybook ADD COLUMN Bank" TXT(50), {}},
        {26, "ALTER TABLE daybook ADD COLUMN ChqNo" TXT(50), {}},
        {27, "ALTER TABLE daybook ADD COLUMN ChqDt datetime", {}},
        {28, "ALTER TABLE daybook ADD COLUMN CashBank" TXT(4), {}},
        {29,
         "CREATE TABLE PurchRound (doc_no" TXT(20) ", Dt datetime, emp_id" TXT(35) ", Amt numeric(15,2))",
         {}},
        {30, backfill("PurchRound"), {}},
        {31,
         "CREATE TABLE PurchSplDisc (doc_no" TXT(20) ", Dt datetime, emp_id" TXT(35) ", Amt numeric(15,2))",
         {}},
        {32, backfill("PurchSplDisc"), {}},
        {33, "ALTER TABLE purch ADD COLUMN ChDt datetime", {}},
        {34, "ALTER TABLE purch ADD COLUMN ChNo" TXT(12), {}},
        {35, "UPDATE item SET myitem = 'N' WHERE myitem IS NULL", {}},
        {36, "ALTER TABLE masemp ADD COLUMN PAN" TXT(10), {}},
        {37, "ALTER TABLE party ADD COLUMN PAN" TXT(10), {}},
        {38, "ALTER TABLE purch ADD COLUMN DocType" TXT(1), {}},
        {39, "ALTER TABLE party ADD COLUMN SSAI" TXT(60), {}},
        {40, "ALTER TABLE compmaster ADD COLUMN SSAINo" TXT(60), {}},
        {41, {}, {}}, // drugs_licen of party to varchar(60)
        {42, "ALTER TABLE item ADD COLUMN DSch" TXT(2), {}},
        {43, "ALTER TABLE sale ADD COLUMN Tpt" TXT(35), {}},
        {44, "ALTER TABLE sale ADD COLUMN Lr_Dt datetime", {}},
        {45, "ALTER TABLE sale ADD COLUMN form_req" TXT(10), {}},
        {46, "ALTER TABLE sale ADD COLUMN [case]" TXT(2), {}},
        {47, "ALTER TABLE sale ADD COLUMN salerate numeric(9,2)", {}},
        {48, "ALTER TABLE compmaster ADD COLUMN GSTNo" TXT(50), {}},
        {49, "ALTER TABLE masemp ADD COLUMN GSTNo" TXT(50), {}},
        {50, "ALTER TABLE party ADD COLUMN GSTNo" TXT(50), {}},
        {51, "ALTER TABLE item ADD COLUMN HSN" TXT(10), {}},
        {52, "ALTER TABLE sale ADD COLUMN HSN" TXT(10), {}},
        {53, "ALTER TABLE purch ADD COLUMN SaleRate numeric(9,2)", {}},
        {54, "ALTER TABLE compmaster ADD COLUMN Line1" TXT(50), {}},
        {55, "ALTER TABLE compmaster ADD COLUMN Line2" TXT(50), {}},
        {56, "ALTER TABLE compmaster ADD COLUMN Line3" TXT(50), {}},
        {57, "ALTER TABLE repled ADD COLUMN Entrytype" TXT(1), {}},
        {58, "ALTER TABLE item ADD COLUMN BarCode" TXT(50), {}},
        {59, "ALTER TABLE item ADD COLUMN MyItem" TXT(1), {}},
        {60,
         "CREATE TABLE DemandEntry (Doc_Dt datetime, Item_nm" TXT(255) ", Company" TXT(255) ", Pack" TXT(
             10) ", Strength" TXT(8) ", Qty numeric(9))",
         {}},
        {61, {}, "DemandEntry.AutoNo"},
        {62,
         "CREATE TABLE CompanyMaster (Company" TXT(255) ", AutoNo INTEGER PRIMARY KEY AUTOINCREMENT)",
         {}},
        {63, {}, {}}, // mrp of purch to numeric(9,2)
        {64, "UPDATE wholesale SET entrytype = 'P' WHERE entrytype = '' OR entrytype IS NULL", {}},
        {65, "UPDATE sale SET entrytype = 'P' WHERE entrytype = '' OR entrytype IS NULL", {}},
        {66, "UPDATE purch SET entrytype = 'P' WHERE entrytype = '' OR entrytype IS NULL", {}},
        {67, "ALTER TABLE item ADD COLUMN DemandStatus" TXT(10), {}},
        {68, "ALTER TABLE item ADD COLUMN TaxOnMRPYN" TXT(1), {}},
        {69, "ALTER TABLE party ADD COLUMN E_mail" TXT(50), {}},
        {70, "ALTER TABLE party ADD COLUMN drugs_licen" TXT(60), {}},
        {71, "ALTER TABLE party ADD COLUMN TinNo" TXT(20), {}},
        {72, "ALTER TABLE party ADD COLUMN Mobileno" TXT(50), {}},
        {73, "ALTER TABLE party ADD COLUMN TelNo" TXT(50), {}},
        {74, "ALTER TABLE party ADD COLUMN City" TXT(50), {}},
        {75, "ALTER TABLE item ADD COLUMN WholeSaleRate numeric(9,2)", {}},
        {76, "CREATE TABLE Setup (Details" TXT(200) ", Code" TXT(10) ", Choice" TXT(1) ")", {}},
        {77, "UPDATE wholesale SET deal_Qty = deal WHERE deal IS NOT NULL", {}},
        {78, "ALTER TABLE party ADD COLUMN ExpiryDays" TXT(4), {}},
        {79, "ALTER TABLE item ADD COLUMN Strength" TXT(8), {}},
        {80, "ALTER TABLE item ADD COLUMN Company" TXT(35), {}},
        {81, "ALTER TABLE item ADD COLUMN ItemType" TXT(50), {}},
        {82, "CREATE TABLE SaltMaster (SaltName" TXT(100) ", AutoNo INTEGER PRIMARY KEY AUTOINCREMENT)", {}},
        {83, {}, "SaltMaster.AutoNo"},
        {84, "ALTER TABLE item ADD COLUMN SaltName" TXT(255), {}},
        {85, "ALTER TABLE repled ADD COLUMN DEAL_QTY1 numeric(9)", {}},
        {86, "ALTER TABLE repled ADD COLUMN Vat_amt numeric(9,2)", {}},
        {87, "ALTER TABLE repled ADD COLUMN vat_per numeric(9,2)", {}},
        {88, "ALTER TABLE repled ADD COLUMN Disc_Amt numeric(9,2)", {}},
        {89, "ALTER TABLE repled ADD COLUMN Disc_per numeric(9,2)", {}},
        {90, "ALTER TABLE repled1 ADD COLUMN freeqty numeric(9,2)", {}},
        {91, "ALTER TABLE purch ADD COLUMN StockQty numeric(9)", {}},
        {92, "ALTER TABLE wholesale ADD COLUMN StockQty numeric(9)", {}},
        {93, "ALTER TABLE sale ADD COLUMN StockQty numeric(9)", {}},
        {94, "ALTER TABLE purch ADD COLUMN MRP numeric(9,2)", {}},
        {95, "ALTER TABLE sale ADD COLUMN Purch_Rate numeric(9,2)", {}},
        {96, {}, "sale.AutoNo"},
        {97,
         "CREATE TABLE ErrorDesc (FormName" TXT(100) ", ErrorDescription" TXT(250) ", ErrorNo" TXT(
             100) ", ErrorDate datetime, ErrTime datetime)",
         {}},
        {98,
         "CREATE TABLE masuser (UserName" TXT(20) ", UserPassword varchar(10), AutoNo INTEGER PRIMARY KEY "
                                                  "AUTOINCREMENT)",
         {}},
        {99, {}, "purch.AutoNo"},
        {100, "ALTER TABLE purch ADD COLUMN EntryType" TXT(1), {}},
        {101, "ALTER TABLE sale ADD COLUMN EntryType" TXT(1), {}},
        {102, "ALTER TABLE item ADD COLUMN MRP numeric(9,2)", {}},
        {103, "ALTER TABLE sale ADD COLUMN MRP numeric(9,2)", {}},
        {104,
         "CREATE TABLE AccountHead (AccountGroup" TXT(20) ", AccountHead" TXT(
             20) ", Autono INTEGER PRIMARY KEY AUTOINCREMENT)",
         {}},
        {105,
         "CREATE TABLE DayBook (auto_No INTEGER PRIMARY KEY AUTOINCREMENT, Dt datetime, AccountHead" TXT(
             20) ", V_Type" TXT(2) ", Net_Amount numeric(9), Remark" TXT(100) ", category" TXT(15) ")",
         {}},
        {106, "ALTER TABLE daybook ADD COLUMN Remark" TXT(100), {}},
        {107, {}, "AccountHead.autono"},
        {108, "ALTER TABLE purch ADD COLUMN disc_pur numeric(9,2)", {}},
        {109, "ALTER TABLE purch ADD COLUMN disc_amt numeric(9,2)", {}},
        {110, "ALTER TABLE purch ADD COLUMN Deal numeric(9)", {}},
        {111, "ALTER TABLE repled ADD COLUMN FREEQTY numeric(9)", {}},
        {112, "ALTER TABLE sale ADD COLUMN disc_per numeric(9,2)", {}},
        {113, "ALTER TABLE sale ADD COLUMN disc_amt numeric(9,2)", {}},
        {114, "ALTER TABLE item ADD COLUMN ClBal numeric(9,2)", {}},
        // Retail and wholesale lines share the sale table; each line says which screen wrote it.
        {115, "ALTER TABLE sale ADD COLUMN SaleKind" TXT(10), {}},
        {116,
         "UPDATE sale SET SaleKind = CASE WHEN st_per IS NOT NULL THEN 'Wholesale' ELSE 'Retail' END "
         "WHERE SaleKind IS NULL OR SaleKind = ''",
         {}},
        // The stock reports: the opening stock's batch and expiry, and the shop stock's in and out columns.
        {117, "ALTER TABLE item ADD COLUMN batch_no" TXT(20), {}},
        {118, "ALTER TABLE item ADD COLUMN expiry_dt datetime", {}},
        {119, "ALTER TABLE repled1 ADD COLUMN FNAMT numeric(12,2)", {}},
        {120, "ALTER TABLE repled1 ADD COLUMN NET_AMT numeric(12,2)", {}},
        // The sale statement's free quantity and the income statement's cost and income.
        {130, "ALTER TABLE repled ADD COLUMN deal_Qty numeric(9)", {}},
        {131, "ALTER TABLE repled ADD COLUMN purch_amt numeric(9,2)", {}},
        {132, "ALTER TABLE repled ADD COLUMN Income numeric(10,2)", {}},
        // Profit and loss: its four rows.
        {133,
         "CREATE TABLE TempPL (comp_name" TXT(50) ", net_amt numeric(12,2), DrAmount numeric(12,2), "
                                                  "CrAmount numeric(12,2))",
         {}},
        // The older sale returns as the statements read them: the amount of each line and its kind.
        {134, "ALTER TABLE saleret ADD COLUMN amt numeric(9,2)", {}},
        {135, "ALTER TABLE saleret ADD COLUMN type" TXT(10), {}},
        // The stock indexes (ix_sale_stock, ix_purch_stock, made with the other indexes after the steps) take
        // the place of the medicine and batch indexes, whose columns lead them.
        {160, "DROP INDEX IF EXISTS ix_sale_item_batch", {}},
        {161, "DROP INDEX IF EXISTS ix_purch_item_batch", {}},
        // Free goods of the older wholesale lines kept only in deal_qty: the stock sums read deal.
        {180,
         "UPDATE WholeSale SET deal = deal_qty WHERE deal_qty IS NOT NULL AND deal_qty <> 0 "
         "AND (deal IS NULL OR deal = 0)",
         {}},
        // The purchase stock index made again with the MRP the batch lists read (after the steps, with the
        // other indexes), so listing a medicine's batches reads no purchase line.
        {205, "DROP INDEX IF EXISTS ix_purch_stock", {}},
        // The medicine name index made again with the pack and own-medicine mark the item search shows and
        // filters by, so each letter typed reads the index alone.
        {206, "DROP INDEX IF EXISTS ix_item_name", {}},
        // A file that lacks some of the shop's older tables (the counter's report lines, the doctors, the
        // older wholesale lines, ...) gets them empty; the steps above that change them then find them at
        // their second pass.
        {207, {}, {}, makeMissingTables, QStringLiteral("make the tables the file lacks")},
        // The sale lines by date alone: the period index leads with the date and serves the same statements.
        {208, "DROP INDEX IF EXISTS ix_sale_dt", {}},
    };
    return steps;
}

#undef TXT

namespace
{

const char *const readDoneSteps = R"(SELECT Step FROM UpgradeLog)";
const char *const writeDoneStep = R"(INSERT OR REPLACE INTO UpgradeLog (Step, DoneAt) VALUES (:step, :at))";

// A step that adds a column or makes a table that is already there has nothing left to do.
bool alreadyThere(const QString &reason)
{
    static const QRegularExpression exists(QStringLiteral(R"(^(table|index) \S+ already exists)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return reason.startsWith(QStringLiteral("duplicate column name"), Qt::CaseInsensitive) ||
           exists.match(reason).hasMatch();
}

// Runs one step; empty when it is done (or its effect was already there), else SQLite's reason.
QString runStep(const UpgradeStep &step)
{
    if (!step.sql.isEmpty()) {
        QSqlQuery q(Sql::db());
        if (!q.exec(step.sql)) {
            QString reason = q.lastError().databaseText();
            if (reason.isEmpty()) reason = q.lastError().text();
            if (!alreadyThere(reason)) return reason;
        }
    }
    if (!step.addCounter.isEmpty()) {
        const auto parts = step.addCounter.split('.');
        try {
            Sql::Transaction inner;
            addCounter(parts[0], parts[1]);
            inner.commit();
        } catch (const AppError &e) {
            return e.description;
        }
    }
    if (step.work) {
        try {
            Sql::Transaction inner;
            step.work();
            inner.commit();
        } catch (const AppError &e) {
            return e.description;
        }
    }
    return {};
}

// SQLite ends a transaction by itself after some failures (disk full, an I/O error); the steps after such a
// failure must not be written and noted one by one outside it.
void requireTransaction(const QString &after)
{
    sqlite3 *handle = Sql::handleOf();
    if (handle && sqlite3_get_autocommit(handle) != 0)
        throw AppError(3078, QStringLiteral("the database stopped the update after: %1").arg(after),
                       "SQLite");
}

QString stepText(const UpgradeStep &step)
{
    if (!step.sql.isEmpty()) return step.sql;
    return step.work ? step.what : QStringLiteral("add the counter %1").arg(step.addCounter);
}

QSet<int> doneSteps()
{
    QSet<int> done;
    if (!Sql::tableExists(QStringLiteral("UpgradeLog"))) return done;
    QSqlQuery q = Sql::exec(readDoneSteps);
    while (q.next())
        done.insert(q.value(0).toInt());
    return done;
}

void noteDone(int step)
{
    Sql::exec(writeDoneStep, {{":step", step}, {":at", Dates::toIso(QDate::currentDate())}});
}

// The version is a number the program writes itself, never typed text.
void storeVersion()
{
    Sql::exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion()));
}

void logReport(const UpgradeReport &report)
{
    if (report.ok()) return;
    LogToFile(QStringLiteral("UpdateDatabase"), report.text());
    if (report.readOnly) return;
    for (const UpgradeReport::Failure &f : report.failures)
        LogError(QStringLiteral("UpdateDatabase"), f.what.left(120) + QStringLiteral(": ") + f.reason,
                 QString::number(f.step), Dates::today(), Dates::nowTime());
}

} // namespace

QString UpgradeReport::text() const
{
    QString out = QStringLiteral("The database could not be brought fully up to date.\n");
    if (readOnly && pending > 0)
        out += QStringLiteral("The database file is read-only, so %1 update steps could not be run.\n")
                   .arg(pending);
    if (!failures.isEmpty()) {
        out += QStringLiteral("These update steps failed:\n");
        const int shown = std::min<int>(failures.size(), 8);
        for (int i = 0; i < shown; ++i) {
            const Failure &f = failures[i];
            out += f.step > 0
                       ? QStringLiteral("- step %1 (%2): %3\n").arg(f.step).arg(f.what.left(60), f.reason)
                       : QStringLiteral("- %1: %2\n").arg(f.what, f.reason);
        }
        if (failures.size() > shown) out += QStringLiteral("- and %1 more.\n").arg(failures.size() - shown);
    }
    out +=
        QStringLiteral("Screens that use what is missing may fail until this is put right. These details are "
                       "also in %1.")
            .arg(QDir::toNativeSeparators(ErrorLogFile()));
    return out;
}

namespace
{
struct FollowUp {
    QString key;
    QString what;
    std::function<void(const UpgradeStepProgress &)> work;
};

std::vector<FollowUp> &followUps()
{
    static std::vector<FollowUp> list;
    return list;
}
} // namespace

void AddUpgradeFollowUp(const QString &key, const QString &what, std::function<void()> work)
{
    AddUpgradeFollowUp(key, what, [work = std::move(work)](const UpgradeProgress &) { work(); });
}

void AddUpgradeFollowUp(const QString &key, const QString &what,
                        std::function<void(const UpgradeProgress &)> work)
{
    AddUpgradeFollowUpInSteps(key, what, [work = std::move(work)](const UpgradeStepProgress &progress) {
        work([&](qint64 done, qint64 total) { progress(QString(), done, total); });
    });
}

void AddUpgradeFollowUpInSteps(const QString &key, const QString &what,
                               std::function<void(const UpgradeStepProgress &)> work)
{
    for (FollowUp &f : followUps())
        if (f.key == key) {
            f = {key, what, std::move(work)};
            return;
        }
    followUps().push_back({key, what, std::move(work)});
}

void RemoveUpgradeFollowUp(const QString &key)
{
    auto &list = followUps();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const FollowUp &f) { return f.key == key; }),
               list.end());
}

int SchemaVersion()
{
    return UpgradeSteps().back().number;
}

int StoredSchemaVersion()
{
    return Sql::scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void MarkUpgradeStepsDone()
{
    Sql::exec(Schema::upgradeLogStatement());
    for (const UpgradeStep &step : UpgradeSteps())
        noteDone(step.number);
    storeVersion();
}

UpgradeReport RunUpgradeSteps(const UpgradeProgressShown &shown)
{
    UpgradeReport report;
    if (!MdlKorvane::DbConnection().isOpen()) return report;
    try {
        // A file at the schema version has run every step: neither the steps nor their log are read.
        const bool current = StoredSchemaVersion() >= SchemaVersion();
        const QSet<int> done = current ? QSet<int>() : doneSteps();
        if (!current)
            for (const UpgradeStep &step : UpgradeSteps())
                if (!done.contains(step.number)) ++report.pending;
        if (MdlKorvane::DatabaseReadOnly()) {
            report.readOnly = true;
            logReport(report);
            return report;
        }

        Sql::Transaction tx;
        // The option rows come back whenever one is missing, whatever the log says.
        const auto setupRows = [&report] {
            try {
                SetupDefaults();
            } catch (const AppError &e) {
                report.failures.append({0, QStringLiteral("setup options"), e.description});
            }
        };
        bool everyStepDone = true;
        if (current) {
            setupRows();
        } else {
            Sql::exec(Schema::upgradeLogStatement());
            // The due steps run twice over, in their order: a step that waits on a table a later step makes
            // (the day book's bank columns) or on data a later step fixes (a purchase line's pack from its
            // item's) then finds it there, as an older program found it at its next sign-in. The second
            // pass decides.
            std::vector<const UpgradeStep *> due;
            for (const UpgradeStep &step : UpgradeSteps()) {
                if (!done.contains(step.number)) {
                    due.push_back(&step);
                    const QString reason = runStep(step);
                    if (!reason.isEmpty()) requireTransaction(reason);
                }
                if (step.number == 76) setupRows();
            }
            for (const UpgradeStep *step : due) {
                const QString reason = runStep(*step);
                if (reason.isEmpty()) {
                    noteDone(step->number);
                } else {
                    requireTransaction(reason);
                    report.failures.append({step->number, stepText(*step), reason});
                    everyStepDone = false;
                }
            }
        }
        // The kept stock and monthly sales are made after this transaction, in pieces (below).
        Trap::silent([] { Schema::ensureIndexes(false); });
        try {
            Sql::Transaction inner;
            hashPlainPasswords();
            inner.commit();
        } catch (const AppError &e) {
            report.failures.append({0, QStringLiteral("passwords kept as plain text"), e.description});
        }
        try {
            Sql::Transaction inner;
            Schema::ensureDatabaseId();
            inner.commit();
        } catch (const AppError &e) {
            report.failures.append({0, QStringLiteral("the database's own id"), e.description});
        }
        Sql::tryExec(QStringLiteral("PRAGMA application_id = %1").arg(DatabaseFile::ApplicationId));
        if (!current && everyStepDone) storeVersion();
        tx.commit();
    } catch (const AppError &e) {
        report.failures.append({0, QStringLiteral("the update"), e.description});
        logReport(report);
        return report;
    }
    // The follow-ups after the steps' commit, each in its own transactions: a rewrite of years of lines
    // in one transaction would hold all of them in the write-ahead log until its end. They read and
    // write the same pages of the books piece after piece: a larger page cache meanwhile keeps them in
    // the connection instead of reading them from the system's cache again and again.
    // Their commits do not wait for the disk (synchronous NORMAL): with the write-ahead log a power cut
    // can lose only the last commits, never leave the file inconsistent, and the log keeps the commits in
    // their order, so whatever is lost is lost with the plan's mark that follows it, and the next start
    // does that work again (each piece writes only what still differs).
    const QVariant cacheSize = Sql::scalar(QStringLiteral("PRAGMA cache_size"));
    const QVariant synchronous = Sql::scalar(QStringLiteral("PRAGMA synchronous"));
    Sql::tryExec(QStringLiteral("PRAGMA cache_size = -65536"));
    Sql::tryExec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    const auto restore = qScopeGuard([&] {
        Sql::tryExec(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize.toLongLong()));
        Sql::tryExec(QStringLiteral("PRAGMA synchronous = %1").arg(synchronous.toInt()));
    });
    // The kept stock and monthly sales, when missing or of an earlier make (a release that kept other
    // sums): made afresh in pieces, each committed and checkpointed before the next, so the log holds one
    // piece at a time and the operator sees how far the work has come; before the follow-ups, whose
    // rewrites the kept rows follow.
    const auto keptFigures =
        [&](const QString &what,
            const std::function<void(const std::function<void(qint64, qint64)> &)> &make) {
            Trap::silent([&] {
                make([&](qint64 done, qint64 total) {
                    MdlKorvane::Checkpoint();
                    if (shown) shown(what, done, total);
                });
            });
        };
    keptFigures(QStringLiteral("the kept stock of each batch"),
                [](const auto &pieceDone) { Schema::ensureBatchStock(pieceDone); });
    keptFigures(QStringLiteral("the kept sales of each month"),
                [](const auto &pieceDone) { SoldByMonth::ensure(pieceDone); });
    for (const FollowUp &f : followUps()) {
        try {
            if (shown) shown(f.what, 0, 0);
            f.work([&](const QString &step, qint64 done, qint64 total) {
                // Each piece is committed by now: its pages go into the file, so the next piece's start
                // the log again instead of adding to it (the checkpoint on its thread would not catch up
                // with pieces written one after the other).
                MdlKorvane::Checkpoint();
                if (shown) shown(step.isEmpty() ? f.what : step, done, total);
            });
        } catch (const AppError &e) {
            report.failures.append({0, f.what, e.description});
        }
    }
    logReport(report);
    return report;
}

namespace
{
// The program's main window when it is shown (an update run from its menu), else none (the sign-in's, before
// the main window opens).
QWidget *shownMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible()) return w;
    return nullptr;
}
} // namespace

void UpdateDatabase()
{
    UpgradeReport report;
    {
        // The first run after a program update can take a while on a large shop (new indexes, the stored
        // figures brought up to date): the wait cursor says so until the closing message.
        struct WaitCursor {
            WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
            ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
        } wait;
        // A follow-up that works in pieces (years of bills' stored figures rewritten) says what it does
        // and how far it has come, in a window of its own that opens once the work is seen to take a while.
        std::unique_ptr<QProgressDialog> window;
        QElapsedTimer clock;
        clock.start();
        report = RunUpgradeSteps([&](const QString &what, qint64 done, qint64 total) {
            if (total <= 0 || done >= total) return;
            if (!window && clock.elapsed() < ProgressAfterMs) return;
            QWidget *owner = shownMainWindow();
            if (!window) {
                window = std::make_unique<QProgressDialog>(owner);
                window->setWindowTitle(MdlKorvane::ProgramName);
                window->setCancelButton(nullptr);
                window->setMinimumDuration(0);
                window->setRange(0, 1000);
                window->setMinimumWidth(420);
            }
            const QSize before = window->size();
            window->setLabelText(QStringLiteral("Bringing the database up to date: %1 (%2 of %3)...")
                                     .arg(what, QLocale().toString(done), QLocale().toString(total)));
            window->setValue(int(done * 1000 / total));
            // Placed by the program, not left to the toolkit: it would place the window once, at the size
            // it had before its first words, and a longer step's words then widen it from that corner.
            // Centred again whenever its words make it grow.
            if (!window->isVisible()) {
                window->adjustSize();
                WindowPlace::centre(window.get(), owner);
                window->show();
            } else if (window->size() != before) {
                WindowPlace::centre(window.get(), owner);
            }
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    if (report.ok())
        Msg::show(QStringLiteral("Update database has been done."), Msg::Buttons::Ok, Msg::Icon::Information);
    else
        Msg::show(report.text(), Msg::Buttons::Ok, Msg::Icon::Exclamation);
}
