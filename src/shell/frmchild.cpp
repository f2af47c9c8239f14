/*
 * Runs two lines of text across the bottom of a window embedded in the main window's MDI area.
 * DashboardLists leaves each list's text in the shared MdlKorvane::TickerText, so the load runs
 * the two lists one after the other and copies the first result away before the second overwrites
 * it. Two timers then feed one row each from those strings. The first timer also asks for the
 * lists again when the shared text is empty.
 */
#include "frmchild.h"
#include "centerimage.h"
#include "dashboardlists.h"
#include "mainwindow.h"
#include "core/mdlkorvane.h"
#include "platform/ui/screens.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// One clock serves the whole program run, not one form; while it is empty, now() falls back to the
// system time in UTC, which does not jump with daylight saving.
std::function<QDateTime()> tickerClock;

QDateTime now()
{
    return tickerClock ? tickerClock() : QDateTime::currentDateTimeUtc();
}

// An empty list is asked for again at most this often, not at every tick.
constexpr int reloadSeconds = 60;
} // namespace

void FrmChild::setClock(std::function<QDateTime()> c)
{
    tickerClock = std::move(c);
}

FrmChild::FrmChild(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmChild"));
    setCaption(QStringLiteral("Dashboard"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    auto ticker = [this](const char *name, const char *background) {
        auto *l = new QLabel(QStringLiteral("."), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setStyleSheet(QStringLiteral("background: %1; color: yellow; font: bold 11pt; padding: 3px;")
                             .arg(QString::fromLatin1(background)));
        l->setFixedHeight(26);
        return l;
    };
    lblLabel1 = ticker("lblLabel1", "red");
    lblLabel2 = ticker("lblLabel2", "palette(highlight)");
    Label1 = new QLabel(QStringLiteral("Expiry List"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("M. Stock List"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    // The title picture lies behind everything, centred on the main window by the load.
    Image6 = new QLabel(this);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setAlignment(Qt::AlignCenter);
    Image6->setTextFormat(Qt::RichText);
    Image6->setText(QStringLiteral(
        "<div style='color:#8a1f14; font-size:44pt; font-weight:bold;'>Quarn Korvane</div>"
        "<div style='color:#555555; font-size:14pt;'>Pharmacy billing, stock and accounts</div>"));
    Image6->resize(1400, 900);
    // The picture is in no layout, so it takes no room from the rows; lowering it keeps it from
    // covering them.
    Image6->lower();

    Image1 = new QLabel(QStringLiteral("Authorised dealer"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    Image3 = new QLabel(QStringLiteral("Quarn Korvane"), this);
    Image3->setObjectName(QStringLiteral("Image3"));
    // With a width hint of 90, for example, the label goes to x = -100 and its right edge ends 10
    // pixels outside the window.
    Image3->move(-Image3->sizeHint().width() - 10, 0); // left of the visible area
    Image4 = new QLabel(QStringLiteral("QK"), this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(lblLabel1);
    layout->addWidget(lblLabel2);
    layout->addSpacing(8);
    layout->addWidget(Label1);
    layout->addWidget(Label2);

    Command1 = new QPushButton(QStringLiteral("Export"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    Command2 = new QPushButton(QStringLiteral("Export"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->hide();
    connect(Command1, &QPushButton::clicked, this,
            [] { DashboardLists::run(DashboardLists::List::Expiry, DashboardLists::Use::Export); });
    connect(Command2, &QPushButton::clicked, this,
            [] { DashboardLists::run(DashboardLists::List::Minimum, DashboardLists::Use::Export); });
    // A hidden button still answers click(), so the key and the button share one connection.
    onKey(Qt::Key_F2, [this] { Command1->click(); });
    onKey(Qt::Key_F3, [this] { Command2->click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    // The handler's name goes to guarded along with the call, so each timer's ticks run under
    // their own name.
    connect(Timer1, &QTimer::timeout, this,
            [this] { guarded(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); }); });
    connect(Timer2, &QTimer::timeout, this,
            [this] { guarded(QStringLiteral("Timer2_Timer"), [this] { Timer2_Timer(); }); });

    // A child window filling the main window, without close, minimise or maximise box.
    QMdiSubWindow *window =
        MainWindow::instance()->mdiArea()->addSubWindow(this, Qt::SubWindow | Qt::FramelessWindowHint);
    // By this point the main window must exist with its MDI area, since the constructor has
    // already placed the form there.
    window->setObjectName(QStringLiteral("FrmChildWindow"));
    window->setSystemMenu(nullptr);
    window->showMaximized();
}

// The texts are read and the picture centred before the timers start, so the first tick finds the
// lists already loaded.
void FrmChild::Form_Load()
{
    MainWindow *m = MainWindow::instance();
    if (MdlKorvane::LoginSource == QLatin1String("Login1")) {
        Image3->hide();
        Image4->hide();
        m->setWindowTitle(QStringLiteral("Korvane 1.1"));
    }
    LoadTickers();
    CenterImage(m, Image6);
    Timer1->start();
    Timer2->start();
}

void FrmChild::LoadTickers()
{
    // The time is noted before the lists are read, so a load that fails partway also waits the
    // full interval before the next try.
    lastLoad = now();
    ExpiryTickerText.clear();
    // Without Form30 there is nothing to run the lists through, and both texts are emptied so that
    // no old text keeps running.
    if (!Screens::has(QStringLiteral("Form30"))) {
        MdlKorvane::TickerText.clear();
        return;
    }
    DashboardLists::run(DashboardLists::List::Expiry, DashboardLists::Use::Ticker);
    // This copy must come before the next run, which puts the minimum stock text into the same
    // shared string.
    ExpiryTickerText = MdlKorvane::TickerText;
    DashboardLists::run(DashboardLists::List::Minimum, DashboardLists::Use::Ticker);
}

// Only the minimum stock text is tested: while it is not empty, neither list is read again here.
// After a load at 10:00:00 with an empty result, the ticks up to 10:00:59 skip the load and the
// first at or after 10:01:00 repeats it, instead of ten loads a second.
void FrmChild::Timer1_Timer()
{
    if (MdlKorvane::TickerText.isEmpty() && (!lastLoad.isValid() || now() >= lastLoad.addSecs(reloadSeconds)))
        LoadTickers();
    lblLabel1->setText(row1.tick(ExpiryTickerText));
}

// The shared text is read at every tick, with no copy kept in the form, so whatever was last
// written to it is what runs in this row.
void FrmChild::Timer2_Timer()
{
    lblLabel2->setText(row2.tick(MdlKorvane::TickerText));
}
