#pragma once
#include "apperror.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// The values every screen shares for the whole run, and the one database connection.
// Each starts empty and keeps what was last written into it.
namespace MdlKorvane {

// Connection
QSqlDatabase DbConnection();     // the open connection to korvane.db in the data folder

// One Korvane works on a data folder at a time: the process that opens the shop's connection holds the data
// folder (FolderLock: the lock file korvane.lock, held until the process ends, freed by the system even when
// it crashes). Another running Korvane that holds it makes HoldDataFolder and OpenConnection throw
// FolderInUse before anything in the folder is looked at or written. Asking again in the same process is
// granted. A folder whose lock file cannot be made (a read-only folder, where nothing can be saved) is worked
// on without it.
class FolderInUse : public AppError
{
  public:
    FolderInUse(const QString &folder, const QString &holder);
    QString folder;
};
void HoldDataFolder();
// Opens (or re-opens on another data folder) and sets ReportConnect. The data folder is held first
// (HoldDataFolder: FolderInUse when another running Korvane holds it). Then the file is looked at
// (DatabaseFile::inspect): a new database is made only in a new data folder, and a file that is not a sound
// Korvane database is refused, untouched, with DatabaseFile::Refused naming the path and the reason.
// Before the look, a write-ahead log beside a copy put back in the file's place is moved aside
// (DatabaseFile::setAsideForeignLog); a copy is made the shop's file again before any log is written on it.
// A file noted as damaged is opened without writing (WritesStopped()).
// The program checkpoints the log itself: at the opening of an existing file (emptying it, on this thread)
// and, later, whenever a commit has grown it past a thousand pages: then on a thread and a connection of
// its own, without waiting for or holding off the screens' writes. SQLite's own automatic checkpoint is off.
// A new data folder's database is made whole beside the file and put in its place in one rename
// (DatabaseFile::putNewFileInPlace): a first start cut short at any moment is followed by a start that opens
// the shop. A blank file (no table, its log without a frame) is made anew in the same way.
void OpenConnection();
// Where a first start stands while it makes the shop's database, for tests that cut it short there.
enum class NewDatabaseStep {
    Started,       // about to make the new file beside the shop's (nothing written yet)
    TablesWritten, // every table, index and first row is written into it, not yet committed
    Committed,     // committed, not yet switched to the write-ahead log
    Closed,        // whole, in the write-ahead log's mode and closed, not yet in the shop's file's place
    InPlace,       // the shop's file, not yet opened as it nor noted in korvane.ini
};
void SetNewDatabaseObserver(std::function<void(NewDatabaseStep)> observer);
// Whether the open database refuses writes (a read-only file or medium, or one whose writes were stopped):
// no bill could be saved.
bool DatabaseReadOnly();
void AfterConnect();             // nothing to do after connecting
// Closes the connection (end of the program, tests), after a checkpoint under way on its thread has ended.
void CloseConnection();
// The program's checkpoint of the open database on this thread, emptying the log (DatabaseFile::checkpoint),
// after the checkpoint of a grown log, if one runs, has ended; nothing when writes are stopped.
void Checkpoint();
// Waits until the checkpoint of a grown log, if one runs on its thread, has ended.
void WaitForCheckpoint();

// A damaged database takes no more writes. A file is damaged when SQLite's check of it with its own log, on a
// fresh connection, fails; a malformed read alone (of a copy, or of the main file without its log) is not
// damage. StopWritesIfDamaged is called when SQLite reports the file damaged (SQLITE_CORRUPT) while it is
// read: it runs that check (DatabaseFile::quickCheck) and stops writes only when it fails; a file that passes
// is logged and goes on taking saves. StopWrites is called once such a check has failed: an open transaction
// is rolled back, the connection becomes query-only and never checkpoints again, the finding is noted beside
// the file (DatabaseFile::noteDamaged: later starts open it without writing) and in the log file, and the
// handler is told once. Every statement that would write then fails with WritesRefusedText().
bool StopWritesIfDamaged(const QString &reason);
void StopWrites(const QString &reason);
bool WritesStopped();
QString WritesStoppedReason();
QString WritesRefusedText();
// Tells the operator, with the file's path and the reason (the shell shows the message and the status).
void SetWritesStoppedHandler(std::function<void(const QString &path, const QString &reason)> handler);
inline QString ReportConnect;    // connection text handed to the report-file control

// Signed-in operator
inline QString LoginUser;
inline QString LoginRole;
inline QString LoginSource;
inline QString EntryUser;
bool IsAdmin(); // the upper-cased LoginRole is "ADMIN"

// Hand-over values between screens
inline QString EntryMode;
inline QString EditMode;
// Which screen opened the item master and waits for the name of the medicine it saves.
enum class ItemMasterCall { None, Purchase };
inline ItemMasterCall ItemMasterCaller = ItemMasterCall::None;
inline QString ItemMasterFromSale;
inline QString NewItemName;
inline QString ExportRequest;
inline QString TickerRequest;
inline QString TickerText;

// Settings (from the Setup table)
inline QString ItemFilter;
inline QString RestrictSaleQty;
inline QString GstInRetailBill;
inline QString WholesalePortrait;
inline QString WholesaleLandscape;

// The shop's own details (first compmaster row with a name)
inline QString ShopTitle;
inline QString ShopAddress;
inline QString ShopCity;
inline QString ShopPhone;
inline QString ShopMobile;
inline QString ShopTin;
inline QString ShopDrugLicence;
inline QString ShopEmail;
inline QString ShopGstNo;
void LoadShopDetails(); // reads the shop values from compmaster; leaves them as they were when no row has a name

// Bill terms lines
inline QString BillLine1;
inline QString BillLine2;
inline QString BillLine3;

// Errors and amounts in words
inline QString ErrorText;
inline QString AmountFigures;
inline QString AmountWords;
inline QString WordsPiece;

// The program's file name, which titles the procedure-error box.
inline const QString ProgramName = QStringLiteral("korvane");

// Empties every shared value (a new run; used between tests).
void ResetSharedValues();

} // namespace MdlKorvane
