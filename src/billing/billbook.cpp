#include "billbook.h"
#include "billarithmetic.h"
#include "billnumber.h"
#include "billrecheck.h"
#include "taxbybill.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/soldbymonth.h"
#include "core/updatedatabase.h"

#include <cmath>

namespace
{

// {table}, {kind}, {party}, {tax}: the plan's table and columns; {side}: a per-bill table; {where}: the rows.
// A bill is listed by its date, then by when it was begun: its first line's AutoNo (a number typed as
// text would put bill 10 before bill 9).
const char *const BillsSql = R"(
SELECT dt, doc_no{partyKey} FROM {table} WHERE {where} GROUP BY dt, doc_no{partyKey}
 ORDER BY dt {dir}, min(AutoNo) {dir} LIMIT :limit OFFSET :offset)";
// The date of the last bill a page of the newest bills can reach, by date alone (the number breaks ties
// here only to count each bill once): the page then reads only the lines from that date on, through the
// index that leads with the date, instead of every line of the book.
const char *const PageEdgeSql = R"(
SELECT dt FROM (SELECT DISTINCT dt, doc_no{partyKey} FROM {table} WHERE {where}
                 ORDER BY dt DESC, doc_no DESC{partyDesc} LIMIT 1 OFFSET :last))";
const char *const LinesSql = R"(
SELECT item_nm || '-' || coalesce(pack, '1') AS ItemDesc, * FROM {table} WHERE {where} ORDER BY AutoNo)";
const char *const LineSql = R"(
SELECT item_nm || '-' || coalesce(pack, '1') AS ItemDesc, * FROM {table} WHERE AutoNo = :autoNo AND {where})";
const char *const PartySql = R"(
SELECT {party} FROM {table} WHERE {where} ORDER BY AutoNo LIMIT 1)";

const char *const TakenSql = R"(SELECT count(*) FROM {table} WHERE {where})";
const char *const ChangeLinesSql = R"(
UPDATE {table} SET doc_no = :newDocNo, dt = :newDt, {party} = :newParty WHERE {where})";
const char *const ChangeSideSql = R"(
UPDATE {side} SET doc_no = :newDocNo, Dt = :newDt, emp_id = :newParty
 WHERE doc_no IN (:docNo, :docNoStored) AND Dt = :dt AND emp_id = :party)";
// A bill's lines of every kind, and its per-bill rows, under the number as stored.
const char *const StoredNumberSql = R"(UPDATE {table} SET doc_no = :newDocNo WHERE {where})";
const char *const StoredNumberSideSql = R"(
UPDATE {side} SET doc_no = :newDocNo WHERE doc_no = :docNo AND Dt = :dt AND emp_id = :party)";

const char *const DeleteLineSql = R"(DELETE FROM {table} WHERE AutoNo = :autoNo AND {where})";
const char *const DeleteLinesSql = R"(DELETE FROM {table} WHERE {where})";
const char *const DeleteSideSql =
    R"(DELETE FROM {side} WHERE doc_no IN (:docNo, :docNoStored) AND Dt = :dt AND emp_id = :party)";

// The stored figures' statements, written from BillArithmetic's formulas so the stored lines and the
// counter work a line out alike (a table of uneven cases checks the two against each other).

// Tax contained in the price: discount, tax and net of the bill's lines from their stored amounts. A line
// without a discount per cent keeps its discount amount.
QString taxInPriceBillSql()
{
    using namespace BillArithmetic;
    const QString disc =
        "(CASE WHEN disc_per IS NOT NULL THEN " + sqlDiscount("amt", "disc_per") + " ELSE disc_amt END)";
    const QString tax = sqlTaxInPrice("amt - " + disc, "vat_per"), net = sqlNet("amt", disc);
    // Only the lines whose figures differ are written: a line written again unchanged would still run
    // the book's triggers (its change log, its month's sales) for nothing.
    return "UPDATE {table} SET disc_amt = " + disc + ", vat_amt = " + tax + ", net_amt = " + net +
           " WHERE {where} AND (disc_amt IS NOT " + disc + " OR vat_amt IS NOT " + tax +
           " OR net_amt IS NOT " + net + ")";
}
// The amount afresh from rate, units per pack and loose quantity, to the paisa as the line's save stores
// it, then discount, tax and net from it as the finish works them out, so a finished bill comes out
// unchanged; lines without units keep their figures. Only lines whose figures differ are written, in two
// statements: the lines whose amount or discount differ, every figure; then the lines whose tax or net
// alone differ, those two only. A write that names the amount or discount runs the monthly sales'
// trigger, which has nothing to do when only the tax was stale (a file from an earlier make).
QString taxInPriceAllSql(bool amounts)
{
    using namespace BillArithmetic;
    return R"(
WITH w AS (
  SELECT AutoNo, a, d, )" +
           sqlTaxInPrice("a - d", "vat_per") + " AS v, " + sqlNet("a", "d") + R"( AS n
  FROM (SELECT AutoNo, vat_per, a, CASE WHEN disc_per IS NOT NULL THEN )" +
           sqlDiscount("a", "disc_per") + R"( ELSE disc_amt END AS d
        FROM (SELECT AutoNo, vat_per, disc_per, disc_amt, )" +
           sqlToPaise(sqlLooseAmount("rate", "u", "qty")) + R"( AS a
              FROM (SELECT AutoNo, vat_per, disc_per, disc_amt, rate, qty, units_per_pack(pack) AS u
                    FROM {table} WHERE {where})
              WHERE u <> 0)))
)" +
           (amounts ? QStringLiteral(
                          R"(UPDATE {table} SET amt = w.a, disc_amt = w.d, vat_amt = w.v, net_amt = w.n FROM w
 WHERE {table}.AutoNo = w.AutoNo AND ({table}.amt IS NOT w.a OR {table}.disc_amt IS NOT w.d))")
                    : QStringLiteral(R"(UPDATE {table} SET vat_amt = w.v, net_amt = w.n FROM w
 WHERE {table}.AutoNo = w.AutoNo AND ({table}.vat_amt IS NOT w.v OR {table}.net_amt IS NOT w.n))"));
}

// Tax added on the amount less discount. With returnedLinesKeepTax a line below 0 keeps its tax ({taxAfresh})
// and a line of 0 is left alone.
struct TaxAddedFigures {
    QString amount, discount, tax;
    TaxAddedFigures()
    {
        using namespace BillArithmetic;
        amount = sqlAmount("qty", "rate");
        discount = sqlDiscount(amount, "disc_per");
        tax = sqlTaxAdded(amount + " - " + discount, "st_per");
    }
};
QString taxAddedSql(bool onlyChanged)
{
    const TaxAddedFigures f;
    QString s = "UPDATE {table} SET amt = " + f.amount + ", disc_amt = " + f.discount +
                ", st_amt = {taxAfresh} WHERE {where}";
    if (onlyChanged)
        s += " AND (amt IS NOT " + f.amount + " OR disc_amt IS NOT " + f.discount +
             " OR st_amt IS NOT {taxAfresh})";
    return s;
}
// The same in two statements, as taxInPriceAllSql: the lines whose amount or discount differ, every
// figure; then the lines whose tax alone differs, the tax only.
QString taxAddedAmountsSql()
{
    const TaxAddedFigures f;
    return "UPDATE {table} SET amt = " + f.amount + ", disc_amt = " + f.discount +
           ", st_amt = {taxAfresh} WHERE {where} AND (amt IS NOT " + f.amount + " OR disc_amt IS NOT " +
           f.discount + ")";
}
QString taxAddedTaxSql()
{
    return "UPDATE {table} SET st_amt = {taxAfresh} WHERE {where} AND st_amt IS NOT {taxAfresh}";
}
QString taxAfresh(bool returnedLinesKeepTax)
{
    const TaxAddedFigures f;
    return returnedLinesKeepTax ? "(CASE WHEN qty < 0 THEN st_amt ELSE " + f.tax + " END)" : f.tax;
}

// A line's own net from its stored figures, for the lines of a kind without a bill total.
QString ownNetSql(bool onlyChanged)
{
    const QString net = BillArithmetic::sqlNet("amt", "disc_amt", "st_amt");
    QString s = "UPDATE {table} SET net_amt = " + net + " WHERE {where}";
    if (onlyChanged) s += " AND net_amt IS NOT " + net;
    return s;
}

// A bill's total into each of its lines: amounts less discounts plus tax, to whole rupees for the plan's
// rounded kind (BillArithmetic::billTotal).
QString billTotalOfSums(bool rounded)
{
    const QString total = BillArithmetic::sqlNet("sum(amt)", "sum(disc_amt)", "sum(st_amt)");
    return rounded ? BillArithmetic::sqlToRupees(total) : total;
}
QString billTotalSql(bool rounded)
{
    const QString total = "(SELECT " + billTotalOfSums(rounded) + " FROM {table} WHERE {where})";
    return "UPDATE {table} SET net_amt = " + total + " WHERE {where} AND net_amt IS NOT " + total;
}
// A bill brought in whole from a supplier's workbook (every line marked, every line with its amount)
// keeps the invoice's amount: {ownTotal} leaves it out.
QString allTotalsSql(bool rounded, bool ownTotals)
{
    const QString ownTotal =
        ownTotals ? QStringLiteral(" HAVING max(Flag IS NOT :ownTotalFlag OR net_amt IS NULL)") : QString();
    return R"(
WITH t AS (SELECT doc_no, dt{partyKey}, )" +
           billTotalOfSums(rounded) + R"( AS namt
           FROM {table} WHERE {kind} = :kind AND {book}{only} GROUP BY doc_no, dt{partyKey})" +
           ownTotal + R"()
UPDATE {table} SET net_amt = t.namt FROM t
 WHERE {table}.doc_no IS t.doc_no AND {table}.dt IS t.dt{partyJoin} AND {table}.{kind} = :kind AND {bookOn}
   AND {table}.net_amt IS NOT t.namt{onlyOn})";
}
// The dates of the table's lines and the lines of each, in the order a range of dates compares in.
const char *const DatesSql = R"(SELECT dt, count(*) FROM {table} GROUP BY dt ORDER BY dt)";
// One bill of the above, by number and date as stored (IS: a bill without a number or date is one too).
const char *const OneBill = " AND doc_no IS :docNo AND dt IS :dt";
const char *const OneBillOn = " AND {table}.doc_no IS :docNo AND {table}.dt IS :dt";

// One row per bill. min(AutoNo) is the statement's only min() or max(), so SQLite takes the bare columns
// (the party, the kind and the net a totalled bill carries on every line) from the bill's first line.
// {lineTax} is a line's tax as its row shows it, to the paisa.
const char *const BillTotalsSql = R"(
SELECT doc_no, dt, {party} AS emp_id, {kind} AS EntryType, min(AutoNo) AS FirstLine, count(*) AS Lines,
       coalesce(sum(disc_amt), 0) AS disc, coalesce(sum({lineTax}), 0) AS tax, {total} AS total
  FROM {table} WHERE {where} GROUP BY doc_no, dt{partyKey}{kindKey})";

// max() over the expression index on doc_no + 0 reads the top of the index instead of every line;
// "doc_no + 0" reads a number's leading digits as val() does.
const char *const NextBillSql = R"(SELECT max(doc_no + 0) FROM {table})";

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

BillBook::BillBook(BillPlan plan) : p(std::move(plan)) {}

QString BillBook::sql(const char *text, const QString &where) const
{
    return sql(QString::fromLatin1(text), where);
}

QString BillBook::sql(const QString &text, const QString &where) const
{
    QString s = text;
    s.replace(QLatin1String("{where}"), where);
    s.replace(QLatin1String("{onlyOn}"), QString());
    s.replace(QLatin1String("{only}"), QString());
    s.replace(QLatin1String("{partyKey}"), p.partyInKey ? QStringLiteral(", ") + p.partyColumn : QString());
    s.replace(QLatin1String("{partyJoin}"),
              p.partyInKey ? QStringLiteral(" AND {table}.%1 IS t.%1").arg(p.partyColumn) : QString());
    s.replace(QLatin1String("{bookOn}"), bookCondition(p.table));
    s.replace(QLatin1String("{book}"), bookCondition());
    s.replace(QLatin1String("{taxAfresh}"), taxAfresh(p.returnedLinesKeepTax));
    s.replace(QLatin1String("{table}"), p.table);
    s.replace(QLatin1String("{kind}"), p.kindColumn);
    s.replace(QLatin1String("{party}"), p.partyColumn);
    s.replace(QLatin1String("{tax}"), taxColumn());
    return s;
}

QString BillBook::bookCondition(const QString &on, const QString &placeholder) const
{
    if (p.bookColumn.isEmpty()) return QStringLiteral("1");
    return (on.isEmpty() ? QString() : on + '.') + p.bookColumn + QStringLiteral(" = ") + placeholder;
}

Sql::Binds BillBook::bookBinds(const QString &placeholder) const
{
    if (p.bookColumn.isEmpty()) return {};
    return {{placeholder, p.bookValue}};
}

QString BillBook::taxColumn() const
{
    return p.arithmetic == BillPlan::Arithmetic::TaxInPrice ? QStringLiteral("vat_amt")
                                                            : QStringLiteral("st_amt");
}

BillBook::Filter BillBook::billFilter(const BillKey &bill, bool withParty) const
{
    Filter f;
    QStringList where{BillNumber::sqlMatches(QStringLiteral("doc_no"), QStringLiteral(":docNo")),
                      QStringLiteral("dt = :dt")};
    f.binds =
        BillNumber::binds(QStringLiteral(":docNo"), bill.docNo) + Sql::Binds{{":dt", Dates::bind(bill.dt)}};
    if (p.partyInKey && withParty) {
        where << p.partyColumn + " = :party";
        f.binds.append({":party", bill.party});
    }
    if (p.kindInKey) {
        where << p.kindColumn + " = :kind";
        f.binds.append({":kind", bill.kind});
    }
    where << bookCondition();
    f.binds += bookBinds();
    f.where = where.join(QStringLiteral(" AND "));
    return f;
}

QList<BillKey> BillBook::bills(const QString &kind, Order order, int limit, int offset) const
{
    // An empty kind lists the bills of every kind of the book.
    QString where = (kind.isEmpty() ? QString() : p.kindColumn + " = :kind AND ") + bookCondition();
    Sql::Binds binds = (kind.isEmpty() ? Sql::Binds{} : Sql::Binds{{":kind", kind}}) + bookBinds();
    if (order == Order::NewestFirst && limit >= 0) {
        QString edge = sql(PageEdgeSql, where);
        edge.replace(QLatin1String("{partyDesc}"), p.partyInKey ? ", " + p.partyColumn + " DESC" : QString());
        const QVariant from =
            Sql::scalar(edge, binds + Sql::Binds{{":last", offset + std::max(limit, 1) - 1}});
        // A page that reaches the oldest bills (or bills without a date) reads the whole book.
        if (!from.isNull()) {
            where += QStringLiteral(" AND dt >= :from");
            binds.append({":from", from});
        }
    }
    QString text = sql(BillsSql, where);
    text.replace(QLatin1String("{dir}"),
                 order == Order::NewestFirst ? QStringLiteral("DESC") : QStringLiteral("ASC"));

    QList<BillKey> out;
    QSqlQuery q = Sql::exec(text, binds + Sql::Binds{{":limit", limit}, {":offset", offset}});
    while (q.next())
        out.append({q.value(1).toString(), Dates::fromIso(q.value(0).toString()),
                    p.partyInKey ? q.value(2).toString() : QString(), kind});
    return out;
}

QList<QSqlRecord> BillBook::lines(const BillKey &bill) const
{
    const Filter f = billFilter(bill);
    return Sql::rows(sql(LinesSql, f.where), f.binds);
}

std::optional<QSqlRecord> BillBook::line(qint64 autoNo) const
{
    return Sql::firstRow(sql(LineSql, bookCondition()), Sql::Binds{{":autoNo", autoNo}} + bookBinds());
}

bool BillBook::lineHolds(qint64 autoNo, const ColumnValues &values) const
{
    const auto stored = line(autoNo);
    if (!stored) return false;
    auto isFigure = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong;
    };
    for (const auto &[column, value] : values) {
        const QVariant held = stored->value(column);
        if (value.isNull() || held.isNull()) {
            if (value.isNull() != held.isNull()) return false;
            continue;
        }
        if (isFigure(value)) {
            bool ok = false;
            const double h = held.toDouble(&ok);
            if (!ok || std::abs(h - value.toDouble()) > 0.0000005) return false;
        } else if (held.toString() != value.toString()) {
            return false;
        }
    }
    return true;
}

std::optional<QString> BillBook::partyOf(const BillKey &bill) const
{
    const Filter f = billFilter(bill, false); // the party is what is asked for
    QSqlQuery q = Sql::exec(sql(PartySql, f.where), f.binds);
    if (!q.next()) return std::nullopt;
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

BillBook::Change BillBook::change(const BillKey &old, const QString &newDocNo, const QDate &newDt,
                                  const QString &newParty) const
{
    const Filter from = billFilter(old);
    const QString newNumber = BillNumber::stored(newDocNo);
    Sql::Transaction tx;
    const bool ownKey = sameText(BillNumber::stored(old.docNo), newNumber) && old.dt == newDt &&
                        (!p.partyInKey || sameText(old.party, newParty));
    if (p.refuseTakenNumber && !ownKey) {
        QString where = BillNumber::sqlMatches(QStringLiteral("doc_no"), QStringLiteral(":docNo")) +
                        QStringLiteral(" AND dt = :dt");
        Sql::Binds binds =
            BillNumber::binds(QStringLiteral(":docNo"), newNumber) + Sql::Binds{{":dt", Dates::bind(newDt)}};
        if (p.partyInKey) {
            where += " AND " + p.partyColumn + " = :party";
            binds.append({":party", newParty});
        }
        if (Sql::scalar(sql(TakenSql, where), binds).toInt() > 0) return Change::TargetTaken;
    }
    const Sql::Binds to{{":newDocNo", newNumber}, {":newDt", Dates::bind(newDt)}, {":newParty", newParty}};
    const QSqlQuery moved = Sql::exec(sql(ChangeLinesSql, from.where), to + from.binds);
    if (moved.numRowsAffected() <= 0) return Change::NothingMatched;
    const Sql::Binds side = BillNumber::binds(QStringLiteral(":docNo"), old.docNo) +
                            Sql::Binds{{":dt", Dates::bind(old.dt)}, {":party", old.party}};
    for (const QString &t : p.sideTables)
        Sql::exec(QString::fromLatin1(ChangeSideSql).replace(QLatin1String("{side}"), t), to + side);
    tx.commit();
    return Change::Changed;
}

void BillBook::storeNumber(const BillKey &bill) const
{
    const QString number = BillNumber::stored(bill.docNo);
    if (number == bill.docNo) return;
    QString where = QStringLiteral("doc_no = :docNo AND dt = :dt");
    Sql::Binds binds{{":newDocNo", number}, {":docNo", bill.docNo}, {":dt", Dates::bind(bill.dt)}};
    if (p.partyInKey) {
        where += " AND " + p.partyColumn + " = :party";
        binds.append({":party", bill.party});
    }
    where += " AND " + bookCondition();
    Sql::Transaction tx;
    Sql::exec(sql(StoredNumberSql, where), binds + bookBinds());
    const Sql::Binds side{
        {":newDocNo", number}, {":docNo", bill.docNo}, {":dt", Dates::bind(bill.dt)}, {":party", bill.party}};
    for (const QString &t : p.sideTables)
        Sql::exec(QString::fromLatin1(StoredNumberSideSql).replace(QLatin1String("{side}"), t), side);
    tx.commit();
}

bool BillBook::deleteLine(qint64 autoNo, const BillKey &bill) const
{
    const Filter f = billFilter(bill);
    Sql::Transaction tx;
    if (Sql::write(sql(DeleteLineSql, f.where), Sql::Binds{{":autoNo", autoNo}} + f.binds).rows <= 0)
        return false;
    if (p.keepsBillTotal()) recomputeBill(bill);
    tx.commit();
    return true;
}

int BillBook::deleteBill(const BillKey &bill) const
{
    const Filter f = billFilter(bill);
    Sql::Transaction tx;
    const QSqlQuery q = Sql::exec(sql(DeleteLinesSql, f.where), f.binds);
    const Sql::Binds side = BillNumber::binds(QStringLiteral(":docNo"), bill.docNo) +
                            Sql::Binds{{":dt", Dates::bind(bill.dt)}, {":party", bill.party}};
    for (const QString &t : p.sideTables)
        Sql::exec(QString::fromLatin1(DeleteSideSql).replace(QLatin1String("{side}"), t), side);
    tx.commit();
    return q.numRowsAffected();
}

void BillBook::recomputeBill(const BillKey &bill) const
{
    const Filter f = billFilter(bill);
    Sql::Transaction tx;
    if (p.arithmetic == BillPlan::Arithmetic::TaxInPrice) {
        Sql::write(sql(taxInPriceBillSql(), f.where), f.binds);
    } else {
        QString lines = f.where;
        if (p.returnedLinesKeepTax) lines += QStringLiteral(" AND qty <> 0");
        Sql::write(sql(taxAddedSql(true), lines), f.binds);
    }
    if (p.kindInKey && p.totalledKinds.contains(bill.kind)) {
        Sql::write(sql(billTotalSql(bill.kind == p.roundedKind), f.where), f.binds);
    } else if (p.kindInKey && p.ownNetFromFigures && p.arithmetic == BillPlan::Arithmetic::TaxAdded) {
        Sql::write(sql(ownNetSql(true), f.where), f.binds);
    }
    tx.commit();
}

void BillBook::recomputeAll(const std::function<void(qint64 done, qint64 total)> &progress,
                            qint64 pieceLines) const
{
    {
        Sql::Transaction tx;
        const BillRecheck recheck(p);
        if (const auto changed = recheck.changedBills()) {
            for (const BillRecheck::Bill &bill : *changed)
                recomputeStored(QString::fromLatin1(OneBill), QString::fromLatin1(OneBillOn),
                                {{":docNo", bill.docNo}, {":dt", bill.dt}});
            recheck.markSeen();
            tx.commit();
            recheck.trim([&] {
                if (progress) progress(0, 0);
            });
            return;
        }
    }
    // Every line: by dates, so each piece holds its bills whole (a bill's lines share its date). The
    // dates and their lines are counted from the index that leads with the date (every book of the
    // table: the pieces are a little smaller for it, never wrong).
    struct Piece {
        QVariant from, to; // null for the lines without a date
        qint64 lines = 0;
    };
    QList<Piece> pieces;
    qint64 total = 0;
    Sql::forEachRow(sql(DatesSql), {}, [&](const QSqlQuery &q) {
        const QVariant dt = q.value(0);
        const qint64 lines = q.value(1).toLongLong();
        total += lines;
        if (dt.isNull()) {
            pieces.prepend({QVariant(), QVariant(), lines});
            return;
        }
        // A piece ends with a month (a date that gives none ends one anywhere): the kept monthly sales are
        // made again once for each month the piece wrote.
        const auto monthOf = [](const QVariant &d) {
            const QString text = d.toString();
            const QString month = SoldByMonth::monthOfStored(text);
            return month.isEmpty() ? text : month;
        };
        if (pieces.isEmpty() || pieces.last().from.isNull() ||
            (pieces.last().lines >= pieceLines && monthOf(dt) != monthOf(pieces.last().to)))
            pieces.append({dt, dt, 0});
        pieces.last().to = dt;
        pieces.last().lines += lines;
    });
    qint64 done = 0;
    const BillRecheck recheck(p);
    for (const Piece &piece : pieces) {
        Sql::Transaction tx;
        // The pass's own writes leave no note in the change log: the mark set after the pass covers them.
        if (piece.from.isNull()) {
            recheck.withoutNotes([&] {
                return recomputeStored(QStringLiteral(" AND dt IS NULL"),
                                       QStringLiteral(" AND {table}.dt IS NULL"), {});
            });
        } else {
            // Nor a note of the kept tax per line: the piece's days are noted once.
            const auto rewrite = [&] {
                return recheck.withoutNotes([&] {
                    return TaxByBill::withoutLineNotes(p.table, piece.from, piece.to, [&] {
                        return recomputeStored(QStringLiteral(" AND dt >= :from AND dt <= :to"),
                                               QStringLiteral(" AND {table}.dt >= :from AND {table}.dt <= :to"),
                                               {{":from", piece.from}, {":to", piece.to}});
                    });
                });
            };
            // The kept monthly sales are made again once a piece from its lines, not moved line by line.
            if (p.table == QLatin1String("sale"))
                SoldByMonth::rewriteLines(piece.from.toString(), piece.to.toString(), rewrite);
            else
                rewrite();
        }
        tx.commit();
        done += piece.lines;
        if (progress) progress(done, total);
    }
    {
        Sql::Transaction tx;
        recheck.markSeen();
        tx.commit();
    }
    // The notes the pass has made stale (after a bulk change outside the screens, millions) are trimmed in
    // pieces too: deleted in one transaction, they would all pass through the write-ahead log at once.
    recheck.trim([&] {
        if (progress) progress(done, total);
    });
}

void BillBook::recomputeAtEveryUpgrade(const BillPlan &plan)
{
    AddUpgradeFollowUp(QStringLiteral("recheck ") + BillRecheck(plan).planKey(),
                       QStringLiteral("the stored figures of the %1 bills").arg(plan.table),
                       [plan](const UpgradeProgress &progress) { BillBook(plan).recomputeAll(progress); });
}

qint64 BillBook::recomputeStored(const QString &only, const QString &onlyOn,
                                 const Sql::Binds &onlyBinds) const
{
    qint64 written = 0;
    const auto run = [&](const QString &statement, const Sql::Binds &binds) {
        written += Sql::exec(statement, binds).numRowsAffected();
    };
    QString lines = bookCondition() + only;
    if (p.arithmetic == BillPlan::Arithmetic::TaxInPrice) {
        for (const bool amounts : {true, false})
            run(sql(taxInPriceAllSql(amounts), lines), bookBinds() + onlyBinds);
    } else {
        if (p.returnedLinesKeepTax) lines += QStringLiteral(" AND qty <> 0");
        run(sql(taxAddedAmountsSql(), lines), bookBinds() + onlyBinds);
        run(sql(taxAddedTaxSql(), lines), bookBinds() + onlyBinds);
    }
    if (p.ownNetFromFigures && p.arithmetic == BillPlan::Arithmetic::TaxAdded) {
        for (const QString &kind : p.kinds) {
            if (p.totalledKinds.contains(kind)) continue;
            run(sql(ownNetSql(true),
                    bookCondition() + QStringLiteral(" AND ") + p.kindColumn + " = :kind" + only),
                Sql::Binds{{":kind", kind}} + bookBinds() + onlyBinds);
        }
    }
    // Each kind's totals as the line save writes them: the rounded kind's to whole rupees, so a bill
    // reopened after the screen's next opening shows the total its save showed.
    // A bill the supplier's workbook brought in whole keeps the invoice's amount (the plan's
    // ownTotalFlag).
    for (const QString &kind : p.totalledKinds) {
        const bool ownTotals = !p.ownTotalFlag.isEmpty();
        QString totals = allTotalsSql(kind == p.roundedKind, ownTotals);
        totals.replace(QLatin1String("{onlyOn}"), onlyOn).replace(QLatin1String("{only}"), only);
        Sql::Binds binds = Sql::Binds{{":kind", kind}} + bookBinds() + onlyBinds;
        if (ownTotals) binds.append({":ownTotalFlag", p.ownTotalFlag});
        run(sql(totals), binds);
    }
    return written;
}

BillBook::Totals BillBook::totals(const BillKey &bill) const
{
    const Filter f = billFilter(bill);
    const Statement s = billTotals(f.where);
    const auto row = Sql::firstRow(s.sql, s.binds + f.binds);
    Totals t;
    if (!row || row->value("Lines").toInt() == 0) return t;
    t.disc = BillArithmetic::toPaise(row->value("disc").toDouble());
    t.tax = BillArithmetic::toPaise(row->value("tax").toDouble());
    t.total = row->value("total").toDouble();
    return t;
}

BillBook::Statement BillBook::billTotals(const QList<BillPlan> &books, const QString &where)
{
    Statement out;
    QStringList parts;
    for (int i = 0; i < books.size(); ++i) {
        const Statement part = BillBook(books[i]).billTotalsPart(where, QString::number(i));
        parts << part.sql;
        out.binds += part.binds;
    }
    out.sql = parts.join(QStringLiteral(" UNION ALL "));
    return out;
}

BillBook::Statement BillBook::billTotalsPart(const QString &where, const QString &tag) const
{
    Statement out;
    const QString book = QStringLiteral(":book") + tag;
    QString lines = bookCondition({}, book);
    if (!where.isEmpty()) lines += QStringLiteral(" AND (") + where + QLatin1Char(')');
    out.binds = bookBinds(book);
    // A totalled kind's lines each carry the bill's total (the first line's is read); any other kind's
    // bill is the sum of its lines' own nets.
    QString total = QStringLiteral("sum(net_amt)");
    if (!p.totalledKinds.isEmpty()) {
        QStringList kinds;
        for (int k = 0; k < p.totalledKinds.size(); ++k) {
            kinds << QStringLiteral(":totalled%1_%2").arg(tag).arg(k);
            out.binds.append({kinds.last(), p.totalledKinds[k]});
        }
        total = QStringLiteral("CASE WHEN {kind} IN (%1) THEN net_amt ELSE sum(net_amt) END")
                    .arg(kinds.join(QStringLiteral(", ")));
    }
    QString text = QString::fromLatin1(BillTotalsSql);
    // A bill's tax is its lines' tax as the lines, the screens, the printed bill and the tax registers show
    // it: each line's to the paisa, then added (a line's tax may be kept unrounded).
    text.replace(QLatin1String("{total}"), total)
        .replace(QLatin1String("{lineTax}"), BillArithmetic::sqlToPaise(taxColumn()))
        .replace(QLatin1String("{kindKey}"), p.kindInKey ? QStringLiteral(", ") + p.kindColumn : QString());
    out.sql = sql(text, lines);
    return out;
}

double BillBook::totalOf(const QList<QSqlRecord> &lines) const
{
    if (lines.isEmpty()) return 0;
    const QString kind = lines.first().value(p.kindColumn).toString();
    if (p.kindInKey && p.totalledKinds.contains(kind)) return lines.first().value("net_amt").toDouble();
    double sum = 0;
    for (const QSqlRecord &r : lines)
        sum += r.value("net_amt").toDouble();
    return sum;
}

QString BillBook::nextBillNo() const
{
    if (!p.numbersBills) return {};
    const QVariant top = Sql::scalar(sql(NextBillSql));
    if (top.isNull() || top.toDouble() <= 0) return QStringLiteral("1");
    return QString::number(top.toDouble() + 1, 'g', 15);
}
