#include "purchasesalerate.h"

#include "billing/billarithmetic.h"

QString PurchaseSaleRate::sql(const QString &saleRate, const QString &mrp)
{
    const QString rate = "coalesce(" + saleRate + ", 0)", top = "coalesce(" + mrp + ", 0)";
    // Weighed to the paisa, as the C++ rule weighs it.
    return "(CASE WHEN " + top + " > 0 AND " + BillArithmetic::sqlToPaise(rate) + " > " +
           BillArithmetic::sqlToPaise(top) + " THEN 0 ELSE " + rate + " END)";
}
