#pragma once
#include "billing/billscreenconfig.h"

// The earlier GST wholesale screen: the live wholesale screen's design and book, with the bill number
// typed by the operator, its own keys and field order, the bill totals shown for every kind, and the
// bills listed by date and number.
namespace EarlierWholesaleConfig
{
BillScreenConfig config();
}
