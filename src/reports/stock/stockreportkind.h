#pragma once
#include <QString>
#include <optional>

// The four lists the item stock screen gives, each chosen by the caption its menu item sets.
enum class StockReportKind { ItemStock, BatchWise, ExpiryWise, Minimum };

namespace StockReportKinds
{
// The caption the menus set for each list.
QString caption(StockReportKind kind);
// The list a caption asks for, compared exactly and with case; none for any other caption.
std::optional<StockReportKind> forCaption(const QString &caption);
} // namespace StockReportKinds
