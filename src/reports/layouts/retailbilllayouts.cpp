/*
 * Initialises the retailbills resource and registers five bill layouts from it.
 */
#include "retailbilllayouts.h"
#include "platform/report/reportregistry.h"

#include <QtGlobal>

static void initLayoutResources()
{
    Q_INIT_RESOURCE(retailbills);
}

void registerRetailBillLayouts()
{
    initLayoutResources();
    // Resource paths are case-sensitive, so each spelling here must match its JSON file exactly.
    for (const char *name : {"REPbill_1", "REPbillWOGST", "REPbill", "REPESTIMATE", "KorvaneSaleBill_4inch"})
        ReportRegistry::add(name, QStringLiteral(":/reports/%1.json").arg(QLatin1String(name)));
}
