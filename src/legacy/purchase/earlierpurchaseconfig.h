#pragma once
#include "billing/billscreenconfig.h"

// The earlier purchase screen as one bill screen of the purchase family: the live purchase screen's
// book, lines grid, keys and frames, with what this screen does its own way.
namespace EarlierPurchaseConfig
{
BillScreenConfig config();
} // namespace EarlierPurchaseConfig
