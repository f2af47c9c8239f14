#pragma once
#include <QtGlobal>

// Sizes on the old forms and report layouts are given in twips (1440 to the inch). The screens are laid
// out in Qt's logical pixels at 96 per inch, so one pixel is 15 twips; printers convert at their own dpi.
namespace Twips
{

constexpr int PerInch = 1440;
constexpr int PerPoint = 20;
constexpr int PerScreenPixel = 15;

// Twips to pixels at `dpi` (96: the screen's logical pixels).
constexpr int toPixels(int twips, double dpi = 96.0)
{
    const double px = twips * dpi / PerInch;
    return int(px < 0 ? px - 0.5 : px + 0.5);
}
constexpr int fromPixels(int pixels, double dpi = 96.0)
{
    const double tw = pixels * PerInch / dpi;
    return int(tw < 0 ? tw - 0.5 : tw + 0.5);
}
constexpr double toPoints(int twips)
{
    return double(twips) / PerPoint;
}
constexpr double toMillimetres(int twips)
{
    return twips * 25.4 / PerInch;
}

} // namespace Twips
