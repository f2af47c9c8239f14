#include "reportformat.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ReportFormat {

namespace {

bool hasNonZeroDigit(const QString &digits)
{
    return std::any_of(digits.begin(), digits.end(),
                       [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
}

bool hasNonZeroDigit(std::string_view digits)
{
    return std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// Integer and fraction digits of |value| rounded to `decimals` places, half to even, on the
// value's 15-digit decimal form (so 2.675 is 2.675, not the binary 2.67499...). Worked in plain
// characters: a report's totals round every row's figure this way.
void roundDigits(double value, int decimals, std::string &whole, std::string &kept)
{
    // A whole number below 10^15 is its own 15-digit form: its digits, no rounding. Stock lists are
    // mostly whole quantities, so most values take this way.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && std::floor(magnitude) == magnitude) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, qint64(magnitude)).ptr;
        whole.assign(buf, end);
        kept.assign(std::size_t(decimals), '0');
        return;
    }
    char e[40];
    std::snprintf(e, sizeof e, "%.14e", magnitude); // d.dddddddddddddde+XX
    const std::string_view text(e);
    const std::size_t ePos = text.find('e');
    std::string digits;
    digits.reserve(16);
    digits += text[0];
    digits += text.substr(2, ePos - 2);
    const int pointPos = std::atoi(e + ePos + 1) + 1; // digits before the point
    std::string frac;
    if (pointPos <= 0) {
        whole = "0";
        frac.assign(std::size_t(-pointPos), '0');
        frac += digits;
    } else if (pointPos >= int(digits.size())) {
        whole = digits;
        whole.append(std::size_t(pointPos) - digits.size(), '0');
        frac.clear();
    } else {
        whole = digits.substr(0, std::size_t(pointPos));
        frac = digits.substr(std::size_t(pointPos));
    }
    kept = frac.substr(0, std::min(frac.size(), std::size_t(decimals)));
    kept.append(std::size_t(decimals) - kept.size(), '0');
    const std::string_view rest = frac.size() > std::size_t(decimals)
                                      ? std::string_view(frac).substr(std::size_t(decimals))
                                      : std::string_view();
    bool up = false;
    if (!rest.empty()) {
        const bool tail = hasNonZeroDigit(rest.substr(1));
        if (rest[0] > '5' || (rest[0] == '5' && tail))
            up = true;
        else if (rest[0] == '5') {
            const char last = decimals > 0 ? kept.back() : whole.back();
            up = ((last - '0') % 2) == 1;
        }
    }
    if (up) {
        // Adds one to the digits of whole and kept together; a carry out of the first grows whole.
        std::string all = whole + kept;
        int i = int(all.size()) - 1;
        for (; i >= 0 && all[std::size_t(i)] == '9'; --i)
            all[std::size_t(i)] = '0';
        if (i >= 0)
            ++all[std::size_t(i)];
        else
            all.insert(all.begin(), '1');
        whole = all.substr(0, all.size() - std::size_t(decimals));
        kept = all.substr(all.size() - std::size_t(decimals));
    }
    std::size_t zeros = 0;
    while (zeros + 1 < whole.size() && whole[zeros] == '0')
        ++zeros;
    whole.erase(0, zeros);
}

std::pair<QString, QString> roundedDigits(double value, int decimals)
{
    std::string whole, kept;
    roundDigits(value, decimals, whole, kept);
    return {QString::fromLatin1(whole.data(), qsizetype(whole.size())),
            QString::fromLatin1(kept.data(), qsizetype(kept.size()))};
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

std::optional<double> shownNumber(double value, const QString &format)
{
    if (!std::isfinite(value)) return std::nullopt;
    const NumberPattern &pattern = numberPattern(format);
    if (!pattern.isNumber) return std::nullopt;
    std::string whole, kept;
    roundDigits(value, pattern.maxDecimals, whole, kept);
    // The digits apply() prints, without its separators and the zeros that change no value.
    std::string text = value < 0 ? "-" : "";
    text += whole;
    if (!kept.empty()) {
        text += '.';
        text += kept;
    }
    double shown = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return shown == 0 ? 0.0 : shown;
}

} // namespace ReportFormat
