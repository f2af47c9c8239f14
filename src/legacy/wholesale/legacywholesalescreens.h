#pragma once

// The oldest wholesale screen, on its own table, registered by its name. (The earlier GST wholesale
// screen is a variant of the live one and lives with it.)
void registerLegacyWholesaleScreens();

void registerOldestWholesaleScreen();
