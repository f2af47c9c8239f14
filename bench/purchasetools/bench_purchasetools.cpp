// Import of a supplier's 2,000-line bill workbook through the import screen, over a shop with 20,000
// medicines and 200,000 purchase lines: the time from the Import button to the closing message, the
// progress label as the operator last saw it, and a second import of the same workbook (nothing new).
//
//     bench_purchasetools [workbook.xls]   (default: supplier2000.xls beside this source)
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/msgrecorder.h"
#include "purchase/frmbillimport.h"
#include "purchase/purchasescreens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

namespace
{
const char *FillItems = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
    INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, BarCode)
    SELECT 'Medicine ' || i, '10', 20, 25, 28, 12, '3004', 'M' || i FROM n)";
const char *FillLines = R"(
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999)
    INSERT INTO purch (dt, doc_no, emp_id, party_code, item_nm, qty, rate, amt, net_amt, EntryType, DocType)
    SELECT date('2024-04-01', '+' || ((i / 10) % 730) || ' days'), 'B' || (i / 10), 'Supplier ' || ((i / 10) % 40),
           printf('S%02d', (i / 10) % 40), 'Medicine ' || (i % 20000), 10, 20, 200, 2240, 'P', 'B' FROM n)";
const char *FillParties = R"(
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39)
    INSERT INTO party (emp_id, Party_Code) SELECT 'Supplier ' || i, printf('S%02d', i) FROM n)";

double importOnce(FrmBillImport *f, MsgRecorder &msg)
{
    msg.clear();
    QElapsedTimer t;
    t.start();
    f->cmdRefresh->click();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString workbook =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KORVANE_BENCH_DIR "/supplier2000.xls");
    QTemporaryDir dir;
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    MdlKorvane::OpenConnection();
    {
        Sql::Transaction tx;
        Sql::exec(FillItems);
        Sql::exec(FillLines);
        Sql::exec(FillParties);
        tx.commit();
    }
    Sql::exec("ANALYZE");
    registerPurchaseScreens();

    MsgRecorder msg;
    FrmBillImport *f = FrmBillImport::instance();
    f->show();
    f->XLSTXT->setText(workbook);
    f->cmdRefresh->setEnabled(true);
    const double first = importOnce(f, msg);
    std::printf("workbook: %s\n", qPrintable(workbook));
    std::printf("first import   %.0f ms   progress \"%s\", %s, %s, %d bills, %d lines into purch\n", first,
                qPrintable(f->LblCount->text()), qPrintable(f->LblItemCreated->text()),
                qPrintable(f->LblCompanyCreated->text()),
                Sql::scalar("SELECT count(DISTINCT doc_no) FROM purch WHERE Flag = 'Import'").toInt(),
                Sql::scalar("SELECT count(*) FROM purch WHERE Flag = 'Import'").toInt());
    std::printf("  closing message: %s\n", qPrintable(msg.last().replace('\n', ' ')));
    const double again = importOnce(f, msg);
    std::printf("same file again %.0f ms   progress \"%s\", %s, %d lines into purch\n", again,
                qPrintable(f->LblCount->text()), qPrintable(f->LblItemCreated->text()),
                Sql::scalar("SELECT count(*) FROM purch WHERE Flag = 'Import'").toInt());
    f->unload();
    MdlKorvane::CloseConnection();
    return 0;
}
