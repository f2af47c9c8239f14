#pragma once

// Registers the wholesale screen by name for the menus and the dashboard.
void registerWholesaleScreens();
