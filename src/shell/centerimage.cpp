#include "centerimage.h"

#include <QWidget>

QPoint CenterImage(const QSize &window, const QSize &picture)
{
    // Integer division in C++ drops the remainder toward zero, as the halving wants.
    return QPoint((window.width() - picture.width()) / 2, (window.height() - picture.height()) / 2);
}

void CenterImage(QWidget *window, QWidget *picture)
{
    if (!window || !picture) return;
    picture->move(CenterImage(window->frameGeometry().size(), picture->size()));
}
