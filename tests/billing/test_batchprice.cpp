#include "billing/batchprice.h"
#include "support/korvanetest.h"

// What a purchase line's MRP and sale rate, however a make of the program stored them, give a batch to
// sell at.
TEST(BatchPrice, TheSaleRateWithinTheMrpElseTheMrp)
{
    const struct Case {
        QVariant mrp, saleRate;
        bool priced;
        double retail;
    } cases[] = {
        {120, 100, true, 100},
        {120, 120, true, 120},
        {120, 123.45, true, 120},
        {120, 0, true, 120},
        {120, QVariant(), true, 120},
        {120, QString(), true, 120},
        {120, QString("85.05"), true, 85.05},
        {120, -5, true, 120},
        {QString("90"), 90.004, true, 90},
        {0, 50, false, 0},
        {QVariant(), 50, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mrp.toString().toStdString() + " / " + c.saleRate.toString().toStdString());
        const auto p = BatchPrice::fromLine(c.mrp, c.saleRate);
        ASSERT_EQ(p.has_value(), c.priced);
        if (p) EXPECT_DOUBLE_EQ(p->retail, c.retail);
    }
}

// A rate worked back from an MRP never counts as above it at any slab, for uneven MRPs where the paisa it
// is rounded to would carry its price with tax over the MRP; a paisa more does.
TEST(BatchPrice, TheRateWorkedBackFromTheMrpStaysWithinIt)
{
    for (double mrp : {10.04, 11.25, 30.91, 78.13, 99.99, 100.0, 123.45, 1000.01})
        for (double tax : {0.0, 5.0, 12.0, 18.0, 28.0}) {
            SCOPED_TRACE(std::to_string(mrp) + " at " + std::to_string(tax));
            const auto p = BatchPrice::fromLine(mrp, QVariant());
            ASSERT_TRUE(p);
            const double start = p->wholesaleStart(tax);
            EXPECT_FALSE(p->rateAbove(start, tax));
            EXPECT_TRUE(p->rateAbove(start + 0.01, tax));
            EXPECT_FALSE(p->rateAbove(p->retail));
            EXPECT_TRUE(p->rateAbove(mrp + 0.01));
        }
}
