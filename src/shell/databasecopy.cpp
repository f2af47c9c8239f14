#include "databasecopy.h"
#include "core/sqlitehandle.h"
#include "core/apperror.h"
#include "core/databasefile.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "platform/files/datafolder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sqlite3.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace DatabaseCopy
{
namespace
{

[[noreturn]] void fail(const QString &what, sqlite3 *db = nullptr)
{
    QString text = what;
    if (db) text += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    throw AppError(3004, text, QStringLiteral("Backup"));
}

// One step of SQL whose result does not matter beyond success.
bool run(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

std::function<void(qint64)> copyObserver;
// How the last byte-for-byte copy went; a backup from a screen may run beside the day's copy on its thread.
std::mutex figuresLock;
Figures lastFigures;

void noteFigures(const Figures &figures)
{
    const std::lock_guard<std::mutex> hold(figuresLock);
    lastFigures = figures;
}
// A piece the disk took longer than this to write (well under 1 ms on a quiet disk) means it is slow now.
std::atomic<qint64> slowPieceNs{5'000'000};

bool cancelled(const std::atomic_bool *cancel)
{
    return cancel && cancel->load();
}

// The copy is written and handed to the disk in pieces of this size, and each piece is waited for before the
// next one is handed over: a save's own sync, and a counter's read of a page not yet in the page cache, wait
// behind what the disk was already given, so no more than two pieces of the copy are ever in its way.
// Written is not yet kept: the disk holds what it was handed in its own cache until a sync, and a save's sync
// makes it keep all of that first (280-380 ms of a save with the copy synced only at its end). So every
// FlushPieces pieces the copy's own sync keeps what the disk holds of it small. (Pieces of 8 MiB synced every
// 32 MiB held a save or a cold read for 50-300 ms; pieces of 1 MiB synced every 8 MiB copied as fast.) In a
// minute when the disk is slow (a piece takes it longer than slowPieceNs to write) each piece is synced: a
// save's sync then waits for at most one piece of the copy, not eight at the disk's slow pace.
constexpr qint64 Piece = 1 << 20;
constexpr int FlushPieces = 8;
// Each piece is read and written in smaller steps still. A read is handed to the disk whole, and a counter's
// read of a page not yet in the page cache waits behind what the disk was already given. And a write of 8 MiB
// at once into the page cache was measured three times as slow as the same bytes written 512 KiB at a time.
constexpr qint64 IoStep = 512 << 10;

// The I/O priority of the calling thread (Linux's ioprio_get/ioprio_set, which the C library does not wrap).
// The copy reads the shop's file in the idle class, so that the counter's own reads of a file not yet in the
// page cache go to the disk first; it writes and syncs in the class it had: a save's sync waits for the
// copy's written blocks (the file system's journal, the disk's cache), which must not be held back.
class ReadsAtIdlePriority
{
public:
    ReadsAtIdlePriority() : own(int(::syscall(SYS_ioprio_get, WhoThread, 0))) {}
    ~ReadsAtIdlePriority() { writing(); }
    void reading() { set(IdleClass << ClassShift); }
    void writing() { set(own); }

private:
    static constexpr int WhoThread = 1, ClassShift = 13, BestEffortClass = 2, IdleClass = 3;
    void set(int priority)
    {
        if (own < 0 || priority == now) return;
        // A thread that never had one set reads back as "none"; where the kernel refuses that back, the
        // best-effort class at its middle level is what "none" stands for.
        if (::syscall(SYS_ioprio_set, WhoThread, 0, priority) != 0 && priority == own)
            ::syscall(SYS_ioprio_set, WhoThread, 0, (BestEffortClass << ClassShift) | 4);
        now = priority;
    }
    const int own;
    int now = own;
};

// Waits until the disk has written `length` bytes of `out` from `at` (handing them over first if they were
// not); how long that took, in ns.
qint64 waitFor(int out, qint64 at, qint64 length)
{
    QElapsedTimer waited;
    waited.start();
    ::sync_file_range(out, at, length,
                      SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    return waited.nsecsElapsed();
}

// Writes all of `bytes` into `out` at `at`; false when the disk refuses.
bool writeAll(int out, const char *bytes, qint64 size, qint64 at)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t w = ::pwrite(out, bytes + done, size_t(size - done), off_t(at + done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += w;
    }
    return true;
}

// Copies `size` bytes at `at` of `in` into `out` at the same place inside the kernel, from page to page:
// no copy of them through the program's memory. (Bytes written into the page cache from the program's
// memory were measured at a third of the pace of the same bytes copied this way, which is how `cp` copies.)
// False when the kernel cannot do it for these two files (another file system, an older kernel): the
// caller then writes them itself.
bool copyInKernel(int in, int out, qint64 at, qint64 size)
{
    loff_t from = at, to = at;
    while (to < at + size) {
        const ssize_t n = ::copy_file_range(in, &from, out, &to, size_t(at + size - to), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
    }
    return true;
}

// Whether the kernel's copy into `out` writes the bytes themselves: on a file system that can share blocks
// between files (btrfs, XFS) it may give the copy the shop's file's own blocks, and a block gone bad on the
// disk would then be bad in both. Only the file systems known to copy (ext2/3/4, a folder in memory).
bool kernelCopyWritesBytes(int out)
{
    struct statfs fs = {};
    return ::fstatfs(out, &fs) == 0 && (fs.f_type == EXT4_SUPER_MAGIC || fs.f_type == TMPFS_MAGIC);
}

// SQLite's own descriptor of the database file open on `db`, where SQLite's unix file layer opened it: its
// file object begins with its methods, the layer that opened it, its record of the file's locks and the
// descriptor (as it has in every release since 2010). -1 when another layer opened the file (a layer over
// the unix one passes its own file object), or when what stands there is not a descriptor of that same file.
// It is only ever read from, never closed: closing any descriptor of the file would drop the locks SQLite
// holds on it for the whole process.
int descriptorOf(sqlite3 *db, sqlite3_file *file)
{
    struct UnixFileHead {
        const sqlite3_io_methods *methods;
        sqlite3_vfs *layer;
        void *locks;
        int descriptor;
    };
    sqlite3_vfs *layer = nullptr;
    const char *name = sqlite3_db_filename(db, "main");
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &layer) != SQLITE_OK || !layer ||
        !layer->zName || std::strncmp(layer->zName, "unix", 4) != 0 ||
        layer->szOsFile < int(sizeof(UnixFileHead)) || !name || !*name)
        return -1;
    const auto *head = reinterpret_cast<const UnixFileHead *>(file);
    if (head->layer != layer) return -1;
    const int fd = head->descriptor;
    struct stat opened = {}, named = {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || ::stat(name, &named) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return -1;
    return fd;
}

// Sets a copy not shown to be the database's own out of the way under a name of its own, visible beside it
// ("korvane5.qrb-set-aside-..."; the spare's without its leading dot), and logs it; false when it cannot.
bool setAsideUnproven(const QString &file)
{
    const QFileInfo info(file);
    QString name = info.fileName();
    if (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    const QString aside = DatabaseFile::setAsideName(info.absoluteDir().filePath(name));
    if (::rename(QFile::encodeName(file).constData(), QFile::encodeName(aside).constData()) != 0)
        return false;
    LogToFile(QStringLiteral("Backup"),
              QStringLiteral(
                  "%1 is a copy made by an earlier program that is not shown to be of this database (%2), "
                  "so today's copy did not write over it: it has been moved aside, unchanged, as %3.")
                  .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(DataFolder::databaseFile()),
                       QDir::toNativeSeparators(aside)));
    return true;
}

// Moves the folder's spare space to `path` (a new copy's name) when it is a spare of the database `own`;
// false when there is none to take.
bool takeSpare(const QString &folder, const QString &path, const DatabaseFile::Origin &own)
{
    const QString spareName = spareFile(folder);
    const QByteArray spare = QFile::encodeName(spareName);
    struct stat st = {};
    if (::lstat(spare.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
    switch (DatabaseFile::kinship(DatabaseFile::originOf(spareName), own)) {
    case DatabaseFile::Kinship::Free:
    case DatabaseFile::Kinship::Own:
        break;
    case DatabaseFile::Kinship::Unproven:
        setAsideUnproven(spareName);
        return false;
    case DatabaseFile::Kinship::Another:
        return false;
    }
    return ::rename(spare.constData(), QFile::encodeName(path).constData()) == 0;
}

[[noreturn]] void anotherDatabasesCopy(const QString &target)
{
    fail(QStringLiteral("%1 is a copy of another database, which a copy of this one never replaces; it has "
                        "been left as it is")
             .arg(QDir::toNativeSeparators(target)));
}

// The bytes of the database open on `from` into the new file `temp`, read through SQLite's own handle of the
// file: no other descriptor of the shop's file is ever opened (closing one would drop the locks that SQLite
// holds on it for the whole process, and another program could then take the live log for an orphan and
// delete it), at the idle I/O priority (ReadsAtIdlePriority). The copy is written over the folder's spare
// space when it has one (spareFile), else into a new file. Each piece is handed to the disk as soon as it is
// written, and the piece before it waited for; every FlushPieces pieces the copy is synced, and every piece
// while the disk is slow. False, with temp
// removed, when a read or write fails or the copy is asked to stop.
bool copyBytes(sqlite3 *from, const QString &temp, const DatabaseFile::Origin &own,
               const std::atomic_bool *cancel)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(from, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return false;
    const QByteArray tempName = QFile::encodeName(temp);
    const bool overSpare = takeSpare(QFileInfo(temp).absolutePath(), temp, own);
    const int out = ::open(tempName.constData(),
                           overSpare ? O_WRONLY | O_CLOEXEC : O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        if (overSpare) QFile::remove(temp);
        return false;
    }
    std::vector<char> buffer(size_t(std::min<qint64>(Piece, std::max<qint64>(size, 1))));
    int in = kernelCopyWritesBytes(out) ? descriptorOf(from, file) : -1;
    Figures figures;
    figures.bytes = size;
    ReadsAtIdlePriority priority;
    bool ok = true;
    int unsynced = 0;
    bool diskSlow = false, lastSynced = false;
    for (qint64 copied = 0; ok && copied < size;) {
        if (cancelled(cancel)) {
            ok = false;
            break;
        }
        const qint64 n = std::min<qint64>(qint64(buffer.size()), size - copied);
        priority.reading();
        // The piece's steps are read from its last to its first: steps read one after another forward are
        // taken by the kernel for a stream and read far ahead of (as much as the disk's read-ahead, 8 MiB on
        // the bench's machine) in requests a counter's read of a page not in the page cache waits behind;
        // a step read before the one it follows is read alone.
        const qint64 steps = (n + IoStep - 1) / IoStep;
        for (qint64 step = steps - 1; ok && step >= 0; --step) {
            const qint64 at = step * IoStep;
            ok = file->pMethods->xRead(file, buffer.data() + at, int(std::min(IoStep, n - at)),
                                       copied + at) == SQLITE_OK;
        }
        priority.writing();
        // The piece's pages are in the page cache now (just read): the kernel copies them from there.
        if (in >= 0 && ok && !copyInKernel(in, out, copied, n)) in = -1;
        if (in >= 0)
            figures.copiedInKernel += n;
        else
            for (qint64 written = 0; ok && written < n; written += IoStep)
                ok = writeAll(out, buffer.data() + written, std::min(IoStep, n - written), copied + written);
        if (!ok) break;
        ::sync_file_range(out, copied, n, SYNC_FILE_RANGE_WRITE);
        // The piece before is waited for (unless a sync already did), and how long that took tells whether
        // the disk is slow now; while it is, each piece is waited for and synced as soon as it is handed over
        // (its wait telling again), so a save's sync finds at most that piece of the copy for the disk to
        // keep.
        if (copied >= Piece && !lastSynced)
            diskSlow = waitFor(out, copied - Piece, Piece) >= slowPieceNs.load();
        else if (diskSlow)
            diskSlow = waitFor(out, copied, n) >= slowPieceNs.load();
        if (diskSlow) ++figures.slowPieces;
        lastSynced = diskSlow || ++unsynced >= FlushPieces;
        if (lastSynced) {
            unsynced = 0;
            if (::fdatasync(out) != 0) ok = false;
        }
        copied += n;
        if (copyObserver) copyObserver(copied);
    }
    // The spare's bytes past the copy's end are no part of it.
    if (ok && overSpare && ::ftruncate(out, off_t(size)) != 0) ok = false;
    if (::close(out) != 0) ok = false;
    if (!ok) QFile::remove(temp);
    noteFigures(figures);
    return ok;
}

// Copies the log into the file and empties it, asking once: a reader elsewhere would make it wait. The
// file keeps its mark, which is noted (the log was written on it), and no mark is written into the log:
// the log then stays a log of a file whose mark is noted, and the copy gets a mark of its own.
bool emptyLog(sqlite3 *from)
{
    sqlite3_stmt *cp = nullptr;
    bool emptied = false;
    sqlite3_busy_timeout(from, 0);
    if (sqlite3_prepare_v2(from, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &cp, nullptr) == SQLITE_OK &&
        sqlite3_step(cp) == SQLITE_ROW)
        emptied = sqlite3_column_int(cp, 0) == 0; // not kept busy by another connection
    sqlite3_finalize(cp);
    sqlite3_busy_timeout(from, 5000);
    return emptied;
}

// A file of this program's in write-ahead mode is copied byte for byte, which is several times faster than
// SQLite's page-by-page backup on a large shop: the log is first copied into the file and emptied
// (emptyLog), then a read transaction is begun on the empty log. While it lasts the file alone is the whole
// database and nothing writes into it: new bills go into the log, the program's checkpoints are held off
// (DatabaseFile::CheckpointHold) and any other connection's checkpoint waits for the read. With a rollback
// journal the read lock alone keeps every writer from changing the file. False, with nothing written, when
// that cannot be had (another connection keeps reading the log, a file that cannot be written): the caller
// then takes the online backup.
bool copyFileHeldStill(sqlite3 *from, const QString &source, const QString &temp,
                       const DatabaseFile::Origin &own, const std::atomic_bool *cancel)
{
    sqlite3_stmt *mode = nullptr;
    QByteArray journal;
    if (sqlite3_prepare_v2(from, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW)
        journal = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0))).toLower();
    sqlite3_finalize(mode);
    const bool wal = journal == "wal";
    if (!wal && (journal.isEmpty() || journal == "memory" || journal == "off")) return false;

    QFileInfo log(source + QStringLiteral("-wal"));
    // A few tries: a screen of the program reading at that moment keeps the log from being emptied for the
    // length of its read; a reader that stays is waited for no longer.
    for (int attempt = 0; attempt < 4 && !cancelled(cancel); ++attempt) {
        if (attempt > 0) sqlite3_sleep(50);
        DatabaseFile::CheckpointHold hold;
        if (wal && !emptyLog(from)) continue;
        // The read transaction: BEGIN alone takes no lock, the first read does.
        if (!run(from, "BEGIN")) continue;
        bool copied = false, stillLogged = false;
        if (run(from, "SELECT count(*) FROM sqlite_schema")) {
            // A writer that came between the checkpoint and the read put its pages in the log: then the
            // file alone is not what the read sees, and the log is emptied again.
            log.refresh();
            stillLogged = wal && log.exists() && log.size() > 0;
            if (!stillLogged) copied = copyBytes(from, temp, own, cancel);
        }
        run(from, "COMMIT");
        if (copied) return true;
        if (!stillLogged) return false; // a read or a write of the copy failed: the backup says why
    }
    return false;
}

// SQLite's online backup into the open, empty file at temp: pages are read in consistent steps while other
// connections may write.
void backupInto(sqlite3 *from, sqlite3 *to, const QString &target, const QString &temp,
                const std::atomic_bool *cancel)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        QFile::remove(temp);
        fail(QStringLiteral("Could not start the copy"), to);
    }
    int rc;
    // A thousand pages a step, so that a copy asked to stop (the program closing) ends soon.
    do {
        rc = sqlite3_backup_step(backup, 1000);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
    } while ((rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !cancelled(cancel));
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        if (cancelled(cancel)) rc = SQLITE_INTERRUPT;
        QFile::remove(temp);
        fail(QStringLiteral("The copy to %1 failed: %2").arg(target, QString::fromUtf8(sqlite3_errstr(rc))));
    }
}

// Removes a file no longer needed (an older copy), giving its space back 64 MiB at a time.
void freeInPieces(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st = {};
        if (::fstat(fd, &st) == 0)
            for (off_t size = st.st_size; size > 0;) {
                size = std::max<off_t>(0, size - (off_t(64) << 20));
                if (::ftruncate(fd, size) != 0) break;
                ::usleep(1000);
            }
        ::close(fd);
    }
    QFile::remove(path);
}

bool isShopDatabase(const QString &path)
{
    const QFileInfo file(path), shop(DataFolder::databaseFile());
    if (file.exists() && shop.exists()) return file.canonicalFilePath() == shop.canonicalFilePath();
    return file.absoluteFilePath() == shop.absoluteFilePath();
}

// Copies left half made by a run that ended before it could check them (".korvane5.qrb.<id>.part").
void removeLeftovers(const QFileInfo &target)
{
    const QDir folder = target.absoluteDir();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-12 * 3600);
    const QStringList names = folder.entryList({QStringLiteral(".%1.*.part").arg(target.fileName()),
                                                QStringLiteral(".%1.*.older").arg(target.fileName())},
                                               QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        if (QFileInfo(folder.filePath(name)).lastModified() < before) QFile::remove(folder.filePath(name));
}

} // namespace

QString spareFile(const QString &folder)
{
    return QDir(folder).filePath(DatabaseFile::spareName());
}

void setCopyObserver(std::function<void(qint64 copied)> observer)
{
    copyObserver = std::move(observer);
}

Figures lastCopyFigures()
{
    const std::lock_guard<std::mutex> hold(figuresLock);
    return lastFigures;
}

void setSlowPiece(std::chrono::nanoseconds slow)
{
    slowPieceNs = qint64(slow.count());
}

QString copyBeside(const QString &source, const QString &target, const std::atomic_bool *cancel,
                   Replaces replaces)
{
    if (!QFileInfo(source).isFile()) fail(QStringLiteral("The database file %1 does not exist").arg(source));
    if (isDatabaseFile(target)) fail(QStringLiteral("A copy cannot replace the database file itself"));
    const QFileInfo targetInfo(target);
    if (!targetInfo.absoluteDir().exists())
        fail(QStringLiteral("The folder %1 does not exist").arg(targetInfo.absolutePath()));
    // Known before the copy is made: nothing could ever put it in place.
    if (targetInfo.isDir())
        fail(QStringLiteral("Could not put the copy in place as %1: a folder of that name is there")
                 .arg(target));
    removeLeftovers(targetInfo);

    const QString temp = targetInfo.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(targetInfo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    // A file found damaged is never written to again, not even by the checkpoint before a copy.
    const bool damaged = DatabaseFile::damagedReason(source).has_value();
    SqliteHandle from;
    // Read-write so that the log can be checkpointed before a file copy; a database that only opens
    // read-only is copied by the backup.
    if (damaged || sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READWRITE,
                                   nullptr) != SQLITE_OK) {
        sqlite3_close_v2(from.db);
        from.db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            fail(QStringLiteral("Could not open %1").arg(source), from.db);
    }
    sqlite3_busy_timeout(from.db, 5000);
    // Closing this connection copies nothing into the file: the log stays with the file it was written on.
    sqlite3_db_config(from.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Which database this is: a day's copy never goes over another database's copy, and no copy takes
    // another database's spare.
    const DatabaseFile::Origin own = DatabaseFile::originOf(from.db);
    if (replaces == Replaces::OwnCopyOnly &&
        DatabaseFile::kinship(DatabaseFile::originOf(target), own) == DatabaseFile::Kinship::Another)
        anotherDatabasesCopy(target);

    const auto stopped = [&] {
        QFile::remove(temp);
        fail(QStringLiteral("The copy to %1 was stopped").arg(target));
    };
    SqliteHandle to;
    noteFigures({});
    const bool fileCopied = !damaged && copyFileHeldStill(from.db, source, temp, own, cancel);
    if (cancelled(cancel)) stopped();
    if (sqlite3_open_v2(QFile::encodeName(temp).constData(), &to.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        QFile::remove(temp);
        fail(QStringLiteral("Could not write %1").arg(temp), to.db);
    }
    // The copy is synced to the disk once, at its end: a copy cut short by a power cut is a leftover that
    // nothing ever takes for a copy.
    sqlite3_exec(to.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (!fileCopied) backupInto(from.db, to.db, target, temp, cancel);
    // The copy stands alone as one file, whatever journal the shop's database uses, and carries the copy's
    // id: put back in place of the shop's file, no log of the shop's file is taken for its own.
    sqlite3_exec(to.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // (A copy of a damaged file may refuse it: its check then says why.)
    DatabaseFile::markAsCopy(to.db);
    sqlite3_close_v2(to.db);
    to.db = nullptr;
    if (!syncFile(temp)) {
        QFile::remove(temp);
        fail(QStringLiteral("Could not write the copy %1 to the disk").arg(temp));
    }
    return temp;
}

Check check(const QString &copy, const std::atomic_bool *cancel)
{
    return DatabaseFile::quickCheck(copy, cancel);
}

void keep(const QString &copy, const QString &target, Older older_, Replaces replaces)
{
    // Looked at again right before it is replaced: another shop's program may have put its copy there since.
    if (replaces == Replaces::OwnCopyOnly) {
        switch (DatabaseFile::kinship(DatabaseFile::originOf(target), DatabaseFile::originOf(copy))) {
        case DatabaseFile::Kinship::Free:
        case DatabaseFile::Kinship::Own:
            break;
        case DatabaseFile::Kinship::Unproven:
            if (setAsideUnproven(target)) break;
            QFile::remove(copy);
            fail(
                QStringLiteral("Could not put the copy in place as %1: the copy there, of an earlier program "
                               "and not shown to be of this database, could not be moved aside")
                    .arg(target));
        case DatabaseFile::Kinship::Another:
            QFile::remove(copy);
            anotherDatabasesCopy(target);
        }
    }
    // With Older::KeepAsSpare, the older copy of the same name becomes the folder's spare space, which the
    // next copy is written over: a file of the shop's size freed at once holds the file system's journal (and
    // the disk, which is told of every freed block) long enough to stall a save's sync, and a copy written
    // into new blocks is several times slower than one written over blocks the file already has. Otherwise,
    // or when the folder has a spare already, the older copy is kept under a hidden name until the new one is
    // in place and then freed a piece at a time.
    const QFileInfo info(target);
    const QByteArray targetName = QFile::encodeName(target);
    const QString spare = spareFile(info.absolutePath());
    const QString older = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.older").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const bool asSpare =
        older_ == Older::KeepAsSpare && info.isFile() && ::link(targetName.constData(), QFile::encodeName(spare).constData()) == 0;
    const bool hasOlder = !asSpare && info.isFile() &&
                          ::link(targetName.constData(), QFile::encodeName(older).constData()) == 0;
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(copy).toStdString()),
                            std::filesystem::path(targetName.toStdString()), ec);
    if (ec) {
        // Still a second name of the copy at target: never to be written over.
        if (asSpare) QFile::remove(spare);
        if (hasOlder) QFile::remove(older);
        QFile::remove(copy);
        fail(QStringLiteral("Could not put the copy in place as %1: %2")
                 .arg(target, QString::fromStdString(ec.message())));
    }
    if (hasOlder) freeInPieces(older);
}

void discard(const QString &copy)
{
    QFile::remove(copy);
}

void noteGoodCopy(const QString &target)
{
    Settings::setValue(QStringLiteral("Backup/LastGoodCopy"), QFileInfo(target).absoluteFilePath());
    Settings::setValue(QStringLiteral("Backup/LastGoodCopyMade"),
                       QDateTime::currentDateTime().toString(Qt::ISODate));
}

void copy(const QString &source, const QString &target, Older older, Replaces replaces)
{
    const QString temp = copyBeside(source, target, nullptr, replaces);
    // Pages are copied as they are, damaged ones too: a copy that fails SQLite's check of its structure
    // never replaces an older copy, so damage cannot spread into every copy in turn.
    const Check checked = check(temp);
    if (checked.result != Check::Passed) {
        discard(temp);
        if (checked.result == Check::NotChecked)
            fail(QStringLiteral("The copy of %1 could not be checked, so it was not kept: %2")
                     .arg(source, checked.findings));
        // Only the file's own check with its log finds the shop's file damaged.
        if (isShopDatabase(source))
            MdlKorvane::StopWritesIfDamaged(
                QStringLiteral("A copy of it, every page copied as it is, failed SQLite's check: %1")
                    .arg(checked.findings));
        throw AppError(DamagedCopy,
                       QStringLiteral("The copy of %1 failed its check, so it was not kept (SQLite: %2)")
                           .arg(source, checked.findings),
                       QStringLiteral("Backup"));
    }
    keep(temp, target, older, replaces);
    if (isShopDatabase(source)) noteGoodCopy(target);
}

void copyDatabaseTo(const QString &target, Replaces replaces)
{
    copy(DataFolder::databaseFile(), target, Older::Free, replaces);
}

bool isDatabaseFile(const QString &target)
{
    const QString db = QFileInfo(DataFolder::databaseFile()).absoluteFilePath();
    const QFileInfo t(target);
    const QString path = t.exists() ? t.canonicalFilePath() : t.absoluteFilePath();
    const QString canonicalDb = QFileInfo(db).exists() ? QFileInfo(db).canonicalFilePath() : db;
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (path == canonicalDb + suffix || t.absoluteFilePath() == db + suffix) return true;
    // Nor the note that tells the file's own write-ahead log from a stranger's.
    if (path == DatabaseFile::markFile(canonicalDb) || t.absoluteFilePath() == DatabaseFile::markFile(db))
        return true;
    return false;
}

} // namespace DatabaseCopy
