/*
 * Turns dates into the ISO text used for storage and comparison, into the text people read, and
 * back from what they type. Text that doesn't parse becomes an invalid QDate, which the formatting
 * functions turn into an empty string and the bind functions into a null QVariant. The two format
 * strings are shared by the display functions and SetDateFormat, but parsing ignores them and
 * expects the day first.
 */
#include "dates.h"

#include <QRegularExpression>
#include <QTime>

namespace Dates {
namespace {
// The program's formats; SetDateFormat sets them, and they start as it sets them.
QString dateFormat = QStringLiteral("dd/MM/yyyy");
QString timeFormat = QStringLiteral("HH:mm:ss");
} // namespace

QString toIso(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

QDate fromIso(const QString &iso)
{
    // Only the first ten characters count, so "2024-03-05 10:15:00" gives 5 March 2024.
    const QString t = iso.trimmed();
    if (t.size() < 10) return {};
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

QVariant bind(const QDate &d) { return d.isValid() ? QVariant(toIso(d)) : QVariant(); }

namespace
{
const QDate LastDay(9999, 12, 31);
} // namespace

QString dayAfter(const QDate &day)
{
    if (!day.isValid()) return {};
    // As text, "10000-01-01" would sort before "9999-12-31"; the "~" sorts after digits, spaces
    // and letters, so this bound stays above any time on the last day.
    if (day >= LastDay) return toIso(LastDay) + QLatin1Char('~');
    return toIso(day.addDays(1));
}

QVariant bindDayAfter(const QDate &day)
{
    return day.isValid() ? QVariant(dayAfter(day)) : QVariant();
}

QString monthAfter(const QDate &day)
{
    if (!day.isValid()) return {};
    if (day >= QDate(LastDay.year(), LastDay.month(), 1)) return toIso(LastDay).left(7) + QLatin1Char('~');
    // addMonths shortens the day where needed: 31 January gives "02", never "03".
    return day.addMonths(1).toString(QStringLiteral("yyyy-MM"));
}

QString show(const QDate &d) { return d.isValid() ? d.toString(dateFormat) : QString(); }

QString showIso(const QString &iso) { return show(fromIso(iso)); }

QString onBill(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

QDate parseTyped(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2}|\d{4})\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) year += 2000;
    // An impossible day such as 31/02/24 matches the pattern but gives an invalid QDate.
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

bool isDate(const QString &typed) { return parseTyped(typed).isValid(); }

QString today() { return show(QDate::currentDate()); }

QString nowTime() { return QTime::currentTime().toString(timeFormat); }

QDate parseExpiry(const QString &typed)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})\s*/\s*(\d{2}|\d{4})\s*$)"));
    const auto m = re.match(typed);
    if (!m.hasMatch()) return {};
    const int month = m.captured(1).toInt();
    int year = m.captured(2).toInt();
    if (m.captured(2).size() == 2) year += 2000;
    if (month < 1 || month > 12 || year < 1900) return {};
    // Every month has a 28th, so the date is valid even for February.
    return QDate(year, month, 28);
}

bool isBlankExpiry(const QString &typed)
{
    QString t = typed;
    // An untouched mask such as "__/____" counts as blank.
    t.remove('_').remove('/').remove(' ');
    return t.isEmpty();
}

QDate blankPurchaseExpiry() { return QDate(2059, 1, 1); }
QDate blankTransportDate() { return QDate(1900, 1, 1); }
QDate invalidSaleExpiry() { return QDate(2025, 1, 1); }

QString showExpiry(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("MM/yyyy")) : QString(); }

} // namespace Dates

bool MdlKorvane::SetDateFormat()
{
    Dates::dateFormat = QStringLiteral("dd/MM/yyyy");
    Dates::timeFormat = QStringLiteral("HH:mm:ss");
    return true;
}
