#pragma once
#include <QString>

class DataCombo;

// How a name typed into a name list (an account head, a buyer, a supplier) is taken: as the row it names,
// letter case aside, or else as the first row, in the list's order, whose name begins with it, shown as the
// list shows it. A voucher or payment is stored only under a name of its list.
namespace ListPick
{
// The row the typed text stands for; -1 for an empty text or one that no row's name begins with.
int typedRow(const DataCombo *list, const QString &typed);
// Puts the row the box's text stands for into the box; false (the box unchanged) when there is none.
bool takeTyped(DataCombo *list);
// The refusal of a text that stands for no name of the list; `names` says whose list it is ("account
// heads", "buyers", "suppliers").
QString notInList(const QString &typed, const QString &names);
} // namespace ListPick
