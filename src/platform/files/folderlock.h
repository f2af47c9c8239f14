#pragma once
#include <QString>

// One running Korvane per data folder. The process that works on a data folder holds it through the lock
// file korvane.lock in it: an exclusive lock on a descriptor of that file, kept open until the process ends.
// The system drops the lock when the process ends in any way (a crash, a kill, a power cut), so a lock left
// behind never stops the next start. The lock is on a file of its own, never on the database, its log or its
// index: closing any descriptor of a file drops the process's locks on it, and those files are opened only
// through SQLite.
//
// The lock belongs to the process: asking again for the folder it holds is granted at once. A process holds
// one data folder at a time; holding another gives up the one held before (tests that open one folder after
// another).
namespace FolderLock
{

// The lock file's name in the data folder.
QString fileName();

enum class Outcome {
    Held,   // this process holds the folder now
    InUse,  // another running process holds it
    NoLock, // the lock file cannot be made or opened (a read-only folder): nothing can be written there
};
struct Result {
    Outcome outcome = Outcome::NoLock;
    // InUse: what the holder wrote into the lock file (its process number and when it started), when
    // readable; NoLock: why the lock file could not be used.
    QString detail;
};

// Holds `folder` (an absolute path) for this process unless another running process holds it.
Result hold(const QString &folder);
// Whether this process holds `folder`.
bool holds(const QString &folder);

} // namespace FolderLock
