#include "frmpmtrecd.h"

#include "accountserrors.h"
#include "amounttext.h"
#include "core/apperror.h"
#include "core/appevents.h"
#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace
{
const QString Caption = QStringLiteral("Payment Received");

const char *const kPayers = R"(SELECT emp_id FROM masparty ORDER BY emp_id)";
const char *const kInsert =
    R"(INSERT INTO payrecd (dt, emp_id, net_amt, remark) VALUES (:dt, :party, :amount, :remark))";
const char *const kUpdate =
    R"(UPDATE payrecd SET dt = :dt, emp_id = :party, remark = :remark, net_amt = :amount
WHERE autono = :no)";
const char *const kOfDate = R"(SELECT * FROM payrecd WHERE dt = :dt ORDER BY autono)";
const char *const kOne = R"(SELECT * FROM payrecd WHERE autono = :no)";
const char *const kDelete = R"(DELETE FROM payrecd WHERE autono = :no)";

QString cell(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A key that types a character (a letter, a digit, a blank), not a move, a function key or a shortcut.
bool typedCharacter(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}
} // namespace

FrmPmtRecd::FrmPmtRecd(QWidget *parent) : FormBase(parent)
{
    setObjectName("FrmPmtRecd");
    setCaption(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setStyleSheet(
        QStringLiteral("QLabel { color: white; font-weight: bold; } QLabel#ErrorMsg { color: blue; }"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(p);

    Txtdt = new MaskedBox("##/##/####", this);
    Txtdt->setObjectName("Txtdt");
    TxtAutoNo = new QLineEdit(this);
    TxtAutoNo->setObjectName("TxtAutoNo");
    BoxText::limit(TxtAutoNo, 12);
    Dc1Party = new DataList(this);
    Dc1Party->setObjectName("Dc1Party");
    Dc1Party->setMaximumHeight(120);
    TxtAmt = new QLineEdit(this);
    TxtAmt->setObjectName("TxtAmt");
    TxtRemark = new QLineEdit(this);
    TxtRemark->setObjectName("TxtRemark");
    VsFlex = new FlexGrid(this);
    VsFlex->setObjectName("VsFlex");
    Frame1 = new QGroupBox(QStringLiteral("Message Area"), this);
    Frame1->setObjectName("Frame1");
    ErrorMsg = new QLabel(Frame1);
    ErrorMsg->setObjectName("ErrorMsg");
    (new QHBoxLayout(Frame1))->addWidget(ErrorMsg);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(500);

    FrameSearch = new QGroupBox(QStringLiteral("Search"), this);
    FrameSearch->setObjectName("FrameSearch");
    MaskEdBox2 = new MaskedBox("##/##/####", FrameSearch);
    MaskEdBox2->setObjectName("MaskEdBox2");
    Command4 = new QPushButton(QStringLiteral("X"), FrameSearch);
    Command4->setObjectName("Command4");
    Command4->setToolTip(QStringLiteral("Close"));
    auto *search = new QGridLayout(FrameSearch);
    search->addWidget(new QLabel(QStringLiteral("Bill Date"), FrameSearch), 0, 0);
    search->addWidget(MaskEdBox2, 0, 1);
    search->addWidget(Command4, 0, 2);
    search->addWidget(new QLabel(QStringLiteral("Prese Enter to Search"), FrameSearch), 1, 0, 1, 3);
    search->addWidget(new QLabel(QStringLiteral("Prese Escape to Close"), FrameSearch), 2, 0, 1, 3);
    FrameSearch->hide();

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 0);
    form->addWidget(Txtdt, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Entry No."), this), 0, 2);
    form->addWidget(TxtAutoNo, 0, 3);
    form->addWidget(new QLabel(QStringLiteral("Party Name"), this), 1, 0);
    form->addWidget(Dc1Party, 1, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Amount"), this), 2, 0);
    form->addWidget(TxtAmt, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Remark"), this), 3, 0);
    form->addWidget(TxtRemark, 3, 1, 1, 3);
    auto *legend = new QHBoxLayout;
    for (const char *key :
         {"F2 - Add New", "F3 - Save", "F4 - Cancel", "F6 - Search", "F7 - Delete", "F8 - Edit"})
        legend->addWidget(new QLabel(QString::fromLatin1(key), this));
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(FrameSearch);
    v->addWidget(VsFlex, 1);
    v->addWidget(Frame1);
    v->addLayout(legend);

    setTabOrder(Txtdt, Dc1Party);
    setTabOrder(Dc1Party, TxtAmt);
    setTabOrder(TxtAmt, TxtRemark);

    onKey(Qt::Key_F2, [this] {
        EditMode.clear();
        trapped("ClearFields", [this] { ClearFields(); });
        Trap::lastError(LastErrorTitle, [this] { NewEntry(); });
    });
    onKey(Qt::Key_F3, [this] { trapped("SaveEntry", [this] { SaveEntry(); }); });
    // F4 cancels nothing here; it only sets the oldest retail sale screen's buttons back to browsing.
    onKey(Qt::Key_F4, [] { emit AppEvents::instance().saleBrowseButtonsAsked(); });
    onKey(Qt::Key_F6, [this] {
        trapped("ClearFields", [this] { ClearFields(); });
        Trap::lastError(LastErrorTitle, [this] { ShowSearch(); });
    });
    onKey(Qt::Key_F7, [this] { trapped("DeleteEntry", [this] { DeleteEntry(); }); });
    onKey(Qt::Key_F8, [this] { trapped("EditEntry", [this] { EditEntry(); }); });

    onEnter(Txtdt, [this] { Txtdt_Leave(); });
    onEnter(Dc1Party, [this] { Dc1Party_KeyPress(); });
    onEnter(TxtAmt, [this] { TxtAmt_Leave(); });
    onEnter(TxtRemark, [this] { trapped("SaveEntry", [this] { SaveEntry(); }); });
    onEnter(MaskEdBox2, [this] { trapped("Search", [this] { Search(); }); });
    LeaveWatcher::watch(Txtdt, "Txtdt_LostFocus", [this] { Txtdt_Leave(); });
    LeaveWatcher::watch(Dc1Party, "Dc1Party_LostFocus", [this] { Dc1Party_KeyPress(); });
    LeaveWatcher::watch(TxtAmt, "TxtAmt_LostFocus", [this] { TxtAmt_Leave(); });
    LeaveWatcher::watch(TxtRemark, "TxtRemark_LostFocus",
                        [this] { trapped("SaveEntry", [this] { SaveEntry(); }); });
    LeaveWatcher::watch(MaskEdBox2, "MaskEdBox2_LostFocus",
                        [this] { trapped("Search", [this] { Search(); }); });
    Dc1Party->installEventFilter(this);
    MaskEdBox2->installEventFilter(this);

    connect(Command4, &QPushButton::clicked, this, [this] { HideSearch(); });
    connect(VsFlex, &FlexGrid::rowPicked, this,
            [this](int row) { trapped("VsFlex_Click", [this, row] { VsFlex_Click(row); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { ErrorMsg->setVisible(!ErrorMsg->isVisible()); });
}

void FrmPmtRecd::Form_Load()
{
    trapped("Form_Load", [this] {
        MdlKorvane::OpenConnection();
        MdlKorvane::AfterConnect();
        Dc1Party->setRowSource(Sql::exec(kPayers), "emp_id", "emp_id");
        GridSetup();
    });
    Timer1->start();
}

bool FrmPmtRecd::trapped(const QString &where, const std::function<void()> &body)
{
    Q_UNUSED(where);
    return AccountsErrors::lastError(Caption, LastErrorTitle, body);
}

// The program's own moves of the focus are no leave of the box it comes from.
void FrmPmtRecd::moveFocus(QWidget *to)
{
    LeaveWatcher::Hold hold;
    to->setFocus(Qt::TabFocusReason);
}

bool FrmPmtRecd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return FormBase::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == MaskEdBox2 && key->key() == Qt::Key_Escape) {
        HideSearch();
        return true;
    }
    if (watched == Dc1Party) {
        // The list takes the key first: the arrows, Home, End and the page keys move in it, a letter picks
        // the first payer it starts. Only a typed character then takes the payer and moves on; Enter
        // takes it through the screen's Enter step, and a move in the list stays in the list.
        Dc1Party->removeEventFilter(this);
        QCoreApplication::sendEvent(Dc1Party, event);
        Dc1Party->installEventFilter(this);
        if (typedCharacter(key)) Dc1Party_KeyPress();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void FrmPmtRecd::GridSetup()
{
    VsFlex->clearRows();
    VsFlex->setCols(5);
    VsFlex->setHeadings({"Date", "Party Name", "Amount", "Remark", "AutoNo"});
    const int widths[] = {900, 4500, 1200, 4500, 0};
    for (int c = 0; c < 5; ++c)
        VsFlex->setColWidth(c, widths[c]);
}

void FrmPmtRecd::ClearFields()
{
    Txtdt->setText(Txtdt->emptyText());
    Dc1Party->setText(QString());
    TxtAmt->clear();
    TxtRemark->clear();
    EditMode.clear();
}

void FrmPmtRecd::NewEntry()
{
    ClearFields();
    moveFocus(Txtdt);
}

void FrmPmtRecd::EditEntry()
{
    // Correcting a stored payment is the administrator's; the save checks it again.
    if (!BillRights::allowed(LastErrorTitle, BillRights::Stored::Entry)) return;
    EditMode = QStringLiteral("Y");
    moveFocus(Txtdt);
}

void FrmPmtRecd::ShowSearch()
{
    FrameSearch->show();
    MaskEdBox2->setText(MaskEdBox2->emptyText());
    moveFocus(MaskEdBox2);
    EditMode.clear();
}

void FrmPmtRecd::HideSearch()
{
    LeaveWatcher::Hold hold;
    FrameSearch->hide();
}

void FrmPmtRecd::Txtdt_Leave()
{
    if (!Dates::isDate(Txtdt->text())) Txtdt->setText(Dates::today());
    moveFocus(Dc1Party);
}

void FrmPmtRecd::Dc1Party_KeyPress()
{
    if (Dc1Party->selectedRow() < 0) {
        ErrorMsg->setText(QStringLiteral("Can't be Blank."));
        return;
    }
    ErrorMsg->clear();
    moveFocus(TxtAmt);
}

void FrmPmtRecd::TxtAmt_Leave()
{
    if (!AmountText::parse(TxtAmt->text())) {
        ErrorMsg->setText(QStringLiteral("Please enter correct amount"));
        return;
    }
    ErrorMsg->clear();
    moveFocus(TxtRemark);
}

void FrmPmtRecd::SaveEntry()
{
    const std::optional<double> amount = AmountText::parse(TxtAmt->text());
    if (Dc1Party->selectedRow() < 0 || !amount || !Dates::isDate(Txtdt->text())) {
        Msg::show(QStringLiteral("Can't be Blank."), Msg::Buttons::Ok, Msg::Icon::Critical, LastErrorTitle);
        return;
    }
    // An update corrects a stored payment: the administrator's.
    if (!EditMode.isEmpty() && !BillRights::allowed(LastErrorTitle, BillRights::Stored::Entry)) return;
    const QDate dt = Dates::parseTyped(Txtdt->text());
    Sql::Binds values = {{":dt", Dates::bind(dt)},
                         {":party", Dc1Party->boundText()},
                         {":amount", *amount},
                         {":remark", TxtRemark->text()}};
    {
        Sql::Transaction t;
        if (EditMode.isEmpty()) {
            Sql::exec(kInsert, values);
        } else {
            bool ok = false;
            const qlonglong no = TxtAutoNo->text().trimmed().toLongLong(&ok);
            if (!ok)
                throw AppError(3075,
                               QStringLiteral("No payment is loaded to correct: the entry number is empty."),
                               QStringLiteral("Korvane"));
            values.append({":no", no});
            QSqlQuery q = Sql::exec(kUpdate, values);
            if (q.numRowsAffected() == 0)
                throw AppError(3021, QStringLiteral("There is no payment with the entry number %1.").arg(no),
                               QStringLiteral("Korvane"));
        }
        t.commit();
    }
    EditMode.clear();
    GridRefresh();
    ClearFields();
}

void FrmPmtRecd::GridRefresh()
{
    GridSetup();
    if (!Dates::isDate(Txtdt->text())) return;
    QSqlQuery q = Sql::exec(kOfDate, {{":dt", Dates::bind(Dates::parseTyped(Txtdt->text()))}});
    while (q.next())
        VsFlex->addItem({Dates::showIso(cell(q.value("dt"))), cell(q.value("emp_id")),
                         AmountText::plain(q.value("net_amt")), cell(q.value("remark")),
                         cell(q.value("autono"))});
}

void FrmPmtRecd::VsFlex_Click(int row)
{
    if (row < 1) return;
    const QString no = VsFlex->textMatrix(row, 4);
    if (no.isEmpty()) return;
    QSqlQuery q = Sql::exec(kOne, {{":no", no.toLongLong()}});
    if (!q.next()) return;
    Txtdt->setText(Dates::showIso(cell(q.value("dt"))));
    Dc1Party->setBoundText(cell(q.value("emp_id")));
    TxtAmt->setText(AmountText::plain(q.value("net_amt")));
    TxtAutoNo->setText(cell(q.value("autono")));
    TxtRemark->setText(cell(q.value("remark")));
}

void FrmPmtRecd::Search()
{
    HideSearch();
    if (!Dates::isDate(MaskEdBox2->text())) {
        Msg::show(QStringLiteral("Enter Date."), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
        return;
    }
    const QDate dt = Dates::parseTyped(MaskEdBox2->text());
    QSqlQuery q = Sql::exec(kOfDate, {{":dt", Dates::bind(dt)}});
    if (!q.next()) {
        Msg::show(QStringLiteral("Not Found."), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
        return;
    }
    Txtdt->setText(Dates::showIso(cell(q.value("dt"))));
    Dc1Party->setBoundText(cell(q.value("emp_id")));
    TxtAmt->setText(AmountText::plain(q.value("net_amt")));
    GridRefresh();
}

void FrmPmtRecd::DeleteEntry()
{
    // Deleting a stored payment is the administrator's.
    if (!BillRights::allowed(LastErrorTitle, BillRights::Stored::Entry)) return;
    if (Msg::show(QStringLiteral("Are you sure want to Delete"), Msg::Buttons::YesNo, Msg::Icon::None,
                  LastErrorTitle) != Msg::Answer::Yes)
        return;
    // Only the line picked in the grid is deleted; with none picked nothing is.
    const int row = VsFlex->row();
    const QString no = row >= 1 ? VsFlex->textMatrix(row, 4) : QString();
    if (!no.isEmpty()) {
        Sql::Transaction t;
        Sql::exec(kDelete, {{":no", no.toLongLong()}});
        t.commit();
    }
    GridRefresh();
    ClearFields();
}
