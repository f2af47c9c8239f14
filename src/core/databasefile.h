#pragma once
#include "apperror.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

struct sqlite3;

// The shop's database file as the program finds it before working on it: is it there, is it a Korvane
// database, can its tables be read. The look is cheap (one read-only connection, a few dozen rows of each
// table: the first, the last, some spread over it and more towards its end, where the latest work is) but
// real: a file put back beside a crashed run's journal, or cut short, fails it, while a full integrity check
// would be too slow for every start on a file of several years' bills.
namespace DatabaseFile
{

// The SQLite application id that marks a database as Korvane's ("KRVN").
constexpr int ApplicationId = 0x4B52564E;

// The tables every Korvane database has held since its first version: the shop's records and its accounts.
QStringList centralTables();
// The columns of a central table that every Korvane database has held since its first version (no upgrade
// adds them): a file whose tables have Korvane's names but lack them belongs to another program.
QStringList centralColumns(const QString &table);

enum class Verdict {
    Missing, // no file
    Blank, // what a first start that never finished leaves: an empty file, or an SQLite file of one page that
           // holds no table. A file of more pages without a table (its list of tables lost) is Refused.
    Sound, // a Korvane database whose tables can be read
    Refused, // anything else; reason says what
};

struct Inspection {
    Verdict verdict = Verdict::Missing;
    QString reason;
};

// The oldest SQLite library the program works with (3.37.0, as SQLite numbers its versions): the look at a
// file reads pragma_table_list, which older libraries lack.
constexpr int OldestSqlite = 3037000;
// Why the program cannot work with the SQLite library of version `number` (SQLite's number, `text` as it
// names itself, "3.36.0"); empty when it can.
QString sqliteTooOld(int number, const QString &text);

// Looks at the file through a read-only connection: the file is never changed, whatever it holds. With an
// SQLite library older than the program needs, every file (a missing one too) is Refused with
// `sqliteTooOld`'s reason, before the file is opened.
Inspection inspect(const QString &path);

// What shows that a shop already keeps its data here, the database file having been `found` Missing or
// Blank: the program's own note in korvane.ini, the database's write-ahead log or rollback journal, and
// copies in every folder the program keeps them in (copyFolders): a day's copy, a copy set aside, a folder's
// spare. Empty for a new data folder. The log's index (korvane.db-shm) holds nothing SQLite does not make
// again from the log, so it is never a sign. Beside a blank file a log that holds no frame is no sign either
// (beside an empty file, only an empty log): SQLite makes the log and its index at any look at a file in WAL
// mode, the program's own read-only look too. A log with frames always is: it may hold the commit of the
// shop's tables.
QStringList shopSigns(Verdict found);
// The folders the program keeps copies of the database in: the data folder, $KORVANE_BACKUP when it is an
// existing folder, and the backup root of korvane.ini when it is one.
QStringList copyFolders();
// Whether the write-ahead log beside the file holds a frame: it is longer than its 32-byte header. A log
// that is not there holds none.
bool logHoldsFrames(const QString &path);

// --- A new database ---
//
// A new database is made whole under a passing name beside the file (korvane.db-new, see newFilePath), then
// put in the file's place in one rename. A start cut short at any moment therefore leaves either no
// database or a complete one beside korvane.db, never a file half made or a rollback journal (SQLite turns
// an empty file to the write-ahead log through one, which a read-only look cannot roll back).

// Where a new database for the file at `path` is made.
QString newFilePath(const QString &path);
// Clears the place of the new database before one is made there. What a start cut short left there is
// removed, with its journal, log and index, only while it holds nothing (an empty file, or one page without a
// table); anything more (tables, pages SQLite cannot read) is set aside under a name of its own
// (korvane.db-new-set-aside-<time>, its journal, log and index beside it under that name), never deleted, and
// the operator is told (takeNotices). Throws Refused when it cannot.
void clearNewFilePlace(const QString &path);
// Puts the new database, made and closed, in the place of the file at `path`, which is missing or blank:
// the blank file's own log (which must hold no frame) and index go first, then one rename, and the folder is
// synced. Throws Refused when it cannot.
void putNewFileInPlace(const QString &path);

// "korvane5.qrb" on the 5th: the daily safety copy, named by the day of the month without a leading zero.
QString safetyCopyName(const QDate &day);
bool isSafetyCopyName(const QString &fileName);
// The hidden spare of a folder of day's copies (".korvane.spare"): an older copy kept for the next copy made
// in the folder to be written over.
QString spareName();
// Whether a file's name is one of the program's copies: a day's copy (korvane5.qrb, or QV5.qrb of the earlier
// sign-in), the spare, or either set aside (with "-set-aside-<time>" after its name).
bool isCopyName(const QString &fileName);
// "korvane5.qrb-set-aside-2026-12-16-101500" beside the file (a count added when that is taken): where a file
// that is never to be deleted goes out of the way.
QString setAsideName(const QString &file);

// --- Which database a file is ---
//
// Every database keeps an id of its own, made at random with it (or given by the upgrade to a file made
// before databases kept one) in its table DatabaseIdentity, so every copy of it names the database it was
// made from: a day's copy never replaces a copy of another database, even in a folder that two shops share.
// A copy made by an earlier program keeps no id; it is known as the database's own when it holds one of the
// database's password hashes (each made with a random salt, so no two databases share one).
struct Origin {
    enum Kind {
        NotThere,   // no file
        NoDatabase, // not an SQLite file at all (empty, or other bytes): no copy of anything
        Unreadable, // an SQLite file whose tables could not be read
        Read,       // read: its id (empty for a file made before databases kept one) and password hashes
    } kind = NotThere;
    QString id;
    QStringList passwordHashes;
    int tables = 0;   // how many tables it holds
    qint64 pages = 0; // how many pages SQLite counts in it
};
// Reads a file without changing it or making anything beside it (SQLite's immutable read).
Origin originOf(const QString &path);
// The same of the database open on `db`.
Origin originOf(sqlite3 *db);
enum class Kinship {
    Free,     // nothing there, or no database: a copy may take its place
    Own,      // a copy of the same database
    Unproven, // a copy of an earlier program (or an unreadable one) not shown to be the database's own
    Another,  // a copy of another database
};
// What the file `there` is to the database `own`. Where neither keeps anything that tells a database (no id,
// no password hash: no shop's database), it counts as Own, as every copy did before.
Kinship kinship(const Origin &there, const Origin &own);
// The id of a new database.
QString newDatabaseId();

// --- The write-ahead log and the file it belongs to ---
//
// SQLite applies korvane.db-wal to whatever korvane.db stands beside it. The log of a run that crashed holds
// committed bills and must be applied to its own file; left beside a copy put back in the file's place, it
// would put the crashed run's pages onto the copy. The two are told apart by the file itself, from the
// 100-byte header that SQLite always writes whole (never from a table: while a log exists, a checkpoint may
// have copied only part of it, and the main file alone is then no consistent database). The shop's file
// carries ApplicationId; every copy the program makes carries CopyApplicationId. A file found carrying the
// copy's id is made the shop's own again (in one rollback-journal write) before anything is written into a
// log beside it, so a log is only ever written on a file that carries ApplicationId, and a log beside a file
// that carries the copy's id belongs to another file.

// The SQLite application id of every copy the program makes ("KRVC").
constexpr int CopyApplicationId = 0x4B525643;
// Whether an application id is one of Korvane's: the shop's file, a copy, or an earlier program's file (0).
bool isKorvaneId(int applicationId);
// Gives the file open on `db` (a copy, in rollback-journal mode) the copy's id; false when it cannot.
bool markAsCopy(sqlite3 *db);
// Whether this process holds a descriptor of the file, its log or its index: then no other descriptor of
// them may be opened, for closing it would drop every lock the process holds on the file (SQLite's own
// connections share theirs).
bool openInThisProcess(const QString &path);

// The side file that notes a file found damaged (korvane.db-mark).
QString markFile(const QString &path);

// SQLite's quick check of the file at `path` with its own log, on a fresh read-only connection (any thread;
// the log is never copied into the file by it). `cancel` ends it early.
struct Check {
    enum Result { Passed, Failed, NotChecked } result = NotChecked;
    QString findings; // SQLite's findings when Failed, the reason when NotChecked
};
Check quickCheck(const QString &path, const std::atomic_bool *cancel = nullptr);

// How a checkpoint copies the log into the file.
enum class CheckpointMode {
    // The log copied whole and emptied, waiting a moment for other connections (the opening, on the
    // connection that is to write).
    Empty,
    // As much of the log as no reader still needs, without waiting for or holding off any writer or reader
    // (the log grown past its size, on a connection and a thread of its own). SQLite starts the log again
    // at the next commit once all of it is in the file.
    Passive,
};
// The program's checkpoint of the open connection `db` on the file at `path`: the log is copied into the file.
// False, with the reason, when it could not be done now (a transaction or a statement still open on the
// connection, another connection reading the log, a part of the log still read elsewhere); nothing is lost
// then and the next checkpoint tries again.
// While a copy of the file holds checkpoints off (CheckpointHold, on another thread), it is refused at once
// ("a copy of the file is being made"); checkpoints never run two at a time. A checkpoint asked to stop
// (`stop` set, from another thread) ends before its next step, as one cut short by a power cut would.
bool checkpoint(sqlite3 *db, const QString &path, QString *why = nullptr,
                CheckpointMode mode = CheckpointMode::Empty, const std::atomic_bool *stop = nullptr);
// Holds off every checkpoint of the program but those of the thread that holds it, for as long as it lives:
// a copy reads the file alone while nothing copies the log into it. Waits for a checkpoint that is running.
class CheckpointHold
{
  public:
    CheckpointHold();
    ~CheckpointHold();
    CheckpointHold(const CheckpointHold &) = delete;
    CheckpointHold &operator=(const CheckpointHold &) = delete;
};
// Where a checkpoint stands, for tests that follow it.
enum class CheckpointStep { Started, LogCopied };
void setCheckpointObserver(std::function<void(CheckpointStep)> observer);

// A log that did not belong to its file and was moved aside, with where it went.
struct SetAside {
    QString log;   // the log under its dated name
    QString index; // its -shm under a dated name ("" when there was none)
    QString text;  // what was done and why, for the operator and the log file
};
// Looks at the log beside a Korvane file before anything opens it. A log beside the shop's file stays (SQLite
// applies it at the next open); one beside a copy put back in its place is moved aside under a dated name
// together with its -shm, never deleted, so the copy opens as it is. Nothing is looked at while this process
// has the file open (its log is then the live one). Throws Refused when such a log cannot be moved.
std::optional<SetAside> setAsideForeignLog(const QString &path);
// What was set aside since the last call (the texts of SetAside), for the sign-in to tell the operator.
QStringList takeNotices();

// --- A file found damaged ---
//
// A file is found damaged only by SQLite's check of it with its own log (quickCheck); such a file is never
// written to again: the finding is noted in its mark file together with what identifies the file on the disk
// (its inode, size and time of last change, read without opening it), so that every later start opens that
// same file without writing, until it is replaced.
void noteDamaged(const QString &path, const QString &reason);
// The noted reason when the file at path is still the one that was found damaged.
std::optional<QString> damagedReason(const QString &path);
// Removes a note of damage that no longer fits the file (it was replaced since).
void forgetReplacedFinding(const QString &path);

// The database the program was asked to open was refused; path and reason for the operator and the log.
class Refused : public AppError
{
  public:
    Refused(const QString &path, const QString &reason)
        : AppError(3049, reason, QStringLiteral("Korvane")), path(path), reason(reason)
    {
    }
    QString path;
    QString reason;
};

} // namespace DatabaseFile
