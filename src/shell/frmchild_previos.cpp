/*
 * Shows a row of buttons that stand in for main menu items: each one triggers the menu's own
 * action and takes its enabled state from it. The constructor creates the buttons, noting each
 * with its menu item in mirrors, and at its end hands the finished form to the main window. The
 * load then enables the top menus and copies the items' states to the buttons. The two spreadsheet
 * exports bypass the menu and call DashboardLists directly.
 */
#include "frmchild_previos.h"
#include "dashboardlists.h"
#include "mainwindow.h"
#include "core/mdlkorvane.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmChild_Previos::FrmChild_Previos(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmChild_Previos"));
    setCaption(QStringLiteral("Dashboard"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAutoFillBackground(true);
    // The name selector ties the background to the frame alone, while the button rules reach every
    // button inside it. The disabled rule gives the grey look to buttons that enableLikeMenus
    // turns off.
    Frame1->setStyleSheet(QStringLiteral(
        "QFrame#Frame1 { background: palette(highlight); }"
        "QPushButton { background: #f6d5d1; border: 1px solid #b9736b; border-radius: 3px;"
        " padding: 6px 4px; font-weight: bold; color: #3b1410; }"
        "QPushButton:hover { background: #fbe4e1; }"
        "QPushButton:focus { border: 2px solid #ffffff; }"
        "QPushButton:disabled { background: #e5dcdb; color: #9a8f8e; border-color: #c9bfbe; }"));
    auto *row = new QHBoxLayout(Frame1);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);

    // The calls also set the starting tab order, since Qt chains widgets as they are created. The
    // third argument must match a name the main window knows, as both the click and the enabled
    // state are looked up by it.
    CmdItem = shortcutButton("CmdItem", "&Item Master", "MNUITEM");
    CmdParty = shortcutButton("CmdParty", "&Party Master", "mnuaddemp");
    CmfChallan = shortcutButton("CmfChallan", "&Challan Entry", "MnuChallan");
    CmdPurchase = shortcutButton("CmdPurchase", "P&urchase", "Mnuwspe");
    CmdWS = shortcutButton("CmdWS", "&WS Entry", "mnusalewhol");
    CmdRS = shortcutButton("CmdRS", "&RS Entry", "MnuSalea");
    CmdDB = shortcutButton("CmdDB", "&Day Book", "Mnudaybook");
    CmdItems = shortcutButton("CmdItems", "Ite&m Search", "MnuSearch");
    CmdExStk = shortcutButton("CmdExStk", "&Expiry Stock", "mnuisedw");
    CmdPurAdv = shortcutButton("CmdPurAdv", "&Purchase Ad&vice", "mnuminstk");
    CmdDbRep = shortcutButton("CmdDbRep", "Day&Book Report", "mnudbrpt");
    // The designed tab order differs from the row's order at the end: advice before expiry.
    for (QPushButton *b : {CmdItem, CmdParty, CmfChallan, CmdPurchase, CmdWS, CmdRS, CmdDB, CmdItems,
                           CmdExStk, CmdPurAdv, CmdDbRep}) {
        // Each button's share of the row follows its caption, so long captions are not cut on a narrow
        // screen while short ones take no more than they need.
        b->ensurePolished();
        // The width hint serves as the stretch factor, so hints of 100 and 150 share the row 2 to
        // 3. Polishing comes first because the bold font and the padding from the style sheet are
        // part of the hint.
        row->addWidget(b, b->sizeHint().width());
    }
    // Only the tail needs rewiring. The buttons were created as CmdItems, CmdExStk, CmdPurAdv,
    // CmdDbRep; these three calls make Tab go CmdItems, CmdPurAdv, CmdExStk, CmdDbRep.
    QWidget::setTabOrder(CmdItems, CmdPurAdv);
    QWidget::setTabOrder(CmdPurAdv, CmdExStk);
    QWidget::setTabOrder(CmdExStk, CmdDbRep);

    // The two exports have no button on screen: F2 and F3 press them for every role, as the legend at the
    // bottom offers them. Being hidden, they could not show a role's greyed state as the buttons above do.
    Command1 = new QPushButton(QStringLiteral("Export"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    Command2 = new QPushButton(QStringLiteral("Export"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    onKey(Qt::Key_F2, [this] { Command1->click(); });
    onKey(Qt::Key_F3, [this] { Command2->click(); });

    Image2 = new QLabel(QStringLiteral("QK"), this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setFixedSize(44, 44);
    // Half of the 44 pixel side as radius makes the label round.
    Image2->setStyleSheet(QStringLiteral("background: palette(highlight); color: white; border-radius: 22px;"
                                         " font: bold 15pt;"));

    LblUserName = new QLabel(this);
    LblUserName->setObjectName(QStringLiteral("LblUserName"));
    LblUserName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblUserName->setStyleSheet(QStringLiteral(
        "background: palette(light); font-weight: bold; padding: 6px 12px; border-radius: 3px;"));

    auto *info = new QHBoxLayout;
    info->setContentsMargins(12, 10, 12, 0);
    info->addWidget(Image2);
    info->addStretch(1);
    info->addWidget(LblUserName);

    Image6 = new QLabel(this);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setAlignment(Qt::AlignCenter);
    Image6->setTextFormat(Qt::RichText);
    Image6->setText(QStringLiteral(
        "<div style='color:#8a1f14; font-size:40pt; font-weight:bold;'>Quarn Korvane</div>"
        "<div style='color:#555555; font-size:14pt;'>Pharmacy billing, stock and accounts</div>"
        "<div style='color:#777777; font-size:10pt; margin-top:18px;'>Retail &amp; wholesale billing &#183; "
        "Purchases &#183; Stock &amp; expiry &#183; Day book &#183; GST returns</div>"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStyleSheet(QStringLiteral("color: #666666;"));
    Image1->setText(
        QStringLiteral("Korvane 1.1  \u2014  F2: expiry stock to spreadsheet    F3: minimum stock to "
                       "spreadsheet"));
    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->hide(); // placed outside the visible area

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 0, 12, 10);
    bottom->addWidget(Image1);
    bottom->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Frame1);
    layout->addLayout(info);
    // The stretches of 2 above and 3 below set the title a little over the middle: of 500 spare
    // pixels, 200 go above it and 300 below.
    layout->addStretch(2);
    layout->addWidget(Image6);
    layout->addStretch(3);
    layout->addLayout(bottom);

    // This comes last, when the layout and all the buttons are in place, so the main window
    // receives a complete form.
    MainWindow::instance()->adoptDashboard(this);
}

// Makes a button in Frame1 and ties it to a menu item by name. Frame1 must exist already, as it is
// the parent. The name is looked up at each click and not resolved here, so an item that cannot be
// found makes the click do nothing.
QPushButton *FrmChild_Previos::shortcutButton(const char *name, const char *caption, const char *menuItem)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), Frame1);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(48);
    b->setMinimumWidth(92);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The lambda keeps its own copy of this string, so the click does not depend on the caller's
    // pointer.
    const QString item = QString::fromLatin1(menuItem);
    // A button does what its menu item does, through that very item.
    connect(b, &QPushButton::clicked, this, [item] {
        // Asking for the existing window means a click does nothing when there is none.
        if (MainWindow *m = MainWindow::existing())
            if (QAction *a = m->menuItem(item)) a->trigger();
    });
    // Without this entry the button would still work but would not follow its menu item's enabled
    // state.
    mirrors.append({b, item});
    return b;
}

// The order matters: the top menus are enabled first and the buttons take their states afterwards.
// The other way round, the buttons would show what held before the menus were enabled.
void FrmChild_Previos::Form_Load()
{
    MainWindow *m = MainWindow::instance();
    // A sign-in through Login1 hides the marks and retitles the main window; other sources leave
    // both alone.
    if (MdlKorvane::LoginSource == QLatin1String("Login1")) {
        Image2->hide();
        Image3->hide();
        m->setWindowTitle(QStringLiteral("Korvane 1.1"));
    }
    for (const char *top : {"MnuMas", "mnutrans", "mnurep", "MnuMisReport", "MnuSecurity"})
        m->setMenuEnabled(QString::fromLatin1(top), true);
    enableLikeMenus();
}

// Takes the states once, at the moment of the call. A later change to a menu item reaches its
// button only when this runs again.
void FrmChild_Previos::enableLikeMenus()
{
    MainWindow *m = MainWindow::instance();
    for (const Mirror &mirror : mirrors) {
        mirror.button->setEnabled(m->menuEnabled(mirror.menuItem));
    }
}

// Runs the expiry list for export, not for the ticker, so the same list serves both kinds of
// dashboard.
void FrmChild_Previos::Command1_Click()
{
    DashboardLists::run(DashboardLists::List::Expiry, DashboardLists::Use::Export);
}

void FrmChild_Previos::Command2_Click()
{
    DashboardLists::run(DashboardLists::List::Minimum, DashboardLists::Use::Export);
}
