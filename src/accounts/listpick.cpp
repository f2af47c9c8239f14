#include "listpick.h"
#include "platform/ui/datacombo.h"

namespace ListPick
{

int typedRow(const DataCombo *list, const QString &typed)
{
    if (typed.isEmpty()) return -1;
    const int named = list->rows() ? list->rows()->findShown(typed) : -1;
    if (named >= 0) return named;
    for (int row = 0; row < list->listCount(); ++row)
        if (list->listText(row).startsWith(typed, Qt::CaseInsensitive)) return row;
    return -1;
}

bool takeTyped(DataCombo *list)
{
    const int row = typedRow(list, list->text());
    if (row < 0) return false;
    if (list->currentIndex() != row)
        list->setSelectedRow(row);
    else if (list->text() != list->listText(row))
        list->setEditText(list->listText(row)); // the row's name as the list shows it
    return true;
}

QString notInList(const QString &typed, const QString &names)
{
    return QStringLiteral("\"%1\" is not in the list of %2. Choose one from the list.").arg(typed, names);
}

} // namespace ListPick
