#pragma once
#include "billing/batchprice.h"

#include <QString>

// The sale rate a purchase line stores with its batch, what the counter and the wholesale screen then
// price that batch from: the rate the line was given (on the purchase screens the medicine's master rate
// stands in the box until the operator types another; a line imported from a supplier's workbook takes the
// master's rate), or none (0) when that is above the line's MRP, since no batch sells above its MRP. The
// purchase screens and the bill import both store what this says; its SQL spelling runs the same rule.
class PurchaseSaleRate
{
  public:
    // A rate above a positive MRP (to the paisa, as every rate is weighed against an MRP), which the
    // purchase screen refuses and no line stores.
    static bool aboveMrp(double saleRate, double mrp)
    {
        return mrp > 0 && BatchPrice::abovePaisa(saleRate, mrp);
    }
    // The sale rate stored with a line given this rate and MRP.
    static double stored(double saleRate, double mrp) { return aboveMrp(saleRate, mrp) ? 0 : saleRate; }
    // The same over two SQL expressions (columns or bound values), a null counting 0.
    static QString sql(const QString &saleRate, const QString &mrp);
};
