#include "englishwords.h"
#include "numbers.h"

#include <cmath>

namespace EnglishWords
{

namespace
{
// The largest whole amount the four-decimal money type of the wholesale bills holds.
constexpr qint64 MaxWhole = 922337203685477LL;
} // namespace

QString WordsOfUnit(int n)
{
    static const char *const units[] = {"",        "one",     "two",       "three",     "four",
                                        "five",    "six",     "seven",     "eight",     "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen",  "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eightteen", "nineteen"};
    return (n >= 1 && n <= 19) ? QString::fromLatin1(units[n]) : QString();
}

QString WordsOfTens(int n)
{
    static const char *const tens[] = {"twenty", "thirty",  "forty",  "fifty",
                                       "sixty",  "seventy", "eighty", "ninety"};
    QString p;
    if (n / 10 > 1) {
        p = QString::fromLatin1(tens[n / 10 - 2]);
        n %= 10;
    }
    return (p + " " + WordsOfUnit(n)).trimmed();
}

QString WordsOfHundreds(int n)
{
    QString result;
    if (n / 100 > 0) result = WordsOfUnit(n / 100) + " hundred ";
    if (n % 100 > 0) result += WordsOfTens(n % 100);
    return result.trimmed();
}

QString WordsOfNumber(qint64 n)
{
    static const struct {
        qint64 scale;
        const char *word;
    } scales[] = {{1000000000000LL, "trillion"},
                  {1000000000LL, "billion"},
                  {1000000LL, "million"},
                  {1000LL, "thousand"},
                  {1LL, ""}};
    QString result;
    for (const auto &s : scales) {
        if (n < s.scale) continue;
        const qint64 m = n / s.scale;
        if (!result.isEmpty()) result += ", ";
        result += WordsOfHundreds(int(m)) + " " + QString::fromLatin1(s.word);
        n -= m * s.scale;
    }
    return result.trimmed();
}

QString WordsOfMoney(double amount)
{
    const double d = std::floor(amount);
    QString p = WordsOfNumber(qint64(d));
    if (p.isEmpty()) p = "zero";
    p += (p == "one") ? " dollar" : " dollars";
    const qint64 c = qint64(Numbers::roundTo((amount - d) * 100, 0));
    QString q = WordsOfNumber(c);
    if (q.isEmpty()) q = "zero";
    q += (q == "one") ? " cent" : " cents";
    return p + " and " + q;
}

std::optional<qint64> wholeAmount(const QString &text)
{
    const double whole = Numbers::roundTo(Numbers::val(text), 0);
    if (!std::isfinite(whole) || std::fabs(whole) > double(MaxWhole)) return std::nullopt;
    return qint64(whole);
}

std::optional<QString> AmountInEnglishWords(const QString &text)
{
    const auto whole = wholeAmount(text);
    if (!whole) return std::nullopt;
    return WordsOfNumber(*whole);
}

} // namespace EnglishWords
