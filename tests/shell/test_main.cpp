#include "fakescreen.h"
#include "shelltest.h"
#include "core/mdlkorvane.h"
#include "shell/frmbackup.h"
#include "shell/dashboardlists.h"
#include "shell/frmchild_previos.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWindow>

namespace
{

// The 16 entries that a role other than the administrator's gets from the role switch.
const QStringList userMenus{"MnuMas",     "mnutrans",    "MnuDemandEntry", "MnuChallan",
                            "Mnuwspe",    "mnusalewhol", "MnuSalea",       "MnuSample",
                            "mnufindep1", "mnupurchret", "mnusaleret",     "mnuaddemp",
                            "mnuparty",   "Mascomp",     "MNUITEM",        "MnuSalt"};
// The top menus the dashboard enables again for every role.
const QStringList dashboardMenus{"MnuMas", "mnutrans", "mnurep", "MnuMisReport", "MnuSecurity"};

class MainWindowTest : public ShellTest
{
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        FakeScreen::reset();
    }
    MainWindow *signedInAs(const QString &role)
    {
        addAccount("Tester", "pw", role);
        signIn("Tester", "pw");
        msg->clear();
        return MainWindow::existing();
    }
    bool enabled(const QString &name) { return MainWindow::existing()->menuEnabled(name); }
};

} // namespace

TEST_F(MainWindowTest, MenuTableHoldsEveryEntryOnce)
{
    const QStringList all = MainWindow::AllMenus();
    EXPECT_EQ(all.size(), 85);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 85);
    EXPECT_EQ(MainWindow::SwitchedMenus().size(), 64);
    EXPECT_EQ(QSet<QString>(MainWindow::UserMenus().begin(), MainWindow::UserMenus().end()),
              QSet<QString>(userMenus.begin(), userMenus.end()));
}

TEST_F(MainWindowTest, UserRoleGetsTheSixteenAndTheDashboardTopMenus)
{
    MainWindow *m = signedInAs("User");
    ASSERT_NE(m, nullptr);
    for (const QString &name : MainWindow::AllMenus()) {
        SCOPED_TRACE(name.toStdString());
        const bool switched = MainWindow::SwitchedMenus().contains(name);
        const bool expected =
            !switched ? name != "mnuabout" : userMenus.contains(name) || dashboardMenus.contains(name);
        EXPECT_EQ(enabled(name), expected);
    }
    // What the operator sees, menu by menu.
    EXPECT_TRUE(enabled("MnuIPB"));
    EXPECT_FALSE(enabled("Mnudaybook"));
    EXPECT_FALSE(enabled("MnuSearch"));
    EXPECT_FALSE(enabled("mnutool"));
    EXPECT_TRUE(enabled("mnurep"));
    EXPECT_FALSE(enabled("MnuItStk"));
    EXPECT_TRUE(enabled("MnuSlMVIT"));
    EXPECT_TRUE(enabled("MnuPL"));
    EXPECT_TRUE(enabled("mnussiw"));
    EXPECT_TRUE(enabled("MnuSaleComp"));
    EXPECT_FALSE(enabled("mnuussec"));
    EXPECT_FALSE(enabled("MnuUser"));
}

TEST_F(MainWindowTest, AdminInAnyCaseGetsEverything)
{
    for (const QString role : {"Admin", "ADMIN", "admin", "aDmIn"}) {
        SCOPED_TRACE(role.toStdString());
        MainWindow *m = signedInAs(role);
        for (const QString &name : MainWindow::SwitchedMenus())
            EXPECT_TRUE(m->menuEnabled(name)) << name.toStdString();
        MainWindow::unload();
        exec("DELETE FROM masspass WHERE [user] = 'Tester'");
    }
}

TEST_F(MainWindowTest, ABlankAroundAdminOrNoRoleIsNotTheAdministrator)
{
    for (const QString role : {" Admin", "Admin ", ""}) {
        SCOPED_TRACE(role.toStdString());
        signedInAs(role);
        EXPECT_FALSE(enabled("MnuUser"));
        EXPECT_FALSE(enabled("MnuSearch"));
        EXPECT_TRUE(enabled("MnuSalea"));
        MainWindow::unload();
        exec("DELETE FROM masspass WHERE [user] = 'Tester'");
    }
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsVisibilityAndTheOneShortcut)
{
    MainWindow *m = signedInAs("Admin");
    EXPECT_EQ(m->findChild<QMenu *>("MnuMas")->title(), "&Masters");
    EXPECT_EQ(m->menuItem("MnuSalea")->text(), "Retail S&ale Entry");
    EXPECT_EQ(m->menuItem("mnuexit")->text(), "E&xit");
    EXPECT_EQ(m->menuItem("MnuSearch")->shortcut(), QKeySequence("Ctrl+S"));
    for (const char *hidden : {"MnuDoctor", "mnuatte", "mnupayrecd", "mnupayissue", "mnushopstk", "BLWS",
                               "mnupatbill", "MnuWsdetail", "MnuGstrbcl", "MnuLockInvoice", "mnuabout"})
        EXPECT_FALSE(m->menuItem(hidden)->isVisible()) << hidden;
    int shortcuts = 0;
    for (const QString &name : MainWindow::AllMenus())
        if (!m->menuItem(name)->shortcut().isEmpty()) ++shortcuts;
    EXPECT_EQ(shortcuts, 1);
}

TEST_F(MainWindowTest, EntryItemOpensItsScreenOnceWithModeCaptionAndList)
{
    FakeScreen::registerAs("FrmPurchWholeSale");
    MainWindow *m = signedInAs("User");
    m->menuItem("MnuChallan")->trigger();
    ASSERT_TRUE(FakeScreen::isLoaded());
    FakeScreen *first = FakeScreen::existing();
    EXPECT_EQ(FakeScreen::loads, 1);
    EXPECT_EQ(FakeScreen::modeAtLoad, "P");                 // the load sees the new mode...
    EXPECT_EQ(FakeScreen::captionAtLoad, "Design Caption"); // ...but not yet the new caption
    EXPECT_EQ(first->caption(), "Purchase Challan Entry");
    EXPECT_EQ(FakeScreen::listText, "Purchase Challan Entry");
    EXPECT_EQ(MdlKorvane::EntryMode, "P");

    m->menuItem("mnupurchret")->trigger();
    EXPECT_EQ(FakeScreen::existing(), first);
    EXPECT_EQ(FakeScreen::loads, 1);
    EXPECT_EQ(first->caption(), "Purchase Return Entry");
    EXPECT_EQ(FakeScreen::listText, "Return");
    EXPECT_TRUE(FakeScreen::lastArgs.extra.value(OpenKeys::ReturnList).toBool());
    EXPECT_EQ(MdlKorvane::EntryMode, "R");
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(MainWindowTest, MenuItemsHandOverTheirCaptions)
{
    struct Case {
        const char *item, *screen, *mode, *caption, *list;
    };
    const Case cases[] = {
        {"Mnuwspe", "FrmPurchWholeSale", "P", "Whole Sale Purchase", "Whole Sale Purchase"},
        {"MnuSample", "FrmPurchWholeSale", "S", "Sample Entry", "Sample"},
        {"MnuSalea", "frmretailsale_1", "P", "Sale Entry", ""},
        {"mnufindep1", "frmretailsale_1", "E", "Estimate Entry", ""},
        {"mnusaleret", "frmretailsale_1", "R", "Sale Return Entry", "Return"},
        {"mnusalewhol", "FrmSaleWholeSale", "S", "", ""},
        {"MnuWSR", "FrmSaleWholeSale", "R", "Whole Sale Return Entry", "Return"},
        {"mnuisedw", "Form30", "", "Item Stock (Expiry Date wise)", ""},
        {"mnuminstk", "Form30", "", "Minimum Item Stock Level Statement", ""},
        {"mnupatled", "Form37", "", "Buyer Ledger (Retail Sale)", ""},
        {"mnusalest", "Form34", "", "Retail Sale Statement Detail", ""},
        {"salestcons", "Form41", "", "Retail Sale Statement Consolidate", ""},
        {"Mnutrws", "FrmGstReport", "", "Tax Report (Whole Sale)", ""},
    };
    MainWindow *m = signedInAs("Admin");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        Screens::clear();
        FakeScreen::registerAs(c.screen);
        MdlKorvane::EntryMode = "before";
        m->menuItem(c.item)->trigger();
        EXPECT_EQ(FakeScreen::lastArgs.caption, c.caption);
        EXPECT_EQ(FakeScreen::lastArgs.listText, c.list);
        EXPECT_EQ(MdlKorvane::EntryMode, *c.mode ? QString(c.mode) : QString("before"));
    }
    EXPECT_TRUE(FakeScreen::lastArgs.extra.isEmpty());
}

TEST_F(MainWindowTest, ScreenNotYetBuiltSaysSo)
{
    MainWindow *m = signedInAs("Admin");
    m->menuItem("MnuDoct")->trigger();
    EXPECT_EQ(msg->texts(), QStringList{"This screen is not available in this version of Korvane."});
}

TEST_F(MainWindowTest, EntryItemWithoutItsScreenKeepsTheModeOfTheOpenScreens)
{
    FakeScreen::registerAs("frmretailsale_1");
    MainWindow *m = signedInAs("Admin");
    m->menuItem("MnuSalea")->trigger();
    ASSERT_EQ(MdlKorvane::EntryMode, "P");
    // Neither the purchase nor the wholesale screen is registered: each item says so, the open retail
    // screen's mode stays a sale.
    for (const char *item : {"mnupurchret", "MnuSample", "MnuWSR", "mnusalewhol", "MnuChallan"}) {
        SCOPED_TRACE(item);
        msg->clear();
        m->menuItem(item)->trigger();
        EXPECT_EQ(msg->texts(), QStringList{"This screen is not available in this version of Korvane."});
        EXPECT_EQ(MdlKorvane::EntryMode, "P");
    }
    m->menuItem("mnusaleret")->trigger();
    EXPECT_EQ(MdlKorvane::EntryMode, "R");
}

TEST_F(MainWindowTest, BackupIsUnderToolForTheAdministratorOnly)
{
    MainWindow *m = signedInAs("Admin");
    QAction *backup = m->menuItem("mnubackup");
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->isVisible());
    EXPECT_TRUE(backup->isEnabled());
    EXPECT_TRUE(m->findChild<QMenu *>("mnutool")->actions().contains(backup));
    backup->trigger();
    ASSERT_TRUE(frmbackup::isLoaded());
    // A window of its own that the main window keeps below it.
    ASSERT_TRUE(frmbackup::existing()->windowHandle());
    EXPECT_EQ(frmbackup::existing()->windowHandle()->transientParent(), m->windowHandle());
    EXPECT_TRUE(msg->boxes.empty());
    MainWindow::unload();
    exec("DELETE FROM masspass WHERE [user] = 'Tester'");

    m = signedInAs("User");
    EXPECT_FALSE(m->menuEnabled("mnutool"));
    EXPECT_FALSE(m->menuEnabled("mnubackup"));
}

TEST_F(MainWindowTest, UpdateDatabaseItemRunsTheUpgrade)
{
    MainWindow *m = signedInAs("Admin");
    m->menuItem("MnuDr")->trigger();
    EXPECT_EQ(msg->texts(), QStringList{"Update database has been done."});
}

// --- Exit and the close box ---

TEST_F(MainWindowTest, CloseBoxBeforeExitEndsAtOnce)
{
    MainWindow *m = signedInAs("Admin");
    EXPECT_TRUE(m->close());
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(launcher.endedWith, 0);
}

TEST_F(MainWindowTest, ExitYesEndsWithoutASecondQuestion)
{
    MainWindow *m = signedInAs("Admin");
    msg->answer(Msg::Answer::Yes);
    m->menuItem("mnuexit")->trigger();
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Do you want to exit?");
    EXPECT_EQ(msg->boxes[0].title, "Exit Confirmation");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
    EXPECT_EQ(msg->boxes[0].buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(launcher.endedWith, 0);
}

TEST_F(MainWindowTest, ExitNoThenCloseBoxAsksEachTime)
{
    MainWindow *m = signedInAs("Admin");
    msg->answer(Msg::Answer::No);
    m->menuItem("mnuexit")->trigger();
    EXPECT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(launcher.endedWith, -1);
    EXPECT_EQ(m->ExitAnswer, "No");

    msg->answer(Msg::Answer::No);
    EXPECT_FALSE(m->close());
    EXPECT_EQ(msg->boxes.size(), 2u);
    EXPECT_EQ(launcher.endedWith, -1);

    msg->answer(Msg::Answer::Yes);
    EXPECT_TRUE(m->close());
    EXPECT_EQ(msg->texts(),
              (QStringList{"Do you want to exit?", "Do you want to exit?", "Do you want to exit?"}));
    EXPECT_EQ(launcher.endedWith, 0);
}

// --- The dashboard ---

TEST_F(MainWindowTest, DashboardButtonsFollowTheirMenuItems)
{
    const QStringList adminOnly{"CmdDB", "CmdItems", "CmdExStk", "CmdPurAdv", "CmdDbRep"};
    const QStringList everyone{"CmdItem", "CmdParty", "CmfChallan", "CmdPurchase", "CmdWS", "CmdRS"};
    for (const QString role : {"User", "Admin"}) {
        SCOPED_TRACE(role.toStdString());
        signedInAs(role);
        FrmChild_Previos *d = FrmChild_Previos::existing();
        for (const QString &b : everyone)
            EXPECT_TRUE(d->findChild<QPushButton *>(b)->isEnabled()) << b.toStdString();
        for (const QString &b : adminOnly)
            EXPECT_EQ(d->findChild<QPushButton *>(b)->isEnabled(), role == "Admin") << b.toStdString();
        MainWindow::unload();
        exec("DELETE FROM masspass WHERE [user] = 'Tester'");
    }
}

// On a 1280-pixel screen every dashboard button shows its whole caption: the row is shared by caption
// length, not in equal parts that cut "Purchase Advice" and "DayBook Report".
TEST_F(MainWindowTest, DashboardButtonsShowTheirWholeCaptionsOnANarrowScreen)
{
    signedInAs("Admin");
    MainWindow *w = MainWindow::existing();
    w->showNormal();
    w->resize(1280, 800);
    QApplication::processEvents();
    FrmChild_Previos *d = FrmChild_Previos::existing();
    for (QPushButton *b : d->findChildren<QPushButton *>()) {
        if (!b->isVisible() || !b->objectName().startsWith("Cm")) continue;
        EXPECT_GE(b->width(), b->sizeHint().width())
            << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\" is cut";
    }
}

TEST_F(MainWindowTest, DashboardButtonDoesWhatItsMenuItemDoes)
{
    FakeScreen::registerAs("frmretailsale_1");
    signedInAs("User");
    FrmChild_Previos::existing()->CmdRS->click();
    EXPECT_EQ(FakeScreen::modeAtLoad, "P");
    EXPECT_EQ(FakeScreen::existing()->caption(), "Sale Entry");
}

TEST_F(MainWindowTest, ExpiryWindowFollowsTheLongestChosenDays)
{
    struct Case {
        const char *yes; // the DFEDS codes whose choice is "Y"
        int days;
    };
    const Case cases[] = {
        {"DFEDS30", 30}, {"DFEDS30 DFEDS90", 90}, {"DFEDS120", 120}, {"DFEDS60 DFEDS30", 60}, {"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.yes);
        exec("UPDATE setup SET choice = 'N' WHERE code LIKE 'DFEDS%'");
        for (const QString &code : QString(c.yes).split(' ', Qt::SkipEmptyParts))
            exec("UPDATE setup SET choice = 'Y' WHERE code = ?", {code});
        EXPECT_EQ(DashboardLists::expiryDaysFromSetup(), c.days);
    }
    exec("UPDATE setup SET choice = 'y' WHERE code = 'DFEDS60'"); // only a capital Y counts
    exec("DELETE FROM setup WHERE code = 'DFEDS120'");
    EXPECT_EQ(DashboardLists::expiryDaysFromSetup(), 0);
}

TEST_F(MainWindowTest, F2AndF3ExportThroughTheStockReport)
{
    FakeScreen::registerAs("Form30");
    exec("UPDATE setup SET choice = 'Y' WHERE code = 'DFEDS90'");
    signedInAs("Admin");
    FrmChild_Previos *d = FrmChild_Previos::existing();
    activate(MainWindow::existing());
    d->CmdItem->setFocus();

    QTest::keyClick(d->CmdItem, Qt::Key_F2);
    EXPECT_EQ(FakeScreen::lastArgs.caption, "Item Stock (Expiry Date wise)");
    EXPECT_EQ(FakeScreen::lastArgs.extra.value(OpenKeys::ExpiryDays).toInt(), 90);
    EXPECT_TRUE(FakeScreen::lastArgs.extra.value(OpenKeys::Export).toBool());
    EXPECT_EQ(FakeScreen::ExportRequestAtOpen, "Y");

    QTest::keyClick(d->CmdItem, Qt::Key_F3);
    EXPECT_EQ(FakeScreen::lastArgs.caption, "Minimum Item Stock Level Statement");
    EXPECT_EQ(FakeScreen::lastArgs.extra.value(OpenKeys::ExpiryDays).toInt(), 30);
    EXPECT_EQ(FakeScreen::ExportRequestAtOpen, "Y");
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(MainWindowTest, ExportWithoutTheStockReportLeavesNoRequestBehind)
{
    signedInAs("Admin");
    FrmChild_Previos::existing()->Command1_Click();
    EXPECT_EQ(msg->texts(), QStringList{"This screen is not available in this version of Korvane."});
    EXPECT_TRUE(MdlKorvane::ExportRequest.isEmpty());
}

// F2 and F3 are offered to every role by the legend, and do what they offer for every role: the stock
// report is asked for its spreadsheet, and nothing is left unsaid or undone.
TEST_F(MainWindowTest, F2AndF3ExportForEveryRole)
{
    const struct {
        Qt::Key key;
        const char *list;
    } keys[] = {{Qt::Key_F2, "Item Stock (Expiry Date wise)"},
                {Qt::Key_F3, "Minimum Item Stock Level Statement"}};
    for (const QString role : {"User", "Admin"}) {
        FakeScreen::registerAs("Form30");
        signedInAs(role);
        FrmChild_Previos *d = FrmChild_Previos::existing();
        activate(MainWindow::existing());
        for (const auto &k : keys) {
            SCOPED_TRACE(role.toStdString() + " " + k.list);
            FakeScreen::reset();
            d->CmdItem->setFocus();
            QTest::keyClick(d->CmdItem, k.key);
            EXPECT_EQ(FakeScreen::lastArgs.caption, k.list);
            EXPECT_TRUE(FakeScreen::lastArgs.extra.value(OpenKeys::Export).toBool());
            EXPECT_EQ(FakeScreen::ExportRequestAtOpen, "Y");
            EXPECT_EQ(msg->texts(), QStringList{});
        }
        MainWindow::unload();
        exec("DELETE FROM masspass WHERE [user] = 'Tester'");
    }
}
