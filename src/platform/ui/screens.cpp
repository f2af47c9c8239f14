#include "screens.h"
#include "formbase.h"
#include "msgbox.h"

#include <QHash>

namespace Screens {
namespace {
QHash<QString, Opener> &openers()
{
    static QHash<QString, Opener> map;
    return map;
}
} // namespace

void add(const QString &name, Opener opener) { openers().insert(name.toLower(), std::move(opener)); }

bool has(const QString &name) { return openers().contains(name.toLower()); }

bool open(const QString &name, const OpenArgs &args)
{
    auto it = openers().constFind(name.toLower());
    if (it == openers().constEnd()) {
        Msg::info(QStringLiteral("This screen is not available in this version of Korvane."));
        return false;
    }
    const Opener opener = *it;
    FormBase::guarded(name + QStringLiteral("_Open"), [&] { opener(args); });
    return true;
}

void clear() { openers().clear(); }
} // namespace Screens
