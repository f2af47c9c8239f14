#pragma once
#include "legacysalevariant.h"

#include "billing/billbook.h"
#include "billing/stockmovements.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <optional>

// What the earlier retail sale screens read and write: their item lists, their stock figures, and their
// lines in the retail book of `sale`. Lines are stored with the figures the counter worked out, under the
// bill's number as stored (BillNumber); the
// finish of a bill copies its header onto every line and, where the screen does, works the figures out
// again the way the counter did. Every statement touches only retail lines.
class LegacySaleStore
{
  public:
    explicit LegacySaleStore(const LegacySaleVariant &variant);

    struct Line {
        QString username, docNo, type, doctor, buyer, item, batch, pack, entryType;
        QDate date;
        QString expiryText; // as typed: a date is stored, other text as 01/01/2025
        double vatPer = 0, vatAmt = 0, qty = 0, rate = 0, amt = 0, netAmt = 0, purchRate = 0, discPer = 0,
               discAmt = 0, mrp = 0;
    };
    struct Header {
        QString type, doctor, buyer;
        double discPer = 0;
    };

    // A new line; an empty expiry is stored empty. Returns its AutoNo.
    qint64 insert(const Line &line) const;
    // The picked line rewritten in place (an empty expiry becomes 01/01/2025); false when it is not a
    // retail line any more. A line that holds these values already is not written again.
    bool update(qint64 autoNo, const Line &line) const;
    // The picked line's row deleted and the line stored anew, both or neither; a line that holds these
    // values already is left as it is (its AutoNo is returned).
    qint64 replace(qint64 autoNo, const Line &line) const;
    // The bill's header onto every line of it and, for a screen that recomputes, each line's discount,
    // tax and net from its own figures; together.
    void finish(const BillKey &bill, const Header &header) const;

    // Item list rows: item_nm bound, ItemDesc shown; `typed` null for the whole list of the screen.
    QSqlQuery items(const QString &typed = QString(), bool saltSearch = false,
                    bool companySearch = false) const;
    // The batch list of a medicine for the screen's kind of line: batch_no bound, disp shown. A list of
    // the batches in stock by their number alone shows the batches `besides` after them.
    QSqlQuery batches(const QString &item, const QString &kind, const QStringList &besides = {}) const;
    // Stock of the medicine (its opening stock too) and of one batch on or before the date, in loose
    // units: the shop's one figure (StockMovements); null when nothing counts.
    QVariant itemStock(const QString &item, const QDate &upTo) const;
    QVariant batchStock(const QString &item, const QString &batch, const QDate &upTo) const;

    const BillBook &book() const { return bills; }

  private:
    const LegacySaleVariant &v;
    BillBook bills;
};
