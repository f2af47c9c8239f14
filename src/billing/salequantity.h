#pragma once
#include <QString>

class QWidget;

// A line of a bill to a buyer sells a quantity above 0, on every bill screen and for every kind of bill
// (a return is entered above 0 too, on a return bill): a line of 0 sells nothing, and a line below 0
// would bring goods back and take money off a sale bill. Refused at the save with one message, the
// focus back in the quantity box, nothing stored.
namespace SaleQuantity
{
inline const QString NotAboveZeroText = QStringLiteral("Quantity must be more than 0.");
// Whether a line of `qty` may be stored; else says so (titled `title`) and puts the focus in `box`.
bool line(double qty, QWidget *box, const QString &title);
} // namespace SaleQuantity
