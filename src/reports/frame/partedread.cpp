#include "partedread.h"

#include "core/sqlfunctions.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace PartedRead
{

namespace
{

struct Shared {
    QString file;
    const QList<Part> &parts;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::optional<ReportRows>> out;
    std::latch started;
};

// One thread's work: its connection's read begins (and says so), then it takes parts in turn until none
// is left, all of them in that one read.
void work(Shared &s, int worker)
{
    const QString name = QStringLiteral("korvane-parted-read-%1").arg(worker);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(s.file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        bool reading = db.open();
        if (reading) {
            SqlFunctions::registerOn(db);
            QSqlQuery begin(db);
            reading = begin.exec(QStringLiteral("BEGIN")) &&
                      begin.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && begin.next();
        }
        if (!reading) s.failed = true;
        s.started.count_down();
        while (reading && !s.failed) {
            const int i = s.next++;
            if (i >= s.parts.size()) break;
            QSqlQuery q(db);
            q.setForwardOnly(true);
            bool ok = q.prepare(s.parts[i].sql);
            for (const auto &[bind, value] : s.parts[i].binds)
                if (ok) q.bindValue(bind, value);
            ok = ok && q.exec();
            if (!ok) {
                s.failed = true;
                break;
            }
            s.out[std::size_t(i)] = ReportRows::fromQuery(q);
        }
        if (db.isOpen()) {
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

int threads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
}

std::optional<ReportRows> rows(const QList<Part> &parts)
{
    const int workers = std::min(threads(), int(parts.size()));
    const QSqlDatabase shared = Sql::db();
    const QString file = shared.databaseName();
    if (workers < 2 || !shared.isOpen() || file.isEmpty() || file.startsWith(QLatin1Char(':')) ||
        !QFileInfo(file).isFile())
        return std::nullopt;

    Shared s{file,
             parts,
             {},
             {},
             std::vector<std::optional<ReportRows>>(std::size_t(parts.size())),
             std::latch(workers)};
    // While the threads begin their reads the shared connection holds the write lock, so no commit of
    // any connection falls between them. A lock it cannot have at once (a file that cannot be written,
    // a save of another program under way) is not waited for.
    sqlite3 *handle = Sql::handleOf(shared);
    bool held = false;
    if (handle && sqlite3_get_autocommit(handle) != 0) {
        const int timeout = Sql::scalar(QStringLiteral("PRAGMA busy_timeout")).toInt();
        sqlite3_busy_timeout(handle, 0);
        held = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_busy_timeout(handle, timeout);
    }
    std::vector<std::thread> running;
    running.reserve(std::size_t(workers));
    for (int w = 0; w < workers; ++w)
        running.emplace_back(work, std::ref(s), w);
    s.started.wait();
    if (held) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    for (std::thread &t : running)
        t.join();
    if (s.failed) return std::nullopt;

    ReportRows all = std::move(*s.out.front());
    for (std::size_t i = 1; i < s.out.size(); ++i)
        all.appendRows(std::move(*s.out[i]));
    return all;
}

} // namespace PartedRead
