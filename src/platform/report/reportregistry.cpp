#include "reportregistry.h"
#include "reporterror.h"

#include <QHash>
#include <optional>

namespace ReportRegistry {

namespace {
struct Entry {
    QString name;
    QString path;
    std::optional<ReportLayout> loaded;
};
QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> all;
    return all;
}
} // namespace

void add(const QString &name, const QString &path)
{
    entries().insert(name.toLower(), Entry{name, path, {}});
}

bool has(const QString &name)
{
    return entries().contains(name.toLower());
}

ReportLayout layout(const QString &name)
{
    auto it = entries().find(name.toLower());
    if (it == entries().end()) throw ReportError(QStringLiteral("Report '%1' not found").arg(name));
    if (!it->loaded) {
        ReportLayout l = ReportLayout::load(it->path);
        if (l.name.isEmpty()) l.name = it->name;
        it->loaded = std::move(l);
    }
    return *it->loaded;
}

QStringList names()
{
    QStringList out;
    for (const auto &e : entries())
        out << e.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

void remove(const QString &name)
{
    entries().remove(name.toLower());
}

} // namespace ReportRegistry
