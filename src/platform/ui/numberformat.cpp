/*
 * Turns a number into text by a digit pattern, in two stages. fixed() rounds the magnitude as a
 * string of decimal digits; apply() then trims, pads and groups that string and puts the sign on
 * last. Working on text keeps binary rounding errors out of the result.
 */
#include "numberformat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace NumberFormat
{
namespace
{

// The value's decimal form (15 significant digits) rounded to `places` with halves to the even digit,
// so 2.675 gives 2.68 as the shop's amounts expect, not the 2.67 of its binary neighbour.
QString fixed(double value, int places)
{
    QString s = QString::number(value, 'g', 15);
    // Exponent form, nan and inf give no plain digit string to round, so Qt formats them directly.
    if (s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('n')) || s.contains(QLatin1Char('i')))
        return QString::number(value, 'f', places);
    int dot = int(s.indexOf(QLatin1Char('.')));
    if (dot < 0) {
        dot = int(s.size());
        s += QLatin1Char('.');
    }
    QString digits = s.left(dot) + s.mid(dot + 1);
    const int keep = dot + places;
    // Pads so that at least one digit is left beyond the kept ones; rest.at(0) below relies on it.
    while (digits.size() < keep + 1)
        digits += QLatin1Char('0');
    const QString rest = digits.mid(keep);
    digits.truncate(keep);
    const QChar first = rest.at(0);
    // 2.675 to 2 places: digits "2675", keep 3, rest "5" is an exact half and the last kept digit
    // 7 is odd, so it becomes 2.68; 2.665 stays at 2.66.
    const bool beyondHalf =
        first > QLatin1Char('5') ||
        (first == QLatin1Char('5') && rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]"))));
    const bool half = first == QLatin1Char('5') && !beyondHalf;
    const bool lastOdd = !digits.isEmpty() && (digits.back().digitValue() % 2 == 1);
    if (beyondHalf || (half && lastOdd)) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // The carry ran through every digit: 9.99 to 1 place turns "99" into "00", then "100" with
        // the point moved one right, giving 10.0.
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++dot;
        }
    }
    QString whole = digits.left(dot);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    return places > 0 ? whole + QLatin1Char('.') + digits.mid(dot) : whole;
}

} // namespace

QString apply(double value, const QString &pattern)
{
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString decimals = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouped = whole.contains(QLatin1Char(','));
    const int minWhole = int(whole.count(QLatin1Char('0')));
    const int places = int(decimals.count(QLatin1Char('0')) + decimals.count(QLatin1Char('#')));
    // Required decimals are the leading '0's of the decimal part.
    int minPlaces = 0;
    while (minPlaces < decimals.size() && decimals.at(minPlaces) == QLatin1Char('0'))
        ++minPlaces;

    const bool negative = value < 0;
    QString digits = fixed(std::fabs(value), places);
    QString intPart = digits, frac;
    if (places > 0) {
        const int dot = int(digits.indexOf(QLatin1Char('.')));
        intPart = digits.left(dot);
        frac = digits.mid(dot + 1);
        // Only zeros beyond the required places go: 1234.5 with "##,###,###.##" comes as "1234.50"
        // and ends as "1,234.5".
        while (frac.size() > minPlaces && frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
    }
    if (intPart == QLatin1String("0") && minWhole == 0) intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(QLatin1Char('0'));
    if (grouped)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));

    QString out = intPart;
    if (point >= 0) out += QLatin1Char('.') + frac;
    // Judged on the finished text, so -0.004 with "0.00" gives "0.00" and not "-0.00".
    const bool nonZero =
        std::any_of(out.cbegin(), out.cend(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); });
    if (negative && nonZero) out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace NumberFormat
