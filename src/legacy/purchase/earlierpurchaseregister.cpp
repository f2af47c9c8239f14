#include "legacypurchasescreens.h"

void registerEarlierPurchaseScreen()
{
}
