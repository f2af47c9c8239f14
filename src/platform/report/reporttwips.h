#pragma once

// Layouts give places and sizes in twips, as the forms of the shop's printed bills were drawn:
// 1440 twips make an inch and 20 twips a point.
namespace ReportTwips {

constexpr double PerInch = 1440.0;
constexpr double PerPoint = 20.0;

constexpr double toPoints(double twips)
{
    return twips / PerPoint;
}
constexpr double fromPoints(double points)
{
    return points * PerPoint;
}
constexpr double toInches(double twips)
{
    return twips / PerInch;
}
// Device pixels on a device of the given resolution (dots per inch).
constexpr double toDevice(double twips, double dpi)
{
    return twips * dpi / PerInch;
}

} // namespace ReportTwips
