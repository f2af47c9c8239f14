#pragma once
#include "billing/billbook.h"

#include <QDate>
#include <QString>
#include <optional>

// Writes the counter's lines into its bill book (retail lines of `sale`): storing a line and finishing
// a bill. Everything else a bill screen does with stored bills (reading, searching, renumbering,
// deleting, keeping the figures true) is the book's. Every write that belongs together runs in one
// transaction and touches only lines of the book.
class SaleBillStore
{
  public:
    explicit SaleBillStore(BillBook book) : bills(std::move(book)) {}

    // One line as the counter stores it; texts as they stand in the boxes, the bill's number as stored
    // (BillNumber). Discount, tax and net are not given: they are worked out from the amount as the
    // bill's finish works them out.
    struct Line {
        QString username, docNo, type, doctor, buyer, item, batch, pack, entryType;
        QDate date;
        QString expiryText; // the hidden expiry box: empty -> null, a date -> that date, else 01/01/2025
        double vatPer = 0, qty = 0, rate = 0, amt = 0, purchRate = 0, discPer = 0, mrp = 0;
    };

    // Stores a line (replacing the line `replaceAutoNo` when given) in one transaction; returns its AutoNo.
    // A replaced line that holds these values already is left as it is (its AutoNo is returned).
    // The amount is stored to two decimals, discount, tax and net as BillArithmetic::inPrice() gives
    // them, which are the figures the finish stores too.
    qint64 saveLine(const Line &line, std::optional<qint64> replaceAutoNo = std::nullopt) const;
    // Copies the header onto every line of the bill and works out discount, tax and net again, together.
    void finishBill(const QString &docNo, const QDate &date, const QString &type, const QString &doctor,
                    const QString &buyer) const;

    const BillBook &book() const { return bills; }

  private:
    BillBook bills;
};
