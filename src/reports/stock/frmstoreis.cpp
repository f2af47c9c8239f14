#include "frmstoreis.h"

#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/recordcursor.h"
#include "reports/frame/reportdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const char *const itemList = R"(SELECT * FROM item ORDER BY item_nm)";

QPushButton *button(const char *name, const char *text, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void box(const QString &text, Msg::Icon icon)
{
    Msg::show(text, Msg::Buttons::Ok, icon, LastErrorTitle);
}
} // namespace

frmstoreis::frmstoreis(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmstoreis"));
    setCaption(QStringLiteral("Medicane Issue to Store"));
    setStyleSheet(QStringLiteral("QWidget#frmstoreis { background-color: rgb(64, 64, 64); }"));
    setAttribute(Qt::WA_StyledBackground, true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(560, 560);

    txtdoc_dt = new MaskedBox(QStringLiteral("##/##/####"), this);
    txtdoc_dt->setObjectName(QStringLiteral("txtdoc_dt"));
    txtdoc_dt->setMaxLength(10);
    DC3ITEM = new DataList(this);
    DC3ITEM->setObjectName(QStringLiteral("DC3ITEM"));
    DC3ITEM->setMinimumHeight(260);
    txtqty = new QLineEdit(this);
    txtqty->setObjectName(QStringLiteral("txtqty"));
    cmdmore = button("cmdmore", "&More", this);
    cmdadd = button("cmdadd", "&Add New", this);
    cmdclose = button("cmdclose", "C&lose", this);
    cmdsave = button("cmdsave", "&Save", this);
    cmdcan = button("cmdcan", "&Cancel", this);
    cmddel = button("cmddel", "&Delete", this);
    cmdprev = button("cmdprev", "&Previous", this);
    cmdnext = button("cmdnext", "&Next", this);
    cmdedit = button("cmdedit", "&Edit", this);

    auto *grid = new QGridLayout;
    grid->addWidget(ReportDialog::whiteCaption(QStringLiteral("Date"), QStringLiteral("Label1"), this, 10), 0,
                    0);
    grid->addWidget(txtdoc_dt, 0, 1);
    grid->addWidget(ReportDialog::whiteCaption(QStringLiteral("Item"), QStringLiteral("Label2"), this, 10), 1,
                    0, Qt::AlignTop);
    grid->addWidget(DC3ITEM, 1, 1);
    grid->addWidget(ReportDialog::whiteCaption(QStringLiteral("Qty."), QStringLiteral("Label3"), this, 10), 2,
                    0);
    auto *qtyRow = new QHBoxLayout;
    qtyRow->addWidget(txtqty);
    qtyRow->addWidget(cmdmore);
    grid->addLayout(qtyRow, 2, 1);
    auto *upper = new QHBoxLayout;
    for (QPushButton *b : {cmdadd, cmdclose, cmdsave, cmdcan})
        upper->addWidget(b);
    auto *lower = new QHBoxLayout;
    for (QPushButton *b : {cmddel, cmdprev, cmdnext, cmdedit})
        lower->addWidget(b);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(upper);
    outer->addLayout(lower);
    outer->addLayout(grid);

    Adodc1 = new RecordCursor(Sql::db(), QStringLiteral("storeissue"), this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    Adodc1->setEndMessages({RecordCursor::EndRule::NextWrapsToFirst, LastErrorTitle, Msg::Icon::Information});
    Adodc1->bind(txtdoc_dt, QStringLiteral("doc_dt"),
                 {[](const QVariant &v) { return v.isNull() ? QString() : Dates::showIso(v.toString()); },
                  [](const QString &t) {
                      const QDate d = Dates::parseTyped(t);
                      return d.isValid() ? Dates::bind(d) : QVariant();
                  }});
    Adodc1->bind(DC3ITEM, QStringLiteral("item_nm"));
    Adodc1->bind(txtqty, QStringLiteral("qty"));

    const auto trapped = [this](void (frmstoreis::*handler)()) {
        return [this, handler] { Trap::lastError(LastErrorTitle, [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdadd, &QPushButton::clicked, this, trapped(&frmstoreis::cmdadd_Click));
    connect(cmdedit, &QPushButton::clicked, this, trapped(&frmstoreis::cmdedit_Click));
    connect(cmdsave, &QPushButton::clicked, this, trapped(&frmstoreis::cmdsave_Click));
    connect(cmdcan, &QPushButton::clicked, this, trapped(&frmstoreis::cmdcan_Click));
    connect(cmddel, &QPushButton::clicked, this, trapped(&frmstoreis::cmddel_Click));
    connect(cmdnext, &QPushButton::clicked, this, trapped(&frmstoreis::cmdnext_Click));
    connect(cmdprev, &QPushButton::clicked, this, trapped(&frmstoreis::cmdprev_Click));
    connect(cmdclose, &QPushButton::clicked, this, trapped(&frmstoreis::cmdclose_Click));
    connect(cmdmore, &QPushButton::clicked, this, trapped(&frmstoreis::cmdmore_Click));

    LeaveWatcher::watch(txtdoc_dt, QStringLiteral("txtdoc_dt_Validate"), [this] {
        if (!txtdoc_dt_Validate()) txtdoc_dt->setFocus();
    });
    LeaveWatcher::watch(DC3ITEM, QStringLiteral("DC3ITEM_Validate"), [this] {
        if (!DC3ITEM_Validate()) DC3ITEM->setFocus();
    });
    LeaveWatcher::watch(txtqty, QStringLiteral("txtqty_Validate"), [this] {
        if (!txtqty_Validate()) txtqty->setFocus();
    });
}

void frmstoreis::Form_Load()
{
    Trap::lastError(LastErrorTitle, [this] {
        DC3ITEM->setRowSource(Sql::db(), QString::fromLatin1(itemList), {}, QStringLiteral("item_nm"),
                              QStringLiteral("item_nm"));
        Adodc1->open();
        StoreIsFieldsOff();
        StoreIsBrowseButtons();
        standOnLast();
    });
}

// An issue typed but never saved is dropped, not written behind the operator's back.
void frmstoreis::Form_Unload()
{
    Trap::lastError(LastErrorTitle, [this] {
        if (Adodc1->editMode() != RecordCursor::EditMode::None) Adodc1->cancelUpdate();
    });
}

void frmstoreis::standOnLast()
{
    if (Adodc1->recordCount() > 0) Adodc1->moveLast();
}

void frmstoreis::withholdUnlessAdmin()
{
    const bool admin = MdlKorvane::IsAdmin();
    cmdedit->setEnabled(admin);
    cmddel->setEnabled(admin);
}

void frmstoreis::StoreIsFieldsOn()
{
    for (QWidget *w :
         {static_cast<QWidget *>(txtdoc_dt), static_cast<QWidget *>(DC3ITEM), static_cast<QWidget *>(txtqty)})
        w->setEnabled(true);
}

void frmstoreis::StoreIsFieldsOff()
{
    for (QWidget *w :
         {static_cast<QWidget *>(txtdoc_dt), static_cast<QWidget *>(DC3ITEM), static_cast<QWidget *>(txtqty)})
        w->setEnabled(false);
}

void frmstoreis::StoreIsEditButtons()
{
    for (QPushButton *b : {cmdadd, cmdprev, cmdnext, cmdedit, cmddel, cmdclose})
        b->setEnabled(false);
    for (QPushButton *b : {cmdsave, cmdcan, cmdmore})
        b->setEnabled(true);
}

void frmstoreis::StoreIsBrowseButtons()
{
    for (QPushButton *b : {cmdadd, cmdprev, cmdnext, cmdedit, cmddel, cmdclose})
        b->setEnabled(true);
    for (QPushButton *b : {cmdsave, cmdcan, cmdmore})
        b->setEnabled(false);
    withholdUnlessAdmin();
}

void frmstoreis::cmdadd_Click()
{
    keptDate = txtdoc_dt->text();
    Adodc1->addNew();
    txtdoc_dt->setText(MaskedBox::isBlankText(keptDate) ? QString() : keptDate);
    StoreIsFieldsOn();
    StoreIsEditButtons();
    txtdoc_dt->setFocus();
}

void frmstoreis::cmdedit_Click()
{
    // Correcting a stored issue is the administrator's, whichever way the handler is reached.
    if (!BillRights::allowed(LastErrorTitle, BillRights::Stored::Entry)) return;
    txtqty->clear();
    MdlKorvane::EditMode = QStringLiteral("Y");
    StoreIsEditButtons();
    StoreIsFieldsOn();
    DC3ITEM->setFocus();
}

void frmstoreis::cmdsave_Click()
{
    if (!Adodc1->hasCurrent()) {
        box(QStringLiteral("Can't be save."), Msg::Icon::Critical);
        return;
    }
    Adodc1->update();
    Adodc1->open();
    standOnLast();
    StoreIsFieldsOff();
    StoreIsBrowseButtons();
}

void frmstoreis::cmdcan_Click()
{
    MdlKorvane::EditMode.clear();
    if (Msg::show(QStringLiteral("Are you Sure to Cancel?"), Msg::Buttons::YesNo, Msg::Icon::None,
                  LastErrorTitle) != Msg::Answer::Yes)
        return;
    Adodc1->open();
    StoreIsFieldsOff();
    standOnLast();
    StoreIsBrowseButtons();
    cmdadd->setFocus();
}

void frmstoreis::cmddel_Click()
{
    MdlKorvane::EditMode.clear();
    if (!BillRights::allowed(LastErrorTitle, BillRights::Stored::Entry)) return;
    if (!Adodc1->hasCurrent()) {
        box(QStringLiteral("End of File or Start of file."), Msg::Icon::Information);
        return;
    }
    if (Msg::show(QStringLiteral("Are you sure want to Delete"), Msg::Buttons::YesNo, Msg::Icon::None,
                  LastErrorTitle) != Msg::Answer::Yes)
        return;
    Adodc1->remove();
    box(QStringLiteral("Record Deleted"), Msg::Icon::Information);
    Adodc1->open();
    standOnLast();
}

void frmstoreis::cmdnext_Click()
{
    MdlKorvane::EditMode.clear();
    StoreIsFieldsOff();
    Adodc1->next();
}

void frmstoreis::cmdprev_Click()
{
    MdlKorvane::EditMode.clear();
    StoreIsFieldsOff();
    Adodc1->previous();
}

void frmstoreis::cmdclose_Click()
{
    MdlKorvane::EditMode.clear();
    if (Adodc1->hasCurrent()) Adodc1->update();
    unload();
}

void frmstoreis::cmdmore_Click()
{
    if (!Adodc1->hasCurrent()) return;
    keptDate = txtdoc_dt->text();
    Adodc1->addNew();
    txtdoc_dt->setText(MaskedBox::isBlankText(keptDate) ? QString() : keptDate);
    DC3ITEM->setFocus();
}

bool frmstoreis::txtdoc_dt_Validate()
{
    if (txtdoc_dt->isBlank()) txtdoc_dt->setText(Dates::today());
    if (!Dates::isDate(txtdoc_dt->text())) {
        box(QStringLiteral("Invalid Input."), Msg::Icon::Critical);
        return false;
    }
    return true;
}

bool frmstoreis::DC3ITEM_Validate()
{
    if (DC3ITEM->boundText().isEmpty()) {
        box(QStringLiteral("Can't be Blank."), Msg::Icon::Critical);
        return false;
    }
    return true;
}

bool frmstoreis::txtqty_Validate()
{
    const QString t = txtqty->text().trimmed();
    bool ok = false;
    t.toDouble(&ok);
    if (t.isEmpty()) box(QStringLiteral("Can't be Blank."), Msg::Icon::Critical);
    if (!ok) {
        box(QStringLiteral("Invalid Input."), Msg::Icon::Critical);
        return false;
    }
    return true;
}
