#include "billtotals.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql.h"

namespace {
const char *RecomputePositive = R"(
    UPDATE %1 SET amt = qty * rate, disc_amt = (qty * rate) * disc_per / 100.0,
                  st_amt = ((qty * rate) - ((qty * rate) * disc_per / 100.0)) * st_per / 100.0
    WHERE qty > 0)";
const char *RecomputeNegative = R"(
    UPDATE %1 SET amt = qty * rate, disc_amt = (qty * rate) * disc_per / 100.0 WHERE qty < 0)";

const char *DropScratch = "DROP TABLE IF EXISTS TempBAmt";
const char *FillScratch = R"(
    CREATE TABLE TempBAmt AS
    SELECT doc_no, dt, emp_id, SUM(amt) - SUM(disc_amt) + SUM(st_amt) AS namt
    FROM %1 WHERE EntryType = :kind GROUP BY doc_no, dt, emp_id)";
const char *WriteScratch = R"(
    UPDATE %1 SET net_amt = t.namt FROM TempBAmt AS t
    WHERE t.doc_no IS %1.doc_no AND t.dt IS %1.dt AND t.emp_id IS %1.emp_id AND %1.EntryType = :kind)";

const char *BillWhere = " doc_no = :docNo AND dt = :dt AND emp_id = :party AND EntryType = :kind ";

const char *RecomputeBillPositive = R"(
    UPDATE %1 SET amt = qty * rate, disc_amt = (qty * rate) * disc_per / 100.0,
                  st_amt = ((qty * rate) - ((qty * rate) * disc_per / 100.0)) * st_per / 100.0
    WHERE qty > 0 AND %2)";
const char *RecomputeBillNegative = R"(
    UPDATE %1 SET amt = qty * rate, disc_amt = (qty * rate) * disc_per / 100.0 WHERE qty < 0 AND %2)";
const char *BillTotalUnrounded = R"(
    UPDATE %1 SET net_amt = (SELECT SUM(amt) - SUM(disc_amt) + SUM(st_amt) FROM %1 WHERE %2) WHERE %2)";
const char *BillTotalRounded = R"(
    UPDATE %1 SET net_amt = (SELECT round(SUM(amt) - SUM(disc_amt) + SUM(st_amt), 0) FROM %1 WHERE %2)
    WHERE %2)";

const char *SumsOfBill = R"(
    SELECT coalesce(sum(disc_amt), 0), coalesce(sum(st_amt), 0) FROM %1 WHERE %2)";
const char *FirstNet = R"(
    SELECT coalesce(net_amt, 0) FROM %1 WHERE %2 ORDER BY AutoNo LIMIT 1)";
const char *SumOfNets = R"(
    SELECT count(*), coalesce(sum(net_amt), 0) FROM %1 WHERE %2)";

Sql::Binds billBinds(const BillKey &b)
{
    return {{":docNo", b.docNo}, {":dt", Dates::bind(b.dt)}, {":party", b.party}, {":kind", b.kind}};
}
} // namespace

QString BillTotals::sql(const char *text) const
{
    return QString::fromLatin1(text).arg(spec.table, QString::fromLatin1(BillWhere));
}

void BillTotals::recomputeAllAmounts() const
{
    Sql::exec(QString::fromLatin1(RecomputePositive).arg(spec.table));
    Sql::exec(QString::fromLatin1(RecomputeNegative).arg(spec.table));
}

void BillTotals::writeAllTotals() const
{
    for (const QString &kind : spec.totalled) {
        Sql::tryExec(DropScratch);
        Sql::tryExec(QString::fromLatin1(FillScratch).arg(spec.table), {{":kind", kind}});
        Sql::tryExec(QString::fromLatin1(WriteScratch).arg(spec.table), {{":kind", kind}});
    }
}

void BillTotals::recomputeBill(const BillKey &bill) const
{
    const auto binds = billBinds(bill);
    Sql::exec(sql(RecomputeBillPositive), binds);
    Sql::exec(sql(RecomputeBillNegative), binds);
    if (!spec.totalled.contains(bill.kind)) return;
    Sql::exec(sql(bill.kind == spec.roundedKind ? BillTotalRounded : BillTotalUnrounded), binds);
}

BillTotals::Sums BillTotals::sums(const BillKey &bill) const
{
    Sums s;
    QSqlQuery q = Sql::exec(sql(SumsOfBill), billBinds(bill));
    if (q.next()) {
        s.disc = Numbers::round2(q.value(0).toDouble());
        s.tax = Numbers::round2(q.value(1).toDouble());
    }
    QSqlQuery n = Sql::exec(sql(FirstNet), billBinds(bill));
    if (n.next()) s.billAmount = Numbers::round2(n.value(0).toDouble());
    return s;
}

std::optional<double> BillTotals::billTotal(const BillKey &bill) const
{
    if (spec.totalled.contains(bill.kind)) {
        QSqlQuery n = Sql::exec(sql(FirstNet), billBinds(bill));
        if (n.next()) return n.value(0).toDouble();
        return std::nullopt;
    }
    QSqlQuery q = Sql::exec(sql(SumOfNets), billBinds(bill));
    if (q.next() && q.value(0).toInt() > 0) return q.value(1).toDouble();
    return std::nullopt;
}
