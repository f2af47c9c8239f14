#include "xlsxbook.h"

#include <QHash>

#include <xlsxwriter.h>

struct XlsxBook::Impl {
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *dateFormat = nullptr;
    QHash<QString, lxw_format *> numberFormats;
    QByteArray path;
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
    return true;
}
