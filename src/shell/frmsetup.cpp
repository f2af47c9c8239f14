#include "frmsetup.h"
#include "core/errors.h"
#include "core/setup.h"
#include "core/sql.h"
#include "platform/ui/msgbox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
const QString title = QStringLiteral("Setup");
const char *const readOptions = R"(SELECT code, details, choice FROM setup ORDER BY details)";
const char *const writeChoice = R"(UPDATE setup SET choice = :choice WHERE code = :code)";
const int twip = 15;
} // namespace

FrmSetup::FrmSetup(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmSetup"));
    setCaption(title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(9255 / twip, 8310 / twip);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);

    Vf = new QTableWidget(this);
    Vf->setObjectName(QStringLiteral("Vf"));
    Vf->setSelectionMode(QAbstractItemView::SingleSelection);
    Vf->setSelectionBehavior(QAbstractItemView::SelectItems);
    Vf->verticalHeader()->hide();
    Vf->setEditTriggers(QAbstractItemView::NoEditTriggers);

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
    Vf->setColumnCount(3);
    Vf->setHorizontalHeaderLabels({QString(), QStringLiteral("Options"), QStringLiteral("Choice")});
    Vf->setColumnHidden(0, true);
    Vf->setColumnWidth(1, 7100 / twip);
    Vf->setColumnWidth(2, 1000 / twip);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setBold(true);
    font.setPointSize(11);
    Vf->setFont(font);

    QSqlQuery q = Sql::exec(readOptions);
    while (q.next()) {
        const int row = Vf->rowCount();
        Vf->insertRow(row);
        auto *code = new QTableWidgetItem(q.value(0).toString());
        auto *details = new QTableWidgetItem(q.value(1).toString());
        // Only the Choice column can be changed: a tick box, ticked for "Y".
        code->setFlags(Qt::ItemIsEnabled);
        details->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto *choice = new QTableWidgetItem;
        choice->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        choice->setCheckState(q.value(2).toString() == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
        Vf->setItem(row, 0, code);
        Vf->setItem(row, 1, details);
        Vf->setItem(row, 2, choice);
    }
}

int FrmSetup::lines() const
{
    return Vf->rowCount();
}

bool FrmSetup::isTicked(int row) const
{
    const QTableWidgetItem *item = Vf->item(row - 1, 2);
    return item && item->checkState() == Qt::Checked;
}

void FrmSetup::setTicked(int row, bool ticked)
{
    if (QTableWidgetItem *item = Vf->item(row - 1, 2))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QString FrmSetup::codeOf(int row) const
{
    const QTableWidgetItem *item = Vf->item(row - 1, 0);
    return item ? item->text() : QString();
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
