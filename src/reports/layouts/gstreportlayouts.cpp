/*
 * Initialises the gstlayouts resource, then registers each tax layout under its JSON file's base
 * name.
 */
#include "gstreportlayouts.h"
#include "platform/report/reportregistry.h"

#include <QtGlobal>

// Kept at global scope because Q_INIT_RESOURCE does not work inside a namespace.
static void initGstLayoutResources()
{
    Q_INIT_RESOURCE(gstlayouts);
}

void registerGstReportLayouts()
{
    initGstLayoutResources();
    for (const char *name : {"RptGstLedger", "Reptaxreport", "repdaybk1"})
        ReportRegistry::add(name, QStringLiteral(":/reports/%1.json").arg(QLatin1String(name)));
}
