#include "leavewatcher.h"
#include "platform/ui/formbase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

LeaveWatcher::LeaveWatcher(QWidget *control, const QString &where, Steps steps)
    : QObject(control), control(control), where(where), steps(std::move(steps))
{
}

void LeaveWatcher::watch(QWidget *control, const QString &where, Steps steps)
{
    auto *w = new LeaveWatcher(control, where, std::move(steps));
    control->installEventFilter(w);
    // An editable combo box takes the focus in its line edit; watch that too.
    for (QWidget *child : control->findChildren<QWidget *>())
        child->installEventFilter(w);
}

LeaveWatcher::Hold::Hold()
{
    ++holds;
}
LeaveWatcher::Hold::~Hold()
{
    --holds;
}

bool LeaveWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut || holds > 0 || !control) return false;
    // The program locking the box moves the focus away; that is no leave.
    if (!control->isEnabled() || !control->isVisible()) return false;
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    // Moving between the combo box and its own line edit is no leave.
    QWidget *next = QApplication::focusWidget();
    if (!next || next == control || control->isAncestorOf(next)) return false;
    if (next->window() != control->window()) return false;
    Q_UNUSED(watched);
    FormBase::guarded(where, steps);
    return false;
}
