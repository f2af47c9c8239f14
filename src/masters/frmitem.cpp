#include "frmitem.h"
#include "frmsearch1.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/recordcursor.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const char *const CountName = R"(SELECT count(*) FROM item WHERE item_nm = :name)";

void focusLater(QWidget *w)
{
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, w, [target] {
        if (target && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
    });
}
} // namespace

frmitem::frmitem(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmitem"));
    setCaption(QStringLiteral("medicine Master"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *row = new QHBoxLayout(frame);
    auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), frame);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    Command1 = button("Command1", "&Add New");
    Command2 = button("Command2", "C&lose");
    Command3 = button("Command3", "&Delete");
    Command4 = button("Command4", "&Previous");
    Command5 = button("Command5", "&Next");
    Command6 = button("Command6", "&Edit");
    Command10 = button("Command10", "Sea&rch");
    Command7 = button("Command7", "&Save");
    Command8 = button("Command8", "Pr&int");
    Command9 = button("Command9", "&Cancel");
    cmdmaster = button("cmdmaster", "&Master");

    auto *fields = new QGridLayout;
    int at = 0;
    auto place = [&](const char *label, QWidget *w) {
        fields->addWidget(new QLabel(QString::fromUtf8(label), this), at / 2, (at % 2) * 2);
        fields->addWidget(w, at / 2, (at % 2) * 2 + 1);
        ++at;
    };
    auto box = [&](const char *name, const char *label, int limit) {
        auto *l = new QLineEdit(this);
        l->setObjectName(QString::fromLatin1(name));
        if (limit) BoxText::limit(l, limit);
        place(label, l);
        return l;
    };
    txtitem_nm = box("txtitem_nm", "Medicine Name", 35);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    place("Salt Name", Combo1);
    txtmin_stk = box("txtmin_stk", "Min. Stock Label", 8);
    txtpack = box("txtpack", "Packing", 8);
    txtp_rate = box("txtp_rate", "Purchases Rate", 8);
    txts_rate = box("txts_rate", "Sale Rate", 8);
    Text1 = box("Text1", "Sale Tax%", 0);
    txtmrp = box("txtmrp", "MRP", 0);
    txtope_bal = box("txtope_bal", "Opening Balance", 8);
    TXTRe_order = box("TXTRe_order", "Re-Order Label", 8);

    auto *view = new QLabel(QStringLiteral("Item Master View"), this);
    DG1 = new FlexGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(fields);
    layout->addWidget(view);
    layout->addWidget(DG1, 1);

    Adodc1 = new RecordCursor(Sql::db(), QStringLiteral("item"), this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    Adodc1->setEndMessages({RecordCursor::EndRule::StayBeyond, LastErrorTitle, Msg::Icon::None});
    const QList<std::pair<QWidget *, const char *>> bound = {
        {txtitem_nm, "item_nm"}, {Combo1, "SaltName"},     {txtmin_stk, "min_stk"},  {txtpack, "pack"},
        {txtp_rate, "p_rate"},   {txts_rate, "s_rate"},    {Text1, "vatpercentage"}, {txtmrp, "MRP"},
        {txtope_bal, "ope_bal"}, {TXTRe_order, "re_order"}};
    for (const auto &[w, column] : bound)
        Adodc1->bind(w, QString::fromLatin1(column));
    Adodc1->bindGrid(DG1, {{QStringLiteral("Item Name"), QStringLiteral("item_nm")},
                           {QStringLiteral("Min. Stock"), QStringLiteral("min_stk")},
                           {QStringLiteral("Purch Rate"), QStringLiteral("p_rate")},
                           {QStringLiteral("Sale Rate"), QStringLiteral("s_rate")},
                           {QStringLiteral("comp_name"), QStringLiteral("comp_name")},
                           {QStringLiteral("Op. Stock"), QStringLiteral("item_stk")},
                           {QStringLiteral("Ope. Bal."), QStringLiteral("ope_bal")},
                           {QStringLiteral("Re - Order"), QStringLiteral("re_order")},
                           {QStringLiteral("Vat%"), QStringLiteral("vat_per")}});

    ItemFieldsOff();
    Command7->setEnabled(false);
    Command9->setEnabled(false);
    cmdmaster->setEnabled(false);

    connect(Command1, &QPushButton::clicked, this, [this] { trapped([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { trapped([this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { trapped([this] { Command3_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { trapped([this] { Command4_Click(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { trapped([this] { Command5_Click(); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { trapped([this] { Command6_Click(); }); });
    connect(Command7, &QPushButton::clicked, this, [this] { trapped([this] { Command7_Click(); }); });
    connect(Command8, &QPushButton::clicked, this, [this] { trapped([this] { EditFlag.clear(); }); });
    connect(Command9, &QPushButton::clicked, this, [this] { trapped([this] { Command9_Click(); }); });
    connect(Command10, &QPushButton::clicked, this, [this] { trapped([this] { Command10_Click(); }); });

    LeaveWatcher::watch(txtitem_nm, QStringLiteral("txtitem_nm_Validate"), [this] {
        // Save and Cancel make their own decision about the name.
        QWidget *next = QApplication::focusWidget();
        if (next == Command7 || next == Command9) return;
        txtitem_nm_Validate();
    });
    for (QLineEdit *number : {txtmin_stk, txtope_bal, txtp_rate, txts_rate})
        LeaveWatcher::watch(number, number->objectName() + QStringLiteral("_Validate"), [number] {
            if (number->text().trimmed().isEmpty()) number->setText(QStringLiteral("0"));
        });
}

bool frmitem::trapped(const std::function<void()> &body)
{
    return Trap::lastError(LastErrorTitle, body);
}

void frmitem::message(const QString &text, int icon)
{
    Msg::show(text, Msg::Buttons::Ok, icon ? Msg::Icon::Critical : Msg::Icon::None, LastErrorTitle);
}

QList<QLineEdit *> frmitem::switchedBoxes() const
{
    return {txtitem_nm, txtmin_stk, txtp_rate, txts_rate, txtope_bal, TXTRe_order, txtpack, txtmrp};
}

void frmitem::ItemFieldsOn()
{
    trapped([this] {
        for (QLineEdit *b : switchedBoxes())
            b->setEnabled(true);
    });
}

void frmitem::ItemFieldsOff()
{
    trapped([this] {
        for (QLineEdit *b : switchedBoxes())
            b->setEnabled(false);
    });
}

// While a medicine is being changed the grid stays still, so no other record becomes current under it.
// Delete follows the role in both states.
void frmitem::ItemEditButtons()
{
    trapped([this] {
        for (QPushButton *b : {Command1, Command2, Command4, Command5, Command6, Command10})
            b->setEnabled(false);
        for (QPushButton *b : {Command7, Command8, Command9, cmdmaster})
            b->setEnabled(true);
        Command3->setEnabled(MdlKorvane::IsAdmin());
        DG1->setEnabled(false);
    });
}

void frmitem::ItemBrowseButtons()
{
    trapped([this] {
        for (QPushButton *b : {Command1, Command2, Command4, Command5, Command6, Command10})
            b->setEnabled(true);
        for (QPushButton *b : {Command7, Command8, Command9, cmdmaster})
            b->setEnabled(false);
        Command3->setEnabled(MdlKorvane::IsAdmin());
        DG1->setEnabled(true);
    });
}

void frmitem::disableDeleteUnlessAdmin()
{
    if (!MdlKorvane::IsAdmin()) Command3->setEnabled(false);
}

// An empty table opens with empty boxes, ready for Add New.
void frmitem::standOnLast()
{
    if (Adodc1->recordCount() > 0) Adodc1->moveLast();
}

void frmitem::Form_Load()
{
    trapped([this] {
        disableDeleteUnlessAdmin();
        MdlKorvane::OpenConnection();
        Adodc1->open();
        standOnLast();
    });
}

void frmitem::Form_Unload()
{
    // A medicine added or changed but not saved is dropped, never written behind the operator's back.
    trapped([this] {
        if (Adodc1->editMode() != RecordCursor::EditMode::None) Adodc1->cancelUpdate();
    });
}

void frmitem::Command1_Click()
{
    EditFlag.clear();
    ItemEditButtons();
    Adodc1->addNew();
    ItemFieldsOn();
    txtitem_nm->setFocus();
    txtitem_nm->setText(MdlKorvane::NewItemName);
}

void frmitem::Command6_Click()
{
    EditFlag = QStringLiteral("Y");
    editedName = txtitem_nm->text();
    ItemFieldsOn();
    ItemEditButtons();
    txtitem_nm->setFocus();
}

void frmitem::Command7_Click()
{
    MdlKorvane::NewItemName.clear();
    if (!Adodc1->hasCurrent()) {
        message(QStringLiteral("Unable to Save."), 1);
        return;
    }
    // A blank or taken name never reaches the table, however the Save button was reached.
    if (!txtitem_nm_Validate()) return;
    Adodc1->update();
    EditFlag.clear();
    ItemFieldsOff();
    ItemBrowseButtons();
    disableDeleteUnlessAdmin();
}

void frmitem::Command9_Click()
{
    EditFlag.clear();
    if (Msg::show(QStringLiteral("Are you Sure to Cancel?"), Msg::Buttons::YesNo, Msg::Icon::None,
                  LastErrorTitle) != Msg::Answer::Yes)
        return;
    Adodc1->open(QStringLiteral("ORDER BY item_nm"));
    ItemFieldsOff();
    standOnLast();
    ItemBrowseButtons();
}

// Any medicine the record set stands on can be deleted, the first one too.
void frmitem::Command3_Click()
{
    EditFlag.clear();
    if (!Adodc1->hasCurrent()) {
        message(QStringLiteral("End of File or Start of file."));
        return;
    }
    if (Msg::show(QStringLiteral("Are you sure want to Delete."), Msg::Buttons::YesNo, Msg::Icon::None,
                  LastErrorTitle) != Msg::Answer::Yes)
        return;
    Adodc1->remove();
    message(QStringLiteral("Record Deleted."));
}

void frmitem::Command4_Click()
{
    EditFlag.clear();
    ItemFieldsOff();
    Adodc1->previous();
}

void frmitem::Command5_Click()
{
    EditFlag.clear();
    ItemFieldsOff();
    Adodc1->next();
}

void frmitem::Command2_Click()
{
    if (Adodc1->hasCurrent()) {
        EditFlag.clear();
        Adodc1->update();
    }
    unload();
}

void frmitem::Command10_Click()
{
    EditFlag.clear();
    frmsearch1::instance()->showForm();
}

bool frmitem::ShowOnly(const QString &name)
{
    Adodc1->open(QStringLiteral("WHERE item_nm = :name"), {{QStringLiteral(":name"), name}});
    return Adodc1->recordCount() > 0;
}

bool frmitem::txtitem_nm_Validate()
{
    const QString name = txtitem_nm->text();
    if (name.isEmpty()) {
        focusLater(txtitem_nm);
        message(QStringLiteral("Can't be Blank."), 1);
        return false;
    }
    const int taken = Sql::scalar(CountName, {{":name", name}}).toInt();
    // While editing, the medicine's own row carries its name once; another medicine's name is taken.
    const bool ownName = EditFlag == QLatin1String("Y") && name.compare(editedName, Qt::CaseInsensitive) == 0;
    if (taken > (ownName ? 1 : 0)) {
        focusLater(txtitem_nm);
        message(QStringLiteral("Duplicate Item."), 1);
        return false;
    }
    return true;
}
