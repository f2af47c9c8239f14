#pragma once
#include <QString>

// Number patterns of the old forms and layouts, such as "##,###,###.##", "0.00" and ".00": '0' is a
// digit that always shows, '#' one that shows only when needed, ',' in the whole part groups thousands,
// '.' is the decimal point. A pattern whose decimals are all '#' keeps its point even for a whole number
// ("60."), and a whole part of only '#' drops a leading zero (".50"), as the counter's printouts do.
namespace NumberFormat
{

QString apply(double value, const QString &pattern);

} // namespace NumberFormat
