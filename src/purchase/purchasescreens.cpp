#include "purchasescreens.h"

#include "frmbillimport.h"
#include "frmchallanmapping.h"
#include "frmdemandentry.h"
#include "billing/frmpurchwholesale.h"

#include "billing/billbook.h"
#include "core/appevents.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "platform/ui/screens.h"

#include <QLineEdit>

void registerPurchaseScreens()
{
    Screens::add("FrmPurchWholeSale",
                 [](const OpenArgs &args) { FrmPurchWholeSale::open(args.caption, args.listText); });
    FrmDemandEntry::registerScreen();
    frmChallanMapping::registerScreen();
    FrmBillImport::registerScreen();
    BillBook::recomputeAtEveryUpgrade(BillPlan::purchase());
    static bool handed = false;
    if (!handed) {
        handed = true;
        // The item master hands the name of the medicine it saved to the purchase screen's item search.
        QObject::connect(&AppEvents::instance(), &AppEvents::itemSavedForPurchase, [](const QString &name) {
            FrmPurchWholeSale::itemMasterOpener()->Text1->setText(name);
        });
        // The oldest purchase screen switches this screen's entry fields.
        QObject::connect(&AppEvents::instance(), &AppEvents::purchaseFieldsAsked,
                         [](bool on) { on ? PurchFieldsOn() : PurchFieldsOff(); });
    }
}

void PurchFieldsOn()
{
    Trap::lastError(LastErrorTitle, [] { FrmPurchWholeSale::instance()->fieldsOn(true); });
}

void PurchFieldsOff()
{
    Trap::lastError(LastErrorTitle, [] { FrmPurchWholeSale::instance()->fieldsOn(false); });
}
