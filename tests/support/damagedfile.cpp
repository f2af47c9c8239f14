#include "damagedfile.h"
#include "core/databasefile.h"
#include "core/sqlitehandle.h"
#include "core/sql.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QMap>
#include <QRandomGenerator>

#include <sqlite3.h>

namespace DamagedFile
{
namespace
{

struct Page {
    QString name;
    bool index = false;
};

// Every page of the file by number, with the table or index it belongs to.
QMap<int, Page> pagesOf(const QString &path, int *pageSize)
{
    QMap<int, Page> pages;
    SqliteHandle h;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return pages;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(h.db, "PRAGMA page_size", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        *pageSize = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    s = nullptr;
    sqlite3_prepare_v2(h.db,
                       "SELECT d.pageno, d.name, m.type = 'index' FROM dbstat d "
                       "JOIN sqlite_schema m ON m.name = d.name",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        pages[sqlite3_column_int(s, 0)] = {
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1))),
            sqlite3_column_int(s, 2) != 0};
    sqlite3_finalize(s);
    return pages;
}

QString quickCheck(const QString &path)
{
    SqliteHandle h;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return QStringLiteral("cannot open");
    sqlite3_stmt *s = nullptr;
    QString result = QStringLiteral("not ok");
    if (sqlite3_prepare_v2(h.db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return result;
}

} // namespace

void fillWithAShopsRows()
{
    Sql::exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
        "INSERT INTO item (item_nm, pack) SELECT 'Medicine ' || i, '1X10' FROM n"));
    Sql::exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
        "INSERT INTO sale (doc_no, dt, item_nm, batch_no, qty, SaleKind, EntryType) "
        "SELECT i / 4 + 1, date('2026-01-01', '+' || (i / 400) || ' days'), 'Medicine ' || (i * 7 % 6000 + 1), "
        "'B' || (i % 13), 1 + i % 5, 'Retail', 'P' FROM n"));
}

QString damageTheMiddle(const QString &path)
{
    int pageSize = 4096;
    const QMap<int, Page> pages = pagesOf(path, &pageSize);
    QFile file(path);
    if (pages.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    const QByteArray whole = file.readAll();
    file.close();
    const int count = int(whole.size() / pageSize);

    QRandomGenerator random(20261213);
    QByteArray noise(pageSize, '\0');
    for (char &c : noise)
        c = char(random.bounded(256));

    const QString scratch = path + QStringLiteral(".scratch");
    // Places ever farther from the middle, until one is found that only the full check finds.
    for (int step = 0; step < count; ++step) {
        const int first = count / 2 + (step % 2 ? -(step + 1) / 2 : step / 2);
        const int second = first + 1;
        if (first < 2 || second > count || !pages.contains(first) || !pages.contains(second)) continue;
        if (pages[first].index == pages[second].index) continue; // one table page and one index page
        QByteArray damaged = whole;
        damaged.replace(qint64(first - 1) * pageSize + pageSize / 2, pageSize, noise);
        QFile out(scratch);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        out.write(damaged);
        out.close();
        const bool unseen = DatabaseFile::inspect(scratch).verdict == DatabaseFile::Verdict::Sound;
        const bool found = quickCheck(scratch) != QLatin1String("ok");
        QFile::remove(scratch);
        if (!unseen || !found) continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        file.write(damaged);
        file.close();
        return QStringLiteral("page %1 of %2, page %3 of %4")
            .arg(first)
            .arg(pages[first].name)
            .arg(second)
            .arg(pages[second].name);
    }
    return {};
}

QByteArray digest(const QString &path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &name : {path, path + QStringLiteral("-wal")}) {
        QFile f(name);
        hash.addData(name.toUtf8());
        if (f.open(QIODevice::ReadOnly)) hash.addData(&f);
    }
    return hash.result();
}

} // namespace DamagedFile
