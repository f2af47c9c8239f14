/*
 * Works out a bill line's discount, tax and net, the tax being charged on the amount less the
 * rounded discount.
 */
#include "purchlinearithmetic.h"

#include "core/numbers.h"

PurchLineArithmetic::Result PurchLineArithmetic::lineTotal(double qty, double amt, double discPer, double discAmtGiven,
                                                 double taxPer, double taxAmtGiven) const
{
    Result r;
    r.amt = amt;
    r.discAmt = discAmtGiven;
    r.taxAmt = taxAmtGiven;
    if (qty > 0) {
        // Amount 200 with 10% discount and 5% tax gives 20, then 9, and a net of 189.
        r.discAmt = Numbers::round2(discPer * amt / 100);
        r.taxAmt = Numbers::round2((amt - r.discAmt) * taxPer / 100);
    }
    r.net = roundNet(amt - r.discAmt + r.taxAmt);
    return r;
}

double PurchLineArithmetic::roundNet(double net) const
{
    return netPlaces < 0 ? net : Numbers::roundTo(net, netPlaces);
}
