#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// The medicine master as the purchase and wholesale line entry reads and corrects it.
class PurchItemLookup
{
  public:
    // Each column as text, a null column as empty text.
    struct Item {
        QString name;
        QString pack;
        QString pRate;
        QString sRate;
        QString vatPer;
        QString mrp;
        QString hsn;
        QString wholesaleRate;
        QString taxOnMrp;
        QString company;
    };
    static std::optional<Item> byName(const QString &name);
    static std::optional<Item> byBarcode(const QString &barcode);

    enum class Column { PRate, SRate, VatPer, Mrp, Hsn, Pack, WholesaleRate };
    static void update(const QString &item, Column column, const QVariant &value);
    // Master sale rate from an MRP that holds the tax: 112 at 12 % gives 100.
    static void setSaleRateFromMrp(const QString &item, double mrp, double taxPer);
    // The medicine's pack as stored; none when there is no such medicine.
    static std::optional<QString> storedPack(const QString &item);
};
