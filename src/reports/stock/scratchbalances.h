#pragma once
#include "core/sql.h"

// The balance per medicine that the shop stock and the earlier minimum stock lists work out in their
// scratch tables: what came in and went out up to the day (the shop's stock, StockMovements, in loose
// units) is first copied into repled (in: qty, out: qty1), then summed per medicine into repled1 and
// the opening stock added.
namespace ScratchBalances
{
// Copies one repled row per medicine with a line that counts up to the day whose next day :asOnNext
// binds.
void copyStock(const Sql::Binds &asOnBinds);
// One repled1 row per medicine of repled: FNAMT in, NET_AMT out, clbal their difference plus the
// opening stock (item_stk, 0 for a name the item master lacks).
void sumPerMedicine();
} // namespace ScratchBalances
