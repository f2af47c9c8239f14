#include "partyledger.h"

#include "billing/billarithmetic.h"
#include "core/sql.h"
#include "reports/frame/reportframe.h"

namespace
{
const char *const purchaseBills = R"(
SELECT doc_no, dt, amt FROM (%1))";
const char *const purchaseReturns = R"(
SELECT doc_no, dt, max(net_amt) AS amt FROM purch
WHERE emp_id = :party AND EntryType = 'R' AND %1 GROUP BY doc_no, dt)";
const char *const supplierPayments = R"(
SELECT '' AS doc_no, Dt AS dt, Net_Amount AS amt FROM DayBook
WHERE AccountHead = :party AND category = 'Vendor' AND V_Type = 'Dr' AND %1)";
const char *const supplierVouchers = R"(
SELECT '' AS doc_no, Dt AS dt, Net_Amount AS amt FROM DayBook
WHERE AccountHead = :party AND category = 'Vendor' AND %1)";

// A sale bill once: a wholesale bill carries its total on every line, a counter bill's lines carry
// their own nets, which add up to the bill.
const char *const saleBills = R"(
SELECT doc_no, dt, CASE WHEN max(SaleKind) = 'Wholesale' THEN max(net_amt) ELSE sum(net_amt) END AS amt
FROM sale
WHERE emp_id = :party AND coalesce(EntryType, '') NOT IN ('E', 'R') AND coalesce(type, '') NOT LIKE 'E%' AND %1
GROUP BY doc_no, dt, SaleKind, EntryType)";
const char *const saleReturns = R"(
SELECT doc_no, dt, CASE WHEN max(SaleKind) = 'Wholesale' THEN max(net_amt) ELSE sum(net_amt) END AS amt
FROM sale WHERE emp_id = :party AND EntryType = 'R' AND %1 GROUP BY doc_no, dt, SaleKind)";
const char *const olderWholesaleBills = R"(
SELECT doc_no, dt, max(net_amt) AS amt FROM WholeSale
WHERE emp_id = :party AND coalesce(entrytype, '') <> 'R' AND coalesce(type, '') NOT LIKE 'E%' AND %1
GROUP BY doc_no, dt)";
const char *const olderWholesaleReturns = R"(
SELECT doc_no, dt, max(net_amt) AS amt FROM WholeSale WHERE emp_id = :party AND entrytype = 'R' AND %1
GROUP BY doc_no, dt)";
const char *const olderSaleReturns = R"(
SELECT doc_no, dt, max(net_amt) AS amt FROM saleret WHERE emp_id = :party AND %1 GROUP BY doc_no, dt)";
// A buyer's receipt (Cr) lowers what the buyer owes; money paid out to the buyer (Dr) adds to it.
const char *const buyerReceipts = R"(
SELECT '' AS doc_no, Dt AS dt, Net_Amount AS amt FROM DayBook
WHERE AccountHead = :party AND category = 'Party' AND V_Type = 'Cr' AND %1)";
const char *const buyerPayments = R"(
SELECT '' AS doc_no, Dt AS dt, Net_Amount AS amt FROM DayBook
WHERE AccountHead = :party AND category = 'Party' AND V_Type = 'Dr' AND %1)";

// A purchase bill once, however many lines it has: its total is on every line, so it is read once per
// bill, with the bill's round-off added and its special discount taken off (0 where the bill has none).
const char *const payableBillsSql = R"(
SELECT b.doc_no AS doc_no, b.dt AS dt, b.emp_id AS emp_id,
       b.bill + coalesce((SELECT r.Amt FROM PurchRound r
                          WHERE r.doc_no = b.doc_no AND r.Dt = b.dt AND r.emp_id = b.emp_id LIMIT 1), 0)
              - coalesce((SELECT d.Amt FROM PurchSplDisc d
                          WHERE d.doc_no = b.doc_no AND d.Dt = b.dt AND d.emp_id = b.emp_id LIMIT 1), 0) AS amt
FROM (SELECT doc_no, dt, emp_id, max(net_amt) AS bill FROM purch
      WHERE EntryType = 'P' AND %1 GROUP BY doc_no, dt, emp_id) b)";

using Side = PartyLedger::Side;

double rupees(double v)
{
    return BillArithmetic::toRupees(v);
}
} // namespace

QString PartyLedger::payableBills(const QString &condition)
{
    return QString::fromLatin1(payableBillsSql).arg(condition);
}

PartyLedger::Book PartyLedger::supplier()
{
    Book b;
    b.branches = {
        {QStringLiteral("Purchase"), Side::Credit,
         QString::fromLatin1(purchaseBills).arg(payableBills(QStringLiteral("emp_id = :party AND %1"))),
         QStringLiteral("dt")},
        {QStringLiteral("Return"), Side::Debit, purchaseReturns, QStringLiteral("dt")},
        {QStringLiteral("Payment"), Side::Debit, supplierPayments, QStringLiteral("Dt")}};
    b.balanceSide = Side::Credit;
    return b;
}

PartyLedger::Book PartyLedger::supplierEarlier()
{
    Book b = supplier();
    b.branches[2].select = supplierVouchers;
    b.byDate = false;
    return b;
}

PartyLedger::Book PartyLedger::buyer(bool olderWholesale)
{
    Book b;
    b.branches = {{QStringLiteral("Sale"), Side::Debit, olderWholesale ? olderWholesaleBills : saleBills,
                   QStringLiteral("dt")},
                  {QStringLiteral("Return"), Side::Credit,
                   olderWholesale ? olderWholesaleReturns : saleReturns, QStringLiteral("dt")},
                  {QStringLiteral("Return"), Side::Credit, olderSaleReturns, QStringLiteral("dt")},
                  {QStringLiteral("Payment"), Side::Credit, buyerReceipts, QStringLiteral("Dt")},
                  {QStringLiteral("Payment"), Side::Debit, buyerPayments, QStringLiteral("Dt")}};
    b.balanceSide = Side::Debit;
    b.emptyAmountIsZero = true;
    return b;
}

PartyLedger::PartyLedger(Book bk, QString name, QDate fromDay, QDate toDay)
    : book(std::move(bk)), party(std::move(name)), from(fromDay), to(toDay)
{
    // Each figure is rounded to whole rupees before it is added, as the ledger has always printed them.
    for (const Branch &b : book.branches) {
        const double before = rupees(branchSum(b, true));
        const double during = rupees(branchSum(b, false));
        const bool onBalanceSide = b.side == book.balanceSide;
        openingBalance += onBalanceSide ? before : -before;
        (b.side == Side::Debit ? debit : credit) += during;
    }
}

double PartyLedger::closing() const
{
    return book.balanceSide == Side::Credit ? openingBalance + credit - debit
                                            : openingBalance + debit - credit;
}

double PartyLedger::branchSum(const Branch &b, bool beforePeriod) const
{
    Sql::Binds binds{{QStringLiteral(":party"), party}};
    QString condition;
    if (beforePeriod) {
        condition = QStringLiteral("%1 < :fromDt").arg(b.dateColumn);
        binds.append({QStringLiteral(":fromDt"), ReportFrame::dayStart(from)});
    } else {
        condition = ReportFrame::periodCondition(b.dateColumn);
        binds.append(ReportFrame::periodBinds(from, to));
    }
    const QString sql = QStringLiteral("SELECT sum(amt) FROM (%1)").arg(b.select.arg(condition));
    return Sql::scalar(sql, binds).toDouble();
}

ReportRows PartyLedger::rows() const
{
    const QString empty = book.emptyAmountIsZero ? QStringLiteral("0") : QStringLiteral("NULL");
    QStringList parts;
    for (int i = 0; i < book.branches.size(); ++i) {
        const Branch &b = book.branches[i];
        const QString amount = QStringLiteral("amt");
        const QString cr = b.side == Side::Credit ? amount : empty;
        const QString dr = b.side == Side::Debit ? amount : empty;
        parts << QStringLiteral(
                     "SELECT '%1' AS type, doc_no, dt, %2 AS CrAmount, %3 AS Dramount, %4 AS kind FROM (%5)")
                     .arg(b.type, cr, dr, QString::number(i),
                          b.select.arg(ReportFrame::periodCondition(b.dateColumn)));
    }
    const QString order = book.byDate ? QStringLiteral("dt, kind, doc_no + 0, doc_no")
                                      : QStringLiteral("kind, dt, doc_no + 0, doc_no");
    const QString sql = QStringLiteral("SELECT type, doc_no, dt, CrAmount, Dramount FROM (%1) ORDER BY %2")
                            .arg(parts.join(QStringLiteral(" UNION ALL ")), order);
    Sql::Binds binds{{QStringLiteral(":party"), party}};
    binds.append(ReportFrame::periodBinds(from, to));
    QSqlQuery q = Sql::exec(sql, binds);
    return ReportRows::fromQuery(q);
}
