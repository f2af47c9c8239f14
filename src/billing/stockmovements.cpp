#include "stockmovements.h"

#include "core/dates.h"
#include "core/sql.h"

namespace
{

// One term: {sum} is the signed quantity, {conditions} the item (batch, date) and the term's kind.
const char *const TermSql = R"(SELECT {batch}{sum} AS aqty FROM {table} WHERE {conditions}{group})";
const char *const BatchesSql = R"(
SELECT batch_no, sum(aqty) AS stock FROM ({terms}) GROUP BY batch_no HAVING sum(aqty) > 0 ORDER BY batch_no)";
const char *const TotalSql = R"(SELECT sum(aqty) FROM ({terms}))";

// The quantity of a term's lines. A sum without any free-goods value counts none, so a purchase without
// free goods still counts its packs.
QString quantity(const StockMovements::Term &t)
{
    const QString unit = t.looseUnits ? QStringLiteral(" * val(pack)") : QString();
    QString q = QStringLiteral("sum(qty%1)").arg(unit);
    if (t.withFree) q += QStringLiteral(" + coalesce(sum(deal%1), 0)").arg(unit);
    return t.sign < 0 ? QStringLiteral("-(%1)").arg(q) : q;
}

} // namespace

StockMovements::StockMovements(QList<Term> terms, bool toDate) : terms(std::move(terms)), toDate(toDate) {}

StockMovements StockMovements::batchList()
{
    return {{{"purch", "P", +1, false, true},
             {"purch", "R", -1, false, true},
             {"sale", "P", -1, false, false},
             {"sale", "R", +1, false, false}},
            false};
}

StockMovements StockMovements::itemToDate()
{
    return {{{"purch", "P", +1, true, true},
             {"sale", "R", +1, false, false},
             {"WholeSale", "R", +1, false, false},
             {"sale", "P", -1, false, false},
             {"purch", "R", -1, false, true},
             {"WholeSale", "P", -1, true, false}},
            true};
}

StockMovements StockMovements::batchToDate()
{
    return {{{"purch", "P", +1, true, false},
             {"sale", "R", +1, false, false},
             {"WholeSale", "R", +1, false, false},
             {"sale", "P", -1, false, false},
             {"purch", "R", -1, false, false}},
            true};
}

StockMovements StockMovements::wholesaleItem()
{
    return {{{"purch", "P", +1, false, false},
             {"purch", "R", -1, false, false},
             {"sale", "S", -1, false, false},
             {"sale", "R", +1, false, false}},
            false};
}

QString StockMovements::movements(bool perBatch, bool oneBatch) const
{
    QStringList selects;
    for (int i = 0; i < terms.size(); ++i) {
        QStringList conditions{QStringLiteral("item_nm = :item")};
        if (oneBatch) conditions << QStringLiteral("batch_no = :batch");
        if (!terms[i].kind.isEmpty()) conditions << QStringLiteral("EntryType = :kind%1").arg(i);
        if (toDate) conditions << QStringLiteral("dt <= :dt");
        QString s = QString::fromLatin1(TermSql);
        s.replace(QLatin1String("{batch}"), perBatch ? QStringLiteral("batch_no, ") : QString());
        s.replace(QLatin1String("{sum}"), quantity(terms[i]));
        s.replace(QLatin1String("{table}"), terms[i].table);
        s.replace(QLatin1String("{conditions}"), conditions.join(QStringLiteral(" AND ")));
        s.replace(QLatin1String("{group}"), perBatch ? QStringLiteral(" GROUP BY batch_no") : QString());
        selects << s;
    }
    return selects.join(QStringLiteral("\n UNION ALL "));
}

QString StockMovements::batchesSql() const
{
    return QString::fromLatin1(BatchesSql).replace(QLatin1String("{terms}"), movements(true, false));
}

QString StockMovements::totalSql(bool oneBatch) const
{
    return QString::fromLatin1(TotalSql).replace(QLatin1String("{terms}"), movements(false, oneBatch));
}

Sql::Binds StockMovements::binds(const QDate &upTo) const
{
    Sql::Binds b;
    for (int i = 0; i < terms.size(); ++i)
        if (!terms[i].kind.isEmpty()) b.append({QStringLiteral(":kind%1").arg(i), terms[i].kind});
    if (toDate) b.append({QStringLiteral(":dt"), Dates::bind(upTo)});
    return b;
}

QList<StockMovements::Batch> StockMovements::batchesInStock(const QString &item, const QDate &upTo) const
{
    QList<Batch> out;
    QSqlQuery q = Sql::exec(batchesSql(), Sql::Binds{{":item", item}} + binds(upTo));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toDouble()});
    return out;
}

QVariant StockMovements::ofItem(const QString &item, const QDate &upTo) const
{
    return Sql::scalar(totalSql(false), Sql::Binds{{":item", item}} + binds(upTo));
}

QVariant StockMovements::ofBatch(const QString &item, const QString &batch, const QDate &upTo) const
{
    return Sql::scalar(totalSql(true), Sql::Binds{{":item", item}, {":batch", batch}} + binds(upTo));
}
