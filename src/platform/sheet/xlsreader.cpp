/*
 * Opens an Excel 97-2003 workbook through freexl and turns its cells into QVariants. open() takes
 * the handle, refuses a password-protected workbook and collects the sheet names; readSheet() then
 * works on that handle and copies one sheet into a SheetTable. The position of a name in names is
 * also freexl's sheet number, so both readSheet() forms depend on that list being complete and in
 * order. Failures in open() after the handle is requested go through close(), which leaves no
 * handle and no names behind.
 */
#include "xlsreader.h"

#include <QDateTime>
#include <freexl.h>

namespace {
// Gives the reason as a bare clause, because fail() puts "what: " before it and a full stop after
// it. Codes not listed here keep their number in the text.
QString describe(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("the file does not exist or cannot be read");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("not enough memory");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("it is not an Excel 97-2003 workbook");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX: return QStringLiteral("there is no such sheet");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return QStringLiteral("its text is in a character set not supported");
    default: return QStringLiteral("the workbook is damaged (code %1)").arg(code);
    }
}

// Integers are widened to double, so a whole number and a fraction reach the caller as the same
// type. An empty cell, or a type not listed, gives an invalid QVariant.
QVariant cellValue(const FreeXL_CellValue &c)
{
    switch (c.type) {
    case FREEXL_CELL_INT: return double(c.value.int_value);
    case FREEXL_CELL_DOUBLE: return c.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return c.value.text_value ? QString::fromUtf8(c.value.text_value) : QString();
    // Dates come as text: "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss", "hh:mm:ss".
    case FREEXL_CELL_DATE: return QDate::fromString(QString::fromLatin1(c.value.text_value), Qt::ISODate);
    case FREEXL_CELL_DATETIME: {
        const QDateTime dt = QDateTime::fromString(QString::fromLatin1(c.value.text_value),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // Midnight is taken to mean that no time was given: "2024-03-05 00:00:00" becomes a QDate,
        // while "2024-03-05 14:30:00" stays a QDateTime.
        return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
    }
    case FREEXL_CELL_TIME: return QTime::fromString(QString::fromLatin1(c.value.text_value), Qt::ISODate);
    default: return {};
    }
}
} // namespace

XlsReader::XlsReader() = default;

XlsReader::~XlsReader() { close(); }

// Clearing the handle makes a second call harmless, which matters because open() and the
// destructor both call this. lastError is left alone.
void XlsReader::close()
{
    if (handle) freexl_close(handle);
    handle = nullptr;
    names.clear();
}

bool XlsReader::fail(const QString &what, int code)
{
    lastError = QStringLiteral("%1: %2.").arg(what, describe(code));
    return false;
}

bool XlsReader::open(const QString &path)
{
    close();
    lastError.clear();
    const QString what = QStringLiteral("Could not read %1").arg(path);
    const QByteArray p = path.toUtf8();
    int rc = freexl_open(p.constData(), &handle);
    if (rc != FREEXL_OK) {
        // freexl may hand back a half-built handle on failure; it must still be freed.
        close();
        return fail(what, rc);
    }
    unsigned int protectedFile = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protectedFile) == FREEXL_OK &&
        protectedFile == FREEXL_BIFF_PASSWORD) {
        // The message is set directly since no freexl code stands for this case in describe().
        close();
        lastError = QStringLiteral("%1: the workbook is protected by a password.").arg(what);
        return false;
    }
    unsigned int count = 0;
    rc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    if (rc != FREEXL_OK) {
        close();
        return fail(what, rc);
    }
    for (unsigned int i = 0; i < count; ++i) {
        const char *name = nullptr;
        rc = freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name);
        if (rc != FREEXL_OK) {
            close();
            return fail(what, rc);
        }
        names << QString::fromUtf8(name ? name : "");
    }
    return true;
}

bool XlsReader::readSheet(const QString &name, SheetTable &out)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return readSheet(i, out);
    // Emptied here as well, so an unknown name does not leave the caller with the previous sheet's
    // cells.
    out = SheetTable();
    lastError = QStringLiteral("The workbook has no sheet %1.").arg(name);
    return false;
}

bool XlsReader::readSheet(int index, SheetTable &out)
{
    out = SheetTable();
    if (!handle) {
        lastError = QStringLiteral("No workbook is open.");
        return false;
    }
    if (index < 0 || index >= names.size())
        return fail(QStringLiteral("Could not read the sheet"), FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
    // freexl reads dimensions and cells from the active worksheet, so the selection must come
    // before both.
    int rc = freexl_select_active_worksheet(handle, static_cast<unsigned short>(index));
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle, &rows, &cols);
    if (rc != FREEXL_OK) return fail(QStringLiteral("Could not read the sheet %1").arg(names[index]), rc);

    // Rows gather in a local list and reach out after the last cell succeeds; a failure halfway
    // leaves out empty, not partly filled.
    QList<QVariantList> cells;
    cells.reserve(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        QVariantList line;
        line.reserve(cols);
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            rc = freexl_get_cell_value(handle, r, c, &v);
            if (rc != FREEXL_OK)
                return fail(QStringLiteral("Could not read the sheet %1").arg(names[index]), rc);
            line << cellValue(v);
        }
        cells << line;
    }
    out = SheetTable(names[index], std::move(cells));
    return true;
}
