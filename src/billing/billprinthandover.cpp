#include "billprinthandover.h"

#include "platform/ui/screens.h"

bool IsEstimateBill(const QString &entryKind, const QString &billType)
{
    return entryKind == QLatin1String("E") || billType == QLatin1String("Estimate");
}

void PrintRetailBill(const QString &entryKind, const QString &billType, const QString &docNo,
                     const QString &dateText)
{
    if (IsEstimateBill(entryKind, billType)) {
        Screens::open(QStringLiteral("Frmestimate"), OpenArgs{{}, {}, false, {{OpenKeys::BillNo, docNo}}});
        return;
    }
    // The print screen takes the date only when the box holds one; otherwise it keeps the date it had.
    Screens::open(QStringLiteral("Form33"),
                  OpenArgs{{}, {}, false, {{OpenKeys::BillNo, docNo}, {OpenKeys::BillDate, dateText}}});
}

void PrintFinishedBill(const QString &entryKind, const QString &billType, const QString &docNo,
                       const QVariant &date)
{
    if (IsEstimateBill(entryKind, billType)) {
        // The estimate form finds an estimate by its number; it shows the estimate for the operator.
        const QVariantMap estimate{{OpenKeys::BillNo, docNo}, {OpenKeys::Print, true}};
        Screens::open(QStringLiteral("Frmestimate"), OpenArgs{{}, {}, false, estimate});
        return;
    }
    const QVariantMap bill{{OpenKeys::BillNo, docNo}, {OpenKeys::BillDate, date}, {OpenKeys::Print, true}};
    Screens::open(QStringLiteral("Form33"), OpenArgs{{}, {}, false, bill});
}
