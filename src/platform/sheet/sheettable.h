#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One worksheet read into memory: the cells by row and column (0-based), each a QVariant holding
// text (QString), a number (double), a date (QDate, or QDateTime when it carries a time), a time
// (QTime) or a yes/no (bool); an empty cell is a null QVariant. Both workbook readers return it.
// Supplier workbooks put the column headings in row 1: the heading helpers treat row 0 as headings
// and count the data rows after it.
class SheetTable {
  public:
    SheetTable() = default;
    SheetTable(const QString &name, QList<QVariantList> rows);

    QString name() const { return sheetName; }
    int rowCount() const { return int(cells.size()); }
    int columnCount() const { return columns; }
    // Null for a cell outside the sheet or empty.
    QVariant value(int row, int col) const;
    QString text(int row, int col) const; // the value as the sheet would show it in a plain cell

    // Row 0 as headings, one per column (an empty heading is an empty text).
    QStringList headings() const;
    // The column whose heading is `heading`, or -1. Blanks around a heading are ignored.
    int headingColumn(const QString &heading, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    int dataRowCount() const { return rowCount() > 0 ? rowCount() - 1 : 0; }
    // Data row `dataRow` (0 = the row under the headings), column found by heading.
    QVariant value(int dataRow, const QString &heading, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;

    // Spreadsheet date serials (1900 date system: 1 = 01/01/1900, 61 = 01/03/1900).
    static QDate dateFromSerial(double serial);
    static QDateTime dateTimeFromSerial(double serial);
    static double serialFromDate(const QDate &date);

  private:
    QString sheetName;
    QList<QVariantList> cells;
    int columns = 0;
};
