#pragma once

// The printed forms of the counter: the GST bill, the bill without GST, the bill with the tax table,
// the estimate and the 4-inch slip. Registers each by name so the print screens can fill them.
void registerRetailBillLayouts();
