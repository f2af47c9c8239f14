#include "partyledger.h"

#include "billing/billarithmetic.h"
#include "billing/billbook.h"
#include "core/sql.h"
#include "core/stockbooks.h"
#include "reports/frame/reportframe.h"

namespace
{
const char *const purchaseBills = R"(
SELECT doc_no, dt, amt FROM (%1))";
const char *const supplierPayments = R"(
SELECT '' AS doc_no, Dt AS dt, Net_Amount AS amt FROM DayBook
WHERE AccountHead = :party AND category = 'Vendor' AND V_Type = 'Dr' AND %1)";
const char *const supplierVouchers = R"(
SELECT '' AS doc_no, Dt AS dt, Net_Amount AS amt FROM DayBook
WHERE AccountHead = :party AND category = 'Vendor' AND %1)";

// A sale bill, or a sale return, once at what its book says it comes to: the lines of the buyer's bills
// in either book of `sale`, read through the books' one working of a bill's total. Which lines are a bill's
// and which a return's is the books' one rule (StockBooks): an estimate is neither.
QString saleBillLines()
{
    return QStringLiteral("emp_id = :party AND ") + StockBooks::isBill(QStringLiteral("sale")) +
           QStringLiteral(" AND %1");
}
QString saleReturnLines()
{
    return QStringLiteral("emp_id = :party AND ") + StockBooks::isCounted(QStringLiteral("sale")) +
           QStringLiteral(" AND ") + StockBooks::isReturn() + QStringLiteral(" AND %1");
}
// The oldest wholesale table's bills and returns (`lines`), each once at the total every line of it carries.
QString olderWholesale(const QString &lines)
{
    return QStringLiteral(
               "SELECT doc_no, dt, max(net_amt) AS amt FROM WholeSale WHERE emp_id = :party AND ") +
           lines + QStringLiteral(" AND %1 GROUP BY doc_no, dt");
}
QString olderWholesaleBills()
{
    return olderWholesale(StockBooks::isBill(QStringLiteral("WholeSale")));
}
QString olderWholesaleReturns()
{
    return olderWholesale(StockBooks::isCounted(QStringLiteral("WholeSale")) + QStringLiteral(" AND ") +
                          StockBooks::isReturn());
}
const char *const olderSaleReturns = R"(
SELECT doc_no, dt, max(net_amt) AS amt FROM saleret WHERE emp_id = :party AND %1 GROUP BY doc_no, dt)";
// A buyer's receipt (Cr) lowers what the buyer owes; money paid out to the buyer (Dr) adds to it.
const char *const buyerReceipts = R"(
SELECT '' AS doc_no, Dt AS dt, Net_Amount AS amt FROM DayBook
WHERE AccountHead = :party AND category = 'Party' AND V_Type = 'Cr' AND %1)";
const char *const buyerPayments = R"(
SELECT '' AS doc_no, Dt AS dt, Net_Amount AS amt FROM DayBook
WHERE AccountHead = :party AND category = 'Party' AND V_Type = 'Dr' AND %1)";

// A purchase bill once, however many lines it has, at the total the purchase book reads for it, with the
// bill's round-off added and its special discount taken off (0 where the bill has none).
const char *const payableBillsSql = R"(
SELECT b.doc_no AS doc_no, b.dt AS dt, b.emp_id AS emp_id,
       b.total + coalesce((SELECT r.Amt FROM PurchRound r
                           WHERE r.doc_no = b.doc_no AND r.Dt = b.dt AND r.emp_id = b.emp_id LIMIT 1), 0)
               - coalesce((SELECT d.Amt FROM PurchSplDisc d
                           WHERE d.doc_no = b.doc_no AND d.Dt = b.dt AND d.emp_id = b.emp_id LIMIT 1), 0) AS amt
FROM (%1) b)";
const char *const purchaseReturnsSql = R"(
SELECT doc_no, dt, emp_id, total AS amt FROM (%1))";
// A return to a supplier kept in the older return table: once, at the total every line of it carries.
const char *const olderPurchaseReturnsSql = R"(
SELECT doc_no, dt, emp_id, max(net_amt) AS amt FROM purchret WHERE %1 GROUP BY doc_no, dt, emp_id)";

using Side = PartyLedger::Side;

// A branch of the sale bills (or returns) whose lines meet `lines` (its date condition as %1).
PartyLedger::Branch saleBranch(const QString &type, Side side, const QString &lines)
{
    const BillBook::Statement bills =
        BillBook::billTotals({BillPlan::retailSale(), BillPlan::wholesale()}, lines);
    return {type, side, QStringLiteral("SELECT doc_no, dt, total AS amt FROM (%1)").arg(bills.sql),
            QStringLiteral("dt"), bills.binds};
}

// What a kind of entry comes to over the rows `select` gives: each amount to the paisa, as its row prints
// it, counted in whole paise, so the sum is exact.
const char *const paiseOfRows = R"(
SELECT coalesce(sum(CAST(round(100 * %1) AS INTEGER)), 0) FROM (%2))";
} // namespace

BillBook::Statement PartyLedger::payableBills(const QString &condition)
{
    BillBook::Statement bills =
        BillBook(BillPlan::purchase()).billTotals(QStringLiteral("EntryType = 'P' AND ") + condition);
    bills.sql = QString::fromLatin1(payableBillsSql).arg(bills.sql);
    return bills;
}

BillBook::Statement PartyLedger::purchaseReturns(const QString &condition)
{
    BillBook::Statement returns =
        BillBook(BillPlan::purchase()).billTotals(QStringLiteral("EntryType = 'R' AND ") + condition);
    returns.sql = QString::fromLatin1(purchaseReturnsSql).arg(returns.sql);
    return returns;
}

QString PartyLedger::olderPurchaseReturns(const QString &condition)
{
    return QString::fromLatin1(olderPurchaseReturnsSql).arg(condition);
}

PartyLedger::Book PartyLedger::supplier()
{
    const BillBook::Statement bills = payableBills(QStringLiteral("emp_id = :party AND %1"));
    const BillBook::Statement returns = purchaseReturns(QStringLiteral("emp_id = :party AND %1"));
    Book b;
    b.branches = {{QStringLiteral("Purchase"), Side::Credit,
                   QString::fromLatin1(purchaseBills).arg(bills.sql), QStringLiteral("dt"), bills.binds},
                  {QStringLiteral("Return"), Side::Debit, QString::fromLatin1(purchaseBills).arg(returns.sql),
                   QStringLiteral("dt"), returns.binds},
                  {QStringLiteral("Return"), Side::Debit,
                   QString::fromLatin1(purchaseBills)
                       .arg(olderPurchaseReturns(QStringLiteral("emp_id = :party AND %1"))),
                   QStringLiteral("dt")},
                  {QStringLiteral("Payment"), Side::Debit, supplierPayments, QStringLiteral("Dt")}};
    b.balanceSide = Side::Credit;
    return b;
}

PartyLedger::Book PartyLedger::supplierEarlier()
{
    Book b = supplier();
    b.branches.last().select = supplierVouchers;
    b.byDate = false;
    return b;
}

PartyLedger::Book PartyLedger::buyer(bool olderWholesale)
{
    Book b;
    b.branches = {olderWholesale ? Branch{QStringLiteral("Sale"), Side::Debit, olderWholesaleBills(),
                                          QStringLiteral("dt")}
                                 : saleBranch(QStringLiteral("Sale"), Side::Debit, saleBillLines()),
                  olderWholesale ? Branch{QStringLiteral("Return"), Side::Credit, olderWholesaleReturns(),
                                          QStringLiteral("dt")}
                                 : saleBranch(QStringLiteral("Return"), Side::Credit, saleReturnLines()),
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
    // The balance the ledger of the days before would close at: every entry before the period as its row
    // prints, to the paisa, added up, so one period's page opens where the page of the days before it ends.
    qint64 paise = 0;
    for (const Branch &b : book.branches) {
        const qint64 before = paiseBefore(b);
        paise += b.side == book.balanceSide ? before : -before;
    }
    openingBalance = BillArithmetic::toPaise(double(paise) / 100);
}

double PartyLedger::closing(double debitTotal, double creditTotal) const
{
    return book.balanceSide == Side::Credit ? openingBalance + creditTotal - debitTotal
                                            : openingBalance + debitTotal - creditTotal;
}

qint64 PartyLedger::paiseBefore(const Branch &b) const
{
    Sql::Binds binds = Sql::Binds{{QStringLiteral(":party"), party}} + b.binds;
    binds.append({QStringLiteral(":fromDt"), ReportFrame::dayStart(from)});
    const QString before = QStringLiteral("%1 < :fromDt").arg(b.dateColumn);
    const QString sql = QString::fromLatin1(paiseOfRows)
                            .arg(BillArithmetic::sqlToPaise(QStringLiteral("amt")), b.select.arg(before));
    return Sql::scalar(sql, binds).toLongLong();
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
    const QString order = (book.byDate ? QStringLiteral("dt, kind, %1") : QStringLiteral("kind, dt, %1"))
                              .arg(ReportFrame::byBillNumber());
    const QString sql = QStringLiteral("SELECT type, doc_no, dt, CrAmount, Dramount FROM (%1) ORDER BY %2")
                            .arg(parts.join(QStringLiteral(" UNION ALL ")), order);
    Sql::Binds binds{{QStringLiteral(":party"), party}};
    binds.append(ReportFrame::periodBinds(from, to));
    for (const Branch &b : book.branches)
        binds += b.binds;
    QSqlQuery q = Sql::exec(sql, binds);
    return ReportRows::fromQuery(q);
}
