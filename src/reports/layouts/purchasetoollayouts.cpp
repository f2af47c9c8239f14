/*
 * Registers one layout, RepDemand, from the purchasetools resource.
 */
#include "purchasetoollayouts.h"
#include "platform/report/reportregistry.h"

#include <QtGlobal>

static void initLayoutResources()
{
    // Without this call a linker may drop resources compiled into a static library.
    Q_INIT_RESOURCE(purchasetools);
}

void registerPurchaseToolLayouts()
{
    initLayoutResources();
    ReportRegistry::add(QStringLiteral("RepDemand"), QStringLiteral(":/reports/RepDemand.json"));
}
