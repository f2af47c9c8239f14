#pragma once
#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

// Stock of a medicine and of its batches as the counter shows it: the shop's one figure
// (StockMovements) in loose units, as the counter sells them. Used by the retail sale screen and its
// earlier variants.
class SaleStock
{
  public:
    struct LastSale {
        QVariant batchNo, expiry, rate;
    };

    // Loose units of the medicine (its opening stock too) on or before the date; null when nothing counts.
    static QVariant itemStockToDate(const QString &item, const QDate &upTo);
    // Loose units of one batch on or before the date; null when no line counts.
    static QVariant batchStockToDate(const QString &item, const QString &batch, const QDate &upTo);
    // The batch list rows (batch_no bound, disp shown) of the medicine's batches with stock above 0 in
    // loose units: "B12#  40".
    static QSqlQuery batchesInStock(const QString &item);
    // That list's statement (value :item).
    static QString batchesInStockSql();
    // A batch list with no rows.
    static QSqlQuery noBatches();
    // Batch, expiry and rate of the medicine's latest sale line (batches typed by hand).
    static std::optional<LastSale> lastSale(const QString &item);
};
