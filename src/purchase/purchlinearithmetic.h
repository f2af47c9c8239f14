#pragma once

// The arithmetic of one bill line as the purchase and wholesale screens work it out: amount,
// discount, tax on the amount less discount, and the line's net.
class PurchLineArithmetic {
public:
    struct Result {
        double amt = 0;
        double discAmt = 0;
        double taxAmt = 0;
        double net = 0;
    };

    // netPlaces: 0 rounds the net to whole rupees, -1 leaves it as it comes.
    explicit PurchLineArithmetic(int netPlaces = 0) : netPlaces(netPlaces) {}

    static double amount(double qty, double rate) { return qty * rate; }
    static double discount(double amt, double discPer) { return amt * discPer / 100; }
    // Tax added on top of what it is charged on, not rounded.
    static double tax(double taxable, double taxPer) { return taxable * taxPer / 100; }

    // A line with a positive quantity gets its discount and tax worked out afresh (two decimals);
    // a return line (quantity 0 or below) keeps the discount and tax amounts it was given.
    Result lineTotal(double qty, double amt, double discPer, double discAmtGiven, double taxPer,
                     double taxAmtGiven) const;

    double roundNet(double net) const;

private:
    int netPlaces;
};
