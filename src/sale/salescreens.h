#pragma once

// Registers the retail sale subsystem's screens with the screen registry ("frmretailsale_1").
void registerSaleScreens();
