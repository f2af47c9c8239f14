/*
 * Takes a document number and checks, when the box loses focus, that something was entered. The
 * watcher set up in the constructor calls Text2_Validate, which shows a message and sends the
 * focus back if the box is empty.
 */
#include "frmsearch2.h"
#include "core/errors.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

frmsearch2::frmsearch2(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmsearch2"));
    setCaption(QStringLiteral("Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Enter Document No."), this), 0, 0);
    grid->addWidget(Text2, 0, 1, 1, 2);
    grid->addWidget(Command1, 1, 1);
    grid->addWidget(Command2, 1, 2);

    LeaveWatcher::watch(Text2, QStringLiteral("Text2_Validate"), [this] {
        // Cancel closes whatever the box holds.
        if (QApplication::focusWidget() == Command2) return;
        Trap::lastError(LastErrorTitle, [this] { Text2_Validate(); });
    });
    // There is no document screen whose lines OK could narrow, so OK does nothing.
    connect(Command1, &QPushButton::clicked, this, [] {});
    connect(Command2, &QPushButton::clicked, this,
            [this] { Trap::lastError(LastErrorTitle, [this] { unload(); }); });
}

bool frmsearch2::Text2_Validate()
{
    // Only the length counts: a single space passes as a number.
    if (!Text2->text().isEmpty()) return true;
    // The zero timer delays the focus change until the event loop runs again, because the focus is
    // still moving away while this check runs. The QPointer covers the box being destroyed before
    // then.
    QPointer<QLineEdit> box(Text2);
    QTimer::singleShot(0, Text2, [box] {
        if (box) box->setFocus(Qt::OtherFocusReason);
    });
    Msg::show(QStringLiteral("Cant' be blank."), Msg::Buttons::Ok, Msg::Icon::None, LastErrorTitle);
    // The watcher drops this result; the timer above is what brings the operator back.
    return false;
}
