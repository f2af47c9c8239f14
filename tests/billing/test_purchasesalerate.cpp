#include "billing/purchasesalerate.h"
#include "support/korvanetest.h"

class PurchaseSaleRateRule : public KorvaneTest
{
};

// The purchase screen's save (C++) and the bill import (SQL) store the same sale rate for a line given a
// rate and an MRP: none above a positive MRP, a null counting 0.
TEST_F(PurchaseSaleRateRule, SaleRateStoredAgreesInCodeAndInSql)
{
    struct Case {
        QVariant rate, mrp;
        double stored;
    } cases[] = {
        {30.0, 35.0, 30},         {35.0, 35.0, 35},      {35.01, 35.0, 0}, {35.004, 35.0, 35.004}, {35.006, 35.0, 0}, {140.0, 0.0, 140},
        {140.0, QVariant(), 140}, {QVariant(), 35.0, 0}, {0.0, 35.0, 0},   {12.5, -1.0, 12.5},
    };
    for (const Case &c : cases) {
        const std::string at = c.rate.toString().toStdString() + " / " + c.mrp.toString().toStdString();
        EXPECT_DOUBLE_EQ(PurchaseSaleRate::stored(c.rate.toDouble(), c.mrp.toDouble()), c.stored) << at;
        const QVariant inSql = scalar(
            "SELECT " + PurchaseSaleRate::sql("r", "m") + " FROM (SELECT ? AS r, ? AS m)", {c.rate, c.mrp});
        ASSERT_FALSE(inSql.isNull()) << at;
        EXPECT_DOUBLE_EQ(inSql.toDouble(), c.stored) << at;
    }
}
