#pragma once
#include <QString>

// The sums of one counter line: quantity in loose units (tablets), rate per pack (strip), tax
// included in the price. The retail screens and their earlier variants work a line out here.
class LineArithmetic {
public:
    struct Input {
        double rate = 0;      // sale rate per pack
        double qty = 0;       // loose units sold
        QString pack;         // pack text: 10, 1X10, 1*15
        double discPer = 0;   // discount per cent
        double taxPer = 0;    // GST per cent contained in the price
    };
    // The figures of a line as the bill stores and prints them: the amount to two decimals, the rest
    // worked out from it unrounded (the screens show them to two decimals).
    struct Result {
        double amount = 0;    // rate based, rounded to two decimals
        double discAmt = 0;   // amount x discount % / 100
        double vatAmt = 0;    // tax contained in the amount after discount
        double netAmt = 0;    // amount less discount
    };

    // What the counter is told about a pack that gives 0 units ("0", "10X"): such a line is refused.
    static constexpr const char *NoUnitsText =
        "Packing gives no units per pack. Please correct the packing of the item.";

    // Works the line out: the amount from rate, units per pack and quantity, rounded to two decimals
    // (half to even), then discount, tax and net from that amount as fromAmount() gives them. A blank
    // pack counts as one unit; units per pack of 0 gives no result (the line cannot be worked out).
    static bool compute(const Input &in, Result &out);
    // Discount, tax and net of a stored amount, in the very steps the bill's finish repeats in SQL,
    // so the counter, the stored line and the printed bill carry the same figures.
    static Result fromAmount(double amount, double discPer, double taxPer);
    // A money figure as the boxes and the lines grid show it: two decimals at most, half to even,
    // shortest form (20.09, 22.5, 45).
    static QString money(double value);
    // Rate per pack when a batch gives only its MRP under GST billing: the MRP less the tax it contains.
    static double rateFromMrp(double mrp, double taxPer);
    // Sale rate from the purchase rate and the markup for this buyer (licence holders get P1, others P2).
    static double markupRate(double purchaseRate, double markup);
    // The stock a batch-list row shows after its "#" (the whole text's leading number without one).
    static double listStock(const QString &batchText);
    // A text the program's number conversion takes whole: sign, digits, one point, digit grouping.
    static bool isNumeric(const QString &text);
    // Shortest decimal text of a figure: 20.09, 45, 22.5.
    static QString text(double value);
};
