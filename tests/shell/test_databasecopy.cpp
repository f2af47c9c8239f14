// The database copy behind the daily safety copy and the backup: whatever state the shop's file is in
// (pages still in the write-ahead log, another connection reading, a rollback journal), the copy is one
// whole database holding every committed bill.
#include "core/sqlitehandle.h"
#include "shell/databasecopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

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
