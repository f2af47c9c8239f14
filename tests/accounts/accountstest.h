#pragma once
#include "masters/masterstest.h"
#include "platform/ui/maskedbox.h"

#include <QListWidget>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Picks a line of a list box as the operator does: focus in the list, then the arrow keys from the top.
inline void pickLine(QListWidget *list, const QString &text)
{
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->count() && list->currentItem() && list->currentItem()->text() != text; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    // A row the list holds without showing it chosen (a list outside a screen) is chosen by the space bar.
    if (list->currentItem() && !list->currentItem()->isSelected()) QTest::keyClick(list, Qt::Key_Space);
}

// The focused control's object name (an editable combo box answers for its line edit).
inline QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    while (w && w->objectName().isEmpty() && w->parentWidget())
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Puts a date into a masked box, as typed over its placeholders.
inline void typeDate(MaskedBox *box, const QString &ddmmyyyy)
{
    box->setFocus(Qt::TabFocusReason);
    box->setText(box->emptyText());
    box->setCursorPosition(0);
    QTest::keyClicks(box, QString(ddmmyyyy).remove('/'));
}
