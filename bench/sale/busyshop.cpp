/*
 * Builds a made-up pharmacy's database from fixed random seeds and checks it against the program's
 * own arithmetic. generate() fills the program's current database, while ensureFile() makes a file
 * once and returns its path from then on. Both close the program's connection, let generateInto()
 * write the rows through a raw SQLite handle, then reopen and call finish(). The purchases come
 * before the sales, because they fill the batch lists in memory that the sales draw from. finish()
 * runs the upgrade, which recomputes the books, and throws when a stored figure changes or the
 * triggers do not reproduce the kept tables.
 */
#include "busyshop.h"

#include "billing/billbook.h"
#include "billing/billplan.h"
#include "billing/billarithmetic.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "core/sqlfunctions.h"
#include "core/updatedatabase.h"
#include "platform/files/datafolder.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Raise when the rows written change, so a shop file generated before is not reused.
constexpr int GeneratorVersion = 5;
// The shop's last trading day; its history reaches five years back from here.
const QDate LastDay(2026, 12, 12);
constexpr int Years = 5;

// Takes the three codes that mean success: OK from a prepare, ROW or DONE from a step. The text
// comes from the handle's latest error, so call it straight after the statement it judges.
void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Runs SQL that returns no rows of interest and throws on failure, quoting only the first 80
// characters, since the statements that make the indexes can be long.
void run(sqlite3 *db, const std::string &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied first, because the message is SQLite's memory and is gone after sqlite3_free().
        const std::string why = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(sql.substr(0, 80) + ": " + why);
    }
}

// One prepared insert, values bound by position from 1.
class Insert
{
  public:
    // A failed prepare throws out of the constructor, so the destructor does not run; SQLite
    // leaves the statement null in that case and nothing is left to finalize.
    Insert(sqlite3 *db, const char *sql) : db(db)
    {
        check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr), sql);
    }
    // sqlite3_close() refuses to close a handle with open statements, so each Insert must go out
    // of scope before the handle is closed. The blocks in generateInto() see to that.
    ~Insert() { sqlite3_finalize(s); }
    // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary such as the result of
    // std::to_string() may be gone before go() runs.
    Insert &text(const std::string &v)
    {
        sqlite3_bind_text(s, ++at, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert &real(double v)
    {
        sqlite3_bind_double(s, ++at, v);
        return *this;
    }
    Insert &integer(qint64 v)
    {
        sqlite3_bind_int64(s, ++at, v);
        return *this;
    }
    Insert &null()
    {
        sqlite3_bind_null(s, ++at);
        return *this;
    }
    // Writes the row and starts again at the first parameter. A reset keeps the old bindings, so
    // each row must bind all its values, with null() for an absent one; a value left out would be
    // carried over from the row before.
    void go()
    {
        check(db, sqlite3_step(s), "insert");
        sqlite3_reset(s);
        at = 0;
    }

  private:
    sqlite3 *db;
    sqlite3_stmt *s = nullptr;
    int at = 0;
};

// The engine's sequence is laid down by the C++ standard, and the helpers turn it into numbers
// themselves instead of using the standard distributions, whose results differ between libraries.
// A fixed seed therefore gives a fixed sequence of draws.
struct Rng {
    std::mt19937_64 g;
    explicit Rng(unsigned seed) : g(seed) {}
    // Gives 0 to n - 1, so below(26) is 0 to 25. `n` must be at least 1, as it is the divisor.
    int below(int n) { return int(g() % quint64(n)); }
    // Keeps the upper 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // can be 0 but never 1, which the logarithm in the retail line count depends on.
    double unit() { return double(g() >> 11) / double(1ull << 53); }
    bool chance(double p) { return unit() < p; }
    // The size comes from the array's type, so a pointer will not do. An entry that is repeated is
    // drawn more often: "TAB" fills 3 of the 13 places in Forms.
    template <class T, size_t N> const T &pick(const T (&a)[N]) { return a[below(int(N))]; }
};

// In this form dates sort and compare as text in calendar order.
std::string iso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// The leading number of a pack and the units in one pack, as the program's SQL functions read them.
double val(const std::string &s)
{
    return SqlFunctions::val(s.data(), qsizetype(s.size()));
}
double unitsPerPack(const std::string &pack)
{
    return SqlFunctions::unitsPerPack(pack.data(), qsizetype(pack.size()));
}
double round2(double v)
{
    return Numbers::round2(v);
}

// The five lists allow 50 x 20 x 8 x 15 x 10 = 1.2 million different names, repeated entries
// counted once. The number of medicines has to stay well below that, or makeMedicine() spends ever
// longer looking for a free one.
const char *const Stems[] = {"PARA",  "AMOXY", "AZI",   "CEF",   "CIPRO", "DOLO",  "PANTO", "RANI",   "METRO",
                             "OFLO",  "LEVO",  "MONTE", "CETI",  "ATOR",  "ROSU",  "AMLO",  "TELMI",  "LOSA",
                             "METFO", "GLIM",  "VILDA", "SITA",  "PREGA", "GABA",  "DICLO", "ACECLO", "NIME",
                             "IBU",   "MEFE",  "DOMPE", "ONDAN", "RABE",  "ESOME", "FAMO",  "SUCRAL", "LINE",
                             "CLAV",  "DOXY",  "AZEE",  "FLUCO", "ITRA",  "TERBI", "CLOBE", "MUPI",   "FUSI",
                             "VITA",  "CALCI", "ZINCO", "FERRO", "FOLI"};
const char *const Middles[] = {"",    "CIN", "MOL", "ZOLE", "FEN",  "TIL", "XIN", "PRIL", "SAR", "STAT",
                               "MIN", "LIN", "VIR", "CAL",  "FORT", "DEX", "DON", "NAC",  "ZEN", "LOX"};
const char *const Tails[] = {"", "", "", " DS", " SR", " MR", " XL", " FORTE", " PLUS", " KID"};
const char *const Strengths[] = {"5",   "10",  "20",  "25",  "40",  "50",  "100", "150",
                                 "200", "250", "400", "500", "625", "650", "1000"};
const char *const Forms[] = {"TAB",   "TAB",   "TAB",  "CAP",  "CAP", "SYP",   "INJ",
                             "DROPS", "CREAM", "OINT", "SUSP", "GEL", "SACHET"};

// `mrp` includes the tax and `pRate` does not. `units` splits a pack's price over loose units in
// retail sales, while `packValue` times the quantity gives the StockQty of a purchase or sale
// line.
struct Medicine {
    std::string name, pack, salt, maker, form;
    double pRate = 0, mrp = 0, vat = 12, units = 1, packValue = 1;
};

// Draws a medicine whose name is not yet in `taken` and adds it there. The form is drawn first
// because the pack and the price range depend on it; `serial` only decides the salt and the maker.
Medicine makeMedicine(Rng &rng, std::set<std::string> &taken, int serial)
{
    Medicine m;
    for (;;) {
        m.form = rng.pick(Forms);
        m.name = std::string(rng.pick(Stems)) + rng.pick(Middles) + rng.pick(Tails) + " " +
                 rng.pick(Strengths) + " " + m.form;
        // insert() reports false for a name already present, and then the form and all parts of
        // the name are drawn again. With every name used up this loop would not end.
        if (taken.insert(m.name).second) break;
    }
    if (m.form == "TAB" || m.form == "CAP") {
        const char *packs[] = {"10", "1X10", "1X15", "15", "1*10", "30", "1X10", "10"};
        m.pack = rng.pick(packs);
        // Prices move in steps of 0.10: this one runs from 20.00 to 299.90.
        m.mrp = 20 + rng.below(2800) / 10.0;
    } else if (m.form == "INJ") {
        m.pack = rng.chance(0.7) ? "1X1" : "5";
        m.mrp = 30 + rng.below(8700) / 10.0;
    } else if (m.form == "SACHET") {
        m.pack = rng.chance(0.5) ? "1X1" : "10";
        m.mrp = 15 + rng.below(600) / 10.0;
    } else {
        m.pack = "1X1";
        m.mrp = 40 + rng.below(1600) / 10.0;
    }
    const double vats[] = {5, 12, 12, 12, 18};
    m.vat = rng.pick(vats);
    // The purchase rate is 55 to 74 percent of the MRP with the tax taken out. An MRP of 112 at 12
    // percent tax and a draw of 5 gives 112 x 0.60 x 100 / 112 = 60.00.
    m.pRate = round2(m.mrp * (0.55 + rng.below(20) / 100.0) * 100 / (100 + m.vat));
    m.units = unitsPerPack(m.pack);
    m.packValue = val(m.pack);
    // The 700 salts and 150 makers are the same counts that generateInto() writes to SaltMaster
    // and CompanyMaster. Change them together, or medicines will name salts or makers that the
    // master tables lack.
    m.salt = "SALT " + std::to_string(serial % 700);
    m.maker = "MAKER " + std::to_string(serial % 150) + " PHARMA";
    return m;
}

// `firstSerial` must be the one given to makeMedicines() for the same list, so that barcode, type
// and creation date go on from the same number as salt and maker.
void insertMedicines(sqlite3 *db, const std::vector<Medicine> &list, int firstSerial)
{
    Insert q(db,
             "INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, P1, P2, SaltName, Company, HSN, "
             "BarCode, ItemType, CreateDate, WholeSaleRate) VALUES (?,?,?,?,?,?,0,0,?,?,?,?,?,?,?)");
    const char *const types[] = {"Tablet", "Capsule",  "Syrup",      "Injection", "Drops",
                                 "Cream",  "Ointment", "Suspension", "Gel",       "Sachet"};
    for (size_t i = 0; i < list.size(); ++i) {
        const Medicine &m = list[i];
        const int serial = firstSerial + int(i);
        // The MRP is bound twice, for s_rate and then for MRP.
        q.text(m.name).text(m.pack).real(m.pRate).real(m.mrp).real(m.mrp).real(m.vat).text(m.salt).text(
            m.maker);
        // Ten digits after the prefix keep the barcode at 13 characters: serial 7 gives
        // 8901000000007. Barcodes differ as long as the serials do.
        q.text(m.form == "TAB" || m.form == "CAP" ? "3004" : "3003")
            .text("890" + std::to_string(1000000000 + serial));
        // Creation dates spread over 400 days from the start of the history and then repeat, so
        // serials 0 and 400 share a day.
        q.text(types[serial % 10])
            .text(iso(LastDay.addYears(-Years).addDays(serial % 400)))
            .real(round2(m.pRate * 1.1));
        q.go();
    }
}

std::vector<Medicine> makeMedicines(Rng &rng, std::set<std::string> &taken, int count, int firstSerial)
{
    std::vector<Medicine> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.push_back(makeMedicine(rng, taken, firstSerial + i));
    return list;
}

// The lists give only 200 pairs of names, so the number at the end is what keeps people apart.
std::string personName(Rng &rng, int i)
{
    const char *first[] = {"RAM",    "SITA",  "ANITA",  "RAVI",  "SUNIL", "MEENA", "ARJUN",
                           "KAVYA",  "MOHAN", "LATA",   "VIJAY", "PRIYA", "AMIT",  "NEHA",
                           "RAJESH", "POOJA", "SURESH", "DEEPA", "KIRAN", "ASHA"};
    const char *last[] = {"SHARMA", "VERMA", "RAO",  "IYER",  "PATEL",
                          "SINGH",  "GUPTA", "NAIR", "REDDY", "JOSHI"};
    return std::string(rng.pick(first)) + " " + rng.pick(last) + " " + std::to_string(i);
}

// A batch of one medicine as first bought. `day` counts from the first trading day; each
// medicine's list is kept in rising order of it, because the sales search it by halves. `mrp` can
// be 5 percent above the medicine's own.
struct Batch {
    int day;
    std::string no, expiry;
    double mrp;
};

// Popular medicines sell far more often than the rest (a steep curve over the list).
int popular(Rng &rng, int n)
{
    // Raising a draw below 1 to the power 2.2 pushes it towards 0: with 20,000 medicines a draw of
    // 0.5 gives index 4352, so half the picks fall in the first 22 percent of the list. The min()
    // guards against rounding up to `n`.
    return std::min(n - 1, int(n * std::pow(rng.unit(), 2.2)));
}

} // namespace

// The name carries the version and the row counts, so a shop of another size gets its own file.
// The numbers of suppliers, buyers and doctors are not in it: after changing those, raise
// GeneratorVersion, or ensureFile() hands back the old file.
QString BusyShop::fileName() const
{
    return QStringLiteral("shop-v%1-%2m-%3p-%4s-%5w-%6d.db")
        .arg(GeneratorVersion)
        .arg(medicines)
        .arg(purchaseLines)
        .arg(saleLines)
        .arg(wholesaleLines)
        .arg(dayBookDays);
}

// Adds medicines to a database that may already hold some. The names present are read first, so
// that the new ones cannot clash with them.
void BusyShop::addMedicines(sqlite3 *db, int count, unsigned seed)
{
    Rng rng(seed);
    std::set<std::string> taken;
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT item_nm FROM item", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            taken.insert(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    // Must be read before makeMedicines() adds to the set. With 20,000 names present the new
    // serials start at 20000, after those used for the first medicines.
    const int first = int(taken.size());
    // One transaction for the whole list; otherwise SQLite would commit each row by itself, which
    // is far slower.
    run(db, "BEGIN");
    insertMedicines(db, makeMedicines(rng, taken, count, first), first);
    run(db, "COMMIT");
}

// The program's database must exist with its tables, since generateInto() opens the file without
// leave to create it. The connection is closed meanwhile, because that function drops indexes and
// triggers with the journal off, and is open again for finish().
void BusyShop::generate() const
{
    const QString file = DataFolder::databaseFile();
    MdlKorvane::CloseConnection();
    generateInto(file);
    MdlKorvane::OpenConnection();
    finish();
}

// Returns the shop's file, making it only when none of that name exists. The work is done under
// another path and moved at the end, so a run that breaks off leaves no half-filled file under the
// final name.
QString BusyShop::ensureFile(const QString &folder) const
{
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(fileName());
    if (QFileInfo::exists(target)) return target;
    // Inside the target folder, so that the final move is a rename on one file system. The folder
    // deletes itself with whatever is left in it, after an exception too.
    QTemporaryDir home(QDir(folder).filePath(QStringLiteral("making-XXXXXX")));
    const QByteArray before = qgetenv("KORVANE_HOME");
    qputenv("KORVANE_HOME", home.path().toUtf8());
    MdlKorvane::OpenConnection(); // a new database with the program's own tables and first account
    MdlKorvane::CloseConnection();
    // Resolved while KORVANE_HOME still points at the temporary folder; the rename below needs
    // this path after the variable has been put back.
    const QString made = DataFolder::databaseFile();
    std::printf("generating %s (once; later runs reuse it) ...\n", qPrintable(target));
    std::fflush(stdout);
    QElapsedTimer t;
    t.start();
    generateInto(made);
    MdlKorvane::OpenConnection();
    finish();
    // The file has to be closed before it is moved: Windows does not rename a database that is
    // held open.
    MdlKorvane::CloseConnection();
    if (before.isNull())
        qunsetenv("KORVANE_HOME");
    else
        qputenv("KORVANE_HOME", before);
    // QFile::rename() does not overwrite, so this also throws when another run has put the same
    // shop in place in the meantime.
    if (!QFile::rename(made, target))
        throw std::runtime_error("could not move the generated shop into place");
    std::printf("generated in %.1f s, %.0f MB\n", t.elapsed() / 1000.0, QFileInfo(target).size() / 1e6);
    std::fflush(stdout);
    return target;
}

namespace
{

// Seconds since `t` started, for the generator's progress lines.
void progress(const QElapsedTimer &t, const char *what)
{
    std::printf("  %6.1f s  %s\n", t.elapsed() / 1000.0, what);
    std::fflush(stdout);
}

// The medicine, batch and figures of one line, and where the bill's totals stand.
struct BillTotals {
    // Each sum in line order, as SQLite's sum() adds them up.
    double amt = 0, disc = 0, tax = 0;
    void add(double a, double d, double t)
    {
        amt += a;
        disc += d;
        tax += t;
    }
    // The bill total as the book's recompute writes it: sum(amt) - sum(disc_amt) + sum(tax).
    double total() const { return amt - disc + tax; }
};

} // namespace

// Fills a database that already has the program's tables but no shop rows. All rows go in as one
// transaction, in the order masters, purchases, sales, day book, and the indexes follow after the
// commit.
void BusyShop::generateInto(const QString &file) const
{
    QElapsedTimer clock;
    clock.start();
    sqlite3 *db = nullptr;
    check(db, sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
          "open");
    // A file made just now that is thrown away when the generator fails: no journal, no syncs.
    run(db, "PRAGMA journal_mode=OFF");
    run(db, "PRAGMA synchronous=OFF");
    // A negative size is in KiB, so this allows about 1 GB of pages in memory. With the two
    // settings below it, it mainly helps the sorting when the indexes are made.
    run(db, "PRAGMA cache_size=-1000000");
    run(db, "PRAGMA temp_store=MEMORY");
    run(db, "PRAGMA threads=4");
    // The indexes are made again once the rows are in: far quicker than keeping them up row by row. The
    // triggers (the kept batch stock, the change log, the master lists' versions) stay away meanwhile: the
    // program's upgrade makes them again with their figures computed once (finish()).
    std::vector<std::string> indexes;
    {
        // The DROP statements are collected first and run once the query is finalized, because the
        // schema should not change under a query that is still walking sqlite_master.
        std::vector<std::string> drops;
        sqlite3_stmt *s = nullptr;
        // Indexes that SQLite makes by itself for UNIQUE and PRIMARY KEY have no SQL text and
        // cannot be dropped, so they are left out and stay up to date during the inserts.
        sqlite3_prepare_v2(db,
                           "SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                           "AND sql IS NOT NULL",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string type = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
            const std::string name = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
            drops.push_back("DROP " + type + " \"" + name + "\"");
            if (type == "index") indexes.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 2)));
        }
        sqlite3_finalize(s);
        for (const std::string &d : drops)
            run(db, d);
    }
    run(db, "BEGIN");

    // Everything below draws from this one generator, so an added, removed or reordered draw
    // changes all the rows after it. That is a case for raising GeneratorVersion.
    Rng rng(20260101);
    const QDate firstDay = LastDay.addYears(-Years).addDays(1);
    // Both ends count: five years with one leap day give 1826 days, numbered 0 to 1825.
    const int days = int(firstDay.daysTo(LastDay)) + 1;
    std::set<std::string> taken;
    const std::vector<Medicine> items = makeMedicines(rng, taken, medicines, 0);
    insertMedicines(db, items, 0);
    {
        Insert salt(db, "INSERT INTO SaltMaster (SaltName) VALUES (?)");
        for (int i = 0; i < 700; ++i)
            salt.text("SALT " + std::to_string(i)).go();
        Insert maker(db, "INSERT INTO CompanyMaster (Company) VALUES (?)");
        for (int i = 0; i < 150; ++i)
            maker.text("MAKER " + std::to_string(i) + " PHARMA").go();
    }
    std::vector<std::string> supplierNames, supplierCodes, buyerNames, doctorNames;
    {
        Insert q(
            db,
            "INSERT INTO party (emp_id, detail, Party_Code, City, Mobileno, GSTNo, drugs_licen, ExpiryDays) "
            "VALUES (?,?,?,?,?,?,?,'90')");
        for (int i = 0; i < suppliers; ++i) {
            // Two letters with the first turning fastest: supplier 0 is AA, 1 is BA, 27 is BB.
            // Codes repeat after 676 suppliers, and since bill numbers are built from them, more
            // suppliers than that could share bill numbers.
            const std::string code = std::string(1, char('A' + i % 26)) + char('A' + i / 26 % 26);
            supplierNames.push_back(code + " MEDICAL AGENCIES " + std::to_string(i));
            supplierCodes.push_back(code);
            q.text(supplierNames.back())
                .text("MAIN ROAD")
                .text(code)
                .text("PUNE")
                .text("98" + std::to_string(10000000 + i));
            q.text("27AAACA" + std::to_string(1000 + i) + "Z5")
                .text("MH-PZ-" + std::to_string(20000 + i))
                .go();
        }
        Insert b(db, "INSERT INTO masemp (emp_id, detail, City, Mobileno, drugs_licen) VALUES (?,?,?,?,?)");
        // Must stay at index 0: wholesale bills and day book receipts draw from index 1 on, so
        // that they name a real buyer. That needs at least two buyers.
        buyerNames.push_back("CASH");
        b.text("CASH").text("").text("").text("").text("").go();
        for (int i = 1; i < buyers; ++i) {
            buyerNames.push_back(personName(rng, i));
            // A few buyers are clinics with a drug licence; they pay the other markup.
            b.text(buyerNames.back()).text("").text("PUNE").text("97" + std::to_string(10000000 + i));
            b.text(i % 40 == 0 ? "DL-" + std::to_string(i) : std::string()).go();
        }
        Insert d(db, "INSERT INTO doctor (doctor_name, city) VALUES (?, 'PUNE')");
        doctorNames.push_back("Self");
        d.text("Self").go();
        for (int i = 1; i < doctors; ++i) {
            doctorNames.push_back("DR " + personName(rng, i));
            d.text(doctorNames.back()).go();
        }
    }
    progress(clock, "masters written");

    // Purchases, day by day: bills of 5 to 30 lines from the suppliers; a bill brings new batches.
    std::vector<std::vector<Batch>> batches(items.size());
    {
        // The literals for user, transport, form and sale rate sit among the placeholders, so 21
        // values are bound for 28 columns. The bindings below follow the order of the question
        // marks; moving a column means moving its binding too.
        Insert line(
            db,
            "INSERT INTO purch (dt, doc_no, type, emp_id, item_nm, qty, rate, batch_no, expiry_dt, st_per, "
            "st_amt, amt, net_amt, EntryType, username, tpt, lr_no, lr_dt, form_req, [case], disc_per, "
            "disc_amt, deal, mrp, pack, StockQty, SaleRate, DocType) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,'ADMIN','','','1900-01-01','','',?,?,?,?,?,?,0,?)");
        Insert round(db, "INSERT INTO PurchRound (doc_no, Dt, emp_id, Amt) VALUES (?,?,?,?)");
        Insert special(db, "INSERT INTO PurchSplDisc (doc_no, Dt, emp_id, Amt) VALUES (?,?,?,0)");
        // Each supplier counts its own bills from 1001, so the first bill of supplier AA is
        // AA/1001.
        std::vector<int> billCount(suppliers, 1000);
        struct Line {
            int item;
            // An index and not a pointer, because a later line of the same bill may add a batch to
            // the same list and move its storage.
            size_t batch;
            double qty, rate, deal, discPer;
        };
        // Counts lines, not bills, so the table ends with exactly `purchaseLines` rows.
        for (int done = 0; done < purchaseLines;) {
            const int day = int(qint64(done) * days / purchaseLines);
            const QDate date = firstDay.addDays(day);
            const int supplier = rng.below(suppliers);
            const double roll = rng.unit();
            // One draw splits the bills into 88 percent purchases, 7 percent returns and 5 percent
            // samples.
            const std::string kind = roll < 0.88 ? "P" : roll < 0.95 ? "R" : "S";
            const bool challan = kind == "P" && rng.chance(0.1);
            const std::string type = kind == "R"        ? "Return"
                                     : kind == "S"      ? "Sample"
                                     : rng.chance(0.85) ? "Credit"
                                                        : "Cash";
            // Purchases get 5 to 30 lines, the other kinds 1 to 6; the last bill is cut to the
            // lines still missing.
            const int n = std::min(purchaseLines - done, kind == "P" ? 5 + rng.below(26) : 1 + rng.below(6));
            // Returns and samples are numbered by the lines written so far, which grows with each
            // bill, so their numbers do not repeat.
            std::string docNo = kind == "P"
                                    ? supplierCodes[supplier] + "/" + std::to_string(++billCount[supplier])
                                : kind == "R" ? "DN" + std::to_string(done)
                                              : "SM" + std::to_string(done);
            std::vector<Line> lines;
            BillTotals totals;
            for (int i = 0; i < n; ++i) {
                const int item = popular(rng, int(items.size()));
                auto &list = batches[item];
                // A medicine with no batch gets one whatever the kind of bill, so the index worked
                // out below has something to point at. Otherwise 35 percent of purchase lines
                // bring a new batch.
                if (list.empty() || (kind == "P" && rng.chance(0.35))) {
                    char no[16];
                    std::snprintf(no, sizeof no, "%c%c%05d", 'A' + rng.below(26), 'A' + rng.below(26),
                                  rng.below(100000));
                    // Expiry lies 18 to 36 months ahead and is then set to the 28th, a day that
                    // every month has.
                    const QDate expiry = date.addMonths(18 + rng.below(19));
                    list.push_back({day, no, iso(QDate(expiry.year(), expiry.month(), 28)),
                                    rng.chance(0.2) ? round2(items[item].mrp * 1.05) : items[item].mrp});
                }
                // A purchase takes the newest batch, a return or sample one of those bought so
                // far: with three batches the draw of 0 to 2 gives index 2, 1 or 0. The draw is
                // below the list's size, so the unsigned subtraction cannot wrap.
                Line l{item, list.size() - 1 - (kind == "P" ? 0 : size_t(rng.below(int(list.size())))),
                       0,    0,
                       0,    0};
                l.qty = kind == "P" ? 2 + rng.below(29) : 1 + rng.below(kind == "R" ? 5 : 3);
                l.rate = kind == "S" ? 0 : items[item].pRate;
                // One purchase line in ten has free goods, a tenth of the quantity rounded down
                // but at least 1: 25 gives 2, and 7 gives 1.
                l.deal = kind == "P" && rng.chance(0.1) ? std::max(1.0, std::floor(l.qty / 10)) : 0;
                l.discPer = kind == "P" && rng.chance(0.3) ? 2 + rng.below(7) : 0;
                lines.push_back(l);
            }
            // The lines are gone through twice because a bill's total goes on each of its lines,
            // so it must be complete before the first is written.
            for (const Line &l : lines) {
                const Medicine &m = items[l.item];
                // The purchase book's recompute: amount, discount on it, tax added on what is left.
                const double amt = l.qty * l.rate;
                const double disc = l.qty * l.rate * l.discPer / 100.0;
                // Spelled out in full rather than built from `amt` and `disc`: another order of
                // operations can change the last bits of a double, and finish() throws when the
                // recompute rewrites a line. With quantity 10, rate 60, discount 5 percent and tax
                // 12 percent: amount 600, discount 30, tax 570 x 0.12 = 68.40, total 638.40.
                const double tax = (l.qty * l.rate - l.qty * l.rate * l.discPer / 100.0) * m.vat / 100.0;
                totals.add(amt, disc, tax);
            }
            for (const Line &l : lines) {
                const Medicine &m = items[l.item];
                const Batch &batch = batches[l.item][l.batch];
                const double amt = l.qty * l.rate;
                const double disc = l.qty * l.rate * l.discPer / 100.0;
                const double tax = (l.qty * l.rate - l.qty * l.rate * l.discPer / 100.0) * m.vat / 100.0;
                // Bills carry the bill total in whole rupees on every line, returns their total as it
                // comes; a sample keeps its own net in whole rupees.
                const double net = kind == "S"   ? BillArithmetic::toRupees(amt - disc + tax)
                                   : kind == "P" ? BillArithmetic::toRupees(totals.total())
                                                 : totals.total();
                line.text(iso(date)).text(docNo).text(type);
                line.text(supplierNames[supplier]).text(m.name).real(l.qty).real(l.rate).text(batch.no);
                line.text(batch.expiry).real(m.vat).real(tax).real(amt).real(net).text(kind).real(l.discPer);
                line.real(disc).real(l.deal).real(batch.mrp).text(m.pack).real(m.packValue * l.qty);
                line.text(challan ? "C" : "B").go();
            }
            // The rounding of the bill is kept as a signed difference: a total of 638.40 rounded
            // to 638 is stored as -0.40.
            round.text(docNo)
                .text(iso(date))
                .text(supplierNames[supplier])
                .real(round2(Numbers::roundTo(totals.total(), 0) - totals.total()))
                .go();
            special.text(docNo).text(iso(date)).text(supplierNames[supplier]).go();
            done += n;
        }
    }
    progress(clock, "purchase lines written");

    // Sales: one bill number sequence for every kind; retail bills of 1 to 8 lines (sales, returns and
    // estimates) with wholesale bills of 5 to 20 lines between them, in step with the retail lines.
    {
        Insert retail(db,
                      "INSERT INTO sale (username, doc_no, dt, type, doctor_nm, emp_id, item_nm, batch_no, "
                      "expiry_dt, pack, vat_per, vat_amt, qty, rate, amt, net_amt, Purch_Rate, EntryType, "
                      "disc_per, disc_amt, StockQty, MRP, SaleKind) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'Retail')");
        // The placeholders run in another order than in the retail insert: the kind comes last,
        // the tax after the discount, and `deal` is a fixed 0.
        Insert whole(
            db, "INSERT INTO sale (username, doc_no, dt, type, emp_id, item_nm, batch_no, expiry_dt, pack, "
                "qty, deal, rate, MRP, amt, disc_per, disc_amt, st_per, st_amt, net_amt, StockQty, "
                "EntryType, SaleKind) VALUES (?,?,?,?,?,?,?,?,?,?,0,?,?,?,?,?,?,?,?,?,?,'Wholesale')");
        const char *const users[] = {"ADMIN", "COUNTER1", "COUNTER2"};
        const qint64 allLines = qint64(saleLines) + wholesaleLines;
        qint64 billNo = 0, retailDone = 0, wholesaleDone = 0;
        while (retailDone < saleLines || wholesaleDone < wholesaleLines) {
            // The day follows the lines of both books together, so retail and wholesale bills move
            // through the same calendar and bill numbers rise with the date.
            const int day = int((retailDone + wholesaleDone) * days / allLines);
            const std::string date = iso(firstDay.addDays(day));
            const std::string no = std::to_string(++billNo);
            const std::string user = rng.pick(users);
            // The newest batch bought by that day (the first one when none was yet); the list is in day order.
            auto batchFor = [&](int item) -> const Batch * {
                const auto &list = batches[item];
                // A medicine that was never bought has no batch. The callers then store null for
                // batch and expiry and fall back on the medicine's own MRP.
                if (list.empty()) return nullptr;
                // Finds the first batch bought after the day and steps back one. For batches of
                // days 10, 40 and 90, day 50 gives the one of day 40, day 40 gives the same one,
                // and day 5 gives the first.
                auto after = std::upper_bound(list.begin(), list.end(), day,
                                              [](int d, const Batch &b) { return d < b.day; });
                return after == list.begin() ? &list.front() : &*(after - 1);
            };
            // A wholesale bill whenever the wholesale book has fallen behind its share of the lines.
            const bool wholesaleBill =
                wholesaleDone < wholesaleLines &&
                (retailDone >= saleLines || wholesaleDone * qint64(saleLines) <= retailDone * wholesaleLines);
            // The shares are compared by multiplying across, without division. With 100 retail and
            // 20 wholesale lines planned and 50 and 9 done, 9 x 100 = 900 is not above 50 x 20 =
            // 1000, so a wholesale bill is due. At the start both sides are 0, so wholesale goes
            // first.
            if (wholesaleBill) {
                const int n = int(std::min<qint64>(wholesaleLines - wholesaleDone, 5 + rng.below(16)));
                const std::string buyer = buyerNames[1 + rng.below(int(buyerNames.size()) - 1)];
                const bool returned = rng.chance(0.05);
                const std::string kind = returned ? "R" : "S";
                const std::string type = rng.chance(0.8) ? "Credit" : "Cash";
                // One discount for the whole bill: none in 70 percent of cases, 2 or 5 percent in
                // 15 percent each.
                const double discPer = rng.chance(0.7) ? 0 : rng.chance(0.5) ? 2 : 5;
                struct Line {
                    int item;
                    // A pointer will do here, since the purchases are finished and the batch lists
                    // no longer grow.
                    const Batch *batch;
                    double qty, rate, amt, disc, tax;
                };
                std::vector<Line> lines;
                BillTotals totals;
                for (int i = 0; i < n; ++i) {
                    const int item = popular(rng, int(items.size()));
                    const Medicine &m = items[item];
                    // The same rate that insertMedicines() stores as the medicine's WholeSaleRate.
                    Line l{item, batchFor(item), double(1 + rng.below(20)), round2(m.pRate * 1.1), 0, 0, 0};
                    // The wholesale book's recompute: tax added on the amount less discount.
                    l.amt = l.qty * l.rate;
                    l.disc = l.qty * l.rate * discPer / 100.0;
                    l.tax = (l.qty * l.rate - l.qty * l.rate * discPer / 100.0) * m.vat / 100.0;
                    totals.add(l.amt, l.disc, l.tax);
                    lines.push_back(l);
                }
                for (const Line &l : lines) {
                    const Medicine &m = items[l.item];
                    const Batch *b = l.batch;
                    // A sale carries its bill total on every line; a return keeps each line's own net.
                    const double net = returned ? l.amt - l.disc + l.tax : totals.total();
                    whole.text(user).text(no).text(date).text(type).text(buyer).text(m.name);
                    // Both branches bind two values, which keeps the later columns in their
                    // places.
                    b ? whole.text(b->no).text(b->expiry) : whole.null().null();
                    whole.text(m.pack).real(l.qty).real(l.rate).real(b ? b->mrp : m.mrp).real(l.amt);
                    whole.real(discPer).real(l.disc).real(m.vat).real(l.tax).real(net);
                    whole.real(m.packValue * l.qty).text(kind).go();
                }
                wholesaleDone += n;
                // Each pass writes one bill of one book; this one must not go on to the retail
                // part below.
                continue;
            }
            const double roll = rng.unit();
            // Shares of the retail bills: 92 percent sales, 4 percent returns, 4 percent
            // estimates.
            const std::string kind = roll < 0.92 ? "P" : roll < 0.96 ? "R" : "E";
            const std::string type = kind == "R"        ? "Return"
                                     : kind == "E"      ? "Estimate"
                                     : rng.chance(0.85) ? "Cash"
                                                        : "Credit";
            // Short bills are the most common: a draw of 0 gives 1 line, 0.5 gives 0.69 x 2.5 =
            // 1.7 and so 2 lines, and the inner min() stops at 8. The outer one cuts the last bill
            // to the lines still missing.
            const int n = int(
                std::min<qint64>(saleLines - retailDone, 1 + std::min(7, int(-std::log(1 - rng.unit()) * 2.5))));
            const std::string doctor =
                rng.chance(0.6) ? "Self" : doctorNames[rng.below(int(doctorNames.size()))];
            const std::string buyer =
                rng.chance(0.5) ? "CASH" : buyerNames[rng.below(int(buyerNames.size()))];
            // No discount on 75 percent of the bills, 5 percent on 15 and 10 percent on the
            // remaining 10.
            const double discPer = rng.chance(0.75) ? 0 : rng.chance(0.6) ? 5 : 10;
            for (int i = 0; i < n; ++i) {
                const int item = popular(rng, int(items.size()));
                const Medicine &m = items[item];
                const Batch *b = batchFor(item);
                const double mrp = b ? b->mrp : m.mrp;
                // The quantity is in loose units, up to two packs' worth: 1 to 20 for a pack of
                // ten, but 1 to 3 where the pack is a single unit.
                const double qty = m.units > 1 ? 1 + rng.below(int(m.units) * 2) : 1 + rng.below(3);
                const double rate = round2(mrp * 100 / (m.vat + 100)); // the rate worked back from the MRP
                // The retail book's recompute: the amount from rate, units per pack and loose quantity to
                // two decimals, the discount on it, the tax contained in what is left.
                const double a = round2(rate / m.units * qty);
                const double d = a * discPer / 100.0;
                const double v = ((a - d) * 100.0 / (100 + m.vat)) * m.vat / 100.0;
                retail.text(user).text(no).text(date).text(type).text(doctor).text(buyer).text(m.name);
                b ? retail.text(b->no).text(b->expiry) : retail.null().null();
                // The net is the line's own amount less discount, without tax on top, because the
                // retail price already contains it. Wholesale lines add the tax instead.
                retail.text(m.pack).real(m.vat).real(v).real(qty).real(rate).real(a).real(a - d).real(
                    m.pRate);
                retail.text(kind).real(discPer).real(d).real(m.packValue * qty).real(mrp).go();
            }
            retailDone += n;
        }
    }
    progress(clock, "sale lines written");

    // The last year's day book: the shop's expenses and other income by account head, payments to the
    // suppliers and receipts from the buyers, in cash or by cheque, whole rupees as the screen keeps them.
    {
        // `low` and `high` bound the whole-rupee amount, both included; `income` decides between a
        // credit and a debit voucher.
        const struct {
            const char *group, *head;
            bool income;
            int low, high;
        } heads[] = {
            {"Indirect Expenses", "RENT", false, 15000, 25000},
            {"Indirect Expenses", "ELECTRICITY", false, 2000, 9000},
            {"Indirect Expenses", "SALARY", false, 8000, 20000},
            {"Indirect Expenses", "TEA AND REFRESHMENT", false, 50, 400},
            {"Indirect Expenses", "TELEPHONE", false, 300, 1500},
            {"Indirect Expenses", "STATIONERY", false, 100, 2500},
            {"Indirect Expenses", "TRANSPORT", false, 200, 3000},
            {"Indirect Expenses", "REPAIRS", false, 500, 6000},
            {"Indirect Income", "COMMISSION RECEIVED", true, 500, 8000},
            {"Indirect Income", "DISCOUNT RECEIVED", true, 100, 3000},
        };
        Insert head(db, "INSERT INTO AccountHead (AccountGroup, AccountHead) VALUES (?,?)");
        for (const auto &h : heads)
            head.text(h.group).text(h.head).go();
        Insert voucher(db, "INSERT INTO DayBook (Dt, AccountHead, V_Type, Net_Amount, Remark, category, CashBank, "
                           "Bank, ChqNo, ChqDt) VALUES (?,?,?,?,?,?,?,?,?,?)");
        const char *const banks[] = {"STATE BANK OF INDIA", "BANK OF MAHARASHTRA", "HDFC BANK"};
        // Runs from the oldest day to the last trading day itself (`back` 0), so the vouchers are
        // written in date order. With `dayBookDays` 0 none are written.
        for (int back = dayBookDays - 1; back >= 0; --back) {
            const QDate date = LastDay.addDays(-back);
            const int vouchers = 8 + rng.below(9);
            for (int v = 0; v < vouchers; ++v) {
                const double roll = rng.unit();
                std::string name, category, vtype;
                int amount = 0;
                // About 35 percent of the vouchers go to account heads, 30 percent to suppliers as
                // debits and 35 percent to buyers as credits.
                if (roll < 0.35) {
                    const auto &h = heads[rng.below(int(std::size(heads)))];
                    name = h.head;
                    category = "AccountHead";
                    vtype = h.income ? "Cr" : "Dr";
                    // The + 1 brings the upper bound within reach: RENT is 15000 plus a draw of 0
                    // to 10000.
                    amount = h.low + rng.below(h.high - h.low + 1);
                } else if (roll < 0.65) {
                    name = supplierNames[rng.below(int(supplierNames.size()))];
                    category = "Vendor";
                    vtype = "Dr";
                    amount = 5000 + rng.below(95000);
                } else {
                    name = buyerNames[1 + rng.below(int(buyerNames.size()) - 1)];
                    category = "Party";
                    vtype = "Cr";
                    amount = 200 + rng.below(30000);
                }
                // Suppliers and buyers settle through the bank in 60 percent of cases, account
                // heads in 20. A cash voucher below has empty bank and cheque number and a null
                // cheque date.
                const bool bank = category != "AccountHead" ? rng.chance(0.6) : rng.chance(0.2);
                voucher.text(iso(date)).text(name).text(vtype).integer(amount);
                voucher.text(category == "AccountHead" ? "" : "ON ACCOUNT").text(category);
                if (bank)
                    voucher.text("Bank")
                        .text(rng.pick(banks))
                        .text(std::to_string(100000 + rng.below(900000)))
                        .text(iso(date));
                else
                    voucher.text("Cash").text("").text("").null();
                voucher.go();
            }
        }
    }
    run(db, "COMMIT");
    progress(clock, "day book written, one transaction committed");
    // Each index is made from the SQL text saved before its drop, now over the finished tables.
    // Only those that take more than two seconds are named.
    for (const std::string &sql : indexes) {
        QElapsedTimer one;
        one.start();
        run(db, sql);
        if (one.elapsed() > 2000)
            std::printf("           %5.1f s  %s\n", one.elapsed() / 1000.0, sql.substr(0, 90).c_str());
    }
    progress(clock, "indexes made");
    // Comes before the callers reopen the program's own connection, which then finds the file with
    // all rows committed.
    sqlite3_close(db);
}

namespace
{

// What each book's lines add up to: lines, amount, discount, tax and net, as the books store them.
struct BookSums {
    QString book;
    qint64 lines = 0;
    double amt = 0, disc = 0, tax = 0, net = 0;
    // Line counts must be equal, but sums are compared after rounding to two decimals, since
    // adding many doubles leaves tiny differences: 100.001 and 100.004 count as the same, 100.00
    // and 100.01 do not.
    bool sameToThePaisa(const BookSums &o) const
    {
        auto same = [](double a, double b) { return Numbers::round2(a) == Numbers::round2(b); };
        return lines == o.lines && same(amt, o.amt) && same(disc, o.disc) && same(tax, o.tax) &&
               same(net, o.net);
    }
};

// Reads the books in a fixed order, as finish() pairs the sums before and after by position.
// total() gives 0 for a book with no lines, where sum() would give null.
std::vector<BookSums> bookSums()
{
    const struct {
        // Retail and wholesale share the table `sale` but keep their tax in different columns, so
        // each book names its own.
        const char *book, *table, *where, *tax;
    } books[] = {{"retail", "sale", "SaleKind = 'Retail'", "vat_amt"},
                 {"wholesale", "sale", "SaleKind = 'Wholesale'", "st_amt"},
                 {"purchase", "purch", "1", "st_amt"}};
    std::vector<BookSums> out;
    for (const auto &b : books) {
        QSqlQuery q = Sql::exec(QStringLiteral("SELECT count(*), total(amt), total(disc_amt), total(%1), "
                                               "total(net_amt) FROM %2 WHERE %3")
                                    .arg(QLatin1String(b.tax), QLatin1String(b.table), QLatin1String(b.where)));
        q.next();
        out.push_back({QLatin1String(b.book), q.value(0).toLongLong(), q.value(1).toDouble(),
                       q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()});
    }
    return out;
}

// sqlite_sequence keeps the highest number ever given out in an AUTOINCREMENT table, so this
// counts entries even if log rows were deleted later. A table that has had no row has no entry,
// hence the 0.
qint64 changesLogged()
{
    return Sql::scalar("SELECT coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'BillChangeLog'), 0)")
        .toLongLong();
}

// The lines of a sample of batches deleted and written again through the program's triggers, in a
// transaction that is rolled back: every kept table of batch figures (the batch stock, the monthly sales)
// must come to nothing for those batches in between and come back exactly as the program's first fill
// made it. Returns the lines written again.
qint64 checkKeptFiguresThroughTriggers()
{
    // Nothing below commits this transaction, so the deletes, the inserts and the temporary tables
    // are all undone when it goes out of scope, after a throw as well.
    Sql::Transaction tx;
    // The batches of the medicine sold most, and batches picked evenly over the rest.
    Sql::exec("CREATE TEMP TABLE bench_keys AS SELECT item_nm, batch_no FROM BatchStock "
              "WHERE item_nm IN (SELECT item_nm FROM sale GROUP BY item_nm ORDER BY count(*) DESC LIMIT 1) "
              "UNION SELECT item_nm, batch_no FROM BatchStock WHERE rowid % 500 = 0");
    // The rows of a table for the sampled batches, through the table's index on medicine and batch.
    const auto ofKeys = [](const QString &table) {
        // IS matches null with null, which = does not, so lines without a batch can be found too.
        // In SQLite a CROSS JOIN fixes the order of the tables: the small sample is read first and
        // looked up in the large table, not the other way round.
        return QStringLiteral("SELECT t.* FROM temp.bench_keys k CROSS JOIN %1 t "
                              "ON t.item_nm IS k.item_nm AND t.batch_no IS k.batch_no")
            .arg(table);
    };
    const QStringList kept{QStringLiteral("BatchStock"), QStringLiteral("SoldByMonth")};
    // The kept rows and the books' lines are copied before anything is deleted; they are what the
    // state at the end is measured against.
    for (const QString &table : kept)
        Sql::exec(QStringLiteral("CREATE TEMP TABLE bench_kept_%1 AS %2").arg(table, ofKeys(table)));
    for (const char *table : {"sale", "purch"})
        Sql::exec(QStringLiteral("CREATE TEMP TABLE bench_%1 AS %2").arg(QLatin1String(table), ofKeys(table)));
    const qint64 lines = Sql::scalar("SELECT (SELECT count(*) FROM temp.bench_sale) + "
                                     "(SELECT count(*) FROM temp.bench_purch)")
                             .toLongLong();
    Sql::exec("DELETE FROM sale WHERE AutoNo IN (SELECT AutoNo FROM temp.bench_sale)");
    Sql::exec("DELETE FROM purch WHERE AutoNo IN (SELECT AutoNo FROM temp.bench_purch)");
    // Every figure of the kept rows is 0 once their lines are gone (or the row went with them).
    qint64 left = 0;
    for (const QString &table : kept) {
        QStringList nonZero;
        // The columns are read from the table's definition, so a numeric column added later is
        // checked without a change here. PurchRate is left out and need not be 0 in a row whose
        // lines are gone.
        QSqlQuery figures =
            Sql::exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE upper(type) "
                                     "IN ('NUMERIC', 'INTEGER', 'REAL') AND name NOT IN "
                                     "('PurchRate')")
                          .arg(table));
        while (figures.next())
            nonZero << QStringLiteral("coalesce([%1], 0) <> 0").arg(figures.value(0).toString());
        if (!nonZero.isEmpty())
            left += Sql::scalar(QStringLiteral("SELECT count(*) FROM (%1) WHERE %2")
                                    .arg(ofKeys(table), nonZero.join(QStringLiteral(" OR "))))
                        .toLongLong();
    }
    // SELECT * brings back every column, AutoNo included, so the lines return under their own
    // numbers and in their first order.
    Sql::exec("INSERT INTO sale SELECT * FROM temp.bench_sale ORDER BY AutoNo");
    Sql::exec("INSERT INTO purch SELECT * FROM temp.bench_purch ORDER BY AutoNo");
    // EXCEPT is taken both ways, because one direction alone would miss rows that exist only on
    // the other side. It treats nulls as equal and compares the figures exactly, without rounding.
    qint64 differ = 0;
    for (const QString &table : kept)
        differ += Sql::scalar(QStringLiteral("SELECT count(*) FROM (SELECT * FROM temp.bench_kept_%1 EXCEPT %2)")
                                  .arg(table, ofKeys(table)))
                      .toLongLong() +
                  Sql::scalar(QStringLiteral("SELECT count(*) FROM (%2 EXCEPT SELECT * FROM temp.bench_kept_%1)")
                                  .arg(table, ofKeys(table)))
                      .toLongLong();
    if (left != 0 || differ != 0)
        throw std::runtime_error(QStringLiteral("the kept figures differ from what the triggers give: %1 rows not "
                                                "emptied with their lines, %2 rows not as filled")
                                     .arg(left)
                                     .arg(differ)
                                     .toStdString());
    return lines; // the transaction rolls back
}

} // namespace

// Needs the program's connection open on the generated file. It sums the books, runs the upgrade
// and sums them again, then tests the triggers; each of these checks throws on a difference, so
// ensureFile() does not move a shop that fails into place.
void BusyShop::finish()
{
    QElapsedTimer clock;
    clock.start();
    // Must be taken before the upgrade, which may rewrite the stored figures it is compared with.
    const std::vector<BookSums> before = bookSums();
    // What a sign-in runs: the steps (all done on a new database), the indexes, the kept batch stock and
    // the change log made once, then every book's stored-figure recompute, which sets its mark.
    for (const BillPlan &plan : {BillPlan::retailSale(), BillPlan::purchase(), BillPlan::wholesale()})
        BillBook::recomputeAtEveryUpgrade(plan);
    const UpgradeReport report = RunUpgradeSteps();
    if (!report.ok()) throw std::runtime_error("the upgrade failed: " + report.text().toStdString());
    progress(clock, "the program's upgrade: kept batch stock, change log, each book recomputed");
    const std::vector<BookSums> after = bookSums();
    // The log tells of single lines rewritten, which the sums alone could hide when changes cancel
    // out or vanish in the rounding.
    const qint64 rewritten = changesLogged();
    for (size_t i = 0; i < before.size(); ++i) {
        const BookSums &b = before[i], &a = after[i];
        std::printf("  %-9s %9lld lines  amount %.2f  discount %.2f  tax %.2f  net %.2f  %s\n",
                    qPrintable(b.book), b.lines, b.amt, b.disc, b.tax, b.net,
                    b.sameToThePaisa(a) ? "= recompute" : "DIFFERS from the recompute");
        if (!b.sameToThePaisa(a))
            std::printf("  %-9s after the recompute: amount %.2f  discount %.2f  tax %.2f  net %.2f\n",
                        qPrintable(a.book), a.amt, a.disc, a.tax, a.net);
    }
    std::printf("  lines the recompute rewrote: %lld\n", rewritten);
    std::fflush(stdout);
    // A loop of its own, so that the figures of all the books are printed before the first
    // difference throws.
    for (size_t i = 0; i < before.size(); ++i)
        if (!before[i].sameToThePaisa(after[i]) || rewritten != 0)
            throw std::runtime_error("the generated figures differ from the program's recompute");
    Sql::exec("PRAGMA cache_size=-500000"); // the sample's lines and their kept rows stay in memory
    const qint64 relined = checkKeptFiguresThroughTriggers();
    // Back to about 2 MB, SQLite's usual cache size, since the connection stays in use after
    // generate().
    Sql::exec("PRAGMA cache_size=-2000");
    std::printf("  kept batch stock and monthly sales = the triggers' figures over %lld lines deleted and "
                "written again\n",
                relined);
    progress(clock, "checked");
}
