#include "accounts/accountsscreens.h"
#include "accounts/frmdaybokkreport.h"
#include "accounts/frmdaybook.h"
#include "accounts/frmpay.h"
#include "accounts/frmpayrecd.h"
#include "accounts/frmpmtrecd.h"
#include "accountstest.h"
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
