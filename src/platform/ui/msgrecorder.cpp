#include "msgrecorder.h"

MsgRecorder::MsgRecorder() : previous(Msg::sink())
{
    Msg::setSink(this);
}

MsgRecorder::~MsgRecorder()
{
    Msg::setSink(nullptr);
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
    if (answers.empty()) return b.defaultButton;
    const std::optional<Msg::Answer> a = answers.front();
    answers.pop_front();
    return a.value_or(b.defaultButton);
}

QString MsgRecorder::nextFile(const QString &caption)
{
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
    if (inputs.empty()) return QString();
    const QString t = inputs.front();
    inputs.pop_front();
    return t;
}
