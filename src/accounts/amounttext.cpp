#include "amounttext.h"

#include <QRegularExpression>
#include <cmath>

namespace AmountText
{
std::optional<double> parse(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    const QString t = typed.trimmed();
    if (!number.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString plain(const QVariant &stored)
{
    if (stored.isNull()) return QString();
    bool ok = false;
    const double v = stored.toDouble(&ok);
    if (!ok) return stored.toString();
    if (v == std::floor(v) && std::abs(v) < 1e15) return QString::number(qlonglong(v));
    return QString::number(v, 'g', 15);
}
} // namespace AmountText
