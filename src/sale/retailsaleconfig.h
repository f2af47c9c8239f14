#pragma once
#include "billing/billscreenconfig.h"

// The retail counter screen as one bill screen of the family: its book (retail lines of `sale`), its
// lines grid, its frames and keys.
namespace RetailSaleConfig
{
// The columns of the counter's lines grid.
enum Column {
    ColDate,
    ColBillNo,
    ColParty,
    ColItem,
    ColBatch,
    ColExpiry,
    ColQty,
    ColFree,
    ColMrp,
    ColRate,
    ColAmount,
    ColTaxPer,
    ColTaxAmt,
    ColAutoNo,
    ColNet,
    ColumnCount
};

BillScreenConfig config();
} // namespace RetailSaleConfig
