#include "registerstockreports.h"
#include "form30.h"
#include "form32.h"
#include "form36.h"
#include "form40.h"
#include "frmitemmovement.h"
#include "frmpricecompairision.h"
#include "frmschedulereport.h"
#include "frmsearchstock_1.h"
#include "frmstoreis.h"

#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/layouts/stockreportlayouts.h"

#include <QCheckBox>

namespace
{

// The item stock list as the menus show it, or run unseen for the dashboard: a spreadsheet of the list
// (export) or the ticker's text (ticker), with the date, the options and the window the dashboard gives.
void openForm30(const OpenArgs &args)
{
    Form30 *f = Form30::instance();
    if (!args.caption.isEmpty()) f->setCaption(args.caption);
    const QVariantMap &x = args.extra;
    if (x.value(OpenKeys::ExpiryOptions).toBool()) f->showExpiryOptions(true);
    const bool exportOnly = x.value(OpenKeys::Export).toBool();
    const bool tickerOnly = x.value(OpenKeys::Ticker).toBool();
    if (x.contains(OpenKeys::OnlyTransacted))
        f->ChkTransacted->setChecked(x.value(OpenKeys::OnlyTransacted).toBool());
    if (x.contains(OpenKeys::AsOn)) {
        const QVariant v = x.value(OpenKeys::AsOn);
        const QString text = v.typeId() == QMetaType::QDate ? Dates::show(v.toDate()) : v.toString();
        if (Dates::isDate(text)) f->Text2->setText(Dates::show(Dates::parseTyped(text)));
    }
    if (x.contains(OpenKeys::ExpiryDays)) f->selectExpiryDays(x.value(OpenKeys::ExpiryDays).toInt());
    if (exportOnly || tickerOnly) {
        if (exportOnly) MdlKorvane::ExportRequest = QStringLiteral("Y");
        if (tickerOnly && !exportOnly) MdlKorvane::TickerRequest = QStringLiteral("Y");
        f->Command1_Click();
        return;
    }
    f->showForm();
}

} // namespace

void registerStockReportScreens()
{
    registerStockReportLayouts();
    Screens::add(QStringLiteral("Form30"), openForm30);
    Screens::addForm<Form40>(QStringLiteral("Form40"));
    Screens::addForm<Form32>(QStringLiteral("Form32"));
    Screens::addForm<Form36>(QStringLiteral("Form36"));
    Screens::addForm<FrmScheduleReport>(QStringLiteral("FrmScheduleReport"));
    Screens::addForm<FrmSearchStock_1>(QStringLiteral("FrmSearchStock_1"));
    Screens::addForm<frmstoreis>(QStringLiteral("frmstoreis"));
    Screens::addForm<FrmPriceCompairision>(QStringLiteral("FrmPriceCompairision"));
    Screens::addForm<FrmItemMovement>(QStringLiteral("FrmItemMovement"));
}
