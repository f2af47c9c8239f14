#pragma once

// Registers the wholesale screen by name for the menus and the dashboard.
void registerWholesaleScreens();

// The earlier GST wholesale screen, a variant of the live one; registered with it.
void registerEarlierWholesaleScreen();
