#include "frmestimate.h"
#include "printdialoglook.h"
#include "retailbillprint.h"

#include "core/dates.h"
#include "core/errors.h"
#include "platform/report/report.h"
#include "platform/report/reportregistry.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace RetailBillPrint;

Frmestimate::Frmestimate(QWidget *parent) : FormBase(parent)
{
    setObjectName("Frmestimate");
    setCaption("Estimate");
    PrintDialogLook::apply(this, 5070, 3570);

    Label1 = PrintDialogLook::caption("Enter Estimate No. ", this, 9.75);
    Label1->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Check1 = new QCheckBox("Option 2", this);
    Check1->setObjectName("Check1");
    QFont f = Check1->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    Check1->setFont(f);
    Check1->setStyleSheet("color: white;");
    Command1 = PrintDialogLook::button("&OK", "Command1", this);
    Command2 = PrintDialogLook::button("&Cancel", "Command2", this);
    Command1->setStyleSheet("background-color: rgb(192, 192, 255);");

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(720 / 15, 840 / 15, 40, 30);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Check1, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Frmestimate::Command1_Click()
{
    Trap::procedure("Command1_Click", [this] { printEstimate(); });
}

void Frmestimate::Command2_Click()
{
    unload();
}

void Frmestimate::printEstimate()
{
    const QString docNo = Text1->text();
    const BillLines est = refillEstimate(docNo);
    if (est.isEmpty()) {
        Msg::show(NoRecordsText, Msg::Buttons::Ok, Msg::Icon::None, LastErrorTitle);
        return;
    }
    const QString buyer = est.first("emp_id").toString();
    const QString address = buyerAddress(buyer);
    // What the estimate comes to is its total from the book (after its discount), as the bill print
    // takes a bill's; the amount in words says the same figure, and the discount printed between the
    // total and the net is the one that makes them add up on paper.
    const double net = printedNet(est.totals);
    const double discount = printedDiscount(est.totals);
    const QString words = wordsInBrackets(net);
    const bool onBillForm = Check1->isChecked();

    Report &rep = Report::instance(onBillForm ? "REPbill" : "REPESTIMATE");
    if (onBillForm) {
        // Only the estimate's own values go on the bill form; everything else prints as designed,
        // never what the last bill printed on it left there.
        rep.layout() = ReportRegistry::layout("REPbill");
    }
    rep.setDataSource(est.lines);
    ReportSection &h = rep.section("section2");
    h.control("LABEL8").caption = buyer;
    h.control("Label34").caption = onBillForm ? Dates::onBill(Dates::fromIso(est.first("dt").toString()))
                                              : Dates::onBill(QDate::currentDate());
    h.control("Label36").caption = docNo;
    h.control("Label39").caption = address;

    ReportSection &d = rep.section("SECTION1");
    d.control("Text1").dataField = "batch_no";
    d.control("TeXT2").dataField = "rate";
    d.control("Text3").dataField = "amt";
    d.control("Text4").dataField = "qty";
    d.control("Text5").dataField = "item_nm";
    d.control("Txtpack").dataField = "pack";
    if (onBillForm) {
        ReportControl &expiry = d.control("Txtexpiry_dt");
        expiry.dataField = "expiry_dt";
        expiry.format = "dd/MM/yyyy";
        // An estimate carries no MRP or tax per line: those columns stay blank.
        d.control("TxtMRP").dataField.clear();
        d.control("Text6").dataField.clear();
        d.control("TxtSt_amt").dataField.clear();
    } else {
        d.control("txtentry_dt").dataField = "entry_dt";
    }

    ReportSection &f = rep.section("Section5");
    f.control("Label4").caption = money(est.totals.amount);
    f.control(onBillForm ? "Label19" : "LblDiscountAmt").caption = money(discount);
    f.control("Label25").caption = "0.00";
    f.control("Label27").caption = money(net);
    f.control("Label33").caption = QString::number(est.count());
    f.control("Label40").caption = checkedBy(est);
    f.control("label54").caption = words;
    rep.show();
}
