#pragma once

// Registers the opener of every master screen by its name (Screens::open("frmitemNew", ...)), so the
// main window, the dashboard and the billing screens open them without knowing them.
void registerMastersScreens();
