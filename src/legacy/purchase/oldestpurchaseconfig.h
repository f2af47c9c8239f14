#pragma once
#include "billing/billscreenconfig.h"

// The oldest retail purchase screen as a bill screen of the purchase book: its names, its twelve-column
// lines grid, its six keys, the order of its line fields and its frames.
namespace OldestPurchaseConfig
{
BillScreenConfig config();

// Where the lines grid keeps a line's AutoNo.
inline constexpr int KeyColumn = 11;
} // namespace OldestPurchaseConfig
