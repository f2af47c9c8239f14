#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// How a field box writes its value. No format prints the value as it comes (a number in its
// shortest form: 12.5, 45). Number formats: "0.00" (two decimals), ".00" (no digit before the point
// below one: .50), "00.00", "0", "#,##0.00" (thousands separated); a half goes to the even digit on
// the value's decimal form, as the shop's money rounding does. Date formats ("dd/MM/yyyy",
// "dd-MM-yy") apply to dates and ISO date texts. A value the format cannot read prints as it comes.
namespace ReportFormat {

QString apply(const QVariant &value, const QString &format);

// A number with `decimals` places, a half to the even digit on its decimal form.
QString fixed(double value, int decimals);

// The number a number format's text of `value` reads back as (apply() without its separators), worked
// out without the text; none for a format that is not a number's or a value that is not finite.
std::optional<double> shownNumber(double value, const QString &format);

} // namespace ReportFormat
