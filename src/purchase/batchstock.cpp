#include "batchstock.h"

#include "core/sql.h"

namespace {
const char *Movements = R"(
    SELECT batch_no, sum(qty * val(pack)) AS aqty FROM purch
      WHERE item_nm = :item AND EntryType = 'P' GROUP BY batch_no
    UNION ALL
    SELECT batch_no, -sum(qty * val(pack)) FROM purch
      WHERE item_nm = :item AND EntryType = 'R' GROUP BY batch_no
    UNION ALL
    SELECT batch_no, -sum(qty) FROM sale WHERE item_nm = :item AND EntryType = 'P' GROUP BY batch_no
    UNION ALL
    SELECT batch_no, sum(qty) FROM sale WHERE item_nm = :item AND EntryType = 'R' GROUP BY batch_no)";
const char *BatchesInStock = R"(
    SELECT batch_no, sum(aqty) FROM (%1) GROUP BY batch_no HAVING sum(aqty) > 0 ORDER BY batch_no)";
const char *OneBatch = R"(
    SELECT coalesce(sum(aqty), 0) FROM (%1) WHERE batch_no = :batch)";
} // namespace

QList<BatchStock::Batch> BatchStock::inStock(const QString &item)
{
    QList<Batch> out;
    QSqlQuery q = Sql::exec(QString::fromLatin1(BatchesInStock).arg(QString::fromLatin1(Movements)), {{":item", item}});
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toDouble()});
    return out;
}

double BatchStock::ofBatch(const QString &item, const QString &batch)
{
    return Sql::scalar(QString::fromLatin1(OneBatch).arg(QString::fromLatin1(Movements)),
                       {{":item", item}, {":batch", batch}})
        .toDouble();
}
