#include "billprinthandover.h"

#include "platform/ui/screens.h"

void PrintRetailBill(const QString &billType, const QString &docNo, const QString &dateText)
{
    if (billType == QLatin1String("Estimate")) {
        Screens::open(QStringLiteral("Frmestimate"), OpenArgs{{}, {}, false, {{OpenKeys::BillNo, docNo}}});
        return;
    }
    // The print screen takes the date only when the box holds one; otherwise it keeps the date it had.
    Screens::open(QStringLiteral("Form33"),
                  OpenArgs{{}, {}, false, {{OpenKeys::BillNo, docNo}, {OpenKeys::BillDate, dateText}}});
}

void PrintFinishedBill(const QString &docNo, const QVariant &date)
{
    const QVariantMap bill{{OpenKeys::BillNo, docNo}, {OpenKeys::BillDate, date}, {OpenKeys::Print, true}};
    Screens::open(QStringLiteral("Form33"), OpenArgs{{}, {}, false, bill});
}
