// The database copy behind the daily safety copy and the backup: whatever state the shop's file is in
// (pages still in the write-ahead log, another connection reading, a rollback journal), the copy is one
// whole database holding every committed bill.
#include "core/apperror.h"
#include "core/databasefile.h"
#include "core/sqlitehandle.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/files/datafolder.h"
#include "shell/databasecopy.h"
#include "support/korvanetest.h"
#include "support/wrappedvfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace
{

sqlite3 *openDb(SqliteHandle &h, const QString &path)
{
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    return h.db;
}

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
}

QString scalar(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    QString out;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return out;
}

// How the shop's file is held while it is copied.
enum class Held { LogNotCheckpointed, ReaderOnTheLog, RollbackJournal };

struct Case {
    const char *name;
    Held held;
};

} // namespace

class DatabaseCopyTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(DatabaseCopyTest, CopyHoldsEveryCommittedBillAndStandsAlone)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("korvane.db");
    const QString target = QDir(dir.path()).filePath("korvane5.qrb");

    SqliteHandle writer;
    sqlite3 *w = openDb(writer, source);
    const bool wal = GetParam().held != Held::RollbackJournal;
    exec(w, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    exec(w, "PRAGMA wal_autocheckpoint=0"); // the bills stay in the log until someone checkpoints
    exec(w, "CREATE TABLE sale (doc_no TEXT, amt REAL)");
    exec(w, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO sale SELECT i, i * 1.5 FROM n");

    SqliteHandle reader;
    sqlite3_stmt *open = nullptr;
    if (GetParam().held == Held::ReaderOnTheLog) {
        // A screen in the middle of reading keeps the log from being emptied.
        openDb(reader, source);
        ASSERT_EQ(sqlite3_prepare_v2(reader.db, "SELECT doc_no FROM sale", -1, &open, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(open), SQLITE_ROW);
    }
    // The last bill, committed after the reader started: the copy must hold it too.
    exec(w, "INSERT INTO sale VALUES ('5001', 99.25)");

    DatabaseCopy::copy(source, target);
    sqlite3_finalize(open);

    SqliteHandle copy;
    sqlite3 *c = openDb(copy, target);
    EXPECT_EQ(scalar(c, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(scalar(c, "SELECT count(*) FROM sale"), "5001");
    EXPECT_EQ(scalar(c, "SELECT amt FROM sale WHERE doc_no = '5001'"), "99.25");
    EXPECT_EQ(scalar(c, "PRAGMA journal_mode"), "delete");
    EXPECT_FALSE(QFile::exists(target + "-wal"));
    // Nothing of the work is left beside the copy.
    EXPECT_EQ(QDir(dir.path()).entryList({".*.part*"}, QDir::Files | QDir::Hidden).size(), 0);

    // The shop's database goes on as before: writable, every row still there.
    exec(w, "INSERT INTO sale VALUES ('5002', 1)");
    EXPECT_EQ(scalar(w, "SELECT count(*) FROM sale"), "5002");
}

INSTANTIATE_TEST_SUITE_P(States, DatabaseCopyTest,
                         ::testing::Values(Case{"LogNotCheckpointed", Held::LogNotCheckpointed},
                                           Case{"ReaderOnTheLog", Held::ReaderOnTheLog},
                                           Case{"RollbackJournal", Held::RollbackJournal}),
                         [](const auto &info) { return std::string(info.param.name); });

// The check of a copy that is asked to stop (the program closing) ends at once without a verdict: the
// copy is then neither kept nor taken for a damaged one.
TEST(DatabaseCopyCheck, AskedToStopItEndsWithoutAVerdict)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("korvane.db");
    {
        SqliteHandle writer;
        sqlite3 *w = openDb(writer, source);
        exec(w, "CREATE TABLE sale (doc_no TEXT, amt REAL)");
        exec(w, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                "INSERT INTO sale SELECT i, i * 1.5 FROM n");
    }
    const QString copy = DatabaseCopy::copyBeside(source, QDir(dir.path()).filePath("korvane5.qrb"));
    EXPECT_EQ(DatabaseCopy::check(copy).result, DatabaseCopy::Check::Passed);
    const std::atomic_bool stop{true};
    const DatabaseCopy::Check stopped = DatabaseCopy::check(copy, &stop);
    EXPECT_EQ(stopped.result, DatabaseCopy::Check::NotChecked);
    EXPECT_EQ(stopped.findings, "the check was stopped");
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("korvane5.qrb")));
}

namespace
{

// A shop's file of about 40 MB in write-ahead mode, larger than one part of a byte-for-byte copy, with the
// last bills still in the log.
void fillLargeShop(sqlite3 *w)
{
    exec(w, "PRAGMA journal_mode=WAL");
    exec(w, "PRAGMA wal_autocheckpoint=0");
    exec(w, "CREATE TABLE sale (doc_no INTEGER PRIMARY KEY, amt REAL, pad BLOB)");
    exec(w, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
            "INSERT INTO sale SELECT i, i * 1.5, randomblob(1000) FROM n");
    exec(w, "PRAGMA wal_checkpoint(TRUNCATE)");
    exec(w, "WITH RECURSIVE n(i) AS (SELECT 40001 UNION ALL SELECT i + 1 FROM n WHERE i < 40100) "
            "INSERT INTO sale SELECT i, i * 1.5, randomblob(1000) FROM n");
}

// The copy of `source` made beside it as korvane5.qrb, `observer` told of each piece copied meanwhile.
QString copyObserved(const QString &source, std::function<void(qint64)> observer)
{
    DatabaseCopy::setCopyObserver(std::move(observer));
    struct Unset {
        ~Unset() { DatabaseCopy::setCopyObserver(nullptr); }
    } unset;
    return DatabaseCopy::copyBeside(source, QFileInfo(source).dir().filePath("korvane5.qrb"));
}

// Bytes of `file` still waiting for the disk, dirty or under write (the kernel's cachestat, Linux 6.5 and
// later); -1 when that cannot be told: the file is in memory, the kernel has no cachestat, or no such file.
qint64 bytesWaiting(const QString &file)
{
    struct statfs fs = {};
    if (::statfs(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &fs) != 0 ||
        fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC)
        return -1;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0) return -1;
    struct {
        quint64 offset = 0, length = 0;
    } range;
    struct {
        quint64 cached, dirty, writeback, evicted, recentlyEvicted;
    } stat = {};
    constexpr long Cachestat = 451;
    const bool told = ::syscall(Cachestat, fd, &range, &stat, 0) == 0;
    ::close(fd);
    return told ? qint64(stat.dirty + stat.writeback) * ::sysconf(_SC_PAGESIZE) : -1;
}

// The same of the copy being written in `folder` (its one hidden .part file).
qint64 bytesOfTheCopyWaiting(const QString &folder)
{
    const QStringList part = QDir(folder).entryList({"*.part"}, QDir::Files | QDir::Hidden);
    return part.size() == 1 ? bytesWaiting(QDir(folder).filePath(part.first())) : -1;
}

int partFilesIn(const QString &folder)
{
    return int(QDir(folder).entryList({"*.part"}, QDir::Files | QDir::Hidden).size());
}

} // namespace

// The counter goes on saving bills while the day's copy is made: the copy is the database exactly as it was
// committed when the copy began (whole, none of the later lines, none of the later changes), and the
// program's checkpoint in the meantime is refused at once instead of writing into the file under the copy.
TEST(DatabaseCopyWhileTheCounterWrites, CopyHoldsExactlyTheRowsCommittedBeforeItBegan)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("korvane.db");
    const QString target = QDir(dir.path()).filePath("korvane5.qrb");
    SqliteHandle writer;
    sqlite3 *w = openDb(writer, source);
    fillLargeShop(w);
    const QString before = scalar(w, "SELECT count(*) || ' ' || sum(amt) FROM sale");
    ASSERT_EQ(before, "40100 1206037575.0");

    bool wroteDuringTheCopy = false, programCheckpointed = true;
    QString refusal;
    int filesBackfilled = -1;
    DatabaseCopy::setCopyObserver([&](qint64) {
        if (wroteDuringTheCopy) return;
        wroteDuringTheCopy = true;
        // The counter, on its own connection and thread, while the copy is half-way through the file.
        std::thread counter([&] {
            SqliteHandle c;
            openDb(c, source);
            sqlite3_busy_timeout(c.db, 5000);
            for (int bill = 0; bill < 200; ++bill) {
                const QByteArray line = "INSERT INTO sale VALUES (" + QByteArray::number(900000 + bill) +
                                        ", 10.0, randomblob(1000))";
                exec(c.db, line.constData());
            }
            exec(c.db, "UPDATE sale SET amt = 0 WHERE doc_no % 100 = 1"); // pages on both sides of the part
            exec(c.db, "DELETE FROM sale WHERE doc_no BETWEEN 20000 AND 20500");
            programCheckpointed = DatabaseFile::checkpoint(c.db, source, &refusal);
            // Another connection's own checkpoint cannot write into the file under the copy either.
            int logFrames = 0;
            sqlite3_wal_checkpoint_v2(c.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &filesBackfilled);
        });
        counter.join();
    });
    const QString copy = DatabaseCopy::copyBeside(source, target);
    DatabaseCopy::setCopyObserver(nullptr);
    ASSERT_TRUE(wroteDuringTheCopy);
    EXPECT_FALSE(programCheckpointed);
    EXPECT_EQ(refusal, "a copy of the file is being made");
    EXPECT_EQ(filesBackfilled, 0);

    SqliteHandle copied;
    sqlite3 *c = openDb(copied, copy);
    EXPECT_EQ(scalar(c, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(scalar(c, "SELECT count(*) || ' ' || sum(amt) FROM sale"), before);
    EXPECT_EQ(scalar(c, "SELECT count(*) FROM sale WHERE doc_no >= 900000"), "0");
    EXPECT_EQ(scalar(c, "PRAGMA journal_mode"), "delete");
    // The copy carries the copy's id; the shop's file keeps its own.
    EXPECT_EQ(scalar(c, "PRAGMA application_id"), QString::number(DatabaseFile::CopyApplicationId));
    EXPECT_NE(scalar(w, "PRAGMA application_id"), QString::number(DatabaseFile::CopyApplicationId));

    // Once the copy has ended, the program's checkpoint runs again and the shop's file holds every change.
    QString why;
    EXPECT_TRUE(DatabaseFile::checkpoint(w, source, &why)) << why.toStdString();
    EXPECT_EQ(scalar(w, "SELECT count(*) FROM sale"), QString::number(40100 + 200 - 501));
    EXPECT_EQ(scalar(w, "PRAGMA quick_check"), "ok");
}

// The copy reads the shop's file at the idle I/O priority, but writes at the priority of the thread that
// makes it, and leaves that thread as it found it: a backup made from a screen would otherwise leave the
// screen's own saves at the idle priority, behind every other read of the disk.
TEST(DatabaseCopyPriority, TheCopysWritesAndItsThreadAfterwardsKeepTheThreadsOwnPriority)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("korvane.db");
    SqliteHandle writer;
    fillLargeShop(openDb(writer, source)); // some 40 MB: the copy syncs itself on its way
    const auto priority = [] { return long(::syscall(SYS_ioprio_get, 1, 0)); };
    const long own = priority();
    if (own < 0) GTEST_SKIP() << "this system gives no I/O priorities";
    QList<long> whileWriting;
    const QString copy = copyObserved(source, [&](qint64) { whileWriting << priority(); });
    EXPECT_GT(whileWriting.size(), 4);
    EXPECT_EQ(whileWriting.count(own), whileWriting.size());
    EXPECT_EQ(priority(), own);
    SqliteHandle copied;
    EXPECT_EQ(scalar(openDb(copied, copy), "PRAGMA quick_check"), "ok");
}

// A large shop in a folder of its own, copied while the test watches how the copy goes to the disk.
class DatabaseCopyWrites : public ::testing::Test
{
  protected:
    void SetUp() override { fillLargeShop(openDb(writer, source)); }
    void expectCopyPassesItsCheck(const QString &copy)
    {
        SqliteHandle copied;
        EXPECT_EQ(scalar(openDb(copied, copy), "PRAGMA quick_check"), "ok");
    }
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("korvane.db");
    SqliteHandle writer;
};

// The copy is handed to the disk 1 MiB at a time, and each piece is waited for before the next one is handed
// over: a save's sync and a counter's read of a page not in the page cache wait behind whatever of the copy
// the disk was given (pieces of 8 MiB held line saves for up to 240 ms). At every piece's end, no more than
// that piece of the copy is still waiting to be written (the page cache's own count of the file's dirty and
// written-back pages, where the kernel gives it and the folder is on a disk).
TEST_F(DatabaseCopyWrites, NoMoreThanOnePieceOfTheCopyWaitsForTheDisk)
{
    qint64 before = 0, largestStep = 0, mostWaiting = -1;
    int pieces = 0;
    const QString copy = copyObserved(source, [&](qint64 copied) {
        ++pieces;
        largestStep = std::max(largestStep, copied - before);
        before = copied;
        mostWaiting = std::max(mostWaiting, bytesOfTheCopyWaiting(dir.path()));
    });
    EXPECT_GT(pieces, 16);
    EXPECT_LE(largestStep, 1 << 20);
    if (mostWaiting >= 0) EXPECT_LE(mostWaiting, 1 << 20) << "bytes of the copy waiting for the disk";
    expectCopyPassesItsCheck(copy);
}

// The copy's bytes go from the shop's file to the copy inside the kernel, read through SQLite's own
// descriptor of the file (writing them into the page cache from the program's memory took three times as
// long); the copy is still the shop's file, row for row, and passes its check.
TEST_F(DatabaseCopyWrites, TheKernelCopiesEveryByteFromSqlitesOwnDescriptor)
{
    QFile a(QDir(dir.path()).filePath("a")), b(QDir(dir.path()).filePath("b"));
    ASSERT_TRUE(a.open(QIODevice::ReadWrite) && b.open(QIODevice::ReadWrite));
    a.write(QByteArray(4096, 'x'));
    a.flush();
    loff_t from = 0, to = 0;
    struct statfs fs = {};
    if (::statfs(QFile::encodeName(dir.path()).constData(), &fs) != 0 ||
        (fs.f_type != EXT4_SUPER_MAGIC && fs.f_type != TMPFS_MAGIC))
        GTEST_SKIP() << "the kernel's copy is left to file systems that never share blocks between files";
    if (::copy_file_range(a.handle(), &from, b.handle(), &to, 4096, 0) != 4096)
        GTEST_SKIP() << "the kernel cannot copy between two files of this folder";
    const QString copy = DatabaseCopy::copyBeside(source, QDir(dir.path()).filePath("korvane5.qrb"));
    const DatabaseCopy::Figures figures = DatabaseCopy::lastCopyFigures();
    EXPECT_EQ(figures.bytes, QFileInfo(source).size());
    EXPECT_EQ(figures.copiedInKernel, figures.bytes);
    SqliteHandle copied;
    EXPECT_EQ(scalar(openDb(copied, copy),
                     "SELECT count(*) || ' ' || sum(amt) || ' ' || sum(length(pad)) FROM sale"),
              scalar(writer.db, "SELECT count(*) || ' ' || sum(amt) || ' ' || sum(length(pad)) FROM sale"));
    expectCopyPassesItsCheck(copy);
}

// While the disk is slow (here: a piece taking any time at all counts as slow) every piece of the copy is
// synced before the next is written, so a save's sync finds nothing of the copy for the disk to keep.
TEST_F(DatabaseCopyWrites, WhileTheDiskIsSlowEveryPieceIsSynced)
{
    QFile probe(QDir(dir.path()).filePath("probe"));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.write("probe");
    probe.close();
    if (bytesWaiting(probe.fileName()) < 0)
        GTEST_SKIP() << "the page cache's count of a file's pages waiting for the disk is not to be had here";
    DatabaseCopy::setSlowPiece(std::chrono::nanoseconds(0));
    struct Unset {
        ~Unset() { DatabaseCopy::setSlowPiece(std::chrono::milliseconds(5)); }
    } unset;
    int pieces = 0;
    qint64 mostWaiting = 0;
    const QString copy = copyObserved(source, [&](qint64) {
        // The first piece has no piece before it to tell how long the disk takes.
        if (++pieces > 1) mostWaiting = std::max(mostWaiting, bytesOfTheCopyWaiting(dir.path()));
    });
    EXPECT_GT(pieces, 16);
    EXPECT_EQ(mostWaiting, 0) << "bytes of the copy waiting for the disk after a piece";
    expectCopyPassesItsCheck(copy);
}

// The copy reads the shop's file in steps of 512 KiB at most, and never a step that begins where the one
// before it ended: the kernel takes reads one after another forward for a stream and reads far ahead of
// them in requests that a counter's read of a page not in the page cache waits behind. Every byte of the
// file is still read.
TEST(DatabaseCopyReads, NoReadOfTheShopsFileFollowsOnTheOneBeforeItAndEveryByteIsRead)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("korvane.db");
    SqliteHandle writer;
    fillLargeShop(openDb(writer, source)); // many pieces of the copy
    struct Read {
        sqlite3_int64 at;
        int size;
    };
    std::vector<Read> reads;
    WrappedVfs::Watch watch;
    watch.watches = [](const char *name, int flags) {
        return (flags & SQLITE_OPEN_MAIN_DB) != 0 && name && QByteArray(name).endsWith("/korvane.db");
    };
    watch.operation = [&](const char *what, sqlite3_int64 at, int size) {
        if (std::strcmp(what, "read") == 0) reads.push_back({at, size});
    };
    watch.filePointerWrapped = true;
    WrappedVfs::install(std::move(watch)); // the writer's connection, opened before, is not watched
    const QString copy = DatabaseCopy::copyBeside(source, QDir(dir.path()).filePath("korvane5.qrb"));
    WrappedVfs::uninstall();
    // Another file layer over SQLite's own: its descriptor is not to be had, so the bytes read are written.
    EXPECT_EQ(DatabaseCopy::lastCopyFigures().copiedInKernel, 0);

    const qint64 size = QFileInfo(source).size();
    ASSERT_GT(size, 16 << 20);
    std::vector<std::pair<qint64, qint64>> spans;
    for (size_t i = 0; i < reads.size(); ++i) {
        EXPECT_LE(reads[i].size, 512 << 10) << "read " << i << " at " << reads[i].at;
        if (i > 0)
            EXPECT_NE(reads[i].at, reads[i - 1].at + reads[i - 1].size)
                << "read " << i << " at " << reads[i].at << " follows on the one before it";
        spans.emplace_back(reads[i].at, reads[i].at + reads[i].size);
    }
    std::sort(spans.begin(), spans.end());
    qint64 covered = 0;
    for (const auto &[from, to] : spans)
        if (from <= covered) covered = std::max(covered, to);
    EXPECT_EQ(covered, size);
    SqliteHandle copied;
    EXPECT_EQ(scalar(openDb(copied, copy), "SELECT count(*) || ' ' || sum(amt) FROM sale"),
              scalar(writer.db, "SELECT count(*) || ' ' || sum(amt) FROM sale"));
}

// A copy that fails on its way (here: the program closes half-way through it) leaves nothing beside its
// place, and the older copy of the same name stays as it was.
TEST(DatabaseCopyWhileTheCounterWrites, ACopyStoppedHalfWayLeavesNothingAndTheOlderCopyStays)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("korvane.db");
    const QString target = QDir(dir.path()).filePath("korvane5.qrb");
    SqliteHandle writer;
    sqlite3 *w = openDb(writer, source);
    fillLargeShop(w);
    DatabaseCopy::copy(source, target); // the older copy of the same day number
    QFile older(target);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    const QByteArray olderBytes = older.readAll();
    older.close();
    exec(w, "DELETE FROM sale WHERE doc_no > 100");

    std::atomic_bool stop{false};
    qint64 copiedWhenStopped = 0;
    DatabaseCopy::setCopyObserver([&](qint64 copied) {
        copiedWhenStopped = copied;
        stop = true;
    });
    EXPECT_THROW(DatabaseCopy::copyBeside(source, target, &stop), AppError);
    DatabaseCopy::setCopyObserver(nullptr);
    EXPECT_GT(copiedWhenStopped, 0);
    EXPECT_LT(copiedWhenStopped, QFileInfo(source).size());
    EXPECT_EQ(partFilesIn(dir.path()), 0);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), olderBytes);

    // The shop's file goes on as before.
    exec(w, "INSERT INTO sale VALUES (100000, 1.0, NULL)");
    QString why;
    EXPECT_TRUE(DatabaseFile::checkpoint(w, source, &why)) << why.toStdString();
}

namespace
{

struct FileId {
    ino_t inode = 0;
    nlink_t links = 0;
};

FileId fileId(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {st.st_ino, st.st_nlink};
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A copy put in place of an older one of the same name keeps the older one's space as the folder's spare, and
// the next copy made in that folder is written over it (no file of the shop's size freed, no new blocks
// taken), cut to its own size: each copy still whole and checked, and no kept copy ever written over.
TEST(DatabaseCopySpace, TheReplacedCopysSpaceTakesTheNextCopyAndNoKeptCopyIsWrittenOver)
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("korvane.db");
    const QString fifth = QDir(dir.path()).filePath("korvane5.qrb");
    const QString sixth = QDir(dir.path()).filePath("korvane6.qrb");
    const QString seventh = QDir(dir.path()).filePath("korvane7.qrb");
    const QString spare = DatabaseCopy::spareFile(dir.path());
    SqliteHandle writer;
    sqlite3 *w = openDb(writer, source);
    fillLargeShop(w);

    using DatabaseCopy::Older;
    // A backup put over an older one frees it: a backup folder (a removable disk among them) holds no spare.
    const QString backup = QDir(dir.path()).filePath("korvane-backup.qrb");
    DatabaseCopy::copy(source, backup);
    DatabaseCopy::copy(source, backup);
    EXPECT_FALSE(QFileInfo::exists(spare));
    ASSERT_TRUE(QFile::remove(backup));

    // Last month's copy of the 5th, then this month's: the older one becomes the spare.
    DatabaseCopy::copy(source, fifth, Older::KeepAsSpare);
    EXPECT_FALSE(QFileInfo::exists(spare));
    const FileId lastMonths = fileId(fifth);
    exec(w, "DELETE FROM sale WHERE doc_no > 20000");
    exec(w, "PRAGMA wal_checkpoint(TRUNCATE)");
    exec(w, "VACUUM");
    DatabaseCopy::copy(source, fifth, Older::KeepAsSpare);
    EXPECT_EQ(fileId(spare).inode, lastMonths.inode);
    EXPECT_EQ(fileId(spare).links, nlink_t(1));
    EXPECT_NE(fileId(fifth).inode, lastMonths.inode);
    const QByteArray fifthBytes = bytesOf(fifth);

    // The 6th's copy, smaller than the spare, is written over it and cut to its own size.
    exec(w, "DELETE FROM sale WHERE doc_no > 10000");
    exec(w, "VACUUM");
    DatabaseCopy::copy(source, sixth, Older::KeepAsSpare);
    EXPECT_EQ(fileId(sixth).inode, lastMonths.inode);
    EXPECT_FALSE(QFileInfo::exists(spare));
    EXPECT_EQ(QFileInfo(sixth).size(), QFileInfo(source).size());
    SqliteHandle copied;
    sqlite3 *c = openDb(copied, sixth);
    EXPECT_EQ(scalar(c, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(scalar(c, "SELECT count(*) || ' ' || max(doc_no) FROM sale"), "10000 10000");
    EXPECT_EQ(scalar(c, "PRAGMA application_id"), QString::number(DatabaseFile::CopyApplicationId));
    EXPECT_EQ(bytesOf(fifth), fifthBytes);

    // A spare that is still a second name of a kept copy (a run ended between the two steps of putting a copy
    // in place) is never written over.
    ASSERT_EQ(::link(QFile::encodeName(fifth).constData(), QFile::encodeName(spare).constData()), 0);
    DatabaseCopy::copy(source, seventh, Older::KeepAsSpare);
    EXPECT_EQ(bytesOf(fifth), fifthBytes);
    EXPECT_NE(fileId(seventh).inode, fileId(fifth).inode);
    EXPECT_EQ(DatabaseCopy::check(seventh).result, DatabaseCopy::Check::Passed);
    EXPECT_EQ(partFilesIn(dir.path()), 0);
}

// A copy is no finding on the shop's file: a copy that fails its check (here its pages are spoilt on their
// way to the disk) is not kept, and the shop's file, which passes the same check with its own log, goes on
// taking bills.
class ACopyThatFailsItsCheck : public KorvaneTest
{
};

TEST_F(ACopyThatFailsItsCheck, StopsNoWriteWhileTheShopsFilePassesItsOwnCheck)
{
    const QString target = QDir(dataDir()).filePath("korvane7.qrb");
    DatabaseCopy::setCopyObserver([&](qint64 copied) {
        // The part written so far, its pages after the first spoilt.
        const QStringList parts =
            QDir(dataDir()).entryList({".korvane7.qrb.*.part"}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(parts.size(), 1);
        QFile part(QDir(dataDir()).filePath(parts[0]));
        ASSERT_TRUE(part.open(QIODevice::ReadWrite));
        part.seek(4096);
        part.write(QByteArray(int(std::min<qint64>(copied - 4096, 64 * 4096)), char(0x5a)));
    });
    try {
        DatabaseCopy::copy(DataFolder::databaseFile(), target);
        ADD_FAILURE() << "the spoilt copy was kept";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number, DatabaseCopy::DamagedCopy);
    }
    DatabaseCopy::setCopyObserver(nullptr);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(MdlKorvane::WritesStopped()) << MdlKorvane::WritesStoppedReason().toStdString();
    EXPECT_FALSE(DatabaseFile::damagedReason(DataFolder::databaseFile()));
    exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. Rao')");
    EXPECT_EQ(count("doctor", "doctor_name = 'Dr. Rao'"), 1);
}
