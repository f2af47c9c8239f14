#pragma once
#include "billing/billbook.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

// The bills of the oldest wholesale screen in the older table `WholeSale`: a line stored (a picked line
// replaced), the bill finished with its discount and net total in every line, and what the screen reads
// back (bill counts, the item's values, its batches in stock).
class OldestWholesaleStore
{
  public:
    // One line as the screen hands it over: numbers already read from the boxes.
    struct Line {
        QString mr, docNo;
        QDate dt;
        QString party, item, pack, batch;
        QDate mfg, expiry;
        double qty = 0, free = 0, rate = 0, mrp = 0, amt = 0, stPer = 0, stAmt = 0, net = 0, discPer = 0;
        QString orderNo, lrNo, cases, transport;
        QString kind; // "P" sale, "R" return
        bool operator==(const Line &) const = default;
    };
    // What the screen shows under the grid: the bill amount and discount as its first line holds them,
    // the tax summed over its lines as they show it (each to the paisa); each to two decimals.
    struct Totals {
        double bill = 0, disc = 0, tax = 0;
    };
    struct Item {
        QString pack, mrp, taxPer, wholesaleRate; // as stored; null as empty
    };

    OldestWholesaleStore();
    const BillBook &book() const { return b; }

    // Stores the line, replacing the line `replacing` (0: none), and with `finish` finishes the bill:
    // all or nothing. The free quantity goes into both `deal_qty` and `deal`, so the stock sums see it.
    // Returns the stored line's AutoNo.
    qint64 save(const Line &line, qint64 replacing, bool finish) const;
    Totals totals(const QString &docNo, const QDate &dt) const;
    // The net amount of the bill's first line; none when the bill has no line or the line no net.
    std::optional<double> firstNet(const QString &docNo, const QDate &dt) const;

    int countBill(const QString &docNo, const QDate &dt) const;
    int countItem(const QString &docNo, const QDate &dt, const QString &item) const;
    std::optional<Item> item(const QString &name) const;
    // The item's batches with stock above 0 (the shop's one figure, StockMovements); only batches the
    // purchases know.
    QSqlQuery batches(const QString &item) const; // column batch_no

  private:
    void finishBill(const QString &docNo, const QDate &dt) const;
    BillBook b;
};
