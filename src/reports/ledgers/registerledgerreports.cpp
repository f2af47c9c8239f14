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

void registerLedgerReportScreens()
{
    registerLedgerReportLayouts();
    Screens::addForm<Form26>(QStringLiteral("Form26"));
    Screens::addForm<Form37>(QStringLiteral("Form37"));
    Screens::addForm<Form34>(QStringLiteral("Form34"));
    Screens::addForm<Form39>(QStringLiteral("Form39"));
    Screens::addForm<Form41>(QStringLiteral("Form41"));
    Screens::addForm<Form42>(QStringLiteral("Form42"));
    Screens::addForm<Form31>(QStringLiteral("Form31"));
    Screens::addForm<frmInvoicewisesale>(QStringLiteral("frmInvoicewisesale"));
    Screens::addForm<FrmPL>(QStringLiteral("FrmPL"));
    Screens::addForm<FrmIncome>(QStringLiteral("FrmIncome"));
}
