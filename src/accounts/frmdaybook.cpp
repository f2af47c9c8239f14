#include "frmdaybook.h"
#include "accountserrors.h"
#include "amounttext.h"
#include "listpick.h"
#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace
{
const QString Caption = QStringLiteral("Day Book");

const char *const kHeads = R"(SELECT AccountHead AS accounthead, AccountHead AS accounthead1 FROM AccountHead
ORDER BY AccountHead)";
const char *const kBuyers =
    R"(SELECT emp_id AS accounthead, emp_id AS accounthead1 FROM masemp ORDER BY emp_id)";
const char *const kSuppliers =
    R"(SELECT emp_id AS accounthead, emp_id AS accounthead1 FROM party ORDER BY emp_id)";
const char *const kDayVouchers = R"(SELECT * FROM DayBook WHERE dt = :dt ORDER BY dt DESC, auto_No)";
const char *const kBanks = R"(SELECT DISTINCT bank FROM DayBook ORDER BY bank)";
const char *const kVoucher = R"(SELECT * FROM DayBook WHERE auto_No = :no)";
const char *const kStoredName = R"(SELECT AccountHead FROM DayBook WHERE auto_No = :no)";
const char *const kDelete = R"(DELETE FROM DayBook WHERE auto_No = :no)";
const char *const kInsert =
    R"(INSERT INTO DayBook (dt, accounthead, v_type, net_amount, remark, category, cashbank,
bank, chqno, chqdt) VALUES (:dt, :head, :vtype, :amount, :remark, :category, :cashbank, :bank, :chqno, :chqdt))";
// The category of a voucher corrected while the account-head list is in use stays as it was stored.
const char *const kUpdate = R"(UPDATE DayBook SET dt = :dt, accounthead = :head, v_type = :vtype,
net_amount = :amount, remark = :remark, cashbank = :cashbank, bank = :bank, chqno = :chqno, chqdt = :chqdt,
category = CASE WHEN :category = 'AccountHead' THEN category ELSE :category END WHERE auto_No = :no)";

// The largest amount the voucher's amount column keeps (nine digits).
constexpr double MaxAmount = 999999999.0;

QString cellText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

FrmDayBook::FrmDayBook(QWidget *parent) : FormBase(parent)
{
    setObjectName("FrmDayBook");
    setCaption(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    auto label = [this](const QString &text) { return new QLabel(text, this); };
    text2 = new MaskedBox("##/##/####", this);
    text2->setObjectName("text2");
    TxtDoc_no = new QLineEdit(this);
    TxtDoc_no->setObjectName("TxtDoc_no");
    TxtDoc_no->setEnabled(false);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->addItems({"Dr", "Cr"});
    List1->setMaximumHeight(44);
    LstCashBank = new QListWidget(this);
    LstCashBank->setObjectName("LstCashBank");
    LstCashBank->addItems({"Cash", "Bank"});
    LstCashBank->setMaximumHeight(44);
    // A voucher may be neither cash nor bank: passing through the list never makes it "Cash" unasked.
    leaveUnchosen(LstCashBank);
    dcHead = new DataCombo(this);
    dcHead->setObjectName("dcHead");
    dcHead->setMinimumContentsLength(30);
    LstBank = new QComboBox(this);
    LstBank->setObjectName("LstBank");
    LstBank->setEditable(true);
    LstBank->setInsertPolicy(QComboBox::NoInsert);
    BoxText::limit(LstBank->lineEdit(), 50, LstBank);
    TxtChqNo = new QLineEdit(this);
    TxtChqNo->setObjectName("TxtChqNo");
    BoxText::limit(TxtChqNo, 40);
    TxtChqDt = new MaskedBox("##/##/####", this);
    TxtChqDt->setObjectName("TxtChqDt");
    TxtAmount = new QLineEdit(this);
    TxtAmount->setObjectName("TxtAmount");
    BoxText::limit(TxtAmount, 40);
    TxtRemark = new QLineEdit(this);
    TxtRemark->setObjectName("TxtRemark");
    BoxText::limit(TxtRemark, 40);
    Command8 = new QPushButton(QStringLiteral("&Save"), this);
    Command8->setObjectName("Command8");
    VsFlex = new FlexGrid(this);
    VsFlex->setObjectName("VsFlex");
    SkinNote = new QLabel(
        QStringLiteral("F2 for Clear , F3 for Buyer , F4 for Account Head , F5 Party , F6 for Edit"), this);
    SkinNote->setObjectName("SkinNote");
    for (QWidget *w : {static_cast<QWidget *>(LstBank), static_cast<QWidget *>(TxtChqNo),
                       static_cast<QWidget *>(TxtChqDt)})
        w->setEnabled(false);

    auto *form = new QGridLayout;
    form->addWidget(label("Date"), 0, 0);
    form->addWidget(text2, 0, 1);
    form->addWidget(label("Entry No."), 0, 2);
    form->addWidget(TxtDoc_no, 0, 3);
    form->addWidget(label("Voucher Type"), 1, 0);
    form->addWidget(List1, 1, 1);
    form->addWidget(label("Dr - Payment\nCr - Receipt"), 1, 2);
    form->addWidget(LstCashBank, 1, 3);
    form->addWidget(label("Account Head / Party / Buyer"), 2, 0);
    form->addWidget(dcHead, 2, 1, 1, 3);
    form->addWidget(label("Bank"), 3, 0);
    form->addWidget(LstBank, 3, 1, 1, 3);
    form->addWidget(label("Cheque / NEFT No."), 4, 0);
    form->addWidget(TxtChqNo, 4, 1);
    form->addWidget(label("Date"), 4, 2);
    form->addWidget(TxtChqDt, 4, 3);
    form->addWidget(label("Amount"), 5, 0);
    form->addWidget(TxtAmount, 5, 1);
    form->addWidget(label("Remark"), 6, 0);
    form->addWidget(TxtRemark, 6, 1, 1, 3);
    form->addWidget(Command8, 7, 3);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(VsFlex, 1);
    v->addWidget(SkinNote);

    setTabOrder(text2, List1);
    setTabOrder(List1, LstCashBank);
    setTabOrder(LstCashBank, dcHead);
    setTabOrder(dcHead, LstBank);
    setTabOrder(LstBank, TxtChqNo);
    setTabOrder(TxtChqNo, TxtChqDt);
    setTabOrder(TxtChqDt, TxtAmount);
    setTabOrder(TxtAmount, TxtRemark);
    setTabOrder(TxtRemark, Command8);

    // The keys work in every field.
    onKey(Qt::Key_F2, [this] { Trap::procedure("Form_KeyDown", [this] { ClearFields(); }); });
    onKey(Qt::Key_F3, [this] { useNameList(QStringLiteral("Party")); });
    onKey(Qt::Key_F4, [this] { useNameList(QStringLiteral("AccountHead")); });
    onKey(Qt::Key_F5, [this] { useNameList(QStringLiteral("Vendor")); });
    // Correcting a stored voucher is the administrator's; the save checks it again.
    onKey(Qt::Key_F6, [this] {
        if (BillRights::allowed(Caption, BillRights::Stored::Entry)) EditFlag = QStringLiteral("Y");
    });

    onEnter(text2, [this] { List1->setFocus(Qt::TabFocusReason); });
    onEnter(List1, [this] {
        List1_LostFocus();
        LstCashBank->setFocus(Qt::TabFocusReason);
    });
    onEnter(LstCashBank, [this] {
        if (AccountsErrors::procedure(Caption, "LstCashBank_LostFocus", [this] { LstCashBank_LostFocus(); }))
            dcHead->setFocus(Qt::TabFocusReason);
    });
    onEnter(dcHead, [this] { dcHead_KeyPress(); });
    onEnter(LstBank, [this] { TxtChqNo->setFocus(Qt::TabFocusReason); });
    onEnter(TxtChqNo, [this] { TxtChqDt->setFocus(Qt::TabFocusReason); });
    onEnter(TxtChqDt, [this] { TxtAmount->setFocus(Qt::TabFocusReason); });
    onEnter(TxtAmount, [this] { TxtRemark->setFocus(Qt::TabFocusReason); });
    onEnter(TxtRemark, [this] { Command8->setFocus(Qt::TabFocusReason); });
    onEnter(Command8, [this] { Command8->click(); });

    LeaveWatcher::watch(text2, "text2_LostFocus", [this] {
        AccountsErrors::procedure(Caption, "text2_LostFocus", [this] { GridRefresh(); });
    });
    LeaveWatcher::watch(List1, "List1_LostFocus", [this] { List1_LostFocus(); });
    LeaveWatcher::watch(LstCashBank, "LstCashBank_LostFocus", [this] {
        AccountsErrors::procedure(Caption, "LstCashBank_LostFocus", [this] { LstCashBank_LostFocus(); });
    });

    connect(Command8, &QPushButton::clicked, this,
            [this] { AccountsErrors::procedure(Caption, "Command8_Click", [this] { Command8_Click(); }); });
    connect(VsFlex, &FlexGrid::rowPicked, this, [this](int row) {
        AccountsErrors::procedure(Caption, "VsFlex_Click", [this, row] { VsFlex_Click(row); });
    });
    connect(VsFlex, &FlexGrid::rowDoubleClicked, this, [this](int row) {
        AccountsErrors::procedure(Caption, "VsFlex_DblClick", [this, row] { VsFlex_DblClick(row); });
    });
}

void FrmDayBook::Form_Load()
{
    AccountsErrors::procedure(Caption, "Form_Load", [this] {
        MdlKorvane::OpenConnection();
        HeadCategory = QStringLiteral("AccountHead");
        dcHead->setRowSource(Sql::exec(kHeads), "accounthead", "accounthead1");
        text2->setText(Dates::today());
        GridRefresh();
        BankListRefresh();
    });
}

void FrmDayBook::useNameList(const QString &category)
{
    AccountsErrors::procedure(Caption, "Form_KeyDown", [&] {
        const char *sql = category == QLatin1String("Party")    ? kBuyers
                          : category == QLatin1String("Vendor") ? kSuppliers
                                                                : kHeads;
        dcHead->setRowSource(Sql::exec(sql), "accounthead", "accounthead1");
        HeadCategory = category;
    });
}

QString FrmDayBook::listChoice(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FrmDayBook::choose(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return;
    }
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}

void FrmDayBook::List1_LostFocus()
{
    if (listChoice(List1).isEmpty()) choose(List1, QStringLiteral("Dr"));
}

void FrmDayBook::LstCashBank_LostFocus()
{
    const bool bank = listChoice(LstCashBank) == QLatin1String("Bank");
    LstBank->setEnabled(bank);
    TxtChqNo->setEnabled(bank);
    TxtChqDt->setEnabled(bank);
    if (bank) return;
    LstBank->setEditText(QString());
    TxtChqNo->clear();
    TxtChqDt->setText(TxtChqDt->emptyText());
}

// Whose names the list in use holds, for the refusal of a name that is not among them.
QString FrmDayBook::listNames() const
{
    return HeadCategory == QLatin1String("Party")    ? QStringLiteral("buyers")
           : HeadCategory == QLatin1String("Vendor") ? QStringLiteral("suppliers")
                                                     : QStringLiteral("account heads");
}

void FrmDayBook::dcHead_KeyPress()
{
    // A typed beginning takes the name of the list it begins; a text that begins none stays to be corrected.
    const QString typed = dcHead->text();
    if (!typed.isEmpty() && !ListPick::takeTyped(dcHead)) {
        Msg::show(ListPick::notInList(typed, listNames()), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
        dcHead->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (listChoice(LstCashBank) != QLatin1String("Bank")) {
        TxtAmount->setFocus(Qt::TabFocusReason);
        return;
    }
    // A bank voucher loaded from the grid may find the bank fields still locked: the bank choice
    // unlocks them first, so the focus can go on to the bank.
    if (!LstBank->isEnabled()) LstCashBank_LostFocus();
    LstBank->setFocus(Qt::TabFocusReason);
}

void FrmDayBook::GridRefresh()
{
    VsFlex->clearRows();
    VsFlex->setCols(6);
    VsFlex->setHeadings({"Auto No", "Date", "Account Head", "Type", "Amount", "Remark"});
    const int widths[] = {800, 1100, 3000, 600, 1200, 3000};
    for (int c = 0; c < 6; ++c)
        VsFlex->setColWidth(c, widths[c]);
    VsFlex->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    // A date box holding no date has no vouchers to show.
    if (Dates::isDate(text2->text())) {
        QSqlQuery q = Sql::exec(kDayVouchers, {{":dt", Dates::bind(Dates::parseTyped(text2->text()))}});
        while (q.next()) {
            const QVariant no = q.value("auto_No");
            const QVariant amount = q.value("Net_Amount");
            VsFlex->addItem({no.isNull() ? QStringLiteral("0") : no.toString(),
                             Dates::showIso(q.value("Dt").toString()), cellText(q.value("AccountHead")),
                             cellText(q.value("V_Type")),
                             amount.isNull() ? QStringLiteral("0") : AmountText::plain(amount),
                             cellText(q.value("Remark"))});
        }
    }
    ClearFields();
}

void FrmDayBook::ClearFields()
{
    LstBank->setEditText(QString());
    TxtChqNo->clear();
    TxtDoc_no->clear();
    TxtAmount->clear();
    TxtRemark->clear();
    choose(List1, QString());
    choose(LstCashBank, QString());
    dcHead->setBoundText(QString());
    TxtChqDt->setText(TxtChqDt->emptyText());
}

void FrmDayBook::BankListRefresh()
{
    const QString typed = LstBank->currentText();
    LstBank->clear();
    try {
        QSqlQuery q = Sql::exec(kBanks);
        while (q.next())
            LstBank->addItem(cellText(q.value(0)));
    } catch (const std::exception &e) {
        Msg::show(QString::fromUtf8(e.what()), Msg::Buttons::Ok, Msg::Icon::None, Caption);
    }
    // The list offers the banks; the box keeps what it held.
    LstBank->setCurrentIndex(-1);
    LstBank->setEditText(typed);
}

void FrmDayBook::Command8_Click()
{
    if (Msg::show(QStringLiteral("Do you want to save?"), Msg::Buttons::OkCancel, Msg::Icon::None, Caption) !=
        Msg::Answer::Ok)
        return;
    const QString name = dcHead->boundText();
    const QString vtype = listChoice(List1);
    const std::optional<double> typed = AmountText::parse(TxtAmount->text());
    const bool editing = EditFlag == QLatin1String("Y");
    if (editing && !BillRights::allowed(Caption, BillRights::Stored::Entry)) return;
    // An update needs the voucher loaded from the grid; without its number it would change nothing.
    if (name.isEmpty() || vtype.isEmpty() || !typed || std::abs(*typed) > MaxAmount ||
        !Dates::isDate(text2->text()) || (editing && TxtDoc_no->text().trimmed().isEmpty())) {
        Msg::show(QStringLiteral("Please enter proper values."), Msg::Buttons::Ok, Msg::Icon::Information,
                  Caption);
        return;
    }
    // A voucher is stored only under a name of the list in use, as the list holds it. A voucher corrected
    // while the account-head list is in use keeps its category, and so may keep the name it is stored under.
    const bool keepsStoredName = editing && HeadCategory == QLatin1String("AccountHead") && [&] {
        QSqlQuery q = Sql::exec(kStoredName, {{":no", TxtDoc_no->text().trimmed().toLongLong()}});
        return q.next() && q.value(0).toString() == name;
    }();
    if (dcHead->selectedRow() < 0 && !keepsStoredName) {
        Msg::show(ListPick::notInList(dcHead->text(), listNames()), Msg::Buttons::Ok, Msg::Icon::Information,
                  Caption);
        dcHead->setFocus(Qt::OtherFocusReason);
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;

    const QDate chequeDate = Dates::parseTyped(TxtChqDt->text());
    Sql::Binds values = {
        {":dt", Dates::bind(Dates::parseTyped(text2->text()))},
        {":head", name},
        {":vtype", vtype},
        // Vouchers keep whole rupees.
        {":amount", qlonglong(Numbers::roundTo(*typed, 0))},
        {":remark", TxtRemark->text()},
        {":category", HeadCategory},
        {":cashbank", listChoice(LstCashBank)},
        {":bank", LstBank->currentText()},
        {":chqno", TxtChqNo->text()},
        {":chqdt", Dates::isDate(TxtChqDt->text()) ? Dates::bind(chequeDate) : QVariant()},
    };
    {
        Sql::Transaction t;
        if (editing) {
            values.append({":no", TxtDoc_no->text().trimmed().toLongLong()});
            Sql::exec(kUpdate, values);
        } else {
            Sql::exec(kInsert, values);
        }
        t.commit();
    }
    Msg::show(QStringLiteral("Data Saved."), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
    GridRefresh();
    EditFlag.clear();
    BankListRefresh();
    List1->setFocus(Qt::OtherFocusReason);
}

QString FrmDayBook::pickedEntry(int row) const
{
    if (VsFlex->rows() <= 1 || row < 1) return QString();
    return VsFlex->textMatrix(row, 0);
}

void FrmDayBook::VsFlex_Click(int row)
{
    const QString no = pickedEntry(row);
    if (no.isEmpty()) return;
    QSqlQuery q = Sql::exec(kVoucher, {{":no", no.toLongLong()}});
    ClearFields();
    if (!q.next()) return;
    const QSqlRecord r = q.record();
    dcHead->setBoundText(cellText(r.value("AccountHead")));
    const QDate dt = Dates::fromIso(r.value("Dt").toString());
    text2->setText(dt.isValid() ? Dates::show(dt) : text2->emptyText());
    const QVariant amount = r.value("Net_Amount");
    TxtAmount->setText(amount.isNull() ? QStringLiteral("0") : AmountText::plain(amount));
    TxtRemark->setText(cellText(r.value("Remark")));
    TxtDoc_no->setText(cellText(r.value("auto_No")));
    choose(List1, cellText(r.value("V_Type")));
    LstBank->setEditText(cellText(r.value("Bank")));
    TxtChqNo->setText(cellText(r.value("ChqNo")));
    const QDate chq = Dates::fromIso(r.value("ChqDt").toString());
    if (chq.isValid()) TxtChqDt->setText(Dates::show(chq));
    choose(LstCashBank, cellText(r.value("CashBank")));
}

void FrmDayBook::VsFlex_DblClick(int row)
{
    const QString no = pickedEntry(row);
    if (no.isEmpty()) return;
    // Deleting a stored voucher is the administrator's.
    if (!BillRights::allowed(Caption, BillRights::Stored::Entry)) return;
    if (Msg::show(QStringLiteral("Are You Sure to Delete."), Msg::Buttons::OkCancel, Msg::Icon::None,
                  QStringLiteral("Delete Entry")) != Msg::Answer::Ok)
        return;
    {
        Sql::Transaction t;
        Sql::exec(kDelete, {{":no", no.toLongLong()}});
        t.commit();
    }
    GridRefresh();
}
