#include "legacywholesalescreens.h"

void registerLegacyWholesaleScreens()
{
    registerOldestWholesaleScreen();
    registerEarlierWholesaleScreen();
}
