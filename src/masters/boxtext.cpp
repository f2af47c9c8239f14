#include "boxtext.h"

#include <QVariant>

namespace BoxText
{
namespace
{
const char *const Limit = "korvaneColumnLength";
int columnLength(QLineEdit *box)
{
    const QVariant v = box->property(Limit);
    return v.isValid() ? v.toInt() : box->maxLength();
}
} // namespace

void limit(QLineEdit *box, int length)
{
    box->setProperty(Limit, length);
    box->setMaxLength(length);
}

void set(QLineEdit *box, const QString &text)
{
    box->setMaxLength(qMax(columnLength(box), int(text.size())));
    box->setText(text);
}

void clear(QLineEdit *box)
{
    box->setMaxLength(columnLength(box));
    box->clear();
}

} // namespace BoxText
