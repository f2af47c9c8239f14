/*
 * Makes the ledgerreports resource available and registers its seven layouts by name.
 */
#include "ledgerreportlayouts.h"
#include "platform/report/reportregistry.h"

#include <QtGlobal>

static void initLedgerLayoutResources()
{
    Q_INIT_RESOURCE(ledgerreports);
}

void registerLedgerReportLayouts()
{
    initLedgerLayoutResources();
    // Each name also forms the path: "repdaybk2" gives ":/reports/repdaybk2.json", the layout
    // ConsolidatedStatement runs with.
    for (const char *name : {"RepPartyLedgerDetailed", "repdaybk", "repdaybk2", "REPPTCONS",
                             "RepSaleInvoiceWise", "RepPl1", "PandL"})
        ReportRegistry::add(name, QStringLiteral(":/reports/%1.json").arg(QLatin1String(name)));
}
