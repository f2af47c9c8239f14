// Times the GSTR-1 workbooks of a busy month: 25,000 bills (about 75,000 lines) of retail and
// wholesale sales to 2,000 buyers, a fifth of them registered, with estimates and returns between
// them. From the press of OK to the workbook written, with a recorder standing in for the message
// boxes; the progress window shows while the sheet is written.
// Run by hand: build/bench/gst/bench_gst [--runs N] [--bills N] [--keep FOLDER]
// --keep copies the two workbooks written into FOLDER, to open them in a spreadsheet program.
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "gst/frmgstr1.h"
#include "gst/frmgstrb2cs.h"
#include "gst/gstscreens.h"
#include "platform/report/reportrecorder.h"
#include "platform/sheet/sheettable.h"
#include "platform/sheet/xlsxreader.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgrecorder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace
{
int timedRuns = 3;
int billCount = 25000;
QString keepIn;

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
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "--runs" && i + 1 < argc) timedRuns = std::max(1, atoi(argv[++i]));
        if (a == "--bills" && i + 1 < argc) billCount = std::max(1, atoi(argv[++i]));
        if (a == "--keep" && i + 1 < argc) keepIn = QString::fromLocal8Bit(argv[++i]);
    }
    QTemporaryDir dir;
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    MdlKorvane::OpenConnection();
    MsgRecorder msg;
    ReportRecorder rec;
    registerGstScreens();
    QElapsedTimer t;
    t.start();
    fillMonth();
    std::printf(
        "month: %d bills, %d lines (made in %.1f s)\n\n| sheet | median ms | worst ms | rows | message |\n"
        "|---|---|---|---|---|\n",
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
    return 0;
}
