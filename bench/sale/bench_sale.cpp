// Times the counter's queries over a generated busy shop (20,000 medicines, 500,000 purchase lines,
// 2 million sale lines) in a temporary data folder. Run by hand: build/bench/sale/bench_sale
#include "busyshop.h"

#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "sale/itemlookup.h"
#include "billing/billbook.h"
#include "sale/salebillstore.h"
#include "billing/salestock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Passes the run's index to `fn`, so a query can take a different item on each run. The median is
// element runs/2 of the sorted times, the upper middle for an even count: 50 runs give the 26th
// fastest. `runs` must be at least 1.
void measure(const char *what, int runs, const std::function<void(int)> &fn)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn(i);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("| %-44s | %8.2f | %8.2f |\n", what, ms[ms.size() / 2], ms.back());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Has to be set before OpenConnection(), so that the database is made in the temporary folder
    // and not in a real shop's data folder.
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    MdlKorvane::OpenConnection();

    QElapsedTimer gen;
    gen.start();
    BusyShop{}.generate();
    std::printf("generated the busy shop in %.1f s\n\n", gen.elapsed() / 1000.0);
    // Gives SQLite's query planner its statistics on the rows just written, which can change the
    // indexes it picks for the queries timed below.
    Sql::exec("ANALYZE");

    QStringList names;
    {
        QSqlQuery q = Sql::exec("SELECT item_nm FROM item ORDER BY random() LIMIT 50");
        while (q.next()) names << q.value(0).toString();
    }
    std::printf("| what | median ms | worst ms |\n|---|---|---|\n");

    DataCombo list;
    measure("item search per keystroke (1 to 4 letters)", 40, [&](int i) {
        // The length goes 1, 2, 3, 4 and round again, so the 40 runs hold ten searches of each
        // length.
        const QString typed = names[i % names.size()].left(1 + i % 4);
        list.setRowSource(ItemLookup::listQuery(typed, true, true), "ItemDesc", "item_nm");
    });
    measure("batch list with stock for one item", 50, [&](int i) {
        DataCombo batches;
        batches.setRowSource(SaleStock::batchesInStock(names[i % names.size()]), "disp", "batch_no");
    });
    measure("item stock to the bill date", 50, [&](int i) {
        SaleStock::itemStockToDate(names[i % names.size()], QDate::currentDate());
    });
    const BillBook book(BillPlan::retailSale());
    measure("next bill number", 50, [&](int) { book.nextBillNo(); });

    SaleBillStore store(book);
    // Taken once, so all the lines saved in the next timing go on one bill, which grows as the
    // runs go on.
    const QString billNo = book.nextBillNo();
    auto lineFor = [&](int i) {
        SaleBillStore::Line l;
        l.username = "counter";
        l.docNo = billNo;
        l.date = QDate::currentDate();
        l.type = "Cash";
        l.buyer = "RAM";
        l.item = names[i % names.size()];
        l.batch = "B1";
        l.pack = "10";
        l.qty = 5;
        l.rate = 40;
        l.amt = 20;
        l.entryType = "P";
        return l;
    };
    measure("save of one line", 50, [&](int i) { store.saveLine(lineFor(i)); });
    std::vector<QString> bills;
    for (int b = 0; b < 20; ++b) {
        const QString no = QString::number(9000000 + b);
        for (int i = 0; i < 10; ++i) {
            // lineFor() fills in the shared bill number, which is replaced here with this bill's
            // own.
            SaleBillStore::Line l = lineFor(i);
            l.docNo = no;
            store.saveLine(l);
        }
        bills.push_back(no);
    }
    // Each run finishes a bill of its own, so the run count may not exceed the 20 bills made
    // above.
    measure("finish of a 10-line bill", 20, [&](int run) {
        store.finishBill(bills[run], QDate::currentDate(), "Cash", "Self", "RAM");
    });
    // With two runs the median is element 1, the slower one, so both columns show the same time.
    measure("screen load: recompute of all stored lines", 2, [&](int) { book.recomputeAll(); });
    return 0;
}
