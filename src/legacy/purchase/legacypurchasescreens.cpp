/*
 * Registers both former purchase screens, so each opens by its name.
 */
#include "legacypurchasescreens.h"

void registerLegacyPurchaseScreens()
{
    registerOldestPurchaseScreen();
    registerEarlierPurchaseScreen();
}
