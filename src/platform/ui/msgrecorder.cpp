/*
 * Stands in for the real dialogs while it lives: it installs itself as the message sink, logs what
 * was shown and answers from queues filled beforehand. Message boxes, file dialogs and text
 * prompts each draw on their own queue, front first. Entries left over when the recorder is
 * cleared or destroyed are reported to one handler shared by all recorders.
 */
#include "msgrecorder.h"

namespace
{
MsgRecorder::UnusedHandler &unusedHandler()
{
    static MsgRecorder::UnusedHandler handler;
    return handler;
}

QString answerName(Msg::Answer a)
{
    switch (a) {
    case Msg::Answer::Ok:
        return QStringLiteral("Ok");
    case Msg::Answer::Cancel:
        return QStringLiteral("Cancel");
    case Msg::Answer::Yes:
        return QStringLiteral("Yes");
    case Msg::Answer::No:
        return QStringLiteral("No");
    case Msg::Answer::Retry:
        return QStringLiteral("Retry");
    }
    return QString();
}
} // namespace

MsgRecorder::MsgRecorder() : previous(Msg::sink())
{
    Msg::setSink(this);
}

MsgRecorder::~MsgRecorder()
{
    dropUnused("as the recorder ended");
    Msg::setSink(nullptr);
}

void MsgRecorder::setUnusedHandler(UnusedHandler handler)
{
    unusedHandler() = std::move(handler);
}

// The leftovers are reported first, because the report quotes the boxes that are wiped next.
void MsgRecorder::clear()
{
    dropUnused("as the recorder was cleared");
    boxes.clear();
    opened.clear();
    asked.clear();
}

void MsgRecorder::dropUnused(const char *when)
{
    QStringList left;
    for (const Msg::Answer a : answers)
        left << answerName(a);
    for (const QString &f : files)
        left << QStringLiteral("file \"%1\"").arg(f);
    for (const QString &t : inputs)
        left << QStringLiteral("text \"%1\"").arg(t);
    // The queues are emptied even when no handler is set. The handler must not throw: the
    // destructor comes through here too, and an exception leaving it would end the program.
    answers.clear();
    files.clear();
    inputs.clear();
    if (left.isEmpty() || !unusedHandler()) return;
    QStringList seen;
    for (const auto &b : boxes)
        seen << b.text;
    // The three texts go in through a single arg() call, so a "%1" inside a box text is not taken
    // for a placeholder.
    unusedHandler()(QStringLiteral("%1 answer(s) never used %2: %3; boxes seen: [%4]")
                        .arg(left.size())
                        .arg(QString::fromLatin1(when), left.join(QStringLiteral(", ")),
                             seen.join(QStringLiteral(" | "))));
}

QStringList MsgRecorder::texts() const
{
    QStringList out;
    for (const auto &b : boxes) out << b.text;
    return out;
}

Msg::Answer MsgRecorder::box(const Msg::Box &b)
{
    boxes.push_back(b);
    // A queued answer is returned as it stands, without a check against the box's buttons.
    if (!answers.empty()) {
        const Msg::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (b.buttons) {
    case Msg::Buttons::YesNoDefaultNo: return Msg::Answer::No;
    case Msg::Buttons::YesNo:
    case Msg::Buttons::YesNoCancel: return Msg::Answer::Yes;
    case Msg::Buttons::RetryCancel:
    case Msg::Buttons::Ok:
    case Msg::Buttons::OkCancel: break;
    }
    return Msg::Answer::Ok;
}

QString MsgRecorder::nextFile(const QString &caption)
{
    // The caption is logged even when no name is queued; the empty string then returned is what a
    // cancelled file dialog gives. Open, save and directory dialogs share this queue, so names
    // must be queued in call order.
    asked << caption;
    if (files.empty()) return QString();
    const QString f = files.front();
    files.pop_front();
    return f;
}

QString MsgRecorder::openFileName(const QString &caption, const QString &, const QString &)
{
    return nextFile(caption);
}
QString MsgRecorder::saveFileName(const QString &caption, const QString &, const QString &)
{
    return nextFile(caption);
}
QString MsgRecorder::existingDirectory(const QString &caption, const QString &)
{
    return nextFile(caption);
}
QString MsgRecorder::inputText(const QString &caption, const QString &, const QString &)
{
    asked << caption;
    // The suggested text is ignored: with nothing queued the result is empty, as on Cancel.
    if (inputs.empty()) return QString();
    const QString t = inputs.front();
    inputs.pop_front();
    return t;
}
