#include "legacysalescreens.h"

#include "core/appevents.h"
#include "platform/ui/screens.h"

namespace
{

template <class Screen> void add(const char *name)
{
    Screens::add(QString::fromLatin1(name), [](const OpenArgs &args) {
        Screen *f = Screen::instance();
        if (!args.caption.isEmpty()) f->setCaption(args.caption);
        f->showForm();
    });
}

} // namespace

void registerLegacySaleScreens()
{
    add<frmretailsale>("frmretailsale");
    add<frmretailsale_new>("frmretailsale_new");
    add<frmretailsale_1Previous>("frmretailsale_1Previous");
    add<FrmRetailsale_1Previous_1>("FrmRetailsale_1Previous_1");
    static bool wired = false;
    if (!wired) {
        QObject::connect(&AppEvents::instance(), &AppEvents::saleBrowseButtonsAsked,
                         [] { MdlKorvane::RetailSaleBrowseButtons(); });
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
