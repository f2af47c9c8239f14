/*
 * Ties the earlier retail sale screens to their names and lets code elsewhere reach the oldest
 * one, by an application event or through the MdlKorvane routines, both of which end in the one
 * frmretailsale instance.
 */
#include "legacysalescreens.h"

#include "core/appevents.h"
#include "core/errors.h"
#include "platform/ui/screens.h"

void registerLegacySaleScreens()
{
    Screens::addForm<frmretailsale>("frmretailsale");
    Screens::addForm<frmretailsale_new>("frmretailsale_new");
    Screens::addForm<frmretailsale_1Previous>("frmretailsale_1Previous");
    Screens::addForm<FrmRetailsale_1Previous_1>("FrmRetailsale_1Previous_1");
    // Kept across calls, so a second registration does not connect the events again and run each
    // handler twice per signal.
    static bool wired = false;
    if (!wired) {
        QObject::connect(&AppEvents::instance(), &AppEvents::saleBrowseButtonsAsked, [] {
            Trap::lastError(LastErrorTitle, [] { MdlKorvane::RetailSaleBrowseButtons(); });
        });
        QObject::connect(&AppEvents::instance(), &AppEvents::saleFieldsOffAsked,
                         [] { MdlKorvane::RetailSaleFieldsOff(); });
        wired = true;
    }
}

namespace MdlKorvane
{
void RetailSaleFieldsOn()
{
    frmretailsale::instance()->FieldsOn();
}
void RetailSaleFieldsOff()
{
    frmretailsale::instance()->FieldsOff();
}
void RetailSaleEditButtons()
{
    frmretailsale::instance()->EditButtons();
}
void RetailSaleBrowseButtons()
{
    frmretailsale::instance()->BrowseButtons();
}
} // namespace MdlKorvane
