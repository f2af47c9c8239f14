#pragma once

// The wholesale GST bill layouts gstbill_P (portrait) and gstbill_L (landscape).
void registerWholesaleBillLayouts();
