#include "registerledgerreports.h"
#include "form26.h"
#include "form31.h"
#include "form34.h"
#include "form37.h"
#include "form39.h"
#include "form41.h"
#include "form42.h"
#include "frmincome.h"
#include "frminvoicewisesale.h"
#include "frmpl.h"

#include "platform/ui/screens.h"
#include "reports/layouts/ledgerreportlayouts.h"

namespace
{
// A report dialog shown as its menu item opens it: the caption the item gives chooses its report.
template <class Screen> void showScreen(const OpenArgs &args)
{
    Screen *f = Screen::instance();
    if (!args.caption.isEmpty()) f->setCaption(args.caption);
    f->showForm();
}
} // namespace

void registerLedgerReportScreens()
{
    registerLedgerReportLayouts();
    Screens::add(QStringLiteral("Form26"), showScreen<Form26>);
    Screens::add(QStringLiteral("Form37"), showScreen<Form37>);
    Screens::add(QStringLiteral("Form34"), showScreen<Form34>);
    Screens::add(QStringLiteral("Form39"), showScreen<Form39>);
    Screens::add(QStringLiteral("Form41"), showScreen<Form41>);
    Screens::add(QStringLiteral("Form42"), showScreen<Form42>);
    Screens::add(QStringLiteral("Form31"), showScreen<Form31>);
    Screens::add(QStringLiteral("frmInvoicewisesale"), showScreen<frmInvoicewisesale>);
    Screens::add(QStringLiteral("FrmPL"), showScreen<FrmPL>);
    Screens::add(QStringLiteral("FrmIncome"), showScreen<FrmIncome>);
}
