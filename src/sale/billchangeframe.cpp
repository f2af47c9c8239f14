#include "billchangeframe.h"
#include "salebillstore.h"

#include "core/apperror.h"
#include "core/billrights.h"
#include "core/dates.h"
#include "core/errors.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

BillChangeFrame::BillChangeFrame(const SaleBillStore &store, QWidget *parent)
    : QGroupBox(QStringLiteral("Edit Bill No , Date or Party Name"), parent), store(store)
{
    setObjectName("FrBillNo");
    auto *g = new QGridLayout(this);
    TxtODoc_no = new QLineEdit(this);
    TxtODoc_no->setObjectName("TxtODoc_no");
    BoxText::limit(TxtODoc_no, 12);
    TxtODt = new MaskedBox("##/##/####", this);
    TxtODt->setObjectName("TxtODt");
    TxtNDoc_no = new QLineEdit(this);
    TxtNDoc_no->setObjectName("TxtNDoc_no");
    BoxText::limit(TxtNDoc_no, 12);
    TxtNDt = new MaskedBox("##/##/####", this);
    TxtNDt->setObjectName("TxtNDt");
    // Buyer names are kept whole: a cut name would be written onto every line of the bill.
    TxtChangePartyName = new QLineEdit(this);
    TxtChangePartyName->setObjectName("TxtChangePartyName");
    Command7 = new QPushButton("Change", this);
    Command7->setObjectName("Command7");
    Command6 = new QPushButton("X", this);
    Command6->setObjectName("Command6");
    g->addWidget(Command6, 0, 2, Qt::AlignRight);
    g->addWidget(new QLabel("Old Bill No and Date", this), 1, 0);
    g->addWidget(TxtODoc_no, 1, 1);
    g->addWidget(TxtODt, 1, 2);
    g->addWidget(new QLabel("New Bill No and Date", this), 2, 0);
    g->addWidget(TxtNDoc_no, 2, 1);
    g->addWidget(TxtNDt, 2, 2);
    g->addWidget(new QLabel("Party", this), 3, 0);
    g->addWidget(TxtChangePartyName, 3, 1, 1, 2);
    g->addWidget(Command7, 4, 2);
    setTabOrder(TxtODoc_no, TxtODt);
    setTabOrder(TxtODt, TxtNDoc_no);
    setTabOrder(TxtNDoc_no, TxtNDt);
    setTabOrder(TxtNDt, TxtChangePartyName);
    setTabOrder(TxtChangePartyName, Command7);
    resize(420, 170);

    TxtODoc_no->installEventFilter(this);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Trap::procedure("Command6_Click", [this] { hide(); }); });
}

QString BillChangeFrame::screenCaption() const { return window()->windowTitle(); }

void BillChangeFrame::open(const QString &billNo, const QString &dateText, const QString &buyer)
{
    if (!BillRights::mayChangeStoredBill()) return;
    show();
    raise();
    if (!billNo.trimmed().isEmpty()) TxtODoc_no->setText(billNo);
    if (Dates::isDate(dateText)) TxtODt->setText(Dates::show(Dates::parseTyped(dateText)));
    if (!Dates::isDate(TxtODt->text()) || TxtODoc_no->text().trimmed().isEmpty())
        TxtODt->setFocus();
    else
        TxtNDt->setFocus();
    TxtChangePartyName->setText(buyer);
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
        const QDate oldDate = Dates::parseTyped(TxtODt->text());
        if (!oldDate.isValid()) throw AppError(13, QStringLiteral("Type mismatch: the old bill date is no date."));
        const QVariant buyer = store.billBuyer(TxtODoc_no->text(), oldDate);
        if (buyer.isValid()) {
            TxtChangePartyName->setText(buyer.toString());
        } else {
            Msg::info("Invalid bill no and date please check.", screenCaption());
            TxtChangePartyName->clear();
        }
    });
}

void BillChangeFrame::Command7_Click()
{
    Trap::procedure("Command7_Click", [this] {
        if (!BillRights::mayChangeStoredBill()) return;
        if (Msg::show("Do you want to change bill no or bill date", Msg::Buttons::YesNo, Msg::Icon::Information) ==
            Msg::Answer::Yes) {
            const QDate oldDate = Dates::parseTyped(TxtODt->text());
            const QDate newDate = Dates::parseTyped(TxtNDt->text());
            if (!oldDate.isValid() || !newDate.isValid())
                throw AppError(13, QStringLiteral("Type mismatch: a bill date is no date."));
            if (!store.billBuyer(TxtODoc_no->text(), oldDate).isValid()) {
                Msg::info("Invalid bill no and date please check.", screenCaption());
                hide();
                emit finished();
                return;
            }
            // A bill without a number or a buyer could not be found or billed again; the frame stays open.
            if (TxtNDoc_no->text().trimmed().isEmpty() || TxtChangePartyName->text().trimmed().isEmpty()) {
                Msg::info("Please enter the new bill no, a valid date and the party.", screenCaption());
                return;
            }
            switch (store.changeBill(TxtODoc_no->text(), oldDate, TxtNDoc_no->text(), newDate,
                                     TxtChangePartyName->text())) {
            case SaleBillStore::Change::Changed:
                Msg::info("Data changed.", screenCaption());
                break;
            case SaleBillStore::Change::NothingMatched:
                Msg::info("Invalid bill no and date please check.", screenCaption());
                break;
            case SaleBillStore::Change::TargetTaken:
                Msg::info("Another bill has this bill no and date. Nothing changed.", screenCaption());
                return; // the frame stays open so the operator can type another number
            }
        }
        hide();
        emit finished();
    });
}
