#pragma once
#include <QString>

// The expiry of a purchase line, typed as month and year in a "##/####" box and stored as the 28th
// of that month; a blank or impossible expiry is stored as 01/01/2059.
namespace PurchaseExpiry
{
// A two-digit year becomes 20YY: "03/27__" -> "03/2027". Other texts are returned as they are.
QString widenYear(const QString &monthYear);
// The full expiry date text the line saves: "28/03/2027", or "01/01/2059" for an empty box.
QString dateText(const QString &monthYear);
// A date text that is no date becomes "01/01/2059".
QString checked(const QString &dateText);
// The month-year box text for a stored expiry shown again: "" for the blank expiry, else "mm/yyyy".
QString monthYearOf(const QString &dateText);
} // namespace PurchaseExpiry
