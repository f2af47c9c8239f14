#pragma once
#include <QString>
#include <QStringList>

// What differs between the purchase book and the wholesale book for the shared bill machinery:
// which table holds the lines, which table holds the parties, and how bill totals are kept.
struct LineTablePlan {
    QString table;        // "purch" or "sale"
    QString partyTable;   // "party" (suppliers) or "masemp" (buyers)
    QStringList totalled; // kinds whose lines all carry the bill total in net_amt
    QString roundedKind;  // the kind whose bill total the line save rounds to whole rupees (may be empty)
    int lineNetPlaces;    // a line's own net amount: 0 = whole rupees, -1 = not rounded

    static LineTablePlan purchase()
    {
        return {QStringLiteral("purch"), QStringLiteral("party"), {QStringLiteral("P"), QStringLiteral("R")},
                QStringLiteral("P"), 0};
    }
};
