#include "billprintscreens.h"
#include "form33.h"
#include "form38.h"
#include "frmbill_previous.h"
#include "frmconvert.h"
#include "frmestimate.h"

#include "core/dates.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/layouts/retailbilllayouts.h"

#include <QDate>
#include <QLineEdit>

namespace
{

// A date as the print screen's date box takes it; a text that is no date leaves the box as it was.
void putDate(MaskedBox *box, const QVariant &dt)
{
    const QString text = dt.typeId() == QMetaType::QDate ? Dates::show(dt.toDate()) : dt.toString();
    if (Dates::isDate(text)) box->setText(Dates::show(Dates::parseTyped(text)));
}

} // namespace

void registerBillPrintScreens()
{
    registerRetailBillLayouts();
    Screens::add("Form33", [](const OpenArgs &args) {
        Form33 *f = Form33::instance();
        if (args.extra.contains(OpenKeys::BillNo)) f->Text1->setText(args.extra.value(OpenKeys::BillNo).toString());
        if (args.extra.contains(OpenKeys::BillDate)) putDate(f->MaskEdBox2, args.extra.value(OpenKeys::BillDate));
        if (args.extra.value(OpenKeys::Print).toBool())
            f->Command1_Click();
        else
            f->showForm();
    });
    Screens::add("Frmestimate", [](const OpenArgs &args) {
        Frmestimate *f = Frmestimate::instance();
        if (args.extra.contains(OpenKeys::BillNo)) f->Text1->setText(args.extra.value(OpenKeys::BillNo).toString());
        if (args.extra.value(OpenKeys::Print).toBool())
            f->Command1_Click();
        else
            f->showForm();
    });
    Screens::add("FrmConvert", [](const OpenArgs &) { FrmConvert::instance(); });
    Screens::add("FrmBill_Previous", [](const OpenArgs &) { FrmBill_Previous::instance()->showForm(); });
    Screens::add("Form38", [](const OpenArgs &) { Form38::instance()->showForm(); });
}
