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

bool replacedBy(const QString &storedItem, const QString &storedBatch, const QString &typedItem,
                const QString &typedBatch, const QString &title)
{
    if (storedItem.compare(typedItem, Qt::CaseInsensitive) != 0)
        return replacedBy(storedItem, typedItem, title);
    if (storedBatch.trimmed().compare(typedBatch.trimmed(), Qt::CaseInsensitive) == 0) return true;
    // The same medicine in another batch: each side named with its batch.
    const auto named = [](const QString &item, const QString &batch) {
        return batch.trimmed().isEmpty() ? item : QStringLiteral("%1 (batch %2)").arg(item, batch.trimmed());
    };
    return Msg::show(questionText(named(storedItem, storedBatch), named(typedItem, typedBatch)),
                     Msg::Buttons::YesNoDefaultNo, Msg::Icon::Question, title) == Msg::Answer::Yes;
}

bool editedReplacedBy(const QString &storedItem, const QString &typedItem, const QString &title)
{
    if (storedItem.compare(typedItem, Qt::CaseInsensitive) == 0) return true;
    return Msg::show(questionText(storedItem, typedItem), Msg::Buttons::YesNo, Msg::Icon::Question, title) ==
           Msg::Answer::Yes;
}

} // namespace PickedLine
