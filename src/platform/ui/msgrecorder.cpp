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
