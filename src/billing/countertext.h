#pragma once
#include <QString>

// How the retail counters read what their boxes hold: which texts count as numbers, the stock a batch
// list row shows, and what the counter says about a pack without units. The figures of a line are
// BillArithmetic's.
class CounterText
{
  public:
    // What the counter is told about a pack that gives 0 units ("0", "10X"): such a line is refused.
    static constexpr const char *NoUnitsText =
        "Packing gives no units per pack. Please correct the packing of the item.";

    // The stock a batch-list row shows after its "#" (the whole text's leading number without one).
    static double listStock(const QString &batchText);
    // A text the program's number conversion takes whole: sign, digits, one point, digit grouping.
    static bool isNumeric(const QString &text);
};
