#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The price a chosen batch sells at, and the MRP no line of it may go above. The counter, its earlier
// screens, Whole Sale Entry and its earlier GST screen ask it when a batch is picked and when a line's
// rate is checked (the wholesale ones ask before storing a rate above the MRP), so a batch sells at its
// own price whichever screen bought it in and whichever make of the program stored its purchase line (an
// old imported line without a sale rate included): the figures are read from the stored purchase line at
// the time of the sale, never kept. The medicine master's figures stand only until a batch is chosen.
struct BatchPrice {
    // A batch's purchase line as stored: the first one of the medicine's batch, the one every batch pick,
    // list and typed batch takes the MRP, sale rate and expiry from. The one read of it.
    struct Line {
        QVariant mrp, saleRate, wholesaleRate;
        QDate expiry; // invalid when the line stores none
    };
    // That line; none for a blank batch or a batch never bought.
    static std::optional<Line> line(const QString &item, const QString &batch);

    // The batch's MRP: the ceiling of every line of it.
    double mrp = 0;
    // What a retail line starts at, tax inside: the sale rate the purchase line stores where it is above
    // 0 and not above the MRP, else the MRP.
    double retail = 0;
    // The medicine's wholesale rate in the master, 0 where it has none.
    double wholesaleRate = 0;
    // The batch's expiry as its purchase line stores it; invalid when none.
    QDate expiry;

    // The batch's purchase line (the first one stored, as the batch pick shows it); none for a blank
    // batch, a batch never bought, or one bought without an MRP above 0.
    static std::optional<BatchPrice> of(const QString &item, const QString &batch);
    // The same from a purchase line's MRP and sale rate as stored (null, text or a number).
    static std::optional<BatchPrice> fromLine(const QVariant &mrp, const QVariant &saleRate,
                                              const QVariant &wholesaleRate = QVariant());
    static std::optional<BatchPrice> fromLine(const Line &line);

    // Whether `rate` goes above `ceiling`, to the paisa: the one comparison of a rate with an MRP (the
    // purchase screens' sale rate, the sale screens' rate and MRP), so a rate worked back from the MRP and
    // shown to the paisa is never taken for one above it.
    static bool abovePaisa(double rate, double ceiling);

    // The retail price as a rate before tax, for a screen that adds the tax on top.
    double retailLessTax(double taxPer) const;
    // What a wholesale line starts at, before tax: the master's wholesale rate where it has one, else
    // the MRP less the tax in it.
    double wholesaleStart(double taxPer) const;
    // The highest rate before tax whose price with the tax added stays within the MRP.
    double ceilingLessTax(double taxPer) const;

    // Whether a rate as typed goes above the MRP: a rate with the tax inside (taxPer < 0), or a rate
    // before tax at taxPer. Compared to the paisa, so the rate worked back from the MRP passes.
    bool rateAbove(double rate, double taxPer = -1) const;
    // The refusal of such a rate, naming the MRP: "Rate can't be more than the MRP of the batch (120.00)."
    // (with the tax added: "Rate with tax can't be more ...").
    QString refusal(bool taxAdded = false) const;
    // The wholesale question before such a line is stored.
    QString question() const;
};
