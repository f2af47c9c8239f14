/*
 * Asks for a medicine name and passes it to the item screen. Loading fills the combo from the item
 * table; OK then hands the combo's text to frmitem, and the dialog closes only if a match is
 * reported. Cancel closes without searching. Loading and both buttons run under Trap::lastError,
 * so a database error in any of them is dealt with there.
 */
#include "frmsearch1.h"
#include "frmitem.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace
{
const char *const ListItems = R"(SELECT * FROM item ORDER BY item_nm)";
}

frmsearch1::frmsearch1(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmsearch1"));
    setCaption(QStringLiteral("Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    DataCombo1 = new DataCombo(this);
    DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    DataCombo1->setMinimumWidth(260);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Enter Medicine Name"), this), 0, 0);
    grid->addWidget(DataCombo1, 0, 1, 1, 2);
    grid->addWidget(Command1, 1, 1);
    grid->addWidget(Command2, 1, 2);

    connect(Command1, &QPushButton::clicked, this,
            [this] { Trap::lastError(LastErrorTitle, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { Trap::lastError(LastErrorTitle, [this] { unload(); }); });
}

void frmsearch1::Form_Load()
{
    Trap::lastError(LastErrorTitle, [this] {
        DataCombo1->setRowSource(Sql::exec(ListItems), QStringLiteral("item_nm"), QStringLiteral("item_nm"));
    });
}

void frmsearch1::Command1_Click()
{
    // On false the dialog stays open with the text still in the combo, so the operator can change
    // it and press OK again.
    if (!frmitem::instance()->ShowOnly(DataCombo1->text())) {
        Msg::show(QStringLiteral("Sorry Not Found."), Msg::Buttons::Ok, Msg::Icon::None, LastErrorTitle);
        return;
    }
    unload();
}
