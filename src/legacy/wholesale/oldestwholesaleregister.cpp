#include "legacywholesalescreens.h"

void registerOldestWholesaleScreen()
{
}
