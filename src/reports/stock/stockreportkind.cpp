#include "stockreportkind.h"

namespace StockReportKinds
{

QString caption(StockReportKind kind)
{
    switch (kind) {
    case StockReportKind::ItemStock:
        return QStringLiteral("Item Stock");
    case StockReportKind::BatchWise:
        return QStringLiteral("Item Stock (Batch wise)");
    case StockReportKind::ExpiryWise:
        return QStringLiteral("Item Stock (Expiry Date wise)");
    case StockReportKind::Minimum:
        return QStringLiteral("Minimum Item Stock Level Statement");
    }
    return {};
}

std::optional<StockReportKind> forCaption(const QString &text)
{
    for (StockReportKind k : {StockReportKind::ExpiryWise, StockReportKind::BatchWise,
                              StockReportKind::ItemStock, StockReportKind::Minimum})
        if (text == caption(k)) return k;
    return std::nullopt;
}

} // namespace StockReportKinds
