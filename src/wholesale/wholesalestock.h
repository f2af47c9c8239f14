#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The wholesale screen's stock figures, the shop's one stock (StockMovements) shown in packs of the
// medicine's pack as the wholesale screen sells them, with the loose units left over: the batches of a
// medicine in stock with their purchase MRP, the medicine's stock and, in manual batch mode, the medicine's last sale.
class WholesaleStock
{
  public:
    // The batch list: columns batch_no and disp ("B1#  3 + 8 loose#  35": batch, stock, MRP), one row
    // per MRP among the medicine's own purchase lines of the batch; a batch without an MRP shows its
    // stock. The rows are read whole, from a statement kept prepared: a best seller has over a thousand.
    struct BatchRows {
        QStringList shown;   // disp
        QStringList batches; // batch_no
    };
    static BatchRows batchList(const QString &item);
    // The batches of the medicine bought and sold out, for a return's list: a row for each MRP the
    // batch was bought at, its stock 0 ("B1#  0#  40"), each among `rows` in the order of the batches.
    static void addSoldOut(BatchRows &rows, const QString &item, const QStringList &batches);
    // Whether the list offers a batch of the medicine (a batch number, not the lines kept without one).
    static bool hasBatches(const QString &item);
    // The statement of the list, for the shop's file (bound by StockMovements::binds).
    static QString batchListSql();
    // The text of the item stock label: "Item Stock: " and the stock in packs (0 when nothing counts).
    static QString itemStockText(const QString &item);
    // The medicine's pack as the item master holds it.
    static QString itemPack(const QString &item);
    // One batch's stock in loose units (0 when no line counts).
    static double batchUnits(const QString &item, const QString &batch);


    struct LastSale {
        QString batchNo;
        QString rate;
        QDate expiry;
    };
    // The medicine's latest sale line of any kind.
    static std::optional<LastSale> lastSale(const QString &item);
};
