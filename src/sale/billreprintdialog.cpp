#include "billreprintdialog.h"
#include "printdialoglook.h"
#include "retailbillprint.h"

#include "core/errors.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace RetailBillPrint;

BillReprintDialog::BillReprintDialog(QWidget *parent, const QString &objectName,
                                     std::initializer_list<Qt::KeyboardModifiers> f5Modifiers)
    : FormBase(parent)
{
    setObjectName(objectName);
    setCaption("Print Bill");
    const auto c = PrintDialogLook::billNoDate(this);
    Label1 = c.Label1;
    Text1 = c.Text1;
    Label2 = c.Label2;
    MaskEdBox2 = c.MaskEdBox2;
    Command1 = c.Command1;
    Command2 = c.Command2;

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (Qt::KeyboardModifiers mods : f5Modifiers)
        onKey(Qt::Key_F5, mods, [this] { Command1_Click(); });
    onEnter(Text1, [this] { MaskEdBox2->setFocus(); });
    onEnter(MaskEdBox2, [this] { Command1_Click(); });
}

void BillReprintDialog::Command1_Click()
{
    Trap::procedure("Command1_Click", [this] { printTypedBill(); });
}

void BillReprintDialog::Command2_Click()
{
    unload();
}

void BillReprintDialog::printTypedBill()
{
    const QString docNo = Text1->text();
    const QDate billDate = typedBillDate(MaskEdBox2->text());
    const BillLines bill = refillBill(docNo, billDate);
    if (bill.isEmpty()) {
        Msg::show(NoRecordsText, Msg::Buttons::Ok, Msg::Icon::None, LastErrorTitle);
        return;
    }
    printBill(docNo, billDate, bill);
}

void BillReprintDialog::bindLinesWithoutGst(ReportSection &d)
{
    d.control("Text1").dataField = "batch_no";
    d.control("Text2").dataField = "rate";
    d.control("Text3").dataField = "amt";
    d.control("Text4").dataField = "qty";
    d.control("Text5").dataField = "item_nm";
    d.control("txtpack").dataField = "pack";
    d.control("Txtexpiry_dt").dataField = "mthyear";
    d.control("TxtMRP").dataField = "mrp";
}

void BillReprintDialog::fillFooter(Report &rep, const BillLines &bill, bool keepTermsWhenMissing)
{
    ReportSection &f = rep.section("Section5");
    // Total, discount and net, each to the paisa, so that the total less the discount is the net on
    // paper; the words say the net in whole rupees.
    f.control("Label4").caption = money(bill.totals.amount);
    f.control("Label27").caption = money(printedNet(bill.totals));
    f.control("Label33").caption = QString::number(bill.count());
    f.control("Label40").caption = checkedBy(bill);
    f.control("Label54").caption = wordsInBrackets(bill.totals.net);
    f.control("Label19").caption = money(printedDiscount(bill.totals));
    fillTermsLines(rep, keepTermsWhenMissing);
}

void BillReprintDialog::previewOrPrintCopies(Report &rep)
{
    if (!isOn("PRBNP")) {
        rep.show();
        return;
    }
    const int copies = copiesToPrint();
    for (int i = 0; i < copies; ++i)
        rep.printOut(1);
}
