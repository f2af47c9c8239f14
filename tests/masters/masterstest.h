#pragma once
#include "platform/ui/flexgrid.h"
#include "support/korvanetest.h"

#include <QApplication>
#include <QTest>

// Clicks (or double-clicks) line `row` of a grid where the operator would: on its first visible cell.
inline void clickRow(FlexGrid *grid, int row, bool twice = false)
{
    int col = 0;
    while (col < grid->columnCount() && grid->isColumnHidden(col))
        ++col;
    QTableWidgetItem *cell = grid->item(row - 1, col);
    ASSERT_TRUE(cell) << "no line " << row;
    grid->scrollToItem(cell);
    const QPoint at = grid->visualItemRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// The line of the grid whose column `col` shows `text`; -1 when none.
inline int findRow(FlexGrid *grid, const QString &text, int col = 0)
{
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, col) == text) return r;
    return -1;
}

// Enter on the control that has the focus.
inline void enter()
{
    QWidget *w = QApplication::focusWidget();
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key_Return);
}

// Types into a control after giving it the focus, as a click into it would.
inline void typeInto(QWidget *w, const QString &text)
{
    w->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : w, text);
}

// Lets a screen that unloaded itself go.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
