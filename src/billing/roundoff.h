#pragma once
#include "billing/billkey.h"

#include <QString>
#include <optional>

// The special discount and the rounding amount of a finished purchase bill, one row each per bill,
// which the supplier ledgers add to the bill's total.
class RoundOff
{
  public:
    // Replaces the bill's two rows; without a special discount only its rounding row.
    static void store(const BillKey &bill, double roundAmt, std::optional<double> splDisc);
    // "0" -> ".00", 0.5 -> ".50", -0.75 -> "-.75", 1234.5 -> "1234.50".
    static QString format00(double v);
};
