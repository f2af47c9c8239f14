/*
 * Checks the typed current password against the one stored for the signed-in user and, when the
 * new one is typed twice alike, writes its hash over the old value. The load shows the user name
 * for reading only; the save takes it from MdlKorvane::LoginUser, not from the box. The checks run
 * in a fixed order, and the first that fails shows its message and ends the save with nothing
 * written.
 */
#include "frmadminsecurity.h"
#include "platform/ui/boxtext.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/passwords.h"
#include "core/sql.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace
{
const QString title = QStringLiteral("Change Password");
// If a user name has several rows, the one with the lowest rowid decides which password counts.
// The update below has no such limit and gives all of them the new hash.
const char *const readPassword =
    R"(SELECT [password] FROM masspass WHERE [user] = :user ORDER BY rowid LIMIT 1)";
const char *const writePassword = R"(UPDATE masspass SET [password] = :hash WHERE [user] = :user)";

QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    BoxText::limit(box, 20);
    return box;
}

void say(const QString &text)
{
    Msg::show(text, Msg::Buttons::Ok, Msg::Icon::Information, title);
}
} // namespace

FrmadminSecurity::FrmadminSecurity(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmadminSecurity"));
    setCaption(title);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    resize(Twips::toPixels(8250), Twips::toPixels(4605));

    TxtUserName = new QLineEdit(this);
    TxtUserName->setObjectName(QStringLiteral("TxtUserName"));
    TxtUserName->setReadOnly(true);
    BoxText::limit(TxtUserName, 20);
    // Tab passes over the name and moves among the password boxes and the buttons.
    TxtUserName->setFocusPolicy(Qt::NoFocus);
    TxtUserName->setStyleSheet(
        QStringLiteral("background: palette(highlight); color: palette(highlighted-text);"));
    TxtPassword = passwordBox(this, "TxtPassword");
    TxtNewpassword = passwordBox(this, "TxtNewpassword");
    TxtConfirmPassword = passwordBox(this, "TxtConfirmPassword");

    CmdSave = new QPushButton(QStringLiteral("Save"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Name"), TxtUserName);
    form->addRow(QStringLiteral("Current Password"), TxtPassword);
    form->addRow(QStringLiteral("New Password"), TxtNewpassword);
    form->addRow(QStringLiteral("Confirm Password"), TxtConfirmPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void FrmadminSecurity::Form_Load()
{
    TxtUserName->setText(MdlKorvane::LoginUser);
}

void FrmadminSecurity::CmdSave_Click()
{
    // The returns inside leave only the lambda, which is enough because nothing follows this call.
    Trap::description(title, Msg::Icon::Critical, [this] {
        QString stored;
        {
            // The inner block destroys the query before the transaction opens, so no read is left
            // active during the write. When no row matches, stored stays empty and is passed to
            // the check like that.
            QSqlQuery q = Sql::exec(readPassword, {{":user", MdlKorvane::LoginUser}});
            if (q.next()) stored = q.value(0).toString();
        }
        if (!Passwords::verify(stored, TxtPassword->text())) {
            say(QStringLiteral("Current Password is wrong."));
            return;
        }
        // Only two empty boxes are caught here; with one filled, such as "abc" and "", the next
        // check reports the mismatch.
        if (TxtNewpassword->text().isEmpty() && TxtConfirmPassword->text().isEmpty()) {
            say(QStringLiteral("Fill all the values"));
            return;
        }
        if (TxtConfirmPassword->text() != TxtNewpassword->text()) {
            say(QStringLiteral("New Password and confirm password do not mached."));
            return;
        }
        // An error thrown by the update skips both the commit and the success message, so that
        // message appears only after commit has returned.
        Sql::Transaction tx;
        Sql::exec(writePassword,
                  {{":hash", Passwords::hash(TxtNewpassword->text())}, {":user", MdlKorvane::LoginUser}});
        tx.commit();
        say(QStringLiteral("Password changed."));
    });
}
