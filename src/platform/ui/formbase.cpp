#include "formbase.h"
#include "windowplace.h"
#include "datalist.h"
#include "msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTextEdit>
#include <QWindow>

namespace {

QPointer<QWidget> host;
QSet<FormBase *> liveForms;
std::function<void(const QString &, std::exception_ptr)> uncaught;

quint64 keyCode(int key, Qt::KeyboardModifiers mods)
{
    const auto m = mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    return (quint64(m.toInt()) << 32) | quint32(key);
}

// The screen whose keys a control's keys are. A dialog opened over a screen (a message box, an input
// box, a file or print dialog) is a window of its own: its keys are its own, so Enter presses its
// default button and Escape closes it, never the screen's next field or the screen's own Escape.
FormBase *owningForm(QObject *o)
{
    for (QObject *p = o; p; p = p->parent()) {
        if (auto *f = qobject_cast<FormBase *>(p)) return f;
        if (qobject_cast<QDialog *>(p)) return nullptr;
    }
    return nullptr;
}

// Marks a list whose empty choice is an answer of its own (FormBase::leaveUnchosen).
constexpr char EmptyIsAnAnswer[] = "korvaneEmptyIsAnAnswer";

bool emptyIsAnAnswer(const QObject *list) { return list->property(EmptyIsAnAnswer).toBool(); }

// A list of fixed choices whose current row is not chosen (the focus came in by the mouse, a Ctrl+arrow
// moved it): Enter picks that row, chosen before the screen's step for the list reads what is chosen. A
// data list over a table takes only the row shown chosen in it (DataList): nothing chosen, its Enter
// runs the screen's step for no choice.
void chooseHighlightedRow(QObject *receiver)
{
    auto *list = qobject_cast<QListView *>(receiver);
    if (!list && receiver) list = qobject_cast<QListView *>(receiver->parent()); // its viewport
    if (!list || list->selectionMode() != QAbstractItemView::SingleSelection || emptyIsAnAnswer(list) ||
        qobject_cast<DataList *>(list))
        return;
    QItemSelectionModel *chosen = list->selectionModel();
    const QModelIndex highlighted = list->currentIndex();
    if (!chosen || !highlighted.isValid() || chosen->isSelected(highlighted)) return;
    chosen->select(highlighted, QItemSelectionModel::ClearAndSelect);
}

// A list whose empty choice is an answer highlights its first row without choosing it as the focus comes
// in; the first arrow pressed chooses that row, as the operator sees it, instead of moving past it.
bool chooseRowOnFirstArrow(QObject *receiver, const QKeyEvent *e)
{
    auto *list = qobject_cast<QListWidget *>(receiver);
    if (!list || !emptyIsAnAnswer(list) || (e->key() != Qt::Key_Down && e->key() != Qt::Key_Up) ||
        e->modifiers() != Qt::NoModifier)
        return false;
    QListWidgetItem *highlighted = list->currentItem();
    if (!highlighted || !list->selectedItems().isEmpty()) return false;
    list->setCurrentItem(highlighted, QItemSelectionModel::ClearAndSelect);
    return true;
}

// A list of a few fixed choices (Dr or Cr, Cash or Bank, the bill's type) that takes the focus shows the
// row it holds as chosen. Left alone, the list makes its first row current without choosing it: it looked
// empty while Enter picked that row and Down went on from it, so a Down meant for the first row picked the
// second. The row it holds (the one chosen before, else its first) is chosen as the focus comes in, before
// the list's own focus step; a click chooses the row clicked instead. The data lists over a table stay as
// they are: choosing a row there runs the screen's steps for a pick.
void showHeldRowChosen(QObject *receiver, const QFocusEvent *e)
{
    auto *list = qobject_cast<QListWidget *>(receiver);
    if (!list || e->reason() == Qt::MouseFocusReason ||
        list->selectionMode() != QAbstractItemView::SingleSelection || emptyIsAnAnswer(list))
        return;
    QListWidgetItem *held = list->currentItem();
    for (int r = 0; !held && r < list->count(); ++r) {
        QListWidgetItem *item = list->item(r);
        if (!item->isHidden() && (item->flags() & Qt::ItemIsEnabled) &&
            (item->flags() & Qt::ItemIsSelectable))
            held = item;
    }
    if (!held || held->isSelected()) return;
    list->setCurrentItem(held, QItemSelectionModel::ClearAndSelect);
}

// A box entered by the keyboard or placed by the program: a click puts the cursor where it clicks, and a
// window or pop-up handing the focus back returns it to the box as the operator left it.
bool enteredAsByTab(const QFocusEvent *e)
{
    switch (e->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return false;
    default:
        return true;
    }
}

} // namespace

// Gives each screen its key events before the focused control sees them, and its lists their focus.
class KeyPreview : public QObject {
public:
    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (auto *form = owningForm(receiver); form && !form->unloading) {
                const auto *focus = static_cast<QFocusEvent *>(e);
                showHeldRowChosen(receiver, focus);
                if (auto *box = qobject_cast<QLineEdit *>(receiver);
                    box && enteredAsByTab(focus) && form->selectsOnEntry(box))
                    box->selectAll();
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto *form = owningForm(receiver);
        if (!form || form->unloading) return false;
        return form->preview(receiver, static_cast<QKeyEvent *>(e));
    }
};

FormBase::FormBase(QWidget *parent) : QWidget(parent)
{
    static KeyPreview *filter = nullptr;
    if (!filter) {
        filter = new KeyPreview;
        qApp->installEventFilter(filter);
    }
    if (parent) setWindowFlags(Qt::Dialog);
    liveForms.insert(this);
}

FormBase::~FormBase()
{
    liveForms.remove(this);
    if (detachInstance) detachInstance();
}

void FormBase::leaveUnchosen(QListWidget *list) { list->setProperty(EmptyIsAnAnswer, true); }

void FormBase::onKey(int key, Qt::KeyboardModifiers mods, Handler fn) { keys.insert(keyCode(key, mods), std::move(fn)); }

void FormBase::onEnter(QWidget *control, Handler fn) { enterHandlers.insert(control, std::move(fn)); }

void FormBase::closeOnEscape()
{
    onKey(Qt::Key_Escape, [this] { close(); });
}

void FormBase::setVisible(bool visible)
{
    if (visible && isWindow() && !isVisible() && !unloading) prepareWindow();
    QWidget::setVisible(visible);
}

void FormBase::prepareWindow()
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner) {
        // Only a transient window type is kept above its owner by the window managers; a plain window
        // falls behind the main window when that is clicked.
        const Qt::WindowFlags flags = windowFlags();
        if ((flags & Qt::WindowType_Mask) == Qt::Window)
            setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Dialog);
        if (!owner->windowHandle()) owner->winId();
    }
    if (testAttribute(Qt::WA_Moved)) return;

    ensurePolished();
    const QRect desk = WindowPlace::screenRoom(this, owner);
    const QMargins frame = WindowPlace::frameOf(this);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // A screen that has not sized itself takes the room its boxes ask for, as far as the screen allows
    // (Qt's own first size stops at two thirds of the screen and squeezes the boxes of a wide screen).
    if (!testAttribute(Qt::WA_Resized)) {
        if (layout()) {
            const QSize room = desk.size() - frameSize;
            resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(room));
        } else {
            adjustSize();
            setAttribute(Qt::WA_Resized, false);
        }
    }
    WindowPlace::centre(this, owner);
}

bool FormBase::Form_KeyDown(QKeyEvent *e)
{
    auto it = keys.constFind(keyCode(e->key(), e->modifiers()));
    if (it == keys.constEnd()) return false;
    guarded(objectName() + "_KeyDown", *it);
    return true;
}

bool FormBase::preview(QObject *receiver, QKeyEvent *e)
{
    if (Form_KeyDown(e)) return true;
    if (chooseRowOnFirstArrow(receiver, e)) return true;
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (!enter) return false;
    chooseHighlightedRow(receiver);
    // Enter on a control with its own step runs that step; else it moves on to the next field.
    for (QObject *p = receiver; p && p != this; p = p->parent()) {
        auto *w = qobject_cast<QWidget *>(p);
        auto it = enterHandlers.constFind(w);
        if (it != enterHandlers.constEnd()) {
            guarded(w->objectName() + "_KeyPress", *it);
            return true;
        }
    }
    auto *w = qobject_cast<QWidget *>(receiver);
    if (!w) return false;
    if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
        (w->parent() && (qobject_cast<QPlainTextEdit *>(w->parent()) || qobject_cast<QTextEdit *>(w->parent()))))
        return false;
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->isCheckable()) {
        b->click();
        return true;
    }
    // Item views keep Enter for themselves (a grid's own pick).
    if (w->inherits("QAbstractItemView") || (w->parent() && w->parent()->inherits("QAbstractItemView")))
        return false;
    focusNextChild();
    return true;
}

void FormBase::showForm()
{
    show();
    raise();
    activateWindow();
}

void FormBase::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    showForm();
    QPointer<FormBase> self(this);
    QEventLoop loop;
    while (self && self->isVisible() && !self->unloading) loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (self) setWindowModality(Qt::NonModal);
}

void FormBase::unload()
{
    if (unloading) return;
    unloading = true;
    guarded(objectName() + "_Unload", [this] { Form_Unload(); });
    if (detachInstance) {
        detachInstance();
        detachInstance = nullptr;
    }
    hide();
    deleteLater();
}

void FormBase::closeEvent(QCloseEvent *e)
{
    if (unloading) {
        e->accept();
        return;
    }
    bool allow = true;
    guarded(objectName() + "_QueryUnload", [&] { allow = Form_QueryUnload(); });
    if (!allow) {
        e->ignore();
        return;
    }
    e->accept();
    unload();
}

bool FormBase::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && loaded && !unloading)
        guarded(objectName() + "_Activate", [this] { Form_Activate(); });
    return QWidget::event(e);
}

void FormBase::runLoad()
{
    guarded(objectName() + "_Load", [this] { Form_Load(); });
    loaded = true;
}

void FormBase::setHostWindow(QWidget *w) { host = w; }
QWidget *FormBase::hostWindow() { return host; }

void FormBase::unloadAll()
{
    const auto forms = liveForms;
    for (FormBase *f : forms) f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FormBase::setUncaughtHandler(std::function<void(const QString &, std::exception_ptr)> h)
{
    uncaught = std::move(h);
}

void FormBase::guarded(const QString &where, const std::function<void()> &fn)
{
    try {
        fn();
    } catch (...) {
        if (uncaught) {
            uncaught(where, std::current_exception());
        } else {
            try {
                throw;
            } catch (const std::exception &ex) {
                Msg::critical(QString::fromUtf8(ex.what()));
            } catch (...) {
                Msg::critical(QStringLiteral("Unexpected error in %1").arg(where));
            }
        }
    }
}
