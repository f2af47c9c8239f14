#include "pickedline.h"

#include "platform/ui/msgbox.h"

namespace PickedLine
{

QString questionText(const QString &storedItem, const QString &typedItem)
{
    return QStringLiteral(
               "Replace the line of %1 in this bill with %2? No keeps %1 and adds %2 as a new line.")
        .arg(storedItem, typedItem);
}

bool replacedBy(const QString &storedItem, const QString &typedItem, const QString &title)
{
    if (storedItem.compare(typedItem, Qt::CaseInsensitive) == 0) return true;
    return Msg::show(questionText(storedItem, typedItem), Msg::Buttons::YesNoDefaultNo, Msg::Icon::Question,
                     title) == Msg::Answer::Yes;
}

} // namespace PickedLine
