/*
 * Registers the legacy wholesale screens by calling each one's own registration function.
 */
#include "legacywholesalescreens.h"

void registerLegacyWholesaleScreens()
{
    registerOldestWholesaleScreen();
}
