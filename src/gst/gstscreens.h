#pragma once

// Publishes the tax registers, the tax ledger and the GSTR-1 screens by name for the menus.
void registerGstScreens();
