#pragma once

// Registers the purchase screens with the screen registry, so the menus and the dashboard open them
// by name, and hands a medicine saved in the item master to the purchase screen's item search.
void registerPurchaseScreens();

// The purchase screen's entry fields on or off, loading the screen hidden when it is not loaded.
void PurchFieldsOn();
void PurchFieldsOff();
