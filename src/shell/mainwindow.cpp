#include "mainwindow.h"
#include "dialog.h"
#include "form2.h"
#include "frmchild_previos.h"
#include "frmtest.h"
#include "core/mdlkorvane.h"
#include "core/updatedatabase.h"
#include "platform/files/programlauncher.h"
#include "platform/ui/formbase.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screens.h"
#include "core/errors.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include <functional>
#include <vector>

namespace
{

QPointer<MainWindow> self;

// Who gets a menu entry after sign-in.
enum class Reach {
    EveryRole,  // switched: enabled for the administrator and for every other role
    Admin,      // switched: enabled only when the upper-cased role is "ADMIN"
    Dashboard,  // switched like Admin, then enabled for every role by the dashboard's load
    AsDesigned, // not switched: keeps its design state
};
enum class Kind { TopMenu, Item, TopItem };

struct MenuEntry {
    Kind kind;
    const char *name;
    const char *caption;
    bool visible;
    Reach reach;
    std::function<void()> action; // empty: the item does nothing
};

// Opens a screen the way every menu item does: the mode first, then the screen with its caption and list.
// The mode is set only for a screen that is there: a menu item whose screen this version lacks says so
// and leaves the mode of the screens already open alone.
void openScreen(const QString &screen, const QString &mode = {}, const QString &caption = {},
                const QString &listText = {}, const QVariantMap &extra = {})
{
    if (!mode.isEmpty() && Screens::has(screen)) MdlKorvane::EntryMode = mode;
    Screens::open(screen, OpenArgs{caption, listText, false, extra});
}

std::function<void()> shows(const char *screen)
{
    return [screen] { openScreen(QString::fromLatin1(screen)); };
}
std::function<void()> titled(const char *screen, const char *caption, QVariantMap extra = {})
{
    return [=] { openScreen(QString::fromLatin1(screen), {}, QString::fromLatin1(caption), {}, extra); };
}
std::function<void()> entry(const char *screen, const char *mode, const char *caption,
                            const char *listText = "", QVariantMap extra = {})
{
    return [=] {
        openScreen(QString::fromLatin1(screen), QString::fromLatin1(mode), QString::fromLatin1(caption),
                   QString::fromLatin1(listText), extra);
    };
}

const QVariantMap returnList{{OpenKeys::ReturnList, true}};
const QVariantMap expiryOptions{{OpenKeys::ExpiryOptions, true}};

// The whole menu in menu order; the first TopMenu above an item is its menu.
const std::vector<MenuEntry> &menuTable()
{
    using enum Kind;
    using enum Reach;
    static const std::vector<MenuEntry> table = {
        {TopMenu, "MnuMas", "&Masters", true, EveryRole, {}},
        {Item, "MnuShop", "Shop Master", true, Admin, shows("FrmCompany")},
        {Item, "mnuaddemp", "&Supplier Master", true, EveryRole, shows("FrmParty")},
        {Item, "mnuparty", "&Buyer Master", true, EveryRole, shows("frmemp")},
        {Item, "Mascomp", "Company Master", true, EveryRole, shows("FrmCompany_1")},
        {Item, "MNUITEM", "Item Master", true, EveryRole, shows("frmitemNew")},
        {Item, "MnuSalt", "Salt Master", true, EveryRole, shows("FrmSalt")},
        {Item, "MnuDoctor", "MR. Master", false, Admin, {}},
        {Item, "MnuDoct", "Doctor Master", true, Admin, shows("MasDoctor")},
        {Item, "MnuAh", "Account Head", true, Admin, shows("FrmHead")},
        {Item, "MnuUser", "User Master", true, Admin, shows("FrmUserCreation")},
        {Item, "MnuSetup", "Setup", true, Admin, shows("FrmSetup")},

        {TopMenu, "mnutrans", "&Activity", true, EveryRole, {}},
        {Item, "MnuDemandEntry", "Demand Entry", true, EveryRole, shows("FrmDemandEntry")},
        {Item, "MnuChallan", "Purchase Challan Entry", true, EveryRole,
         entry("FrmPurchWholeSale", "P", "Purchase Challan Entry", "Purchase Challan Entry")},
        {Item, "MnuBmC", "Bill Mapping with Challan", true, Admin, shows("frmChallanMapping")},
        {Item, "Mnuwspe", "Purchase Entry", true, EveryRole,
         entry("FrmPurchWholeSale", "P", "Whole Sale Purchase", "Whole Sale Purchase")},
        {Item, "MnuIPB", "Import Purchase Bill", true, AsDesigned, shows("FrmBillImport")},
        {Item, "mnusalewhol", "Whole Sale Entry", true, EveryRole, entry("FrmSaleWholeSale", "S", "")},
        {Item, "mnuatte", "&Retail Purchases Entry", false, Admin, entry("frmpurch", "P", "Purchase Entry")},
        {Item, "MnuSalea", "Retail S&ale Entry", true, EveryRole,
         entry("frmretailsale_1", "P", "Sale Entry")},
        {Item, "MnuSample", "&Sample Entry", true, EveryRole,
         entry("FrmPurchWholeSale", "S", "Sample Entry", "Sample")},
        {Item, "mnufindep1", "&Estimate Entry", true, EveryRole,
         entry("frmretailsale_1", "E", "Estimate Entry")},
        {Item, "mnupurchret", "P&urchases Return", true, EveryRole,
         entry("FrmPurchWholeSale", "R", "Purchase Return Entry", "Return", returnList)},
        {Item, "MnuWSR", "Whole Sale Return", true, Admin,
         entry("FrmSaleWholeSale", "R", "Whole Sale Return Entry", "Return", returnList)},
        {Item, "mnusaleret", "Sale &Return", true, EveryRole,
         entry("frmretailsale_1", "R", "Sale Return Entry", "Return")},
        {Item, "mnupayrecd", "P&ayment Received", false, Admin, shows("FrmPmtRecd")},
        {Item, "mnupayissue", "Pa&yment Issue", false, Admin, {}},
        {Item, "Mnudaybook", "Day Book", true, Admin, shows("FrmDayBook")},
        {Item, "MnuSearch", "Search Stock", true, Admin, shows("FrmSearchStock_1")},

        {TopMenu, "mnurep", "&Stock Reports", true, Dashboard, {}},
        {Item, "MnuItStk", "&Item Stock", true, Admin, titled("Form30", "Item Stock")},
        {Item, "Mnuisbw", "Item Stock (Batch wise)", true, Admin,
         titled("Form30", "Item Stock (Batch wise)")},
        {Item, "mnuisedw", "Item Stock (Expiry Date wise)", true, Admin,
         titled("Form30", "Item Stock (Expiry Date wise)", expiryOptions)},
        {Item, "mnuminstk", "&Min. Stock", true, Admin,
         titled("Form30", "Minimum Item Stock Level Statement")},
        {Item, "mnushopstk", "Shop Stock", false, Admin, shows("Form40")},

        {TopMenu, "MnuPR", "Purchase Reports", true, AsDesigned, {}},
        {Item, "mnuptyled", "&Party Ledger Detailed", true, Admin, shows("Form26")},
        {Item, "mnuledcons", "&Party Ledger Consolidate", true, Admin, shows("Form31")},
        {Item, "mnupurchst", "&Purchases Statement", true, Admin, shows("Form39")},
        {Item, "mnupurchcons", "&Purchases Statement Consolidate", true, Admin, shows("Form42")},

        {TopMenu, "MnuSaleReports", "Sale Reports", true, AsDesigned, {}},
        {Item, "mnupatled", "Buyer Ledger (Retail Sale) ", true, Admin,
         titled("Form37", "Buyer Ledger (Retail Sale)")},
        {Item, "BLWS", "Buyer Ledger (Whole Sale)", false, Admin,
         titled("Form37", "Buyer Ledger (Whole Sale)")},
        {Item, "mnupatbill", "Buyer Billing", false, Admin, shows("Form33")},
        {Item, "mnuestimate", "Estimate", true, Admin, shows("Frmestimate")},
        {Item, "mnussiw", "Sale Statement Invoive Wise", true, AsDesigned, shows("frmInvoicewisesale")},
        {Item, "mnusalest", "Sale Statement Detail", true, Admin,
         titled("Form34", "Retail Sale Statement Detail")},
        {Item, "salestcons", "&Sale Statement Consolidate", true, Admin,
         titled("Form41", "Retail Sale Statement Consolidate")},
        {Item, "MnuWsdetail", "Sale Statement Detail", false, Admin,
         titled("Form34", "Whole Sale Statement Detail")},
        {Item, "MnuSaleComp", "Sale (Company wise)", true, AsDesigned, {}},

        {TopMenu, "MnuAcReports", "Accounts Reports", true, AsDesigned, {}},
        {Item, "mnudaybk", "&Day Book", true, Admin, {}},
        {Item, "mnudbrpt", "Day Book Statement", true, Admin, shows("FrmDayBokkReport")},
        {Item, "MnuTaxout", "Tax Register (Purchase)", true, Admin,
         titled("FrmGstReport", "Tax Report (Purchase)")},
        {Item, "Mnutrws", "Tax Register (Whole Sale)", true, Admin,
         titled("FrmGstReport", "Tax Report (Whole Sale)")},
        {Item, "MnuTax", "Tax Register (Retail Sale)", true, Admin,
         titled("FrmGstReport", "Tax Report (Retail Sale)")},
        {Item, "MnuTaxLedger", "Tax Ledger", true, Admin, shows("FrmTaxLedger")},
        {Item, "MnuIS", "Income Statement", true, Admin, shows("FrmIncome")},

        {TopMenu, "MnuMasterReports", "Master Reports", true, AsDesigned, {}},
        {Item, "mnuitmaster", "&Item Master", true, Admin, shows("Form36")},

        {TopMenu, "MnuMisReport", "MIS Reports", true, Dashboard, {}},
        {Item, "MnuSchH", "Schedule H - H1 - X  Report", true, Admin, shows("FrmScheduleReport")},
        {Item, "MnuPPC", "Purchase Price Comparison *", true, Admin, shows("FrmPriceCompairision")},
        {Item, "MnuSlMVIT", "Item Movement (Fast Moving/Slow Moving/ No Movement)", true, AsDesigned,
         shows("FrmItemMovement")},
        {Item, "MnuPL", "Profit and Loss", true, AsDesigned, shows("FrmPL")},

        {TopMenu, "MnuGstReports", "GST Reports", true, AsDesigned, {}},
        {Item, "MnuGSTR1", "GSTR-1 (B2B)", true, AsDesigned, shows("FrmGSTR1")},
        {Item, "mnugstrbcs", "GSTR-1 (B2CS)", true, AsDesigned, shows("FrmGstrB2CS")},
        {Item, "MnuGstrbcl", "GSTR-1 (B2CL)", false, AsDesigned, {}},
        {Item, "gstrhsncs", "GSTR-1 (HSN Code Summary)", false, AsDesigned, {}},
        {Item, "MnuGstrpP", "GSTR-1 Party wise", false, AsDesigned, {}},
        {Item, "MnuGSTR2", "GSTR-2", false, AsDesigned, {}},
        {Item, "MnuGstrpP2", "GSTR-2 Party wise", false, AsDesigned, {}},
        {Item, "MnuGstSummary", "GST Summary", false, AsDesigned, {}},
        {Item, "MnuLockInvoice", "Lock Invoice", false, AsDesigned, {}},

        {TopMenu, "mnutool", "T&ool", true, Admin, {}},
        // The administrator reaches the backup screen from here.
        {Item, "mnubackup", "Backup", true, Admin, shows("frmbackup")},
        {Item, "MNUITUPD", "Medicane Name Correction", true, Admin, shows("frmptycor")},
        {Item, "MnuBNC", "Buyer Name Correction", true, AsDesigned, shows("FrmBuyerNameCorrection")},
        {Item, "MnuDr", "Update Database", true, Admin, [] { UpdateDatabase(); }},

        {TopMenu, "MnuSecurity", "Security", true, Dashboard, {}},
        {Item, "mnuussec", "&Change Password", true, Admin, shows("FrmadminSecurity")},

        {TopItem, "mnuabout", "&About", false, Admin, shows("frmAbout")},
        {TopItem, "mnuexit", "E&xit", true, AsDesigned, {}},
    };
    return table;
}

// Menus whose visible items are set apart by separator lines.
bool separatedMenu(const QString &name)
{
    static const QStringList menus{"MnuMas", "mnutrans", "mnurep", "MnuPR", "MnuSaleReports", "MnuAcReports"};
    return menus.contains(name);
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Quarn Korvane 1.1"));
    mdi = new QMdiArea(this);
    mdi->setObjectName(QStringLiteral("MdiArea"));
    mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdi);
    databaseStatusLabel = new QLabel(this);
    databaseStatusLabel->setObjectName(QStringLiteral("lblDatabaseStatus"));
    statusBar()->addPermanentWidget(databaseStatusLabel, 1);
    buildMenus();
    FormBase::setHostWindow(this);
}

MainWindow *MainWindow::instance()
{
    if (!self) {
        self = new MainWindow;
        self->MDIForm_Load();
    }
    return self;
}

void MainWindow::showDatabaseStatus(const QString &text)
{
    databaseStatusLabel->setText(text);
}

QString MainWindow::databaseStatus() const
{
    return databaseStatusLabel->text();
}

MainWindow *MainWindow::existing()
{
    return self;
}

void MainWindow::unload()
{
    if (self) {
        self->closing = true;
        delete self.data();
    }
}

void MainWindow::buildMenus()
{
    QMenu *menu = nullptr;
    QString menuName;
    bool firstVisible = true;
    for (const MenuEntry &e : menuTable()) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        QAction *action = nullptr;
        switch (e.kind) {
        case Kind::TopMenu:
            menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menuName = name;
            firstVisible = true;
            action = menu->menuAction();
            break;
        case Kind::Item:
            if (e.visible && separatedMenu(menuName)) {
                if (!firstVisible) menu->addSeparator();
                firstVisible = false;
            }
            action = menu->addAction(caption);
            if (name == QLatin1String("mnugstrbcs")) menu->addSeparator();
            break;
        case Kind::TopItem:
            action = menuBar()->addAction(caption);
            break;
        }
        action->setObjectName(name);
        action->setVisible(e.visible);
        enabledState.insert(name, true);
        if (e.action) {
            const auto run = e.action;
            connect(action, &QAction::triggered, this, [run] { run(); });
        }
    }
    setMenuEnabled(QStringLiteral("mnuabout"), false);
    menuItem(QStringLiteral("MnuSearch"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(menuItem(QStringLiteral("mnuexit")), &QAction::triggered, this, [this] { mnuexit_Click(); });
}

QAction *MainWindow::menuItem(const QString &name) const
{
    const auto actions = findChildren<QAction *>(name);
    return actions.isEmpty() ? nullptr : actions.first();
}

void MainWindow::setMenuEnabled(const QString &name, bool enabled)
{
    if (QAction *a = menuItem(name)) {
        a->setEnabled(enabled);
        enabledState.insert(name, enabled);
    }
}

QStringList MainWindow::AllMenus()
{
    QStringList names;
    for (const MenuEntry &e : menuTable())
        names << QString::fromLatin1(e.name);
    return names;
}

const QStringList &MainWindow::SwitchedMenus()
{
    static const QStringList names = [] {
        QStringList list;
        for (const MenuEntry &e : menuTable())
            if (e.reach != Reach::AsDesigned) list << QString::fromLatin1(e.name);
        return list;
    }();
    return names;
}

const QStringList &MainWindow::UserMenus()
{
    static const QStringList names = [] {
        QStringList list;
        for (const MenuEntry &e : menuTable())
            if (e.reach == Reach::EveryRole) list << QString::fromLatin1(e.name);
        return list;
    }();
    return names;
}

void MainWindow::DisableMenus()
{
    for (const QString &name : SwitchedMenus())
        setMenuEnabled(name, false);
}

void MainWindow::EnableAdminMenus()
{
    for (const QString &name : SwitchedMenus())
        setMenuEnabled(name, true);
}

void MainWindow::EnableUserMenus()
{
    for (const QString &name : UserMenus())
        setMenuEnabled(name, true);
}

void MainWindow::MDIForm_Load()
{
    Trap::procedure(QStringLiteral("MDIForm_Load"), [this] {
        MdlKorvane::OpenConnection();
        MdlKorvane::AfterConnect();
        MdlKorvane::EntryMode.clear();
        setMenuEnabled(QStringLiteral("MnuUser"), MdlKorvane::IsAdmin());
        DisableMenus();
        if (MdlKorvane::IsAdmin())
            EnableAdminMenus();
        else
            EnableUserMenus();
    });
}

QMdiSubWindow *MainWindow::adoptDashboard(QWidget *dashboard)
{
    dashboardWindow = mdi->addSubWindow(dashboard, Qt::SubWindow | Qt::FramelessWindowHint);
    dashboardWindow->setObjectName(QStringLiteral("DashboardWindow"));
    dashboardWindow->setSystemMenu(nullptr);
    dashboardWindow->showMaximized();
    return dashboardWindow;
}

bool MainWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !closing)
        FormBase::guarded(QStringLiteral("MDIForm_Activate"), [this] { MDIForm_Activate(); });
    return QMainWindow::event(e);
}

void MainWindow::MDIForm_Activate()
{
    FrmChild_Previos *dashboard = FrmChild_Previos::instance();
    if (QMdiSubWindow *w = qobject_cast<QMdiSubWindow *>(dashboard->parentWidget())) {
        w->showMaximized();
        mdi->setActiveSubWindow(w);
        w->raise();
    }
}

void MainWindow::askExit()
{
    ExitAnswer.clear();
    const Msg::Answer a = Msg::show(QStringLiteral("Do you want to exit?"), Msg::Buttons::YesNo,
                                    Msg::Icon::Information, QStringLiteral("Exit Confirmation"));
    ExitAnswer = a == Msg::Answer::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

void MainWindow::mnuexit_Click()
{
    askExit();
    if (ExitAnswer == QLatin1String("Yes")) close();
}

void MainWindow::ShowGoodbye()
{
    Dialog::instance()->showForm();
}

void MainWindow::ShowDataFix()
{
    Form2::instance()->showForm();
}

void MainWindow::ShowPortTest()
{
    frmtest::instance()->showForm();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    if (closing) {
        e->accept();
        return;
    }
    bool leave = ExitAnswer.isEmpty() || ExitAnswer == QLatin1String("Yes");
    if (!leave) {
        MDIForm_Activate();
        askExit();
        leave = ExitAnswer == QLatin1String("Yes");
    }
    if (!leave) {
        e->ignore();
        return;
    }
    closing = true;
    e->accept();
    ProgramLauncher::current().endProgram(0);
}
