#include "accounts/accountsscreens.h"
#include "accounts/frmdaybokkreport.h"
#include "accounts/frmdaybook.h"
#include "accounts/frmpay.h"
#include "accounts/frmpayrecd.h"
#include "accounts/frmpmtrecd.h"
#include "accountstest.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/screens.h"

#include <functional>

// The menus and the dashboard open these screens by the names they were given.
TEST_F(KorvaneTest, AccountsScreensOpenByTheirMenuNames)
{
    registerAccountsScreens();
    struct Case {
        const char *name;
        std::function<QWidget *()> existing;
        const char *caption;
    } cases[] = {
        {"FrmDayBook", [] { return static_cast<QWidget *>(FrmDayBook::existing()); }, "Day Book"},
        {"FrmPmtRecd", [] { return static_cast<QWidget *>(FrmPmtRecd::existing()); }, "Payment Received"},
        {"FrmDayBokkReport", [] { return static_cast<QWidget *>(FrmDayBokkReport::existing()); },
         "Day Book Statement"},
        {"frmpay", [] { return static_cast<QWidget *>(frmpay::existing()); }, "Payment Issue"},
        {"frmpayrecd", [] { return static_cast<QWidget *>(frmpayrecd::existing()); }, "Payment Receive"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(Screens::open(c.name)) << c.name;
        QWidget *w = c.existing();
        ASSERT_TRUE(w) << c.name;
        EXPECT_TRUE(w->isVisible()) << c.name;
        EXPECT_EQ(w->windowTitle(), c.caption);
    }
    EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
    Screens::clear();
}

// Tab walks each entry screen's fields in the order they stand on it (the bank boxes of the day book
// wait, locked, until "Bank" is chosen).
TEST_F(KorvaneTest, AccountsTabFollowsTheFieldsAsTheyStand)
{
    MdlKorvane::LoginRole = "Admin";
    exec("INSERT INTO party (emp_id) VALUES ('Cipla Agencies')");
    struct Screen {
        const char *name;
        std::function<FormBase *()> open;
        const char *first;
        QStringList walk;
    } screens[] = {
        {"FrmDayBook",
         [] { return FrmDayBook::instance(); },
         "text2",
         {"text2", "List1", "LstCashBank", "dcHead", "TxtAmount", "TxtRemark", "Command8", "VsFlex"}},
        {"frmpay",
         [] {
             auto *f = frmpay::instance();
             f->cmdadd->click();
             f->Txtdt->setText("05/04/2024");
             f->DC1party->setBoundText("Cipla Agencies");
             return f;
         },
         "Txtdt",
         {"Txtdt", "DC1party", "txtnet_amt", "cmdsave", "cmdcan"}},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.name);
        FormBase *f = s.open();
        activate(f);
        QWidget *start = f->findChild<QWidget *>(s.first);
        ASSERT_TRUE(start);
        start->setFocus(Qt::TabFocusReason);
        QStringList seen{focusName()};
        while (seen.size() < s.walk.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << focusName();
        }
        EXPECT_EQ(seen, s.walk);
        f->unload();
        settle();
    }
}
