#include "frmpurch.h"
#include "legacypurchasescreens.h"

#include "core/appevents.h"
#include "platform/ui/screens.h"

void registerOldestPurchaseScreen()
{
    Screens::add("frmpurch", [](const OpenArgs &args) { frmpurch::open(args); });
    static bool handed = false;
    if (handed) return;
    handed = true;
    // A purchase or wholesale screen finished a sample or return bill. The handler runs after that
    // screen stored its bill, on the same connection, and keeps any error of its own to itself.
    QObject::connect(&AppEvents::instance(), &AppEvents::earlierPurchaseListTextAsked,
                     [](const QString &text) { frmpurch::selectListText(text); });
}
