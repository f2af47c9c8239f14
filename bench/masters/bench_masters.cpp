// How the item master keeps up with a large medicine list: 50,000 medicines, the screen opened (every
// medicine listed, the look-up lists filled) and the name typed letter by letter, each letter refilling
// the list with the medicines whose names begin with the text.
//
// Run by hand: build/bench/masters/bench_masters [count]
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "masters/frmitemnew.h"
#include "masters/itemstore.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgrecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

// Fills a throwaway database, times the two list statements on their own, then times the same work
// through the screen, so the gap between the figures is what the screen adds. The order matters:
// the environment is set before the application and the connection start, and the rows are
// committed before the screen opens. One clock is restarted before each step.
int main(int argc, char **argv)
{
    // QApplication picks its platform plugin while it is constructed, so this has to come first. A
    // value already set by the caller is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int medicines = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    QTemporaryDir dir;
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    MsgRecorder msg;
    MdlKorvane::OpenConnection();

    const char *words[] = {"Para", "Amoxy", "Cetri", "Dolo",  "Zinc",
                           "Vita", "Calci", "Azith", "Metro", "Panto"};
    {
        // One transaction around all the inserts, because SQLite would otherwise commit each row
        // by itself and the filling would take far longer.
        Sql::Transaction t;
        for (int i = 0; i < medicines; ++i) {
            // Word and number together make each name unique: i = 123 gives words[3], 12 and 4 *
            // 100, so "Dolo12 400 TAB".
            const QString name =
                QStringLiteral("%1%2 %3 TAB").arg(words[i % 10]).arg(i / 10).arg(i % 7 * 100);
            Sql::exec(
                R"(INSERT INTO item (item_nm, pack, SaltName, ItemType, MRP, P1, P2, BarCode)
                         VALUES (:name, '10', :salt, :class, 10, 0, 0, ''))",
                {{":name", name}, {":salt", words[(i / 10) % 10]}, {":class", i % 3 ? "Tablet" : "Syrup"}});
        }
        for (int i = 0; i < 500; ++i) {
            Sql::exec(R"(INSERT INTO SaltMaster (SaltName) VALUES (:n))",
                      {{":n", QStringLiteral("Salt %1").arg(i)}});
            Sql::exec(R"(INSERT INTO CompanyMaster (Company) VALUES (:n))",
                      {{":n", QStringLiteral("Maker %1").arg(i)}});
        }
        t.commit();
    }

    QElapsedTimer clock;
    clock.start();
    {
        QSqlQuery q = ItemStore::gridRows(QString());
        int rows = 0;
        while (q.next()) {
            // Reading eight columns as text puts fetching and conversion into this figure; the
            // search below only steps through its rows, so the two times don't compare directly.
            for (int c = 0; c < 8; ++c)
                (void)q.value(c).toString();
            ++rows;
        }
        std::printf("list statement alone, %d rows read: %lld ms\n", rows, clock.elapsed());
        clock.restart();
        q = ItemStore::gridRows(QStringLiteral("DOLO1"));
        rows = 0;
        while (q.next())
            ++rows;
        std::printf("search statement alone, \"DOLO1\", %d rows: %lld ms\n", rows, clock.elapsed());
    }
    clock.restart();
    auto *f = frmitemNew::instance();
    // Taken before show(), so painting and window activation are not part of the opening time.
    const qint64 openMs = clock.elapsed();
    f->show();
    QApplication::setActiveWindow(f);
    (void)QTest::qWaitForWindowActive(f, 1000);
    std::printf("open, %d medicines: %lld ms (%d lines listed)\n", medicines, openMs, f->VsFlex->rows() - 1);

    f->txtitem_nm->setFocus();
    qint64 worst = 0, total = 0;
    const QString typed = "DOLO12";
    for (QChar c : typed) {
        clock.restart();
        // keyClick delivers the key before it returns, so a refill done in the key's handlers is
        // inside the measured time.
        QTest::keyClick(f->txtitem_nm, c.toLatin1());
        const qint64 ms = clock.elapsed();
        worst = qMax(worst, ms);
        total += ms;
        std::printf("  typed \"%s\": %lld ms (%d lines)\n", qPrintable(f->txtitem_nm->text()), ms,
                    f->VsFlex->rows() - 1);
    }
    std::printf("search letter by letter: worst %lld ms, mean %lld ms\n", worst, total / typed.size());

    clock.restart();
    f->txtitem_nm->clear();
    std::printf("name box emptied, listed again from the first medicine: %lld ms\n", clock.elapsed());
    f->unload();
    // No event loop runs here, so objects waiting for deleteLater are destroyed by hand, before
    // the connection closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MdlKorvane::CloseConnection();
    return 0;
}
