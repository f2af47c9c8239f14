/*
 * Puts a reporting layer between SQLite and its default VFS. install copies the default VFS, swaps
 * in its own open and file size, and registers the copy as the default. Each file opened through
 * it then gets the shared method table, which tells the current watch of reads, writes, cuts and
 * syncs and forwards to the real handle. The VFS pointers, the method table and the watch are
 * globals, so there is one wrapper at a time.
 */
#include "support/wrappedvfs.h"

#include <cstring>

namespace WrappedVfs
{
namespace
{

// SQLite allocates szOsFile bytes and passes them round as a sqlite3_file, so base must stay the
// first member for the casts to hold. The real handle is a separate block, allocated at open and
// freed at close.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file *real;
    bool watched;
};
sqlite3_vfs *realVfs = nullptr;
sqlite3_vfs wrappedVfs;
sqlite3_io_methods methods;
Watch current;

sqlite3_file *realOf(sqlite3_file *f)
{
    return reinterpret_cast<WrappedFile *>(f)->real;
}

void seen(sqlite3_file *f, const char *what, sqlite3_int64 offset = 0, int size = 0)
{
    if (reinterpret_cast<WrappedFile *>(f)->watched && current.operation)
        current.operation(what, offset, size);
}

int wrappedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *file = reinterpret_cast<WrappedFile *>(f);
    file->real = static_cast<sqlite3_file *>(sqlite3_malloc(realVfs->szOsFile));
    // Zeroed so that pMethods reads as null when the real open fails before setting it; the choice
    // made after the open relies on that.
    std::memset(file->real, 0, realVfs->szOsFile);
    // Settled once per file: a later install changes who is told, but not which of the open files
    // are watched. SQLite passes a null name for temporary files, so watches must cope with one.
    file->watched = current.watches && current.watches(name, flags);
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    // SQLite calls xClose when pMethods is set, even after a failed open.
    file->base.pMethods = file->real->pMethods ? &methods : nullptr;
    if (!file->base.pMethods) sqlite3_free(file->real);
    return rc;
}

void setMethods()
{
    auto &m = methods;
    // Version 3 tells SQLite that the shared memory calls, which WAL uses, and the fetch calls are
    // present in the table.
    m.iVersion = 3;
    m.xClose = [](sqlite3_file *f) {
        const int rc = realOf(f)->pMethods->xClose(realOf(f));
        sqlite3_free(realOf(f));
        return rc;
    };
    m.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
        seen(f, "read", o, n);
        return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
    };
    m.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
        seen(f, "write", o, n);
        return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file *f, sqlite3_int64 size) {
        seen(f, "cut");
        return realOf(f)->pMethods->xTruncate(realOf(f), size);
    };
    m.xSync = [](sqlite3_file *f, int flags) {
        seen(f, "sync");
        return realOf(f)->pMethods->xSync(realOf(f), flags);
    };
    m.xFileSize = [](sqlite3_file *f, sqlite3_int64 *s) {
        return realOf(f)->pMethods->xFileSize(realOf(f), s);
    };
    m.xLock = [](sqlite3_file *f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); };
    m.xUnlock = [](sqlite3_file *f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); };
    m.xCheckReservedLock = [](sqlite3_file *f, int *r) {
        return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r);
    };
    m.xFileControl = [](sqlite3_file *f, int op, void *a) {
        if (op == SQLITE_FCNTL_FILE_POINTER) {
            const bool wrapped = current.filePointerWrapped && reinterpret_cast<WrappedFile *>(f)->watched;
            *static_cast<sqlite3_file **>(a) = wrapped ? f : realOf(f);
            return SQLITE_OK;
        }
        return realOf(f)->pMethods->xFileControl(realOf(f), op, a);
    };
    m.xSectorSize = [](sqlite3_file *f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file *f) {
        return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
    };
    m.xShmMap = [](sqlite3_file *f, int p, int sz, int e, void volatile **pp) {
        return realOf(f)->pMethods->xShmMap(realOf(f), p, sz, e, pp);
    };
    m.xShmLock = [](sqlite3_file *f, int o, int n, int fl) {
        return realOf(f)->pMethods->xShmLock(realOf(f), o, n, fl);
    };
    m.xShmBarrier = [](sqlite3_file *f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
    m.xShmUnmap = [](sqlite3_file *f, int d) { return realOf(f)->pMethods->xShmUnmap(realOf(f), d); };
    m.xFetch = [](sqlite3_file *f, sqlite3_int64 o, int n, void **pp) {
        return realOf(f)->pMethods->xFetch(realOf(f), o, n, pp);
    };
    m.xUnfetch = [](sqlite3_file *f, sqlite3_int64 o, void *p) {
        return realOf(f)->pMethods->xUnfetch(realOf(f), o, p);
    };
}

} // namespace

void install(Watch watch)
{
    current = std::move(watch);
    // A second install only replaces the watch. Going on would find the wrapper itself as the
    // default and wrap it, and its open would then call itself without end.
    if (realVfs) return;
    realVfs = sqlite3_vfs_find(nullptr);
    wrappedVfs = *realVfs;
    wrappedVfs.zName = "wrapped";
    wrappedVfs.szOsFile = sizeof(WrappedFile);
    wrappedVfs.xOpen = wrappedOpen;
    setMethods();
    sqlite3_vfs_register(&wrappedVfs, 1);
}

void uninstall()
{
    if (!realVfs) return;
    // The real VFS becomes the default again before the wrapper goes, so SQLite is not left to
    // pick another one.
    sqlite3_vfs_register(realVfs, 1);
    sqlite3_vfs_unregister(&wrappedVfs);
    realVfs = nullptr;
    current = Watch();
}

} // namespace WrappedVfs
