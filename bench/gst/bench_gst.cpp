// Times the GSTR-1 workbooks of a busy month: 25,000 bills (about 75,000 lines) of retail and
// wholesale sales to 2,000 buyers, a fifth of them registered, with estimates and returns between
// them. From the press of OK to the workbook written, with a recorder standing in for the message
// boxes; the progress window shows while the sheet is written.
// Then the tax ledger over the generated busy shop (five years of bills), a month and a year up to the
// shop's last day: from the press of OK to its first page laid out and to every page, with its four
// amounts printed to compare one build's figures with another's; and apart, the balance and totals
// alone and the ledger's lines alone.
// Run by hand: build/bench/gst/bench_gst [--runs N] [--bills N] [--keep FOLDER] [--shop busy|small]
// [--signed FILE]
// --keep copies the two workbooks written into FOLDER, to open them in a spreadsheet program.
// --signed FILE: the ledger's copy of the shop once signed into is kept as FILE, and later runs start from a
// copy of it (their sign-in then makes only what this build keeps otherwise than the build that kept FILE).
// KORVANE_BENCH_ONLY=text times only the figures whose name holds that text ("GSTR-1", "ledger").
// KORVANE_BENCH_COLD=1: before each press of the ledger's OK, a counter line is written on the shop's last
// day (as the day's first bills note their day for the kept tax), the file is closed, its pages dropped
// from the system's cache and the file opened again: the ledger as a shop's first hour opens it.
#include "../reports/reportfigure.h"
#include "../sale/busyshop.h"

#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "gst/frmgstr1.h"
#include "gst/frmgstrb2cs.h"
#include "gst/frmtaxledger.h"
#include "gst/gstscreens.h"
#include "billing/taxbybill.h"
#include "gst/taxledger.h"
#include "platform/report/reportrecorder.h"
#include "platform/sheet/sheettable.h"
#include "platform/sheet/xlsxreader.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgrecorder.h"
#include "reports/frame/reportframe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <random>
#include <unistd.h>
#include <vector>

namespace
{
int timedRuns = 3;
int billCount = 25000;
QString keepIn;
QString signedFile;
QString ledgerFile;

bool wanted(const char *what)
{
    const QString only = qEnvironmentVariable("KORVANE_BENCH_ONLY");
    return only.isEmpty() || QString::fromLatin1(what).contains(only, Qt::CaseInsensitive);
}

double medianMs(const std::function<void()> &run)
{
    std::vector<double> ms;
    for (int i = 0; i < timedRuns; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// A counter line of the shop's last day written again under a bill number of its own (its triggers note the
// day), then the file closed, its pages (and its log's) put on the disk and dropped from the system's cache,
// and the file opened again.
void typeLineThenDropPages(const QDate &day)
{
    static int typed = 0;
    const QString columns = QStringLiteral(
        "username, dt, type, doctor_nm, emp_id, item_nm, batch_no, expiry_dt, pack, vat_per, "
        "vat_amt, qty, rate, amt, net_amt, Purch_Rate, EntryType, disc_per, disc_amt, StockQty, "
        "MRP, SaleKind");
    Sql::exec(QStringLiteral("INSERT INTO sale (doc_no, %1) SELECT :doc, %1 FROM sale WHERE dt >= :day AND "
                             "SaleKind = 'Retail' AND EntryType = 'P' LIMIT 1")
                  .arg(columns),
              {{QStringLiteral(":doc"), QStringLiteral("COLD%1").arg(++typed)},
               {QStringLiteral(":day"), day.toString(Qt::ISODate)}});
    MdlKorvane::CloseConnection();
    for (const QString &f : {ledgerFile, ledgerFile + "-wal"}) {
        const int fd = ::open(f.toLocal8Bit().constData(), O_RDONLY);
        if (fd < 0) continue;
        ::fsync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    MdlKorvane::OpenConnection();
}

// The tax ledger of a period over the busy shop: OK to the first page and to every page, then the balance
// and totals alone and the lines alone, and the four amounts as the footer prints them.
void measureLedger(const char *what, const QDate &from, const QDate &to, ReportRecorder &rec,
                   MsgRecorder &msg)
{
    if (!wanted(what)) return;
    FrmTaxLedger *f = FrmTaxLedger::instance();
    f->Text1->setText(Dates::show(from));
    f->Text2->setText(Dates::show(to));
    const bool cold = qEnvironmentVariableIsSet("KORVANE_BENCH_COLD");
    measureReport(
        what, timedRuns, rec, msg, [f] { f->Command1_Click(); },
        cold ? std::function<void()>([to] { typeLineThenDropPages(to); }) : std::function<void()>());
    TaxLedger::Totals totals;
    const double totalsMs = medianMs([&] { totals = TaxLedger::totals(from, to); });
    // The statement stepped through without reading a value, then its rows read as the report reads them.
    const double statementMs = medianMs([&] {
        QSqlQuery q =
            Sql::execForward(TaxLedger::linesStatement(from, to), ReportFrame::periodBinds(from, to));
        while (q.next()) {
        }
    });
    int lines = 0;
    const double linesMs = medianMs([&] {
        lines = ReportFrame::rowsOf(TaxLedger::linesStatement(from, to), ReportFrame::periodBinds(from, to))()
                    .size();
    });
    std::printf(
        "|   balance and totals alone %.0f ms, the lines' statement alone %.0f ms, the %d lines read into "
        "the report's rows %.0f ms; brought forward %s, paid %s, received %s, closing %s\n",
        totalsMs, statementMs, lines, linesMs, qPrintable(ReportFrame::total(totals.opening)),
        qPrintable(ReportFrame::total(totals.paid)), qPrintable(ReportFrame::total(totals.received)),
        qPrintable(ReportFrame::total(totals.closing)));
    std::fflush(stdout);
}

void fillMonth()
{
    std::mt19937 rng(20260401);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    Sql::Transaction tx;
    QSqlQuery buyer(MdlKorvane::DbConnection());
    buyer.prepare("INSERT INTO masemp (emp_id, GSTNo) VALUES (?, ?)");
    for (int b = 0; b < 2000; ++b) {
        buyer.addBindValue(QStringLiteral("Buyer %1").arg(b));
        buyer.addBindValue(b % 5 == 0 ? QVariant(QStringLiteral("27AAAPB%1F1Z5").arg(b, 4, 10, QChar('0')))
                                      : QVariant());
        buyer.exec();
    }
    QSqlQuery line(MdlKorvane::DbConnection());
    line.prepare(
        "INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, amt, disc_amt, "
        "vat_per, vat_amt, st_per, st_amt, net_amt) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?, ?, ?)");
    const double rates[] = {5, 12, 18};
    for (int b = 0; b < billCount; ++b) {
        const QString dt = QDate(2026, 4, 1).addDays(pick(30)).toString(Qt::ISODate);
        const QString party = QStringLiteral("Buyer %1").arg(pick(2000));
        const bool wholesale = b % 10 == 0;
        const int roll = pick(100);
        const QString kind = wholesale ? "S" : roll < 4 ? "E" : roll < 7 ? "R" : "P";
        const int lines = 1 + pick(5);
        double billTotal = 0;
        std::vector<std::pair<double, double>> amounts;
        for (int l = 0; l < lines; ++l) {
            const double amt = 10 + pick(50000) / 100.0;
            const double rate = rates[pick(3)];
            amounts.push_back({amt, rate});
            billTotal += amt * (1 + rate / 100);
        }
        for (const auto &[amt, rate] : amounts) {
            const QVariant none;
            line.addBindValue(QString::number(b + 1));
            line.addBindValue(dt);
            line.addBindValue(party);
            line.addBindValue(kind);
            line.addBindValue(kind == "R" ? "Return" : "Cash");
            line.addBindValue(wholesale ? "Wholesale" : "Retail");
            line.addBindValue("Crocin");
            line.addBindValue(amt);
            line.addBindValue(wholesale ? none : QVariant(rate));
            line.addBindValue(wholesale ? none : QVariant(amt * rate / (100 + rate)));
            line.addBindValue(wholesale ? QVariant(rate) : none);
            line.addBindValue(wholesale ? QVariant(amt * rate / 100) : none);
            line.addBindValue(wholesale ? billTotal : amt);
            line.exec();
        }
    }
    tx.commit();
}

template <class Screen> void measure(const char *what, const QString &path, MsgRecorder &msg)
{
    if (!wanted(what)) return;
    Screen *f = Screen::instance();
    f->template findChild<MaskedBox *>("Text1")->setText("01/04/2026");
    f->template findChild<MaskedBox *>("Text2")->setText("30/04/2026");
    std::vector<double> ms;
    for (int i = 0; i < timedRuns; ++i) {
        msg.clear();
        QElapsedTimer t;
        t.start();
        f->Command1_Click();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    XlsxReader reader;
    SheetTable sheet;
    reader.open(path);
    reader.readSheet(0, sheet);
    std::printf("| %-22s | %8.0f | %8.0f | %7d | %s\n", what, ms[ms.size() / 2], ms.back(), sheet.rowCount(),
                msg.boxes.empty() ? "" : msg.last().toLocal8Bit().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    BusyShop shop = BusyShop::busy();
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "--runs" && i + 1 < argc) timedRuns = std::max(1, atoi(argv[++i]));
        if (a == "--bills" && i + 1 < argc) billCount = std::max(1, atoi(argv[++i]));
        if (a == "--keep" && i + 1 < argc) keepIn = QString::fromLocal8Bit(argv[++i]);
        if (a == "--signed" && i + 1 < argc) signedFile = QString::fromLocal8Bit(argv[++i]);
        if (a == "--shop" && i + 1 < argc)
            shop = QString::fromLocal8Bit(argv[++i]) == "small" ? BusyShop::small() : shop;
    }
    MsgRecorder msg;
    ReportRecorder rec;
    rec.writePdfs = false;
    registerGstScreens();
    if (wanted("GSTR-1")) {
        QTemporaryDir dir;
        qputenv("KORVANE_HOME", dir.path().toUtf8());
        MdlKorvane::OpenConnection();
        QElapsedTimer t;
        t.start();
        fillMonth();
        std::printf("month: %d bills, %d lines (made in %.1f s)\n\n| sheet | median ms | worst ms | rows | "
                    "message |\n|---|---|---|---|---|\n",
                    billCount, Sql::scalar("SELECT count(*) FROM sale").toInt(), t.elapsed() / 1000.0);
        measure<FrmGSTR1>("GSTR-1 (B2B)", dir.filePath("GSTR/GSTR1c.xlsx"), msg);
        measure<FrmGstrB2CS>("GSTR-1 (B2CS)", dir.filePath("GSTR/XlsGSTR1B2CSmall1.xlsx"), msg);
        if (!keepIn.isEmpty()) {
            QDir().mkpath(keepIn);
            for (const char *name : {"GSTR1c.xlsx", "XlsGSTR1B2CSmall1.xlsx"}) {
                QFile::remove(QDir(keepIn).filePath(name));
                QFile::copy(dir.filePath(QStringLiteral("GSTR/") + name), QDir(keepIn).filePath(name));
            }
        }
        MdlKorvane::CloseConnection();
    }
    if (!wanted("tax ledger")) return 0;

    // The tax ledger over a copy of the generated shop, beside this build's own shops.
    const QString shops = qEnvironmentVariable("KORVANE_BENCH_SHOP", QStringLiteral(KORVANE_BENCH_SHOPS));
    QDir().mkpath(shops);
    const QString source = shop.ensureFile(shops);
    const QString runs = QStringLiteral(KORVANE_BENCH_SHOPS);
    QDir().mkpath(runs);
    QTemporaryDir copy(runs + "/run-XXXXXX");
    const bool fromSigned = !signedFile.isEmpty() && QFileInfo::exists(signedFile);
    ledgerFile = copy.filePath("korvane.db");
    if (!QFile::copy(fromSigned ? signedFile : source, ledgerFile)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(fromSigned ? signedFile : source));
        return 1;
    }
    qputenv("KORVANE_HOME", copy.path().toUtf8());
    MdlKorvane::OpenConnection();
    // The sign-in's upgrade, which makes the kept tax of each bill on a shop that lacks it.
    const bool keptBefore = TaxByBill::kept();
    const auto pages = [] {
        return Sql::scalar("PRAGMA page_count").toLongLong() * Sql::scalar("PRAGMA page_size").toLongLong();
    };
    const qint64 bytesBefore = pages();
    QElapsedTimer upgrade;
    upgrade.start();
    qint64 keptMonths = 0;
    RunUpgradeSteps([&](const QString &what, qint64, qint64 total) {
        if (what.contains(QStringLiteral("kept tax"))) keptMonths = total;
    });
    std::printf(
        "\nsign-in's upgrade: %.1f s; the kept tax of each bill %s (%lld months made), %lld kept rows, "
        "the file %.0f MB larger\n",
        upgrade.elapsed() / 1000.0, keptBefore ? "was kept" : "made", qint64(keptMonths),
        Sql::scalar("SELECT count(*) FROM TaxByBill").toLongLong(), (pages() - bytesBefore) / 1e6);
    if (!signedFile.isEmpty() && !fromSigned) {
        Sql::exec("PRAGMA wal_checkpoint(TRUNCATE)");
        const QString part = signedFile + ".part";
        QFile::remove(part);
        if (QFile::copy(ledgerFile, part)) QFile::rename(part, signedFile);
    }
    MdlKorvane::LoginRole = "Admin";
    const QDate last = Dates::fromIso(Sql::scalar("SELECT max(dt) FROM sale").toString().left(10));
    std::printf("\nshop: %s, up to %s\n\n| report | first page median ms | worst ms | all pages median ms | "
                "pages | message |\n|---|---|---|---|---|---|\n",
                qPrintable(QFileInfo(source).fileName()), qPrintable(Dates::show(last)));
    measureLedger("FrmTaxLedger tax ledger, a month", QDate(last.year(), last.month(), 1), last, rec, msg);
    measureLedger("FrmTaxLedger tax ledger, a year", last.addYears(-1).addDays(1), last, rec, msg);
    MdlKorvane::CloseConnection();
    return 0;
}
