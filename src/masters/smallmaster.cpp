#include "smallmaster.h"
#include "platform/ui/boxtext.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/taborder.h"

#include <QGridLayout>
#include <QVBoxLayout>

const QStringList &SmallMaster::accountGroups()
{
    static const QStringList groups = {"Sundry Assets", "Sundry Liabilities", "Sundry Expenses",
                                       "Sundry Income"};
    return groups;
}

SmallMaster::SmallMaster(const SmallMasterConfig &config, QWidget *parent) : FormBase(parent), config(config)
{
    setObjectName(config.objectName);
    setCaption(config.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setStyleSheet(
        QStringLiteral("SmallMaster, QLabel#SkinNote { background: #404040; } QLabel { color: white; }"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(p);

    LblHead = new QLabel(config.entryLabel, this);
    LblHead->setObjectName("LblHead");
    entry = new QLineEdit(this);
    entry->setObjectName(config.entryName);
    BoxText::limit(entry, config.entryLength);
    auto *top = new QGridLayout;
    top->addWidget(LblHead, 0, 0);
    top->addWidget(entry, 0, 1);
    if (config.withGroup) {
        LblGroup = new QLabel(QStringLiteral("Account Group"), this);
        LblGroup->setObjectName("LblGroup");
        LstGroup = new QListWidget(this);
        LstGroup->setObjectName("LstGroup");
        LstGroup->addItems(accountGroups());
        LstGroup->setMaximumHeight(80);
        // A head has no group until the operator chooses one: a Tab or Enter through the list never gives
        // it the first, and the save asks for a group.
        leaveUnchosen(LstGroup);
        top->addWidget(LblGroup, 1, 0);
        top->addWidget(LstGroup, 1, 1);
    }
    VsFlex = new FlexGrid(this);
    VsFlex->setObjectName("VsFlex");
    SkinNote = new QLabel(config.legend, this);
    SkinNote->setObjectName("SkinNote");

    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(VsFlex);
    v->addWidget(SkinNote);

    // The save button stands outside the window's frame: Enter from the fields reaches it, or Alt+S.
    Command8 = new QPushButton(QStringLiteral("&Save"), this);
    Command8->setObjectName("Command8");
    Command8->setGeometry(-400, -400, 80, 24);

    // Tab walks the boxes and the list as they stand; Enter reaches the save button.
    TabOrder::followLayout(this);
    if (config.enterSaves)
        onEnter(entry, [this] { trapped([this] { save(); }); });
    else
        onEnter(entry, [this] { (LstGroup ? static_cast<QWidget *>(LstGroup) : Command8)->setFocus(); });
    if (LstGroup) onEnter(LstGroup, [this] { Command8->setFocus(); });
    onKey(Qt::Key_F3, [this] { trapped([this] { clearEntry(); }); });
    if (config.editKey) onKey(Qt::Key_F6, [this] { editing = true; });

    connect(Command8, &QPushButton::clicked, this, [this] { trapped([this] { save(); }); });
    connect(VsFlex, &FlexGrid::rowClicked, this, [this](int row) { trapped([this, row] { loadRow(row); }); });
    connect(VsFlex, &FlexGrid::rowDoubleClicked, this,
            [this](int row) { trapped([this, row] { deleteRow(row); }); });
}

// A refused statement ends the action and tells the operator why; what ran in its transaction is undone.
bool SmallMaster::trapped(const std::function<void()> &body)
{
    return Trap::description(config.caption, Msg::Icon::Critical, body);
}

void SmallMaster::Form_Load()
{
    trapped([this] {
        MdlKorvane::OpenConnection();
        refreshList();
    });
}

void SmallMaster::refreshList()
{
    QSqlQuery q = Sql::exec(config.listSql);
    VsFlex->clearRows();
    VsFlex->setCols(config.headings.size());
    VsFlex->setHeadings(config.headings);
    for (int c = 0; c < config.widths.size(); ++c)
        VsFlex->setColWidth(c, config.widths[c]);
    VsFlex->fillFromQuery(q);
    clearEntry();
}

void SmallMaster::clearEntry()
{
    entry->clear();
    if (LstGroup) {
        LstGroup->setCurrentRow(-1);
        LstGroup->clearSelection();
    }
}

QString SmallMaster::pickedCounter() const
{
    const int row = VsFlex->row();
    return row >= 1 ? VsFlex->textMatrix(row, 0) : QString();
}

QString SmallMaster::group() const
{
    if (!LstGroup || !LstGroup->currentItem() || !LstGroup->currentItem()->isSelected()) return QString();
    return LstGroup->currentItem()->text();
}

void SmallMaster::loadRow(int row)
{
    if (VsFlex->rows() <= 1 || row < 1) return;
    const QString counter = VsFlex->textMatrix(row, 0);
    if (counter.isEmpty()) return;
    QSqlQuery q = Sql::exec(config.rowSql, {{":no", counter}});
    clearEntry();
    if (!q.next()) return;
    entry->setText(q.value(0).toString());
    if (LstGroup) {
        const auto found = LstGroup->findItems(q.value(1).toString(), Qt::MatchFixedString);
        if (!found.isEmpty()) LstGroup->setCurrentItem(found.first());
    }
}

void SmallMaster::save()
{
    const QString &title = config.caption;
    if (Msg::show(QStringLiteral("Do you want to save?"), Msg::Buttons::OkCancel, Msg::Icon::None, title) !=
        Msg::Answer::Ok)
        return;
    const QString name = entry->text();
    if (name.isEmpty() || (LstGroup && group().isEmpty())) {
        Msg::show(QStringLiteral("Please enter proper values."), Msg::Buttons::Ok, Msg::Icon::Information,
                  title);
        return;
    }
    Sql::Binds values = {{":name", name}};
    if (LstGroup) values.append({":group", group()});
    if (config.rule == SmallMasterConfig::SaveRule::ReplaceByName) {
        Sql::Transaction t;
        Sql::exec(config.removeByNameSql, {{":name", name}});
        Sql::exec(config.insertSql, values);
        t.commit();
    } else if (!editing) {
        if (Sql::scalar(config.countSql, {{":name", name}}).toInt() > 0) {
            Msg::show(QStringLiteral("Duplicate Entry."), Msg::Buttons::OkCancel, Msg::Icon::None, title);
            return;
        }
        Sql::exec(config.insertSql, values);
    } else {
        // An update needs the row picked in the list; with none it would change nothing.
        const QString counter = pickedCounter();
        if (counter.isEmpty()) {
            Msg::show(QStringLiteral("Please enter proper values."), Msg::Buttons::Ok, Msg::Icon::Information,
                      title);
            return;
        }
        values.append({":no", counter});
        Sql::exec(config.updateSql, values);
    }
    Msg::show(QStringLiteral("Data Saved."), Msg::Buttons::Ok, Msg::Icon::Information, title);
    refreshList();
    editing = false;
    entry->setFocus();
}

void SmallMaster::deleteRow(int row)
{
    if (row < 1) return;
    const QString counter = VsFlex->textMatrix(row, 0);
    if (counter.isEmpty()) return;
    if (!config.inUseSql.isEmpty() &&
        Sql::scalar(config.inUseSql, {{":name", VsFlex->textMatrix(row, 1)}}).toInt() > 0) {
        Msg::show(config.inUseMessage, Msg::Buttons::Ok, Msg::Icon::Information, config.caption);
        return;
    }
    if (Msg::show(QStringLiteral("Are You Sure to Delete."), Msg::Buttons::OkCancel, Msg::Icon::None,
                  QStringLiteral("Delete Entry")) != Msg::Answer::Ok)
        return;
    Sql::exec(config.deleteSql, {{":no", counter}});
    refreshList();
}
