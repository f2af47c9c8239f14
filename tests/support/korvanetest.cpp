/*
 * Gives each test its own folder, database and recorders, and supplies helpers that drive lists,
 * run SQL and read workbooks back. SetUp builds the state in order of need, and TearDown takes it
 * down with the screens first and the folder last. Fixture SQL goes through run on the program's
 * own connection, while execOutside opens a second one to the same file. run, readXlsxCells and
 * xlsxNumberTexts record a test failure and still return, so a caller may go on with an empty
 * result.
 */
#include "korvanetest.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/sheet/xlsxreader.h"
#include "platform/sheet/ziparchive.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"

#include <QApplication>
#include <QTest>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

void KorvaneTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    // The environment and the shared values are settled before OpenConnection, so nothing an
    // earlier test left is in place when the database opens.
    qputenv("KORVANE_HOME", dir->path().toUtf8());
    qunsetenv("KORVANE_BACKUP");
    MdlKorvane::ResetSharedValues();
    msg = std::make_unique<MsgRecorder>();
    reports = std::make_unique<ReportRecorder>();
    MdlKorvane::OpenConnection();
}

void KorvaneTest::TearDown()
{
    // Screens and reports go while the recorders and the connection still exist, and the
    // connection closes before QTemporaryDir deletes the folder.
    FormBase::unloadAll();
    Report::unloadAll();
    reports.reset();
    msg.reset();
    MdlKorvane::CloseConnection();
    dir.reset();
}

void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 1000);
}

bool doubleClickRow(DataList *list, const QString &shown)
{
    for (int row = 0; row < list->listCount(); ++row) {
        if (list->listText(row) != shown) continue;
        // visualRect answers in viewport coordinates, so the clicks are sent to the viewport and
        // not to the list itself.
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        return true;
    }
    return false;
}

namespace {
QSqlQuery run(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(MdlKorvane::DbConnection());
    if (!q.prepare(sql)) ADD_FAILURE() << "prepare: " << sql.toStdString() << " " << q.lastError().text().toStdString();
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (!q.exec()) ADD_FAILURE() << "exec: " << sql.toStdString() << " " << q.lastError().text().toStdString();
    return q;
}
} // namespace

void KorvaneTest::exec(const QString &sql, const QVariantList &values) { run(sql, values); }

void KorvaneTest::execOutside(const QStringList &statements)
{
    const QString name = QStringLiteral("outside");
    {
        QSqlDatabase outside = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        outside.setDatabaseName(MdlKorvane::DbConnection().databaseName());
        ASSERT_TRUE(outside.open());
        QSqlQuery q(outside);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA recursive_triggers = OFF")));
        for (const QString &s : statements)
            EXPECT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
        q.finish();
        outside.close();
    }
    // Qt wants no query or connection object of this name alive here, hence the inner block that
    // destroys both first.
    QSqlDatabase::removeDatabase(name);
}

QVariant KorvaneTest::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = run(sql, values);
    // No row gives an invalid QVariant, which toInt in count turns into 0.
    return q.next() ? q.value(0) : QVariant();
}

int KorvaneTest::count(const QString &table, const QString &where, const QVariantList &values)
{
    return scalar("SELECT count(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where), values).toInt();
}

std::map<QString, QString> readXlsxCells(const QString &path, int sheet)
{
    std::map<QString, QString> cells;
    XlsxReader reader;
    SheetTable t;
    if (!reader.open(path) || !reader.readSheet(sheet - 1, t)) {
        ADD_FAILURE() << reader.error().toStdString();
        return cells;
    }
    const auto column = [](int c) {
        QString letters;
        // Letters have no zero digit, so each round works on c - 1: index 27 becomes 28, gives B
        // and leaves 1, which gives A, so "AB".
        for (++c; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
        return letters;
    };
    for (int r = 0; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.columnCount(); ++c) {
            const QVariant v = t.value(r, c);
            if (!v.isValid()) continue;
            // Dates as the serial numbers the file holds, as a spreadsheet shows them unformatted.
            cells[column(c) + QString::number(r + 1)] = v.typeId() == QMetaType::QDate
                                                            ? QString::number(SheetTable::serialFromDate(v.toDate()))
                                                            : t.text(r, c);
        }
    }
    return cells;
}

std::map<QString, QString> xlsxNumberTexts(const QString &path, int sheet)
{
    std::map<QString, QString> cells;
    ZipArchive zip;
    QByteArray xml;
    if (!zip.open(path) || !zip.read(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet), xml)) {
        ADD_FAILURE() << zip.error().toStdString();
        return cells;
    }
    // A cell of no type holds a number; text, formulas and the other types are passed over.
    static const QRegularExpression cell(
        QStringLiteral(R"re(<c r="([A-Z]+[0-9]+)"((?: [a-z]+="[^"]*")*)><v>([^<]*)</v>)re"));
    for (auto m = cell.globalMatch(QString::fromUtf8(xml)); m.hasNext();) {
        const auto found = m.next();
        // Group 2 holds the attributes after r: s="1" alone keeps the cell, t="s" among them drops
        // it. A formula cell does not match at all, as its f element stands before v.
        if (!found.captured(2).contains(QStringLiteral(" t="))) cells[found.captured(1)] = found.captured(3);
    }
    return cells;
}

// Counts the sheet parts numbered from 1 up to the first gap: sheet1, sheet2 and sheet4 give 2. A
// file that does not open gives 0 and no test failure.
int xlsxSheetCount(const QString &path)
{
    ZipArchive zip;
    if (!zip.open(path)) return 0;
    int sheets = 0;
    while (zip.contains(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheets + 1)))
        ++sheets;
    return sheets;
}
