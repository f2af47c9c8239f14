#include "purchasesalerate.h"

QString PurchaseSaleRate::sql(const QString &saleRate, const QString &mrp)
{
    const QString rate = "coalesce(" + saleRate + ", 0)", top = "coalesce(" + mrp + ", 0)";
    return "(CASE WHEN " + top + " > 0 AND " + rate + " > " + top + " THEN 0 ELSE " + rate + " END)";
}
