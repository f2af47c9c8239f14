#include "buyerdoctorlistframe.h"
#include "buyerdoctorbook.h"

#include "core/errors.h"
#include "platform/ui/datalist.h"
#include "platform/ui/twips.h"

#include <QPushButton>
#include <QVBoxLayout>

BuyerDoctorListFrame::BuyerDoctorListFrame(QWidget *parent) : QGroupBox(QStringLiteral("List"), parent)
{
    setObjectName("Frame2");
    auto *l = new QVBoxLayout(this);
    Command2 = new QPushButton("X", this);
    Command2->setObjectName("Command2");
    Command2->setFocusPolicy(Qt::NoFocus);
    l->addWidget(Command2, 0, Qt::AlignRight);
    DcParty = new DataList(this);
    DcParty->setObjectName("DcParty");
    DcList = new DataList(this);
    DcList->setObjectName("DcList");
    l->addWidget(DcParty);
    l->addWidget(DcList);
    resize(280, 300);

    connect(Command2, &QPushButton::clicked, this,
            [this] { Trap::procedure("Command2_Click", [this] { hide(); }); });
    connect(DcParty, &DataList::rowDoubleClicked, this, [this](int) {
        Trap::procedure("DcParty_DblClick", [this] {
            emit buyerPicked(DcParty->text());
            hide();
        });
    });
    connect(DcList, &DataList::rowDoubleClicked, this, [this](int) {
        Trap::procedure("DcList_DblClick", [this] {
            emit doctorPicked(DcList->text());
            hide();
        });
    });
    hide();
}

void BuyerDoctorListFrame::showDoctors() { showList(true); }

void BuyerDoctorListFrame::showBuyers() { showList(false); }

void BuyerDoctorListFrame::showList(bool doctors)
{
    // Its left stays where the screen's activation put it; the top is the list's own.
    move(x(), Twips::toPixels(doctors ? 1440 : 1990));
    DcParty->setVisible(!doctors);
    DcList->setVisible(doctors);
    if (doctors)
        DcList->setRowSource(BuyerDoctorBook::doctors(), "doctor_name");
    else
        DcParty->setRowSource(BuyerDoctorBook::buyers(), "emp_id");
    show();
    raise();
    (doctors ? DcList : DcParty)->setFocus();
}
