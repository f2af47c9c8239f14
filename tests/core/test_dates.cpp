#include "core/dates.h"

#include <gtest/gtest.h>

TEST(Dates, TypedDatesParseOnlyWhenReal)
{
    const struct {
        const char *typed;
        QDate expected;
    } cases[] = {{"13/12/2026", QDate(2026, 12, 13)}, {"01/01/2059", QDate(2059, 1, 1)},
                 {"29/02/2024", QDate(2024, 2, 29)},  {"29/02/2025", QDate()},
                 {"31/04/2026", QDate()},             {"__/__/____", QDate()},
                 {"", QDate()},                       {"5/1/26", QDate(2026, 1, 5)},
                 {"13-12-2026", QDate(2026, 12, 13)}, {"2026-12-13", QDate()}};
    for (const auto &c : cases) EXPECT_EQ(Dates::parseTyped(c.typed), c.expected) << c.typed;
}

TEST(Dates, ConvertsBetweenStoredShownAndPrinted)
{
    const QDate d(2026, 3, 7);
    EXPECT_EQ(Dates::toIso(d), "2026-03-07");
    EXPECT_EQ(Dates::fromIso("2026-03-07"), d);
    EXPECT_EQ(Dates::fromIso("2026-03-07T10:11:12"), d);
    EXPECT_EQ(Dates::show(d), "07/03/2026");
    EXPECT_EQ(Dates::onBill(d), "07/03/26");
    EXPECT_EQ(Dates::showIso("2026-03-07"), "07/03/2026");
    EXPECT_TRUE(Dates::bind(QDate()).isNull());
}

// The end of a period bounds every stored text of its last day, with or without a time, and none of the
// next: the calendar's last day too, whose next day has no four-digit year to write.
TEST(Dates, TheDayAfterAPeriodOrdersAfterEveryTextOfItsLastDay)
{
    const struct {
        QDate day;
        const char *after, *monthAfter;
    } cases[] = {
        {QDate(2026, 4, 30), "2026-05-01", "2026-05"},    {QDate(2026, 1, 31), "2026-02-01", "2026-02"},
        {QDate(2026, 12, 31), "2027-01-01", "2027-01"},   {QDate(9999, 12, 30), "9999-12-31", "9999-12~"},
        {QDate(9999, 12, 31), "9999-12-31~", "9999-12~"}, {QDate(9999, 11, 30), "9999-12-01", "9999-12"}};
    for (const auto &c : cases) {
        const QString day = Dates::toIso(c.day);
        EXPECT_EQ(Dates::dayAfter(c.day), c.after) << day.toStdString();
        EXPECT_EQ(Dates::bindDayAfter(c.day).toString(), c.after) << day.toStdString();
        EXPECT_EQ(Dates::monthAfter(c.day), c.monthAfter) << day.toStdString();
        for (const QString &stored : {day, day + " 23:59:59"})
            EXPECT_LT(stored, QString(c.after)) << stored.toStdString();
        EXPECT_LT(day.left(7), QString(c.monthAfter)) << day.toStdString();
    }
    EXPECT_TRUE(Dates::bindDayAfter(QDate()).isNull());
}

TEST(Dates, ExpiryIsTheTwentyEighthOfTheTypedMonth)
{
    const struct {
        const char *typed;
        QDate expected;
    } cases[] = {{"03/27", QDate(2027, 3, 28)}, {"03/2027", QDate(2027, 3, 28)}, {"3/2027", QDate(2027, 3, 28)},
                 {"13/2027", QDate()},          {"00/2027", QDate()},           {"", QDate()},
                 {"__/____", QDate()},          {"12/2030", QDate(2030, 12, 28)}, {"ab/2027", QDate()}};
    for (const auto &c : cases) EXPECT_EQ(Dates::parseExpiry(c.typed), c.expected) << c.typed;
    EXPECT_TRUE(Dates::isBlankExpiry("__/____"));
    EXPECT_TRUE(Dates::isBlankExpiry(""));
    EXPECT_FALSE(Dates::isBlankExpiry("03/2027"));
    EXPECT_EQ(Dates::blankPurchaseExpiry(), QDate(2059, 1, 1));
    EXPECT_EQ(Dates::showExpiry(QDate(2027, 3, 28)), "03/2027");
}
