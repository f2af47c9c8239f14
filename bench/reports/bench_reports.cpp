// Times every stock and item report over the busy shop (20,000 medicines, 500,000 purchase lines,
// 2 million sale lines), from the press of OK to the report's pages laid out (what the preview shows
// first), with the recorders standing in for the preview and the message boxes.
// Run by hand: build/bench/reports/bench_reports [--runs N] [--shop busy|small]
#include "reportfigure.h"
#include "../sale/busyshop.h"

#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/updatedatabase.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportrecorder.h"
#include "platform/report/reportsink.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgrecorder.h"
#include "platform/ui/screens.h"
#include "reports/stock/form30.h"
#include "reports/stock/form32.h"
#include "reports/stock/form36.h"
#include "reports/stock/form40.h"
#include "reports/stock/frmitemmovement.h"
#include "reports/stock/frmpricecompairision.h"
#include "reports/stock/frmschedulereport.h"
#include "reports/stock/frmsearchstock_1.h"
#include "reports/frame/reportframe.h"
#include "reports/stock/registerstockreports.h"
#include "reports/stock/stockreportkind.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
int timedRuns = 3;

// KORVANE_BENCH_ONLY=text times only the reports whose name holds that text ("=text": whose name is it).
bool wanted(const char *what)
{
    const QString only = qEnvironmentVariable("KORVANE_BENCH_ONLY");
    if (only.startsWith(QLatin1Char('='))) return QString::fromLatin1(what) == only.mid(1);
    return only.isEmpty() || QString::fromLatin1(what).contains(only);
}

void measure(const char *what, ReportRecorder &rec, MsgRecorder &msg, const std::function<void()> &press)
{
    if (wanted(what)) measureReport(what, timedRuns, rec, msg, press);
}

// measure, then the statements of 20 ms or more that the runs executed.
void measureTraced(const char *what, ReportRecorder &rec, MsgRecorder &msg,
                   const std::function<void()> &press)
{
    if (wanted(what)) measureReportTraced(what, timedRuns, rec, msg, press);
}

// A digest of every row of a statement, in order: each value with its type, a double to its last digit.
QString rowsDigest(const QString &sql, const Sql::Binds &binds, int &rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QSqlQuery q = Sql::execForward(sql, binds);
    rows = 0;
    while (q.next()) {
        ++rows;
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            const QString text = v.isNull()                        ? QStringLiteral("null")
                                 : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                   : v.toString();
            hash.addData(QStringLiteral("%1:%2|").arg(v.isNull() ? 0 : v.typeId()).arg(text).toUtf8());
        }
        hash.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// KORVANE_BENCH_DIGEST=1: the digest of every row of each Form30 list, as the screen reads it, as on
// several days (today, two days before the shop's last line, a month and half a year back), with and
// without the medicines of no stock: two builds compared give the same rows or not.
void printListDigests()
{
    const QDate last = QDate::fromString(
        Sql::scalar(QStringLiteral("SELECT max(dt) FROM sale")).toString().left(10), Qt::ISODate);
    const QDate today = QDate::currentDate();
    std::printf(
        "\n| list digest | as on | only transacted | source | rows | digest |\n|---|---|---|---|---|---|\n");
    for (auto kind : {StockReportKind::ItemStock, StockReportKind::BatchWise, StockReportKind::ExpiryWise,
                      StockReportKind::Minimum})
        for (const QDate &asOn : {today, last.addDays(-2), today.addMonths(-1), today.addMonths(-6)})
            for (bool onlyTransacted : {true, false}) {
                Sql::Binds binds =
                    kind == StockReportKind::ExpiryWise
                        ? Sql::Binds{{QStringLiteral(":winFrom"), ReportFrame::dayStart(asOn)},
                                     {QStringLiteral(":winNext"), ReportFrame::dayAfter(asOn.addDays(120))}}
                        : ReportFrame::asOnBinds(asOn);
                const StockLines::Source source = kind == StockReportKind::ExpiryWise
                                                      ? StockLines::sourceOfEveryDate()
                                                      : StockLines::sourceAsOn(binds);
                int rows = 0;
                const QString digest =
                    rowsDigest(Form30::listStatement(kind, onlyTransacted, source), binds, rows);
                std::printf("| %s | %s | %s | %d | %d | %s |\n", qPrintable(StockReportKinds::caption(kind)),
                            qPrintable(Dates::show(asOn)), onlyTransacted ? "yes" : "no", int(source), rows,
                            qPrintable(digest));
                std::fflush(stdout);
            }
}

// A list's statement alone on the program's connection: prepared, bound and stepped through with every
// column's value read (the raw SQLite calls, no driver), `runs` times; the median in ms.
double statementAlone(const QString &sql, const Sql::Binds &binds, int runs)
{
    sqlite3 *db = Sql::handleOf();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return -1;
        for (const auto &[name, value] : binds) {
            const int at = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
            if (at == 0) continue;
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        const int cols = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < cols; ++c)
                if (sqlite3_column_type(st, c) == SQLITE_TEXT) sqlite3_column_text(st, c);
        sqlite3_finalize(st);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

template <class Screen> void setDates(Screen *f, const QString &from, const QString &to)
{
    if (auto *b = f->template findChild<MaskedBox *>("Text1")) b->setText(from);
    if (auto *b = f->template findChild<MaskedBox *>("Text2")) b->setText(to);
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
        if (a == "--shop" && i + 1 < argc)
            shop = QString::fromLocal8Bit(argv[++i]) == "small" ? BusyShop::small() : shop;
    }
    const QString shops = qEnvironmentVariable("KORVANE_BENCH_SHOP", QStringLiteral(KORVANE_BENCH_SHOPS));
    QDir().mkpath(shops);
    const QString source = shop.ensureFile(shops);
    // Each run works on a copy beside this build's own shops, never on the shop file itself.
    const QString runs = QStringLiteral(KORVANE_BENCH_SHOPS);
    QDir().mkpath(runs);
    QTemporaryDir dir(runs + "/run-XXXXXX");
    if (!QFile::copy(source, dir.filePath("korvane.db"))) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    qputenv("KORVANE_HOME", dir.path().toUtf8());
    MdlKorvane::OpenConnection();
    QElapsedTimer upgrade;
    upgrade.start();
    RunUpgradeSteps();
    // The first sign-in after an upgrade makes the missing indexes and fills the kept batch stock.
    std::printf("upgrade as at the first sign-in: %.0f ms\n", upgrade.nsecsElapsed() / 1e6);
    ReportTrace::install();
    MdlKorvane::ShopTitle = "Busy Shop";
    MdlKorvane::LoginRole = "Admin";
    MsgRecorder msg;
    ReportRecorder rec;
    rec.writePdfs = false;
    registerStockReportScreens();
    if (qEnvironmentVariableIsSet("KORVANE_BENCH_DIGEST")) printListDigests();
    // KORVANE_BENCH_WHOLE=1: every list read by its one statement on the shared connection, as a shop of
    // few medicines reads it, to compare with the list read in parts.
    if (qEnvironmentVariableIsSet("KORVANE_BENCH_WHOLE")) Form30::ItemsReadInParts = INT_MAX;

    const QString today = Dates::today();
    const QString monthAgo = Dates::show(QDate::currentDate().addMonths(-1));
    std::printf("shop: %s\n\n| report | first page median ms | worst ms | all pages median ms | pages | "
                "message |\n|---|---|---|---|---|---|\n",
                qPrintable(QFileInfo(source).fileName()));

    for (const char *caption : {"Item Stock", "Item Stock (Batch wise)", "Item Stock (Expiry Date wise)",
                                "Minimum Item Stock Level Statement"}) {
        Form30 *f = Form30::instance();
        f->setCaption(QString::fromLatin1(caption));
        f->ChkExport->setChecked(false);
        f->ChkTransacted->setChecked(true);
        f->selectExpiryDays(120);
        setDates(f, QString(), today);
        measureTraced(qPrintable(QStringLiteral("Form30 ") + caption), rec, msg,
                      [f] { f->Command1_Click(); });
        // The item stock's first page against its own statement alone, as on today with "Only Transacted
        // Items", by turns (an OK, then the statement, `timedRuns` times): what the screen adds on top of its
        // statement, each turn's ratio beside the medians.
        if (QString::fromLatin1(caption) == QLatin1String("Item Stock") && wanted("Form30 Item Stock")) {
            const Sql::Binds binds = ReportFrame::asOnBinds(QDate::currentDate());
            const QString sql =
                Form30::listStatement(StockReportKind::ItemStock, true, StockLines::sourceAsOn(binds));
            std::vector<double> page, alone, ratio;
            QStringList ratios;
            for (int i = 0; i < timedRuns; ++i) {
                rec.clear();
                msg.clear();
                QElapsedTimer t;
                t.start();
                f->Command1_Click();
                if (!rec.jobs.empty() && rec.last().document->pageCount() > 0) rec.last().document->page(0);
                page.push_back(t.nsecsElapsed() / 1e6);
                alone.push_back(statementAlone(sql, binds, 1));
                ratio.push_back(page.back() / alone.back());
                ratios << QString::number(ratio.back(), 'f', 2);
            }
            for (auto *v : {&page, &alone, &ratio})
                std::sort(v->begin(), v->end());
            std::printf("| %-52s | %8.0f | statement %6.0f | ratio %5.2f | turns %s |\n",
                        "Form30 Item Stock against its statement, by turns", page[page.size() / 2],
                        alone[alone.size() / 2], ratio[ratio.size() / 2], qPrintable(ratios.join(' ')));
        }
    }
    {
        // As on a day a month back: the kept batch stock less the month's lines.
        Form30 *f = Form30::instance();
        f->setCaption("Item Stock (Batch wise)");
        setDates(f, QString(), monthAgo);
        measureTraced("Form30 Item Stock (Batch wise), as on a month back", rec, msg,
                      [f] { f->Command1_Click(); });
        setDates(f, QString(), today);
    }
    {
        // The real preview window instead of the recorder: from OK to the window shown with what it
        // shows of the first page painted.
        Form30 *f = Form30::instance();
        f->setCaption("Item Stock (Batch wise)");
        std::vector<double> ms;
        int pages = 0;
        const QString only = qEnvironmentVariable("KORVANE_BENCH_ONLY");
        for (int i = 0; i < (only.isEmpty() || only.contains("preview") ? timedRuns : 0); ++i) {
            ReportSink::install(nullptr);
            QElapsedTimer t;
            t.start();
            f->Command1_Click();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *preview = qobject_cast<ReportPreview *>(w); preview && preview->isVisible()) {
                    preview->repaint();
                    pages = preview->document().pageCount();
                }
            QApplication::processEvents();
            ms.push_back(t.nsecsElapsed() / 1e6);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<ReportPreview *>(w)) w->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ReportSink::install(&rec);
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty())
            std::printf("| %-52s | %8.0f | %8.0f | %8s | %6d |\n",
                        "Form30 Item Stock (Batch wise), preview window", ms[ms.size() / 2], ms.back(), "-",
                        pages);
    }
    {
        // "Export to Excel" ticked, as the screen opens: from OK to the first page laid out, and on to the
        // spreadsheet handed over, which is written once the page is up.
        Form30 *f = Form30::instance();
        f->setCaption("Item Stock");
        f->ChkExport->setChecked(true);
        std::vector<double> page, sheet;
        const QString only = qEnvironmentVariable("KORVANE_BENCH_ONLY");
        for (int i = 0; i < (only.isEmpty() || only.contains("export") ? timedRuns : 0); ++i) {
            rec.clear();
            msg.clear();
            QElapsedTimer t;
            t.start();
            f->Command1_Click();
            if (!rec.jobs.empty() && rec.last().document->pageCount() > 0) rec.last().document->page(0);
            page.push_back(t.nsecsElapsed() / 1e6);
            while (msg.opened.isEmpty() && t.elapsed() < 120000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            sheet.push_back(t.nsecsElapsed() / 1e6);
        }
        f->ChkExport->setChecked(false);
        std::sort(page.begin(), page.end());
        std::sort(sheet.begin(), sheet.end());
        if (!page.empty())
            std::printf("| %-52s | %8.0f | %8.0f | sheet %6.0f | - |\n",
                        "Form30 Item Stock, Export to Excel ticked", page[page.size() / 2], page.back(),
                        sheet[sheet.size() / 2]);
    }
    {
        Form30 *f = Form30::instance();
        f->setCaption("Item Stock");
        f->ChkTransacted->setChecked(false);
        measure("Form30 Item Stock, every medicine", rec, msg, [f] { f->Command1_Click(); });
        f->setCaption("Minimum Item Stock Level Statement");
        measure("Form30 minimum stock, dashboard export", rec, msg, [] {
            MdlKorvane::ExportRequest = "Y";
            Screens::open("Form30", OpenArgs{"Minimum Item Stock Level Statement",
                                             {},
                                             false,
                                             {{OpenKeys::Export, true},
                                              {OpenKeys::OnlyTransacted, true},
                                              {OpenKeys::AsOn, Dates::today()}}});
        });
        measure("Form30 ticker text", rec, msg, [] {
            Screens::open("Form30", OpenArgs{"Item Stock",
                                             {},
                                             false,
                                             {{OpenKeys::Ticker, true},
                                              {OpenKeys::OnlyTransacted, true},
                                              {OpenKeys::AsOn, Dates::today()}}});
        });
    }
    setDates(Form40::instance(), QString(), today);
    measure("Form40 shop stock", rec, msg, [] { Form40::instance()->Command1_Click(); });
    setDates(Form32::instance(), QString(), today);
    measure("Form32 earlier minimum stock", rec, msg, [] { Form32::instance()->Command1_Click(); });
    measure("Form36 item master list", rec, msg, [] { Form36::instance()->Command1_Click(); });
    setDates(FrmScheduleReport::instance(), monthAgo, today);
    measure("FrmScheduleReport, one month (H1)", rec, msg,
            [] { FrmScheduleReport::instance()->Command1_Click(); });
    setDates(FrmPriceCompairision::instance(), monthAgo, today);
    measure("FrmPriceCompairision, one month", rec, msg,
            [] { FrmPriceCompairision::instance()->Command1_Click(); });
    setDates(FrmItemMovement::instance(), monthAgo, today);
    measure("FrmItemMovement, one month", rec, msg, [] { FrmItemMovement::instance()->Command1_Click(); });
    FrmSearchStock_1 *search = FrmSearchStock_1::instance();
    const QString name =
        Sql::scalar("SELECT item_nm FROM item ORDER BY item_nm LIMIT 1 OFFSET 777").toString();
    measure("FrmSearchStock_1 stock to date of one medicine", rec, msg, [&] { search->StockRefresh(name); });
    measure("FrmSearchStock_1 search, two letters", rec, msg,
            [&] { search->TxtSaltName->setText(name.left(2)); });
    MdlKorvane::CloseConnection();
    return 0;
}
