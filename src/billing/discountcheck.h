#pragma once
#include <QString>

class QLineEdit;

// The check of a line's discount that every bill screen makes: when Enter is pressed in the discount
// per cent box, and again when the line is saved. A per cent outside 0 to 100, or a discount above the
// line's amount, is refused with one message; the focus goes back into the discount box and nothing is
// stored.
namespace DiscountCheck
{
inline const QString RefusedText =
    QStringLiteral("Discount must be from 0 to 100 % and not more than the line's amount.");

// The per cent typed in the box, as Enter leaves it; false (and the message) when refused.
bool typed(QLineEdit *box, const QString &title);
// The line about to be saved: its discount per cent and amount against its amount.
bool line(QLineEdit *box, double discPer, double discAmt, double amount, const QString &title);
} // namespace DiscountCheck
