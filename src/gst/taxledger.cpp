#include "taxledger.h"
#include "billing/taxbybill.h"
#include "billing/taxlines.h"

#include "billing/billarithmetic.h"
#include "core/apperror.h"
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

// Where the bills' tax at each rate is read from: the kept rows when the file keeps them (brought up to
// date first), else the lines themselves, as also when they cannot be brought up to date (a file opened
// read-only). Both give the same rows and figures.
struct Bills {
    bool kept = TaxByBill::upToDate();

    QString atRates(const QList<Source> &side, const QString &condition) const
    {
        return kept ? TaxByBill::billsAtRates(side, condition)
                    : TaxLines::billsAtRates(side, condition, QString(), TaxLines::Figures::TaxOnly);
    }
    QString tax(const QList<Source> &side, const QString &condition) const
    {
        return kept ? TaxByBill::taxOfBills(side, condition) : TaxLines::taxOfBills(side, condition);
    }
};

// A ledger line per bill and rate, its tax that of the bill at the rate as the bill shows it.
QString grouped(const Bills &bills, const QString &type, const QString &vType, const QList<Source> &side,
                bool paid, const QString &condition)
{
    const QString tax = QStringLiteral("tax");
    return QStringLiteral("SELECT '%1' AS type, '%2' AS v_type, dt, emp_id, doc_no, st_per, %3 AS Pstamt, "
                          "%4 AS Sstamt FROM (%5)")
        .arg(type, vType, paid ? tax : QStringLiteral("0"), paid ? QStringLiteral("0") : tax,
             bills.atRates(side, condition));
}

QString ledgerLines(const Bills &bills, const QString &condition)
{
    return grouped(bills, QStringLiteral("Apurch"), QStringLiteral("Dr."), paidSide, true, condition) +
           QStringLiteral(" UNION ALL ") +
           grouped(bills, QStringLiteral("Sale"), QStringLiteral("Cr."), retailSide, false, condition) +
           QStringLiteral(" UNION ALL ") +
           grouped(bills, QStringLiteral("WholeSale"), QStringLiteral("Cr."), wholesaleSide, false,
                   condition);
}

// The paid and the received tax of the ledger lines whose dates meet the condition, each the sum of
// those lines as they print: the sum of their bills' tax at each rate, in whole paise.
std::pair<double, double> sums(const Bills &bills, const QString &condition, const Sql::Binds &binds)
{
    const auto row = Sql::firstRow(
        QStringLiteral("SELECT (%1), (%2)")
            .arg(bills.tax(paidSide, condition), bills.tax(retailSide + wholesaleSide, condition)),
        binds);
    if (!row) return {0, 0};
    return {BillArithmetic::toPaise(double(row->value(0).toLongLong()) / 100.0),
            BillArithmetic::toPaise(double(row->value(1).toLongLong()) / 100.0)};
}

QString linesStatement(const Bills &bills)
{
    return QStringLiteral("SELECT * FROM (%1) ORDER BY %2")
        .arg(ledgerLines(bills, ReportFrame::periodCondition(QStringLiteral("dt"))),
             TaxByBill::ledgerOrder(QStringLiteral("type")));
}
} // namespace

QString linesStatement()
{
    return linesStatement(Bills());
}

QString linesStatement(const QDate &from, const QDate &to)
{
    const Bills bills;
    const QString period = ReportFrame::periodCondition(QStringLiteral("dt"));
    if (!bills.kept || TaxByBill::linesNotKept(period, ReportFrame::periodBinds(from, to)))
        return linesStatement(bills);
    // Every line of the period is in the kept rows: they are read from their ledger index in the ledger's
    // order, none sorted, the same rows and figures as the lines grouped afresh.
    const QString side = TaxByBill::ledgerSide();
    return QStringLiteral(
               "SELECT %1 AS type, CASE WHEN source = 'Purchase' THEN 'Dr.' ELSE 'Cr.' END AS v_type, dt, "
               "emp_id, doc_no, st_per, CASE WHEN source = 'Purchase' THEN tax ELSE 0 END AS Pstamt, "
               "CASE WHEN source = 'Purchase' THEN 0 ELSE tax END AS Sstamt FROM TaxByBill WHERE %2 "
               "ORDER BY %3")
        .arg(side, period, TaxByBill::ledgerOrder(side));
}

Totals totals(const QDate &from, const QDate &to)
{
    const Bills bills;
    const auto [paidBefore, receivedBefore] = sums(
        bills, QStringLiteral("dt < :fromDt"), {{QStringLiteral(":fromDt"), ReportFrame::dayStart(from)}});
    const auto [paid, received] =
        sums(bills, ReportFrame::periodCondition(QStringLiteral("dt")), ReportFrame::periodBinds(from, to));
    Totals t;
    t.opening = BillArithmetic::toPaise(paidBefore - receivedBefore);
    t.paid = paid;
    t.received = received;
    t.closing = BillArithmetic::toPaise(t.opening + t.paid - t.received);
    return t;
}

} // namespace TaxLedger
