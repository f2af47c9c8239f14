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

QString grouped(const QString &type, const QString &vType, const QList<Source> &side, bool paid)
{
    return QStringLiteral(
               "SELECT '%1' AS type, '%2' AS v_type, dt, emp_id, doc_no, st_per, %3 AS Pstamt, %4 AS "
               "Sstamt FROM (%5) GROUP BY dt, emp_id, doc_no, BillKind, st_per")
        .arg(type, vType, paid ? QStringLiteral("sum(tax)") : QStringLiteral("0"),
             paid ? QStringLiteral("0") : QStringLiteral("sum(tax)"),
             TaxLines::lines(side, ReportFrame::periodCondition(QStringLiteral("dt"))));
}

double taxOf(const QList<Source> &side, const QString &condition, const Sql::Binds &binds)
{
    const QString sql =
        QStringLiteral("SELECT coalesce(sum(tax), 0) FROM (%1)").arg(TaxLines::lines(side, condition));
    return Sql::scalar(sql, binds).toDouble();
}
} // namespace

QString linesStatement()
{
    return grouped(QStringLiteral("Apurch"), QStringLiteral("Dr."), paidSide, true) +
           QStringLiteral(" UNION ALL ") +
           grouped(QStringLiteral("Sale"), QStringLiteral("Cr."), retailSide, false) +
           QStringLiteral(" UNION ALL ") +
           grouped(QStringLiteral("WholeSale"), QStringLiteral("Cr."), wholesaleSide, false) +
           QStringLiteral(" ORDER BY dt, type, doc_no, emp_id, st_per");
}

Totals totals(const QDate &from, const QDate &to)
{
    const QString before = QStringLiteral("dt < :fromDt");
    const Sql::Binds beforeBinds = {{QStringLiteral(":fromDt"), ReportFrame::dayStart(from)}};
    const QString within = ReportFrame::periodCondition(QStringLiteral("dt"));
    const Sql::Binds withinBinds = ReportFrame::periodBinds(from, to);

    Totals t;
    t.opening =
        BillArithmetic::toPaise(taxOf(paidSide, before, beforeBinds) - taxOf(retailSide, before, beforeBinds) -
                        taxOf(wholesaleSide, before, beforeBinds));
    t.paid = BillArithmetic::toPaise(taxOf(paidSide, within, withinBinds));
    t.received =
        BillArithmetic::toPaise(taxOf(retailSide, within, withinBinds) + taxOf(wholesaleSide, within, withinBinds));
    t.closing = BillArithmetic::toPaise(t.opening + t.paid - t.received);
    return t;
}

} // namespace TaxLedger
