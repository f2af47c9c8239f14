#include "numbers.h"
#include "sqlfunctions.h"

#include <cmath>
#include <string>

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
    // The decimal form of the value, as 15 significant digits in scientific notation.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string s(buf);
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const auto ePos = s.find('e');
    const int exponent = std::stoi(s.substr(ePos + 1));
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2); // 15 digits, the point after the first
    // Position of the last kept digit: the digit with weight 10^-places.
    const int keep = exponent + places + 1; // digits kept from the left
    if (keep <= 0) {
        // Everything is below half a unit of the last place, or exactly half when keep == 0.
        if (keep == 0) {
            const bool over = digits[0] > '5' ||
                              (digits[0] == '5' && digits.find_first_not_of('0', 1) != std::string::npos);
            if (over) return (negative ? -1.0 : 1.0) * std::pow(10.0, -places);
        }
        return 0.0;
    }
    if (keep >= int(digits.size())) return value;
    std::string kept = digits.substr(0, keep);
    const char first = digits[keep];
    const bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    bool up = first > '5' || (first == '5' && restNonZero);
    if (first == '5' && !restNonZero) up = ((kept.back() - '0') % 2) == 1; // exact half: to even
    // Integer made of the kept digits, then scaled back.
    long double m = 0;
    for (char c : kept)
        m = m * 10 + (c - '0');
    if (up) m += 1;
    const int scaleExp = exponent - keep + 1; // weight of the last kept digit: 10^-places
    long double result = m;
    if (scaleExp < 0) {
        result = m / std::pow(10.0L, -scaleExp);
    } else {
        result = m * std::pow(10.0L, scaleExp);
    }
    // Snap to the nearest double of the printed form.
    char out[64];
    std::snprintf(out, sizeof out, "%.*Lf", places > 0 ? places : 0, result);
    double r = std::strtod(out, nullptr);
    return negative ? -r : r;
}

QString fixed2(double value)
{
    return QString::number(round2(value), 'f', 2);
}

} // namespace Numbers
