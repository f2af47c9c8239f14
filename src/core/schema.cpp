#include "schema.h"

#include <QDateTime>
#include "databasefile.h"
#include "errors.h"
#include "keptrule.h"
#include "passwords.h"
#include "settings.h"
#include "setup.h"
#include "soldbymonth.h"
#include "sql.h"
#include "stockbooks.h"
#include "updatedatabase.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QSqlQuery>
#include <algorithm>
#include <optional>
#include <vector>

namespace Schema
{

// Text columns compare without regard to case, as shop staff type names in any case.
#define T " TEXT COLLATE NOCASE"
#define N " NUMERIC"
#define D " DATETIME"
#define COUNTER " INTEGER PRIMARY KEY AUTOINCREMENT"

bool holdsExactly(const QList<std::pair<QString, QString>> &objects)
{
    QStringList names;
    Sql::Binds binds;
    for (int i = 0; i < objects.size(); ++i) {
        names << QStringLiteral(":n%1").arg(i);
        binds.push_back({names.last(), objects[i].first});
    }
    QSqlQuery q = Sql::exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE name IN (%1)")
                                .arg(names.join(QStringLiteral(", "))),
                            binds);
    int matching = 0;
    while (q.next())
        for (const auto &o : objects)
            if (o.first.compare(q.value(0).toString(), Qt::CaseInsensitive) == 0 &&
                o.second == q.value(1).toString())
                ++matching;
    return matching == objects.size();
}

QString upgradeLogStatement()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS UpgradeLog (Step INTEGER PRIMARY KEY, DoneAt" D ")");
}

void ensureDatabaseId()
{
    Sql::exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS DatabaseIdentity (DatabaseId TEXT NOT NULL, GivenAt" D ")"));
    if (Sql::scalar(QStringLiteral("SELECT count(*) FROM DatabaseIdentity")).toInt() > 0) return;
    Sql::exec(QStringLiteral("INSERT INTO DatabaseIdentity (DatabaseId, GivenAt) VALUES (:id, :at)"),
              {{QStringLiteral(":id"), DatabaseFile::newDatabaseId()},
               {QStringLiteral(":at"),
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}});
}

QStringList tableStatements()
{
    return {
        "CREATE TABLE IF NOT EXISTS item (item_nm" T ", pack" T ", p_rate" N ", s_rate" N ", MRP" N
        ", vat_per" N ", WholeSaleRate" N ", P1" N ", P2" N ", ope_bal" N ", min_stk" N ", re_order" N
        ", stkvalue" N ", SaltName" T ", Company" T ", Strength" T ", ItemType" T ", HSN" T ", BarCode" T
        ", DSch" T ", MyItem" T ", TaxOnMRPYN" T ", DemandStatus" T ", CreateDate" D ", Item_Code" T
        ", ClBal" N ", comp_name" T ", item_stk" N ", vatpercentage" N ", batch_no" T ", expiry_dt" D ")",

        "CREATE TABLE IF NOT EXISTS sale (AutoNo" COUNTER ", doc_no" T ", dt" D ", EntryType" T ", type" T
        ", emp_id" T ", item_nm" T ", batch_no" T ", expiry_dt" D ", pack" T ", qty" N ", deal" N ", rate" N
        ", MRP" N ", amt" N ", disc_per" N ", disc_amt" N ", vat_per" N ", vat_amt" N ", st_per" N
        ", st_amt" N ", net_amt" N ", Purch_Rate" N ", StockQty" N ", username" T ", doctor_nm" T ", HSN" T
        ", comp_name" T ", salerate" N ", Tpt" T ", lr_no" T ", Lr_Dt" D ", form_req" T ", [case]" T
        ", deal_qty" N ", entry_dt" D ", SaleKind" T ")",

        "CREATE TABLE IF NOT EXISTS purch (AutoNo" COUNTER ", doc_no" T ", dt" D ", emp_id" T ", EntryType" T
        ", DocType" T ", type" T ", item_nm" T ", batch_no" T ", expiry_dt" D ", pack" T ", qty" N ", deal" N
        ", rate" N ", mrp" N ", SaleRate" N ", amt" N ", disc_per" N ", disc_amt" N ", st_per" N ", st_amt" N
        ", net_amt" N ", StockQty" N ", username" T ", tpt" T ", lr_no" T ", lr_dt" D ", form_req" T
        ", [case]" T ", ChDt" D ", ChNo" T ", party_code" T ", comp_name" T ", Flag" T ", barcode" T ", HSN" T
        ", RetruninSameBill" T " DEFAULT 'P', Pack_1" N ", disc_pur" N ")",

        "CREATE TABLE IF NOT EXISTS masemp (emp_id" T ", detail" T ", City" T ", Mobileno" T ", TelNo" T
        ", TinNo" T ", E_mail" T ", drugs_licen" T ", GSTNo" T ", PAN" T ", CardNo" T ", Territory" T ")",

        "CREATE TABLE IF NOT EXISTS party (emp_id" T ", detail" T ", Party_Code" T ", E_mail" T ", Mobileno" T
        ", TelNo" T ", City" T ", TinNo" T ", drugs_licen" T ", GSTNo" T ", ExpiryDays" T ", PAN" T ", SSAI" T
        ")",

        "CREATE TABLE IF NOT EXISTS compmaster (compname" T ", address1" T ", City" T ", Telno" T
        ", Mobileno" T ", Tinno" T ", Drugs_licen" T ", E_mail" T ", GSTNo" T ", SSAINo" T ", Line1" T
        ", Line2" T ", Line3" T ", Territory" T ", VersionDate" D ", cst_no" T ")",

        "CREATE TABLE IF NOT EXISTS doctor (doctor_name" T ", Address1" T ", ph" T ", city" T ", commper" N
        ")",
        "CREATE TABLE IF NOT EXISTS SaltMaster (SaltName" T ", AutoNo" COUNTER ")",
        "CREATE TABLE IF NOT EXISTS CompanyMaster (Company" T ", AutoNo" COUNTER ")",
        "CREATE TABLE IF NOT EXISTS AccountHead (AccountGroup" T ", AccountHead" T ", Autono" COUNTER ")",

        "CREATE TABLE IF NOT EXISTS DayBook (auto_No" COUNTER ", Dt" D ", AccountHead" T ", V_Type" T
        ", Net_Amount" N ", Remark" T ", category" T ", Bank" T ", ChqNo" T ", ChqDt" D ", CashBank" T ")",

        "CREATE TABLE IF NOT EXISTS payrecd (autono" COUNTER ", dt" D ", emp_id" T ", net_amt" N ", remark" T
        ", doc_no" T ")",
        "CREATE TABLE IF NOT EXISTS pay (dt" D ", emp_id" T ", net_amt" N ", remark" T ")",
        "CREATE TABLE IF NOT EXISTS masparty (emp_id" T ")",
        "CREATE TABLE IF NOT EXISTS PurchRound (doc_no" T ", Dt" D ", emp_id" T ", Amt" N ")",
        "CREATE TABLE IF NOT EXISTS PurchSplDisc (doc_no" T ", Dt" D ", emp_id" T ", Amt" N ")",
        "CREATE TABLE IF NOT EXISTS DemandEntry (Doc_Dt" D ", Item_nm" T ", Company" T ", Pack" T
        ", Strength" T ", Qty" N ", AutoNo" COUNTER ")",

        // The rates as the upgrade makes them (decimal), so a new file and an upgraded one read them alike.
        "CREATE TABLE IF NOT EXISTS BillImport (dt" D ", doc_no" T ", emp_id" T ", item_nm" T ", qty" N
        ", rate" N ", amt" N ", net_amt" N ", batch_no" T ", expiry_dt" D ", DISC_PER" N ", DISC_AMT" N
        ", PACK" T ", comp_name" T ", AutoNo" COUNTER ", DEAL" T ", mrp decimal(9,2), SaleRate decimal(9,2)"
        ", HSN" T ", BarCode" T ", CGST" T ", SGST" T ", CGSTAmt" T ", SGSTAmt" T ", party_code" T ")",

        "CREATE TABLE IF NOT EXISTS Setup (Details" T ", Code" T ", Choice" T ")",
        "CREATE TABLE IF NOT EXISTS masspass ([user]" T ", [password] TEXT, userrole" T ", autono" COUNTER
        ")",
        "CREATE TABLE IF NOT EXISTS ErrorDesc (FormName" T ", ErrorDescription" T ", ErrorNo" T
        ", ErrorDate" D ", ErrTime" D ")",
        "CREATE TABLE IF NOT EXISTS masuser (UserName" T ", UserPassword TEXT, AutoNo" COUNTER ")",

        "CREATE TABLE IF NOT EXISTS WholeSale (autono" COUNTER ", mr_id" T ", doc_no" T ", dt" D ", type" T
        ", emp_id" T ", item_nm" T ", batch_no" T ", expiry_dt" D ", mfgdt" D ", pack" T ", qty" N ", deal" N
        ", deal_qty" N ", Rate" N ", mrp" N ", amt" N ", disc_per" N ", disc_amt" N ", st_per" N ", st_amt" N
        ", net_amt" N ", order_no" T ", lr_no" T ", cases" T ", transport" T ", stockqty" N ", entrytype" T
        ", comp_name" T ")",

        "CREATE TABLE IF NOT EXISTS saleret (dt" D ", doc_no" T ", emp_id" T ", item_nm" T ", qty" N
        ", batch_no" T ", net_amt" N ", amt" N ", type" T ")",
        "CREATE TABLE IF NOT EXISTS purchret (dt" D ", doc_no" T ", emp_id" T ", item_nm" T ", qty" N
        ", net_amt" N ")",
        "CREATE TABLE IF NOT EXISTS storeissue (doc_dt" D ", item_nm" T ", qty" N ")",
        "CREATE TABLE IF NOT EXISTS mr (mr_id" T ")",
        "CREATE TABLE IF NOT EXISTS XITEM (ITEM_NM" T ", COMP_NAME" T ")",

        "CREATE TABLE IF NOT EXISTS repled (item_nm" T ", batch_no" T ", dt" D ", emp_id" T ", amt" N
        ", rate" N ", qty" N ", qty1" N ", st_amt" N ", net_amt" N ", entry_dt" D ", expiry_dt" D ", pack" T
        ", username" T ", doctor_nm" T ", doc_no" T ", deal" N ", comp_name" T ", drcr" T ", MRP" N
        ", vat_per" N ", Vat_amt" N ", Disc_Amt" N ", Disc_per" N ", Entrytype" T ", DEAL_QTY1" N
        ", FREEQTY" N ", deal_Qty" N ", purch_amt" N ", Income" N ")",

        "CREATE TABLE IF NOT EXISTS repled1 (item_nm" T ", item_stk" N ", clbal" N ", min_stk" N
        ", re_order" N ", rate" N ", pack" T ", stkvalue" N ", freeqty" N ", FNAMT" N ", NET_AMT" N ")",

        "CREATE TABLE IF NOT EXISTS TempPL (comp_name" T ", net_amt" N ", DrAmount" N ", CrAmount" N ")",

        upgradeLogStatement(),
    };
}

#undef T
#undef N
#undef D
#undef COUNTER

QStringList indexStatements()
{
    return {
        // A medicine by its name, and the counter's item search by the name typed: it holds what the list
        // shows and filters by, so the search reads no medicine row.
        "CREATE INDEX IF NOT EXISTS ix_item_name ON item (item_nm, pack, MyItem)",
        "CREATE INDEX IF NOT EXISTS ix_item_barcode ON item (BarCode)",
        // The counter's item search: the label shown (name, "-", pack) as the operator types it.
        "CREATE INDEX IF NOT EXISTS ix_item_label ON item ((item_nm || '-' || coalesce(pack, '1')) COLLATE "
        "NOCASE)",
        // The stock of a medicine or a batch: every column the stock's sign set and the stock reports
        // read (the book, the free goods and the pack too), so they sum the lines from this index in
        // medicine order without reading the lines themselves.
        "CREATE INDEX IF NOT EXISTS ix_sale_stock ON sale (item_nm, batch_no, EntryType, dt, qty, type, "
        "expiry_dt, SaleKind, deal, pack)",
        // The lines whose amounts are still empty, which profit and loss stores as 0 before it sums:
        // finding them reads this index (empty once they are stored) instead of every line.
        "CREATE INDEX IF NOT EXISTS ix_sale_empty_amounts ON sale (disc_amt, amt) "
        "WHERE disc_amt IS NULL OR amt IS NULL",
        "CREATE INDEX IF NOT EXISTS ix_sale_bill ON sale (doc_no, dt)",
        // The next bill number reads the highest number from here instead of every line.
        "CREATE INDEX IF NOT EXISTS ix_sale_docno_num ON sale (doc_no + 0)",
        // The bill search lists one book's bills of one kind by date and number, a page at a time.
        "CREATE INDEX IF NOT EXISTS ix_sale_kind_dt_bill ON sale (SaleKind, dt, doc_no, EntryType)",
        // The lines of a period with every column the period statements sum (profit and loss, the sale
        // statement per medicine): a year reads only that year's entries and never the lines themselves.
        // It leads with the date, so it also serves every statement that finds lines by their date alone
        // (a narrower index on the date would only repeat it).
        // New lines carry the latest dates, so saving one appends at the end of this index.
        "CREATE INDEX IF NOT EXISTS ix_sale_period ON sale (dt, SaleKind, EntryType, type, item_nm, "
        "batch_no, "
        "qty, amt, disc_amt, deal_qty, vat_amt, pack)",
        // With the MRP the bill screens' batch lists show beside each batch's stock.
        "CREATE INDEX IF NOT EXISTS ix_purch_stock ON purch (item_nm, batch_no, EntryType, dt, qty, deal, "
        "expiry_dt, mrp, pack)",
        "CREATE INDEX IF NOT EXISTS ix_purch_empty_amounts ON purch (disc_amt, amt) "
        "WHERE disc_amt IS NULL OR amt IS NULL",
        "CREATE INDEX IF NOT EXISTS ix_purch_bill ON purch (doc_no, dt, emp_id)",
        // The lines a supplier's workbook brought in, which every import fills in again: only they are in it.
        "CREATE INDEX IF NOT EXISTS ix_purch_imported ON purch (Flag) WHERE Flag = 'Import'",
        "CREATE INDEX IF NOT EXISTS ix_purch_dt ON purch (dt)",
        "CREATE INDEX IF NOT EXISTS ix_wholesale_item ON WholeSale (item_nm, batch_no)",
        "CREATE INDEX IF NOT EXISTS ix_masemp_name ON masemp (emp_id)",
        "CREATE INDEX IF NOT EXISTS ix_party_name ON party (emp_id)",
        "CREATE INDEX IF NOT EXISTS ix_setup_code ON Setup (Code)",
        "CREATE INDEX IF NOT EXISTS ix_purchround_bill ON PurchRound (doc_no, Dt, emp_id)",
        "CREATE INDEX IF NOT EXISTS ix_purchspldisc_bill ON PurchSplDisc (doc_no, Dt, emp_id)",
    };
}

QStringList changeLogStatements()
{
    QStringList out{
        // Every write to a bill line notes the line's bill here, so a screen that keeps its stored figures
        // true at its opening needs to look again only at the bills written since it last did.
        // AUTOINCREMENT: a sequence number is never handed out twice, even after the log is emptied.
        "CREATE TABLE IF NOT EXISTS BillChangeLog (Seq INTEGER PRIMARY KEY AUTOINCREMENT, TableName TEXT,"
        " Book TEXT, doc_no, dt)",
        "CREATE INDEX IF NOT EXISTS ix_billchangelog_book ON BillChangeLog (TableName, Book, Seq)",
        // The newest change each screen's figures have been brought up to.
        "CREATE TABLE IF NOT EXISTS BillRecheckMark (PlanKey TEXT PRIMARY KEY, Seq INTEGER)",
    };
    // sale lines belong to the book their SaleKind names; purch has one book.
    const struct {
        const char *table;
        const char *bookOfNew;
        const char *bookOfOld;
        const char *bookOfReplaced;
    } logged[] = {
        {"sale", "coalesce(new.SaleKind, '')", "coalesce(old.SaleKind, '')", "coalesce(r.SaleKind, '')"},
        {"purch", "''", "''", "''"}};
    for (const auto &t : logged) {
        const QString insertNew = QStringLiteral("INSERT INTO BillChangeLog (TableName, Book, doc_no, dt) "
                                                 "VALUES ('%1', %2, new.doc_no, new.dt);")
                                      .arg(t.table, t.bookOfNew);
        const QString insertOld = QStringLiteral("INSERT INTO BillChangeLog (TableName, Book, doc_no, dt) "
                                                 "VALUES ('%1', %2, old.doc_no, old.dt);")
                                      .arg(t.table, t.bookOfOld);
        out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr_%1_log_insert AFTER INSERT ON %1 BEGIN %2 END")
                   .arg(t.table, insertNew)
            << QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr_%1_log_delete AFTER DELETE ON %1 BEGIN %2 END")
                   .arg(t.table, insertOld)
            // A line moved to another bill (or book) changes both bills.
            << QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr_%1_log_update AFTER UPDATE ON %1 BEGIN %2 "
                              "INSERT INTO BillChangeLog (TableName, Book, doc_no, dt) SELECT '%1', %3, "
                              "old.doc_no, old.dt WHERE old.doc_no IS NOT new.doc_no OR old.dt IS NOT new.dt "
                              "OR %3 IS NOT %4; END")
                   .arg(t.table, insertNew, t.bookOfOld, t.bookOfNew);
        // A line that an insert or a change of AutoNo replaces (the line of its AutoNo, the table's one key)
        // is removed without firing the delete trigger unless the connection turns recursive triggers on:
        // its bill is noted before it goes (a write that keeps the old line after all notes a bill to look at
        // again for nothing).
        const QString insertReplaced =
            QStringLiteral(
                "INSERT INTO BillChangeLog (TableName, Book, doc_no, dt) SELECT '%1', %2, r.doc_no, "
                "r.dt FROM %1 r WHERE r.AutoNo = new.AutoNo;")
                .arg(t.table, t.bookOfReplaced);
        out << QStringLiteral(
                   "CREATE TRIGGER IF NOT EXISTS tr_%1_log_replace BEFORE INSERT ON %1 BEGIN %2 END")
                   .arg(t.table, insertReplaced)
            << QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr_%1_log_renumber BEFORE UPDATE OF AutoNo ON %1 "
                              "WHEN new.AutoNo IS NOT old.AutoNo BEGIN %2 END")
                   .arg(t.table, insertReplaced);
    }
    return out;
}

namespace
{

// The key of one kept row: a book's lines of one medicine, batch, expiry, pack and kind. IS, not =, so
// lines without a batch (or expiry, pack, kind) have a row of their own, as GROUP BY puts them in a
// group of their own.
const char *const KeyColumns[] = {"item_nm", "batch_no", "expiry_dt", "pack"};

QString keyMatch(const QString &table, const QString &row)
{
    QStringList parts;
    for (const char *c : KeyColumns)
        parts << QStringLiteral("%1 IS %2.%1").arg(QLatin1String(c), row);
    parts << QStringLiteral("Book = %1").arg(StockBooks::bookOf(table, row + QLatin1Char('.')))
          << QStringLiteral("EntryType IS %1").arg(StockBooks::stockKindOf(table, row + QLatin1Char('.')));
    return parts.join(QStringLiteral(" AND "));
}

// What one line adds to the kept free goods: its deal where its quantity counts.
QString dealOf(const QString &row)
{
    return QStringLiteral("CASE WHEN %1qty IS NULL THEN 0 ELSE coalesce(%1deal, 0) END").arg(row);
}

// Adds (sign "+") or takes away (sign "-") one line's quantity. Quantities are rounded to 6 places as
// they are added, so a loose quantity added and taken away again leaves no binary dust behind; an empty
// quantity counts as no quantity, and a line's free goods count only where its quantity does, as a sum
// of qty + deal over the lines would count them. A row left without lines goes.
QString applyLine(const QString &table, const QString &row, const QString &sign)
{
    QString sql;
    if (sign == QLatin1String("+"))
        sql += QStringLiteral(
                   "INSERT INTO BatchStock (item_nm, batch_no, expiry_dt, pack, Book, EntryType, Qty, "
                   "Deal, QtyLines, Lines) SELECT %1.item_nm, %1.batch_no, %1.expiry_dt, %1.pack, %3, "
                   "%4, 0, 0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM BatchStock WHERE %2); ")
                   .arg(row, keyMatch(table, row), StockBooks::bookOf(table, row + QLatin1Char('.')),
                        StockBooks::stockKindOf(table, row + QLatin1Char('.')));
    sql += QStringLiteral(
               "UPDATE BatchStock SET Qty = round(Qty %2 coalesce(%1.qty, 0), 6), Deal = round(Deal %2 "
               "%4, 6), QtyLines = QtyLines %2 (%1.qty IS NOT NULL), Lines = Lines %2 1 WHERE %3;")
               .arg(row, sign, keyMatch(table, row), dealOf(row + QLatin1Char('.')));
    if (sign == QLatin1String("-"))
        sql += QStringLiteral(" DELETE FROM BatchStock WHERE %1 AND Lines = 0;").arg(keyMatch(table, row));
    return sql;
}

QString triggerName(const QString &table, const char *when)
{
    return QStringLiteral("tr_%1_batchstock_%2").arg(table.toLower(), QLatin1String(when));
}

QStringList batchStockTriggerNames()
{
    QStringList out;
    for (const QString &table : StockBooks::tables())
        for (const char *when : {"insert", "delete", "update"})
            out << triggerName(table, when);
    return out;
}

const char *const BatchStockTable =
    "CREATE TABLE BatchStock (item_nm TEXT COLLATE NOCASE, batch_no TEXT COLLATE NOCASE, expiry_dt, "
    "pack TEXT COLLATE NOCASE, Book TEXT, EntryType TEXT COLLATE NOCASE, Qty NUMERIC, Deal NUMERIC, "
    "QtyLines INTEGER, Lines INTEGER)";
// In medicine and batch order with every column, so a stock list reads the sums from here alone.
const char *const BatchStockIndex = "CREATE INDEX ix_batchstock ON BatchStock (item_nm, batch_no, expiry_dt, "
                                    "pack, Book, EntryType, Qty, Deal, QtyLines, Lines)";

// The triggers, by name, that keep the table.
QList<std::pair<QString, QString>> batchStockTriggers()
{
    QList<std::pair<QString, QString>> out;
    for (const QString &table : StockBooks::tables()) {
        // Only a change to what the sums are made of touches them (not the amounts a screen recomputes).
        QString watched = QStringLiteral("item_nm, batch_no, expiry_dt, pack, EntryType, qty, deal");
        if (StockBooks::bookOf(table).contains(QLatin1String("SaleKind")))
            watched += QStringLiteral(", SaleKind");
        // A bill typed "Estimate" (or typed so no longer) moves its lines to another kept kind.
        if (StockBooks::stockKindOf(table) != QLatin1String("EntryType")) watched += QStringLiteral(", type");
        out.append({triggerName(table, "insert"),
                    QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
                        .arg(triggerName(table, "insert"), table,
                             applyLine(table, QStringLiteral("new"), QStringLiteral("+")))});
        out.append({triggerName(table, "delete"),
                    QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
                        .arg(triggerName(table, "delete"), table,
                             applyLine(table, QStringLiteral("old"), QStringLiteral("-")))});
        out.append({triggerName(table, "update"),
                    QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
                        .arg(triggerName(table, "update"), watched, table,
                             applyLine(table, QStringLiteral("old"), QStringLiteral("-")),
                             applyLine(table, QStringLiteral("new"), QStringLiteral("+")))});
    }
    return out;
}

} // namespace

namespace
{
// The first fill of the kept stock from one table's lines, those that `lines` (a condition on the table's
// columns) takes.
QString batchStockFill(const QString &table, const QString &lines)
{
    return QStringLiteral("INSERT INTO BatchStock (item_nm, batch_no, expiry_dt, pack, Book, EntryType, Qty, "
                          "Deal, QtyLines, Lines) SELECT item_nm, batch_no, expiry_dt, pack, %2, %4, "
                          "round(sum(coalesce(qty, 0)), 6), round(sum(%3), 6), count(qty), count(*) FROM %1 "
                          "WHERE %5 GROUP BY item_nm, batch_no, expiry_dt, pack, %2, %4")
        .arg(table, StockBooks::bookOf(table), dealOf(QString()), StockBooks::stockKindOf(table), lines);
}

// The fill's pieces: ranges of medicine names (in the names' own letter-case rules, so every line of one
// kept row falls in one piece), each of about a 16th of the purchased names and at least 100 of them (on a
// busy shop some 5 MB of the log a piece: each piece's commit and checkpoint cost about a tenth of a second).
// The first piece also takes the lines without a name. Each is a condition on item_nm with its binds.
std::vector<std::pair<QString, Sql::Binds>> batchStockPieces()
{
    QStringList names;
    QSqlQuery q = Sql::exec(QStringLiteral(
        "SELECT item_nm FROM purch WHERE item_nm IS NOT NULL GROUP BY item_nm ORDER BY item_nm"));
    while (q.next())
        names << q.value(0).toString();
    const qsizetype step = std::max<qsizetype>(100, (names.size() + 15) / 16);
    QStringList bounds;
    for (qsizetype i = step; i < names.size(); i += step)
        bounds << names[i];
    std::vector<std::pair<QString, Sql::Binds>> out;
    if (bounds.isEmpty()) return {{QStringLiteral("1"), {}}};
    out.push_back(
        {QStringLiteral("(item_nm IS NULL OR item_nm < :hi)"), {{QStringLiteral(":hi"), bounds[0]}}});
    for (qsizetype i = 1; i < bounds.size(); ++i)
        out.push_back({QStringLiteral("item_nm >= :lo AND item_nm < :hi"),
                       {{QStringLiteral(":lo"), bounds[i - 1]}, {QStringLiteral(":hi"), bounds[i]}}});
    out.push_back({QStringLiteral("item_nm >= :lo"), {{QStringLiteral(":lo"), bounds.last()}}});
    return out;
}
} // namespace

namespace
{
const QString BatchStockName = QStringLiteral("BatchStock");
// A line replaced takes its stock out of the rows: it goes without firing the delete trigger unless
// recursive triggers are on.
QList<std::pair<QString, QString>> batchStockGuards()
{
    return KeptRule::replaceGuards(BatchStockName, StockBooks::tables());
}
// The rule the rows are made by, their mark: the fill of every table's lines.
const QString &batchStockRule()
{
    static const QString rule = [] {
        QStringList fills;
        for (const QString &table : StockBooks::tables())
            fills << batchStockFill(table, QStringLiteral("1"));
        return fills.join(QStringLiteral("; "));
    }();
    return rule;
}
} // namespace

QStringList batchStockStatements()
{
    QStringList out{QString::fromLatin1(BatchStockTable), QString::fromLatin1(BatchStockIndex)};
    for (const QString &table : StockBooks::tables())
        out << batchStockFill(table, QStringLiteral("1"));
    for (const auto &t : batchStockTriggers() + batchStockGuards())
        out << t.second;
    return out;
}

bool batchStockKept()
{
    // Asked at every stock list: the objects read again only when the schema (or the file) has changed;
    // the rows' mark, which a replaced line takes away, every time.
    static std::optional<std::pair<std::pair<int, int>, bool>> known;
    const std::pair<int, int> stamp = Sql::schemaStamp();
    if (!known || known->first != stamp || stamp.second < 0) {
        // Each object as this program makes it, word for word: a table or trigger of an earlier make
        // (other columns, other kinds kept) is not this kept stock, and is made again.
        QList<std::pair<QString, QString>> objects{
            {BatchStockName, QString::fromLatin1(BatchStockTable)},
            {QStringLiteral("ix_batchstock"), QString::fromLatin1(BatchStockIndex)}};
        objects += batchStockTriggers() + batchStockGuards();
        known = {stamp, holdsExactly(objects)};
    }
    return known->second && KeptRule::holds(BatchStockName, batchStockRule());
}

void dropKeptTable(const QString &table)
{
    // SQLite built to overwrite deleted content writes every page of the table zeroed into the log (a busy
    // shop's monthly sales: 250 MB in one transaction); its sums are the file's own lines summed, so its
    // freed pages are left as they are ("FAST": deleted rows on pages that stay are still overwritten).
    const QVariant overwrite = Sql::scalar(QStringLiteral("PRAGMA secure_delete"));
    Sql::exec(QStringLiteral("PRAGMA secure_delete = FAST"));
    const auto restore = qScopeGuard(
        [&] { Sql::tryExec(QStringLiteral("PRAGMA secure_delete = %1").arg(overwrite.toInt())); });
    Sql::exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
}

void ensureBatchStock(const std::function<void(qint64 done, qint64 total)> &pieceDone)
{
    if (batchStockKept()) return;
    // A table without all its triggers (or the reverse), or one of an earlier make, may have missed lines
    // or keeps other sums: it is made afresh. On a busy shop that is millions of lines summed into half a
    // million rows: in one transaction the write-ahead log would hold the whole table and its index (over
    // a hundred MB), so the table is filled in pieces of medicines, each committed on its own. The triggers
    // come last: a fill stopped half way leaves a table without them, which the next start makes afresh.
    {
        Sql::Transaction tx;
        for (const QString &t : batchStockTriggerNames())
            Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t));
        for (const auto &t : batchStockGuards())
            Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t.first));
        dropKeptTable(QStringLiteral("BatchStock"));
        Sql::exec(QString::fromLatin1(BatchStockTable));
        Sql::exec(QString::fromLatin1(BatchStockIndex));
        tx.commit();
    }
    const auto pieces = batchStockPieces();
    const qint64 total = qint64(pieces.size());
    if (pieceDone) pieceDone(0, total);
    qint64 done = 0;
    for (const auto &[lines, binds] : pieces) {
        Sql::Transaction tx;
        for (const QString &table : StockBooks::tables())
            Sql::exec(batchStockFill(table, lines), binds);
        tx.commit();
        if (pieceDone && ++done < total) pieceDone(done, total);
    }
    Sql::Transaction tx;
    for (const auto &t : batchStockTriggers() + batchStockGuards())
        Sql::exec(t.second);
    KeptRule::mark(BatchStockName, batchStockRule());
    tx.commit();
    if (pieceDone) pieceDone(total, total);
}

namespace
{
// The master lists the bill screens keep once read (every medicine, buyer and supplier): each change a
// list can show writes a new random version of its table into ListVersion, from any connection. Random,
// not counted: two states of a table (across a rolled-back write, or in another file) never share one.
struct KeptMaster {
    const char *table;
    QStringList columns; // what its lists show or filter on
};
const KeptMaster keptMasters[] = {
    {"item", {"item_nm", "pack", "myitem"}},
    {"masemp", {"emp_id"}},
    {"party", {"emp_id"}},
};

QStringList listVersionTriggers(const KeptMaster &m)
{
    const QString bump =
        QStringLiteral("INSERT OR REPLACE INTO ListVersion (TableName, Version) VALUES ('%1', random());")
            .arg(m.table);
    // Compared as written: a name changed only in its letter case shows changed in the list.
    QStringList changed;
    for (const QString &c : m.columns)
        changed << QStringLiteral("old.%1 IS NOT new.%1 COLLATE BINARY").arg(c);
    return {QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr_%1_list_insert AFTER INSERT ON %1 BEGIN %2 END")
                .arg(m.table, bump),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr_%1_list_delete AFTER DELETE ON %1 BEGIN %2 END")
                .arg(m.table, bump),
            QStringLiteral(
                "CREATE TRIGGER IF NOT EXISTS tr_%1_list_update AFTER UPDATE ON %1 WHEN %3 BEGIN %2 END")
                .arg(m.table, bump, changed.join(QStringLiteral(" OR ")))};
}

// A table gets its version row only with all its triggers in place: without the row its lists are read
// every time, never kept past a change nobody noted.
void ensureListVersions()
{
    if (!Sql::tryExec("CREATE TABLE IF NOT EXISTS ListVersion (TableName TEXT PRIMARY KEY COLLATE NOCASE, "
                      "Version INTEGER)"))
        return;
    for (const KeptMaster &m : keptMasters) {
        const QString table = QString::fromLatin1(m.table);
        bool noted = Sql::tableExists(table);
        for (const QString &c : m.columns)
            noted = noted && Sql::columnExists(table, c);
        if (noted)
            for (const QString &s : listVersionTriggers(m))
                noted = Sql::tryExec(s) && noted;
        if (noted)
            Sql::tryExec("INSERT OR IGNORE INTO ListVersion (TableName, Version) VALUES (:table, random())",
                         {{":table", table}});
        else
            Sql::tryExec("DELETE FROM ListVersion WHERE TableName = :table", {{":table", table}});
    }
}
} // namespace

namespace
{
// An index of the name made with other columns (by an earlier version) is made again: CREATE INDEX IF NOT
// EXISTS alone would keep it as it is. The database keeps each index's statement without the IF NOT
// EXISTS.
void replaceChangedIndex(const QString &statement)
{
    QString made = statement;
    made.replace(QStringLiteral("IF NOT EXISTS "), QString());
    const QString name = made.section(QLatin1Char(' '), 2, 2);
    const QVariant stored =
        Sql::scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = :name"),
                    {{QStringLiteral(":name"), name}});
    if (stored.isValid() && stored.toString() != made)
        Sql::tryExec(QStringLiteral("DROP INDEX %1").arg(name));
}
} // namespace

void ensureIndexes(bool keptFigures)
{
    for (const QString &s : indexStatements()) {
        replaceChangedIndex(s);
        Sql::tryExec(s);
    }
    for (const QString &s : changeLogStatements())
        Sql::tryExec(s);
    ensureListVersions();
    // After the stock indexes: the first fill sums the lines from them.
    if (!keptFigures) return;
    Trap::silent([] { ensureBatchStock(); });
    Trap::silent([] { SoldByMonth::ensure(); });
}

namespace
{
// The first administrator account, from korvane.ini; only a database made just now receives it.
void seedFirstAccount()
{
    Sql::exec("INSERT INTO masspass ([user], [password], userrole) VALUES (:user, :password, 'Admin')",
              {{":user", Settings::firstUser()}, {":password", Passwords::hash(Settings::firstPassword())}});
}
} // namespace

QStringList tablesANewDatabaseFills()
{
    return {
        QStringLiteral("Setup"),          QStringLiteral("masspass"),    QStringLiteral("DatabaseIdentity"),
        QStringLiteral("UpgradeLog"),     QStringLiteral("ListVersion"), QStringLiteral("KeptRule"),
        QStringLiteral("sqlite_sequence")};
}

void createNewDatabase(const std::function<void()> &beforeCommit)
{
    Sql::Transaction tx;
    Sql::exec(QStringLiteral("PRAGMA application_id = %1").arg(DatabaseFile::ApplicationId));
    for (const QString &s : tableStatements())
        Sql::exec(s);
    ensureIndexes();
    SetupDefaults();
    seedFirstAccount();
    ensureDatabaseId();
    // The tables above are already what every upgrade step brings an older file to.
    MarkUpgradeStepsDone();
    if (beforeCommit) beforeCommit();
    tx.commit();
}

} // namespace Schema
