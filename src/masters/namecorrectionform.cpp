/*
 * Runs a name correction from a configuration that supplies the texts, the pick list and the
 * places to rename in. Loading fills the combo through reloadList; OK checks both names, asks for
 * confirmation, has NameRenamer change all the places in one transaction and then reads the list
 * again. A derived form only has to pass its configuration to the constructor.
 */
#include "namecorrectionform.h"
#include "platform/ui/boxtext.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/msgbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

NameCorrectionForm::NameCorrectionForm(const NameCorrectionConfig &config, QWidget *parent)
    : FormBase(parent), config(config), renamer(config.places)
{
    // Inside the constructor, config means the parameter, which may be a temporary. The member is
    // a copy, and it is what reloadList reads later.
    setObjectName(config.objectName);
    setCaption(config.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    dc1 = new DataCombo(this);
    dc1->setObjectName("dc1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    BoxText::limit(Text1, NewNameLength);
    // Wide enough to show a whole name.
    for (QWidget *box : {static_cast<QWidget *>(dc1), static_cast<QWidget *>(Text1)})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(NewNameLength, QLatin1Char('N'))) +
                             24);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName("Command2");

    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(config.pickLabel, this));
    v->addWidget(dc1);
    v->addWidget(new QLabel(config.newNameLabel, this));
    v->addWidget(Text1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    v->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this,
            [this] { Trap::lastError(LastErrorTitle, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { unload(); });
}

void NameCorrectionForm::Form_Load()
{
    Trap::lastError(LastErrorTitle, [this] { reloadList(); });
}

void NameCorrectionForm::reloadList()
{
    dc1->setRowSource(Sql::exec(config.listSql), config.column);
}

void NameCorrectionForm::Command1_Click()
{
    const QString oldName = dc1->text();
    const QString newName = Text1->text();
    // A rename needs a name picked from the list and a new name: an empty pick would rename the lines
    // that carry no name, an empty new name would strip the name from every line.
    if (oldName.isEmpty() || !dc1->matchedWithList()) {
        Msg::show(QStringLiteral("Please select the name to correct."), Msg::Buttons::Ok,
                  Msg::Icon::Information, LastErrorTitle);
        return;
    }
    if (newName.trimmed().isEmpty()) {
        Msg::show(QStringLiteral("Please enter the new name."), Msg::Buttons::Ok, Msg::Icon::Information,
                  LastErrorTitle);
        return;
    }
    if (Msg::show(QStringLiteral("Are You Sure? You Can't be Roll Back Changes."), Msg::Buttons::YesNo,
                  Msg::Icon::None, QStringLiteral("Quarn Korvane 1.1.00")) != Msg::Answer::Yes)
        return;
    // The old name is taken from the selected list row, so the text searched for is the one the
    // list holds. If the rename throws, the steps below are skipped and the Done message does not
    // appear.
    renamer.rename(dc1->listText(dc1->selectedRow()), newName);
    // The list must be read again before the new name is put in the combo, as the old list still
    // shows the name from before the correction.
    reloadList();
    dc1->setText(newName);
    Msg::show(QStringLiteral("Done."), Msg::Buttons::OkCancel, Msg::Icon::None, LastErrorTitle);
}
