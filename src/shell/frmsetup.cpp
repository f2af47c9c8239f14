#include "frmsetup.h"
#include "core/errors.h"
#include "core/setup.h"
#include "core/sql.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace
{
const QString title = QStringLiteral("Setup");
const char *const readOptions = R"(SELECT code, details, choice FROM setup ORDER BY details)";
const char *const writeChoice = R"(UPDATE setup SET choice = :choice WHERE code = :code)";
} // namespace

FrmSetup::FrmSetup(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmSetup"));
    setCaption(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(9255), Twips::toPixels(8310));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);

    Vf = new FlexGrid(this);
    Vf->setObjectName(QStringLiteral("Vf"));

    CmdSave = new QPushButton(QStringLiteral("Save"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    QFont bold = CmdSave->font();
    bold.setBold(true);
    CmdSave->setFont(bold);
    CmdSave->setMinimumWidth(100);
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdSave);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Vf, 1);
    layout->addLayout(buttons);
}

void FrmSetup::Form_Load()
{
    Vf->setCols(3);
    Vf->setHeadings({QString(), QStringLiteral("Options"), QStringLiteral("Choice")});
    Vf->setColWidth(0, 0);
    Vf->setColWidth(1, 7100);
    Vf->setColWidth(2, 1000);
    // Only the Choice column can be changed: a tick box, ticked for "Y".
    Vf->setColCheckable(2, true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setBold(true);
    font.setPointSize(11);
    Vf->setFont(font);

    QSqlQuery q = Sql::exec(readOptions);
    while (q.next()) {
        const int row = Vf->addItem({q.value(0).toString(), q.value(1).toString(), QString()});
        Vf->setCellChecked(row, 2, q.value(2).toString() == QLatin1String("Y"));
    }
}

int FrmSetup::lines() const
{
    return Vf->rows() - 1;
}

bool FrmSetup::isTicked(int row) const
{
    return Vf->cellChecked(row, 2);
}

void FrmSetup::setTicked(int row, bool ticked)
{
    Vf->setCellChecked(row, 2, ticked);
}

QString FrmSetup::codeOf(int row) const
{
    return Vf->textMatrix(row, 0);
}

void FrmSetup::CmdSave_Click()
{
    const bool saved = Trap::description(title, Msg::Icon::Critical, [this] {
        Sql::Transaction tx;
        for (int row = 1; row <= lines(); ++row)
            Sql::exec(writeChoice, {{":choice", isTicked(row) ? QStringLiteral("Y") : QStringLiteral("N")},
                                    {":code", codeOf(row)}});
        tx.commit();
    });
    if (!saved) return;
    SettingRefresh();
    Msg::show(QStringLiteral("Data saved."), Msg::Buttons::Ok, Msg::Icon::Information, title);
}
