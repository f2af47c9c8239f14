#pragma once
#include "core/databasefile.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

// A copy of the shop's database file that is safe to take while the program has the file open and writes:
// the log is checkpointed into the file, and the file's bytes are copied while a read transaction and a
// hold on the program's checkpoints keep it still (or, when another connection keeps pages in the log,
// through SQLite's online backup), so the copy is one consistent state of the database and a bill being
// saved at that moment is either wholly in the copy or not at all. The copy is written beside its target and
// then put in place, so an earlier copy of the same name is replaced only by a complete one that passes
// SQLite's quick check. Every copy carries the copy's id (DatabaseFile::CopyApplicationId): a write-ahead log
// of the shop's file is never taken for the log of a copy put back in its place.
namespace DatabaseCopy
{

// The error number of a copy that failed its check: the database itself is likely damaged.
constexpr long DamagedCopy = 3050;

// What becomes of an older copy that a copy put in place replaces: freed (a piece at a time), or kept as the
// folder's spare for the next copy made there. Only the day's safety copies, which come back to the same
// folder every day, keep a spare; a backup folder (a removable disk among them) never holds one.
enum class Older { Free, KeepAsSpare };
// What a copy may be put in place of: anything (a file the operator named on the backup screen), or only an
// earlier copy of the same database (the day's copies, in folders that two shops may share). A copy of
// another database is then never written over: the copy fails there (AppError, saying so) and that copy stays
// as it is; a copy of an earlier program not shown to be this database's is set aside under a name of its own
// (DatabaseFile::setAsideName), never deleted. Whose a copy is: DatabaseFile::kinship.
enum class Replaces { Anything, OwnCopyOnly };

// Copies the database file `source` to `target`; throws AppError with the reason when it fails (number
// DamagedCopy when the copy failed its check; the older file at `target` then stays as it was). A failing
// copy of the shop's own database stops every write to it when the file's own check with its log fails too
// (MdlKorvane::StopWritesIfDamaged).
void copy(const QString &source, const QString &target, Older older = Older::Free,
          Replaces replaces = Replaces::Anything);
// Copies the shop's database (korvane.db in the data folder).
void copyDatabaseTo(const QString &target, Replaces replaces = Replaces::Anything);
// Whether target names the database file itself (or its journal files), which no copy may overwrite.
bool isDatabaseFile(const QString &target);

// The copy in two steps, for a check that runs later: the copy is made beside `target` under a hidden name
// and returned; nothing at `target` changes. A file noted as damaged is read without writing. Throws
// AppError when no copy could be made or `cancel` asked it to stop (nothing is left beside target then), and
// with Replaces::OwnCopyOnly when target holds a copy of another database. Any thread: it opens connections
// of its own.
QString copyBeside(const QString &source, const QString &target, const std::atomic_bool *cancel = nullptr,
                   Replaces replaces = Replaces::Anything);
// Called on the copying thread after each piece of a byte-for-byte copy, with the bytes copied so far (while
// the file is held still), for tests that write to the shop's file in the middle of a copy.
void setCopyObserver(std::function<void(qint64 copied)> observer);
// How the last byte-for-byte copy of a file went: its bytes, how many of them the kernel copied from the
// file's pages to the copy's (the rest were written from the program's memory), and how many of its pieces
// were synced one by one because the disk was slow. All 0 when the last copy was taken by SQLite's backup.
struct Figures {
    qint64 bytes = 0, copiedInKernel = 0;
    int slowPieces = 0;
};
Figures lastCopyFigures();
// How long the disk may take to write a piece of the copy before it counts as slow (and each piece is synced
// until it is not); 5 ms unless a test sets another.
void setSlowPiece(std::chrono::nanoseconds slow);

// SQLite's quick check of a copy, on a connection of its own (any thread). `cancel` ends it early.
using Check = DatabaseFile::Check;
Check check(const QString &copy, const std::atomic_bool *cancel = nullptr);
// The folder's spare space: the older copy that a copy put in place replaced, kept (hidden) for the next copy
// made in that folder to be written over. A folder of copies holds at most one. Only a copy of the same
// database takes a spare: another database's spare stays as it is, and an earlier program's spare not shown
// to be this database's is set aside.
QString spareFile(const QString &folder);
// Puts a checked copy in place of target (throws AppError when it cannot, the copy removed), or removes it.
void keep(const QString &copy, const QString &target, Older older = Older::Free,
          Replaces replaces = Replaces::Anything);
void discard(const QString &copy);
// Notes target as the newest copy of the shop's database that passed its check (korvane.ini).
void noteGoodCopy(const QString &target);

} // namespace DatabaseCopy
