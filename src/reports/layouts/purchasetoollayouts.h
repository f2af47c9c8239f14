#pragma once

// The printed forms of the purchase tools: the demand list (RepDemand). Registers each by name.
void registerPurchaseToolLayouts();
