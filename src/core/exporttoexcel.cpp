#include "exporttoexcel.h"
#include "dates.h"
#include "platform/files/datafolder.h"
#include "platform/sheet/xlsxbook.h"
#include "platform/ui/msgbox.h"

#include <QDateTime>
#include <QDir>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSqlRecord>

namespace {
QString newExportPath()
{
    const QDir dir(DataFolder::subfolder(QStringLiteral("exports")));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path = dir.filePath(QStringLiteral("export-%1.xlsx").arg(stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("export-%1-%2.xlsx").arg(stamp).arg(n));
    return path;
}

void writeCell(XlsxBook &book, int row, int col, const QVariant &v)
{
    if (v.isNull()) return;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: book.number(row, col, v.toDouble()); return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: book.date(row, col, v.toDate()); return;
    default: break;
    }
    static const QRegularExpression isoDate(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}(:\d{2})?)?$)"));
    const QString s = v.toString();
    if (isoDate.match(s).hasMatch()) {
        const QDate d = Dates::fromIso(s);
        if (d.isValid()) {
            book.date(row, col, d);
            return;
        }
    }
    book.text(row, col, s);
}
} // namespace

QString ExportToExcel(QSqlQuery &records, const QString &title, const SheetValue &asShown)
{
    Q_UNUSED(title); // the title rows are removed again: the sheet starts with the field names
    const QString path = newExportPath();
    XlsxBook book(path);
    if (!book.isOpen()) return {};
    book.addSheet(QStringLiteral("Sheet1"));
    const QSqlRecord rec = records.record();
    for (int c = 0; c < rec.count(); ++c) book.text(0, c, rec.fieldName(c));

    // Rows from the current one to the end; a query not yet on a row starts at its first.
    bool has = records.isValid() ? true : records.next();
    int total = records.size(); // -1 when the driver does not know
    std::unique_ptr<QProgressDialog> progress;
    int row = 3;
    while (has) {
        if (!progress && row - 3 == 2000) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Exporting to spreadsheet..."), QString(),
                                                         0, total > 0 ? total : 0);
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
        }
        for (int c = 0; c < rec.count(); ++c)
            writeCell(book, row, c, asShown ? asShown(rec.fieldName(c), records.value(c)) : records.value(c));
        ++row;
        if (progress && (row % 500) == 0) {
            progress->setValue(row - 3);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        has = records.next();
    }
    progress.reset();
    if (!book.save()) return {};
    Msg::openOnDesktop(path);
    return path;
}
