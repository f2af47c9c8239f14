/*
 * Checks that a sale line's quantity is above zero and, when it is not, reports it and returns the
 * user to the box.
 */
#include "salequantity.h"

#include "platform/ui/msgbox.h"

#include <QLineEdit>
#include <QWidget>

#include <cmath>

namespace SaleQuantity
{

bool aboveZero(double qty)
{
    // Rounds to thousandths: 0.0006 counts as 1 and passes, 0.0004 as 0 and fails. Infinity and
    // NaN are ruled out first, as llround has no defined result for them.
    return std::isfinite(qty) && std::llround(qty * 1000) > 0;
}

bool line(double qty, QWidget *box, const QString &title)
{
    if (aboveZero(qty)) return true;
    Msg::critical(NotAboveZeroText, title);
    if (box && box->isEnabled()) {
        box->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(box)) edit->selectAll();
    }
    return false;
}

} // namespace SaleQuantity
