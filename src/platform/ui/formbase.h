#pragma once
#include <QHash>
#include <QWidget>
#include <functional>
#include <exception>

class QListWidget;

// The common ground of every screen: one instance per screen class, a key table checked before the
// focused control sees a key (F-keys, Ctrl+letter, Escape), and Enter moving on to the next field.
//
// A screen derives from FormBase and SingleInstance<Screen>; Screen::instance() creates it on first
// touch and runs its load steps, unload() (or the close box) destroys it, so the next touch loads afresh.
//
// A screen is a window of its own owned by the main window: it stays above the main window (a transient
// window, which window managers keep over its owner) and opens centred over the main window's work area,
// below its menu bar, unless the screen has placed itself (move()) before it is first shown.
class FormBase : public QWidget {
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);
    ~FormBase() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &c) { setWindowTitle(c); }

    // Form-level keys: run before the focused control gets the key; the key is then consumed.
    using Handler = std::function<void()>;
    void onKey(int key, Qt::KeyboardModifiers mods, Handler fn);
    void onKey(int key, Handler fn) { onKey(key, Qt::NoModifier, std::move(fn)); }
    // Enter on this control runs fn instead of moving to the next field.
    void onEnter(QWidget *control, Handler fn);
    // A list of fixed choices where choosing none is an answer of its own (no form required): the focus
    // coming in and Enter leave it as it is, so a Tab or Enter through it never stores its first row; an
    // arrow or a click chooses.
    static void leaveUnchosen(QListWidget *list);
    // Escape, wherever the focus is, closes the screen as its close box does (for the screens that
    // close by Escape).
    void closeOnEscape();
    // Show and bring to the front (modeless).
    void showForm();
    // The first showing places the window (see above).
    void setVisible(bool visible) override;
    // Show modal and wait until the screen is hidden or unloaded.
    void showModal();
    // Runs the unload steps and destroys the screen (deferred, so a handler may unload its own screen).
    void unload();
    bool isUnloading() const { return unloading; }

    // The window that top-level screens stay above (the main window once it exists).
    static void setHostWindow(QWidget *w);
    static QWidget *hostWindow();
    // Unloads every screen at once (used when the program ends and between tests).
    static void unloadAll();
    // Where an error that escapes a screen's handler goes (the core installs the procedure-error box).
    static void setUncaughtHandler(std::function<void(const QString &where, std::exception_ptr)> h);
    // Runs fn; any exception goes to the uncaught handler with `where` as the procedure name.
    static void guarded(const QString &where, const std::function<void()> &fn);

    // Load steps, run once by instance() right after the widgets are built.
    void runLoad();
    std::function<void()> detachInstance; // set by SingleInstance

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Return false to refuse closing.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}
    // A key that reaches the form before the control; return true when it was handled.
    virtual bool Form_KeyDown(QKeyEvent *e);
    // Whether this box of the screen shows its text selected when the focus comes into it by the
    // keyboard or by the screen placing it there (not by a click, nor a window or pop-up giving it
    // back), as Tab enters a box in any window: the figure typed next replaces it, Enter keeps it.
    virtual bool selectsOnEntry(const QWidget *) const { return false; }
    // Moves to the next field in tab order.
    void moveNext() { focusNextChild(); }

    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;

private:
    // Before the first showing: owned by the main window and placed over it.
    void prepareWindow();
    friend class KeyPreview;
    bool preview(QObject *receiver, QKeyEvent *e);
    QHash<quint64, Handler> keys;
    QHash<QWidget *, Handler> enterHandlers;
    bool unloading = false;
    bool loaded = false;
};

template <class T> class SingleInstance {
public:
    static T *instance()
    {
        if (!self) {
            self = new T(FormBase::hostWindow());
            self->detachInstance = [] { self = nullptr; };
            self->runLoad();
        }
        return self;
    }
    static bool isLoaded() { return self != nullptr; }
    static T *existing() { return self; }

protected:
    ~SingleInstance()
    {
        if (self == static_cast<T *>(this)) self = nullptr;
    }

private:
    static inline T *self = nullptr;
};
