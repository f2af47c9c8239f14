#pragma once
#include "billing/taxlines.h"

#include <QList>
#include <QString>
#include <optional>

// The three tax registers the owner prints, each chosen by the caption its menu item sets.
enum class GstRegisterKind { Purchase, RetailSale, WholeSale };

namespace GstRegisterKinds
{
// The caption the menus set for each register ("Tax Report (Purchase)" ...).
QString caption(GstRegisterKind kind);
// The register a caption asks for, compared exactly; none for any other caption.
std::optional<GstRegisterKind> forCaption(const QString &caption);
// The tables of lines the register reads.
QList<TaxLines::Source> sources(GstRegisterKind kind);
} // namespace GstRegisterKinds
