#include "salebillstore.h"
#include "linearithmetic.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql.h"

namespace {

// max() over the expression index ix_sale_docno_num reads the top of the index instead of every line.
// "doc_no + 0" reads a number's leading digits as val() does; the stray '"' numbers (reading 0) and
// lines without a number change nothing, since any bill outranks them and an empty table starts at 1.
const char *const NextBillSql = R"(SELECT max(doc_no + 0) FROM sale)";

const char *const DeleteLineSql = R"(DELETE FROM sale WHERE AutoNo = :autoNo AND SaleKind = :kind)";

const char *const InsertLineSql = R"(
INSERT INTO sale (username, doc_no, dt, type, doctor_nm, emp_id, item_nm, batch_no, expiry_dt, pack,
                  vat_per, vat_amt, qty, rate, amt, net_amt, Purch_Rate, EntryType, disc_per, disc_amt,
                  StockQty, MRP, SaleKind)
VALUES (:username, :docNo, :dt, :type, :doctor, :buyer, :item, :batch, :expiry, :pack,
        :vatPer, :vatAmt, :qty, :rate, :amt, :netAmt, :purchRate, :entryType, :discPer, :discAmt,
        :stockQty, :mrp, :kind))";

const char *const FinishHeaderSql = R"(
UPDATE sale SET type = :type, doctor_nm = :doctor, emp_id = :buyer
 WHERE doc_no = :docNo AND dt = :dt AND SaleKind = :kind)";
// Money is worked out in real numbers: whole amounts and per cents stored as integers must not divide
// as integers (121 at 10 % is 12.1, not 12). The steps are LineArithmetic::fromAmount()'s.
const char *const FinishDiscountSql = R"(
UPDATE sale SET disc_amt = amt * disc_per / 100.0 WHERE doc_no = :docNo AND dt = :dt AND SaleKind = :kind)";
// The tax is contained in the price: the taxable value is (amount - discount) * 100 / (100 + tax %).
const char *const FinishTaxSql = R"(
UPDATE sale SET vat_amt = (((val(amt) - val(disc_amt)) * 100.0) / (100.0 + val(vat_per))) * val(vat_per) / 100.0
 WHERE doc_no = :docNo AND dt = :dt AND SaleKind = :kind)";
const char *const FinishNetSql = R"(
UPDATE sale SET net_amt = amt - disc_amt WHERE doc_no = :docNo AND dt = :dt AND SaleKind = :kind)";

// Units per pack as the stored line's pack gives them, by the counter's rule (LineArithmetic::unitsPerPack):
// after the first "X" (any case), else after the first "*", else the leading number. Lines without pack
// or with 0 units keep their figures.
#define UNITS                                                                                                \
    "(CASE WHEN instr(upper(pack), 'X') > 0 THEN val(substr(pack, instr(upper(pack), 'X') + 1))"             \
    " WHEN instr(pack, '*') > 0 THEN val(substr(pack, instr(pack, '*') + 1))"                                \
    " ELSE val(pack) END)"
// Amount from rate, pack and loose quantity, rounded to two decimals as the line's save stores it;
// discount, tax and net from it as the finish works them out, so a finished bill comes out unchanged.
// Only lines whose figures change are written, so opening the screen on a big shop stays quick.
const char *const RecomputeSql = R"(
WITH w AS (
  SELECT AutoNo, a, d, ((val(a) - val(d)) * 100.0) / (100.0 + val(vat_per)) * val(vat_per) / 100.0 AS v,
         a - d AS n
  FROM (SELECT AutoNo, vat_per, a, CASE WHEN disc_per IS NOT NULL THEN a * disc_per / 100.0 ELSE disc_amt END AS d
        FROM (SELECT AutoNo, vat_per, disc_per, disc_amt, round2(rate / )" UNITS R"( * qty) AS a
              FROM sale WHERE SaleKind = :kind AND pack IS NOT NULL AND )" UNITS R"( <> 0)))
UPDATE sale SET amt = w.a, disc_amt = w.d, vat_amt = w.v, net_amt = w.n FROM w
 WHERE sale.AutoNo = w.AutoNo
   AND (sale.amt IS NOT w.a OR sale.disc_amt IS NOT w.d OR sale.vat_amt IS NOT w.v OR sale.net_amt IS NOT w.n))";
#undef UNITS

const char *const BillLinesSql = R"(
SELECT item_nm || '-' || coalesce(pack, '1') AS ItemDesc, * FROM sale
 WHERE doc_no = :docNo AND dt = :dt AND SaleKind = :kind ORDER BY AutoNo)";
const char *const LineSql = R"(
SELECT item_nm || '-' || coalesce(pack, '1') AS ItemDesc, * FROM sale WHERE AutoNo = :autoNo AND SaleKind = :kind)";
const char *const DeleteBillSql = R"(DELETE FROM sale WHERE doc_no = :docNo AND dt = :dt AND SaleKind = :kind)";
const char *const BillsSql = R"(
SELECT DISTINCT dt, doc_no FROM sale WHERE EntryType = :entryType AND SaleKind = :kind ORDER BY dt, doc_no)";
const char *const BillBuyerSql = R"(
SELECT emp_id FROM sale WHERE doc_no = :docNo AND dt = :dt AND SaleKind = :kind LIMIT 1)";
const char *const BillExistsSql = R"(SELECT count(*) FROM sale WHERE doc_no = :docNo AND dt = :dt)";
const char *const ChangeBillSql = R"(
UPDATE sale SET doc_no = :newNo, dt = :newDt, emp_id = :buyer
 WHERE doc_no = :oldNo AND dt = :oldDt AND SaleKind = :kind)";

} // namespace

QString SaleBillStore::nextBillNo()
{
    const QVariant top = Sql::scalar(NextBillSql);
    if (top.isNull() || !top.isValid() || top.toDouble() <= 0) return QStringLiteral("1");
    return LineArithmetic::text(top.toDouble() + 1);
}

qint64 SaleBillStore::saveLine(const Line &l, std::optional<qint64> replaceAutoNo) const
{
    QVariant expiry;
    if (!l.expiryText.isEmpty()) {
        const QDate d = Dates::parseTyped(l.expiryText);
        expiry = Dates::bind(d.isValid() ? d : Dates::invalidSaleExpiry());
    }
    QString pack = l.pack;
    pack.remove('\'');
    const LineArithmetic::Result sums =
        LineArithmetic::fromAmount(Numbers::round2(l.amt), l.discPer, l.vatPer);
    Sql::Transaction tx;
    if (replaceAutoNo) Sql::exec(DeleteLineSql, {{":autoNo", *replaceAutoNo}, {":kind", kind}});
    QSqlQuery q = Sql::exec(InsertLineSql, {{":username", l.username},
                                            {":docNo", l.docNo},
                                            {":dt", Dates::bind(l.date)},
                                            {":type", l.type},
                                            {":doctor", l.doctor},
                                            {":buyer", l.buyer},
                                            {":item", l.item},
                                            {":batch", l.batch},
                                            {":expiry", expiry},
                                            {":pack", pack},
                                            {":vatPer", l.vatPer},
                                            {":vatAmt", sums.vatAmt},
                                            {":qty", l.qty},
                                            {":rate", l.rate},
                                            {":amt", sums.amount},
                                            {":netAmt", sums.netAmt},
                                            {":purchRate", l.purchRate},
                                            {":entryType", l.entryType},
                                            {":discPer", l.discPer},
                                            {":discAmt", sums.discAmt},
                                            {":stockQty", LineArithmetic::packNumber(pack) * l.qty},
                                            {":mrp", l.mrp},
                                            {":kind", kind}});
    const qint64 id = q.lastInsertId().toLongLong();
    tx.commit();
    return id;
}

void SaleBillStore::finishBill(const QString &docNo, const QDate &date, const QString &type,
                               const QString &doctor, const QString &buyer) const
{
    const Sql::Binds bill{{":docNo", docNo}, {":dt", Dates::bind(date)}, {":kind", kind}};
    Sql::Transaction tx;
    Sql::exec(FinishHeaderSql, Sql::Binds{{":type", type}, {":doctor", doctor}, {":buyer", buyer}} + bill);
    Sql::exec(FinishDiscountSql, bill);
    Sql::exec(FinishTaxSql, bill);
    Sql::exec(FinishNetSql, bill);
    tx.commit();
}

void SaleBillStore::recomputeStoredLines() const
{
    Sql::Transaction tx;
    Sql::exec(RecomputeSql, {{":kind", kind}});
    tx.commit();
}

QSqlQuery SaleBillStore::billLines(const QString &docNo, const QDate &date) const
{
    return Sql::exec(BillLinesSql, {{":docNo", docNo}, {":dt", Dates::bind(date)}, {":kind", kind}});
}

QSqlQuery SaleBillStore::line(qint64 autoNo) const { return Sql::exec(LineSql, {{":autoNo", autoNo}, {":kind", kind}}); }

void SaleBillStore::deleteLine(qint64 autoNo) const
{
    Sql::exec(DeleteLineSql, {{":autoNo", autoNo}, {":kind", kind}});
}

void SaleBillStore::deleteBill(const QString &docNo, const QDate &date) const
{
    Sql::exec(DeleteBillSql, {{":docNo", docNo}, {":dt", Dates::bind(date)}, {":kind", kind}});
}

QList<std::pair<QString, QString>> SaleBillStore::bills(const QString &entryType) const
{
    QList<std::pair<QString, QString>> out;
    QSqlQuery q = Sql::exec(BillsSql, {{":entryType", entryType}, {":kind", kind}});
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QVariant SaleBillStore::billBuyer(const QString &docNo, const QDate &date) const
{
    QSqlQuery q = Sql::exec(BillBuyerSql, {{":docNo", docNo}, {":dt", Dates::bind(date)}, {":kind", kind}});
    if (!q.next()) return {};
    return q.value(0).isNull() ? QVariant(QString()) : q.value(0);
}

SaleBillStore::Change SaleBillStore::changeBill(const QString &oldNo, const QDate &oldDate, const QString &newNo,
                                                const QDate &newDate, const QString &buyer) const
{
    Sql::Transaction tx;
    const bool sameBill = oldNo.compare(newNo, Qt::CaseInsensitive) == 0 && oldDate == newDate;
    if (!sameBill &&
        Sql::scalar(BillExistsSql, {{":docNo", newNo}, {":dt", Dates::bind(newDate)}}).toInt() > 0)
        return Change::TargetTaken;
    QSqlQuery q = Sql::exec(ChangeBillSql, {{":newNo", newNo},
                                            {":newDt", Dates::bind(newDate)},
                                            {":buyer", buyer},
                                            {":oldNo", oldNo},
                                            {":oldDt", Dates::bind(oldDate)},
                                            {":kind", kind}});
    if (q.numRowsAffected() <= 0) return Change::NothingMatched;
    tx.commit();
    return Change::Changed;
}
