#pragma once
#include <QString>

// The sums of one counter line: quantity in loose units (tablets), rate and MRP per pack (strip),
// tax included in the price. The retail screens and their earlier variants work a line out here.
class LineArithmetic {
public:
    struct Input {
        double rate = 0;      // sale rate per pack
        double mrp = 0;       // MRP per pack
        double qty = 0;       // loose units sold
        QString pack;         // pack text: 10, 1X10, 1*15
        double discPer = 0;   // discount per cent
        double taxPer = 0;    // GST per cent contained in the price
    };
    struct Result {
        double amount = 0;    // rate based
        double discAmt = 0;   // MRP based
        double vatAmt = 0;    // tax contained in the MRP value after discount
        double netAmt = 0;    // amount less discount
    };

    // Units in one pack: the number after the first "X" (any case), else after the first "*", else the
    // leading number of the whole text (1X10 -> 10, 1*15 -> 15, 10 -> 10).
    static double unitsPerPack(const QString &pack);
    // The number a pack text begins with, which the stock sums use (1X10 -> 1).
    static double packNumber(const QString &pack);
    // Works the line out, each figure rounded to two decimals (half to even), later figures using the
    // rounded earlier ones. Units per pack of 0 gives no result (the line cannot be worked out).
    static bool compute(const Input &in, Result &out);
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
