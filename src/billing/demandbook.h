#pragma once
#include <QString>

// The medicines the counter is asked for and does not have: Ctrl+M on a bill screen puts the chosen
// medicine with the quantity asked on the demand list (`DemandEntry`) and marks it "$$" in the item list,
// so the item list shows it as demanded until the purchase side has ordered it.
namespace DemandBook
{
// Adds the medicine and quantity to the demand list and marks the medicine, in one transaction.
void add(const QString &item, double qty);
} // namespace DemandBook
