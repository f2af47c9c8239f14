#pragma once
#include "msgbox.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Stands in for the dialogs while tests drive the screens: records every box and answers from a script.
// Installed for its lifetime.
class MsgRecorder : public Msg::Sink {
public:
    MsgRecorder();
    ~MsgRecorder() override;

    // Answers for the next boxes, in order; once used up, a box is answered as Enter answers it: its
    // first button (Ok / Yes), No on a YesNoDefaultNo question. An answer (or a file or text for a
    // dialog) still waiting when the recorder is cleared or destroyed was meant for a box that never
    // came: it is told to the handler of unused answers and dropped, so it never answers a later box.
    void answer(Msg::Answer a) { answers.push_back(a); }
    void answerFile(const QString &path) { files.push_back(path); }
    void answerText(const QString &text) { inputs.push_back(text); }

    std::vector<Msg::Box> boxes;
    QStringList opened;  // files handed to the desktop
    QStringList asked;   // captions of file and input dialogs

    // The texts of all boxes so far.
    QStringList texts() const;
    bool saw(const QString &text) const { return texts().contains(text); }
    QString last() const { return boxes.empty() ? QString() : boxes.back().text; }
    void clear();

    // Told of every answer left unused (the test support makes it a test failure); none: nothing is told.
    using UnusedHandler = std::function<void(const QString &what)>;
    static void setUnusedHandler(UnusedHandler handler);

    Msg::Answer box(const Msg::Box &box) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString existingDirectory(const QString &caption, const QString &dir) override;
    QString inputText(const QString &caption, const QString &label, const QString &text) override;
    bool openOnDesktop(const QString &path) override
    {
        opened << path;
        return desktopOpens;
    }
    bool desktopOpens = true; // false: no program on the desktop takes a file

private:
    QString nextFile(const QString &caption);
    // Tells the handler of the answers, files and texts still queued, then drops them.
    void dropUnused(const char *when);
    std::deque<Msg::Answer> answers;
    std::deque<QString> files;
    std::deque<QString> inputs;
    Msg::Sink *previous;
};
