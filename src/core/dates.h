#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// Dates are stored as ISO text (yyyy-mm-dd), typed and shown as dd/mm/yyyy and printed on bills as
// dd/mm/yy. Every screen converts through these helpers.
namespace Dates {

QString toIso(const QDate &d);         // "2026-12-13"; empty for an invalid date
QDate fromIso(const QString &iso);     // accepts "yyyy-mm-dd" and "yyyy-mm-ddThh:mm:ss"
QVariant bind(const QDate &d);         // ISO text, or NULL for an invalid date
// The upper end of the stored dates that lie on or before `day` (with or without a time of day): every
// such text orders before it, every later day's after it. The next day's ISO text; for the calendar's last
// day, 9999-12-31, whose next day has no four-digit year (its "10000-01-01" would order before every date),
// that day's text followed by "~". NULL for an invalid date. Every period and as-on date is bound by it.
QVariant bindDayAfter(const QDate &day);
QString dayAfter(const QDate &day); // the same as text; empty for an invalid date
// The same for a month key ("yyyy-MM"): the key after that of the month `day` lies in, the next month's,
// or "9999-12~" after the calendar's last month.
QString monthAfter(const QDate &day);
QString show(const QDate &d);          // "13/12/2026"; empty for an invalid date
QString showIso(const QString &iso);   // stored text to "dd/mm/yyyy"
QString onBill(const QDate &d);        // "13/12/26"
QDate parseTyped(const QString &text); // "13/12/2026" (also "13-12-2026", "13/12/26"); invalid otherwise
bool isDate(const QString &typed);     // a typed text that is a real date
QString today();                       // today as "dd/mm/yyyy"
QString nowTime();                     // "hh:mm:ss", 24-hour clock

// Expiry is typed as month and year: "03/2027" or "03/27" (20YY); stored as the 28th of that month.
// Returns an invalid date for an empty text or one that is no month/year.
QDate parseExpiry(const QString &typed);
bool isBlankExpiry(const QString &typed); // empty, or only the mask's blanks and the slash
// The date stored for a blank purchase expiry, and for a blank transport date.
QDate blankPurchaseExpiry();   // 01/01/2059
QDate blankTransportDate();    // 01/01/1900
QDate invalidSaleExpiry();     // 01/01/2025, what the retail sale stores for an expiry that is no date
QString showExpiry(const QDate &d); // "03/2027"

} // namespace Dates

namespace MdlKorvane {
// Sets the program's own short date and time formats to dd/MM/yyyy and HH:mm:ss, which show() and
// nowTime() use. The computer's own settings are never changed. True when both formats were set.
bool SetDateFormat();
} // namespace MdlKorvane
