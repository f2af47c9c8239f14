// Purchase entry over a busy shop: 20,000 medicines and 500,000 purchase lines. Times the save of one
// line (delete of the picked line, insert, header copy, bill total) and the reload of a 30-line bill
// (its lines and its sums), and prints the median of each.
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "billing/billbook.h"
#include "billing/purchasestore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Counts i from 1 to 20,000 inside SQLite, which avoids a separate call for each row. FillLines
// works the same way from 0 to 499,999, and its i / 10 gives ten neighbouring lines the same bill,
// date and supplier: i = 12345 falls in bill B1234, 504 days after the start, Supplier 34.
const char *FillItems = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
    INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, BarCode)
    SELECT 'Medicine ' || i, '10', 20, 25, 28, 12, '3004', 'BC' || i FROM n)";
// 500,000 lines: bills of 10 lines each, 200 suppliers, dates over two years.
const char *FillLines = R"(
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499999)
    INSERT INTO purch (dt, doc_no, type, emp_id, item_nm, qty, rate, batch_no, expiry_dt, st_per, st_amt, amt,
                       net_amt, EntryType, DocType, pack, StockQty, disc_per, disc_amt, deal, mrp, SaleRate)
    SELECT date('2024-04-01', '+' || ((i / 10) % 730) || ' days'), 'B' || (i / 10), 'Cash',
           'Supplier ' || ((i / 10) % 200), 'Medicine ' || (i % 20000), 10, 20, 'BT' || (i % 5000),
           '2027-03-28', 12, 24, 200, 2240, 'P', 'B', '10', 100, 0, 0, 0, 28, 25 FROM n)";

// Needs at least one value. For an even count it returns the upper of the two middle values: with
// 30 timings, v[15], the 16th smallest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Document number, date, party and entry type must stay equal to the key in main, or the reload
// would not find these lines. The amounts agree with each other: 10 * 25.5 = 255, less 10% is
// 229.50, plus 12% tax of 27.54 is 257.04, rounded to 257.
BillLine lineOf(int i)
{
    BillLine l;
    l.dt = QDate(2026, 5, 1);
    l.docNo = "BENCH";
    l.type = "Cash";
    l.party = "Supplier 7";
    l.item = QString("Medicine %1").arg(i % 20000);
    l.qty = 10;
    l.rate = 25.5;
    l.batchNo = "X1";
    l.expiry = QDate(2027, 3, 28);
    l.stPer = 12;
    l.stAmt = 27.54;
    l.amt = 255;
    l.discPer = 10;
    l.discAmt = 25.5;
    l.net = 257;
    l.entryType = "P";
    l.docType = "B";
    l.pack = "10";
    l.lrDt = QDate(1900, 1, 1);
    return l;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    MdlKorvane::OpenConnection();
    {
        Sql::Transaction tx;
        Sql::exec(FillItems);
        Sql::exec(FillLines);
        tx.commit();
    }
    // Run after the filling, so that SQLite's planner chooses indexes from statistics on the full
    // tables.
    Sql::exec("ANALYZE");

    PurchaseStore store;
    const BillKey bill{"BENCH", QDate(2026, 5, 1), "Supplier 7", "P"};
    std::vector<double> saves;
    qint64 last = 0;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        // 0 means no picked line, so each pass adds one and the bill grows to 30 lines.
        last = store.saveLine(lineOf(i), 0);
        saves.push_back(t.nsecsElapsed() / 1e6);
    }
    std::vector<double> replaces;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        // Each pass hands back the id from the save before, so it replaces the line just written
        // and the bill stays at 30 lines for the reload below.
        last = store.saveLine(lineOf(i), last);
        replaces.push_back(t.nsecsElapsed() / 1e6);
    }
    const BillBook book(BillPlan::purchase());
    std::vector<double> loads;
    int lines = 0;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        lines = book.lines(bill).size();
        // The sums are unused, but fetching them belongs to the reload being timed.
        const auto sums = book.totals(bill);
        (void)sums;
        loads.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("purchase lines: %d, bill lines reloaded: %d\n",
                Sql::scalar("SELECT count(*) FROM purch").toInt(), lines);
    std::printf("save of one line (new)       median %.2f ms\n", median(saves));
    std::printf("save of one line (replace)   median %.2f ms\n", median(replaces));
    std::printf("reload of a 30-line bill     median %.2f ms\n", median(loads));
    MdlKorvane::CloseConnection();
    return 0;
}
