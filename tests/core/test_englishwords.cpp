#include "core/englishwords.h"

#include <gtest/gtest.h>

TEST(EnglishWords, SpellsWholeAmountsOnTheInternationalScale)
{
    const struct {
        const char *typed;
        const char *words;
    } cases[] = {
        {"21", "twenty one"},
        {"342", "three hundred forty two"},
        {"100000", "one hundred thousand"},
        {"1000001", "one million, one"},
        {"1234567", "one million, two hundred thirty four thousand, five hundred sixty seven"},
        {"18", "eightteen"},
        {"118", "one hundred eightteen"},
        {"40", "forty"},
        {"300", "three hundred"},
        {"1000", "one thousand"},
        {"2.5", "two"},
        {"3.5", "four"},
        {"0.4", ""},
        {"-25", ""},
        {"12,345", "twelve"},
        {"abc", ""},
        {"1000000000000", "one trillion"},
        {"922337203685477",
         "nine hundred twenty two trillion, three hundred thirty seven billion, two hundred three "
         "million, six hundred eighty five thousand, four hundred seventy seven"},
    };
    for (const auto &c : cases) {
        const auto words = EnglishWords::AmountInEnglishWords(c.typed);
        ASSERT_TRUE(words.has_value()) << c.typed;
        EXPECT_EQ(*words, QString(c.words)) << c.typed;
    }
    EXPECT_FALSE(EnglishWords::AmountInEnglishWords("922337203685478").has_value());
}

TEST(EnglishWords, MoneyWordsNameDollarsAndCents)
{
    EXPECT_EQ(EnglishWords::WordsOfMoney(1), "one dollar and zero cents");
    EXPECT_EQ(EnglishWords::WordsOfMoney(0), "zero dollars and zero cents");
    EXPECT_EQ(EnglishWords::WordsOfMoney(2.01), "two dollars and one cent");
    EXPECT_EQ(EnglishWords::WordsOfMoney(-5), "zero dollars and zero cents");
}
