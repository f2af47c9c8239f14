#include "discountcheck.h"
#include "billarithmetic.h"

#include "core/numbers.h"
#include "platform/ui/msgbox.h"

#include <QLineEdit>

namespace DiscountCheck
{

bool typed(QLineEdit *box, const QString &title)
{
    const double per = Numbers::val(box->text());
    return line(box, per, 0, 0, title);
}

bool line(QLineEdit *box, double discPer, double discAmt, double amount, const QString &title)
{
    if (BillArithmetic::discountAllowed(discPer, discAmt, amount)) return true;
    Msg::critical(RefusedText, title);
    box->setFocus();
    box->selectAll();
    return false;
}

} // namespace DiscountCheck
