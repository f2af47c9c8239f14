// Import of a supplier's bill workbook through the import screen over the generated busy shop (20,000
// medicines, 500,000 purchase lines): the time from the Import button to the closing message, the
// progress label as the operator last saw it, and a second import of the same workbook (nothing new).
// The statements of 20 ms or more are listed under each import.
//
//     bench_purchasetools [--shop busy|small] [--runs N] [workbook.xls]
//         (default workbook: one bill of 10,000 lines, written at build time; supplier2000.xls beside this
//          source holds 100 bills of 20 lines)
#include "../sale/busyshop.h"

#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "platform/ui/msgrecorder.h"
#include "purchase/frmbillimport.h"
#include "purchase/purchasescreens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace
{
std::map<QString, double> traced;
bool tracing = false;
int profile(unsigned type, void *, void *p, void *x)
{
    const double ms = double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
    if (type != SQLITE_TRACE_PROFILE || !tracing || ms < 20) return 0;
    traced[QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).simplified().left(110)] += ms;
    return 0;
}

double importOnce(FrmBillImport *f, MsgRecorder &msg)
{
    msg.clear();
    traced.clear();
    tracing = true;
    QElapsedTimer t;
    t.start();
    f->cmdRefresh->click();
    const double ms = t.nsecsElapsed() / 1e6;
    tracing = false;
    return ms;
}

void printTraced()
{
    std::vector<std::pair<double, QString>> list;
    for (const auto &[sql, ms] : traced)
        list.emplace_back(ms, sql);
    std::sort(list.rbegin(), list.rend());
    for (const auto &[ms, sql] : list)
        std::printf("    %8.1f ms  %s\n", ms, qPrintable(sql));
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BusyShop shop = BusyShop::busy();
    int runs = 1;
    QString workbook = QStringLiteral(KORVANE_BENCH_WORKBOOK);
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "--shop" && i + 1 < argc)
            shop = QString::fromLocal8Bit(argv[++i]) == "small" ? BusyShop::small() : shop;
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else
            workbook = a;
    }
    const QString shops = qEnvironmentVariable("KORVANE_BENCH_SHOP", QStringLiteral(KORVANE_BENCH_SHOPS));
    const QString source = shop.ensureFile(shops);
    registerPurchaseScreens();
    std::printf("workbook: %s\nshop: %s\n", qPrintable(workbook), qPrintable(source));
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir dir(QDir(shops).filePath(QStringLiteral("run-XXXXXX")));
        QFile::copy(source, dir.filePath(QStringLiteral("korvane.db")));
        qputenv("KORVANE_HOME", dir.path().toUtf8());
        MdlKorvane::OpenConnection();
        RunUpgradeSteps(); // as the sign-in does
        // The workbook's suppliers, by the codes it carries.
        Sql::exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39) "
                  "INSERT INTO party (emp_id, Party_Code) SELECT 'WORKBOOK SUPPLIER ' || i, printf('S%02d', i) FROM n");
        if (sqlite3 *handle = Sql::handleOf())
            sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, profile, nullptr);
        MsgRecorder msg;
        FrmBillImport *f = FrmBillImport::instance();
        f->show();
        f->XLSTXT->setText(workbook);
        f->cmdRefresh->setEnabled(true);
        const double first = importOnce(f, msg);
        std::printf("first import    %7.0f ms   progress \"%s\", %s, %s, %d bills, %d lines into purch\n", first,
                    qPrintable(f->LblCount->text()), qPrintable(f->LblItemCreated->text()),
                    qPrintable(f->LblCompanyCreated->text()),
                    Sql::scalar("SELECT count(DISTINCT doc_no) FROM purch WHERE Flag = 'Import'").toInt(),
                    Sql::scalar("SELECT count(*) FROM purch WHERE Flag = 'Import'").toInt());
        std::printf("  closing message: %s\n", qPrintable(msg.last().replace('\n', ' ')));
        printTraced();
        const double again = importOnce(f, msg);
        std::printf("same file again %7.0f ms   progress \"%s\", %s, %d lines into purch\n", again,
                    qPrintable(f->LblCount->text()), qPrintable(f->LblItemCreated->text()),
                    Sql::scalar("SELECT count(*) FROM purch WHERE Flag = 'Import'").toInt());
        printTraced();
        std::fflush(stdout);
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MdlKorvane::CloseConnection();
    }
    return 0;
}
