/*
 * Registers the two wholesale bill layouts from the wholesalebills resource.
 */
#include "wholesalebilllayouts.h"
#include "platform/report/reportregistry.h"

#include <QtGlobal>

static void initLayoutResources()
{
    Q_INIT_RESOURCE(wholesalebills);
}

void registerWholesaleBillLayouts()
{
    // Comes first so that the ":/reports/" paths registered below can be resolved.
    initLayoutResources();
    for (const char *name : {"gstbill_P", "gstbill_L"})
        ReportRegistry::add(name, QStringLiteral(":/reports/%1.json").arg(QLatin1String(name)));
}
