#pragma once
#include <QString>

// A copy of the shop's database file that is safe to take while the program has the file open: the file is
// copied while a read transaction holds it still (or, when another connection keeps pages in the log,
// through SQLite's online backup), so the copy is one consistent state of the database and a bill being
// saved at that moment is either wholly in the copy or not at all. The copy is written beside its target and
// then put in place, so an earlier copy of the same name is replaced only by a complete one that passes
// SQLite's quick check.
namespace DatabaseCopy
{

// The error number of a copy that failed its check: the database itself is likely damaged.
constexpr long DamagedCopy = 3050;

// Copies the database file `source` to `target`; throws AppError with the reason when it fails (number
// DamagedCopy when the copy failed its check; the older file at `target` then stays as it was).
void copy(const QString &source, const QString &target);
// Copies the shop's database (korvane.db in the data folder).
void copyDatabaseTo(const QString &target);
// Whether target names the database file itself (or its journal files), which no copy may overwrite.
bool isDatabaseFile(const QString &target);

} // namespace DatabaseCopy
