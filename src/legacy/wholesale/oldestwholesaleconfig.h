#pragma once
#include "billing/billscreenconfig.h"

// The oldest wholesale screen "Whole Sale" as a bill screen of the billing core: its book of the older
// table `WholeSale`, the 21 columns of its lines grid, its keys (F2 to F7), the order Enter takes through
// its fields and its key legends.
namespace OldestWholesaleConfig
{
BillScreenConfig config();
// A stored value as the boxes and the grid show it: a number in plain figures of up to 15 significant
// digits (0.1 + 0.2 shows 0.3), any other value as stored, null as empty.
QString shownValue(const QSqlRecord &r, const char *column);
// The column of the lines grid that holds the line's net amount (its total is the bill's own).
constexpr int NetColumn = 16;
} // namespace OldestWholesaleConfig
