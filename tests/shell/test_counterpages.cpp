// The counter's pages read into the page cache after the sign-in: which pages, that a damaged page stops
// nothing, and that the day's copy begins only once they are read.
#include "shelltest.h"

#include "core/counterpages.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/sqlitehandle.h"
#include "platform/files/datafolder.h"
#include "shell/mainwindow.h"
#include "shell/safetycopy.h"
#include "support/wrappedvfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace
{

struct Page {
    QString tree;
    bool branch;
};

class CounterPagesTest : public ShellTest
{
  protected:
    // A shop with enough medicines and lines that the stock trees have branch pages over many leaves.
    void fillShop()
    {
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
             "INSERT INTO item (item_nm, pack) SELECT printf('MEDICINE %05d', (i * 7919) % 3000), '10' FROM "
             "n");
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
             "INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, batch_no, qty, amt, SaleKind, pack) "
             "SELECT i / 10, date('2026-01-01', '+' || (i / 100) || ' days'), 'P', 'Cash', "
             "printf('MEDICINE %05d', (i * 104729) % 3000), 'B' || (i % 7), 1, 12.5, 'Retail', '10' FROM n");
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
             "INSERT INTO purch (doc_no, dt, EntryType, item_nm, batch_no, qty, amt, pack) "
             "SELECT i / 20, date('2026-01-01', '+' || (i / 50) || ' days'), 'P', "
             "printf('MEDICINE %05d', (i * 31) % 3000), 'B' || (i % 7), 10, 100, '10' FROM n");
    }

    // Every page of the b-trees of the counter's tables, by page number.
    std::map<quint32, Page> pagesOf(const QString &file)
    {
        std::map<quint32, Page> out;
        SqliteHandle h;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt *s = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(h.db,
                               "SELECT d.pageno, d.name, d.pagetype = 'internal', m.tbl_name FROM dbstat d "
                               "JOIN sqlite_schema m ON m.name = d.name WHERE d.pagetype <> 'overflow'",
                               -1, &s, nullptr),
            SQLITE_OK);
        const QStringList tables = CounterPages::tables();
        while (sqlite3_step(s) == SQLITE_ROW)
            if (tables.contains(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 3))),
                                Qt::CaseInsensitive))
                out[quint32(sqlite3_column_int64(s, 0))] = {
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1))),
                    sqlite3_column_int(s, 2) != 0};
        sqlite3_finalize(s);
        return out;
    }

    // A copy of the shop's file of its own, which no connection of this process holds.
    QString shopCopy()
    {
        const QString copy = QDir(dataDir()).filePath("pages.db");
        exec("VACUUM INTO ?", {copy});
        return copy;
    }
};

// The pages SQLite's handle of the watched file was asked to read while `work` ran, and on which threads.
struct PagesRead {
    std::mutex lock;
    std::vector<std::pair<std::thread::id, std::pair<qint64, int>>> reads;
    // Set: the first read by a thread other than this one waits this long, as on a slow disk.
    int firstOtherReadMs = 0;
    // Set: every read by a thread other than this one waits this long.
    int slowReadsMs = 0;
    std::thread::id program = std::this_thread::get_id();
    std::set<quint32> pages(qint64 pageSize, std::thread::id *only = nullptr)
    {
        std::set<quint32> out;
        for (const auto &[thread, read] : reads)
            if (!only || thread == *only)
                for (qint64 at = read.first; at < read.first + read.second; at += pageSize)
                    out.insert(quint32(at / pageSize + 1));
        return out;
    }
};

void watchReads(const QString &file, PagesRead *seen)
{
    WrappedVfs::Watch watch;
    const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());
    watch.watches = [name](const char *opened, int flags) {
        return (flags & SQLITE_OPEN_MAIN_DB) != 0 && opened && QByteArray(opened).endsWith("/" + name);
    };
    watch.operation = [seen](const char *what, sqlite3_int64 at, int size) {
        if (std::strcmp(what, "read") != 0) return;
        const std::thread::id thread = std::this_thread::get_id();
        int waitMs = 0;
        {
            std::lock_guard<std::mutex> held(seen->lock);
            if (thread != seen->program && seen->firstOtherReadMs > 0)
                waitMs = std::exchange(seen->firstOtherReadMs, 0);
            if (thread != seen->program) waitMs = std::max(waitMs, seen->slowReadsMs);
            seen->reads.push_back({thread, {at, size}});
        }
        if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    };
    watch.filePointerWrapped = true;
    WrappedVfs::install(std::move(watch));
}

} // namespace

// Every page of the trees a look-up by medicine lands anywhere in is read, and every branch page of the
// counter's other trees; the rows of the stock books themselves are not.
TEST_F(CounterPagesTest, TheMedicinesTreesWholeAndTheBranchPagesOfTheOthers)
{
    fillShop();
    const QString file = shopCopy();
    const std::map<quint32, Page> pages = pagesOf(file);

    PagesRead seen;
    watchReads(file, &seen);
    CounterPages::Read read;
    {
        SqliteHandle h;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        read = CounterPages::readInto(h.db);
    }
    WrappedVfs::uninstall();
    EXPECT_TRUE(read.whole);
    const std::set<quint32> got = seen.pages(4096);

    const QSet<QString> whole{
        "item",          "ix_item_name",  "ix_item_label",  "ix_item_barcode",     "BatchStock",
        "ix_batchstock", "ix_sale_stock", "ix_purch_stock", "ix_soldbymonth_batch"};
    std::map<QString, int> missed, trees;
    int saleLeaves = 0, saleLeavesRead = 0;
    for (const auto &[pgno, page] : pages) {
        ++trees[page.tree];
        if ((whole.contains(page.tree) || page.branch) && !got.count(pgno)) ++missed[page.tree];
        if (page.tree == "sale" && !page.branch) {
            ++saleLeaves;
            saleLeavesRead += int(got.count(pgno));
        }
    }
    EXPECT_TRUE(missed.empty()) << "pages not read in " << missed.size() << " trees, first "
                                << (missed.empty() ? "" : missed.begin()->first.toStdString());
    for (const QString &tree : whole)
        EXPECT_GT(trees[tree], 0) << tree.toStdString() << " is no tree of the shop's file";
    EXPECT_GT(trees["ix_sale_stock"], 20);
    ASSERT_GT(saleLeaves, 100);
    EXPECT_LT(saleLeavesRead, saleLeaves / 10);
    EXPECT_GE(read.trees, int(trees.size()) - 1); // sqlite_sequence has no rootpage of its own to skip
}

// A branch page that is not what it should be (pointers past the file's end, to itself, a cell count larger
// than the page) stops neither the reading nor the program: pages are read only within the file, once each.
TEST_F(CounterPagesTest, ADamagedBranchPageIsReadAroundAndNothingPastTheFile)
{
    fillShop();
    const QString file = shopCopy();
    const std::map<quint32, Page> pages = pagesOf(file);
    std::vector<quint32> branches;
    for (const auto &[pgno, page] : pages)
        if (page.branch && page.tree == "ix_sale_stock") branches.push_back(pgno);
    ASSERT_GE(branches.size(), 2u);
    const qint64 size = QFileInfo(file).size();

    struct Damage {
        const char *what;
        std::function<void(QByteArray &, quint32 pgno)> make;
    };
    const std::vector<Damage> damages{
        {"every byte 0xFF", [](QByteArray &p, quint32) { p.fill(char(0xFF)); }},
        {"children point to the page itself",
         [](QByteArray &p, quint32 pgno) {
             for (int at = 12; at + 4 <= p.size(); at += 4) {
                 p[at] = char(pgno >> 24), p[at + 1] = char(pgno >> 16), p[at + 2] = char(pgno >> 8),
                 p[at + 3] = char(pgno);
             }
             for (int i = 0; i < 100; ++i)
                 p[12 + 2 * i] = 0, p[13 + 2 * i] = char(200 + i % 50 * 4);
         }},
        {"more cells than the page holds",
         [](QByteArray &p, quint32) { p[3] = char(0x7F), p[4] = char(0xFF); }},
    };
    for (const Damage &d : damages) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (quint32 pgno : branches) {
            f.seek(qint64(pgno - 1) * 4096);
            QByteArray page = f.read(4096);
            d.make(page, pgno);
            f.seek(qint64(pgno - 1) * 4096);
            f.write(page);
        }
        f.close();

        PagesRead seen;
        watchReads(file, &seen);
        CounterPages::Read read;
        {
            SqliteHandle h;
            ASSERT_EQ(
                sqlite3_open_v2(QFile::encodeName(file).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr),
                SQLITE_OK);
            read = CounterPages::readInto(h.db);
        }
        WrappedVfs::uninstall();
        EXPECT_TRUE(read.whole) << d.what;
        for (const auto &r : seen.reads)
            EXPECT_LE(r.second.first + r.second.second, size) << d.what;
        EXPECT_LE(read.pages, size / 4096) << d.what;
        // The medicine master is still read whole.
        const std::set<quint32> got = seen.pages(4096);
        for (const auto &[pgno, page] : pages)
            if (page.tree == "ix_item_name") EXPECT_TRUE(got.count(pgno)) << d.what << " page " << pgno;
    }
}

// The sign-in starts the reading on a thread of its own, and the day's copy, on its thread, reads the file
// only once the counter's pages are read, even when their reading outlasts the copy's wait after the main
// window.
TEST_F(CounterPagesTest, TheSignInReadsThemBeforeTheDaysCopyReadsTheFile)
{
    fillShop();
    const QString db = DataFolder::databaseFile();
    MdlKorvane::Checkpoint();
    PagesRead seen;
    // Longer than the copy's own wait after the main window.
    seen.firstOtherReadMs = SafetyCopyCheck::StartAfterMs + 1000;
    watchReads(db, &seen);
    signIn("ADMIN", "KESTO");
    SafetyCopyCheck *check = SafetyCopyCheck::current();
    ASSERT_NE(check, nullptr);
    QSignalSpy finished(check, &SafetyCopyCheck::finished);
    ASSERT_TRUE(finished.wait(60000));
    MainWindow::unload();
    MdlKorvane::CloseConnection();
    WrappedVfs::uninstall();
    EXPECT_GE(CounterPages::lastReadMs(), 0);

    // The first thread other than the program's own to read the file is the one reading the counter's pages.
    std::vector<std::pair<std::thread::id, std::pair<qint64, int>>> reads = seen.reads;
    const std::thread::id program = std::this_thread::get_id();
    std::vector<std::thread::id> order;
    for (const auto &r : reads)
        if (r.first != program && (order.empty() || order.back() != r.first)) order.push_back(r.first);
    ASSERT_GE(order.size(), 2u);
    const std::thread::id pagesThread = order.front();
    // Every read of it comes before the first read of any other thread but the program's.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_NE(order[i], pagesThread) << "the counter's pages were still read after the copy began";
    std::thread::id only = pagesThread;
    const std::set<quint32> got = seen.pages(4096, &only);
    for (const auto &[pgno, page] : pagesOf(db))
        if (page.tree == "ix_batchstock") EXPECT_TRUE(got.count(pgno)) << "page " << pgno;
}

// Closing the program's connection (a restore, the end of the program) stops a reading going on at its next
// read and waits for it: nothing of the file is read after.
TEST_F(CounterPagesTest, ClosingTheConnectionStopsTheReading)
{
    fillShop();
    const QString file = shopCopy();
    PagesRead seen;
    seen.slowReadsMs = 50; // every read of the reading's thread, as on a very slow disk
    watchReads(file, &seen);
    CounterPages::start(file);
    QTest::qWait(300);
    MdlKorvane::CloseConnection();
    EXPECT_TRUE(CounterPages::waitUntilRead(0));
    size_t after = 0;
    {
        std::lock_guard<std::mutex> held(seen.lock);
        after = seen.reads.size();
    }
    QTest::qWait(200);
    WrappedVfs::uninstall();
    EXPECT_EQ(seen.reads.size(), after);
    EXPECT_LT(after, 40u) << "the reading was not stopped half way";
}
