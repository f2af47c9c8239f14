#include "reportformat.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ReportFormat {

namespace {

bool hasNonZeroDigit(const QString &digits)
{
    return std::any_of(digits.begin(), digits.end(),
                       [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
}

// Adds one to a string of decimal digits; returns the carried string (may grow by a digit).
QString increment(QString digits)
{
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// Integer and fraction digits of |value| rounded to `decimals` places, half to even, on the
// value's 15-digit decimal form (so 2.675 is 2.675, not the binary 2.67499...).
std::pair<QString, QString> roundedDigits(double value, int decimals)
{
    // A whole number below 10^15 is its own 15-digit form: its digits, no rounding. Stock lists are
    // mostly whole quantities, so most values take this way.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && std::floor(magnitude) == magnitude)
        return {QString::number(qint64(magnitude)), QString(decimals, QLatin1Char('0'))};
    const QString e = QString::asprintf("%.14e", std::fabs(value)); // d.dddddddddddddde+XX
    const int ePos = e.indexOf('e');
    const QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int pointPos = e.mid(ePos + 1).toInt() + 1; // digits before the point
    QString whole, frac;
    if (pointPos <= 0) {
        whole = "0";
        frac = QString(-pointPos, '0') + digits;
    } else if (pointPos >= digits.size()) {
        whole = digits + QString(pointPos - digits.size(), '0');
    } else {
        whole = digits.left(pointPos);
        frac = digits.mid(pointPos);
    }
    QString kept = frac.left(decimals).leftJustified(decimals, '0');
    const QString rest = frac.mid(decimals);
    bool up = false;
    if (!rest.isEmpty()) {
        const bool tail = hasNonZeroDigit(rest.mid(1));
        if (rest[0] > '5' || (rest[0] == '5' && tail))
            up = true;
        else if (rest[0] == '5') {
            const QChar last = decimals > 0 ? kept.back() : whole.back();
            up = (last.digitValue() % 2) == 1;
        }
    }
    if (up) {
        QString all = increment(whole + kept);
        whole = all.left(all.size() - decimals);
        kept = all.right(decimals);
    }
    int zeros = 0;
    while (zeros < whole.size() - 1 && whole[zeros] == QLatin1Char('0'))
        ++zeros;
    whole.remove(0, zeros);
    return {whole, kept};
}

bool readNumber(const QVariant &value, double &out)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out = value.toDouble();
        return true;
    default: {
        bool ok = false;
        out = value.toString().trimmed().toDouble(&ok);
        return ok && !value.toString().trimmed().isEmpty();
    }
    }
}

bool readDate(const QVariant &value, QDateTime &out)
{
    if (value.typeId() == QMetaType::QDate) {
        out = QDateTime(value.toDate(), QTime(0, 0));
        return out.isValid();
    }
    if (value.typeId() == QMetaType::QDateTime) {
        out = value.toDateTime();
        return out.isValid();
    }
    const QString s = value.toString().trimmed();
    out = QDateTime::fromString(s.left(19).replace('T', ' '), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!out.isValid())
        out = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return out.isValid();
}

// A number format read once: a report formats thousands of values with the same few formats.
struct NumberPattern {
    bool isNumber = false;
    int minDecimals = 0;
    int maxDecimals = 0;
    int minWhole = 0;
    bool thousands = false;
};

const NumberPattern &numberPattern(const QString &format)
{
    thread_local QHash<QString, NumberPattern> known;
    auto it = known.constFind(format);
    if (it != known.constEnd()) return *it;
    static const QRegularExpression pattern(QStringLiteral("^([#,0]*)(?:\\.([0#]*))?$"));
    const auto m = pattern.match(format);
    NumberPattern p;
    if (m.hasMatch()) {
        const QString intPart = m.captured(1);
        const QString fracPart = m.captured(2);
        p.isNumber = true;
        p.minDecimals = int(fracPart.count('0'));
        p.maxDecimals = int(fracPart.size());
        p.minWhole = int(intPart.count('0'));
        p.thousands = intPart.contains(',');
    }
    return *known.insert(format, p);
}

QString general(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return value.toString();
}

} // namespace

QString fixed(double value, int decimals)
{
    auto [whole, frac] = roundedDigits(value, decimals);
    QString out = whole;
    if (decimals > 0) out += "." + frac;
    const bool zero = !hasNonZeroDigit(whole + frac);
    return (value < 0 && !zero) ? "-" + out : out;
}

QString apply(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid()) return QString();
    if (format.isEmpty() || format.compare(QStringLiteral("general"), Qt::CaseInsensitive) == 0)
        return general(value);

    const NumberPattern &pattern = numberPattern(format);
    if (pattern.isNumber) {
        double v = 0;
        if (!readNumber(value, v) || !std::isfinite(v)) return general(value);
        const int minDecimals = pattern.minDecimals;
        const int minWhole = pattern.minWhole;
        auto [whole, frac] = roundedDigits(v, pattern.maxDecimals);
        while (frac.size() > minDecimals && frac.endsWith('0'))
            frac.chop(1);
        if (whole == "0" && minWhole == 0) whole.clear();
        whole = whole.rightJustified(minWhole, '0');
        if (pattern.thousands) {
            for (int i = int(whole.size()) - 3; i > 0; i -= 3)
                whole.insert(i, ',');
        }
        QString out = whole;
        if (!frac.isEmpty()) out += "." + frac;
        if (out.isEmpty()) out = "0";
        const bool zero = !hasNonZeroDigit(out);
        return (v < 0 && !zero) ? "-" + out : out;
    }

    QDateTime at;
    if (readDate(value, at)) return at.toString(format);
    return general(value);
}

} // namespace ReportFormat
