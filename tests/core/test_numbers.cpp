#include "core/numbers.h"

#include <gtest/gtest.h>

TEST(Numbers, ValReadsTheLeadingNumber)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {{"1X10", 1},     {"10", 10},       {"  12 34", 1234}, {"", 0},     {"X10", 0},
                 {"-5.5kg", -5.5}, {"1*15", 1},     {"2.5e2", 250},    {".5", 0.5}, {"15'S", 15},
                 {"+7", 7},        {"3.", 3},       {"abc", 0},        {"-", 0},    {"1e", 1}};
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(Numbers::val(c.text), c.value) << c.text;
}

TEST(Numbers, RoundsHalfToEvenOnTheDecimalForm)
{
    const struct {
        double value;
        int places;
        double expected;
    } cases[] = {{0.125, 2, 0.12},   {0.135, 2, 0.14},   {2.675, 2, 2.68},   {1.005, 2, 1.00},
                 {-0.125, 2, -0.12}, {-2.675, 2, -2.68}, {20.085, 2, 20.08}, {2.5, 0, 2},
                 {3.5, 0, 4},        {-2.5, 0, -2},      {0.004, 2, 0},      {0.005, 2, 0},
                 {0.015, 2, 0.02},   {1234.5678, 2, 1234.57}, {0.1 + 0.2, 2, 0.3}, {150.6, 0, 151},
                 {100.40 + 50.20, 0, 151}, {17.844, 2, 17.84}, {0, 2, 0},
                 // whole numbers, six places (the stock sums), half a unit of the last place and below it
                 {1673, 6, 1673},    {-40, 6, -40},      {1e15 + 1, 2, 1e15 + 1}, {10.0 / 3, 6, 3.333333},
                 {0.0000005, 6, 0},  {0.00000051, 6, 0.000001}, {-0.0000015, 6, -0.000002},
                 {2.5 / 3 * 3, 9, 2.5}, {1234.5, -1, 1230}, {1235, -1, 1240}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Numbers::roundTo(c.value, c.places), c.expected) << c.value << " @" << c.places;
}

TEST(Numbers, Fixed2ShowsTwoDecimals)
{
    EXPECT_EQ(Numbers::fixed2(12.5), "12.50");
    EXPECT_EQ(Numbers::fixed2(2.675), "2.68");
    EXPECT_EQ(Numbers::fixed2(-0.125), "-0.12");
}
