#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// Every message box, question and file dialog of the program goes through here, so that tests can
// replace the real dialogs by a recorder (see MsgRecorder) and nothing ever blocks on a modal window.
namespace Msg {

enum class Icon { None, Critical, Question, Exclamation, Information };
// Enter presses a box's first button, except on YesNoDefaultNo: a question whose Yes writes what a
// stray Enter must not (a master's price), where Enter answers No and only Y or a click says Yes.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Box {
    QString text;
    QString title; // the title shown (the application title when the caller gave none)
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// The application title, shown by a box that has no title of its own.
QString appTitle();

// Shows a box and returns the button pressed (Escape counts as Cancel / No / Ok, as the buttons allow).
Answer show(const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
            const QString &title = QString());

inline void info(const QString &text, const QString &title = QString())
{
    show(text, Buttons::Ok, Icon::Information, title);
}
inline void critical(const QString &text, const QString &title = QString())
{
    show(text, Buttons::Ok, Icon::Critical, title);
}
inline bool askYesNo(const QString &text, const QString &title = QString(), Icon icon = Icon::Question)
{
    return show(text, Buttons::YesNo, icon, title) == Answer::Yes;
}

// What a sink answers for the dialogs that are not message boxes.
struct Sink {
    virtual ~Sink() = default;
    virtual Answer box(const Box &box) = 0;
    virtual QString openFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString existingDirectory(const QString &caption, const QString &dir) = 0;
    virtual QString inputText(const QString &caption, const QString &label, const QString &text) = 0;
    // False when no program on the desktop took the file.
    virtual bool openOnDesktop(const QString &path) = 0;
};

// Replaces the sink (nullptr restores the real dialogs). The caller keeps ownership.
void setSink(Sink *sink);
Sink *sink();
// The real dialogs on screen, whatever sink is set (a test hands a box to them to press its keys).
Sink *screenSink();

QString openFileName(const QString &caption, const QString &dir = QString(), const QString &filter = QString());
QString saveFileName(const QString &caption, const QString &dir = QString(), const QString &filter = QString());
QString existingDirectory(const QString &caption, const QString &dir = QString());
QString inputText(const QString &caption, const QString &label, const QString &text = QString());
// Hands a file (a workbook, a PDF) to the desktop to open in its own program. When no program takes
// it, a box says where the file was saved, so it can still be found and opened by hand.
void openOnDesktop(const QString &path);

} // namespace Msg
