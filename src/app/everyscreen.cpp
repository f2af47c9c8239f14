#include "everyscreen.h"

#include "accounts/accountsscreens.h"
#include "gst/gstscreens.h"
#include "legacy/purchase/legacypurchasescreens.h"
#include "legacy/sale/legacysalescreens.h"
#include "legacy/wholesale/legacywholesalescreens.h"
#include "masters/registermasters.h"
#include "purchase/purchasescreens.h"
#include "reports/ledgers/registerledgerreports.h"
#include "reports/stock/registerstockreports.h"
#include "sale/billprintscreens.h"
#include "sale/salescreens.h"
#include "shell/shellscreens.h"
#include "wholesale/wholesalescreens.h"

void registerEveryScreen()
{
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
}
