#include "soldbymonth.h"

#include "core/batchcost.h"
#include "core/dates.h"
#include "core/keptrule.h"
#include "core/schema.h"
#include "core/stockbooks.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace SoldByMonth
{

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

// The columns a kept row is keyed by besides its month: the lines of one medicine, batch, book, kind and
// pack (the line's own) sum into one row, so whoever reads the rows can count their quantities in loose
// units and their sales at the taxable value of each book as it counts the lines themselves.
const char *const KeyColumns[] = {"item_nm", "batch_no", "EntryType", "pack"};
// The figures a kept row sums, each under the name of the line column it sums.
// deal is the free goods a wholesale line gave with its packs, which leave the stock as its sale does.
const char *const SummedColumns[] = {"qty", "amt", "disc_amt", "vat_amt", "deal"};

// The book of a line (`row` "new", "old" or "s"), as StockBooks tells the books of `sale` apart.
QString bookOf(const QString &row)
{
    return StockBooks::bookOf(QStringLiteral("sale"), row + QLatin1Char('.'));
}

// The kept row of a line: IS, not =, so lines without a batch (pack, kind) have a row of their own, as
// GROUP BY puts them in a group of their own.
QString keyOf(const QString &row)
{
    QStringList parts{QStringLiteral("Month IS %1").arg(monthOf(row)),
                      QStringLiteral("SaleKind = %1").arg(bookOf(row))};
    for (const char *c : KeyColumns)
        parts << QStringLiteral("%1 IS %2.%1").arg(QLatin1String(c), row);
    return parts.join(QStringLiteral(" AND "));
}

// How a make of the triggers costs what was sold of a batch: the AutoNo of the purchase line that costs it
// for the medicine and batch given, what a pack of that line (its columns prefixed "p.") cost, kept as the
// rows' PurchRate beside the line's pack, and the purchase columns whose change sends the batch's rows to
// cost it again.
struct CostRule {
    QString (*latestLine)(const QString &item, const QString &batch);
    QString (*packCost)(const QString &row);
    const char *purchColumns;
    // Whether a change to those columns sends the rows to cost the batch again only where the line's
    // place, pack or pack cost changed (a bill's figures written again as they were, an empty discount
    // stored as 0, change nothing).
    bool onlyWhereTheCostChanges;
    // Whether the triggers count a line by the words the earlier makes used (no estimate by its kind "E"
    // or a type beginning with "E"), as those makes' triggers stand written into the files.
    bool earlierCount = false;
};
// This make's (BatchCost): the batch's latest purchase bill or challan line, a pack at what the line paid
// over all it brought in; a line whose kind changes may become that line or cease to be it, and its
// quantity, free goods, amount and discount make its cost.
const CostRule ThisMake{BatchCost::latestLineSql, BatchCost::packCostSql,
                        "AutoNo, item_nm, batch_no, EntryType, rate, pack, qty, deal, amt, disc_amt", true};

// The earlier makes kept a pack at the line's list rate, leaving its discount and free goods out.
QString listRate(const QString &row)
{
    return row + QStringLiteral("rate");
}
// The earlier makes took the batch's latest purchase line of kind "P", as they worded it (this make's
// look-up may change; their triggers stay as they were written into the files).
QString latestBillOrChallanLine(const QString &item, const QString &batch)
{
    return QStringLiteral("(SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = %1 AND q.batch_no = %2 AND "
                          "q.EntryType = 'P')")
        .arg(item, batch);
}
const CostRule ListRateMake{latestBillOrChallanLine, listRate,
                            "AutoNo, item_nm, batch_no, EntryType, rate, pack", false, true};
// The make before that took the latest purchase line of any kind, so a return or a free sample of a batch
// set the cost of all that was sold of it.
QString latestLineOfAnyKind(const QString &item, const QString &batch)
{
    return QStringLiteral("(SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = %1 AND q.batch_no = %2)")
        .arg(item, batch);
}
const CostRule AnyLineMake{latestLineOfAnyKind, listRate, "AutoNo, item_nm, batch_no, rate, pack", false,
                           true};
// The make before this one costed a batch at its latest line of kind "P" alone: a purchase line of no kind
// or of another letter (but a return's or a sample's) never set its cost.
const CostRule KindPMake{latestBillOrChallanLine, BatchCost::packCostSql,
                         "AutoNo, item_nm, batch_no, EntryType, rate, pack, qty, deal, amt, disc_amt", true};
// The make before that costed as that one did and told an estimate by the earlier words.
const CostRule EarlierWordsMake{latestBillOrChallanLine, BatchCost::packCostSql,
                                "AutoNo, item_nm, batch_no, EntryType, rate, pack, qty, deal, amt, disc_amt",
                                true, true};
// The rows of the earlier makes hold the same sums of the lines as this make's wherever no line is counted
// otherwise by the earlier words than by the books' rule (`countedOtherwise`, for the makes that counted
// by them): only their purchase may differ.
const CostRule *const EarlierMakes[] = {&KindPMake, &EarlierWordsMake, &ListRateMake, &AnyLineMake};

// A counted line by the words of the earlier makes.
QString earlierCountedLine(const QString &row)
{
    return QStringLiteral("coalesce(%1.EntryType, '') <> 'E' AND coalesce(%1.type, '') NOT LIKE 'E%'")
        .arg(row);
}
// Whether any sale line is counted otherwise by the earlier makes' words than by the books' rule (a type
// such as "Exchange", a kind "e"): the earlier rows' sums are then not this make's.
bool countedOtherwise()
{
    return Sql::scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sale s WHERE (%1) IS NOT (%2))")
                           .arg(earlierCountedLine(QStringLiteral("s")), countedLine(QStringLiteral("s"))))
        .toBool();
}

// Adds a counted line to its kept row (made with its batch's purchase when the month had none), or takes
// it away (the row goes with its last line). Each line's figure is taken to 6 places (a counter line's tax
// is kept unrounded) and the sum rounded to 6 places as it is added, so a line added and taken away again
// leaves no binary dust behind, and the rows kept line by line are the rows the fill's sums make, to the
// last digit; an empty figure adds nothing.
QString applyLine(const QString &row, bool add, const CostRule &rule)
{
    const QString counted = (rule.earlierCount ? earlierCountedLine(row) : countedLine(row)) +
                            QStringLiteral(" AND ") + monthOf(row) + QStringLiteral(" IS NOT NULL");
    const QString op = add ? QStringLiteral("+") : QStringLiteral("-");
    QString sql;
    if (add) {
        QStringList columns, values;
        for (const char *c : KeyColumns) {
            columns << QLatin1String(c);
            values << QStringLiteral("%1.%2").arg(row, QLatin1String(c));
        }
        for (const char *c : SummedColumns) {
            columns << QLatin1String(c);
            values << QStringLiteral("0");
        }
        sql += QStringLiteral("INSERT INTO SoldByMonth (Month, SaleKind, %1, Lines, PurchRate, PurchPack) "
                              "SELECT %2, %3, %4, 0, %5, p.pack FROM (SELECT 1) "
                              "LEFT JOIN purch p ON p.AutoNo = %6 WHERE %7 AND NOT EXISTS "
                              "(SELECT 1 FROM SoldByMonth WHERE %8); ")
                   .arg(columns.join(QStringLiteral(", ")), monthOf(row), bookOf(row),
                        values.join(QStringLiteral(", ")), rule.packCost(QStringLiteral("p.")),
                        rule.latestLine(row + ".item_nm", row + ".batch_no"), counted, keyOf(row));
    }
    QStringList sets;
    for (const char *c : SummedColumns)
        sets << QStringLiteral("%1 = round(%1 %2 round(coalesce(%3.%1, 0), 6), 6)")
                    .arg(QLatin1String(c), op, row);
    sql += QStringLiteral("UPDATE SoldByMonth SET %1, Lines = Lines %2 1 WHERE %3 AND %4; ")
               .arg(sets.join(QStringLiteral(", ")), op, keyOf(row), counted);
    if (!add) sql += QStringLiteral("DELETE FROM SoldByMonth WHERE %1 AND Lines = 0; ").arg(keyOf(row));
    return sql;
}

// A purchase line changed in what its batch's cost is made of: which line it is (its medicine and batch
// matched in any letter case, as the rows and the look-up match them; its kind likewise), its pack (as
// stored, which the rows keep) or what a pack of it cost.
QString costChanged(const CostRule &rule)
{
    QStringList changed;
    for (const char *c : {"AutoNo", "item_nm", "batch_no", "EntryType"})
        changed << QStringLiteral("old.%1 IS NOT new.%1").arg(QLatin1String(c));
    changed << QStringLiteral("old.pack IS NOT new.pack COLLATE BINARY")
            << QStringLiteral("%1 IS NOT %2")
                   .arg(rule.packCost(QStringLiteral("old.")), rule.packCost(QStringLiteral("new.")));
    return changed.join(QStringLiteral(" OR "));
}

// The batch's kept rows take the pack's cost and the pack of the line that costs it again.
QString refreshCost(const QString &row, const CostRule &rule)
{
    return QStringLiteral("UPDATE SoldByMonth SET (PurchRate, PurchPack) = (SELECT %1, p.pack FROM purch p "
                          "WHERE p.AutoNo = %2) WHERE item_nm = %3.item_nm AND batch_no = %3.batch_no; ")
        .arg(rule.packCost(QStringLiteral("p.")),
             rule.latestLine(QStringLiteral("SoldByMonth.item_nm"), QStringLiteral("SoldByMonth.batch_no")),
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

const char *const TableStatement =
    "CREATE TABLE SoldByMonth (Month TEXT, SaleKind TEXT, item_nm TEXT COLLATE NOCASE, batch_no TEXT COLLATE "
    "NOCASE, EntryType TEXT COLLATE NOCASE, pack TEXT COLLATE NOCASE, qty NUMERIC, amt NUMERIC, disc_amt "
    "NUMERIC, vat_amt NUMERIC, deal NUMERIC, Lines INTEGER, PurchRate NUMERIC, PurchPack TEXT)";
// A period's months with every column profit and loss reads.
const char *const MonthIndex =
    "CREATE INDEX ix_soldbymonth_month ON SoldByMonth (Month, item_nm, batch_no, "
    "SaleKind, EntryType, pack, qty, amt, disc_amt, vat_amt, deal, PurchRate, PurchPack)";
// A batch's rows, whose purchase changes with a new purchase line of it.
const char *const BatchIndex = "CREATE INDEX ix_soldbymonth_batch ON SoldByMonth (item_nm, batch_no)";

// The triggers, by name, that keep the table, as the make of `rule` words them.
QList<std::pair<QString, QString>> triggers(const CostRule &rule = ThisMake)
{
    const QStringList names = triggerNames();
    return {
        {names[0], QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON sale BEGIN %2 END")
                       .arg(names[0], applyLine("new", true, rule))},
        {names[1], QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON sale BEGIN %2 END")
                       .arg(names[1], applyLine("old", false, rule))},
        // Only a change to what the rows are made of touches them.
        {names[2],
         QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF dt, item_nm, batch_no, SaleKind, EntryType, "
                        "type, pack, qty, amt, disc_amt, vat_amt, deal ON sale BEGIN %2 %3 END")
             .arg(names[2], applyLine("old", false, rule), applyLine("new", true, rule))},
        {names[3], QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON purch BEGIN %2 END")
                       .arg(names[3], refreshCost("new", rule))},
        {names[4], QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON purch BEGIN %2 END")
                       .arg(names[4], refreshCost("old", rule))},
        {names[5],
         QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON purch%3 BEGIN %4 %5 END")
             .arg(names[5], QLatin1String(rule.purchColumns),
                  rule.onlyWhereTheCostChanges ? QStringLiteral(" WHEN ") + costChanged(rule) : QString(),
                  refreshCost("old", rule), refreshCost("new", rule))},
    };
}
// The counted lines' sums per kept row, as the triggers sum them: the month, book, key columns, the sums
// under the lines' own column names and the count of lines as Lines. `lines`, when given, narrows the
// lines read (a condition on `s`).
QString sumsSql(const QString &lines)
{
    return QStringLiteral(
               "SELECT m, b, item_nm, batch_no, EntryType, pack, round(sum(round(coalesce(qty, 0), 6)), 6), "
               "round(sum(round(coalesce(amt, 0), 6)), 6), round(sum(round(coalesce(disc_amt, 0), 6)), 6), "
               "round(sum(round(coalesce(vat_amt, 0), 6)), 6), round(sum(round(coalesce(deal, 0), 6)), 6), "
               "count(*) "
               "FROM (SELECT %1 AS m, %2 AS b, s.item_nm, s.batch_no, s.EntryType, s.pack, s.qty, s.amt, "
               "s.disc_amt, s.vat_amt, s.deal FROM sale s WHERE %3%4) WHERE m IS NOT NULL "
               "GROUP BY m, b, item_nm, batch_no, EntryType, pack")
        .arg(monthOf("s"), bookOf("s"), countedLine("s"),
             lines.isEmpty() ? QString() : QStringLiteral(" AND ") + lines);
}

// A kept row `k` and a row of fresh sums `f` (a table of the columns sumsSql gives, named as below) are
// the same row: the same month, book and key, NULL as NULL, compared in k's letter case rules.
QString sameRow(const QString &k, const QString &f)
{
    QStringList parts{QStringLiteral("%1.Month = %2.m").arg(k, f),
                      QStringLiteral("%1.SaleKind = %2.b").arg(k, f)};
    for (const char *c : KeyColumns)
        parts << QStringLiteral("%1.%3 IS %2.%3").arg(k, f, QLatin1String(c));
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

QString countedLine(const QString &row)
{
    return StockBooks::isCounted(QStringLiteral("sale"), row + QLatin1Char('.'));
}

QString sign(const QString &row)
{
    return StockBooks::sign(row + QLatin1Char('.'));
}

namespace
{
QList<std::pair<QString, QString>> replaceGuards();
} // namespace

QStringList statements()
{
    QStringList out{
        QString::fromLatin1(TableStatement),
        QString::fromLatin1(MonthIndex),
        QString::fromLatin1(BatchIndex),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sale_odd_dates ON sale (dt) WHERE %1").arg(OddDate),
        QStringLiteral(
            "INSERT INTO SoldByMonth (Month, SaleKind, item_nm, batch_no, EntryType, pack, qty, amt, "
            "disc_amt, vat_amt, deal, Lines) ") +
            sumsSql(QString()),
        // Each batch's costing line found once, not once per month it sold in.
        QStringLiteral("UPDATE SoldByMonth SET PurchRate = %1, PurchPack = p.pack FROM %2 l JOIN purch p "
                       "ON p.AutoNo = l.latest WHERE SoldByMonth.item_nm = l.item_nm AND "
                       "SoldByMonth.batch_no = l.batch_no")
            .arg(BatchCost::packCostSql(QStringLiteral("p.")), BatchCost::latestLinesSql()),
    };
    for (const auto &t : triggers() + replaceGuards())
        out << t.second;
    return out;
}

namespace
{
// The table, its indexes and its triggers as the make of `rule` words them, each word for word.
bool heldAsMadeBy(const CostRule &rule, const QList<std::pair<QString, QString>> &more = {})
{
    QList<std::pair<QString, QString>> objects{
        {QStringLiteral("SoldByMonth"), QString::fromLatin1(TableStatement)},
        {QStringLiteral("ix_soldbymonth_month"), QString::fromLatin1(MonthIndex)},
        {QStringLiteral("ix_soldbymonth_batch"), QString::fromLatin1(BatchIndex)}};
    objects += triggers(rule);
    return Schema::holdsExactly(objects + more);
}

// The rule the rows are made by: the statement that fills a range of months from the lines, each row with
// its batch's costing line (BatchCost). Its text is the rows' mark, so a build that sums or costs the lines
// otherwise makes the rows again.
QString fillStatement()
{
    return QStringLiteral(
               "INSERT INTO SoldByMonth (Month, SaleKind, item_nm, batch_no, EntryType, pack, qty, amt, "
               "disc_amt, vat_amt, deal, Lines, PurchRate, PurchPack) SELECT f.*, %1, p.pack FROM "
               "(%2) f LEFT JOIN purch p ON p.AutoNo = %3")
        .arg(BatchCost::packCostSql(QStringLiteral("p.")),
             sumsSql(QStringLiteral("s.dt >= :fromText AND s.dt < :toText")),
             BatchCost::latestLineSql(QStringLiteral("f.item_nm"), QStringLiteral("f.batch_no")));
}
const QString KeptName = QStringLiteral("SoldByMonth");

// A sale line replaced takes its sale out of the rows, a purchase line replaced its batch's cost: both go
// without firing the delete trigger unless recursive triggers are on.
QList<std::pair<QString, QString>> replaceGuards()
{
    return KeptRule::replaceGuards(KeptName, {QStringLiteral("sale"), QStringLiteral("purch")});
}

// The triggers of this make, the guards and the mark, in the caller's transaction: the last step of a make.
void finishMake()
{
    for (const QString &t : triggerNames())
        Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t));
    for (const auto &t : replaceGuards())
        Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t.first));
    for (const auto &t : triggers() + replaceGuards())
        Sql::exec(t.second);
    KeptRule::mark(KeptName, fillStatement());
}
} // namespace

bool kept()
{
    // A table or trigger of an earlier make (other columns, other sums, another purchase) is not these
    // kept rows, nor are rows marked as made by another rule, or whose mark a replaced line took away.
    return heldAsMadeBy(ThisMake, replaceGuards()) && KeptRule::holds(KeptName, fillStatement());
}

namespace
{
// The first fill's pieces: the quarters of each year a line is dated in (the stored dates compared as
// text, as the months' rows key them: a month's lines all start "yyyy-MM", so each row falls in one piece,
// and a quarter's lines are read by date from the index that leads with it; on a busy shop some 15 MB of
// the log a piece). The first quarter also takes the month "00" and the last the months past "12". Each is
// a pair of texts, the first date taken and the first left.
std::vector<std::pair<QString, QString>> fillPieces()
{
    // The texts compared with dt never read as a number ("2026." would, and the date column, of numeric
    // affinity, would then compare it as one, below every text).
    std::vector<std::pair<QString, QString>> out;
    QString from = QStringLiteral("0000-");
    for (;;) {
        const QVariant next = Sql::scalar(QStringLiteral("SELECT dt FROM sale WHERE dt >= :from AND dt GLOB "
                                                         "'[0-9][0-9][0-9][0-9]-*' ORDER BY dt LIMIT 1"),
                                          {{QStringLiteral(":from"), from}});
        if (!next.isValid() || next.isNull()) break;
        const int year = next.toString().left(4).toInt();
        const auto month = [year](int m) {
            return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        };
        // The first quarter from "yyyy-" (month "00" with it), the last up to "yyyy-:" (after every digit).
        for (int m = 1; m <= 12; m += 3)
            out.push_back({m == 1 ? month(1).chopped(2) : month(m),
                           m == 10 ? month(12).chopped(2) + QLatin1Char(':') : month(m + 3)});
        if (year >= 9999) break;
        from = QStringLiteral("%1-").arg(year + 1, 4, 10, QLatin1Char('0'));
    }
    return out;
}

// The scratch table: the rows to put right in rowid order (n numbers them), each with its new purchase.
const char *const RecostScratch = R"(
CREATE TEMP TABLE IF NOT EXISTS SoldByMonthRecost (n INTEGER PRIMARY KEY, r INTEGER, rate NUMERIC,
                                                   pack TEXT))";
// Every batch bought on a purchase line, with what this make costs a pack of it at and that pack: of its
// latest line that may cost it ({costing}), the pack's cost ({packCost}, over that line as p; NULL where
// none may); and the rows of those batches whose purchase is another.
const char *const RecostRows = R"(
INSERT INTO temp.SoldByMonthRecost (r, rate, pack)
SELECT k.rowid, c.rate, c.pack
FROM (SELECT b.item_nm, b.batch_no, {packCost} AS rate, p.pack AS pack
      FROM (SELECT item_nm, batch_no, max(CASE WHEN {costing} THEN AutoNo END) AS latest FROM purch
            GROUP BY item_nm, batch_no) b
      LEFT JOIN purch p ON p.AutoNo = b.latest) c
JOIN SoldByMonth k ON k.item_nm = c.item_nm AND k.batch_no = c.batch_no
WHERE k.PurchRate IS NOT c.rate OR k.PurchPack IS NOT c.pack
ORDER BY k.rowid)";
const char *const RecostPiece = R"(
UPDATE SoldByMonth SET PurchRate = t.rate, PurchPack = t.pack
FROM temp.SoldByMonthRecost t WHERE t.n > :after AND t.n <= :last AND SoldByMonth.rowid = t.r)";

// Rows kept by an earlier make (EarlierMakes): their sums are this make's, so only their purchase is put
// right, never the whole table made again. A batch's rows may hold another purchase than this make's
// where its latest purchase line was a return or a sample (the make that took any line) or where the
// line that costs it had a discount or free goods (the list rate makes kept its list rate), or where a
// later purchase line of no kind or of another letter costs it now (every make before this one); they are
// found in one read of the purchase lines' index and the month rows of every bought batch, noted in a scratch
// table of the connection (never the file's log), and given the costing line's pack cost and pack 2,500
// rows at a time (rows far apart in the table and its month index: some 14 MB of the log), each piece
// committed on its own. The earlier make's triggers keep the rows meanwhile and are replaced last: a run
// stopped half way leaves a table of that make, which the next start puts right from where it stopped (the
// rows already right are not found again).
void recostEarlierMake(const std::function<void(qint64 done, qint64 total)> &pieceDone)
{
    constexpr qint64 RowsAPiece = 2500;
    Sql::exec(QString::fromLatin1(RecostScratch));
    Sql::exec(QStringLiteral("DELETE FROM temp.SoldByMonthRecost"));
    const auto emptyScratch =
        qScopeGuard([] { Sql::tryExec(QStringLiteral("DELETE FROM temp.SoldByMonthRecost")); });
    Sql::exec(QString::fromLatin1(RecostRows)
                  .replace(QLatin1String("{costing}"), BatchCost::costingLine(QString()))
                  .replace(QLatin1String("{packCost}"), BatchCost::packCostSql(QStringLiteral("p."))));
    const qint64 rows =
        Sql::scalar(QStringLiteral("SELECT count(*) FROM temp.SoldByMonthRecost")).toLongLong();
    const qint64 total = (rows + RowsAPiece - 1) / RowsAPiece;
    if (pieceDone) pieceDone(0, total);
    for (qint64 done = 0; done < total;) {
        Sql::Transaction tx;
        Sql::exec(QString::fromLatin1(RecostPiece), {{QStringLiteral(":after"), done * RowsAPiece},
                                                     {QStringLiteral(":last"), (done + 1) * RowsAPiece}});
        tx.commit();
        ++done;
        if (pieceDone && done < total) pieceDone(done, total);
    }
    Sql::Transaction tx;
    finishMake();
    tx.commit();
    if (pieceDone) pieceDone(total, total);
}
} // namespace

void ensure(const std::function<void(qint64 done, qint64 total)> &pieceDone)
{
    if (kept()) return;
    if (!Sql::tableExists(QStringLiteral("sale")) || !Sql::tableExists(QStringLiteral("purch"))) return;
    for (const CostRule *earlier : EarlierMakes)
        if (heldAsMadeBy(*earlier) && (!earlier->earlierCount || !countedOtherwise())) {
            recostEarlierMake(pieceDone);
            return;
        }
    // A table without all its triggers (or the reverse), or one of an earlier make, may have missed lines
    // or keeps other sums: it is made afresh. On a busy shop that is a million rows from millions of lines:
    // in one transaction the write-ahead log would hold the whole table and its indexes (hundreds of MB),
    // so it is filled a quarter at a time, each quarter committed on its own, each row made with its batch's
    // costing line (BatchCost). The triggers come last: a fill stopped half way leaves a table without them,
    // which the next start makes afresh.
    {
        Sql::Transaction tx;
        for (const QString &t : triggerNames())
            Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t));
        for (const auto &t : replaceGuards())
            Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t.first));
        Schema::dropKeptTable(QStringLiteral("SoldByMonth"));
        Sql::exec(QString::fromLatin1(TableStatement));
        Sql::exec(QString::fromLatin1(MonthIndex));
        Sql::exec(QString::fromLatin1(BatchIndex));
        Sql::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sale_odd_dates ON sale (dt) WHERE %1")
                      .arg(OddDate));
        tx.commit();
    }
    const auto pieces = fillPieces();
    const qint64 total = qint64(pieces.size());
    if (pieceDone) pieceDone(0, total);
    const QString fill = fillStatement();
    qint64 done = 0;
    for (const auto &[fromText, toText] : pieces) {
        Sql::Transaction tx;
        Sql::exec(fill, {{QStringLiteral(":fromText"), fromText}, {QStringLiteral(":toText"), toText}});
        tx.commit();
        if (pieceDone && ++done < total) pieceDone(done, total);
    }
    Sql::Transaction tx;
    finishMake();
    tx.commit();
    if (pieceDone) pieceDone(total, total);
}

QString monthOfStored(const QString &dt)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}"));
    if (!form.match(dt).hasMatch() || dt.mid(8, 2) == QLatin1String("00")) return QString();
    return dt.left(7);
}

qint64 rewriteLines(const QString &fromDt, const QString &toDt, const std::function<qint64()> &rewrite)
{
    const QString first = monthOfStored(fromDt), last = monthOfStored(toDt);
    if (first.isEmpty() || last.isEmpty() || !kept()) return rewrite();
    const auto update = triggers().at(2);
    Sql::exec(QStringLiteral("DROP TRIGGER %1").arg(update.first));
    const qint64 written = rewrite();
    if (written > 0) {
        // The months' sums made afresh from their lines (every line of a month lies between "yyyy-MM-" and
        // "yyyy-MM." as text, so they are read by date from the index that leads with it), then the kept
        // rows brought to them: a rewrite of figures leaves the rows' keys as they were, so each row is
        // updated in place where its sums differ, keeping its purchase, and a row only made or removed
        // where a key came or went.
        const Sql::Binds months{{":firstMonth", first}, {":lastMonth", last}};
        const QString k = QStringLiteral("SoldByMonth"), f = QStringLiteral("f");
        Sql::exec(
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS SoldByMonthFresh (m TEXT, b TEXT, item_nm TEXT "
                           "COLLATE NOCASE, batch_no TEXT COLLATE NOCASE, EntryType TEXT COLLATE NOCASE, "
                           "pack TEXT COLLATE NOCASE, qty NUMERIC, amt NUMERIC, disc_amt NUMERIC, vat_amt "
                           "NUMERIC, deal NUMERIC, Lines INTEGER)"));
        Sql::exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS temp.ix_soldbymonthfresh ON SoldByMonthFresh (m, "
                           "item_nm, batch_no, b, EntryType, pack)"));
        Sql::exec(QStringLiteral("DELETE FROM temp.SoldByMonthFresh"));
        Sql::exec(QStringLiteral("INSERT INTO temp.SoldByMonthFresh ") +
                      sumsSql(QStringLiteral("s.dt >= :fromText AND s.dt < :toText")),
                  {{":fromText", first + QLatin1Char('-')}, {":toText", last + QLatin1Char('.')}});
        QStringList differs;
        for (const char *c : SummedColumns)
            differs << QStringLiteral("SoldByMonth.%1 IS NOT f.%1").arg(QLatin1String(c));
        differs << QStringLiteral("SoldByMonth.Lines IS NOT f.Lines");
        Sql::exec(
            QStringLiteral(
                "UPDATE SoldByMonth SET qty = f.qty, amt = f.amt, disc_amt = f.disc_amt, "
                "vat_amt = f.vat_amt, deal = f.deal, Lines = f.Lines FROM temp.SoldByMonthFresh f WHERE "
                "SoldByMonth.Month >= :firstMonth AND SoldByMonth.Month <= :lastMonth AND %1 "
                "AND (%2)")
                .arg(sameRow(k, f), differs.join(QStringLiteral(" OR "))),
            months);
        Sql::exec(
            QStringLiteral("DELETE FROM SoldByMonth WHERE Month >= :firstMonth AND Month <= :lastMonth AND "
                           "NOT EXISTS (SELECT 1 FROM temp.SoldByMonthFresh f WHERE %1)")
                .arg(sameRow(k, f)),
            months);
        Sql::exec(
            QStringLiteral(
                "INSERT INTO SoldByMonth (Month, SaleKind, item_nm, batch_no, EntryType, pack, "
                "qty, amt, disc_amt, vat_amt, deal, Lines, PurchRate, PurchPack) SELECT f.m, "
                "f.b, f.item_nm, f.batch_no, f.EntryType, f.pack, f.qty, f.amt, f.disc_amt, "
                "f.vat_amt, f.deal, f.Lines, %1, p.pack FROM temp.SoldByMonthFresh f LEFT JOIN purch p "
                "ON p.AutoNo = %2 WHERE NOT EXISTS (SELECT 1 FROM SoldByMonth WHERE %3)")
                .arg(BatchCost::packCostSql(QStringLiteral("p.")),
                     BatchCost::latestLineSql(QStringLiteral("f.item_nm"), QStringLiteral("f.batch_no")),
                     sameRow(k, f)));
        Sql::exec(QStringLiteral("DELETE FROM temp.SoldByMonthFresh"));
    }
    Sql::exec(update.second);
    return written;
}

Sql::Binds periodBinds(const QDate &from, const QDate &to, bool useKept)
{
    // The first month that starts on or after the first day, and the last month that ends on or before the
    // last day: the months from the one through the other lie wholly inside the period. Each end is bound as
    // every period's is (`Dates::dayAfter`, `monthAfter`), the calendar's last day and month too.
    QDate first(from.year(), from.month(), 1);
    if (first < from) first = first.addMonths(1);
    QDate last(to.year(), to.month(), 1);
    if (to.day() != to.daysInMonth()) last = last.addMonths(-1);
    const bool whole = useKept && first <= last;
    const QVariant after = Dates::bindDayAfter(to);
    const QVariant wholeFrom = whole ? Dates::bind(first) : after;
    const QVariant wholeNext =
        whole ? Dates::bindDayAfter(QDate(last.year(), last.month(), last.daysInMonth())) : after;
    // No whole month: an empty range of months.
    const QString firstMonth = whole ? monthKey(first) : Dates::monthAfter(to);
    const QString endMonth = whole ? Dates::monthAfter(last) : firstMonth;
    return {{QStringLiteral(":fromDt"), Dates::bind(from)}, {QStringLiteral(":toNext"), after},
            {QStringLiteral(":wholeFrom"), wholeFrom},      {QStringLiteral(":wholeNext"), wholeNext},
            {QStringLiteral(":firstMonth"), firstMonth},    {QStringLiteral(":endMonth"), endMonth}};
}

QString linesOutsideKept()
{
    // The columns the period statements read: all in the sale period index but deal, the free goods of a
    // wholesale line.
    // A line's kind is the one it counts as (StockBooks::countedKind).
    const QString columns =
        QStringLiteral("dt, SaleKind, %1 AS EntryType, type, item_nm, batch_no, pack, qty, amt, "
                       "disc_amt, vat_amt, deal")
            .arg(StockBooks::countedKind(QStringLiteral("sale")));
    return QStringLiteral(
               "(SELECT %1 FROM sale WHERE dt >= :fromDt AND dt < :wholeFrom "
               "UNION ALL SELECT %1 FROM sale WHERE dt >= :wholeNext AND dt < :toNext "
               "UNION ALL SELECT %1 FROM sale WHERE %2 AND dt >= :wholeFrom AND dt < :wholeNext) s")
        .arg(columns, QLatin1String(OddDate));
}

QString keptRows(bool useKept)
{
    const QStringList columns{"Month", "SaleKind", "item_nm", "batch_no", "EntryType", "pack",     "qty",
                              "amt",   "disc_amt", "vat_amt", "deal",     "PurchRate", "PurchPack"};
    if (!useKept) {
        QStringList none;
        for (const QString &c : columns)
            none << QStringLiteral("NULL AS ") + c;
        return QStringLiteral("(SELECT %1, NULL AS type WHERE 0) k").arg(none.join(QStringLiteral(", ")));
    }
    // A kept row holds counted lines only, sales or returns: it has no type of payment, and reads as a line
    // without one, of the kind its lines count as (StockBooks::countedKind).
    QStringList read = columns;
    read[read.indexOf(QStringLiteral("EntryType"))] =
        QStringLiteral("(CASE WHEN %1 THEN 'R' ELSE 'P' END) AS EntryType").arg(StockBooks::isReturn());
    return QStringLiteral("(SELECT %1, NULL AS type FROM SoldByMonth WHERE Month >= :firstMonth AND Month < "
                          ":endMonth) k")
        .arg(read.join(QStringLiteral(", ")));
}

} // namespace SoldByMonth
