#pragma once
#include "reportlayout.h"

#include <QString>
#include <QStringList>

// The layouts held in the program, by name ("REPbill_1", "gstbill_P"), each read from its file the
// first time it is asked for. The layouts folder registers them; a name nobody registered is an
// error, as a missing report file was.
namespace ReportRegistry {

// `path` is a layout file, usually a resource (":/reports/REPbill_1.json").
void add(const QString &name, const QString &path);
bool has(const QString &name);
// A fresh copy of the named layout (names in any letter case).
ReportLayout layout(const QString &name);
QStringList names();
void remove(const QString &name);

} // namespace ReportRegistry
