#include "core/amountinwords.h"
#include "core/mdlkorvane.h"

#include <gtest/gtest.h>

TEST(AmountInWords, SpellsIndianGroups)
{
    const struct {
        const char *figures;
        const char *words;
    } cases[] = {
        {"0", " Only."},
        {"7", "Seven Only."},
        {"19", "Nineteen Only."},
        {"25", "Twenty five Only."},
        {"35", "Thirty five Only."},
        {"100", "One Hundreed  Only."},
        {"310", "Three Hundreed Ten Only."},
        {"1000", "One Thousands  Only."},
        {"1001", "One Thousands One Only."},
        {"20000", "Twenty Thousands  Only."},
        {"100000", "One Lak  Only."},
        {"100001", "One Lak One Only."},
        {"123456", "One Lak Twenty Three Thousands Four Hundreed Fifty Six Only."},
        {"999999", "Nine Lak Ninety Nine Thousands Nine Hundreed Ninety Nine Only."},
        {"1000000", ""},
        {"1234567.89", ""},
        {"1234.99", "One Thousands Two Hundreed Thirty Four Only."},
        {"-123", " Thousands One Hundreed Twenty Three Only."},
    };
    for (const auto &c : cases) {
        MdlKorvane::AmountFigures = c.figures;
        QString words = "left over";
        AmountInWords(words);
        EXPECT_EQ(words, QString(c.words)) << c.figures;
    }
    MdlKorvane::AmountFigures = "1234.99";
    QString w;
    AmountInWords(w);
    EXPECT_EQ(MdlKorvane::AmountFigures, "1234");
}

TEST(AmountInWords, NotANumberThrowsToTheCaller)
{
    MdlKorvane::AmountFigures = "12a";
    QString w;
    EXPECT_THROW(AmountInWords(w), std::exception);
}
