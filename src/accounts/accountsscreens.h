#pragma once

// Registers the day book and payment screens by name, so the menus and the dashboard open them.
void registerAccountsScreens();
