#pragma once
#include <QList>
#include <QString>

// The stock of a medicine's batches in loose units, worked out from the purchase and sale lines:
// bought packs times the pack's leading number, less purchase returns, less retail sales, plus sale
// returns. Free quantities, samples and wholesale sales do not count.
class BatchStock {
public:
    struct Batch {
        QString batchNo;
        double stock = 0;
    };
    // Batches of the medicine with stock above 0, by batch number.
    static QList<Batch> inStock(const QString &item);
    // Stock of one batch (may be 0 or negative).
    static double ofBatch(const QString &item, const QString &batch);
};
