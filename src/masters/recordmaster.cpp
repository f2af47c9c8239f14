#include "recordmaster.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/multilinebox.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/recordcursor.h"
#include "platform/ui/taborder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

RecordMaster::RecordMaster(const RecordMasterConfig &config, QWidget *parent)
    : FormBase(parent), config(config)
{
    setObjectName(config.objectName);
    setCaption(config.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *frame = new QWidget(this);
    frame->setObjectName("Frame1");
    auto *buttons = new QHBoxLayout(frame);
    auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), frame);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    Command1 = button("Command1", "&Add New");
    Command2 = button("Command2", "C&lose");
    Command3 = button("Command3", "&Delete");
    Command4 = button("Command4", "&Previous");
    Command5 = button("Command5", "&Next");
    Command6 = button("Command6", "&Edit");
    Command7 = button("Command7", "&Save");
    Command8 = button("Command8", "Pr&int");
    Command9 = button("Command9", "&Cancel");

    auto *grid = new QGridLayout;
    int row = 0, col = 0;
    for (int i = 0; i < config.fields.size(); ++i) {
        const RecordField &f = config.fields[i];
        QWidget *w;
        if (f.multiLine) {
            auto *m = new MultiLineBox(f.length, this);
            m->setFixedHeight(50);
            w = m;
        } else {
            auto *l = new QLineEdit(this);
            BoxText::limit(l, f.length);
            w = l;
        }
        w->setObjectName(f.name);
        w->setEnabled(false);
        boxes.insert(f.name, w);
        fieldOrder << w;
        if (f.wholeRow && col > 0) {
            ++row;
            col = 0;
        }
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, col);
        grid->addWidget(w, row, col + 1, 1, f.wholeRow ? 3 : 1);
        col += f.wholeRow ? 4 : 2;
        if (col >= 4) {
            ++row;
            col = 0;
        }
    }

    auto *view = new QLabel(QStringLiteral("Party Master View"), this);
    DG1 = new FlexGrid(this);
    DG1->setObjectName("DG1");

    auto *v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(grid);
    v->addWidget(view);
    v->addWidget(DG1);

    Adodc1 = new RecordCursor(Sql::db(), config.table, this);
    Adodc1->setObjectName("Adodc1");
    Adodc1->setEndMessages({RecordCursor::EndRule::StayBeyond, config.boxTitle, Msg::Icon::None});
    for (const RecordField &f : config.fields)
        Adodc1->bind(boxes.value(f.name), f.column);
    Adodc1->bindGrid(DG1, {{QStringLiteral("Source Name"), QStringLiteral("emp_id")},
                           {QStringLiteral("Detail"), QStringLiteral("detail")}});

    // Enter moves along the chain; from its last box to the Save button.
    for (int i = 0; i < config.enterChain.size(); ++i) {
        QWidget *from = boxes.value(config.enterChain[i]);
        QWidget *to = i + 1 < config.enterChain.size() ? boxes.value(config.enterChain[i + 1]) : Command7;
        onEnter(from, [to] { to->setFocus(Qt::TabFocusReason); });
    }
    if (config.blankNameOnLeave)
        LeaveWatcher::watch(boxes.value("txtemp_ID"), "txtemp_ID_LostFocus", [this] {
            Trap::procedure("txtemp_ID_LostFocus", [this] {
                if (text("txtemp_ID").isEmpty())
                    message(QStringLiteral("Can't be blank."), Msg::Icon::Critical, LastErrorTitle);
            });
        });
    LeaveWatcher::watch(boxes.value("txtdetail"), "txtdetail_Validate", [this] {
        Trap::procedure("txtdetail_Validate", [this] {
            if (text("txtdetail").isEmpty()) setText("txtdetail", QStringLiteral("..."));
        });
    });

    connect(Command1, &QPushButton::clicked, this, [this] { trapLast([this] { addNew(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { trapLast([this] { closeScreen(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { trapLast([this] { deleteRecord(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { trapLast([this] { previous(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { trapLast([this] { next(); }); });
    connect(Command6, &QPushButton::clicked, this,
            [this] { Trap::procedure("Command6_Click", [this] { editRecord(); }); });
    connect(Command7, &QPushButton::clicked, this, [this] { trapLast([this] { save(); }); });
    connect(Command9, &QPushButton::clicked, this, [this] { trapLast([this] { cancel(); }); });

    Command7->setEnabled(false);
    Command9->setEnabled(false);
    TabOrder::followLayout(this);
}

RecordMaster::~RecordMaster() = default;

QString RecordMaster::text(const QString &name) const
{
    QWidget *w = boxes.value(name);
    if (auto *l = qobject_cast<QLineEdit *>(w)) return l->text();
    if (auto *m = qobject_cast<MultiLineBox *>(w)) return m->text();
    return QString();
}

void RecordMaster::setText(const QString &name, const QString &t)
{
    QWidget *w = boxes.value(name);
    if (auto *l = qobject_cast<QLineEdit *>(w)) l->setText(t);
    if (auto *m = qobject_cast<MultiLineBox *>(w)) m->setText(t);
}

bool RecordMaster::trapLast(const std::function<void()> &body)
{
    const QString title = config.boxTitle.isEmpty() ? Msg::appTitle() : config.boxTitle;
    return Trap::lastError(title, body);
}

void RecordMaster::message(const QString &text, Msg::Icon icon, const QString &title)
{
    Msg::show(text, Msg::Buttons::Ok, icon, title.isEmpty() ? config.boxTitle : title);
}

bool RecordMaster::question(const QString &text)
{
    return Msg::show(text, Msg::Buttons::YesNo, Msg::Icon::None, config.boxTitle) == Msg::Answer::Yes;
}

void RecordMaster::focusLater(QWidget *w)
{
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, w, [target] {
        if (target && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
    });
}

void RecordMaster::FieldsOn()
{
    for (QWidget *w : fieldOrder)
        w->setEnabled(true);
}

void RecordMaster::FieldsOff()
{
    for (QWidget *w : fieldOrder)
        w->setEnabled(false);
}

// While a record is being changed the grid stays still, so no other record becomes current under it.
void RecordMaster::EditButtons()
{
    for (QPushButton *b : {Command1, Command2, Command3, Command4, Command5, Command6})
        b->setEnabled(false);
    for (QPushButton *b : {Command7, Command8, Command9})
        b->setEnabled(true);
    DG1->setEnabled(false);
    editState = true;
}

void RecordMaster::BrowseButtons()
{
    for (QPushButton *b : {Command1, Command2, Command3, Command4, Command5, Command6})
        b->setEnabled(true);
    for (QPushButton *b : {Command7, Command8, Command9})
        b->setEnabled(false);
    DG1->setEnabled(true);
    editState = false;
}

bool RecordMaster::editing() const
{
    return editState;
}

void RecordMaster::Form_Load()
{
    Trap::procedure("Form_Load", [this] {
        MdlKorvane::OpenConnection();
        Adodc1->open();
        standOnLast();
    });
}

// An empty list (a new shop) leaves the boxes empty, ready for Add New.
void RecordMaster::standOnLast()
{
    if (Adodc1->recordCount() > 0) Adodc1->moveLast();
}

void RecordMaster::Form_Unload()
{
    // A record added or changed but not saved is dropped, never written behind the operator's back.
    trapLast([this] {
        if (Adodc1->editMode() != RecordCursor::EditMode::None) Adodc1->cancelUpdate();
    });
}

void RecordMaster::reload(const QString &tail)
{
    Adodc1->open(tail);
    standOnLast();
}

void RecordMaster::addNew()
{
    EditButtons();
    Adodc1->addNew();
    FieldsOn();
    boxes.value("txtemp_ID")->setFocus();
}

void RecordMaster::editRecord()
{
    EditButtons();
    FieldsOn();
    boxes.value("txtemp_ID")->setFocus();
}

void RecordMaster::cancel()
{
    if (!question(QStringLiteral("Are you Sure to Cancel?"))) return;
    Adodc1->open();
    FieldsOff();
    standOnLast();
    BrowseButtons();
}

void RecordMaster::closeScreen()
{
    if (Adodc1->hasCurrent()) Adodc1->update();
    unload();
}

void RecordMaster::deleteRecord()
{
    if (Adodc1->absolutePosition() == RecordCursor::PosUnknown) {
        message(QStringLiteral("Can't be Deleted."));
        return;
    }
    const QString name = text("txtemp_ID");
    for (const auto &[table, refusal] : config.deleteGuards) {
        const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE emp_id = :name").arg(table);
        if (Sql::scalar(sql, {{":name", name}}).toInt() > 0) {
            message(refusal, Msg::Icon::None, LastErrorTitle);
            return;
        }
    }
    if (Adodc1->bof() || Adodc1->eof() || !Adodc1->hasCurrent()) {
        message(QStringLiteral("End of File or Start of file."));
        return;
    }
    if (!question(QStringLiteral("Are you sure want to Delete."))) return;
    Adodc1->remove();
    message(QStringLiteral("Record Deleted."));
}

void RecordMaster::previous()
{
    FieldsOff();
    Adodc1->previous();
}

void RecordMaster::next()
{
    FieldsOff();
    Adodc1->next();
}
