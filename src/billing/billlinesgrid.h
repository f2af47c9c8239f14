#pragma once
#include "platform/ui/flexgrid.h"

#include <QColor>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <functional>

// The lines of the bill in hand on a bill screen: one row per stored line, the line's key in a hidden
// column, and a coloured grand-total row under the lines. Each screen gives its columns and totals.
class BillLinesGrid : public FlexGrid
{
    Q_OBJECT
  public:
    // One column: heading, width in twips (0 hides a column that keeps its values) and the cell's text
    // from a stored line. A total column with `sum` adds up that figure of the stored lines, one with
    // `total` shows what the bill's lines come to as a whole (the bill total its lines carry); either is
    // shown with `totalText`, else to the paisa by the design's pattern. Without them the total row sums
    // the shown cells by the design's pattern.
    struct Column {
        QString heading;
        int twips = 0;
        std::function<QString(const QSqlRecord &)> cell;
        Qt::Alignment alignment = {};
        std::function<double(const QSqlRecord &)> sum;
        std::function<QString(double)> totalText;
        std::function<double(const QList<QSqlRecord> &)> total;
    };
    struct Design {
        QList<Column> columns;
        int keyColumn = -1;      // the hidden column holding a line's AutoNo
        QList<int> totalColumns; // summed in the total row under the lines
        QString totalPattern;    // number pattern of the cells the total row sums
        QColor totalColour = QColor(255, 255, 128);
        QString totalCaption; // shown in totalCaptionColumn of the total row
        int totalCaptionColumn = -1;
        bool totalRow = true; // false: the lines alone, the screen shows its totals elsewhere
        // A row between the lines and the total row showing, in this column, what the column's total
        // (its `total`) differs from the sum of its cells as shown (a bill's round-off to whole rupees),
        // captioned in roundOffCaptionColumn; no row while the two agree to the paisa.
        int roundOffColumn = -1;
        QString roundOffCaption;
        int roundOffCaptionColumn = -1;
    };

    explicit BillLinesGrid(Design design, QWidget *parent = nullptr);

    // Headings and widths, with only the heading row.
    void layOut();
    // One row per line, then the total row; nothing but the headings for no line. Rows that already
    // show their line are left as they are.
    void fill(const QList<QSqlRecord> &lines);
    // The key of the line in a row; 0 for the heading row, the total row or an empty cell.
    qint64 keyOf(int row) const;

    // Widens each shown column of a grid to what its headings and cells need; never narrows one.
    static void fitColumns(FlexGrid *grid);
    // The same for the cells of these rows alone (the rows a fill changed: the others fit already).
    static void fitColumns(FlexGrid *grid, const QList<int> &rows);
    // A stored value as text; null as empty.
    static QString text(const QSqlRecord &r, const char *column);
    // A money column as a plain number to the paisa ("200.9" for 200.89999999999998); null as empty.
    static QString amount(const QSqlRecord &r, const char *column);

  private:
    // The round-off row under these lines as their rows show them; empty when there is none.
    QStringList roundOffRow(const QList<QSqlRecord> &lines, const QList<QStringList> &rows) const;

    Design d;
};
