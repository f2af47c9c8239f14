#include "billchangeframe.h"
#include "keptlist.h"

#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const char *const NotFound = "Invalid bill no and date please check.";
const char *const PartiesSql = "SELECT emp_id FROM %1 ORDER BY emp_id";
} // namespace

BillChangeFrame::BillChangeFrame(BillBook book, Look look, QWidget *parent)
    : QGroupBox(look.title, parent), book(std::move(book)), look(std::move(look))
{
    setObjectName("FrBillNo");
    auto *g = new QGridLayout(this);
    auto numberBox = [this](const char *name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        BoxText::limit(b, this->look.billNoLength);
        return b;
    };
    TxtODoc_no = numberBox("TxtODoc_no");
    TxtODt = new MaskedBox("##/##/####", this);
    TxtODt->setObjectName("TxtODt");
    TxtNDoc_no = numberBox("TxtNDoc_no");
    TxtNDt = new MaskedBox("##/##/####", this);
    TxtNDt->setObjectName("TxtNDt");
    QWidget *party;
    if (this->look.partyBox == Look::PartyBox::Text) {
        // Party names are kept whole: a cut name would be written onto every line of the bill.
        TxtChangePartyName = new QLineEdit(this);
        TxtChangePartyName->setObjectName("TxtChangePartyName");
        party = TxtChangePartyName;
    } else {
        DataList1 = new DataList(this);
        DataList1->setObjectName("DataList1");
        party = DataList1;
    }
    Command7 = new QPushButton("Change", this);
    Command7->setObjectName("Command7");
    Command6 = new QPushButton("X", this);
    Command6->setObjectName("Command6");
    auto *label2 = new QLabel("Old Bill No and Date", this);
    label2->setObjectName("Label2");
    auto *label1 = new QLabel("New Bill No and Date", this);
    label1->setObjectName("Label1");
    g->addWidget(Command6, 0, 2, Qt::AlignRight);
    g->addWidget(label2, 1, 0);
    g->addWidget(TxtODoc_no, 1, 1);
    g->addWidget(TxtODt, 1, 2);
    g->addWidget(label1, 2, 0);
    g->addWidget(TxtNDoc_no, 2, 1);
    g->addWidget(TxtNDt, 2, 2);
    g->addWidget(new QLabel("Party", this), 3, 0);
    g->addWidget(party, 3, 1, 1, 2);
    g->addWidget(Command7, 4, 2);
    setTabOrder(TxtODoc_no, TxtODt);
    setTabOrder(TxtODt, TxtNDoc_no);
    setTabOrder(TxtNDoc_no, TxtNDt);
    setTabOrder(TxtNDt, party);
    setTabOrder(party, Command7);
    resize(420, 170);

    TxtODoc_no->installEventFilter(this);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command6, &QPushButton::clicked, this,
            [this] { Trap::procedure("Command6_Click", [this] { hide(); }); });
    hide();
}

QString BillChangeFrame::screenCaption() const
{
    return window()->windowTitle();
}

QString BillChangeFrame::partyText() const
{
    return TxtChangePartyName ? TxtChangePartyName->text() : DataList1->boundText();
}

void BillChangeFrame::setPartyText(const QString &party)
{
    if (TxtChangePartyName)
        TxtChangePartyName->setText(party);
    else if (party.isEmpty())
        DataList1->setText(QString());
    else
        DataList1->setBoundText(party);
}

BillKey BillChangeFrame::oldBill() const
{
    return {TxtODoc_no->text(), Dates::parseTyped(TxtODt->text()), oldParty, kind};
}

void BillChangeFrame::fillParties()
{
    if (!DataList1) return;
    const QString table = book.plan().partyTable;
    DataList1->showRows(
        KeptList::rows(table, QString::fromLatin1(PartiesSql).arg(table), "emp_id", "emp_id"));
}

void BillChangeFrame::open(const QString &billNo, const QString &dateText, const QString &party,
                           const QString &kindOfLine)
{
    if (!BillRights::allowed(screenCaption())) return;
    kind = kindOfLine;
    show();
    raise();
    if (!billNo.trimmed().isEmpty()) TxtODoc_no->setText(billNo);
    if (Dates::isDate(dateText)) TxtODt->setText(Dates::show(Dates::parseTyped(dateText)));
    if (!Dates::isDate(TxtODt->text()) || TxtODoc_no->text().trimmed().isEmpty())
        TxtODt->setFocus();
    else
        TxtNDt->setFocus();
    setPartyText(party);
    oldParty = party;
}

bool BillChangeFrame::eventFilter(QObject *o, QEvent *e)
{
    if (o == TxtODoc_no && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            TxtODoc_no_LostFocus();
    }
    return QGroupBox::eventFilter(o, e);
}

void BillChangeFrame::TxtODoc_no_LostFocus()
{
    Trap::procedure("TxtODoc_no_LostFocus", [this] {
        const BillKey old = oldBill();
        const auto party = old.dt.isValid() ? book.partyOf(old) : std::nullopt;
        if (party) {
            setPartyText(*party);
            oldParty = *party;
        } else {
            Msg::info(NotFound, screenCaption());
            setPartyText(QString());
            oldParty.clear();
        }
    });
}

void BillChangeFrame::Command7_Click()
{
    Trap::procedure("Command7_Click", [this] {
        if (!BillRights::allowed(screenCaption())) return;
        if (Msg::show("Do you want to change bill no or bill date", Msg::Buttons::YesNo,
                      Msg::Icon::Information) == Msg::Answer::Yes) {
            BillKey old = oldBill();
            const QDate newDate = Dates::parseTyped(TxtNDt->text());
            const QString newParty = partyText();
            // A book whose bills are told apart by party needs the old bill's party; a counter bill is
            // found by number and date alone.
            const auto found = old.dt.isValid() ? book.partyOf(old) : std::nullopt;
            if (!found || (book.plan().partyInKey && oldParty.isEmpty())) {
                Msg::info(NotFound, screenCaption());
                return;
            }
            if (!book.plan().partyInKey) old.party = *found;
            // A bill without a number or a party could not be found or billed again.
            if (TxtNDoc_no->text().trimmed().isEmpty() || newParty.trimmed().isEmpty() ||
                !newDate.isValid()) {
                Msg::info("Please enter the new bill no, a valid date and the party.", screenCaption());
                return;
            }
            switch (book.change(old, TxtNDoc_no->text(), newDate, newParty)) {
            case BillBook::Change::Changed:
                Msg::info("Data changed.", screenCaption());
                break;
            case BillBook::Change::NothingMatched:
                Msg::info(NotFound, screenCaption());
                return;
            case BillBook::Change::TargetTaken:
                Msg::info("Another bill has this bill no and date. Nothing changed.", screenCaption());
                return;
            }
        }
        hide();
        emit finished();
    });
}
