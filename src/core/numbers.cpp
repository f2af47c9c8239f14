#include "numbers.h"
#include "sqlfunctions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Numbers
{

double val(const QString &text)
{
    // The same byte reader as the SQL val(), so the program and its statements read a text alike.
    const QByteArray utf8 = text.toUtf8();
    return SqlFunctions::val(utf8.constData(), utf8.size());
}

double roundTo(double value, int places)
{
    if (!std::isfinite(value)) return value;
    // Called for every row of the stock and money sums (SQL round()), so it works in fixed buffers: no
    // allocation, one correctly rounded print of the value, and the kept digits divided back exactly
    // (an integer below 2^53 over an exact power of ten is the double nearest the decimal result).
    // A whole number is its own rounding to any number of decimals.
    if (places >= 0 && value == std::trunc(value)) return value;
    // The decimal form of the value, as 15 significant digits in scientific notation: d.dddddddddddddde±x.
    char buf[40];
    const auto printed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const char *p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[15];
    digits[0] = p[0];
    std::memcpy(digits + 1, p + 2, 14);
    const char *e = p + 17; // after the 'e'
    if (*e == '+') ++e;
    int exponent = 0;
    std::from_chars(e, printed.ptr, exponent);
    // Position of the last kept digit: the digit with weight 10^-places.
    const int keep = exponent + places + 1; // digits kept from the left
    if (keep <= 0) {
        // Everything is below half a unit of the last place, or exactly half when keep == 0.
        if (keep == 0) {
            bool over = digits[0] > '5';
            if (digits[0] == '5')
                for (int i = 1; i < 15 && !over; ++i)
                    over = digits[i] != '0';
            if (over) return (negative ? -1.0 : 1.0) * std::pow(10.0, -places);
        }
        return 0.0;
    }
    if (keep >= 15) return value;
    const char first = digits[keep];
    bool restNonZero = false;
    for (int i = keep + 1; i < 15 && !restNonZero; ++i)
        restNonZero = digits[i] != '0';
    std::uint64_t m = 0;
    for (int i = 0; i < keep; ++i)
        m = m * 10 + std::uint64_t(digits[i] - '0');
    bool up = first > '5' || (first == '5' && restNonZero);
    if (first == '5' && !restNonZero) up = (m % 2) == 1; // exact half: to even
    if (up) m += 1;
    static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double r;
    if (places >= 0 && places <= 22)
        r = double(m) / tens[places];
    else if (places < 0 && -places <= 22)
        r = double(m) * tens[-places];
    else
        r = double(m) * std::pow(10.0, -places);
    return negative ? -r : r;
}

QString fixed2(double value)
{
    return QString::number(round2(value), 'f', 2);
}

} // namespace Numbers
