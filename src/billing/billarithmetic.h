#pragma once
#include <QList>
#include <QString>

// The one owner of a bill's figures: how a line's discount, tax and net are worked out, where they are
// rounded, and how the bill's tax is split for printing and the tax registers.
namespace BillArithmetic {

// The central and state halves of a tax figure. The tax is taken to two decimals first; the central half
// is half of it rounded, and the state half is the rest, so the two always add up to the tax shown.
struct TaxHalves {
    double cgst = 0;
    double sgst = 0;
};
TaxHalves taxHalves(double tax);
// The same split of any figure a bill prints in central and state columns (a slab's taxable amount).
inline TaxHalves halves(double figure) { return taxHalves(figure); }

// Parts of a bill's figure (the tax of each slab) to the paisa so that they add up to the whole shown to
// the paisa: each part is rounded, and the paise the rounding left over or took too many go to the parts
// whose rounding moved them most, so no part moves by more than a paisa. A table of slabs on a bill
// then adds up to the bill's total tax.
QList<double> partsToPaise(const QList<double> &parts);

// Whether a line's discount may stand: its per cent from 0 to 100, its amount not more than the line's
// amount (by size, so a return line's negative figures are held to the same limit) and of the line's
// sign (a discount takes away, never adds).
bool discountAllowed(double discPer, double discAmt, double amount);

} // namespace BillArithmetic
