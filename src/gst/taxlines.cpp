#include "taxlines.h"

#include "billing/billarithmetic.h"
#include "billing/billplan.h"

#include <QStringList>

namespace TaxLines
{
namespace
{
// -1 for a return, 1 for everything else.
const char *const sign = "(CASE WHEN EntryType = 'R' THEN -1.0 ELSE 1.0 END)";
const char *const billKind = "CASE WHEN EntryType = 'R' THEN 'Return' ELSE '' END";
// Estimates are entered as their own kind or billed with the type "Estimate".
const char *const notEstimate = "coalesce(EntryType, '') <> 'E' AND coalesce(type, '') <> 'Estimate'";
// A free sample (a purchase line of kind "S") is no purchase: nothing is paid for it, tax included.
const char *const notSample = "coalesce(EntryType, '') <> 'S'";
} // namespace

QList<Source> sources(GstRegisterKind kind)
{
    switch (kind) {
    case GstRegisterKind::Purchase:
        return {Source::Purchase};
    case GstRegisterKind::RetailSale:
        return {Source::Retail};
    case GstRegisterKind::WholeSale:
        return {Source::WholesaleLive, Source::WholesaleOld};
    }
    return {};
}

QList<Source> supplies()
{
    return {Source::Retail, Source::WholesaleLive, Source::WholesaleOld};
}

QString lines(Source source, const QString &dateCondition)
{
    QString kind, table, rate, tax, taxable, where;
    switch (source) {
    case Source::Purchase:
        kind = QStringLiteral("Purchase");
        table = QStringLiteral("purch");
        rate = QStringLiteral("st_per");
        tax = QStringLiteral("coalesce(st_amt, 0)");
        taxable = BillArithmetic::sqlTaxableValue(BillPlan::purchase());
        where = QLatin1String(notSample);
        break;
    case Source::Retail:
        // The retail price holds the tax: the taxable value is what is left of the line without it.
        kind = QStringLiteral("Retail");
        table = QStringLiteral("sale");
        rate = QStringLiteral("vat_per");
        tax = QStringLiteral("coalesce(vat_amt, 0)");
        taxable = BillArithmetic::sqlTaxableValue(BillPlan::retailSale());
        where = QStringLiteral("coalesce(SaleKind, '') <> 'Wholesale' AND ") + QLatin1String(notEstimate);
        break;
    case Source::WholesaleLive:
        kind = QStringLiteral("Wholesale");
        table = QStringLiteral("sale");
        rate = QStringLiteral("st_per");
        tax = QStringLiteral("coalesce(st_amt, 0)");
        taxable = BillArithmetic::sqlTaxableValue(BillPlan::wholesale());
        where = QStringLiteral("SaleKind = 'Wholesale' AND ") + QLatin1String(notEstimate);
        break;
    case Source::WholesaleOld:
        kind = QStringLiteral("WholesaleOld");
        table = QStringLiteral("WholeSale");
        rate = QStringLiteral("st_per");
        tax = QStringLiteral("coalesce(st_amt, 0)");
        taxable = BillArithmetic::sqlTaxableValue(BillPlan::oldestWholesale());
        where = QLatin1String(notEstimate);
        break;
    }
    if (!where.isEmpty()) where += QStringLiteral(" AND ");
    return QStringLiteral(
               "SELECT '%1' AS source, AutoNo AS lineNo, date(dt) AS dt, emp_id, doc_no, %2 AS BillKind, "
               "%3 AS st_per, %4 * %5 AS tax, %4 * (%6) AS taxable FROM %7 WHERE %8(%9)")
        .arg(kind, QLatin1String(billKind), rate, QLatin1String(sign), tax, taxable, table, where,
             dateCondition);
}

QString lines(const QList<Source> &list, const QString &dateCondition)
{
    QStringList parts;
    for (Source s : list)
        parts << lines(s, dateCondition);
    return parts.join(QStringLiteral(" UNION ALL "));
}

QString bills(GstRegisterKind kind, const QString &dateCondition)
{
    return QStringLiteral(
               "SELECT dt, emp_id, doc_no, BillKind, st_per, sum(tax) AS stamt1, sum(taxable) AS sumamt, "
               "sum(tax) + sum(taxable) AS TotalAmt FROM (%1) WHERE st_per = :rate "
               "GROUP BY dt, emp_id, doc_no, BillKind, st_per")
        .arg(lines(sources(kind), dateCondition));
}

std::optional<double> typedRate(const QString &text)
{
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return rate;
}

} // namespace TaxLines
