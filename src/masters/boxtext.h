#pragma once
#include <QLineEdit>
#include <QString>

// Text boxes limited to their column's size. A value read from the database that is longer than the
// box's limit (written by another screen or an older version) is shown whole, never cut short, so
// that saving it again does not shorten a name behind the operator's back.
namespace BoxText
{
// Sets the box's limit for typing.
void limit(QLineEdit *box, int length);
// Shows `text` whole, widening the limit for it when needed.
void set(QLineEdit *box, const QString &text);
// Empties the box and restores its limit.
void clear(QLineEdit *box);
} // namespace BoxText
