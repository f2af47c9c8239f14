#include "billarithmetic.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BillArithmetic {

TaxHalves taxHalves(double tax)
{
    const double shown = Numbers::round2(tax);
    const double cgst = Numbers::round2(shown / 2);
    return {cgst, Numbers::round2(shown - cgst)};
}

QList<double> partsToPaise(const QList<double> &parts)
{
    QList<double> shown;
    double whole = 0;
    for (double p : parts) {
        shown << Numbers::round2(p);
        whole += p;
    }
    // Whole paise left over (positive) or taken too many (negative) by rounding each part on its own.
    const double shownSum = std::accumulate(shown.begin(), shown.end(), 0.0);
    long long left = std::llround((Numbers::round2(whole) - shownSum) * 100);
    if (left == 0) return shown;
    QList<int> order(parts.size());
    std::iota(order.begin(), order.end(), 0);
    // How far rounding moved each part down (positive) or up (negative).
    auto moved = [&](int i) { return parts[i] - shown[i]; };
    const double step = left > 0 ? 0.01 : -0.01;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return left > 0 ? moved(a) > moved(b) : moved(a) < moved(b);
    });
    for (int i = 0; left != 0 && i < order.size(); ++i, left += left > 0 ? -1 : 1)
        shown[order[i]] = Numbers::round2(shown[order[i]] + step);
    return shown;
}

bool discountAllowed(double discPer, double discAmt, double amount)
{
    if (!std::isfinite(discPer) || !std::isfinite(discAmt)) return false;
    if (discPer < 0 || discPer > 100) return false;
    // A discount takes away from the line, never adds to it: a sale's discount is not below 0, a
    // return's not above it.
    if (discAmt != 0 && (discAmt < 0) != (amount < 0)) return false;
    // A paisa's worth of binary noise is no discount above the amount.
    return std::abs(discAmt) <= std::abs(amount) + 1e-9;
}

} // namespace BillArithmetic
