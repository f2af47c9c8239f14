#include "billing/billarithmetic.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Two figures equal to the paisa.
bool samePaise(double a, double b)
{
    return std::llround(a * 100) == std::llround(b * 100);
}
} // namespace

TEST(BillArithmetic, TaxHalvesAddUpToTheTaxShown)
{
    const struct {
        double tax, cgst, sgst;
    } cases[] = {
        {43.21, 21.60, 21.61},   // a half of 21.605 goes to the even paisa, the state half takes the rest
        {44.61, 22.30, 22.31},   // 22.305
        {10.25, 5.12, 5.13},     // 5.125
        {3.6144, 1.80, 1.81},    // three lines of 1.2048: the tax shown is 3.61
        {45.55, 22.78, 22.77},   // 22.775 rounds up to the even 22.78
        {0.01, 0.00, 0.01},
        {90, 45, 45},
        {-43.21, -21.60, -21.61}, // a return
        {0, 0, 0},
    };
    for (const auto &c : cases) {
        const auto h = BillArithmetic::taxHalves(c.tax);
        EXPECT_TRUE(samePaise(h.cgst, c.cgst)) << c.tax << " cgst " << h.cgst;
        EXPECT_TRUE(samePaise(h.sgst, c.sgst)) << c.tax << " sgst " << h.sgst;
        const double shown = std::round(c.tax * 100) / 100;
        EXPECT_TRUE(samePaise(h.cgst + h.sgst, shown)) << c.tax;
    }
}

TEST(BillArithmetic, SlabPartsAddUpToTheWholeShown)
{
    const struct {
        QList<double> parts;
        QList<double> shown;
    } cases[] = {
        // Each slab alone rounds down; together they make a paisa more, which goes to the slab
        // whose rounding moved it most (the first of equals).
        {{0.125, 0.125}, {0.13, 0.12}},
        {{1.2048, 2.4096, 0.0}, {1.20, 2.41, 0.0}},
        {{1.004, 1.004, 1.004}, {1.01, 1.00, 1.00}},
        {{0.333, 0.333, 0.334}, {0.33, 0.33, 0.34}},
        {{-0.125, -0.125}, {-0.13, -0.12}},
        {{5.555, 4.445}, {5.56, 4.44}},
        {{}, {}},
    };
    for (const auto &c : cases) {
        const QList<double> got = BillArithmetic::partsToPaise(c.parts);
        ASSERT_EQ(got.size(), c.shown.size());
        double whole = 0, sum = 0;
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(samePaise(got[i], c.shown[i])) << i << ": " << got[i];
            EXPECT_LE(std::abs(got[i] - c.parts[i]), 0.01 + 1e-9);
            whole += c.parts[i];
            sum += got[i];
        }
        EXPECT_TRUE(samePaise(sum, std::round(whole * 100) / 100)) << sum;
    }
}

TEST(BillArithmetic, DiscountWithinTheLineIsAllowed)
{
    const struct {
        double per, amount, lineAmount;
        bool allowed;
    } cases[] = {
        {0, 0, 100, true},
        {10, 10, 100, true},
        {100, 100, 100, true},
        {100.01, 100.01, 100, false},
        {-1, -1, 100, false},
        {14122026, 2824405.20, 20, false}, // a return line typed with a run-away per cent
        {10, -2, -20, true},                // a return's discount has the return's sign
        {10, 2, -20, false},
        {0, 60, 50, false},                 // taken on the MRP, more than the rate's amount
        {0, 5, 0, false},
        {std::nan(""), 0, 100, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BillArithmetic::discountAllowed(c.per, c.amount, c.lineAmount), c.allowed)
            << c.per << " " << c.amount << " of " << c.lineAmount;
}
