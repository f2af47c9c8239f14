#include "lineinboxes.h"

#include "billing/batchcheck.h"
#include "billing/pickedline.h"
#include "billing/salestock.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "core/stockbooks.h"

#include <cmath>

namespace
{
// Every batch a purchase bill or challan brought in: a return to the supplier or a sample bought nothing.
const char *const EveryBatchBoughtSql =
    R"(SELECT DISTINCT batch_no FROM purch WHERE item_nm = :item AND {bought} ORDER BY batch_no)";

bool sameBatch(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QStringList everyBatchBought(const QString &item)
{
    static const QString sql = QString::fromLatin1(EveryBatchBoughtSql)
                                   .replace("{bought}", StockBooks::isBill(QStringLiteral("purch")));
    QStringList out;
    Sql::forEachRow(sql, {{":item", item}}, [&](const QSqlQuery &q) {
        const QString b = q.value(0).toString();
        if (!b.trimmed().isEmpty()) out << b;
    });
    return out;
}

qint64 paise(double v)
{
    return std::llround(v * 100);
}
} // namespace

void LineInBoxes::clear()
{
    storedId = 0;
    editing = false;
    storedItemName.clear();
    storedBatchNo.clear();
    itemName.clear();
    batchNo.clear();
    givenFigures.clear();
}

void LineInBoxes::showStored(qint64 id, const QString &item, const QString &batch)
{
    storedId = id;
    storedItemName = item;
    storedBatchNo = batch;
    itemName = item;
    batchNo = batch;
    givenFigures.clear();
}

void LineInBoxes::forgetStored()
{
    storedId = 0;
    editing = false;
    storedItemName.clear();
    storedBatchNo.clear();
}

void LineInBoxes::edit()
{
    editing = true;
}

bool LineInBoxes::holdsItem(const QString &item) const
{
    return !item.isEmpty() && item.compare(itemName, Qt::CaseInsensitive) == 0;
}

void LineInBoxes::takeItem(const QString &item)
{
    itemName = item;
    batchNo.clear();
    givenFigures.clear();
}

bool LineInBoxes::holdsBatch(const QString &batch) const
{
    return !batch.trimmed().isEmpty() && sameBatch(batch, batchNo);
}

void LineInBoxes::takeBatch(const QString &batch)
{
    batchNo = batch;
}

void LineInBoxes::given(Figure f, double value)
{
    givenFigures[f] = value;
}

bool LineInBoxes::typed(Figure f, double now) const
{
    const auto it = givenFigures.find(f);
    if (it == givenFigures.end()) return paise(now) != 0;
    return paise(now) != paise(it->second);
}

QString LineInBoxes::ownBatch(const QString &item) const
{
    if (storedId <= 0 || item.compare(storedItemName, Qt::CaseInsensitive) != 0) return {};
    return storedBatchNo;
}

bool LineInBoxes::replacedBy(const QString &item, const QString &batch, const QString &title) const
{
    if (storedId <= 0) return true;
    if (editing) return PickedLine::editedReplacedBy(storedItemName, item, title);
    return PickedLine::replacedBy(storedItemName, storedBatchNo, item, batch, title);
}

QStringList LineInBoxes::batches(Takes takes, const QString &item)
{
    QStringList offered = BatchCheck::batchesOf(SaleStock::batchesInStock(item));
    if (takes == Takes::Bought) offered << boughtBesides(item, offered);
    return offered;
}

QStringList LineInBoxes::boughtBesides(const QString &item, const QStringList &shown)
{
    QStringList out;
    for (const QString &b : everyBatchBought(item))
        if (BatchCheck::named(b, shown).isEmpty() && BatchCheck::named(b, out).isEmpty()) out << b;
    return out;
}

std::optional<BatchPrice> LineInBoxes::typedBatch(const QString &item, const QString &batch)
{
    return BatchPrice::of(item, batch.trimmed());
}

QString LineInBoxes::mrpRefusal(const QString &item, const QString &batch, double mrp)
{
    const auto price = BatchPrice::of(item, batch.trimmed());
    if (!price || !BatchPrice::abovePaisa(mrp, price->mrp)) return {};
    return QStringLiteral("MRP can't be more than the MRP of the batch (%1).")
        .arg(Numbers::fixed2(price->mrp));
}
