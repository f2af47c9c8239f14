#pragma once
#include "platform/ui/msgrecorder.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

// Types keys into the next dialog that opens modal (a message box, an input box), as the operator does
// at the keyboard: each key goes to the dialog's focused control. Armed before the step that opens the
// dialog. A dialog still open a while after the keys (the keys did not close it) is rejected so that
// the test goes on, and `stuck` tells so.
class KeysForNextDialog : public QObject
{
  public:
    // `keys` gets the dialog's focused control (the dialog itself when none) and types into it.
    explicit KeysForNextDialog(std::function<void(QWidget *)> keys);
    // One key, for the usual case.
    explicit KeysForNextDialog(int key, const QString &text = QString());
    ~KeysForNextDialog() override;

    bool opened = false; // a dialog came up and got the keys
    bool stuck = false;  // the keys did not close it

  private:
    void poll();
    std::function<void(QWidget *)> keys;
    QTimer timer;
    QPointer<QWidget> dialog;
    bool typed = false;
    int waited = 0;
};

// A recorder that shows the real boxes for some texts (so a test presses their keys) and records
// and answers the rest from its script; input boxes are shown real when `realInput` is set.
class RealBoxesRecorder : public MsgRecorder
{
  public:
    std::function<bool(const QString &)> realBox = [](const QString &) { return false; };
    bool realInput = false;

    Msg::Answer box(const Msg::Box &b) override;
    QString inputText(const QString &caption, const QString &label, const QString &text) override;
};
