#include "frmmass.h"
#include "frmemp.h"
#include "frmparty.h"
#include "core/errors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

frmmass::frmmass(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmmass"));
    setCaption(QStringLiteral("Add Master"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Check1 = new QCheckBox(QStringLiteral("&Party"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("&Source"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Check1, 0, 0);
    grid->addWidget(Check2, 1, 0);
    grid->addWidget(Command2, 2, 1);

    // Each box opens its master only when it becomes ticked.
    connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!ticked) return;
        Trap::lastError(LastErrorTitle, [this] {
            Check1->setChecked(false);
            hide();
            FrmParty::instance()->showForm();
        });
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!ticked) return;
        guarded(QStringLiteral("Check2_Click"), [this] {
            Check2->setChecked(false);
            hide();
            frmemp::instance()->showForm();
        });
    });
    connect(Command2, &QPushButton::clicked, this,
            [this] { Trap::lastError(LastErrorTitle, [this] { unload(); }); });
}
