/*
 * Measures how fast plain SQLite gives the answers the screens need. A timed method takes its
 * statements from a cache, binds their values and only then starts a Clock, so preparing and
 * binding stay out of the figure. readAll then steps a statement to its end and resets it; signIn
 * steps its own and stops at a match. The connection opens on first use, and statements stay
 * prepared until the destructor. Lines written by saveLine gather under one bill number until a
 * call with finish set moves on to the next.
 */
#include "bare.h"
#include "../sale/busyshop.h"

#include "billing/billarithmetic.h"
#include "billing/salestock.h"
#include "billing/stockmovements.h"
#include "core/sqlfunctions.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>

#include <sodium.h>
#include <sqlite3.h>
#include <stdexcept>

namespace
{

// Runs from construction, so the point where a method declares its Clock decides what its figure
// covers. 2,500,000 ns reads as 2.5 ms.
class Clock
{
  public:
    Clock() { t.start(); }
    double ms() const { return t.nsecsElapsed() / 1e6; }

  private:
    QElapsedTimer t;
};

void bind(sqlite3_stmt *s, int i, const QString &v)
{
    const QByteArray b = v.toUtf8();
    // The length is in UTF-8 bytes, not characters. SQLITE_TRANSIENT makes SQLite copy the text,
    // because b is gone once this returns.
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

std::string today()
{
    // Year first with padded fields, so text order is date order. saveLine and billLines match dt
    // by equality with this exact form.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// The sale screen's look-ups, as the program states them (the same answers).
const char *const ItemByName =
    "SELECT S_rate, p_rate, pack, vat_per, MRP, item_nm, P1, P2 FROM item WHERE item_nm = ?1 LIMIT 1";
// The stock statements are the program's own (StockMovements, SaleStock), run here on the bare
// connection with the program's SQL functions, so the bare side counts the stock by the one sign set.
const std::string &batchesInStock()
{
    // Built on the first call and kept for the life of the program, so the c_str() pointers that
    // callers take stay valid.
    static const std::string sql = SaleStock::batchesInStockSql().toStdString();
    return sql;
}
const std::string &itemStock()
{
    static const std::string sql = StockMovements::itemSql(true).toStdString();
    return sql;
}
const std::string &batchStockSql()
{
    static const std::string sql = StockMovements::batchSql(true).toStdString();
    return sql;
}
// A batch bought more than once has several rows; the one with the lowest AutoNo answers for it.
const char *const BatchPurchase =
    "SELECT MRP, expiry_dt, salerate FROM purch WHERE item_nm = ?1 AND batch_no = ?2 ORDER BY AutoNo LIMIT 1";
// vat_amt, disc_amt and net_amt go in as fixed figures; finishBill works them out for all the
// bill's lines when the last one is saved.
const char *const InsertLine = R"(
INSERT INTO sale (username, doc_no, dt, type, doctor_nm, emp_id, item_nm, batch_no, expiry_dt, pack, vat_per, vat_amt,
                  qty, rate, amt, net_amt, Purch_Rate, EntryType, disc_per, disc_amt, StockQty, MRP, SaleKind)
VALUES ('ADMIN', ?1, ?2, 'Cash', 'Self', 'CASH', ?3, ?4, '2028-01-28', '10', 12, 1.5, 1, 45, 4.5, 4.5, 30, 'P', 0, 0,
        10, 50, 'Bare'))";
// The kind is a parameter, so saveLine reads back 'Bare' lines and billLines 'Retail' ones through
// the same prepared statement.
const char *const BillOf = R"(
SELECT item_nm || '-' || coalesce(pack, '1') AS ItemDesc, * FROM sale WHERE doc_no = ?1 AND dt = ?2 AND SaleKind = ?3
 ORDER BY AutoNo)";
// The finish's figures by the program's own formulas (tax inside the price).
const std::string &finishBill()
{
    using namespace BillArithmetic;
    const QString disc = sqlDiscount("amt", "disc_per");
    // The discount formula is repeated instead of reading disc_amt, since the right-hand sides of
    // an UPDATE see the row as it was before the SET.
    static const std::string sql =
        ("UPDATE sale SET type = 'Cash', doctor_nm = 'Self', emp_id = 'CASH', disc_amt = " + disc +
         ", vat_amt = " + sqlTaxInPrice("amt - " + disc, "vat_per") + ", net_amt = " + sqlNet("amt", disc) +
         " WHERE doc_no = ?1 AND dt = ?2 AND SaleKind = 'Bare'")
            .toStdString();
    return sql;
}

// A named value of the program's statements.
void bindNamed(sqlite3_stmt *s, const char *name, const QString &v)
{
    const QByteArray b = v.toUtf8();
    // The name includes its colon, as in ":item". A name the statement lacks gives index 0, where
    // nothing is bound.
    sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, name), b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

std::string tomorrow()
{
    return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

} // namespace

Bare::~Bare()
{
    // Statements go first: sqlite3_close_v2 keeps a connection alive while a statement on it is
    // not finalized.
    for (auto &[sql, s] : prepared)
        sqlite3_finalize(s);
    if (handle) sqlite3_close_v2(handle);
}

sqlite3 *Bare::db()
{
    if (handle) return handle;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("bare connection: cannot open the database");
    // A statement that names one of these functions can only be prepared once they are registered.
    SqlFunctions::registerOn(handle); // val(), round(), units_per_pack() as the program has them
    // exec() calls db() again; handle is already set, so that inner call returns at once.
    exec("PRAGMA synchronous=FULL"); // as durable as the program's own connection
    // Waits up to 5 seconds for a lock held by another connection before giving up with
    // SQLITE_BUSY.
    exec("PRAGMA busy_timeout=5000");
    return handle;
}

void Bare::exec(const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db(), sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string why = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(std::string(sql) + ": " + why);
    }
}

// The cache is keyed by a copy of the SQL text, so a caller may pass a temporary string. Equal
// texts share one statement: asking for it again resets it and drops the values bound earlier, so
// finish with one use before starting the next.
sqlite3_stmt *Bare::statement(const char *sql)
{
    auto it = prepared.find(sql);
    if (it != prepared.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db(), sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db())) + ": " + sql);
    prepared.emplace(sql, s);
    return s;
}

int Bare::readAll(sqlite3_stmt *s)
{
    int rows = 0;
    int rc;
    // BEGIN, COMMIT, INSERT and UPDATE run through here too: they give no rows and go straight to
    // SQLITE_DONE.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
            (void)sqlite3_column_text(s, c);
        ++rows;
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db()));
    // Ends the statement's read, which would otherwise hold its lock on the database until the
    // next use.
    sqlite3_reset(s);
    return rows;
}

double Bare::signIn()
{
    sqlite3_stmt *s = statement("SELECT [user], [password], userrole FROM masspass WHERE [user] = 'ADMIN'");
    Clock c;
    bool ok = false;
    // The figure includes one hash check per row tried. A null hash counts as no match, and after
    // a match one more row is stepped before the loop ends.
    while (sqlite3_step(s) == SQLITE_ROW && !ok) {
        const char *stored = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
        ok = stored && crypto_pwhash_str_verify(stored, "KESTO", 5) == 0;
    }
    sqlite3_reset(s);
    return c.ms();
}

double Bare::itemList()
{
    sqlite3_stmt *s =
        statement("SELECT item_nm, item_nm || '-' || coalesce(pack, '1') FROM item ORDER BY item_nm");
    Clock c;
    readAll(s);
    return c.ms();
}

double Bare::purchaseLists()
{
    sqlite3_stmt *items =
        statement("SELECT item_nm, item_nm || '-' || coalesce(pack, '1') FROM item ORDER BY item_nm");
    sqlite3_stmt *parties = statement("SELECT emp_id FROM party ORDER BY emp_id");
    Clock c;
    readAll(items);
    readAll(parties);
    return c.ms();
}

double Bare::itemSearch(const QString &typed)
{
    // Names from the text up to the text with its last letter raised: the index range of the prefix.
    sqlite3_stmt *s = statement("SELECT item_nm, item_nm || '-' || coalesce(pack, '1') FROM item "
                                "WHERE item_nm >= ?1 AND item_nm < ?2 ORDER BY item_nm");
    // The text needs at least one character. "PARA" gives the range from "PARA" up to, but not
    // including, "PARB".
    QString upper = typed.toUpper();
    upper[upper.size() - 1] = QChar(upper.back().unicode() + 1);
    bind(s, 1, typed);
    bind(s, 2, upper);
    Clock c;
    readAll(s);
    return c.ms();
}

double Bare::pickItem(const QString &item)
{
    // Three different texts give three separate statements, so all can be bound before the clock
    // starts.
    sqlite3_stmt *row = statement(ItemByName);
    sqlite3_stmt *batches = statement(batchesInStock().c_str());
    sqlite3_stmt *stock = statement(itemStock().c_str());
    bind(row, 1, item);
    bindNamed(batches, ":item", item);
    bindNamed(stock, ":item", item);
    const std::string next = tomorrow();
    sqlite3_bind_text(stock, sqlite3_bind_parameter_index(stock, ":dtNext"), next.c_str(), -1, SQLITE_TRANSIENT);
    Clock c;
    readAll(row);
    readAll(batches);
    readAll(stock);
    return c.ms();
}

double Bare::pickBatch(const QString &item, const QString &batch)
{
    sqlite3_stmt *s = statement(BatchPurchase);
    bind(s, 1, item);
    bind(s, 2, batch);
    Clock c;
    readAll(s);
    return c.ms();
}

double Bare::batchStock(const QString &item, const QString &batch)
{
    sqlite3_stmt *s = statement(batchStockSql().c_str());
    bindNamed(s, ":item", item);
    bindNamed(s, ":batch", batch);
    const std::string next = tomorrow();
    sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":dtNext"), next.c_str(), -1, SQLITE_TRANSIENT);
    Clock c;
    readAll(s);
    return c.ms();
}

double Bare::nextBillNo()
{
    // Adding 0 turns the text into a number. "BARE3" counts as 0, so the bills saveLine writes do
    // not raise the maximum.
    sqlite3_stmt *s = statement("SELECT max(doc_no + 0) FROM sale");
    Clock c;
    readAll(s);
    return c.ms();
}

double Bare::saveLine(const QString &item, const QString &batch, bool finish)
{
    // The first bill's lines all carry BARE0; the call with finish set raises the counter, so the
    // next line starts BARE1.
    const QString no = QStringLiteral("BARE%1").arg(bareBills);
    const std::string now = today();
    sqlite3_stmt *insert = statement(InsertLine);
    bind(insert, 1, no);
    sqlite3_bind_text(insert, 2, now.c_str(), -1, SQLITE_TRANSIENT);
    bind(insert, 3, item);
    bind(insert, 4, batch);
    sqlite3_stmt *lines = statement(BillOf);
    bind(lines, 1, no);
    sqlite3_bind_text(lines, 2, now.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(lines, 3, "Bare", -1, SQLITE_STATIC);
    sqlite3_stmt *header = statement(finishBill().c_str());
    bind(header, 1, no);
    sqlite3_bind_text(header, 2, now.c_str(), -1, SQLITE_TRANSIENT);
    // Takes the write lock at the start, so waiting for another writer happens here, inside the
    // timed span.
    sqlite3_stmt *begin = statement("BEGIN IMMEDIATE");
    sqlite3_stmt *commit = statement("COMMIT");
    Clock c;
    readAll(begin);
    readAll(insert);
    if (finish) readAll(header);
    readAll(commit);
    // Read back after the commit, so the read is timed but does not lengthen the transaction.
    if (!finish) readAll(lines);
    const double ms = c.ms();
    if (finish) ++bareBills;
    return ms;
}

double Bare::recentBills()
{
    // DISTINCT folds a bill's lines into one row before the limit applies: a ten-line bill takes
    // one of the 60 places.
    sqlite3_stmt *s =
        statement("SELECT DISTINCT dt, doc_no FROM sale WHERE EntryType = 'P' AND SaleKind = 'Retail' "
                  "ORDER BY dt DESC, doc_no DESC LIMIT 60");
    Clock c;
    readAll(s);
    return c.ms();
}

double Bare::billLines(const QString &billNo)
{
    sqlite3_stmt *s = statement(BillOf);
    bind(s, 1, billNo);
    const std::string now = today();
    sqlite3_bind_text(s, 2, now.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, "Retail", -1, SQLITE_STATIC);
    Clock c;
    readAll(s);
    return c.ms();
}

double Bare::masterList()
{
    sqlite3_stmt *s = statement(
        "SELECT item_nm, SaltName, Strength, pack, ItemType, P1, P2, BarCode FROM item ORDER BY item_nm");
    Clock c;
    readAll(s);
    return c.ms();
}

// What the item master lists at once: the first page of medicines by name.
double Bare::masterPage()
{
    sqlite3_stmt *s =
        statement("SELECT item_nm, SaltName, Strength, pack, ItemType, P1, P2, BarCode FROM item "
                  "ORDER BY item_nm LIMIT 200 OFFSET 0");
    Clock c;
    readAll(s);
    return c.ms();
}

QStringList Bare::batchNumbers(const QString &item)
{
    // Shares its statement with pickItem, so the two read the same list; the batch number is its
    // first column.
    sqlite3_stmt *s = statement(batchesInStock().c_str());
    bindNamed(s, ":item", item);
    QStringList out;
    while (sqlite3_step(s) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_reset(s);
    return out;
}

QStringList Bare::popularItems(int count)
{
    // Ranks by the number of purchase rows, not by quantity. Fewer names come back when fewer
    // medicines were bought.
    sqlite3_stmt *s = statement("SELECT item_nm FROM purch WHERE EntryType = 'P' GROUP BY item_nm "
                                "ORDER BY count(*) DESC LIMIT ?1");
    sqlite3_bind_int(s, 1, count);
    QStringList out;
    while (sqlite3_step(s) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_reset(s);
    return out;
}

int Bare::count(const char *table)
{
    // A table name cannot be a bound parameter, so it is joined into the text, and each table gets
    // its own cached statement.
    sqlite3_stmt *s = statement((std::string("SELECT count(*) FROM ") + table).c_str());
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

qint64 Bare::lastLine()
{
    sqlite3_stmt *s = statement("SELECT max(rowid) FROM sale");
    // On an empty table max() still gives one row, holding NULL, which reads as 0.
    const qint64 id = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return id;
}

void Bare::addMedicines(int n)
{
    BusyShop::addMedicines(db(), n, 50000);
}
