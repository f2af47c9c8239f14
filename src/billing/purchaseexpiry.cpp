/*
 * Turns the month-year box text into the full date text a purchase line stores, and back again. On
 * the way in, dateText fills in the day and century without judging the result; checked then
 * replaces whatever is not a real date with the blank expiry, which monthYearOf shows as an empty
 * box.
 */
#include "purchaseexpiry.h"

#include "core/dates.h"

#include <QRegularExpression>

namespace PurchaseExpiry
{

namespace
{
const QString BlankExpiry = QStringLiteral("01/01/2059");
bool isEmptyBox(const QString &t)
{
    QString s = t;
    s.remove('_').remove('/').remove(' ');
    return s.isEmpty();
}
} // namespace

QString widenYear(const QString &monthYear)
{
    if (monthYear.size() < 3) return monthYear;
    // For "03/27__" the last four characters are "27__", which strip to "27" and give "03/2027"; a
    // full "2027" stays four long and falls through unchanged.
    QString year = monthYear.right(4);
    year.remove('_').remove(' ');
    if (year.size() == 2 && year[0].isDigit() && year[1].isDigit()) return monthYear.left(3) + "20" + year;
    return monthYear;
}

QString dateText(const QString &monthYear)
{
    if (isEmptyBox(monthYear)) return BlankExpiry;
    return "28/" + widenYear(monthYear);
}

QString checked(const QString &text)
{
    static const QRegularExpression full(QStringLiteral(R"(^\d{2}/\d{2}/\d{4}$)"));
    // The pattern fixes the widths because monthYearOf cuts month and year out by position.
    if (!full.match(text).hasMatch() || !Dates::isDate(text)) return BlankExpiry;
    return text;
}

QString monthYearOf(const QString &text)
{
    if (text == BlankExpiry || !Dates::isDate(text)) return QString();
    return text.mid(3, 2) + "/" + text.right(4);
}

} // namespace PurchaseExpiry
