#include "salequantity.h"

#include "platform/ui/msgbox.h"

#include <QLineEdit>
#include <QWidget>

namespace SaleQuantity
{

bool line(double qty, QWidget *box, const QString &title)
{
    if (qty > 0) return true;
    Msg::critical(NotAboveZeroText, title);
    if (box && box->isEnabled()) {
        box->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(box)) edit->selectAll();
    }
    return false;
}

} // namespace SaleQuantity
