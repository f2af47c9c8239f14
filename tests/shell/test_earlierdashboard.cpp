#include "shelltest.h"
#include "core/mdlkorvane.h"
#include "platform/ui/screens.h"
#include "shell/centerimage.h"
#include "shell/frmchild.h"
#include "shell/mainwindow.h"
#include "shell/shellscreens.h"
#include "shell/tickerrow.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <vector>

namespace
{

// A ticker text of `n` characters that shows where each character came from.
QString textOf(int n)
{
    QString t;
    for (int i = 0; i < n; ++i)
        t += QChar('a' + i % 26);
    return t;
}

// Stands in for the stock report: answers a ticker run with the text the test gave for its caption.
struct StockReportStub {
    QString expiryText, minimumText;
    std::vector<OpenArgs> runs;
    QStringList requestsSeen;

    void install()
    {
        Screens::add("Form30", [this](const OpenArgs &args) {
            runs.push_back(args);
            requestsSeen << MdlKorvane::TickerRequest + MdlKorvane::ExportRequest;
            if (args.extra.value(OpenKeys::Ticker).toBool())
                MdlKorvane::TickerText =
                    args.caption == "Item Stock (Expiry Date wise)" ? expiryText : minimumText;
            MdlKorvane::TickerRequest.clear();
            MdlKorvane::ExportRequest.clear();
        });
    }
};

class EarlierDashboard : public ShellTest
{
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
        FrmChild::setClock([this] { return clock; });
        report.install();
    }
    void TearDown() override
    {
        FrmChild::setClock(nullptr);
        ShellTest::TearDown();
    }
    // Opens the dashboard with its timers stopped: the test gives the ticks.
    FrmChild *open()
    {
        FrmChild *f = FrmChild::instance();
        f->Timer1->stop();
        f->Timer2->stop();
        return f;
    }
    QDateTime clock = QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
    StockReportStub report;
};

} // namespace

TEST(TickerRow, WritesInScrollsAndStartsAgain)
{
    struct Case {
        int length, tick;
        int shownFrom, shownLength; // characters of the text shown (from 0)
    } cases[] = {
        {50, 1, 0, 1},
        {50, 49, 0, 49},
        {50, 50, 0, 0}, // 50 characters take 5 s, then the row
                        // empties
        {50, 51, 0, 1}, // and starts again
        {400, 135, 0, 135},
        {400, 136, 3, 133},
        {400, 137, 4, 133}, // runs leftwards from tick 136
        {400, 399, 266, 133},
        {400, 400, 0, 0},
        {400, 401, 0, 1},
        {0, 1, 0, 0},
        {1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " characters, tick " << c.tick);
        const QString text = textOf(c.length);
        TickerRow row;
        QString shown;
        for (int i = 0; i < c.tick; ++i)
            shown = row.tick(text);
        EXPECT_EQ(shown, text.mid(c.shownFrom, c.shownLength));
    }
}

TEST_F(EarlierDashboard, LoadReadsBothListsUnseenThroughTheStockReport)
{
    exec("UPDATE setup SET choice = 'Y' WHERE code = 'DFEDS90'");
    report.expiryText = "CROCIN Qty. - 4, ";
    report.minimumText = "DOLO 650 Qty. - 0, ";
    FrmChild *f = open();
    ASSERT_EQ(report.runs.size(), 2u);
    EXPECT_EQ(report.runs[0].caption, "Item Stock (Expiry Date wise)");
    EXPECT_EQ(report.runs[0].extra.value(OpenKeys::ExpiryDays).toInt(), 90);
    EXPECT_TRUE(report.runs[0].extra.value(OpenKeys::ExpiryOptions).toBool());
    EXPECT_EQ(report.runs[1].caption, "Minimum Item Stock Level Statement");
    EXPECT_FALSE(report.runs[1].extra.contains(OpenKeys::ExpiryDays));
    for (const OpenArgs &run : report.runs) {
        EXPECT_TRUE(run.extra.value(OpenKeys::Ticker).toBool());
        EXPECT_TRUE(run.extra.value(OpenKeys::OnlyTransacted).toBool());
        EXPECT_EQ(run.extra.value(OpenKeys::AsOn).toString(), QDate::currentDate().toString("dd/MM/yyyy"));
        EXPECT_FALSE(run.modal);
    }
    EXPECT_EQ(report.requestsSeen, QStringList({"Y", "Y"}));
    EXPECT_EQ(f->ExpiryTickerText, "CROCIN Qty. - 4, ");
    EXPECT_EQ(MdlKorvane::TickerText, "DOLO 650 Qty. - 0, ");
    EXPECT_TRUE(MdlKorvane::TickerRequest.isEmpty());

    for (int i = 0; i < 6; ++i) {
        f->Timer1_Timer();
        f->Timer2_Timer();
    }
    EXPECT_EQ(f->lblLabel1->text(), "CROCIN");
    EXPECT_EQ(f->lblLabel2->text(), "DOLO 6");
    EXPECT_EQ(report.runs.size(), 2u);
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(EarlierDashboard, EmptyListIsAskedForAgainOnceAMinuteNotAtEveryTick)
{
    report.expiryText = textOf(50);
    FrmChild *f = open();
    ASSERT_EQ(report.runs.size(), 2u);

    // 59.9 seconds of ticks: the empty minimum-stock list is not asked for again.
    for (int tick = 0; tick < 599; ++tick) {
        clock = clock.addMSecs(100);
        f->Timer1_Timer();
        f->Timer2_Timer();
        EXPECT_EQ(f->lblLabel2->text(), "");
    }
    EXPECT_EQ(report.runs.size(), 2u);
    clock = clock.addMSecs(100);
    f->Timer1_Timer();
    EXPECT_EQ(report.runs.size(), 4u);

    // Once the list holds something, the ticks only show it.
    report.minimumText = textOf(40);
    clock = clock.addSecs(60);
    f->Timer1_Timer();
    EXPECT_EQ(report.runs.size(), 6u);
    for (int tick = 0; tick < 3000; ++tick) {
        clock = clock.addMSecs(100);
        f->Timer1_Timer();
    }
    EXPECT_EQ(report.runs.size(), 6u);
    f->Timer2_Timer();
    EXPECT_EQ(f->lblLabel2->text(), "a");
}

TEST_F(EarlierDashboard, WithoutTheStockReportTheRowsStayEmptyAndNothingIsSaid)
{
    Screens::clear();
    registerShellScreens();
    FrmChild *f = open();
    for (int tick = 0; tick < 20; ++tick) {
        f->Timer1_Timer();
        f->Timer2_Timer();
    }
    EXPECT_EQ(f->lblLabel1->text(), "");
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(EarlierDashboard, Login1HidesTheMakersPicturesAndRetitlesTheMainWindow)
{
    for (const char *source : {"", "Login1"}) {
        SCOPED_TRACE(source);
        MainWindow::unload();
        FormBase::unloadAll();
        MdlKorvane::LoginSource = source;
        FrmChild *f = open();
        MainWindow *m = MainWindow::existing();
        ASSERT_NE(m, nullptr);
        const bool login1 = *source != 0;
        EXPECT_EQ(m->windowTitle(), login1 ? "Korvane 1.1" : "Quarn Korvane 1.1");
        EXPECT_EQ(f->Image3->isHidden(), login1);
        EXPECT_TRUE(f->Image4->isHidden());
        EXPECT_EQ(f->Image6->pos(), CenterImage(m->frameGeometry().size(), f->Image6->size()));
    }
}

TEST_F(EarlierDashboard, F2AndF3ExportLikeTheLiveDashboard)
{
    FrmChild *f = open();
    activate(MainWindow::existing());
    f->setFocus();
    report.runs.clear();
    report.requestsSeen.clear();
    QTest::keyClick(f, Qt::Key_F2);
    QTest::keyClick(f, Qt::Key_F3);
    ASSERT_EQ(report.runs.size(), 2u);
    EXPECT_EQ(report.runs[0].caption, "Item Stock (Expiry Date wise)");
    EXPECT_EQ(report.runs[0].extra.value(OpenKeys::ExpiryDays).toInt(), 30);
    EXPECT_EQ(report.runs[1].caption, "Minimum Item Stock Level Statement");
    for (const OpenArgs &run : report.runs) {
        EXPECT_TRUE(run.extra.value(OpenKeys::Export).toBool());
        EXPECT_FALSE(run.extra.value(OpenKeys::Ticker).toBool());
    }
    EXPECT_EQ(report.requestsSeen, QStringList({"Y", "Y"}));
}

// A stock report that fails takes no request away itself: the dashboards' list runs withdraw a ticker
// request at once, so the operator's next report is not run for a ticker, while an export the report
// accepted stays pending for its next OK.
TEST_F(EarlierDashboard, AFailedStockReportLeavesAPendingExportButNoTickerRequest)
{
    int runs = 0;
    Screens::add("Form30", [&runs](const OpenArgs &) { ++runs; });
    FrmChild *f = open();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(MdlKorvane::TickerRequest.isEmpty());
    EXPECT_TRUE(MdlKorvane::ExportRequest.isEmpty());

    activate(MainWindow::existing());
    f->setFocus();
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(MdlKorvane::ExportRequest, "Y");
    EXPECT_TRUE(MdlKorvane::TickerRequest.isEmpty());
    MdlKorvane::ExportRequest.clear();
}
