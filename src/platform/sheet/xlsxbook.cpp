#include "xlsxbook.h"
#include "ziparchive.h"
#include "zipwriter.h"

#include <QHash>

#include <xlsxwriter.h>

#include <charconv>
#include <cstdio>

namespace
{
// A number as the spreadsheet reads it back, in the fewest digits that give the same figure: 89.6, never
// the "89.59999999999999" of sixteen digits the writer library puts in the file for it.
QByteArray shortest(double value)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return {};
    QByteArray text(buf, end - buf);
    return text.replace('e', 'E');
}

// Whether the writer library's own text of a number (sixteen significant digits) is longer than it needs.
bool writtenLong(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16G", value);
    return shortest(value) != QByteArray(buf);
}

// A worksheet's number cells (<c ...><v>figure</v>, a cell of no type) with each figure in its shortest
// text. Text, formulas and the other typed cells are left as they are.
QByteArray withShortNumbers(const QByteArray &sheet)
{
    QByteArray out;
    out.reserve(sheet.size());
    qsizetype at = 0;
    while (true) {
        const qsizetype cell = sheet.indexOf("<c ", at);
        if (cell < 0) break;
        const qsizetype tagEnd = sheet.indexOf('>', cell);
        if (tagEnd < 0) break;
        out.append(sheet.constData() + at, tagEnd + 1 - at);
        at = tagEnd + 1;
        const QByteArrayView tag(sheet.constData() + cell, tagEnd - cell);
        if (tag.endsWith('/') || tag.contains(" t=\"") || !QByteArrayView(sheet).sliced(at).startsWith("<v>"))
            continue;
        const qsizetype from = at + 3, to = sheet.indexOf("</v>", from);
        if (to < 0) break;
        double value = 0;
        const auto [ptr, ec] = std::from_chars(sheet.constData() + from, sheet.constData() + to, value);
        const QByteArray text =
            ec == std::errc() && ptr == sheet.constData() + to ? shortest(value) : QByteArray();
        out.append("<v>");
        if (text.isEmpty())
            out.append(sheet.constData() + from, to - from);
        else
            out.append(text);
        at = to;
    }
    out.append(sheet.constData() + at, sheet.size() - at);
    return out;
}

// Puts every worksheet of the written package through withShortNumbers.
bool shortenNumbers(const QString &path, QString &error)
{
    ZipArchive package;
    if (!package.open(path)) {
        error = package.error();
        return false;
    }
    ZipWriter out;
    for (const QString &name : package.names()) {
        QByteArray bytes;
        if (!package.read(name, bytes)) {
            error = package.error();
            return false;
        }
        if (name.startsWith(QLatin1String("xl/worksheets/")) && name.endsWith(QLatin1String(".xml")))
            bytes = withShortNumbers(bytes);
        out.add(name, bytes);
    }
    if (!out.save(path)) {
        error = out.error();
        return false;
    }
    return true;
}
} // namespace

struct XlsxBook::Impl {
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *dateFormat = nullptr;
    QHash<QString, lxw_format *> numberFormats;
    QByteArray path;
    // A number was written that the library's text holds in more digits than it needs.
    bool longNumbers = false;
};

XlsxBook::XlsxBook(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path.toUtf8();
    d->book = workbook_new(d->path.constData());
    if (!d->book) {
        lastError = QStringLiteral("Could not create %1").arg(path);
        return;
    }
    d->dateFormat = workbook_add_format(d->book);
    format_set_num_format(d->dateFormat, "dd/mm/yyyy");
}

XlsxBook::~XlsxBook()
{
    if (d->book) workbook_close(d->book);
}

bool XlsxBook::isOpen() const { return d->book != nullptr; }

void XlsxBook::addSheet(const QString &name)
{
    if (!d->book) return;
    const QByteArray n = name.toUtf8();
    d->sheet = workbook_add_worksheet(d->book, name.isEmpty() ? nullptr : n.constData());
}

void XlsxBook::text(int row, int col, const QString &value)
{
    if (!d->sheet) addSheet();
    if (!d->sheet) return;
    const QByteArray v = value.toUtf8();
    worksheet_write_string(d->sheet, lxw_row_t(row), lxw_col_t(col), v.constData(), nullptr);
}

void XlsxBook::number(int row, int col, double value)
{
    if (!d->sheet) addSheet();
    if (!d->sheet) return;
    if (!d->longNumbers) d->longNumbers = writtenLong(value);
    worksheet_write_number(d->sheet, lxw_row_t(row), lxw_col_t(col), value, nullptr);
}

void XlsxBook::number(int row, int col, double value, const QString &format)
{
    if (!d->sheet) addSheet();
    if (!d->sheet) return;
    lxw_format *f = d->numberFormats.value(format);
    if (!f) {
        f = workbook_add_format(d->book);
        format_set_num_format(f, format.toUtf8().constData());
        d->numberFormats.insert(format, f);
    }
    if (!d->longNumbers) d->longNumbers = writtenLong(value);
    worksheet_write_number(d->sheet, lxw_row_t(row), lxw_col_t(col), value, f);
}

void XlsxBook::date(int row, int col, const QDate &value)
{
    if (!d->sheet) addSheet();
    if (!d->sheet || !value.isValid()) return;
    lxw_datetime dt = {value.year(), value.month(), value.day(), 0, 0, 0.0};
    worksheet_write_datetime(d->sheet, lxw_row_t(row), lxw_col_t(col), &dt, d->dateFormat);
}

void XlsxBook::setColumnWidth(int col, double width)
{
    if (!d->sheet) return;
    worksheet_set_column(d->sheet, lxw_col_t(col), lxw_col_t(col), width, nullptr);
}

bool XlsxBook::save()
{
    if (!d->book) return false;
    const lxw_error err = workbook_close(d->book);
    d->book = nullptr;
    d->sheet = nullptr;
    if (err != LXW_NO_ERROR) {
        lastError = QString::fromUtf8(lxw_strerror(err));
        return false;
    }
    // The figures go into the file as they read back, so a cell of 89.60 holds 89.6.
    if (d->longNumbers && !shortenNumbers(QString::fromUtf8(d->path), lastError)) return false;
    return true;
}
