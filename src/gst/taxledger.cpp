#include "taxledger.h"
#include "taxlines.h"

#include "billing/billarithmetic.h"
#include "core/sql.h"
#include "reports/frame/reportframe.h"

namespace TaxLedger
{
namespace
{
using TaxLines::Source;

const QList<Source> paidSide = {Source::Purchase};
const QList<Source> retailSide = {Source::Retail};
const QList<Source> wholesaleSide = {Source::WholesaleLive, Source::WholesaleOld};

// A ledger line per bill and rate, its tax that of the bill at the rate as the bill shows it.
QString grouped(const QString &type, const QString &vType, const QList<Source> &side, bool paid,
                const QString &condition)
{
    const QString tax = QStringLiteral("tax");
    return QStringLiteral("SELECT '%1' AS type, '%2' AS v_type, dt, emp_id, doc_no, st_per, %3 AS Pstamt, "
                          "%4 AS Sstamt FROM (%5)")
        .arg(type, vType, paid ? tax : QStringLiteral("0"), paid ? QStringLiteral("0") : tax,
             TaxLines::billsAtRates(side, condition, QString(), TaxLines::Figures::TaxOnly));
}

QString ledgerLines(const QString &condition)
{
    return grouped(QStringLiteral("Apurch"), QStringLiteral("Dr."), paidSide, true, condition) +
           QStringLiteral(" UNION ALL ") +
           grouped(QStringLiteral("Sale"), QStringLiteral("Cr."), retailSide, false, condition) +
           QStringLiteral(" UNION ALL ") +
           grouped(QStringLiteral("WholeSale"), QStringLiteral("Cr."), wholesaleSide, false, condition);
}

// The paid and the received tax of the ledger lines whose dates meet the condition, each the sum of
// those lines as they print: the sum of their bills' tax at each rate, in whole paise.
std::pair<double, double> sums(const QString &condition, const Sql::Binds &binds)
{
    const auto row = Sql::firstRow(QStringLiteral("SELECT (%1), (%2)")
                                       .arg(TaxLines::taxOfBills(paidSide, condition),
                                            TaxLines::taxOfBills(retailSide + wholesaleSide, condition)),
                                   binds);
    if (!row) return {0, 0};
    return {BillArithmetic::toPaise(double(row->value(0).toLongLong()) / 100.0),
            BillArithmetic::toPaise(double(row->value(1).toLongLong()) / 100.0)};
}
} // namespace

QString linesStatement()
{
    return QStringLiteral("SELECT * FROM (%1) ORDER BY dt, type, %2, emp_id, st_per")
        .arg(ledgerLines(ReportFrame::periodCondition(QStringLiteral("dt"))), ReportFrame::byBillNumber());
}

Totals totals(const QDate &from, const QDate &to)
{
    const auto [paidBefore, receivedBefore] =
        sums(QStringLiteral("dt < :fromDt"), {{QStringLiteral(":fromDt"), ReportFrame::dayStart(from)}});
    const auto [paid, received] =
        sums(ReportFrame::periodCondition(QStringLiteral("dt")), ReportFrame::periodBinds(from, to));
    Totals t;
    t.opening = BillArithmetic::toPaise(paidBefore - receivedBefore);
    t.paid = paid;
    t.received = received;
    t.closing = BillArithmetic::toPaise(t.opening + t.paid - t.received);
    return t;
}

} // namespace TaxLedger
