#include "gstscreens.h"
#include "frmexcel.h"
#include "frmgstr1.h"
#include "frmgstrb2cs.h"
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
    Screens::add(QStringLiteral("FrmGSTR1"), showScreen<FrmGSTR1>);
    Screens::add(QStringLiteral("FrmGstrB2CS"), showScreen<FrmGstrB2CS>);
    Screens::add(QStringLiteral("FrmExcel"), showScreen<FrmExcel>);
}
