#pragma once
#include <QColor>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <functional>

class FlexGrid;

// The lines grid of a bill on the purchase and wholesale screens: one row per line, the line's key in a
// hidden column, and a light-yellow grand-total row under the lines. Each screen gives its columns.
class PurchBillLinesGrid {
public:
    struct Column {
        QString heading;
        int twips;
        std::function<QString(const QSqlRecord &)> cell;
    };
    PurchBillLinesGrid(FlexGrid *grid, QList<Column> columns, int keyColumn, QList<int> totalColumns);

    void layOut() const;
    void fill(const QList<QSqlRecord> &lines) const;
    // The key of the line in a row; 0 for the heading row, the total row or an empty cell.
    qint64 keyOf(int row) const;

    // Widens each shown column of a grid to what its headings and cells need; never narrows one.
    static void fitColumns(FlexGrid *grid);

    // The purchase screen's sixteen columns.
    static QList<Column> purchaseColumns();
    static QString text(const QSqlRecord &r, const char *column);
    // A money column as a plain number to the paisa ("200.9" for 200.89999999999998); null as empty.
    static QString amount(const QSqlRecord &r, const char *column);

private:
    FlexGrid *grid;
    QList<Column> columns;
    int keyColumn;
    QList<int> totalColumns;
};
