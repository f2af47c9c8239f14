/*
 * Joins a folder and a typed file name into one path and hands it to DatabaseCopy, which does the
 * copying. Dir1 is the only source of the folder: the drive list and the browse button merely
 * write into it, and it can also be edited by hand. The outcome is told by exception, so
 * completion is reported only when the copy returns without an AppError.
 */
#include "frmbackup.h"
#include "databasecopy.h"
#include "core/apperror.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace
{
const QString title = QStringLiteral("Quarn Backup");
}

frmbackup::frmbackup(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmbackup"));
    setCaption(title);
    resize(Twips::toPixels(5415), Twips::toPixels(5160));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // Volumes that are not ready or are read-only are left out, as no copy could be written there.
    // The list is read once, so a disk mounted after the form is built does not appear in it.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly()) Drive1->addItem(volume.rootPath());
    // The folder starts at the home directory whatever drive the list shows first; the list
    // changes it only when the operator picks an entry.
    Dir1 = new QLineEdit(QDir::homePath(), this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1Browse = new QPushButton(QStringLiteral("..."), this);
    Dir1Browse->setObjectName(QStringLiteral("Dir1Browse"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command1 = new QPushButton(QStringLiteral("Backup"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Exit"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto *Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFixedHeight(4);
    Line1->setStyleSheet(QStringLiteral("background: #c0392b;"));

    // The activated signal comes from the operator's choice alone, and also when the same entry is
    // chosen again, which takes Dir1 back to that drive's root.
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Dir1Browse, &QPushButton::clicked, this, [this] { Dir1_Browse(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { unload(); });

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(Dir1, 1);
    folderRow->addWidget(Dir1Browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->addWidget(new QLabel(QStringLiteral("Select Location for Backup"), this));
    layout->addWidget(Drive1);
    layout->addLayout(folderRow);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Enter File Name"), this));
    layout->addWidget(Text1);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(Line1);
}

void frmbackup::Drive1_Change()
{
    Dir1->setText(Drive1->currentText());
}

void frmbackup::Dir1_Browse()
{
    const QString dir = Msg::existingDirectory(QStringLiteral("Select Location for Backup"), Dir1->text());
    // An empty result means that no folder was chosen, and the earlier one stays.
    if (!dir.isEmpty()) Dir1->setText(dir);
}

void frmbackup::Command1_Click()
{
    // With an empty name the join below would give the folder itself as the target. Otherwise
    // "/media/usb" and "shop.db" give "/media/usb/shop.db"; the name is used as typed, with no
    // extension added.
    if (Text1->text().isEmpty()) {
        Msg::show(QStringLiteral("Please Enter File Name."), Msg::Buttons::Ok, Msg::Icon::Critical, title);
        Text1->setFocus();
        return;
    }
    // QDir joins a root folder ("/", "D:\") and the name without doubling the separator.
    const QString target = QDir(Dir1->text()).filePath(Text1->text());
    try {
        // An AppError ends in the failure message with its description; other exception types pass
        // through this handler.
        DatabaseCopy::copyDatabaseTo(target);
    } catch (const AppError &e) {
        Msg::show(QStringLiteral("Backup failed.\n") + e.description, Msg::Buttons::Ok, Msg::Icon::Critical,
                  title);
        return;
    }
    Msg::show(QStringLiteral("Backup Completed."), Msg::Buttons::Ok, Msg::Icon::Information, title);
}
