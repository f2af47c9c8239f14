#pragma once
#include "core/sql.h"

// The balance per medicine that the shop stock and the earlier minimum stock lists work out in their
// scratch tables: the lines in and out are first copied into repled (in: qty, out: qty1), then summed
// per medicine into repled1 and the opening stock added.
namespace ScratchBalances
{
// Copies "SELECT item_nm, <in> AS inq, <out> AS outq FROM ..." rows into repled, one row per medicine.
void copyLines(const QString &select, const Sql::Binds &binds);
// One repled1 row per medicine of repled: FNAMT in, NET_AMT out, clbal their difference plus the
// opening stock (item_stk, 0 for a name the item master lacks).
void sumPerMedicine();
} // namespace ScratchBalances
