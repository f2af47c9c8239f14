#pragma once
#include <QString>

// How many loose units (tablets) one pack of a medicine holds, read from its pack text: the one rule the
// counter's line sums and the shop's stock count packs with. The SQL function units_per_pack(pack)
// registered on the connection runs the same rule, so the counter and the stored lines always agree.
class PackUnits
{
  public:
    // The number after the first "X" (either case), else after the first "*", else the whole text's
    // leading number: "1X10" -> 10, "1*15" -> 15, "10" -> 10, "2*3X5" -> 5, "10X", "" and "STRIP" -> 0.
    static double units(const QString &pack);
    // The number the pack text begins with ("1X10" -> 1), as the screens write it into a line's stored
    // stock quantity (StockQty); the stock itself counts units().
    static double leadingNumber(const QString &pack);
    // The loose units the shop's stock counts in one pack: units() where the text names them, else 1 (a
    // pack that names no number, or no pack at all, is a unit of its own, as the counter prices a blank
    // pack).
    static double countedUnits(const QString &pack);
    // The same over a pack in SQL (a column or a bound value), by the same registered rule.
    static QString countedUnitsSql(const QString &pack);
};
