#pragma once

// The two wholesale screens that came before the live one: the oldest, on its own table, and the
// earlier GST wholesale screen. Each registers itself by its name.
void registerLegacyWholesaleScreens();

void registerOldestWholesaleScreen();
void registerEarlierWholesaleScreen();
