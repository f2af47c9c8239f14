#pragma once
#include <QLineEdit>
#include <QString>

// Text boxes limited to their column's size. The limit holds for what the operator types or pastes;
// a value read from the database that is longer (written by another screen or an older version) is
// shown whole and may be shortened, never cut behind the operator's back, so saving it again keeps it.
namespace BoxText
{
// Sets the box's limit for typing. An editable combo box passes its line edit and itself, since it
// hands the keys on to its line edit directly.
void limit(QLineEdit *box, int length, QWidget *keysFrom = nullptr);
int limitOf(const QLineEdit *box);
// Shows `text` whole.
inline void set(QLineEdit *box, const QString &text)
{
    box->setText(text);
}
inline void clear(QLineEdit *box)
{
    box->clear();
}
} // namespace BoxText
