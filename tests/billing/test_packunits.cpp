#include "billing/packunits.h"
#include "support/korvanetest.h"

#include "core/numbers.h"

class PackRule : public KorvaneTest
{
  protected:
    QVariant sql(const char *function, const QVariant &text)
    {
        return scalar(QStringLiteral("SELECT %1(?)").arg(QLatin1String(function)), {text});
    }
};

// The counter's line sums (C++) and the stored lines' recompute (SQL) read a pack text the same way.
TEST_F(PackRule, UnitsPerPackAgreeInCodeAndInSql)
{
    struct Case {
        const char *pack;
        double units;
    } cases[] = {
        {"10", 10}, {"1X10", 10}, {"1x10", 10},   {"1*15", 15},    {"2*3X5", 5}, // the "X" wins over a "*"
        {"10X", 0}, {"", 0},      {"STRIP", 0},   {"1 X 10", 10},  {"10's", 10},
        {"1*", 0},  {"X", 0},     {"1X2.5", 2.5}, {"1X10X20", 10},
    };
    for (const auto &c : cases) {
        const QString pack = QString::fromUtf8(c.pack);
        EXPECT_DOUBLE_EQ(PackUnits::units(pack), c.units) << c.pack;
        const QVariant inSql = sql("units_per_pack", pack);
        ASSERT_FALSE(inSql.isNull()) << c.pack;
        EXPECT_DOUBLE_EQ(inSql.toDouble(), c.units) << c.pack;
    }
    EXPECT_TRUE(sql("units_per_pack", QVariant(QMetaType::fromType<QString>())).isNull());
    EXPECT_DOUBLE_EQ(PackUnits::leadingNumber("1X10"), 1);
    EXPECT_DOUBLE_EQ(PackUnits::leadingNumber("10's"), 10);
}

// val() runs for every row of the stock and recompute statements; it reads texts as the program does.
TEST_F(PackRule, SqlValReadsTextsAsTheProgramDoes)
{
    const char *texts[] = {"10",    " 12.5 kg", "1X10",  "-3",  "+ 1 2 . 5", "-.5",   ".",  "12.",
                           "1e3",   "1D2",      "2e",    "2e+", "1.5e-2x",   "abc",   "",   "--1",
                           "1,000", "0012",     "\t7\n", "१२",  "12३",       "1e999", "-0", "3 .1 4"};
    for (const char *t : texts) {
        const QString text = QString::fromUtf8(t);
        EXPECT_DOUBLE_EQ(sql("val", text).toDouble(), Numbers::val(text)) << t;
        EXPECT_DOUBLE_EQ(PackUnits::leadingNumber(text), Numbers::val(text)) << t;
    }
    EXPECT_DOUBLE_EQ(sql("val", 12.25).toDouble(), 12.25);
    EXPECT_TRUE(sql("val", QVariant(QMetaType::fromType<QString>())).isNull());
}
