#pragma once

// The owner's ledgers, statements and results: the party ledger, the sale and purchase statements
// (line by line and per medicine), the supplier balances, the invoice-wise sale list, profit and loss
// and the income statement. Registers each by name so their screens can fill them.
void registerLedgerReportLayouts();
