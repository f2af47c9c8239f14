#include "purchbillchangeframe.h"

#include "core/dates.h"
#include "core/errors.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PurchBillChangeFrame::PurchBillChangeFrame(Params params, QWidget *parent)
    : QGroupBox(QStringLiteral("Edit Bill No && Date"), parent), p(std::move(params)), finder(p.spec)
{
    setObjectName("FrBillNo");
    auto *l = new QGridLayout(this);
    auto make = [this](QLineEdit *w, const char *name) {
        w->setObjectName(name);
        return w;
    };
    TxtODoc_no = make(new QLineEdit(this), "TxtODoc_no");
    TxtODt = static_cast<MaskedBox *>(make(new MaskedBox("##/##/####", this), "TxtODt"));
    TxtNDoc_no = make(new QLineEdit(this), "TxtNDoc_no");
    TxtNDt = static_cast<MaskedBox *>(make(new MaskedBox("##/##/####", this), "TxtNDt"));
    DataList1 = new DataList(this);
    DataList1->setObjectName("DataList1");
    Command7 = new QPushButton(QStringLiteral("Change"), this);
    Command7->setObjectName("Command7");
    Command6 = new QPushButton(QStringLiteral("X"), this);
    Command6->setObjectName("Command6");
    auto *label2 = new QLabel(QStringLiteral("Old Bill No and Date"), this);
    label2->setObjectName("Label2");
    auto *label1 = new QLabel(QStringLiteral("New Bill No and Date"), this);
    label1->setObjectName("Label1");
    l->addWidget(Command6, 0, 2);
    l->addWidget(label2, 1, 0, 1, 2);
    l->addWidget(TxtODoc_no, 2, 0);
    l->addWidget(TxtODt, 2, 1);
    l->addWidget(label1, 3, 0, 1, 2);
    l->addWidget(TxtNDoc_no, 4, 0);
    l->addWidget(TxtNDt, 4, 1);
    l->addWidget(DataList1, 5, 0, 1, 3);
    l->addWidget(Command7, 6, 0);
    TxtODoc_no->installEventFilter(this);
    connect(Command6, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    hide();
}

void PurchBillChangeFrame::fillParties()
{
    DataList1->setRowSource(
        Sql::exec(QStringLiteral("SELECT emp_id FROM %1 ORDER BY emp_id").arg(p.spec.partyTable)), "emp_id",
        "emp_id");
}

void PurchBillChangeFrame::open(const QString &docNo, const QString &dtText, const QString &party)
{
    show();
    raise();
    if (!docNo.trimmed().isEmpty()) TxtODoc_no->setText(docNo);
    if (Dates::isDate(dtText)) TxtODt->setText(dtText);
    if (TxtODoc_no->text().trimmed().isEmpty() || !Dates::isDate(TxtODt->text())) TxtODt->setFocus();
    else TxtNDt->setFocus();
    DataList1->setBoundText(party);
    oldParty = party;
}

bool PurchBillChangeFrame::eventFilter(QObject *o, QEvent *e)
{
    if (o == TxtODoc_no && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) TxtODoc_no_LostFocus();
    }
    return false;
}

void PurchBillChangeFrame::TxtODoc_no_LostFocus()
{
    Trap::procedure("TxtODoc_no_LostFocus", [this] {
        const QDate dt = Dates::parseTyped(TxtODt->text());
        const auto party = dt.isValid() ? finder.partyOf(TxtODoc_no->text(), dt, p.kind()) : std::nullopt;
        if (party) {
            DataList1->setBoundText(*party);
            oldParty = *party;
        } else {
            Msg::info(p.notFound, p.caption());
            DataList1->setText(QString());
            oldParty.clear();
        }
    });
}

void PurchBillChangeFrame::Command7_Click()
{
    Trap::procedure("Command7_Click", [this] {
        if (Msg::show(QStringLiteral("Do you want to change bill no or bill date"), Msg::Buttons::YesNo,
                      Msg::Icon::Information) == Msg::Answer::Yes) {
            const QDate oldDt = Dates::parseTyped(TxtODt->text());
            const QDate newDt = Dates::parseTyped(TxtNDt->text());
            const QString newParty = DataList1->boundText();
            if (oldParty.isEmpty() || !oldDt.isValid()) {
                Msg::info(p.notFound, p.caption());
                return;
            }
            if (TxtNDoc_no->text().trimmed().isEmpty() || newParty.isEmpty() || !newDt.isValid()) {
                Msg::info(QStringLiteral("Please enter the new bill no, a valid date and the party."), p.caption());
                return;
            }
            p.change.change({TxtODoc_no->text(), oldDt, oldParty, p.kind()}, TxtNDoc_no->text(), newDt, newParty);
            Msg::info(QStringLiteral("Data changed."), p.caption());
        }
        hide();
        p.afterChange();
    });
}
