// The wholesale screen over a generated shop (busy by default; "small" for the small one), on a fresh
// copy of the shop file: opening the screen, the batch list of a medicine, the save of one line and the
// reload of a 30-line bill, each timed from the key to the end of the events it left behind. Last, the
// shop gets a million more retail lines and the opening is timed again: it must not grow with them.
#include "../sale/busyshop.h"

#include "wholesale/frmsalewholesale.h"
#include "wholesale/wholesalescreens.h"

#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "core/mdlkorvane.h"
#include "core/updatedatabase.h"
#include "core/sql.h"
#include "platform/report/reportrecorder.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgrecorder.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double timed(const std::function<void()> &step)
{
    QElapsedTimer t;
    t.start();
    step();
    settle();
    return t.nsecsElapsed() / 1e6;
}

void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    std::printf("%-48s runs %3zu  median %9.2f ms  worst %9.2f ms\n", what, ms.size(), median, ms.back());
    std::fflush(stdout);
}

FrmSaleWholeSale *openScreen()
{
    MdlKorvane::EntryMode = "S";
    Screens::open("FrmSaleWholeSale", OpenArgs{});
    FrmSaleWholeSale *f = FrmSaleWholeSale::existing();
    f->show();
    QApplication::setActiveWindow(f);
    (void)QTest::qWaitForWindowActive(f, 1000);
    return f;
}

void unloadScreen()
{
    FormBase::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

void quietPlatform(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const BusyShop shop = args.contains("small") ? BusyShop::small() : BusyShop::busy();
    const int runs = args.contains("--runs") ? args.value(args.indexOf("--runs") + 1).toInt() : 5;
    const QString shops = qEnvironmentVariableIsEmpty("KORVANE_BENCH_SHOP")
                              ? QStringLiteral(KORVANE_BENCH_SHOPS)
                              : qEnvironmentVariable("KORVANE_BENCH_SHOP");
    const QString file = shop.ensureFile(shops);
    QTemporaryDir work(QDir(shops).filePath(QStringLiteral("run-XXXXXX")));
    QFile::copy(file, QDir(work.path()).filePath(QStringLiteral("korvane.db")));
    qputenv("KORVANE_HOME", work.path().toUtf8());
    qunsetenv("KORVANE_BACKUP");

    MsgRecorder msg;
    ReportRecorder reports;
    reports.writePdfs = false;
    MdlKorvane::OpenConnection();
    RunUpgradeSteps(); // as every sign-in does: the shop gets the program's indexes
    MdlKorvane::LoginUser = "bench";
    MdlKorvane::LoginRole = "Admin";
    registerWholesaleScreens();
    std::printf("shop: %s, %d runs\n", qPrintable(file), runs);

    // A medicine with batches in stock, a buyer, and a stored wholesale bill of 30 lines.
    const QString item = Sql::scalar(R"(
        SELECT item_nm FROM purch WHERE EntryType = 'P' GROUP BY item_nm ORDER BY count(DISTINCT batch_no) DESC
        LIMIT 1)")
                             .toString();
    const QString buyer = Sql::scalar("SELECT emp_id FROM masemp ORDER BY emp_id LIMIT 1").toString();
    const QString bill30 = QString::number(Sql::scalar("SELECT max(doc_no + 0) FROM sale").toLongLong() + 1);
    Sql::exec(R"(
        INSERT INTO sale (doc_no, dt, EntryType, SaleKind, type, emp_id, item_nm, batch_no, expiry_dt, pack, qty,
                          rate, amt, disc_per, disc_amt, st_per, st_amt, net_amt, MRP)
        SELECT :no, '2026-12-12', 'S', 'Wholesale', 'Credit', :buyer, item_nm, batch_no, expiry_dt, pack, qty, rate,
               amt, disc_per, disc_amt, st_per, st_amt, net_amt, MRP
          FROM sale WHERE SaleKind = 'Wholesale' AND EntryType = 'S' LIMIT 30)",
              {{":no", bill30}, {":buyer", buyer}});
    std::printf("medicine %s, buyer %s, 30-line bill %s\n", qPrintable(item), qPrintable(buyer),
                qPrintable(bill30));

    std::vector<double> first{timed([] { openScreen(); })};
    report("opening (first)", first);
    std::vector<double> again;
    for (int i = 0; i < runs; ++i) {
        unloadScreen();
        again.push_back(timed([] { openScreen(); }));
    }
    report("opening again", again);

    FrmSaleWholeSale *f = FrmSaleWholeSale::existing();
    // The header of a new bill.
    f->Txtdt->setText("12/12/2026");
    f->TxtPartySearch->setText(buyer);
    f->Dc1Party->setBoundText(buyer);
    std::vector<double> batchList, save;
    for (int i = 0; i < runs; ++i) {
        f->Text1->setFocus();
        f->Text1->setText(item);
        QTest::keyClick(f->Text1, Qt::Key_Return);
        batchList.push_back(timed([&] { QTest::keyClick(f->Dc3Item, Qt::Key_Return); }));
        if (f->DcBatchNo->listCount() > 0) f->DcBatchNo->setSelectedRow(0);
        f->txtqty->setText("1");
        f->txtrate->setText("10");
        f->txtst_per->setText("12");
        f->FrameSave->ask();
        auto *more = f->FrameSave->findChild<QLineEdit *>("TxtMore");
        more->setText("Y");
        save.push_back(timed([&] { QTest::keyClick(more, Qt::Key_Return); }));
    }
    std::printf("batch list rows: %d, lines saved: %lld\n", f->DcBatchNo->listCount(),
                Sql::scalar("SELECT count(*) FROM sale WHERE username = 'bench'").toLongLong());
    // After a save the medicine list shows every medicine, as read afresh.
    std::printf("medicine list after a save: %d rows, medicines named: %lld\n", f->Dc3Item->listCount(),
                Sql::scalar("SELECT count(DISTINCT item_nm) FROM item WHERE item_nm IS NOT NULL").toLongLong());
    report("batch list (Enter in the medicine list)", batchList);
    report("save of one line (More, Y)", save);

    std::vector<double> reload;
    for (int i = 0; i < runs; ++i) {
        QTest::keyClick(f, Qt::Key_F6);
        auto *search = f->FrameSearch->findChild<FlexGrid *>("VsSearch");
        int row = -1;
        for (int r = search->rows() - 1; r >= 1 && row < 0; --r)
            if (search->textMatrix(r, 1) == bill30) row = r;
        if (row < 0) {
            std::printf("the 30-line bill is not in the search\n");
            break;
        }
        reload.push_back(timed([&] { emit search->rowDoubleClicked(row); }));
    }
    std::printf("lines grid rows after reload: %d\n", f->VsFlex->rows());
    if (!reload.empty()) report("reload of a 30-line bill (search pick)", reload);

    // A million more retail lines: the opening must not grow with them.
    const qint64 retail = Sql::scalar("SELECT count(*) FROM sale WHERE SaleKind = 'Retail'").toLongLong();
    QElapsedTimer grow;
    grow.start();
    Sql::exec(R"(
        INSERT INTO sale (doc_no, dt, EntryType, SaleKind, type, emp_id, item_nm, batch_no, expiry_dt, pack, qty,
                          rate, amt, disc_per, disc_amt, vat_per, vat_amt, net_amt, MRP)
        SELECT doc_no, date(dt, '-6 years'), EntryType, SaleKind, type, emp_id, item_nm, batch_no, expiry_dt, pack,
               qty, rate, amt, disc_per, disc_amt, vat_per, vat_amt, net_amt, MRP
          FROM sale WHERE SaleKind = 'Retail' LIMIT 1000000)");
    std::printf("retail lines %lld -> %lld (added in %.0f s)\n", retail,
                Sql::scalar("SELECT count(*) FROM sale WHERE SaleKind = 'Retail'").toLongLong(),
                grow.elapsed() / 1e3);
    std::vector<double> more;
    for (int i = 0; i < runs; ++i) {
        unloadScreen();
        more.push_back(timed([] { openScreen(); }));
    }
    report("opening again, a million more retail lines", more);
    std::printf("dialogs seen: %lld (last: %s)\n", qint64(msg.boxes.size()), qPrintable(msg.last()));
    unloadScreen();
    return 0;
}
