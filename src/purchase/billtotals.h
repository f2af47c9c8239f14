#pragma once
#include "billing/billkey.h"
#include "linetableplan.h"

#include <optional>

// Keeps the stored amounts of bill lines true and writes each bill's total into every line of the
// bill, so that ledgers and tax registers read whole bills from the line table alone.
class BillTotals {
public:
    explicit BillTotals(LineTablePlan spec) : spec(std::move(spec)) {}

    // Every line of the table: amount and discount afresh; tax afresh on lines with a positive
    // quantity (a line returned inside a bill keeps the tax it was saved with).
    void recomputeAllAmounts() const;
    // Every bill of every totalled kind gets its unrounded total, through the scratch table TempBAmt.
    // A failing step is passed over, as the screen still opens.
    void writeAllTotals() const;

    // The bill in hand after a line save or delete: its line amounts and its total (rounded to
    // whole rupees for the rounded kind). Lines of other kinds keep their own nets.
    void recomputeBill(const BillKey &bill) const;

    struct Sums {
        double disc = 0;
        double tax = 0;
        std::optional<double> billAmount; // net_amt of the bill's first line; none without lines
    };
    Sums sums(const BillKey &bill) const;

    // What the bill comes to: the total its lines carry, or for a kind whose lines keep their own
    // nets, their sum. None when the bill has no line.
    std::optional<double> billTotal(const BillKey &bill) const;

private:
    QString sql(const char *text) const;
    LineTablePlan spec;
};
