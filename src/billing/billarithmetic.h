#pragma once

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

} // namespace BillArithmetic
