// How long the counter waits for the medicine combo: 50,000 medicines filled into a DataCombo from a
// bound query, then found by bound value. Run by hand: QT_QPA_PLATFORM=offscreen bench_platform_ui
#include "platform/ui/datacombo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace
{
// Processor time of this program in ms: the figure that holds while other programs load the machine.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
    if (!db.open()) return 1;
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE item (item_nm TEXT COLLATE NOCASE, pack TEXT, myitem TEXT)"));
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO item (item_nm, pack, myitem) VALUES (:n, :p, 'Y')"));
    const int n = 50000;
    for (int i = 0; i < n; ++i) {
        q.bindValue(QStringLiteral(":n"), QStringLiteral("MEDICINE %1 TAB").arg(i, 5, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":p"), i % 7 ? QVariant(QStringLiteral("1X10")) : QVariant());
        q.exec();
    }
    db.commit();
    // As in the shop's database: the medicine names are indexed.
    q.exec(QStringLiteral("CREATE INDEX ix_item_name ON item (item_nm)"));

    const QString itemList = QStringLiteral(
        R"(SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item
           WHERE myitem = :mine ORDER BY item_nm)");
    // The statement alone, read forward without any list: what the database itself takes.
    for (int run = 1; run <= 3; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = cpuMs();
        QSqlQuery r(db);
        r.setForwardOnly(true);
        r.prepare(itemList);
        r.bindValue(QStringLiteral(":mine"), QStringLiteral("Y"));
        r.exec();
        int rows = 0;
        while (r.next())
            rows += r.value(0).isValid() && r.value(1).isValid();
        std::printf("statement alone %d: %d rows in %lld ms (cpu %.0f ms)\n", run, rows, t.elapsed(),
                    cpuMs() - cpu0);
    }

    // The rows read into the list's model, without a combo to show them.
    for (int run = 1; run <= 3; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = cpuMs();
        BoundRowModel model;
        model.load(db, itemList, {{QStringLiteral(":mine"), QStringLiteral("Y")}}, QStringLiteral("ItemDesc"),
                   QStringLiteral("item_nm"));
        const double read = cpuMs() - cpu0;
        model.findBound(QStringLiteral("x"));
        std::printf("model alone %d: %d rows read in %lld ms (cpu %.0f ms), indexed after cpu %.0f ms\n", run,
                    model.rowCount(), t.elapsed(), read, cpuMs() - cpu0);
    }

    DataCombo combo;
    combo.show();
    app.processEvents();

    for (int run = 1; run <= 5; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = cpuMs();
        combo.setRowSource(db, itemList, {{QStringLiteral(":mine"), QStringLiteral("Y")}},
                           QStringLiteral("ItemDesc"), QStringLiteral("item_nm"));
        const qint64 fill = t.elapsed();
        const double fillCpu = cpuMs() - cpu0;
        combo.setBoundText(QStringLiteral("MEDICINE 49999 TAB"));
        const qint64 firstFind = t.elapsed() - fill;
        app.processEvents();
        const qint64 shown = t.elapsed();
        const double shownCpu = cpuMs() - cpu0;
        QElapsedTimer f;
        f.start();
        for (int i = 0; i < 1000; ++i)
            combo.setBoundText(QStringLiteral("medicine %1 tab").arg(i * 50, 5, 10, QLatin1Char('0')));
        std::printf(
            "run %d: %d rows filled in %lld ms (cpu %.0f ms), first find %lld ms, shown after %lld ms "
            "(cpu %.0f ms), 1000 finds %lld ms (text now %s)\n",
            run, combo.listCount(), fill, fillCpu, firstFind, shown, shownCpu, f.elapsed(),
            qPrintable(combo.text()));
    }
    return 0;
}
