#pragma once
#include "billing/billscreenconfig.h"

// The purchase screen as one bill screen of the family: its book (every `purch` line, bills per
// supplier), its lines grid, its frames and keys. The wholesale screen is the same screen class with
// a configuration of its own.
namespace PurchaseConfig
{
BillScreenConfig purchase();
} // namespace PurchaseConfig
