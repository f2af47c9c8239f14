#include "busyshop.h"

#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/files/datafolder.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
constexpr int GeneratorVersion = 2;
// The shop's last trading day; its history reaches five years back from here.
const QDate LastDay(2026, 12, 12);
constexpr int Years = 5;

void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void run(sqlite3 *db, const std::string &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string why = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(sql.substr(0, 80) + ": " + why);
    }
}

// One prepared insert, values bound by position from 1.
class Insert
{
  public:
    Insert(sqlite3 *db, const char *sql) : db(db)
    {
        check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr), sql);
    }
    ~Insert() { sqlite3_finalize(s); }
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

struct Rng {
    std::mt19937_64 g;
    explicit Rng(unsigned seed) : g(seed) {}
    int below(int n) { return int(g() % quint64(n)); }
    double unit() { return double(g() >> 11) / double(1ull << 53); }
    bool chance(double p) { return unit() < p; }
    template <class T, size_t N> const T &pick(const T (&a)[N]) { return a[below(int(N))]; }
};

std::string iso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// The leading number of a pack, as the program's val() reads it ("1X10" -> 1).
double val(const std::string &s)
{
    return Numbers::val(QString::fromStdString(s));
}
// A REAL column read back through val(): SQLite renders it with 15 significant digits first.
double valOfReal(double x)
{
    char buf[64];
    sqlite3_snprintf(sizeof buf, buf, "%!.15g", x);
    return Numbers::val(QString::fromLatin1(buf));
}
// Units in one pack: after the first "*", else after the first "X", else the leading number.
double unitsPerPack(const std::string &pack)
{
    if (auto star = pack.find('*'); star != std::string::npos) return val(pack.substr(star + 1));
    for (size_t i = 0; i < pack.size(); ++i)
        if (pack[i] == 'X' || pack[i] == 'x') return val(pack.substr(i + 1));
    return val(pack);
}
double round2(double v)
{
    return Numbers::round2(v);
}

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

struct Medicine {
    std::string name, pack, salt, maker, form;
    double pRate = 0, mrp = 0, vat = 12, units = 1, packValue = 1;
};

Medicine makeMedicine(Rng &rng, std::set<std::string> &taken, int serial)
{
    Medicine m;
    for (;;) {
        m.form = rng.pick(Forms);
        m.name = std::string(rng.pick(Stems)) + rng.pick(Middles) + rng.pick(Tails) + " " +
                 rng.pick(Strengths) + " " + m.form;
        if (taken.insert(m.name).second) break;
    }
    if (m.form == "TAB" || m.form == "CAP") {
        const char *packs[] = {"10", "1X10", "1X15", "15", "1*10", "30", "1X10", "10"};
        m.pack = rng.pick(packs);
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
    m.pRate = round2(m.mrp * (0.55 + rng.below(20) / 100.0) * 100 / (100 + m.vat));
    m.units = unitsPerPack(m.pack);
    m.packValue = val(m.pack);
    m.salt = "SALT " + std::to_string(serial % 700);
    m.maker = "MAKER " + std::to_string(serial % 150) + " PHARMA";
    return m;
}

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
        q.text(m.name).text(m.pack).real(m.pRate).real(m.mrp).real(m.mrp).real(m.vat).text(m.salt).text(
            m.maker);
        q.text(m.form == "TAB" || m.form == "CAP" ? "3004" : "3003")
            .text("890" + std::to_string(1000000000 + serial));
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

std::string personName(Rng &rng, int i)
{
    const char *first[] = {"RAM",    "SITA",  "ANITA",  "RAVI",  "SUNIL", "MEENA", "ARJUN",
                           "KAVYA",  "MOHAN", "LATA",   "VIJAY", "PRIYA", "AMIT",  "NEHA",
                           "RAJESH", "POOJA", "SURESH", "DEEPA", "KIRAN", "ASHA"};
    const char *last[] = {"SHARMA", "VERMA", "RAO",  "IYER",  "PATEL",
                          "SINGH",  "GUPTA", "NAIR", "REDDY", "JOSHI"};
    return std::string(rng.pick(first)) + " " + rng.pick(last) + " " + std::to_string(i);
}

struct Batch {
    int day;
    std::string no, expiry;
    double mrp;
};

// Popular medicines sell far more often than the rest (a steep curve over the list).
int popular(Rng &rng, int n)
{
    return std::min(n - 1, int(n * std::pow(rng.unit(), 2.2)));
}

} // namespace

QString BusyShop::fileName() const
{
    return QStringLiteral("shop-v%1-%2m-%3p-%4s.db")
        .arg(GeneratorVersion)
        .arg(medicines)
        .arg(purchaseLines)
        .arg(saleLines);
}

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
    const int first = int(taken.size());
    run(db, "BEGIN");
    insertMedicines(db, makeMedicines(rng, taken, count, first), first);
    run(db, "COMMIT");
}

void BusyShop::generate() const
{
    const QString file = DataFolder::databaseFile();
    MdlKorvane::CloseConnection();
    generateInto(file);
    MdlKorvane::OpenConnection();
}

QString BusyShop::ensureFile(const QString &folder) const
{
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(fileName());
    if (QFileInfo::exists(target)) return target;
    QTemporaryDir home(QDir(folder).filePath(QStringLiteral("making-XXXXXX")));
    const QByteArray before = qgetenv("KORVANE_HOME");
    qputenv("KORVANE_HOME", home.path().toUtf8());
    MdlKorvane::OpenConnection(); // a new database with the program's own tables and first account
    MdlKorvane::CloseConnection();
    const QString made = DataFolder::databaseFile();
    if (before.isNull())
        qunsetenv("KORVANE_HOME");
    else
        qputenv("KORVANE_HOME", before);
    std::printf("generating %s (once; later runs reuse it) ...\n", qPrintable(target));
    std::fflush(stdout);
    QElapsedTimer t;
    t.start();
    generateInto(made);
    if (!QFile::rename(made, target))
        throw std::runtime_error("could not move the generated shop into place");
    std::printf("generated in %.1f s, %.0f MB\n", t.elapsed() / 1000.0, QFileInfo(target).size() / 1e6);
    return target;
}

void BusyShop::generateInto(const QString &file) const
{
    sqlite3 *db = nullptr;
    check(db, sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
          "open");
    run(db, "PRAGMA journal_mode=DELETE");
    run(db, "PRAGMA synchronous=OFF");
    run(db, "PRAGMA cache_size=-1000000");
    run(db, "PRAGMA temp_store=MEMORY");
    // The indexes are made again once the rows are in: far quicker than keeping them up row by row.
    std::vector<std::pair<std::string, std::string>> indexes;
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            indexes.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)),
                                 reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
        sqlite3_finalize(s);
    }
    for (const auto &[name, sql] : indexes)
        run(db, "DROP INDEX \"" + name + "\"");
    run(db, "BEGIN");

    Rng rng(20260101);
    const QDate firstDay = LastDay.addYears(-Years).addDays(1);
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

    // Purchases, day by day: bills of 5 to 30 lines from the suppliers; a bill brings new batches.
    std::vector<std::vector<Batch>> batches(items.size());
    {
        Insert line(
            db,
            "INSERT INTO purch (dt, doc_no, type, emp_id, item_nm, qty, rate, batch_no, expiry_dt, st_per, "
            "st_amt, amt, net_amt, EntryType, username, tpt, lr_no, lr_dt, form_req, [case], disc_per, "
            "disc_amt, deal, mrp, pack, StockQty, SaleRate, DocType) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,'ADMIN','','','1900-01-01','','',?,?,?,?,?,?,0,?)");
        Insert round(db, "INSERT INTO PurchRound (doc_no, Dt, emp_id, Amt) VALUES (?,?,?,?)");
        Insert special(db, "INSERT INTO PurchSplDisc (doc_no, Dt, emp_id, Amt) VALUES (?,?,?,0)");
        std::vector<int> billCount(suppliers, 1000);
        struct Line {
            int item;
            size_t batch;
            double qty, rate, deal, discPer;
        };
        for (int done = 0; done < purchaseLines;) {
            const int day = int(qint64(done) * days / purchaseLines);
            const QDate date = firstDay.addDays(day);
            const int supplier = rng.below(suppliers);
            const double roll = rng.unit();
            const std::string kind = roll < 0.88 ? "P" : roll < 0.95 ? "R" : "S";
            const bool challan = kind == "P" && rng.chance(0.1);
            const std::string type = kind == "R"        ? "Return"
                                     : kind == "S"      ? "Sample"
                                     : rng.chance(0.85) ? "Credit"
                                                        : "Cash";
            const int n = std::min(purchaseLines - done, kind == "P" ? 5 + rng.below(26) : 1 + rng.below(6));
            std::string docNo = kind == "P"
                                    ? supplierCodes[supplier] + "/" + std::to_string(++billCount[supplier])
                                : kind == "R" ? "DN" + std::to_string(done)
                                              : "SM" + std::to_string(done);
            std::vector<Line> lines;
            double total = 0;
            for (int i = 0; i < n; ++i) {
                const int item = popular(rng, int(items.size()));
                auto &list = batches[item];
                if (list.empty() || (kind == "P" && rng.chance(0.35))) {
                    char no[16];
                    std::snprintf(no, sizeof no, "%c%c%05d", 'A' + rng.below(26), 'A' + rng.below(26),
                                  rng.below(100000));
                    const QDate expiry = date.addMonths(18 + rng.below(19));
                    list.push_back({day, no, iso(QDate(expiry.year(), expiry.month(), 28)),
                                    rng.chance(0.2) ? round2(items[item].mrp * 1.05) : items[item].mrp});
                }
                Line l{item, list.size() - 1 - (kind == "P" ? 0 : size_t(rng.below(int(list.size())))),
                       0,    0,
                       0,    0};
                l.qty = kind == "P" ? 2 + rng.below(29) : 1 + rng.below(kind == "R" ? 5 : 3);
                l.rate = kind == "S" ? 0 : items[item].pRate;
                l.deal = kind == "P" && rng.chance(0.1) ? std::max(1.0, std::floor(l.qty / 10)) : 0;
                l.discPer = kind == "P" && rng.chance(0.3) ? 2 + rng.below(7) : 0;
                const double amt = l.qty * l.rate;
                const double disc = amt * l.discPer / 100;
                total += amt - disc + (amt - disc) * items[item].vat / 100;
                lines.push_back(l);
            }
            for (const Line &l : lines) {
                const Medicine &m = items[l.item];
                const Batch &batch = batches[l.item][l.batch];
                // The amounts as the purchase screen works them out again when it opens.
                const double amt = l.qty * l.rate;
                const double disc = amt * l.discPer / 100;
                const double tax = (amt - disc) * m.vat / 100;
                const double net = kind == "S" ? std::round(amt - disc + tax) : total;
                line.text(iso(date)).text(docNo).text(type);
                line.text(supplierNames[supplier]).text(m.name).real(l.qty).real(l.rate).text(batch.no);
                line.text(batch.expiry).real(m.vat).real(tax).real(amt).real(net).text(kind).real(l.discPer);
                line.real(disc).real(l.deal).real(batch.mrp).text(m.pack).real(m.packValue * l.qty);
                line.text(challan ? "C" : "B").go();
            }
            round.text(docNo)
                .text(iso(date))
                .text(supplierNames[supplier])
                .real(round2(std::round(total) - total))
                .go();
            special.text(docNo).text(iso(date)).text(supplierNames[supplier]).go();
            done += n;
        }
    }

    // Sales: one bill number sequence for every kind; retail bills of 1 to 8 lines (sales, returns and
    // estimates) with a wholesale bill now and then.
    {
        Insert retail(db,
                      "INSERT INTO sale (username, doc_no, dt, type, doctor_nm, emp_id, item_nm, batch_no, "
                      "expiry_dt, pack, vat_per, vat_amt, qty, rate, amt, net_amt, Purch_Rate, EntryType, "
                      "disc_per, disc_amt, StockQty, MRP, SaleKind) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'Retail')");
        Insert whole(
            db, "INSERT INTO sale (username, doc_no, dt, type, emp_id, item_nm, batch_no, expiry_dt, pack, "
                "qty, deal, rate, MRP, amt, disc_per, disc_amt, st_per, st_amt, net_amt, StockQty, "
                "EntryType, SaleKind) VALUES (?,?,?,?,?,?,?,?,?,?,0,?,?,?,0,0,?,?,?,?,'S','Wholesale')");
        const char *const users[] = {"ADMIN", "COUNTER1", "COUNTER2"};
        qint64 billNo = 0;
        for (int done = 0; done < saleLines;) {
            const int day = int(qint64(done) * days / saleLines);
            const std::string date = iso(firstDay.addDays(day));
            const std::string no = std::to_string(++billNo);
            const std::string user = rng.pick(users);
            const double roll = rng.unit();
            auto batchFor = [&](int item) -> const Batch * {
                const auto &list = batches[item];
                if (list.empty()) return nullptr;
                const Batch *b = &list.front();
                for (const Batch &c : list)
                    if (c.day <= day) b = &c;
                return b;
            };
            if (roll < 0.02) {
                const int n = std::min(saleLines - done, 5 + rng.below(16));
                const std::string buyer = buyerNames[1 + rng.below(int(buyerNames.size()) - 1)];
                const std::string type = rng.chance(0.8) ? "Credit" : "Cash";
                for (int i = 0; i < n; ++i) {
                    const int item = popular(rng, int(items.size()));
                    const Medicine &m = items[item];
                    const Batch *b = batchFor(item);
                    const double qty = 1 + rng.below(20);
                    const double rate = round2(m.pRate * 1.1);
                    const double amt = qty * rate;
                    const double tax = amt * m.vat / 100;
                    whole.text(user).text(no).text(date).text(type).text(buyer).text(m.name);
                    b ? whole.text(b->no).text(b->expiry) : whole.null().null();
                    whole.text(m.pack)
                        .real(qty)
                        .real(rate)
                        .real(b ? b->mrp : m.mrp)
                        .real(amt)
                        .real(m.vat)
                        .real(tax);
                    whole.real(amt + tax).real(m.packValue * qty).go();
                }
                done += n;
                continue;
            }
            const std::string kind = roll < 0.92 ? "P" : roll < 0.96 ? "R" : "E";
            const std::string type = kind == "R"        ? "Return"
                                     : kind == "E"      ? "Estimate"
                                     : rng.chance(0.85) ? "Cash"
                                                        : "Credit";
            const int n = std::min(saleLines - done, 1 + std::min(7, int(-std::log(1 - rng.unit()) * 2.5)));
            const std::string doctor =
                rng.chance(0.6) ? "Self" : doctorNames[rng.below(int(doctorNames.size()))];
            const std::string buyer =
                rng.chance(0.5) ? "CASH" : buyerNames[rng.below(int(buyerNames.size()))];
            const double discPer = rng.chance(0.75) ? 0 : rng.chance(0.6) ? 5 : 10;
            for (int i = 0; i < n; ++i) {
                const int item = popular(rng, int(items.size()));
                const Medicine &m = items[item];
                const Batch *b = batchFor(item);
                const double mrp = b ? b->mrp : m.mrp;
                const double qty = m.units > 1 ? 1 + rng.below(int(m.units) * 2) : 1 + rng.below(3);
                const double rate = round2(mrp * 100 / (m.vat + 100)); // the rate worked back from the MRP
                // The figures the sale screen's recompute gives the stored line, so opening it changes
                // nothing.
                const double a = rate / m.units * qty;
                const double d = a * discPer / 100;
                const double v = ((valOfReal(a) - valOfReal(d)) * 100) / (100 + m.vat) * m.vat / 100;
                retail.text(user).text(no).text(date).text(type).text(doctor).text(buyer).text(m.name);
                b ? retail.text(b->no).text(b->expiry) : retail.null().null();
                retail.text(m.pack).real(m.vat).real(v).real(qty).real(rate).real(a).real(a - d).real(
                    m.pRate);
                retail.text(kind).real(discPer).real(d).real(m.packValue * qty).real(mrp).go();
            }
            done += n;
        }
    }
    run(db, "COMMIT");
    for (const auto &[name, sql] : indexes)
        run(db, sql);
    run(db, "PRAGMA journal_mode=WAL");
    sqlite3_close(db);
}
