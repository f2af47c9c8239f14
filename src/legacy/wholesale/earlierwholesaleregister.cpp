/*
 * Defines the earlier wholesale screen's registration call; its body registers nothing.
 */
#include "legacywholesalescreens.h"

void registerEarlierWholesaleScreen()
{
}
