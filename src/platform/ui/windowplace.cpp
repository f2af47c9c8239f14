#include "windowplace.h"

#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace WindowPlace
{
QRect screenRoom(QWidget *window, QWidget *owner)
{
    QScreen *where = owner ? owner->screen() : window->screen();
    return where ? where->availableGeometry() : QRect(QPoint(0, 0), window->size());
}

QMargins frameOf(QWidget *window)
{
    window->winId();
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) frame = QMargins(4, 28, 4, 4);
    return frame;
}

void centre(QWidget *window, QWidget *owner)
{
    const QRect desk = screenRoom(window, owner);
    const QMargins frame = frameOf(window);
    QRect area = desk;
    if (owner && owner->isVisible()) {
        // The owner's work area: a main window's central part, below its menu bar.
        QWidget *work = owner;
        if (auto *mainWindow = qobject_cast<QMainWindow *>(owner); mainWindow && mainWindow->centralWidget())
            work = mainWindow->centralWidget();
        area = QRect(work->mapToGlobal(QPoint(0, 0)), work->size());
    }
    QRect r(QPoint(0, 0), window->size().grownBy(frame));
    r.moveCenter(area.center());
    // Inside the work area where it fits, on the screen in any case.
    const auto fit = [](QRect r, const QRect &bounds) {
        r.moveLeft(r.width() <= bounds.width()
                       ? qBound(bounds.left(), r.left(), bounds.right() - r.width() + 1)
                       : bounds.left());
        r.moveTop(r.height() <= bounds.height()
                      ? qBound(bounds.top(), r.top(), bounds.bottom() - r.height() + 1)
                      : bounds.top());
        return r;
    };
    r = fit(fit(r, area), desk);
    // A window's position is its frame's.
    window->move(r.topLeft());
}
} // namespace WindowPlace
