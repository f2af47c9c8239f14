#include "frmusercreation.h"
#include "platform/ui/boxtext.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/passwords.h"
#include "core/sql.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace
{
const QString title = QStringLiteral("User Master");
const char *const readAccounts = R"(SELECT autono, [user], userrole FROM masspass ORDER BY rowid)";
const char *const readAccount = R"(SELECT autono, [user], userrole FROM masspass WHERE autono = :autono)";
const char *const countName = R"(SELECT count(*) FROM masspass WHERE [user] = :user)";
const char *const changeAccount =
    R"(UPDATE masspass SET [password] = :hash, userrole = :role WHERE autono = :autono)";
const char *const createAccount =
    R"(INSERT INTO masspass ([user], [password], userrole) VALUES (:user, :hash, :role))";

void say(const QString &text)
{
    Msg::show(text, Msg::Buttons::Ok, Msg::Icon::Information, title);
}

QLineEdit *box(QWidget *parent, const char *name, bool password)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    BoxText::limit(b, 20);
    if (password) b->setEchoMode(QLineEdit::Password);
    return b;
}
} // namespace

FrmUserCreation::FrmUserCreation(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmUserCreation"));
    setCaption(title);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    resize(Twips::toPixels(7740), Twips::toPixels(8310));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);
    setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));

    TxtAutoNo = box(this, "TxtAutoNo", true);
    TxtAutoNo->setEnabled(false);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->addItems({QStringLiteral("Admin"), QStringLiteral("User")});
    List1->setMaximumHeight(List1->sizeHintForRow(0) * 2 + 2 * List1->frameWidth() + 4);
    List1->installEventFilter(this);
    List1->setCurrentRow(1, QItemSelectionModel::NoUpdate); // the role an empty list becomes
    TxtUserName = box(this, "TxtUserName", false);
    TxtNewpassword = box(this, "TxtNewpassword", true);
    TxtConfirmPassword = box(this, "TxtConfirmPassword", true);

    CmdSave = new QPushButton(QStringLiteral("Save"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdCancel = new QPushButton(QStringLiteral("Clear"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { ClearUserFields(); });

    VsGrid = new FlexGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    connect(VsGrid, &FlexGrid::rowClicked, this, [this](int row) { VsGrid_Click(row); });

    onEnter(List1, [this] { List1_Leave(); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Auto No"), TxtAutoNo);
    form->addRow(QStringLiteral("User Role"), List1);
    form->addRow(QStringLiteral("User Name"), TxtUserName);
    form->addRow(QStringLiteral("Password"), TxtNewpassword);
    form->addRow(QStringLiteral("Confirm Password"), TxtConfirmPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(VsGrid, 1);
}

void FrmUserCreation::Form_Load()
{
    MdlKorvane::OpenConnection();
    MdlKorvane::AfterConnect();
    FillUserGrid();
}

bool FrmUserCreation::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == List1 && e->type() == QEvent::FocusOut) List1_Leave();
    return FormBase::eventFilter(watched, e);
}

void FrmUserCreation::List1_Leave()
{
    if (!List1->currentItem() || !List1->currentItem()->isSelected()) List1->setCurrentRow(1);
    if (TxtUserName->isEnabled()) TxtUserName->setFocus();
}

void FrmUserCreation::FillUserGrid()
{
    QSqlQuery q = Sql::exec(readAccounts);
    if (!q.next()) return;
    VsGrid->setCols(3);
    VsGrid->setHeadings({QStringLiteral("AutoNo"), QStringLiteral("User Name"), QStringLiteral("User Role")});
    VsGrid->setColWidth(0, 0);
    VsGrid->setColWidth(1, 4500);
    VsGrid->setColWidth(2, 2500);
    VsGrid->clearRows();
    do {
        VsGrid->addItem({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    } while (q.next());
}

void FrmUserCreation::ClearUserFields()
{
    TxtUserName->clear();
    TxtNewpassword->clear();
    TxtConfirmPassword->clear();
    TxtUserName->setEnabled(true);
    TxtUserName->setFocus();
    TxtAutoNo->clear();
    List1->clearSelection();
    // Nothing chosen: the list highlights "User", the role an empty list becomes, the row Enter picks.
    List1->setCurrentRow(1, QItemSelectionModel::NoUpdate);
}

void FrmUserCreation::StartNewUser()
{
    TxtUserName->setEnabled(true);
    TxtUserName->setFocus();
    ClearUserFields();
}

void FrmUserCreation::VsGrid_Click(int row)
{
    const QString key = row >= 1 ? VsGrid->textMatrix(row, 0) : QString();
    if (key.isEmpty()) return;
    QSqlQuery q = Sql::exec(readAccount, {{":autono", key}});
    if (!q.next()) return;
    ClearUserFields();
    TxtUserName->setText(q.value(1).toString());
    TxtAutoNo->setText(q.value(0).toString());
    // A stored role that differs only in letter case ("ADMIN") shows as the list's own entry.
    const QString role = q.value(2).toString();
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->text().compare(role, Qt::CaseInsensitive) == 0) List1->setCurrentRow(i);
    TxtUserName->setEnabled(false);
}

void FrmUserCreation::CmdSave_Click()
{
    Trap::description(title, Msg::Icon::Critical, [this] {
        if (TxtUserName->text().trimmed().isEmpty() || TxtNewpassword->text().isEmpty() ||
            TxtConfirmPassword->text().isEmpty()) {
            say(QStringLiteral("Fill all the columns here."));
            return;
        }
        const bool isNew = TxtAutoNo->text().isEmpty();
        if (isNew && Sql::scalar(countName, {{":user", TxtUserName->text()}}).toInt() != 0) {
            say(QStringLiteral("Duplicate user."));
            return;
        }
        if (TxtConfirmPassword->text() != TxtNewpassword->text()) {
            say(QStringLiteral("Both password is not same."));
            return;
        }
        const QListWidgetItem *selected = List1->currentItem();
        const QString role = selected && selected->isSelected() ? selected->text() : QString();
        const QString hash = Passwords::hash(TxtNewpassword->text());
        {
            Sql::Transaction tx;
            if (isNew)
                Sql::exec(createAccount, {{":user", TxtUserName->text()}, {":hash", hash}, {":role", role}});
            else
                Sql::exec(changeAccount, {{":hash", hash}, {":role", role}, {":autono", TxtAutoNo->text()}});
            tx.commit();
        }
        say(isNew ? QStringLiteral("User has been created.") : QStringLiteral("User has been changed."));
        StartNewUser();
        ClearUserFields();
        FillUserGrid();
    });
}
