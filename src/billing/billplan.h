#pragma once
#include <QString>
#include <QStringList>

// What one bill screen's book of lines is: the table its lines live in, the rows of that table that are
// its own, how a bill is told apart from the next, which per-bill rows travel with a bill, and how the
// stored figures of a line and of a bill are kept true. Everything that differs between the retail
// counter, the purchase book and the wholesale book is a field here.
struct BillPlan {
    // How a line's stored figures follow from its quantity, rate and per cents.
    enum class Arithmetic {
        // Retail counter: quantity in loose units, rate and MRP per pack, tax contained in the price
        // (columns vat_per, vat_amt); the net is the line's own, amount less discount.
        TaxInPrice,
        // Purchase and wholesale: quantity in packs, amount = quantity x rate, discount on the amount,
        // tax added on the amount less discount (columns st_per, st_amt).
        TaxAdded,
    };

    QString table;      // "sale" or "purch"
    QString bookColumn; // the column that marks this book's rows ("SaleKind"); empty: every row
    QString bookValue;  // "Retail", "Wholesale"
    QString kindColumn = QStringLiteral("EntryType");
    QStringList kinds;      // the kinds of line the screen writes, as the table stores them
    bool kindInKey = false; // a bill holds lines of one kind only (else: all kinds of its number)
    QString partyTable;     // "masemp" (buyers) or "party" (suppliers)
    QString partyColumn = QStringLiteral("emp_id");
    bool partyInKey = false;   // two parties' bills may share a number and date
    QStringList sideTables;    // per-bill rows keyed by doc_no, Dt, emp_id (round-off, special discount)
    bool numbersBills = false; // the shop numbers these bills: one sequence over the whole table

    Arithmetic arithmetic = Arithmetic::TaxAdded;
    // TaxAdded only: a line with a quantity below 0 keeps the tax it was saved with, and a line with
    // quantity 0 is left as saved (purchase returns inside a bill).
    bool returnedLinesKeepTax = false;
    // The bill total written into net_amt of every line of a bill of these kinds; other kinds keep each
    // line's own net.
    QStringList totalledKinds;
    // The kind whose bill total the line save and delete round to whole rupees (empty: none).
    QString roundedKind;
    // A bill whose every line carries this mark in the Flag column (empty: no such bills) came in from a
    // supplier's workbook with the invoice's amount on its lines: the recompute at a screen's opening and
    // at the sign-in writes no total into it, so the supplier's figure stands. A line saved into it, a line
    // deleted from it or a challan mapped into it totals it as the screen's own bill (recomputeBill).
    QString ownTotalFlag;
    // A line's own net as the screen works it out: 0 whole rupees, 2 paise, -1 not rounded.
    int lineNetPlaces = -1;
    // TaxAdded only: a line of a kind without a bill total (a wholesale return) carries the net of its
    // stored figures (amount less discount plus tax), kept true with them, so the bill's total is its
    // lines' taxable amount and tax as the printed bill shows them.
    bool ownNetFromFigures = false;
    // The bill's finish writes the whole bill's discount into disc_amt of every line, so a line's own
    // discount is its amount times its discount per cent (disc_per), the share its tax was worked on.
    bool billDiscountOnEveryLine = false;

    // A bill change onto a number and date (and party, where it is part of the key) that already hold
    // lines is refused, so that two bills never merge.
    bool refuseTakenNumber = true;

    // Retail sales, estimates and returns of the counter: `sale` rows with SaleKind "Retail".
    static BillPlan retailSale();
    // Purchase bills and challans, returns and samples: every `purch` row, bills per supplier.
    static BillPlan purchase();
    // Wholesale sales and returns: `sale` rows with SaleKind "Wholesale", buyers from `masemp`.
    static BillPlan wholesale();
    // The oldest wholesale book: every row of the older table `WholeSale`, sales ("P") and returns
    // ("R"); a bill is all lines of one number and date. Its bill total is its own (the screen's).
    static BillPlan oldestWholesale();

    bool keepsBillTotal() const { return !totalledKinds.isEmpty(); }
    double roundLineNet(double net) const;
};
