#include "taxlines.h"

#include "billing/billarithmetic.h"
#include "billing/billplan.h"
#include "core/stockbooks.h"

#include <QStringList>

namespace TaxLines
{
namespace
{
// Which lines count, and how, is the books' one rule (StockBooks): an estimate is no supply, a free sample
// no purchase, and a return counts against the bills of its side.
QString billKind()
{
    return QStringLiteral("CASE WHEN %1 THEN 'Return' ELSE '' END").arg(StockBooks::isReturn());
}
} // namespace

QString kindOf(Source source)
{
    switch (source) {
    case Source::Purchase:
        return QStringLiteral("Purchase");
    case Source::Retail:
        return QStringLiteral("Retail");
    case Source::WholesaleLive:
        return QStringLiteral("Wholesale");
    case Source::WholesaleOld:
        return QStringLiteral("WholesaleOld");
    }
    return {};
}

QString tableOf(Source source)
{
    switch (source) {
    case Source::Purchase:
        return QStringLiteral("purch");
    case Source::Retail:
    case Source::WholesaleLive:
        return QStringLiteral("sale");
    case Source::WholesaleOld:
        return QStringLiteral("WholeSale");
    }
    return {};
}

QList<Source> supplies()
{
    return {Source::Retail, Source::WholesaleLive, Source::WholesaleOld};
}

namespace
{
// The rows of `lines`, with `more` (columns of the line, each with its name) after them.
QString linesWith(Source source, const QString &dateCondition, const QString &more)
{
    const QString kind = kindOf(source), table = tableOf(source);
    QString rate, tax, taxable, net, where;
    switch (source) {
    case Source::Purchase:
        rate = QStringLiteral("st_per");
        tax = QStringLiteral("coalesce(st_amt, 0)");
        taxable = BillArithmetic::sqlTaxableValue(BillPlan::purchase());
        where = StockBooks::isCounted(table);
        break;
    case Source::Retail:
        // The retail price holds the tax: the taxable value is what is left of the line without it.
        rate = QStringLiteral("vat_per");
        tax = QStringLiteral("coalesce(vat_amt, 0)");
        taxable = BillArithmetic::sqlTaxableValue(BillPlan::retailSale());
        // The counter's bill adds its lines' nets as they come and shows the sum to the paisa.
        net = BillArithmetic::sqlAmountLessDiscount(BillPlan::retailSale());
        where = QStringLiteral("coalesce(SaleKind, '') <> 'Wholesale' AND ") + StockBooks::isCounted(table);
        break;
    case Source::WholesaleLive:
        rate = QStringLiteral("st_per");
        tax = QStringLiteral("coalesce(st_amt, 0)");
        taxable = BillArithmetic::sqlTaxableValue(BillPlan::wholesale());
        where = QStringLiteral("SaleKind = 'Wholesale' AND ") + StockBooks::isCounted(table);
        break;
    case Source::WholesaleOld:
        rate = QStringLiteral("st_per");
        tax = QStringLiteral("coalesce(st_amt, 0)");
        taxable = BillArithmetic::sqlTaxableValue(BillPlan::oldestWholesale());
        where = StockBooks::isCounted(table);
        break;
    }
    // A bill with the tax on top shows each line's taxable value and tax to the paisa.
    if (net.isEmpty())
        net = QStringLiteral("%1 + %2").arg(BillArithmetic::sqlToPaise(taxable),
                                            BillArithmetic::sqlToPaise(tax));
    if (!where.isEmpty()) where += QStringLiteral(" AND ");
    return QStringLiteral(
               "SELECT '%1' AS source, AutoNo AS lineNo, date(dt) AS dt, emp_id, doc_no, %2 AS BillKind, "
               "%3 AS st_per, %4 * %5 AS tax, %4 * (%6) AS taxable, %4 * (%7) AS net%8 FROM %9 WHERE "
               "%10(%11)")
        .arg(kind, billKind(), rate, StockBooks::sign(), tax, taxable, net, more, table)
        .arg(where, dateCondition);
}
} // namespace

QString lines(Source source, const QString &dateCondition)
{
    return linesWith(source, dateCondition, QString());
}

QString lines(const QList<Source> &list, const QString &dateCondition)
{
    QStringList parts;
    for (Source s : list)
        parts << lines(s, dateCondition);
    return parts.join(QStringLiteral(" UNION ALL "));
}

QString billsAtRates(const QList<Source> &list, const QString &dateCondition, const QString &rowCondition,
                     Figures figures)
{
    // The tax: each line's to the paisa, then added; the sum of whole paise is taken to the paisa once more
    // only to shed the binary noise of the adding.
    const QString tax = BillArithmetic::sqlToPaise(
        QStringLiteral("sum(%1)").arg(BillArithmetic::sqlToPaise(QStringLiteral("tax"))));
    const QString bill = QStringLiteral("source, dt, emp_id, doc_no, BillKind");
    const QString where = rowCondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rowCondition;
    if (figures == Figures::TaxAndBillNet)
        return QStringLiteral(
                   "SELECT * FROM (SELECT %1, st_per, NULL AS taxable, tax, lineNo, CASE WHEN row_number() "
                   "OVER "
                   "bill = 1 THEN %2 END AS billNet FROM (SELECT %1, st_per, %3 AS tax, sum(net) AS net, "
                   "min(lineNo) AS lineNo FROM (%4) GROUP BY %1, st_per) WINDOW bill AS (PARTITION BY %1 "
                   "ORDER BY "
                   "st_per ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING))%5")
            .arg(bill, BillArithmetic::sqlToPaise(QStringLiteral("sum(net) OVER bill")), tax,
                 lines(list, dateCondition), where);
    if (figures == Figures::TaxOnly)
        return QStringLiteral(
                   "SELECT %1, st_per, NULL AS taxable, tax, lineNo FROM ("
                   "SELECT %1, st_per, %2 AS tax, min(lineNo) AS lineNo FROM (%3) GROUP BY %1, st_per)%4")
            .arg(bill, tax, lines(list, dateCondition),
                 rowCondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rowCondition);
    // The taxable value: what the bill comes to at the rate less that tax. The bill's nets at its rates
    // are taken to the paisa so that they add up to the bill's total as it shows it (its lines' nets added,
    // then to the paisa), so the rates' taxable values and tax add up to the bill.
    const QString shown =
        BillArithmetic::sqlPartToPaise(QStringLiteral("net"), bill, QStringLiteral("st_per"));
    return QStringLiteral("SELECT %1, st_per, %2 AS taxable, tax, lineNo FROM ("
                          "SELECT %1, st_per, tax, lineNo, %3 AS shown FROM ("
                          "SELECT %1, st_per, %4 AS tax, sum(net) AS net, min(lineNo) AS lineNo "
                          "FROM (%5) GROUP BY %1, st_per))%6")
        .arg(bill, BillArithmetic::sqlToPaise(QStringLiteral("shown - tax")), shown, tax,
             lines(list, dateCondition),
             rowCondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rowCondition);
}

QString taxOfBills(const QList<Source> &list, const QString &dateCondition)
{
    // Each line's tax to the paisa as `billsAtRates` takes it, counted in whole paise so that millions of
    // lines add up exactly. One sum per source, each over that source's lines alone, so that SQLite reads
    // only the columns the tax needs (for a table whose index holds them, the index alone).
    const QString paise = QStringLiteral("CAST(round(100 * %1) AS INTEGER)")
                              .arg(BillArithmetic::sqlToPaise(QStringLiteral("tax")));
    QStringList parts;
    for (Source s : list)
        parts << QStringLiteral("SELECT sum(%1) AS paise FROM (%2)").arg(paise, lines(s, dateCondition));
    return QStringLiteral("SELECT coalesce(sum(paise), 0) AS paise FROM (%1)")
        .arg(parts.join(QStringLiteral(" UNION ALL ")));
}

QString taxableOfBills(const QList<Source> &list, const QString &dateCondition)
{
    // Each bill's taxable value at a rate is to the paisa: counted in whole paise, they add up exactly.
    return QStringLiteral("SELECT coalesce(sum(CAST(round(100 * taxable) AS INTEGER)), 0) / 100.0 AS taxable "
                          "FROM (%1)")
        .arg(billsAtRates(list, dateCondition));
}

QString medicineShares(const QList<Source> &list, const QString &dateCondition)
{
    const QString bill = QStringLiteral("source, dt, emp_id, doc_no, BillKind");
    const QString rate = bill + QStringLiteral(", st_per");
    QStringList parts;
    for (Source s : list)
        parts << linesWith(s, dateCondition, QStringLiteral(", item_nm"));
    // Each medicine's lines at a rate of a bill (its name in any letter case): their taxable values, their
    // nets and their tax, each line's to the paisa as `billsAtRates` takes it.
    const QString medicines =
        QStringLiteral("SELECT %1, item_nm, sum(taxable) AS lines, sum(net) AS net, sum(%2) AS tax FROM "
                       "(%3) GROUP BY %1, item_nm COLLATE NOCASE")
            .arg(rate, BillArithmetic::sqlToPaise(QStringLiteral("tax")),
                 parts.join(QStringLiteral(" UNION ALL ")));
    // Beside each, the bill's lines at that rate added up as `billsAtRates` adds them: the medicines of a
    // bill at a rate are the rows of one partition, as its lines are of one group there. One pass of windows
    // over the medicines, never a join of them to their bills, which SQLite would make by a scan of every
    // bill for each medicine.
    const QString atRate =
        QStringLiteral(
            "SELECT *, sum(lines) OVER r AS linesAtRate, sum(abs(lines)) OVER r AS sizeAtRate, "
            "row_number() OVER (r ORDER BY item_nm) AS n, sum(net) OVER r AS rateNet, %1 AS rateTax "
            "FROM (%2) WINDOW r AS (PARTITION BY %3)")
            .arg(BillArithmetic::sqlToPaise(QStringLiteral("sum(tax) OVER r")), medicines, rate);
    // The bill's taxable value at each rate as the registers show it, worked out on each rate's first
    // medicine: the first medicines of a bill's rates are one partition, a row a rate, as the bill's rates
    // are in `billsAtRates`. Then handed to every medicine of the rate.
    const QString first =
        QStringLiteral("SELECT *, CASE WHEN n = 1 THEN %1 END AS first FROM (%2)")
            .arg(BillArithmetic::sqlToPaise(
                     QStringLiteral("%1 - rateTax")
                         .arg(BillArithmetic::sqlPartToPaise(QStringLiteral("rateNet"),
                                                             bill + QStringLiteral(", n = 1"),
                                                             QStringLiteral("st_per")))),
                 atRate);
    const QString beside =
        QStringLiteral("SELECT *, max(first) OVER (PARTITION BY %1) AS whole FROM (%2)").arg(rate, first);
    // Each medicine's part: its own lines, and of the bill's rounding at the rate (the whole less the
    // lines) a share as large as its lines' (all of it to the first where the lines come to nothing), then
    // to the paisa so that the parts add up to the whole. The rounding is shared by the size of the lines,
    // never the whole by their sum: lines of both signs that nearly cancel would give a tiny divisor.
    const QString part = QStringLiteral(
        "lines + (whole - linesAtRate) * CASE WHEN sizeAtRate <> 0 THEN abs(lines) / sizeAtRate "
        "WHEN n = 1 THEN 1.0 ELSE 0.0 END");
    return QStringLiteral("SELECT %1, item_nm, %2 AS taxable FROM (SELECT *, %3 AS part FROM (%4))")
        .arg(rate, BillArithmetic::sqlPartToPaise(QStringLiteral("part"), rate, QStringLiteral("item_nm")),
             part, beside);
}

QString bills(const QList<Source> &list, const QString &dateCondition)
{
    return QStringLiteral("SELECT dt, emp_id, doc_no, BillKind, st_per, tax AS stamt1, taxable AS sumamt, "
                          "%1 AS TotalAmt FROM (%2)")
        .arg(BillArithmetic::sqlToPaise(QStringLiteral("tax + taxable")),
             billsAtRates(list, dateCondition, QStringLiteral("st_per = :rate")));
}

std::optional<double> typedRate(const QString &text)
{
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return rate;
}

} // namespace TaxLines
