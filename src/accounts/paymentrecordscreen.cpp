#include "paymentrecordscreen.h"

#include "amounttext.h"
#include "listpick.h"
#include "core/appevents.h"
#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/recordcursor.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

namespace
{
const char *const kCreditBill = R"(SELECT emp_id FROM sale WHERE doc_no = :doc AND type = 'Credit')";

// A write into a stored payment by someone other than the administrator, stopped before it reaches the
// table. The step that was writing ends; the operator sees the refusal as every screen shows it, not as an
// error.
class StoredEntryRefused : public std::runtime_error
{
  public:
    StoredEntryRefused()
        : std::runtime_error(BillRights::refusalText(BillRights::Stored::Entry).toStdString())
    {
    }
};
} // namespace

PaymentRecordScreen::PaymentRecordScreen(const PaymentRecordConfig &config, QWidget *parent)
    : FormBase(parent), config(config)
{
    setObjectName(config.objectName);
    setCaption(config.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(p);

    Txtdt = new MaskedBox("##/##/####", this);
    Txtdt->setObjectName("Txtdt");
    if (config.withBillNo) {
        Txtdoc_no = new QLineEdit(this);
        Txtdoc_no->setObjectName("Txtdoc_no");
    }
    DC1party = new DataCombo(this);
    DC1party->setObjectName("DC1party");
    DC1party->setMinimumContentsLength(30);
    txtnet_amt = new QLineEdit(this);
    txtnet_amt->setObjectName("txtnet_amt");

    auto makeButton = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(name);
        return b;
    };
    cmdadd = makeButton("cmdadd", "&Add New");
    cmdclose = makeButton("cmdclose", "C&lose");
    cmdsave = makeButton("cmdsave", "&Save");
    cmdcan = makeButton("cmdcan", "&Cancel");
    cmdsearch = makeButton("cmdsearch", "Sea&rch...");
    cmdsearch->setToolTip(QStringLiteral("Search"));
    cmddel = makeButton("cmddel", "&Delete");
    cmdprev = makeButton("cmdprev", "&Previous");
    cmdnext = makeButton("cmdnext", "&Next");
    cmdedit = makeButton("cmdedit", "&Edit");
    cmdmass = makeButton("cmdmass", "Add Mas&ter");

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 0);
    form->addWidget(Txtdt, 0, 1);
    if (Txtdoc_no) {
        form->addWidget(new QLabel(QStringLiteral("Bill No."), this), 0, 2);
        form->addWidget(Txtdoc_no, 0, 3);
    }
    form->addWidget(new QLabel(QStringLiteral("Party Name"), this), 1, 0);
    form->addWidget(DC1party, 1, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Amount"), this), 2, 0);
    form->addWidget(txtnet_amt, 2, 1);
    auto *upper = new QHBoxLayout;
    for (QPushButton *b : {cmdadd, cmdclose, cmdsave, cmdcan, cmdsearch})
        upper->addWidget(b);
    auto *lower = new QHBoxLayout;
    for (QPushButton *b : {cmddel, cmdprev, cmdnext, cmdedit, cmdmass})
        lower->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(upper);
    v->addLayout(lower);

    Adodc1 = new RecordCursor(Sql::db(), config.table, this);
    Adodc1->setObjectName("Adodc1");
    Adodc1->setEndMessages({RecordCursor::EndRule::ComeBack, LastErrorTitle, Msg::Icon::None});
    Adodc1->bind(Txtdt, "dt",
                 {[](const QVariant &v) { return Dates::showIso(v.toString()); },
                  [](const QString &t) { return Dates::bind(Dates::parseTyped(t)); }});
    if (Txtdoc_no) Adodc1->bind(Txtdoc_no, "doc_no");
    Adodc1->bind(DC1party, "emp_id");
    Adodc1->bind(txtnet_amt, "net_amt");
    // A stored payment is the administrator's to change, whichever button or move would write it.
    Adodc1->setBeforeWrite([](QVariantMap &, bool isNew) {
        if (!isNew && !BillRights::mayChangeStoredBill()) throw StoredEntryRefused();
    });

    // The checks run as a box is left; a failed one keeps the focus there.
    LeaveWatcher::watch(Txtdt, "Txtdt_Validate", [this] { runCheck(Txtdt); });
    LeaveWatcher::watch(DC1party, "DC1party_Validate", [this] { runCheck(DC1party); });
    if (Txtdoc_no) LeaveWatcher::watch(Txtdoc_no, "Txtdoc_no_Validate", [this] { runCheck(Txtdoc_no); });

    button(cmdadd, "cmdadd_Click", &PaymentRecordScreen::cmdadd_Click);
    button(cmdsave, "cmdsave_Click", &PaymentRecordScreen::cmdsave_Click);
    button(cmdcan, "cmdcan_Click", &PaymentRecordScreen::cmdcan_Click);
    button(cmdclose, "cmdclose_Click", &PaymentRecordScreen::cmdclose_Click);
    button(cmddel, "cmddel_Click", &PaymentRecordScreen::cmddel_Click);
    button(cmdedit, "cmdedit_Click", &PaymentRecordScreen::cmdedit_Click);
    button(cmdprev, "cmdprev_Click", &PaymentRecordScreen::cmdprev_Click);
    button(cmdnext, "cmdnext_Click", &PaymentRecordScreen::cmdnext_Click);
    button(cmdsearch, "cmdsearch_Click", &PaymentRecordScreen::cmdsearch_Click);
}

void PaymentRecordScreen::button(QPushButton *b, const QString &procedure,
                                 void (PaymentRecordScreen::*handler)())
{
    connect(b, &QPushButton::clicked, this, [this, procedure, handler] {
        // The press that left a box whose check failed does nothing; the box keeps the focus.
        if (failedBox && boxText(failedBox) == failedText) {
            failedBox = nullptr;
            return;
        }
        failedBox = nullptr;
        FormBase::guarded(procedure, [this, handler] {
            Trap::lastError(LastErrorTitle, [this, handler] {
                try {
                    (this->*handler)();
                } catch (const StoredEntryRefused &) {
                    BillRights::refuse(LastErrorTitle, BillRights::Stored::Entry);
                }
            });
        });
    });
}

QString PaymentRecordScreen::boxText(QWidget *box) const
{
    if (auto *m = qobject_cast<MaskedBox *>(box)) return m->text();
    if (auto *c = qobject_cast<DataCombo *>(box)) return c->text();
    if (auto *l = qobject_cast<QLineEdit *>(box)) return l->text();
    return QString();
}

bool PaymentRecordScreen::runCheck(QWidget *box)
{
    bool ok = true;
    Trap::lastError(LastErrorTitle, [&] {
        if (box == Txtdt)
            ok = Txtdt_Validate();
        else if (box == DC1party)
            ok = DC1party_Validate();
        else if (box == Txtdoc_no)
            ok = Txtdoc_no_Validate();
    });
    failedBox = ok ? nullptr : box;
    failedText = ok ? QString() : boxText(box);
    if (!ok) {
        LeaveWatcher::Hold hold;
        box->setFocus(Qt::OtherFocusReason);
    }
    return ok;
}

void PaymentRecordScreen::message(const QString &text, bool critical)
{
    Msg::show(text, Msg::Buttons::Ok, critical ? Msg::Icon::Critical : Msg::Icon::None, LastErrorTitle);
}

void PaymentRecordScreen::Form_Load()
{
    // The opening traps no error of its own: a failure is shown and the screen stays as far as it came.
    Trap::lastError(LastErrorTitle, [this] {
        DC1party->setRowSource(Sql::exec(config.partyList), "emp_id", "emp_id");
        Adodc1->open();
        FieldsOff();
        BrowseButtons();
    });
}

void PaymentRecordScreen::FieldsOn()
{
    Txtdt->setEnabled(true);
    txtnet_amt->setEnabled(true);
    if (Txtdoc_no)
        Txtdoc_no->setEnabled(true); // the buyer comes from the bill, never typed
    else
        DC1party->setEnabled(true);
}

void PaymentRecordScreen::FieldsOff()
{
    Txtdt->setEnabled(false);
    DC1party->setEnabled(false);
    txtnet_amt->setEnabled(false);
    if (Txtdoc_no) Txtdoc_no->setEnabled(false);
}

void PaymentRecordScreen::EditButtons()
{
    for (QPushButton *b : {cmdadd, cmdprev, cmdnext, cmdedit, cmdsearch, cmddel, cmdclose})
        b->setEnabled(false);
    cmdsave->setEnabled(true);
    cmdcan->setEnabled(true);
}

void PaymentRecordScreen::BrowseButtons()
{
    for (QPushButton *b : {cmdadd, cmdprev, cmdnext, cmdsearch, cmdclose})
        b->setEnabled(true);
    // Correcting or deleting a stored payment is the administrator's.
    cmdedit->setEnabled(BillRights::mayChangeStoredBill());
    cmddel->setEnabled(BillRights::mayChangeStoredBill());
    cmdsave->setEnabled(false);
    cmdcan->setEnabled(false);
}

void PaymentRecordScreen::standOnLast()
{
    if (Adodc1->recordCount() > 0) Adodc1->moveLast();
}

void PaymentRecordScreen::cmdadd_Click()
{
    keptDate = Txtdt->text();
    Adodc1->addNew();
    Txtdt->setText(keptDate);
    FieldsOn();
    EditButtons();
    LeaveWatcher::Hold hold;
    Txtdt->setFocus(Qt::OtherFocusReason);
}

void PaymentRecordScreen::cmdedit_Click()
{
    if (!BillRights::allowed(LastErrorTitle, BillRights::Stored::Entry)) return;
    MdlKorvane::EditMode = QStringLiteral("Y");
    EditButtons();
    FieldsOn();
    if (Txtdoc_no) {
        LeaveWatcher::Hold hold;
        Txtdoc_no->setFocus(Qt::OtherFocusReason);
    }
}

void PaymentRecordScreen::cmdsave_Click()
{
    MdlKorvane::EditMode.clear();
    if (!Adodc1->hasCurrent()) return;
    // The party typed on the issue screen is checked again: a save from the keyboard leaves no box.
    if (DC1party->isEnabled() && !runCheck(DC1party)) return;
    // The amount must be a number; a payment saved without one would say nothing in the day book.
    if (!AmountText::parse(txtnet_amt->text())) {
        message(QStringLiteral("Invalid Input."), true);
        LeaveWatcher::Hold hold;
        txtnet_amt->setFocus(Qt::OtherFocusReason);
        return;
    }
    {
        Sql::Transaction t;
        Adodc1->update();
        t.commit();
    }
    FieldsOff();
    BrowseButtons();
}

void PaymentRecordScreen::cmdcan_Click()
{
    MdlKorvane::EditMode.clear();
    if (Msg::show(QStringLiteral("Are you Sure to Cancel?"), Msg::Buttons::YesNo, Msg::Icon::None,
                  LastErrorTitle) != Msg::Answer::Yes)
        return;
    Adodc1->open();
    FieldsOff();
    emit AppEvents::instance().saleFieldsOffAsked();
    standOnLast();
    BrowseButtons();
    cmdadd->setFocus(Qt::OtherFocusReason);
}

void PaymentRecordScreen::cmdclose_Click()
{
    MdlKorvane::EditMode.clear();
    if (Adodc1->hasCurrent()) {
        Sql::Transaction t;
        Adodc1->update();
        t.commit();
    }
    unload();
}

void PaymentRecordScreen::cmddel_Click()
{
    MdlKorvane::EditMode.clear();
    if (!BillRights::allowed(LastErrorTitle, BillRights::Stored::Entry)) return;
    if (!Adodc1->hasCurrent()) {
        message(QStringLiteral("End of File or Start of file."));
        return;
    }
    if (Msg::show(QStringLiteral("Are you sure want to Delete"), Msg::Buttons::YesNo, Msg::Icon::None,
                  config.deleteTitle) != Msg::Answer::Yes)
        return;
    {
        Sql::Transaction t;
        Adodc1->remove();
        t.commit();
    }
    message(QStringLiteral("Record Deleted"));
    Adodc1->requery();
    if (Adodc1->recordCount() > 0) {
        Adodc1->open();
        Adodc1->moveLast();
    }
}

void PaymentRecordScreen::cmdnext_Click()
{
    MdlKorvane::EditMode.clear();
    FieldsOff();
    emit AppEvents::instance().saleFieldsOffAsked();
    Adodc1->next();
}

void PaymentRecordScreen::cmdprev_Click()
{
    MdlKorvane::EditMode.clear();
    FieldsOff();
    emit AppEvents::instance().saleFieldsOffAsked();
    Adodc1->previous();
}

void PaymentRecordScreen::cmdsearch_Click()
{
    if (config.searchClears) MdlKorvane::EditMode.clear();
}

bool PaymentRecordScreen::Txtdt_Validate()
{
    if (Txtdt->isBlank()) {
        message(QStringLiteral("Can't be Blank."), true);
        return false;
    }
    if (!Dates::isDate(Txtdt->text())) {
        message(QStringLiteral("Invalid Input."), true);
        return false;
    }
    return true;
}

bool PaymentRecordScreen::DC1party_Validate()
{
    const QString typed = DC1party->text();
    if (typed.isEmpty()) {
        message(QStringLiteral("Can't be Blank."), true);
        return false;
    }
    // A payment is stored only under a party of the list: a typed beginning takes the party it begins.
    if (ListPick::takeTyped(DC1party)) return true;
    message(ListPick::notInList(typed, config.partyNames), true);
    return false;
}

bool PaymentRecordScreen::Txtdoc_no_Validate()
{
    DC1party->setRowSource(Sql::exec(kCreditBill, {{":doc", Txtdoc_no->text()}}), "emp_id", "emp_id");
    if (DC1party->listCount() == 0) {
        message(QStringLiteral("Sorry Bill No. Not Found."), true);
        return false;
    }
    Adodc1->setValue("emp_id", DC1party->listBound(0));
    return true;
}
