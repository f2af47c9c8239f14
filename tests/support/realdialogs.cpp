/*
 * Lets a test drive real modal dialogs, which block in their own event loop. A timer armed
 * beforehand polls from inside that loop, types once into the first modal widget it finds, then
 * watches until that closes or rejects it. The recorder decides for each box whether the real one
 * is shown.
 */
#include "realdialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

KeysForNextDialog::KeysForNextDialog(std::function<void(QWidget *)> k) : keys(std::move(k))
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [this] { poll(); });
    timer.start();
}

KeysForNextDialog::KeysForNextDialog(int key, const QString &text)
    : KeysForNextDialog([key, text](QWidget *w) {
          if (!text.isEmpty()) QTest::keyClicks(w, text);
          QTest::keyClick(w, Qt::Key(key));
      })
{
}

KeysForNextDialog::~KeysForNextDialog() { timer.stop(); }

void KeysForNextDialog::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!typed) {
        if (!modal) return;
        // Set before the keys go out, since typing can run the event loop and poll again, which
        // would type twice.
        typed = true;
        dialog = modal;
        opened = true;
        QWidget *target = modal->focusWidget() ? modal->focusWidget() : modal;
        keys(target);
        return;
    }
    if (modal != dialog) {
        timer.stop();
        return;
    }
    // Still open well after its keys (a box's animated click takes a tenth of a second).
    if (++waited < 100) return;
    // Reached on the hundredth poll with the dialog still modal, so after about 100 x 5 ms, half a
    // second.
    stuck = true;
    timer.stop();
    if (auto *d = qobject_cast<QDialog *>(dialog.data())) d->reject();
}

Msg::Answer RealBoxesRecorder::box(const Msg::Box &b)
{
    if (!realBox(b.text)) return MsgRecorder::box(b);
    boxes.push_back(b);
    return Msg::screenSink()->box(b);
}

QString RealBoxesRecorder::inputText(const QString &caption, const QString &label, const QString &text)
{
    if (!realInput) return MsgRecorder::inputText(caption, label, text);
    asked << caption;
    return Msg::screenSink()->inputText(caption, label, text);
}
