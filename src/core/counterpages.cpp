#include "counterpages.h"
#include "core/sqlitehandle.h"
#include "core/stockbooks.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace CounterPages
{
namespace
{

constexpr qint64 MaxRead = 1 << 20;
// Pages of a tree read whole are read together when fewer than this many pages lie between them: a tree
// built in one go has a branch page every few dozen leaves, and one read of the stretch costs the disk less
// than a read for every page.
constexpr quint32 WholeGap = 64;
// Branch pages only: read together only when nearly next to one another.
constexpr quint32 BranchGap = 4;

enum PageType : unsigned char { IndexBranch = 2, TableBranch = 5, IndexLeaf = 10, TableLeaf = 13 };

quint32 be32(const unsigned char *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint32 be16(const unsigned char *p)
{
    return (quint32(p[0]) << 8) | quint32(p[1]);
}

struct Tree {
    quint32 root = 0;
    bool whole = false;
};

class Walker
{
  public:
    Walker(sqlite3_file *f, quint32 size, quint32 count, const std::atomic_bool *stop)
        : file(f), pageSize(size), pageCount(count), cancel(stop), seen(size_t(count) + 1, false),
          fetched(size_t(count) + 1, false)
    {
    }

    Read read;

    void walk(const Tree &tree)
    {
        ++read.trees;
        std::vector<quint32> level{tree.root};
        while (!level.empty() && read.whole) {
            // A tree read only to its branch pages stops above its leaves: the first page of a level tells
            // what the whole level is.
            if (!tree.whole && level.size() > 1) {
                bool leaf = true;
                readPages({level.front()}, 0,
                          [&](quint32, const unsigned char *page) { leaf = !isBranch(page, level.front()); });
                if (leaf) break;
            }
            std::vector<quint32> next;
            readPages(level, tree.whole ? WholeGap : BranchGap,
                      [&](quint32 pgno, const unsigned char *page) { children(pgno, page, &next); });
            level.swap(next);
        }
    }

  private:
    sqlite3_file *file;
    const quint32 pageSize, pageCount;
    const std::atomic_bool *cancel;
    std::vector<bool> seen;    // pages found as a child already
    std::vector<bool> fetched; // pages read from the file already (a page read again comes from the cache)
    std::vector<unsigned char> buffer;

    static qint64 headerAt(quint32 pgno) { return pgno == 1 ? 100 : 0; }

    bool isBranch(const unsigned char *page, quint32 pgno) const
    {
        const unsigned char type = page[headerAt(pgno)];
        return type == IndexBranch || type == TableBranch;
    }

    // The child pages of a branch page not walked yet, into `out`; nothing for a leaf or a page that does
    // not read as a b-tree page.
    void children(quint32 pgno, const unsigned char *page, std::vector<quint32> *out)
    {
        const unsigned char *h = page + headerAt(pgno);
        if (!isBranch(page, pgno)) return;
        const quint32 cells = be16(h + 3);
        const qint64 pointers = headerAt(pgno) + 12;
        if (pointers + 2 * qint64(cells) > pageSize) return;
        auto add = [&](quint32 child) {
            if (child < 2 || child > pageCount || seen[child]) return;
            seen[child] = true;
            out->push_back(child);
        };
        for (quint32 i = 0; i < cells; ++i) {
            const quint32 at = be16(page + pointers + 2 * i);
            if (at + 4 <= pageSize) add(be32(page + at));
        }
        add(be32(h + 8));
    }

    // Reads `pages` in the file's order, those fewer than `gap` pages apart in one read of at most MaxRead,
    // and hands each asked page to `onPage`.
    template <class F> void readPages(std::vector<quint32> pages, quint32 gap, F onPage)
    {
        std::sort(pages.begin(), pages.end());
        const quint32 most = quint32(std::max<qint64>(1, MaxRead / pageSize));
        for (size_t i = 0; i < pages.size() && read.whole;) {
            if (cancel && cancel->load()) {
                read.whole = false;
                return;
            }
            size_t j = i + 1;
            while (j < pages.size() && pages[j] - pages[j - 1] <= gap && pages[j] - pages[i] < most)
                ++j;
            const quint32 first = pages[i], count = pages[j - 1] - first + 1;
            buffer.resize(size_t(count) * pageSize);
            if (file->pMethods->xRead(file, buffer.data(), int(buffer.size()),
                                      sqlite3_int64(first - 1) * pageSize) != SQLITE_OK) {
                read.whole = false;
                return;
            }
            for (quint32 p = first; p < first + count; ++p)
                if (!fetched[p]) {
                    fetched[p] = true;
                    read.bytes += pageSize;
                }
            for (size_t k = i; k < j; ++k) {
                ++read.pages;
                onPage(pages[k], buffer.data() + size_t(pages[k] - first) * pageSize);
            }
            i = j;
        }
    }
};

// The b-trees to walk: of the tables below, those read whole and those read to their branch pages.
std::vector<Tree> treesOf(sqlite3 *db)
{
    std::vector<Tree> trees;
    const QStringList names = tables();
    QStringList quoted;
    for (int i = 0; i < names.size(); ++i)
        quoted << QStringLiteral("?%1").arg(i + 1);
    const QByteArray sql =
        QStringLiteral("SELECT m.rootpage, m.tbl_name, m.type, (SELECT lower(ii.name) FROM "
                       "pragma_index_info(m.name) ii WHERE ii.seqno = 0) FROM sqlite_schema m "
                       "WHERE m.rootpage > 1 AND m.tbl_name COLLATE NOCASE IN (%1)")
            .arg(quoted.join(QLatin1Char(',')))
            .toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) return trees;
    QList<QByteArray> bound;
    for (int i = 0; i < names.size(); ++i) {
        bound << names[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, bound.last().constData(), -1, SQLITE_STATIC);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        const bool index =
            qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)), "index") == 0;
        const bool byMedicine =
            index && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)), "item_nm") == 0;
        const bool smallTable = table.compare(QLatin1String("item"), Qt::CaseInsensitive) == 0 ||
                                table.compare(QLatin1String("BatchStock"), Qt::CaseInsensitive) == 0;
        trees.push_back({quint32(sqlite3_column_int64(stmt, 0)), smallTable || byMedicine});
    }
    sqlite3_finalize(stmt);
    return trees;
}

struct Runner {
    std::mutex lock;
    std::condition_variable done;
    std::thread thread;
    std::atomic_bool cancel{false};
    bool running = false;
    double ms = -1;
    qint64 bytes = 0;

    ~Runner()
    {
        cancel = true;
        if (thread.joinable()) thread.join();
    }
};

Runner &runner()
{
    static Runner r;
    return r;
}

} // namespace

QStringList tables()
{
    QStringList out{QStringLiteral("item"), QStringLiteral("BatchStock"), QStringLiteral("SoldByMonth")};
    out += StockBooks::tables();
    return out;
}

Read readInto(sqlite3 *db, const std::atomic_bool *cancel)
{
    Read none;
    none.whole = false;
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return none;
    const std::vector<Tree> trees = treesOf(db);
    sqlite3_int64 size = 0;
    unsigned char header[100] = {};
    if (trees.empty() || file->pMethods->xFileSize(file, &size) != SQLITE_OK ||
        size < qint64(sizeof header) ||
        file->pMethods->xRead(file, header, int(sizeof header), 0) != SQLITE_OK)
        return none;
    const quint32 pageSize = be16(header + 16) == 1 ? 65536 : be16(header + 16);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return none;
    Walker walker(file, pageSize, quint32(size / pageSize), cancel);
    for (const Tree &tree : trees)
        walker.walk(tree);
    return walker.read;
}

void start(const QString &path)
{
    Runner &r = runner();
    {
        std::lock_guard<std::mutex> held(r.lock);
        if (r.running) return;
        r.running = true;
        r.ms = -1;
    }
    if (r.thread.joinable()) r.thread.join();
    r.cancel = false;
    r.thread = std::thread([&r, file = QFile::encodeName(path)] {
        QElapsedTimer took;
        took.start();
        Read read;
        {
            SqliteHandle h;
            if (sqlite3_open_v2(file.constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
                // A reader only: it never copies the log into the file, not even as the last to close.
                sqlite3_db_config(h.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                sqlite3_busy_timeout(h.db, 2000);
                read = readInto(h.db, &r.cancel);
            }
        }
        std::lock_guard<std::mutex> held(r.lock);
        r.bytes = read.bytes;
        r.ms = took.nsecsElapsed() / 1e6;
        r.running = false;
        r.done.notify_all();
    });
}

void stop()
{
    Runner &r = runner();
    r.cancel = true;
    if (r.thread.joinable()) r.thread.join();
}

bool waitUntilRead(int ms, const std::atomic_bool *cancel)
{
    Runner &r = runner();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> held(r.lock);
    while (r.running && !(cancel && cancel->load()) && std::chrono::steady_clock::now() < until)
        r.done.wait_for(held, std::chrono::milliseconds(50));
    return !r.running;
}

double lastReadMs()
{
    Runner &r = runner();
    std::lock_guard<std::mutex> held(r.lock);
    return r.ms;
}

qint64 lastReadBytes()
{
    Runner &r = runner();
    std::lock_guard<std::mutex> held(r.lock);
    return r.bytes;
}

} // namespace CounterPages
