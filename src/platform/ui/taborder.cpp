#include "taborder.h"

#include <QGridLayout>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace
{
void layoutOrder(QLayout *layout, QList<QWidget *> &out);

// A control where it stands: itself when Tab can reach it, else the controls of its own layout.
void widgetOrder(QWidget *w, QList<QWidget *> &out)
{
    if (w->focusPolicy() & Qt::TabFocus)
        out << w;
    else if (w->layout())
        layoutOrder(w->layout(), out);
}

void layoutOrder(QLayout *layout, QList<QWidget *> &out)
{
    struct Cell {
        int row = 0, col = 0;
        QLayoutItem *item = nullptr;
    };
    QList<Cell> cells;
    auto *grid = qobject_cast<QGridLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        Cell c{0, i, layout->itemAt(i)};
        if (grid) {
            int rowSpan = 0, colSpan = 0;
            grid->getItemPosition(i, &c.row, &c.col, &rowSpan, &colSpan);
        }
        cells << c;
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    for (const Cell &c : cells) {
        if (QWidget *w = c.item->widget())
            widgetOrder(w, out);
        else if (QLayout *inner = c.item->layout())
            layoutOrder(inner, out);
    }
}
} // namespace

namespace TabOrder
{
void followLayout(QWidget *screen)
{
    if (!screen->layout()) return;
    QList<QWidget *> order;
    layoutOrder(screen->layout(), order);
    chain(order);
}

void chain(const QList<QWidget *> &controls)
{
    QWidget *previous = nullptr;
    for (QWidget *w : controls) {
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
} // namespace TabOrder
