#pragma once
#include <QDate>
#include <QString>
#include <memory>

// Writes a new .xlsx workbook: sheets, and cells by row and column (0-based) holding text, numbers or
// dates. Used by the spreadsheet exports; a failed write is reported by save(). A number goes into the file
// in the fewest digits that read back as the same figure (89.6, as 89.60 prints), never in the sixteen the
// writer library itself gives every figure ("89.59999999999999").
class XlsxBook {
public:
    explicit XlsxBook(const QString &path);
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    bool isOpen() const;
    void addSheet(const QString &name = QString()); // the cells below go into this sheet
    void text(int row, int col, const QString &value);
    void number(int row, int col, double value);
    // A number shown in a number format of the spreadsheet's own ("0.00": two decimals).
    void number(int row, int col, double value, const QString &format);
    void date(int row, int col, const QDate &value);
    void setColumnWidth(int col, double width);
    // Writes the file; false when it could not be written.
    bool save();
    QString error() const { return lastError; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString lastError;
};
