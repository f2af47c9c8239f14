#include "mdlkorvane.h"
#include "counterpages.h"
#include "apperror.h"
#include "databasefile.h"
#include "schema.h"
#include "settings.h"
#include "sql.h"
#include "sqlfunctions.h"
#include "errors.h"
#include "platform/files/datafolder.h"
#include "platform/files/folderlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace MdlKorvane {
namespace {
const QString connectionName = QStringLiteral("korvane");

// A log of this many pages is copied into the file by the program's checkpoint (SQLite's own default).
constexpr int CheckpointPages = 1000;
// A log copied whole is started again at the next commit; a file grown larger than this is cut back to it
// then (the log of a large import would otherwise keep its size on the disk).
constexpr int LogSizeKept = 4 * 1024 * 1024;

// The file the shared connection has open, for the checkpoint's own connection.
QString openFile;

bool stopped = false;
QString stopReason;
std::function<void(const QString &, const QString &)> stoppedHandler;
// Counts the connections opened, so that a finding about one is never taken for the next.
std::atomic<quint64> openings{0};
// Set on the thread of the checkpoint of a grown log (LogCheckpointer below), which reads the shop's file.
thread_local bool onCheckpointThread = false;

// SQLite's log of what goes wrong: damage found on the program's own thread, while the shop's database is
// open, is damage to the shop's database (the program's thread reads no other database file then, only
// copies of it); so is damage found by the checkpoint's thread, which reads only the shop's file. Most
// reads hand their rows to the screens after the statement started, where a failing step is not seen as an
// error, so the log is where such damage shows. Nothing may call SQLite from here: the writes stop once the
// statement has ended.
// A report of damage waits for its check: many failing reads ask for one check.
std::atomic_bool damageCheckDue{false};

void sqliteLog(void *, int code, const char *)
{
    if ((code & 0xff) != SQLITE_CORRUPT) return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return;
    if (!onCheckpointThread && (QThread::currentThread() != app->thread() || !DbConnection().isOpen())) return;
    if (damageCheckDue.exchange(true)) return;
    const quint64 opening = openings;
    QMetaObject::invokeMethod(
        app,
        [opening] {
            damageCheckDue = false;
            if (opening == openings && DbConnection().isOpen())
                StopWritesIfDamaged(
                    QStringLiteral("SQLite found it damaged while reading it (database disk image is malformed)."));
        },
        Qt::QueuedConnection);
}

// Set before SQLite starts, which is before the program opens any database.
[[maybe_unused]] const bool sqliteLogSet = sqlite3_config(SQLITE_CONFIG_LOG, sqliteLog, nullptr) == SQLITE_OK;
// SQLite's count of the memory it holds takes one lock of the whole process at every allocation: the
// connections of a list read in parts on several threads (PartedRead) would wait on each other at
// every row. Nothing in the program reads that count.
[[maybe_unused]] const bool sqliteMemoryUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

using Sql::handleOf;

// The checkpoint of a log grown past its size runs on a thread and a connection of its own, so that the
// save whose commit passed the size does not wait for it, and copies the log passively: it never waits for
// the screens' writes nor holds them off (DatabaseFile::CheckpointMode::Passive). One runs at a time; the
// thread is joined before the shared connection closes, before writes stop, before a checkpoint on the
// screens' thread, and at the end of the program.
class LogCheckpointer
{
  public:
    ~LogCheckpointer() { stop(); }

    // Starts a checkpoint of the file at `path` unless one is running; returns at once.
    void start(const QString &path)
    {
        if (running) return;
        if (thread.joinable()) thread.join(); // the last one has ended
        running = true;
        cancelled = false;
        thread = std::thread([this, path] {
            run(path);
            running = false;
        });
    }

    // Waits for a running checkpoint to end.
    void wait()
    {
        if (thread.joinable()) thread.join();
    }

    // Ends a running checkpoint before its next step (a copy of the log under way is interrupted; the log
    // then stays, with the marks it may belong to noted) and waits for it.
    void stop()
    {
        cancelled = true;
        {
            std::lock_guard<std::mutex> lock(handleLock);
            if (handle) sqlite3_interrupt(handle);
        }
        wait();
    }

    bool isRunning() const { return running; }

  private:
    // A lock held by a screen's save is waited for, unless the checkpoint has been asked to stop.
    static int whileBusy(void *self, int tries)
    {
        if (static_cast<LogCheckpointer *>(self)->cancelled) return 0;
        sqlite3_sleep(2);
        return tries < 2500; // about five seconds, as the shared connection's busy time
    }

    void run(const QString &path)
    {
        onCheckpointThread = true; // damage found here is damage to the shop's file
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            // Never a checkpoint of its own, not when it closes.
            sqlite3_wal_autocheckpoint(db, 0);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_handler(db, whileBusy, this);
            SqlFunctions::registerOn(db);
            // A connection that has read nothing has not opened the log yet, and its checkpoint would copy
            // nothing: one read of the schema opens it.
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
            {
                std::lock_guard<std::mutex> lock(handleLock);
                handle = db;
            }
            if (!cancelled)
                DatabaseFile::checkpoint(db, path, nullptr, DatabaseFile::CheckpointMode::Passive, &cancelled);
            {
                std::lock_guard<std::mutex> lock(handleLock);
                handle = nullptr;
            }
        }
        sqlite3_close_v2(db);
    }

    std::thread thread;
    std::atomic_bool running{false};
    std::atomic_bool cancelled{false};
    std::mutex handleLock;
    sqlite3 *handle = nullptr;
};

LogCheckpointer checkpointer;

// After every commit on the shared connection: a log grown past its size is checkpointed on the
// checkpoint's own thread (the hook runs once the commit's lock is given back).
int afterCommit(void *, sqlite3 *, const char *, int pages)
{
    if (pages >= CheckpointPages && !stopped && !openFile.isEmpty()) checkpointer.start(openFile);
    return SQLITE_OK;
}

std::function<void(NewDatabaseStep)> newDatabaseObserver;

void observe(NewDatabaseStep step)
{
    if (newDatabaseObserver) newDatabaseObserver(step);
}

// Makes a new database for the file beside it (DatabaseFile::newFilePath) on the shared connection, which the
// schema's statements use, and puts it in the file's place once it is whole and closed. Nothing but this
// start ever reads the new file before then, so it is written without a journal file (a start cut short
// throws it away), and switched to the write-ahead log before it goes into place: the shop's file is never
// switched to it, a switch that writes through a rollback journal. Throws Refused when it cannot be made.
void makeNewDatabase(const QString &file)
{
    DatabaseFile::clearNewFilePlace(file);
    observe(NewDatabaseStep::Started);
    QString failure;
    const auto pragma = [&failure](const QString &set, const QString &answer) {
        if (!failure.isEmpty()) return;
        QSqlQuery q(DbConnection());
        if (!q.exec(QStringLiteral("PRAGMA ") + set))
            failure = q.lastError().text();
        else if (!answer.isEmpty() && (!q.next() || q.value(0).toString() != answer))
            failure = QStringLiteral("SQLite did not take %1").arg(set);
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(DatabaseFile::newFilePath(file));
        if (db.open())
            SqlFunctions::registerOn(db);
        else
            failure = QStringLiteral("SQLite could not make it: %1").arg(db.lastError().text());
    }
    pragma(QStringLiteral("journal_mode=MEMORY"), QStringLiteral("memory"));
    pragma(QStringLiteral("synchronous=FULL"), {});
    if (failure.isEmpty()) {
        try {
            Schema::createNewDatabase([] { observe(NewDatabaseStep::TablesWritten); });
            observe(NewDatabaseStep::Committed);
        } catch (const AppError &e) {
            failure = e.description;
        }
    }
    pragma(QStringLiteral("journal_mode=WAL"), QStringLiteral("wal"));
    CloseConnection();
    if (!failure.isEmpty())
        throw DatabaseFile::Refused(
            file, QStringLiteral("A new database could not be made in it: %1.").arg(failure));
    observe(NewDatabaseStep::Closed);
    DatabaseFile::putNewFileInPlace(file);
    observe(NewDatabaseStep::InPlace);
}
} // namespace

QSqlDatabase DbConnection() { return QSqlDatabase::database(connectionName, false); }

FolderInUse::FolderInUse(const QString &folder, const QString &holder)
    : AppError(
          3045,
          QStringLiteral("Korvane is already open on the data folder %1.\n\nOnly one Korvane works on a data "
                         "folder at a time: go on in the Korvane window that is open there, or close it "
                         "and start again. This start ends without changing anything.%2")
              .arg(QDir::toNativeSeparators(folder),
                   holder.isEmpty() ? QString() : QStringLiteral("\n\n(%1)").arg(holder)),
          QStringLiteral("Korvane")),
      folder(folder)
{
}

void HoldDataFolder()
{
    const QString folder = DataFolder::path();
    const FolderLock::Result held = FolderLock::hold(folder);
    if (held.outcome == FolderLock::Outcome::InUse) throw FolderInUse(folder, held.detail);
}

void OpenConnection()
{
    // Before the file is looked at: a folder another Korvane works on is left as it is.
    HoldDataFolder();
    const QString file = DataFolder::databaseFile();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid() && db.isOpen() && db.databaseName() == file) {
            ReportConnect = QStringLiteral("dsn=Korvane;Persist Security Info=False;pwd=");
            return;
        }
    }
    CloseConnection();

    // A log that does not belong to this file is never applied to it.
    DatabaseFile::setAsideForeignLog(file);

    // A new database is made only in a new data folder; anything that is not a sound Korvane database is
    // refused before the program writes a byte into it.
    const DatabaseFile::Inspection found = DatabaseFile::inspect(file);
    bool create = false;
    switch (found.verdict) {
    case DatabaseFile::Verdict::Sound:
        break;
    case DatabaseFile::Verdict::Refused:
        throw DatabaseFile::Refused(file, found.reason);
    case DatabaseFile::Verdict::Missing:
    case DatabaseFile::Verdict::Blank: {
        const QStringList signs = DatabaseFile::shopSigns(found.verdict);
        if (!signs.isEmpty())
            throw DatabaseFile::Refused(
                file,
                QStringLiteral("The database is missing or empty, but this data folder already holds a "
                               "shop's data (%1). A new, empty database is made only in a new data "
                               "folder. Put the latest safety copy back as korvane.db (see \"Where "
                               "the data lives\" in the README), or start Korvane on a new data folder.%2")
                    .arg(
                        signs.join(QStringLiteral("; ")),
                        DatabaseFile::copyFolders().size() > 1
                            ? QStringLiteral(" Copies in a folder of copies count too, whichever shop made "
                                             "them: a new shop's data folder needs a folder of copies of its "
                                             "own (KORVANE_BACKUP and the backup root of its korvane.ini "
                                             "pointing elsewhere, or not set).")
                            : QString()));
        create = true;
        break;
    }
    }
    if (create) makeNewDatabase(file);

    // A file found damaged is opened without writing, and stays so until it is replaced.
    const std::optional<QString> damaged = create ? std::nullopt : DatabaseFile::damagedReason(file);
    if (!damaged) DatabaseFile::forgetReplacedFinding(file);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        if (damaged) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            const QString text = db.lastError().text();
            CloseConnection();
            throw DatabaseFile::Refused(file, QStringLiteral("SQLite could not open it: %1.").arg(text));
        }
        ++openings;
        openFile = file;
        SqlFunctions::registerOn(db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA busy_timeout=5000"));
        if (damaged) {
            stopped = true;
            stopReason = *damaged;
        } else {
            // A copy put back in the file's place becomes the shop's file again in one write of a rollback
            // journal, before any log is written on it: a log is only ever written on the shop's file.
            if (q.exec(QStringLiteral("PRAGMA application_id")) && q.next() &&
                q.value(0).toInt() == DatabaseFile::CopyApplicationId) {
                q.finish();
                q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
                q.exec(QStringLiteral("PRAGMA application_id = %1").arg(DatabaseFile::ApplicationId));
            }
            q.finish();
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
            q.exec(QStringLiteral("PRAGMA journal_size_limit=%1").arg(LogSizeKept));
            // The log is checkpointed by the program only (see DatabaseFile::checkpoint).
            if (sqlite3 *h = handleOf(db)) sqlite3_wal_hook(h, afterCommit, nullptr);
        }
    }
    if (!create && !damaged) {
        // The log of a run that crashed goes into the file now. A file that cannot be written is said by the
        // sign-in.
        Checkpoint();
    }
    if (!stopped && !DatabaseReadOnly()) Settings::markDatabaseInUse();
    ReportConnect = QStringLiteral("dsn=Korvane;Persist Security Info=False;pwd=");
}

bool DatabaseReadOnly()
{
    auto *handle = handleOf(DbConnection());
    if (!handle) return false;
    if (stopped) return true;
    if (sqlite3_db_readonly(handle, "main") == 1) return true;
    // A file that opened for writing may still refuse the write lock (a read-only medium, a journal that
    // cannot be made): ask for it the way every save does, and give it back at once.
    if (sqlite3_get_autocommit(handle) == 0) return false; // a transaction is open: it could write
    const int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM;
}

void AfterConnect() {}

void Checkpoint()
{
    checkpointer.wait(); // never two at a time, and this one empties the log
    if (stopped) return;
    const QSqlDatabase db = DbConnection();
    sqlite3 *h = handleOf(db);
    if (!h || sqlite3_db_readonly(h, "main") == 1) return;
    DatabaseFile::checkpoint(h, db.databaseName());
}

bool StopWritesIfDamaged(const QString &reason)
{
    if (stopped) return true;
    const QString file = openFile.isEmpty() ? DataFolder::databaseFile() : openFile;
    const DatabaseFile::Check checked = DatabaseFile::quickCheck(file);
    if (checked.result != DatabaseFile::Check::Failed) {
        LogToFile(QStringLiteral("Korvane"),
                  QStringLiteral("%1 SQLite's check of the database %2 with its log %3, so it is not taken "
                                 "as damaged and saving goes on.")
                      .arg(reason, QDir::toNativeSeparators(file),
                           checked.result == DatabaseFile::Check::Passed
                               ? QStringLiteral("passed")
                               : QStringLiteral("could not be run (%1)").arg(checked.findings)));
        return false;
    }
    LogToFile(QStringLiteral("Korvane"),
              QStringLiteral("SQLite's check of the database %1 with its log failed: %2")
                  .arg(QDir::toNativeSeparators(file), checked.findings));
    StopWrites(reason);
    return true;
}

void StopWrites(const QString &reason)
{
    const QString file = DataFolder::databaseFile();
    const QSqlDatabase db = DbConnection();
    sqlite3 *h = handleOf(db);
    if (h) {
        if (stopped) return;
        // Nothing is copied into the file from now on: a checkpoint under way ends first.
        checkpointer.stop();
        stopped = true;
        stopReason = reason;
        // Whatever was being saved is not saved, and the log is never copied into the file again.
        if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
        sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_wal_hook(h, nullptr, nullptr);
    } else if (DatabaseFile::damagedReason(file)) {
        return; // noted already, and nothing has it open
    }
    DatabaseFile::noteDamaged(file, reason);
    LogToFile(QStringLiteral("Korvane"),
              QStringLiteral("The database %1 is damaged; nothing more is saved in it. %2")
                  .arg(QDir::toNativeSeparators(file), reason));
    if (stoppedHandler) stoppedHandler(file, reason);
}

void WaitForCheckpoint() { checkpointer.wait(); }

void SetNewDatabaseObserver(std::function<void(NewDatabaseStep)> observer)
{
    newDatabaseObserver = std::move(observer);
}

bool WritesStopped() { return stopped; }

QString WritesStoppedReason() { return stopReason; }

QString WritesRefusedText()
{
    return QStringLiteral("Nothing can be saved: the database %1 is damaged and takes no more changes (%2). Put "
                          "the newest safety copy back as \"Restoring a safety copy\" in the README says.")
        .arg(QDir::toNativeSeparators(DataFolder::databaseFile()), stopReason);
}

void SetWritesStoppedHandler(std::function<void(const QString &, const QString &)> handler)
{
    stoppedHandler = std::move(handler);
}

void CloseConnection()
{
    // A checkpoint under way ends before the file is closed (its own connection is closed with it).
    checkpointer.stop();
    // So does the reading of the counter's pages, which holds a connection of its own.
    CounterPages::stop();
    openFile.clear();
    stopped = false;
    stopReason.clear();
    Sql::forgetKeptStatements();
    if (QSqlDatabase::contains(connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
}

bool IsAdmin() { return LoginRole.toUpper() == QLatin1String("ADMIN"); }

void LoadShopDetails()
{
    QSqlQuery q = Sql::exec(QStringLiteral(
        "SELECT compname, address1, City, Telno, Mobileno, Tinno, Drugs_licen, E_mail, gstno "
        "FROM compmaster WHERE compname IS NOT NULL AND compname <> '' ORDER BY rowid LIMIT 1"));
    if (!q.next()) return;
    ShopTitle = q.value(0).toString();
    ShopAddress = q.value(1).toString();
    ShopCity = q.value(2).toString();
    ShopPhone = q.value(3).toString();
    ShopMobile = q.value(4).toString();
    ShopTin = q.value(5).toString();
    ShopDrugLicence = q.value(6).toString();
    ShopEmail = q.value(7).toString();
    ShopGstNo = q.value(8).toString();
}

void ResetSharedValues()
{
    for (QString *v : {&ReportConnect, &LoginUser, &LoginRole, &LoginSource, &EntryUser, &EntryMode, &EditMode,
                       &ItemMasterFromSale, &NewItemName, &ExportRequest, &TickerRequest,
                       &TickerText, &ItemFilter, &RestrictSaleQty, &GstInRetailBill, &WholesalePortrait,
                       &WholesaleLandscape, &ShopTitle, &ShopAddress, &ShopCity, &ShopPhone, &ShopMobile,
                       &ShopTin, &ShopDrugLicence, &ShopEmail, &ShopGstNo, &BillLine1, &BillLine2, &BillLine3,
                       &ErrorText, &AmountFigures, &AmountWords, &WordsPiece})
        v->clear();
    ItemMasterCaller = ItemMasterCall::None;
}

} // namespace MdlKorvane
