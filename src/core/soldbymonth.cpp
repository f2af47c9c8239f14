#include "soldbymonth.h"

#include "core/dates.h"

namespace SoldByMonth {

namespace
{
// A line's month as "yyyy-MM" when its date is written as yyyy-mm-dd (a day of 01 or later, so the line
// lies inside the month's days as the period statements compare dates); else null, and the line is read
// from the lines by every statement that needs it.
QString monthOf(const QString &row)
{
    return QStringLiteral("(CASE WHEN %1.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND "
                          "substr(%1.dt, 9, 2) <> '00' THEN substr(%1.dt, 1, 7) END)")
        .arg(row);
}
// The lines whose date does not give them a month: found through an index that holds only them. The
// statement that reads them must carry this condition as it stands here, or SQLite will not use the index.
const char *const OddDate =
    "NOT (dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(dt, 9, 2) <> '00')";

// The kept row of a line: IS, not =, so lines without a batch have a row of their own, as GROUP BY puts
// them in a group of their own.
QString keyOf(const QString &row)
{
    return QStringLiteral("Month IS %1 AND item_nm IS %2.item_nm AND batch_no IS %2.batch_no")
        .arg(monthOf(row), row);
}

// The latest purchase line of the batch (the highest AutoNo of its medicine and batch), whose rate and
// pack cost what was sold of it.
QString latestPurchaseOf(const QString &item, const QString &batch)
{
    return QStringLiteral("(SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = %1 AND q.batch_no = %2)")
        .arg(item, batch);
}

// Adds a counted line to its kept row (made with its batch's purchase when the month had none), or takes
// it away (the row goes with its last line). Figures are rounded to 6 places as they are added, so a line
// added and taken away again leaves no binary dust behind.
QString applyLine(const QString &row, bool add)
{
    const QString counted = countedLine(row) + QStringLiteral(" AND ") + monthOf(row) + QStringLiteral(" IS NOT NULL");
    const QString op = add ? QStringLiteral("+") : QStringLiteral("-");
    QString sql;
    if (add)
        sql += QStringLiteral("INSERT INTO SoldByMonth (Month, item_nm, batch_no, Qty, Sales, Lines, Rate, Pack) "
                              "SELECT %1, %2.item_nm, %2.batch_no, 0, 0, 0, p.rate, p.pack FROM (SELECT 1) "
                              "LEFT JOIN purch p ON p.AutoNo = %3 WHERE %4 AND NOT EXISTS "
                              "(SELECT 1 FROM SoldByMonth WHERE %5); ")
                   .arg(monthOf(row), row, latestPurchaseOf(row + ".item_nm", row + ".batch_no"), counted,
                        keyOf(row));
    sql += QStringLiteral("UPDATE SoldByMonth SET Qty = round(Qty %1 %2 * coalesce(%3.qty, 0), 6), "
                          "Sales = round(Sales %1 %2 * coalesce(%3.amt - %3.disc_amt, 0), 6), "
                          "Lines = Lines %1 1 WHERE %4 AND %5; ")
               .arg(op, sign(row), row, keyOf(row), counted);
    if (!add) sql += QStringLiteral("DELETE FROM SoldByMonth WHERE %1 AND Lines = 0; ").arg(keyOf(row));
    return sql;
}

// The batch's kept rows take the rate and pack of its latest purchase line again.
QString refreshCost(const QString &row)
{
    return QStringLiteral("UPDATE SoldByMonth SET (Rate, Pack) = (SELECT p.rate, p.pack FROM purch p WHERE "
                          "p.AutoNo = %1) WHERE item_nm = %2.item_nm AND batch_no = %2.batch_no; ")
        .arg(latestPurchaseOf(QStringLiteral("SoldByMonth.item_nm"), QStringLiteral("SoldByMonth.batch_no")),
             row);
}

QStringList triggerNames()
{
    QStringList out;
    for (const char *table : {"sale", "purch"})
        for (const char *when : {"insert", "delete", "update"})
            out << QStringLiteral("tr_%1_soldbymonth_%2").arg(QLatin1String(table), QLatin1String(when));
    return out;
}

QString monthKey(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}
} // namespace

QString countedLine(const QString &row)
{
    return QStringLiteral("coalesce(%1.EntryType, '') <> 'E' AND coalesce(%1.type, '') NOT LIKE 'E%'").arg(row);
}

QString sign(const QString &row)
{
    return QStringLiteral("(CASE WHEN %1.EntryType = 'R' THEN -1.0 ELSE 1.0 END)").arg(row);
}

QStringList statements()
{
    QStringList out{
        "CREATE TABLE SoldByMonth (Month TEXT, item_nm TEXT COLLATE NOCASE, batch_no TEXT COLLATE NOCASE, "
        "Qty NUMERIC, Sales NUMERIC, Lines INTEGER, Rate NUMERIC, Pack TEXT)",
        // A period's months with every column profit and loss reads.
        "CREATE INDEX ix_soldbymonth_month ON SoldByMonth (Month, item_nm, batch_no, Qty, Sales, Rate, Pack)",
        // A batch's rows, whose purchase changes with a new purchase line of it.
        "CREATE INDEX ix_soldbymonth_batch ON SoldByMonth (item_nm, batch_no)",
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sale_odd_dates ON sale (dt) WHERE %1").arg(OddDate),
        QStringLiteral("INSERT INTO SoldByMonth (Month, item_nm, batch_no, Qty, Sales, Lines) "
                       "SELECT m, item_nm, batch_no, round(sum(sg * coalesce(qty, 0)), 6), "
                       "round(sum(sg * coalesce(amt - disc_amt, 0)), 6), count(*) FROM "
                       "(SELECT %1 AS m, s.item_nm, s.batch_no, %2 AS sg, s.qty, s.amt, s.disc_amt FROM sale s "
                       "WHERE %3) WHERE m IS NOT NULL GROUP BY m, item_nm, batch_no")
            .arg(monthOf("s"), sign("s"), countedLine("s")),
        // Each batch's latest purchase line found once, not once per month it sold in.
        "UPDATE SoldByMonth SET Rate = p.rate, Pack = p.pack FROM (SELECT q.item_nm, q.batch_no, "
        "max(q.AutoNo) AS latest FROM purch q GROUP BY q.item_nm, q.batch_no) l JOIN purch p ON "
        "p.AutoNo = l.latest WHERE SoldByMonth.item_nm = l.item_nm AND SoldByMonth.batch_no = l.batch_no",
        QStringLiteral("CREATE TRIGGER tr_sale_soldbymonth_insert AFTER INSERT ON sale BEGIN %1 END")
            .arg(applyLine("new", true)),
        QStringLiteral("CREATE TRIGGER tr_sale_soldbymonth_delete AFTER DELETE ON sale BEGIN %1 END")
            .arg(applyLine("old", false)),
        // Only a change to what the rows are made of touches them.
        QStringLiteral("CREATE TRIGGER tr_sale_soldbymonth_update AFTER UPDATE OF dt, item_nm, batch_no, EntryType, "
                       "type, qty, amt, disc_amt ON sale BEGIN %1 %2 END")
            .arg(applyLine("old", false), applyLine("new", true)),
        QStringLiteral("CREATE TRIGGER tr_purch_soldbymonth_insert AFTER INSERT ON purch BEGIN %1 END")
            .arg(refreshCost("new")),
        QStringLiteral("CREATE TRIGGER tr_purch_soldbymonth_delete AFTER DELETE ON purch BEGIN %1 END")
            .arg(refreshCost("old")),
        QStringLiteral("CREATE TRIGGER tr_purch_soldbymonth_update AFTER UPDATE OF AutoNo, item_nm, batch_no, "
                       "rate, pack ON purch BEGIN %1 %2 END")
            .arg(refreshCost("old"), refreshCost("new")),
    };
    return out;
}

bool kept()
{
    const QStringList triggers = triggerNames();
    QStringList names;
    Sql::Binds binds{{QStringLiteral(":table"), QStringLiteral("SoldByMonth")}};
    for (int i = 0; i < triggers.size(); ++i) {
        names << QStringLiteral(":t%1").arg(i);
        binds.push_back({names.last(), triggers[i]});
    }
    const QVariant found = Sql::scalar(
        QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = :table) + "
                       "(SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (%1))")
            .arg(names.join(QStringLiteral(", "))),
        binds);
    return found.toInt() == triggers.size() + 1;
}

void ensure()
{
    if (kept()) return;
    if (!Sql::tableExists(QStringLiteral("sale")) || !Sql::tableExists(QStringLiteral("purch"))) return;
    // A table without all its triggers (or the reverse) may have missed lines: it is made afresh.
    Sql::Transaction tx;
    for (const QString &t : triggerNames())
        Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t));
    Sql::exec(QStringLiteral("DROP TABLE IF EXISTS SoldByMonth"));
    for (const QString &s : statements())
        Sql::exec(s);
    tx.commit();
}

Sql::Binds periodBinds(const QDate &from, const QDate &to, bool useKept)
{
    const QDate after = to.addDays(1);
    // The first month that starts on or after the first day, and the month of the day after the last:
    // the months from the one up to (not with) the other lie wholly inside the period.
    QDate first(from.year(), from.month(), 1);
    if (first < from) first = first.addMonths(1);
    const QDate end(after.year(), after.month(), 1);
    const bool whole = useKept && first < end;
    const QDate wholeFrom = whole ? first : after, wholeNext = whole ? end : after;
    return {{QStringLiteral(":fromDt"), Dates::bind(from)},
            {QStringLiteral(":toNext"), Dates::bind(after)},
            {QStringLiteral(":wholeFrom"), Dates::bind(wholeFrom)},
            {QStringLiteral(":wholeNext"), Dates::bind(wholeNext)},
            {QStringLiteral(":firstMonth"), monthKey(wholeFrom)},
            {QStringLiteral(":endMonth"), monthKey(wholeNext)}};
}

QString linesOutsideKept()
{
    // The columns the period statements read, all in the sale period index.
    const QString columns = QStringLiteral("dt, EntryType, type, item_nm, batch_no, qty, amt, disc_amt");
    return QStringLiteral("(SELECT %1 FROM sale WHERE dt >= :fromDt AND dt < :wholeFrom "
                          "UNION ALL SELECT %1 FROM sale WHERE dt >= :wholeNext AND dt < :toNext "
                          "UNION ALL SELECT %1 FROM sale WHERE %2 AND dt >= :wholeFrom AND dt < :wholeNext) s")
        .arg(columns, QLatin1String(OddDate));
}

QString keptRows(bool useKept)
{
    if (!useKept)
        return QStringLiteral("(SELECT NULL AS Month, NULL AS item_nm, NULL AS batch_no, 0 AS Qty, 0 AS Sales, "
                              "NULL AS Rate, NULL AS Pack WHERE 0) k");
    return QStringLiteral("(SELECT Month, item_nm, batch_no, Qty, Sales, Rate, Pack FROM SoldByMonth "
                          "WHERE Month >= :firstMonth AND Month < :endMonth) k");
}

} // namespace SoldByMonth
