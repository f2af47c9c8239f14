#pragma once
#include "billing/billscreenconfig.h"

// The wholesale screen: the purchase screen's design over the wholesale book of `sale` (buyers from
// `masemp`, bill numbers from the shop's one sequence), with its own keys, grid and texts.
namespace WholesaleConfig
{
BillScreenConfig config();
}
