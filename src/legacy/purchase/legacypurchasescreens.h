#pragma once

// The two purchase screens that came before the live one: the oldest retail purchase screen and the
// earlier copy of the purchase screen. Each registers itself by its name.
void registerLegacyPurchaseScreens();

void registerOldestPurchaseScreen();
void registerEarlierPurchaseScreen();
