// Times the owner's year-end reports over the busy shop (20,000 medicines, 500,000 purchase lines,
// 2 million sale lines), from the press of OK to the report's pages laid out, with the recorders
// standing in for the preview, the spreadsheet and the message boxes.
// Run by hand: build/bench/ledgers/bench_ledgers [--runs N] [--shop busy|small] [--signed FILE]
// --signed FILE: the copy of the shop once signed into (the kept figures the reports read made) is kept as
// FILE, and later runs start from a copy of it.
// KORVANE_BENCH_ONLY=text times only the reports whose name holds that text.
// KORVANE_BENCH_COLD=1: before each press of OK the file is closed, its pages (and its log's) put on the disk
// and dropped from the system's cache and the file opened again, as the first report of a day finds it.
#include "../reports/reportfigure.h"
#include "../sale/busyshop.h"

#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "platform/report/report.h"
#include "platform/report/reportrecorder.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgrecorder.h"
#include "reports/ledgers/form26.h"
#include "reports/ledgers/form31.h"
#include "reports/ledgers/form34.h"
#include "reports/ledgers/form37.h"
#include "reports/ledgers/form39.h"
#include "reports/ledgers/form41.h"
#include "reports/ledgers/form42.h"
#include "reports/ledgers/frmincome.h"
#include "reports/ledgers/frminvoicewisesale.h"
#include "reports/ledgers/frmpl.h"
#include "app/everyscreen.h"

#include "reports/frame/reportframe.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QSqlRecord>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace
{
int timedRuns = 3;
QString shopFile;

// With KORVANE_BENCH_COLD: the file closed, its pages and its log's written and dropped from the system's
// cache, and opened again (nothing written, so the figures stay those of the warm runs).
std::function<void()> coldStart()
{
    if (!qEnvironmentVariableIsSet("KORVANE_BENCH_COLD")) return {};
    return [] {
        MdlKorvane::CloseConnection();
        for (const QString &f : {shopFile, shopFile + "-wal"}) {
            const int fd = ::open(f.toLocal8Bit().constData(), O_RDONLY);
            if (fd < 0) continue;
            ::fsync(fd);
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
        MdlKorvane::OpenConnection();
        ReportTrace::install();
    };
}

bool wanted(const char *what)
{
    const QString only = qEnvironmentVariable("KORVANE_BENCH_ONLY");
    return only.isEmpty() || QString::fromLatin1(what).contains(only, Qt::CaseInsensitive);
}

void measure(const char *what, ReportRecorder &rec, MsgRecorder &msg, const std::function<void()> &press)
{
    if (!wanted(what)) return;
    measureReport(what, timedRuns, rec, msg, press, coldStart());
}

// measure, then the statements of 20 ms or more that the runs executed.
void measureTraced(const char *what, ReportRecorder &rec, MsgRecorder &msg,
                   const std::function<void()> &press)
{
    if (wanted(what)) measureReportTraced(what, timedRuns, rec, msg, press, coldStart());
}

// The rows of the scratch table `select` reads, every figure to six decimals, and their count, as a digest
// to compare a change of a report's statements with the one before.
void printDigest(const char *select)
{
    QCryptographicHash digest(QCryptographicHash::Md5);
    int rows = 0;
    QSqlQuery q = Sql::exec(QString::fromLatin1(select));
    for (; q.next(); ++rows) {
        QStringList fields;
        for (int c = 0; c < q.record().count(); ++c)
            fields << q.value(c).toString();
        digest.addData(fields.join('|').toUtf8() + '\n');
    }
    std::printf("|   %d rows, digest %s\n", rows, digest.result().toHex().left(16).constData());
}

void setDates(ReportDialog *f, const QString &from, const QString &to)
{
    f->Text1->setText(from);
    f->Text2->setText(to);
}

void pick(DataList *list, const QString &name)
{
    for (int r = 0; r < list->listCount(); ++r)
        if (list->listText(r) == name) list->setSelectedRow(r);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    BusyShop shop = BusyShop::busy();
    QString signedFile;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "--runs" && i + 1 < argc) timedRuns = std::max(1, atoi(argv[++i]));
        if (a == "--shop" && i + 1 < argc)
            shop = QString::fromLocal8Bit(argv[++i]) == "small" ? BusyShop::small() : shop;
        if (a == "--signed" && i + 1 < argc) signedFile = QString::fromLocal8Bit(argv[++i]);
    }
    const QString shops = qEnvironmentVariable("KORVANE_BENCH_SHOP", QStringLiteral(KORVANE_BENCH_SHOPS));
    QDir().mkpath(shops);
    const QString source = shop.ensureFile(shops);
    // Each run works on a copy beside this build's own shops, never on the shop file itself.
    const QString runs = QStringLiteral(KORVANE_BENCH_SHOPS);
    QDir().mkpath(runs);
    QTemporaryDir dir(runs + "/run-XXXXXX");
    shopFile = dir.filePath("korvane.db");
    const bool fromSigned = !signedFile.isEmpty() && QFileInfo::exists(signedFile);
    if (!QFile::copy(fromSigned ? signedFile : source, shopFile)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(fromSigned ? signedFile : source));
        return 1;
    }
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    MdlKorvane::OpenConnection();
    // The sign-in's upgrade with every follow-up the program registers, so the kept figures the reports
    // read (the kept tax and nets of each bill among them) are there as in the program.
    registerEveryScreen();
    RunUpgradeSteps();
    if (!signedFile.isEmpty() && !fromSigned) {
        Sql::exec("PRAGMA wal_checkpoint(TRUNCATE)");
        const QString part = signedFile + ".part";
        QFile::remove(part);
        if (QFile::copy(shopFile, part)) QFile::rename(part, signedFile);
    }
    ReportTrace::install();
    MdlKorvane::ShopTitle = "Busy Shop";
    MdlKorvane::LoginRole = "Admin";
    MsgRecorder msg;
    ReportRecorder rec;
    rec.writePdfs = false;

    // The year up to the shop's last day.
    const QDate last = Dates::fromIso(Sql::scalar("SELECT max(dt) FROM sale").toString().left(10));
    const QString to = Dates::show(last);
    const QString from = Dates::show(last.addYears(-1).addDays(1));
    const QString supplier =
        Sql::scalar("SELECT emp_id FROM purch GROUP BY emp_id ORDER BY count(*) DESC LIMIT 1").toString();
    const QString buyer =
        Sql::scalar(
            "SELECT emp_id FROM sale WHERE emp_id <> 'CASH' GROUP BY emp_id ORDER BY count(*) DESC LIMIT 1")
            .toString();
    std::printf("shop: %s, %s to %s\n\n| report | first page median ms | worst ms | all pages median ms | "
                "pages | message |\n|---|---|---|---|---|---|\n",
                qPrintable(QFileInfo(source).fileName()), qPrintable(from), qPrintable(to));

    Form26 *ledger = Form26::instance();
    setDates(ledger, from, to);
    pick(ledger->DataList1, supplier);
    measure("Form26 supplier ledger, a year (busiest supplier)", rec, msg,
            [ledger] { ledger->Command1_Click(); });
    Form37 *buyers = Form37::instance();
    buyers->setCaption("Buyer Ledger (Retail Sale)");
    setDates(buyers, from, to);
    pick(buyers->DataList1, buyer);
    measure("Form37 buyer ledger, a year (busiest buyer)", rec, msg, [buyers] { buyers->Command1_Click(); });
    Form41 *consolidated = Form41::instance();
    consolidated->setCaption("Retail Sale Statement Consolidate");
    setDates(consolidated, from, to);
    const char *const form41 = "Form41 sale statement consolidated, a year";
    measureTraced(form41, rec, msg, [consolidated] { consolidated->Command1_Click(); });
    if (wanted(form41)) {
        // Its rows and totals as the pages print them, as a digest to compare a change of its
        // statements with the one before.
        QCryptographicHash digest(QCryptographicHash::Md5);
        int rows = 0;
        auto add = [&digest](QSqlQuery &q) {
            QStringList fields;
            for (int c = 0; c < q.record().count(); ++c)
                fields << (q.value(c).typeId() == QMetaType::QString || q.value(c).isNull()
                               ? q.value(c).toString()
                               : ReportFrame::total(q.value(c)));
            digest.addData(fields.join('|').toUtf8() + '\n');
        };
        QSqlQuery q = Sql::exec("SELECT item_nm, qty, amt, deal_qty, qty1, net_amt FROM repled "
                                "ORDER BY item_nm, rowid");
        for (; q.next(); ++rows)
            add(q);
        QSqlQuery sums = Sql::exec("SELECT sum(amt), sum(net_amt), sum(deal_qty), sum(qty) FROM repled");
        if (sums.next()) add(sums);
        std::printf("|   %d rows and their totals, digest %s\n", rows,
                    digest.result().toHex().left(16).constData());
    }
    setDates(Form42::instance(), from, to);
    measure("Form42 purchase statement consolidated, a year", rec, msg,
            [] { Form42::instance()->Command1_Click(); });
    setDates(FrmPL::instance(), from, to);
    // KORVANE_BENCH_PL_LINES=1: the monthly rows not kept (a trigger dropped), so profit and loss sums every
    // day from the lines, as it did before they were kept.
    if (!qEnvironmentVariableIsEmpty("KORVANE_BENCH_PL_LINES"))
        Sql::exec("DROP TRIGGER IF EXISTS tr_sale_soldbymonth_update");
    measureTraced("FrmPL profit and loss, a year", rec, msg, [] { FrmPL::instance()->Command1_Click(); });
    if (wanted("FrmPL profit and loss, a year")) {
        // The figures to the last digit, to compare a change of the statements with the one before.
        QSqlQuery q = Sql::exec("SELECT comp_name, printf('%.6f', net_amt) FROM TempPL ORDER BY comp_name");
        while (q.next())
            std::printf("|   %s: %s\n", qPrintable(q.value(0).toString()), qPrintable(q.value(1).toString()));
        // The cost of the sold batches summed line by line, as the report summed it before it summed the
        // quantities per batch: the two must agree. Loose units: a wholesale line's packs and free packs
        // times the units of its pack (the medicine's where it names none), each at what the batch's latest
        // bill or challan line paid over the packs and free packs it brought in (its rate where it brought
        // none), over the units of its pack.
        const QVariant perLine = Sql::scalar(R"(
WITH sold AS MATERIALIZED (
  SELECT DISTINCT s.item_nm, s.batch_no FROM sale s WHERE s.dt >= :fromDt AND s.dt < :toNext
  AND s.batch_no <> '' AND coalesce(s.EntryType, '') <> 'E' AND coalesce(s.type, '') NOT LIKE 'E%'),
cost AS MATERIALIZED (
  SELECT k.item_nm, k.batch_no,
    (SELECT CASE WHEN p.qty + coalesce(p.deal, 0) > 0
                 THEN (coalesce(p.amt, 0) - coalesce(p.disc_amt, 0)) * 1.0 / (p.qty + coalesce(p.deal, 0))
                 ELSE p.rate END / coalesce(nullif(units_per_pack(coalesce(nullif(p.pack, ''),
       (SELECT i.pack FROM item i WHERE i.item_nm = p.item_nm LIMIT 1))), 0), 1) FROM purch p
     WHERE p.item_nm = k.item_nm AND p.batch_no = k.batch_no AND p.EntryType = 'P'
     ORDER BY p.AutoNo DESC LIMIT 1) AS per_unit
  FROM sold k)
SELECT printf('%.6f', sum(CASE WHEN s.EntryType = 'R' THEN -1.0 ELSE 1.0 END *
  (s.qty + CASE WHEN s.SaleKind = 'Wholesale' THEN coalesce(s.deal, 0) ELSE 0 END) *
  (CASE WHEN s.SaleKind = 'Wholesale' THEN coalesce(nullif(units_per_pack(coalesce(nullif(s.pack, ''),
     (SELECT i.pack FROM item i WHERE i.item_nm = s.item_nm LIMIT 1))), 0), 1) ELSE 1 END) *
  (SELECT c.per_unit FROM cost c WHERE c.item_nm = s.item_nm AND c.batch_no = s.batch_no)))
FROM sale s WHERE s.dt >= :fromDt AND s.dt < :toNext AND s.batch_no <> ''
  AND coalesce(s.EntryType, '') <> 'E' AND coalesce(s.type, '') NOT LIKE 'E%')",
                                             ReportFrame::periodBinds(last.addYears(-1).addDays(1), last));
        std::printf("|   batch cost summed line by line: %s\n", qPrintable(perLine.toString()));
    }
    setDates(FrmIncome::instance(), from, to);
    const char *const income = "FrmIncome income statement, a year";
    measureTraced(income, rec, msg, [] { FrmIncome::instance()->Command1_Click(); });
    if (wanted(income)) {
        printDigest("SELECT item_nm, printf('%.6f', amt), printf('%.6f', purch_amt), printf('%.6f', Income) "
                    "FROM repled ORDER BY item_nm, rowid");
        printDigest("SELECT printf('%.6f', sum(amt)), printf('%.6f', sum(purch_amt)), "
                    "printf('%.6f', sum(Income)) FROM repled");
    }
    setDates(Form31::instance(), from, to);
    measure("Form31 supplier balances, a year", rec, msg, [] { Form31::instance()->Command1_Click(); });
    const QString monthAgo = Dates::show(last.addMonths(-1));
    Form34 *detail = Form34::instance();
    detail->setCaption("Retail Sale Statement Detail");
    setDates(detail, monthAgo, to);
    measure("Form34 sale statement detail, a month", rec, msg, [detail] { detail->Command1_Click(); });
    setDates(Form39::instance(), monthAgo, to);
    measure("Form39 purchase statement detail, a month", rec, msg,
            [] { Form39::instance()->Command1_Click(); });
    setDates(frmInvoicewisesale::instance(), monthAgo, to);
    measure("frmInvoicewisesale, a month", rec, msg,
            [] { frmInvoicewisesale::instance()->Command1_Click(); });
    MdlKorvane::CloseConnection();
    return 0;
}
