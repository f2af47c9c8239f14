#pragma once

// Registers the ledger, statement and result screens by the names the menus open them by, and their
// layouts.
void registerLedgerReportScreens();
