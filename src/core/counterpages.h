#pragma once
#include <QString>
#include <QStringList>

#include <atomic>
#include <sqlite3.h>

// The pages of the shop's file that the counter's look-ups land on, read into the page cache on a thread of
// their own as soon as the file is open, so that the first picks and saves of a day do not each wait for a
// handful of single reads from the disk (and, while the day's safety copy runs, behind its writes).
//
// What is read: every page of the b-trees that a look-up by medicine lands anywhere in (the medicine master
// and the kept batch stock, with their indexes, and every index of the stock books and of the monthly sales
// whose first column is the medicine), and the branch pages of the other b-trees of those tables, through
// which every insert and look-up passes. Pages are read in the file's order, pages close together in one
// read. The file itself is only read, through SQLite's own handle of a read-only connection; a page that
// does not look like a b-tree page is left alone (the reading is a hint to the cache, never used as data).
namespace CounterPages
{

struct Read {
    qint64 pages = 0;  // pages asked for
    qint64 bytes = 0;  // bytes of the file read (pages between them included; each page once)
    int trees = 0;     // b-trees walked
    bool whole = true; // false when stopped by `cancel` or a failed read
};

// The tables whose b-trees are walked, and which of their b-trees are read whole.
QStringList tables();

// Reads the pages of the database open on `db` (its "main" file). For the program's thread, the tests and the
// bench; `cancel` is looked at between reads.
Read readInto(sqlite3 *db, const std::atomic_bool *cancel = nullptr);

// Starts reading the pages of the file at `path` on a thread of its own (its own read-only connection);
// nothing when a reading is still going on.
void start(const QString &path);

// Stops a reading going on and waits for its thread to end (before the program lets go of its file).
void stop();

// Waits until the reading started last is over, at most `ms` and no longer than `cancel` stays false; true
// when none is going on any more.
bool waitUntilRead(int ms, const std::atomic_bool *cancel = nullptr);

// The last reading's time on its thread in ms, -1 while it runs or before the first one.
double lastReadMs();
// The bytes the last reading read from the file.
qint64 lastReadBytes();

} // namespace CounterPages
