#include "legacypurchasescreens.h"

#include "frmpurchwholesale081017.h"

#include "platform/ui/screens.h"

void registerEarlierPurchaseScreen()
{
    Screens::add("FrmPurchWholeSale081017",
                 [](const OpenArgs &args) { FrmPurchWholeSale081017::open(args.caption, args.listText); });
}
