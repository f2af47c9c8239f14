#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "core/sql.h"

// The stock of a medicine and of its batches, worked out from the purchase and sale lines whenever a
// screen needs it (nothing stores stock). The screens count different lines with different signs and
// units; each of their sums is a sign set here, and every stock statement is built from one.
class StockMovements
{
  public:
    // One kind of line in a stock sum.
    struct Term {
        QString table;           // "purch", "sale" or the older "WholeSale"
        QString kind;            // EntryType as the table stores it; empty: every kind (tables without one)
        int sign = 1;            // +1 adds, -1 takes away
        bool withFree = false;   // free packs (deal) count too
        bool looseUnits = false; // packs times the line's pack value, else the quantity as stored
    };

    StockMovements(QList<Term> terms, bool toDate);

    // The batch lists of the retail, purchase and wholesale screens, in loose units: purchases less
    // purchase returns (packs times pack value), less retail sales, plus sale returns. Any date; free
    // goods, samples, estimates and wholesale sales aside.
    static StockMovements batchList();
    // The retail screen's item stock on the bill date, in loose units: purchases with free goods, less
    // purchase returns, less retail sales, plus sale returns, and the older wholesale book's lines.
    static StockMovements itemToDate();
    // The retail screen's batch stock on the bill date: purchases with free goods and purchase returns
    // in packs, retail sales and sale returns as stored.
    static StockMovements batchToDate();
    // The wholesale screen's item stock, every quantity as stored: purchases less purchase returns,
    // less wholesale sales, plus sale returns. Any date.
    static StockMovements wholesaleItem();

    struct Batch {
        QString batchNo;
        double stock = 0;
    };
    // Statement of the item's batches with stock above 0, by batch number: columns batch_no, stock;
    // values :item (and :dt, the last day counted, for a dated sum) and the terms' kinds (binds()).
    QString batchesSql() const;
    // Statement of one sum over the item (and :batch with oneBatch); null when no line counts.
    QString totalSql(bool oneBatch) const;
    // The kinds and the date the statements above take.
    Sql::Binds binds(const QDate &upTo = {}) const;

    QList<Batch> batchesInStock(const QString &item, const QDate &upTo = {}) const;
    // Null when no line counts, as the screens show an empty stock then.
    QVariant ofItem(const QString &item, const QDate &upTo = {}) const;
    QVariant ofBatch(const QString &item, const QString &batch, const QDate &upTo = {}) const;

  private:
    QString movements(bool perBatch, bool oneBatch) const;

    QList<Term> terms;
    bool toDate;
};
