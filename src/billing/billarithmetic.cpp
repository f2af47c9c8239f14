#include "billarithmetic.h"
#include "billplan.h"
#include "packunits.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BillArithmetic {

double toPaise(double figure)
{
    return Numbers::round2(figure);
}

double sumAsShown(const QList<double> &figures)
{
    double sum = 0;
    for (double f : figures)
        sum += toPaise(f);
    // Whole paise added in binary carry noise; the total is itself a figure to the paisa.
    return toPaise(sum);
}

double toRupees(double figure)
{
    return Numbers::roundTo(figure, 0);
}

double toPlaces(double figure, int places)
{
    return places < 0 ? figure : Numbers::roundTo(figure, places);
}

QString plainText(double figure)
{
    // Fifteen significant figures, as the shop's figures have always been written out; a figure too large
    // or too small for them is written in full rather than with an exponent.
    if (!std::isfinite(figure)) return QStringLiteral("0");
    QString s = QString::number(figure, 'g', 15);
    if (s.contains('e')) {
        s = QString::number(figure, 'f', 10);
        if (s.contains('.')) {
            while (s.endsWith('0'))
                s.chop(1);
            if (s.endsWith('.')) s.chop(1);
        }
    }
    if (s == "-0") s = "0";
    return s;
}

QString boxText(double figure)
{
    return plainText(toPaise(figure));
}

double priceLessTax(double price, double taxPer)
{
    return toPaise(price * 100 / (taxPer + 100));
}

double stockQty(const QString &pack, double qty)
{
    return PackUnits::leadingNumber(pack) * qty;
}

Line inPrice(double amount, double discPer, double taxPer)
{
    // The order of the operations is that of the finish's statements: the same doubles come out.
    Line l;
    l.amount = amount;
    l.discount = discount(amount, discPer);
    l.tax = taxInPrice(amount - l.discount, taxPer);
    l.net = amount - l.discount;
    return l;
}

std::optional<Line> inPriceLoose(double rate, double unitsPerPack, double qty, double discPer, double taxPer)
{
    if (unitsPerPack == 0) return std::nullopt;
    return inPrice(toPaise(looseAmount(rate, unitsPerPack, qty)), discPer, taxPer);
}

Line addedAtCounter(const BillPlan &plan, double qty, double amount, double discPer, double discGiven,
                    double taxPer, double taxGiven)
{
    Line l;
    l.amount = amount;
    l.discount = discGiven;
    l.tax = taxGiven;
    if (qty > 0 || !plan.returnedLinesKeepTax) {
        l.discount = toPaise(discount(amount, discPer));
        l.tax = toPaise(taxAdded(amount - l.discount, taxPer));
    }
    l.net = toPlaces(amount - l.discount + l.tax, plan.lineNetPlaces);
    return l;
}

double billTotal(const BillPlan &plan, const QString &kind, double amounts, double discounts, double taxes)
{
    const double total = amounts - discounts + taxes;
    return !plan.roundedKind.isEmpty() && kind == plan.roundedKind ? toRupees(total) : total;
}

TaxHalves taxHalves(double tax)
{
    const double shown = toPaise(tax);
    const double cgst = toPaise(shown / 2);
    return {cgst, toPaise(shown - cgst)};
}

TaxHalves billTaxHalves(const QList<double> &taxAtRates)
{
    // Counted in whole paise, so that no binary noise builds up over the rates.
    long long cgst = 0, sgst = 0;
    for (double tax : taxAtRates) {
        const TaxHalves h = taxHalves(tax);
        cgst += std::llround(h.cgst * 100);
        sgst += std::llround(h.sgst * 100);
    }
    return {toPaise(double(cgst) / 100), toPaise(double(sgst) / 100)};
}

QList<TaxHalves> lineTaxHalves(const QList<double> &lineTaxes)
{
    QList<double> halfOfEach;
    for (double tax : lineTaxes)
        halfOfEach << toPaise(tax) / 2;
    const QList<double> central = partsToPaise(halfOfEach);
    QList<TaxHalves> out;
    for (qsizetype i = 0; i < lineTaxes.size(); ++i)
        out.append({central[i], toPaise(toPaise(lineTaxes[i]) - central[i])});
    return out;
}

QList<double> partsToPaise(const QList<double> &parts)
{
    QList<double> shown;
    double whole = 0;
    for (double p : parts) {
        shown << toPaise(p);
        whole += p;
    }
    // Whole paise left over (positive) or taken too many (negative) by rounding each part on its own.
    const double shownSum = std::accumulate(shown.begin(), shown.end(), 0.0);
    long long left = std::llround((toPaise(whole) - shownSum) * 100);
    if (left == 0) return shown;
    QList<int> order(parts.size());
    std::iota(order.begin(), order.end(), 0);
    // How far rounding moved each part down (positive) or up (negative), in millionths of a paisa, so that
    // two parts that moved alike are alike whatever binary noise their adding left.
    auto moved = [&](int i) { return std::llround((parts[i] - shown[i]) * 1e8); };
    const double step = left > 0 ? 0.01 : -0.01;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return left > 0 ? moved(a) > moved(b) : moved(a) < moved(b);
    });
    for (int i = 0; left != 0 && i < order.size(); ++i, left += left > 0 ? -1 : 1)
        shown[order[i]] = toPaise(shown[order[i]] + step);
    return shown;
}

bool discountAllowed(double discPer, double discAmt, double amount)
{
    if (!std::isfinite(discPer) || !std::isfinite(discAmt)) return false;
    if (discPer < 0 || discPer > 100) return false;
    // A discount takes away from the line, never adds to it: a sale's discount is not below 0, a
    // return's not above it.
    if (discAmt != 0 && (discAmt < 0) != (amount < 0)) return false;
    // A paisa's worth of binary noise is no discount above the amount.
    return std::abs(discAmt) <= std::abs(amount) + 1e-9;
}

// The SQL forms keep the C++ forms' order of operations, so SQLite's doubles come out the same.
QString sqlAmount(const QString &qty, const QString &rate)
{
    return qty + " * " + rate;
}

QString sqlLooseAmount(const QString &rate, const QString &unitsPerPack, const QString &qty)
{
    return rate + " / " + unitsPerPack + " * " + qty;
}

QString sqlDiscount(const QString &base, const QString &discPer)
{
    return "(" + base + ") * " + discPer + " / 100.0";
}

QString sqlTaxAdded(const QString &taxable, const QString &taxPer)
{
    return "(" + taxable + ") * " + taxPer + " / 100.0";
}

QString sqlTaxInPrice(const QString &priced, const QString &taxPer)
{
    return "(" + priced + ") * 100.0 / (100.0 + " + taxPer + ") * " + taxPer + " / 100.0";
}

QString sqlNet(const QString &amount, const QString &discount, const QString &tax)
{
    return amount + " - " + discount + (tax.isEmpty() ? QString() : " + " + tax);
}

QString sqlToPaise(const QString &figure)
{
    return "round2(" + figure + ")";
}

QString sqlToRupees(const QString &figure)
{
    return "round(" + figure + ", 0)";
}

QString sqlPartToPaise(const QString &part, const QString &partition, const QString &tieOrder)
{
    const QString whole = QStringLiteral("OVER (PARTITION BY %1)").arg(partition);
    const QString shown = sqlToPaise(part);
    // The paise the whole to the paisa holds beyond its parts each to the paisa (negative: too many).
    const QString left = QStringLiteral("CAST(round((%1 - sum(%2) %3) * 100) AS INTEGER)")
                             .arg(sqlToPaise(QStringLiteral("sum(%1) %2").arg(part, whole)), shown, whole);
    // How far rounding moved the part down, in millionths of a paisa, as partsToPaise compares them.
    const QString moved = QStringLiteral("round((%1 - %2) * 100000000)").arg(part, shown);
    const QString rank = QStringLiteral("row_number() OVER (PARTITION BY %1 ORDER BY %2 %3, %4)");
    const QString up = rank.arg(partition, moved, QStringLiteral("DESC"), tieOrder);
    const QString down = rank.arg(partition, moved, QStringLiteral("ASC"), tieOrder);
    return sqlToPaise(QStringLiteral("%1 + CASE WHEN %2 > 0 AND %3 <= %2 THEN 0.01 "
                                     "WHEN %2 < 0 AND %4 <= -%2 THEN -0.01 ELSE 0.0 END")
                          .arg(shown, left, up, down));
}

QString sqlAmountLessDiscount(const BillPlan &plan, const QString &row)
{
    const QString amount = QStringLiteral("coalesce(%1amt, 0)").arg(row);
    // Where every line holds the bill's whole discount, the line's own share is taken, so that the bill's
    // lines together take its discount once.
    const QString discount = plan.billDiscountOnEveryLine
                                 ? QStringLiteral("(%1)").arg(sqlDiscount(
                                       amount, QStringLiteral("coalesce(%1disc_per, 0)").arg(row)))
                                 : QStringLiteral("coalesce(%1disc_amt, 0)").arg(row);
    return QStringLiteral("(%1 - %2)").arg(amount, discount);
}

QString sqlTaxableValue(const BillPlan &plan, const QString &row)
{
    const QString lessDiscount = sqlAmountLessDiscount(plan, row);
    if (plan.arithmetic == BillPlan::Arithmetic::TaxInPrice)
        return QStringLiteral("(%1 - coalesce(%2vat_amt, 0))").arg(lessDiscount, row);
    return lessDiscount;
}

} // namespace BillArithmetic
