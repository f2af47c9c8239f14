#pragma once
#include "platform/ui/boundrowmodel.h"

#include <QString>
#include <memory>

// The long lists a bill screen shows again and again: every medicine after each line saved, every buyer
// or supplier at each opening. Each is read once and handed out again while the master table it comes
// from has not changed. Triggers on the table write a new random version of it into ListVersion at every
// change a list can show (a row added or deleted, a name, pack or own-medicine mark changed), from this
// connection or any other, so a list read before such a change is read again after it. A table without
// its version row has its lists read every time.
namespace KeptList
{

// The rows of `sql` over the master `table`, shown by `listField` and bound to `boundColumn` (empty: the
// shown one). The statement must read no other table and no column that the table's version does not
// follow. A statement the database refuses throws std::runtime_error.
std::shared_ptr<BoundRowModel> rows(const QString &table, const QString &sql, const QString &listField,
                                    const QString &boundColumn = QString());
// Drops every kept list; a list on screen keeps the rows it shows.
void forget();

} // namespace KeptList
