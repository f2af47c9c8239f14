#pragma once
// A VFS over SQLite's default one through which a test sees what connections opened while it is installed
// do to their files: every read, write, cut and sync of the files it watches, before it is made.
#include <sqlite3.h>

#include <functional>

namespace WrappedVfs
{

struct Watch {
    // Whether the file opened under this name with these flags is watched; the others pass through unseen.
    std::function<bool(const char *name, int flags)> watches;
    // Called before each operation on a watched file: "read", "write", "cut" or "sync", with the offset and
    // size of a read or write (0 for the others).
    std::function<void(const char *what, sqlite3_int64 offset, int size)> operation;
    // What SQLITE_FCNTL_FILE_POINTER gives a watched file's caller: the wrapped file, whose reads are then
    // seen too, or SQLite's own handle.
    bool filePointerWrapped = false;
};

// Installed as the default VFS: connections opened from now on go through it.
void install(Watch watch);
// The default VFS as it was; connections opened through the wrapper must be closed first.
void uninstall();

} // namespace WrappedVfs
