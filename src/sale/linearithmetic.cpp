/*
 * Works out a counter line's figures and converts between numbers and box text. compute() settles
 * the amount and leaves discount, tax and net to fromAmount(); money() rounds, then text()
 * formats. No call depends on an earlier one.
 */
#include "linearithmetic.h"

#include "billing/packunits.h"

#include "core/numbers.h"

#include <QRegularExpression>
#include <cmath>

bool LineArithmetic::compute(const Input &in, Result &out)
{
    // Units per pack by the one rule the stored lines are worked out with too (PackUnits).
    const double units = PackUnits::units(in.pack.trimmed().isEmpty() ? QStringLiteral("1") : in.pack);
    // Stops the division by zero below; out keeps whatever the caller had in it.
    if (units == 0) return false;
    out = fromAmount(Numbers::round2(in.rate / units * in.qty), in.discPer, in.taxPer);
    return true;
}

LineArithmetic::Result LineArithmetic::fromAmount(double amount, double discPer, double taxPer)
{
    // The order of the operations is that of the finish's statements: the same doubles come out.
    Result r;
    r.amount = amount;
    r.discAmt = amount * discPer / 100.0;
    // The price already contains the tax, so 112 after discount at 12% holds 12, and net does not
    // add it again.
    r.vatAmt = ((amount - r.discAmt) * 100.0) / (100.0 + taxPer) * taxPer / 100.0;
    r.netAmt = amount - r.discAmt;
    return r;
}

QString LineArithmetic::money(double value)
{
    return text(Numbers::round2(value));
}

double LineArithmetic::rateFromMrp(double mrp, double taxPer) { return Numbers::round2(mrp * 100 / (taxPer + 100)); }

double LineArithmetic::markupRate(double purchaseRate, double markup) { return purchaseRate + purchaseRate * markup / 100; }

double LineArithmetic::listStock(const QString &batchText)
{
    const int hash = batchText.indexOf('#');
    return Numbers::val(hash >= 0 ? batchText.mid(hash + 1) : batchText);
}

bool LineArithmetic::isNumeric(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*[+-]?\s*(\d{1,3}(,\d{3})+|\d+)?(\.\d*)?\s*$)"));
    const QString t = text.trimmed();
    if (t.isEmpty() || t == "." || t == "+" || t == "-") return false;
    const auto m = re.match(t);
    // Every part of the pattern is optional, so "+." matches it; requiring a digit rejects that.
    return m.hasMatch() && t.contains(QRegularExpression(QStringLiteral("\\d")));
}

QString LineArithmetic::text(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    // Ten decimals hide binary noise: 0.1 + 0.2 gives "0.3".
    QString s = QString::number(value, 'f', 10);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    // A tiny negative such as -1e-12 can trim down to "-0".
    if (s == "-0") s = "0";
    return s;
}
