#include "gstbillprint.h"

#include "core/sql.h"
#include "platform/report/reportregistry.h"
#include "wholesalebillprint.h"

static void initGstBillResources()
{
    Q_INIT_RESOURCE(gstbill);
}

namespace
{
const char *const ShopAddress = "SELECT address1, City FROM compmaster LIMIT 1";
}

QHash<QString, QString> GstBillPrint::values(const QString &docNo, const QDate &dt, const QString &kind)
{
    QHash<QString, QString> v = WholesaleBillPrint::values(docNo, dt, kind);
    // No terms lines on this bill.
    for (const char *terms : {"tc1", "tc2", "tc3"})
        v.remove(QLatin1String(terms));
    v["address"] = v["city"] = QString();
    QSqlQuery shop = Sql::exec(ShopAddress);
    if (shop.next()) {
        v["address"] = shop.value(0).toString();
        v["city"] = shop.value(1).toString();
    }
    return v;
}

void GstBillPrint::print(const QString &docNo, const QDate &dt, const QString &kind)
{
    registerLayout();
    WholesaleBillPrint::preview(QStringLiteral("gstbill"), docNo, dt, kind, values(docNo, dt, kind));
}

void GstBillPrint::registerLayout()
{
    initGstBillResources();
    ReportRegistry::add(QStringLiteral("gstbill"), QStringLiteral(":/reports/gstbill.json"));
}
