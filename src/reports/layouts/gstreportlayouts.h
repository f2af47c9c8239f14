#pragma once

// The tax register printed from its scratch table, the earlier tax register with its summary by rate,
// and the tax ledger. Registers each by name so their screens can fill them.
void registerGstReportLayouts();
