/*
 * Initialises the stockreports resource and registers eight layouts by name.
 */
#include "stockreportlayouts.h"
#include "platform/report/reportregistry.h"

#include <QtGlobal>

static void initStockLayoutResources()
{
    Q_INIT_RESOURCE(stockreports);
}

void registerStockReportLayouts()
{
    initStockLayoutResources();
    // Renaming an entry changes both its registry key and its path, so the JSON file and the
    // screens naming it must follow.
    for (const char *name : {"RepItemStock_New", "REPITEMCONSOther", "REPITEMCONS", "REPMINSTK", "repmasitem",
                             "RepDSch", "RptPriceCompairision", "itemmoving"})
        ReportRegistry::add(name, QStringLiteral(":/reports/%1.json").arg(QLatin1String(name)));
}
