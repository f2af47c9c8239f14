#pragma once
#include <QString>

class QWidget;

// A line of a bill to a buyer sells a quantity above 0, on every bill screen and for every kind of bill
// (a return is entered above 0 too, on a return bill): a line of 0 sells nothing, and a line below 0
// would bring goods back and take money off a sale bill. Refused at the save with one message, the
// focus back in the quantity box, nothing stored. A quantity the bill would show and print as 0 (below
// a thousandth: 0.0000001 of a strip) is refused as 0 is: its line would be stored at an amount of 0.00.
namespace SaleQuantity
{
inline const QString NotAboveZeroText = QStringLiteral("Quantity must be more than 0.");
// Whether a line of `qty` may be stored; else says so (titled `title`) and puts the focus in `box`.
bool line(double qty, QWidget *box, const QString &title);
// Whether `qty` is a quantity a line may sell: a thousandth or more.
bool aboveZero(double qty);
} // namespace SaleQuantity
