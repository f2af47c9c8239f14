#include "gstscreens.h"
#include "frmgstreport.h"
#include "frmtax.h"
#include "frmtaxledger.h"

#include "platform/ui/screens.h"
#include "reports/layouts/gstreportlayouts.h"

namespace
{
// A screen shown as its menu item opens it, with the caption the item gives (the tax registers are
// chosen by it).
template <class Screen> void showScreen(const OpenArgs &args)
{
    Screen *f = Screen::instance();
    if (!args.caption.isEmpty()) f->setCaption(args.caption);
    f->showForm();
}
} // namespace

void registerGstScreens()
{
    registerGstReportLayouts();
    Screens::add(QStringLiteral("FrmGstReport"), showScreen<FrmGstReport>);
    Screens::add(QStringLiteral("FrmTax"), showScreen<FrmTax>);
    Screens::add(QStringLiteral("FrmTaxLedger"), showScreen<FrmTaxLedger>);
}
