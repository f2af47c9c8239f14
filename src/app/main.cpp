#include "accounts/accountsscreens.h"
#include "core/errors.h"
#include "legacy/purchase/legacypurchasescreens.h"
#include "legacy/sale/legacysalescreens.h"
#include "legacy/wholesale/legacywholesalescreens.h"
#include "gst/gstscreens.h"
#include "masters/registermasters.h"
#include "purchase/purchasescreens.h"
#include "reports/ledgers/registerledgerreports.h"
#include "reports/stock/registerstockreports.h"
#include "sale/billprintscreens.h"
#include "sale/salescreens.h"
#include "shell/frmloginp.h"
#include "shell/shellscreens.h"
#include "wholesale/wholesalescreens.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    Trap::installUncaughtHandler();

    // Every subsystem publishes its screens before the first window opens.
    registerShellScreens();
    registerMastersScreens();
    registerSaleScreens();
    registerBillPrintScreens();
    registerPurchaseScreens();
    registerWholesaleScreens();
    registerAccountsScreens();
    registerStockReportScreens();
    registerLegacySaleScreens();
    registerLegacyPurchaseScreens();
    registerLegacyWholesaleScreens();
    registerLedgerReportScreens();
    registerGstScreens();

    // A data folder that another running Korvane works on is left alone: the start says so and ends.
    if (!frmLoginp::holdDataFolder()) return 1;
    frmLoginp::instance()->showForm();
    return app.exec();
}
