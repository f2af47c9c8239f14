#include "gstregisterkind.h"

namespace GstRegisterKinds
{

QString caption(GstRegisterKind kind)
{
    switch (kind) {
    case GstRegisterKind::Purchase:
        return QStringLiteral("Tax Report (Purchase)");
    case GstRegisterKind::RetailSale:
        return QStringLiteral("Tax Report (Retail Sale)");
    case GstRegisterKind::WholeSale:
        return QStringLiteral("Tax Report (Whole Sale)");
    }
    return {};
}

std::optional<GstRegisterKind> forCaption(const QString &text)
{
    for (GstRegisterKind k :
         {GstRegisterKind::Purchase, GstRegisterKind::RetailSale, GstRegisterKind::WholeSale})
        if (text == caption(k)) return k;
    return std::nullopt;
}

QList<TaxLines::Source> sources(GstRegisterKind kind)
{
    using TaxLines::Source;
    switch (kind) {
    case GstRegisterKind::Purchase:
        return {Source::Purchase};
    case GstRegisterKind::RetailSale:
        return {Source::Retail};
    case GstRegisterKind::WholeSale:
        return {Source::WholesaleLive, Source::WholesaleOld};
    }
    return {};
}

} // namespace GstRegisterKinds
