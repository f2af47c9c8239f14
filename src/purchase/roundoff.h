#pragma once
#include "billing/billkey.h"

#include <QString>

// The special discount and the rounding amount of a finished purchase bill, one row each per bill,
// which the supplier ledgers add to the bill's total.
class RoundOff {
public:
    // Replaces the bill's two rows.
    static void store(const BillKey &bill, double roundAmt, double splDisc);
    // "0" -> ".00", 0.5 -> ".50", -0.75 -> "-.75", 1234.5 -> "1234.50".
    static QString format00(double v);
};
