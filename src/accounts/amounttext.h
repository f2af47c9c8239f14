#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// Amounts as the cash book screens take and show them.
namespace AmountText
{
// A typed amount: blanks around it, an optional sign, digits with at most one decimal point. Anything
// else ("1,000", "12a", "") is no amount.
std::optional<double> parse(const QString &typed);
// A stored amount as a box or a grid shows it: "500" for a whole number, "12.5" otherwise.
QString plain(const QVariant &stored);
} // namespace AmountText
