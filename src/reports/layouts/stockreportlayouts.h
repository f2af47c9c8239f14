#pragma once

// The owner's stock and item lists: item stock, batch and expiry stock, shop stock, minimum stock, the
// item master list, the drug-schedule register, the purchase price comparison and the item movement.
// Registers each by name so their screens can fill them.
void registerStockReportLayouts();
