#include "msgbox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace Msg {
namespace {

// The real dialogs, on screen.
class ScreenSink : public Sink {
public:
    Answer box(const Box &b) override
    {
        QWidget *screen = QApplication::activeWindow();
        QMessageBox mb(screen);
        // A box opened over a dark screen would take that screen's white captions from its style
        // sheet onto its own light ground; every box draws dark text on a light ground of its own.
        mb.setPalette(QApplication::palette());
        mb.setStyleSheet(QStringLiteral("QMessageBox { background-color: #f0f0f0; }"
                                        " QMessageBox QLabel, QMessageBox QCheckBox { color: #000000;"
                                        " background: transparent; font-weight: normal; }"));
        mb.setText(b.text);
        mb.setWindowTitle(b.title);
        switch (b.icon) {
        case Icon::Critical: mb.setIcon(QMessageBox::Critical); break;
        case Icon::Question: mb.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: mb.setIcon(QMessageBox::Warning); break;
        case Icon::Information: mb.setIcon(QMessageBox::Information); break;
        case Icon::None: break;
        }
        switch (b.buttons) {
        case Buttons::Ok: mb.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: mb.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case Buttons::RetryCancel: mb.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
        case Buttons::YesNoDefaultNo:
            mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            mb.setDefaultButton(QMessageBox::No);
            break;
        }
        const int pressed = mb.exec();
        // The desktop gives the screen its window back a moment after the box closes, when the keys
        // typed next are on their way; taken back at once, the box the focus moves on to is entered as
        // Enter enters it (its figure selected, so the next figure typed replaces it) and the keys land
        // there, on every screen that asks in the middle of a line.
        if (screen && screen->isVisible() && !screen->isActiveWindow()) QApplication::setActiveWindow(screen);
        switch (pressed) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Retry: return Answer::Retry;
        default:
            return b.buttons == Buttons::YesNo || b.buttons == Buttons::YesNoDefaultNo ? Answer::No : Answer::Ok;
        }
    }
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
    }
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
    }
    QString existingDirectory(const QString &caption, const QString &dir) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
    }
    QString inputText(const QString &caption, const QString &label, const QString &text) override
    {
        return QInputDialog::getText(QApplication::activeWindow(), caption, label, QLineEdit::Normal, text);
    }
    bool openOnDesktop(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

ScreenSink onScreen;
Sink *current = nullptr;

} // namespace

QString appTitle()
{
    const QString name = QApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Korvane") : name;
}

void setSink(Sink *s) { current = s; }
Sink *sink() { return current ? current : &onScreen; }
Sink *screenSink() { return &onScreen; }

Answer show(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    QGuiApplication::restoreOverrideCursor();
    Box b{text, title.isEmpty() ? appTitle() : title, icon, buttons};
    return sink()->box(b);
}

QString openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return sink()->openFileName(caption, dir, filter);
}
QString saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return sink()->saveFileName(caption, dir, filter);
}
QString existingDirectory(const QString &caption, const QString &dir)
{
    return sink()->existingDirectory(caption, dir);
}
QString inputText(const QString &caption, const QString &label, const QString &text)
{
    return sink()->inputText(caption, label, text);
}
void openOnDesktop(const QString &path)
{
    if (sink()->openOnDesktop(path)) return;
    info(QStringLiteral("No program could open the file. It has been saved as:\n%1")
             .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}

} // namespace Msg
