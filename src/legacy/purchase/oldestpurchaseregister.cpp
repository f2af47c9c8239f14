#include "legacypurchasescreens.h"

void registerOldestPurchaseScreen()
{
}
