#pragma once
#include <QString>
#include <functional>

// What the purchase screen hands to the earlier screens when a bill is finished: the browse state of
// the oldest retail sale screen's buttons and the type list of the earlier purchase screen. Those
// screens fill these in when they exist; until then nothing happens.
namespace PurchaseHandOvers {
inline std::function<void()> retailSaleBrowseButtons;
inline std::function<void(const QString &)> earlierPurchaseListText;

inline void RetailSaleBrowseButtons()
{
    if (retailSaleBrowseButtons) retailSaleBrowseButtons();
}
inline void EarlierPurchaseListText(const QString &text)
{
    if (earlierPurchaseListText) earlierPurchaseListText(text);
}
} // namespace PurchaseHandOvers
