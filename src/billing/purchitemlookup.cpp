/*
 * Reads one medicine from the item table by name or barcode, and writes single corrected columns
 * back to it. Both lookups share one column list and one reader, and differ only in their WHERE
 * text. The writes match on the exact item name.
 */
#include "purchitemlookup.h"

#include "core/sql.h"

#include <QSqlQuery>

namespace
{
// read() fills Item by position, so this order must stay that of the struct's fields; the trailing
// space separates the WHERE text added behind it.
const char *ItemColumns = R"(
    SELECT item_nm, pack, p_rate, s_rate, vat_per, MRP, hsn, WholeSaleRate, TaxOnMRPYN, company FROM item )";
const char *ByName = "WHERE item_nm = :key LIMIT 1";
const char *ByBarcode = "WHERE BarCode = :key LIMIT 1";
// The result is not rounded: an MRP of 100 at 12 % stores 89.2857 and further decimals.
const char *SaleRateFromMrp = "UPDATE item SET s_rate = :mrp * 100.0 / (100.0 + :tax) WHERE item_nm = :item";
const char *StoredPack = "SELECT coalesce(pack, '') FROM item WHERE item_nm = :item LIMIT 1";

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

std::optional<PurchItemLookup::Item> read(const char *where, const QString &key)
{
    QSqlQuery q = Sql::exec(QString::fromLatin1(ItemColumns) + QString::fromLatin1(where), {{":key", key}});
    // Empty means no such row; a medicine with null columns still comes back, with empty texts.
    if (!q.next()) return std::nullopt;
    return PurchItemLookup::Item{text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)),
                                 text(q.value(4)), text(q.value(5)), text(q.value(6)), text(q.value(7)),
                                 text(q.value(8)), text(q.value(9))};
}
} // namespace

std::optional<PurchItemLookup::Item> PurchItemLookup::byName(const QString &name)
{
    return read(ByName, name);
}

std::optional<PurchItemLookup::Item> PurchItemLookup::byBarcode(const QString &barcode)
{
    return read(ByBarcode, barcode);
}

void PurchItemLookup::update(const QString &item, Column column, const QVariant &value)
{
    // Indexed by the value of Column, so both lists must keep the same order. A column name cannot
    // be a bound value, hence the text from this fixed list, while value and item are bound.
    static const char *names[] = {"p_rate", "s_rate", "vat_per", "mrp", "hsn", "pack", "WholeSaleRate"};
    Sql::exec(QStringLiteral("UPDATE item SET %1 = :value WHERE item_nm = :item")
                  .arg(QLatin1String(names[static_cast<int>(column)])),
              {{":value", value}, {":item", item}});
}

void PurchItemLookup::setSaleRateFromMrp(const QString &item, double mrp, double taxPer)
{
    Sql::exec(SaleRateFromMrp, {{":mrp", mrp}, {":tax", taxPer}, {":item", item}});
}

std::optional<QString> PurchItemLookup::storedPack(const QString &item)
{
    const QVariant v = Sql::scalar(StoredPack, {{":item", item}});
    // The query turns a null pack into empty text, so an invalid value here means that no row was
    // found.
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}
