#pragma once
#include <QList>
#include <QString>
#include <optional>

struct BillPlan;

// The one owner of a bill's figures. A line's amount, discount, tax and net under the shop's two rules
// (tax inside the price at the retail counter; tax added on top on purchase and wholesale bills and on the
// earlier retail screens), where each plan rounds them, a bill's total and its round-off to whole rupees,
// the central and state halves of a tax, and how a figure is shown in a box. The stored recompute runs the
// very same formulas in SQL (the sql... routines below write them), and a table of uneven cases checks the
// two against each other.
namespace BillArithmetic {

// ---- Rounding points and shown figures

// To the paisa, half to even on the figure's decimal form: every figure a bill shows is rounded here, once.
double toPaise(double figure);
// The total under a column of figures each shown to the paisa: every figure rounded as its row shows it,
// then added, so the total agrees with the rows as they stand (a bill's tax over its lines' tax).
double sumAsShown(const QList<double> &figures);
// The round-off to whole rupees (a purchase bill's total, the amount in words).
double toRupees(double figure);
// To `places` decimals; -1 leaves the figure as it comes.
double toPlaces(double figure, int places);
// A figure as a box or a grid cell shows it: to the paisa, in its shortest form ("20.09", "22.5", "45").
QString boxText(double figure);
// A figure as it comes, to fifteen significant figures in its shortest form and without an exponent
// ("1.2048", "45", "6.66666666666667"; binary noise such as 0.30000000000000004 shows as "0.3").
QString plainText(double figure);

// ---- The formulas, each in one place

// A line's amount: the quantity times the rate.
inline double amount(double qty, double rate)
{
    return qty * rate;
}
// The amount of loose units at a rate per pack: the rate divided by the units per pack first, then times
// the quantity.
inline double looseAmount(double rate, double unitsPerPack, double qty)
{
    return rate / unitsPerPack * qty;
}
// A discount at a per cent of the figure it is taken on.
inline double discount(double base, double discPer)
{
    return base * discPer / 100.0;
}
// Tax added on top of the figure it is charged on.
inline double taxAdded(double taxable, double taxPer)
{
    return taxable * taxPer / 100.0;
}
// Tax contained in a price that includes it: the price times 100 over 100 plus the per cent is the taxable
// value, and the tax is that value times the per cent over 100.
inline double taxInPrice(double priced, double taxPer)
{
    return priced * 100.0 / (100.0 + taxPer) * taxPer / 100.0;
}
// A price less the tax it contains, to the paisa (a rate worked back from an MRP).
double priceLessTax(double price, double taxPer);
// A rate marked up by a per cent on another (the sale rate on the purchase rate).
inline double markedUp(double rate, double markupPer)
{
    return rate + rate * markupPer / 100.0;
}
// The loose units a line moves: its quantity times the pack's leading number (PackUnits).
double stockQty(const QString &pack, double qty);

// ---- One line

struct Line {
    double amount = 0;
    double discount = 0;
    double tax = 0;
    double net = 0;
};

// Tax inside the price: from the line's amount (to the paisa), its discount, the tax its price contains
// and its net (amount less discount), unrounded, in the steps the bill's finish repeats in SQL.
Line inPrice(double amount, double discPer, double taxPer);
// The retail counter's line of loose units: the amount to the paisa from the rate per pack, the rest as
// inPrice. None when the pack gives no units.
std::optional<Line> inPriceLoose(double rate, double unitsPerPack, double qty, double discPer, double taxPer);

// Tax added on top, as the purchase and wholesale counters work a line out from its amount: a sold line's
// discount and tax afresh, each to the paisa; on a plan whose returned lines keep their figures, a line of
// quantity 0 or below keeps the discount and tax it was given; the net (amount less discount plus tax) to
// the plan's places for a line's own net.
Line addedAtCounter(const BillPlan &plan, double qty, double amount, double discPer, double discGiven,
                    double taxPer, double taxGiven);

// ---- One bill

// What a bill of this kind comes to from its lines' sums: amounts less discounts plus tax, to whole rupees
// for the plan's rounded kind, else as it comes.
double billTotal(const BillPlan &plan, const QString &kind, double amounts, double discounts, double taxes);

// The central and state halves of a tax figure. The tax is taken to the paisa first; the central half is
// half of it rounded, and the state half is the rest, so the two always add up to the tax shown.
struct TaxHalves {
    double cgst = 0;
    double sgst = 0;
};
TaxHalves taxHalves(double tax);
// The same split of any figure a bill prints in central and state columns (a slab's taxable amount).
inline TaxHalves halves(double figure) { return taxHalves(figure); }
// A bill's tax in one pair of halves, as a cash memo prints it: the tax at each of its rates (its lines' tax
// each to the paisa, added) halved as every register halves a bill's tax at a rate (taxHalves), and the
// halves added, so the memo says what the registers say of the bill.
TaxHalves billTaxHalves(const QList<double> &taxAtRates);
// Each line's halves of a bill's lines at one rate, as a tax invoice prints them beside each line: the
// lines' central halves are their halves of their tax to the paisa as parts of the bill's central half at
// the rate (taxHalves of the lines' tax added; partsToPaise), each line's state half the rest of its tax. So
// each line's halves add up to its tax, and the lines' halves to the bill's at the rate, as the registers
// halve it.
QList<TaxHalves> lineTaxHalves(const QList<double> &lineTaxes);

// Parts of a bill's figure (the tax of each slab) to the paisa so that they add up to the whole shown to
// the paisa: each part is rounded, and the paise the rounding left over or took too many go to the parts
// whose rounding moved them most (the earlier part first where two moved alike, to a millionth of a
// paisa), so no part moves by more than a paisa. A table of slabs on a bill then adds up to the bill's
// total tax.
QList<double> partsToPaise(const QList<double> &parts);

// Whether a line's discount may stand: its per cent from 0 to 100, its amount not more than the line's
// amount (by size, so a return line's negative figures are held to the same limit) and of the line's
// sign (a discount takes away, never adds).
bool discountAllowed(double discPer, double discAmt, double amount);

// ---- The same formulas as SQL expressions over columns or expressions, for the stored recompute

QString sqlAmount(const QString &qty, const QString &rate);
QString sqlLooseAmount(const QString &rate, const QString &unitsPerPack, const QString &qty);
QString sqlDiscount(const QString &base, const QString &discPer);
QString sqlTaxAdded(const QString &taxable, const QString &taxPer);
QString sqlTaxInPrice(const QString &priced, const QString &taxPer);
// Amount less discount, plus tax where it is added.
QString sqlNet(const QString &amount, const QString &discount, const QString &tax = QString());
QString sqlToPaise(const QString &figure);
QString sqlToRupees(const QString &figure);
// partsToPaise over the rows of a query: the row's part (`part`, a column) to the paisa, where the rows of
// one `partition` (a window's PARTITION BY list) are the parts of one whole; parts that moved alike take
// the paise in the order of `tieOrder` (an ORDER BY list), as partsToPaise takes them in list order.
QString sqlPartToPaise(const QString &part, const QString &partition, const QString &tieOrder);

// A stored line's taxable value under the plan's arithmetic: its amount less its discount, without the tax
// (for a price that holds the tax, less the tax in it; a tax added on top was never in it). Over the line's
// columns amt, disc_amt and vat_amt under `row` ("s." or empty); an empty figure reads 0. For a book whose
// lines each hold the bill's whole discount, the line's discount is its amount times its disc_per.
QString sqlTaxableValue(const BillPlan &plan, const QString &row = QString());
// A stored line's amount less its discount, as sqlTaxableValue takes them (at the counter, whose price
// holds the tax, the line's net).
QString sqlAmountLessDiscount(const BillPlan &plan, const QString &row = QString());

} // namespace BillArithmetic
