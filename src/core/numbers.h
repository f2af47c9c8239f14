#pragma once
#include <QString>

// Numbers as the shop's figures need them.
namespace Numbers {

// The leading number of a text, blanks skipped, 0 when there is none: "1X10" -> 1, " 12.5 kg" -> 12.5.
double val(const QString &text);

// Rounds to `places` decimals, half to even on the value's decimal form (15 significant digits), so
// 0.125 -> 0.12, 0.135 -> 0.14 and 2.675 -> 2.68 whatever the binary value underneath.
double roundTo(double value, int places);
inline double round2(double value) { return roundTo(value, 2); }

// "12.50": two decimals, no group separators.
QString fixed2(double value);

} // namespace Numbers
