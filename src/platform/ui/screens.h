#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>

// Opens screens by name, so a menu or a dashboard button can open a screen of another subsystem
// without depending on it. Each subsystem registers its screens (see its registerScreens()); a
// name nobody registered tells the operator the screen is not available.
struct OpenArgs {
    QString caption;  // the caption the opener gives the screen (empty: keep its own)
    QString listText; // text for the screen's bill-type list, where the opener sets one
    bool modal = false;
    QVariantMap extra; // anything else a particular screen takes
};

namespace Screens {
using Opener = std::function<void(const OpenArgs &)>;
void add(const QString &name, Opener opener);
bool has(const QString &name);
// Runs the screen's opener; false (after an information box) when no such screen is registered.
bool open(const QString &name, const OpenArgs &args = {});
void clear();
} // namespace Screens
