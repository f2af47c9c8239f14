#include "form38.h"
#include "printdialoglook.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/screens.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

Form38::Form38(QWidget *parent) : FormBase(parent)
{
    setObjectName("Form38");
    setCaption("Entry User Name");
    PrintDialogLook::apply(this, 5595, 4155);
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    BoxText::limit(Text2, 25);
    Command1 = PrintDialogLook::button("&OK", "Command1", this);
    Command2 = PrintDialogLook::button("&Cancel", "Command2", this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(630 / 15, 1320 / 15, 630 / 15, 40);
    grid->addWidget(Text2, 0, 0, 1, 2);
    grid->addWidget(Command1, 1, 0);
    grid->addWidget(Command2, 1, 1);
    grid->setRowStretch(2, 1);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    onEnter(Text2, [this] { Command1_Click(); });
}

void Form38::Command1_Click()
{
    Trap::procedure("Command1_Click", [this] {
        MdlKorvane::EntryUser = Text2->text();
        unload();
        if (MdlKorvane::EntryMode != QLatin1String("saleret")) Screens::open("frmretailsale");
    });
}

void Form38::Command2_Click()
{
    unload();
}
