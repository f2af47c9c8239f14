#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QTableWidget>
#include <functional>

// The grid the screens show bill lines, search results and master lists in. Rows are counted as on the
// old forms: row 0 is the fixed heading row, rows 1.. hold the lines, so rows() is 1 when only the
// headings show. Column widths are in twips; a width of 0 hides the column (the line's key lives there).
//
// The current row is the row the operator picked, by a click or by Enter on the highlighted row; the
// arrow keys only move the highlight, so a save or a delete never acts on a row the operator merely
// passed over. After every refill (setRows, clearRows, fillFromQuery) no row is current (row() == -1).
class FlexGrid : public QTableWidget
{
    Q_OBJECT
  public:
    explicit FlexGrid(QWidget *parent = nullptr);

    // Shape: rows() counts the heading row; setRows(1) cuts the grid back to its headings.
    int rows() const { return rowCount() + 1; }
    void setRows(int rows);
    void clearRows() { setRows(1); }
    int cols() const { return columnCount(); }
    void setCols(int cols);

    void setHeadings(const QStringList &headings);
    // Width in twips; 0 hides the column, any other width shows it again.
    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    void setColHidden(int col, bool hidden) { setColumnHidden(col, hidden); }
    bool colHidden(int col) const { return isColumnHidden(col); }
    void setColAlignment(int col, Qt::Alignment alignment);

    // Cell text; row 0 is the heading row. Reading outside the grid gives an empty text.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Appends a line with these cells and returns its row.
    int addItem(const QStringList &cells);
    // The lines become these, row for row, as a refill would leave them, with the least change: a cell
    // that already reads so is left alone (nothing of it is drawn again), a changed cell is written, new
    // lines are put in above the total row and lines no longer there are taken out. The total row stays
    // for setTotalRow to bring up to date. Ends the paging, leaves no row current and shows the grid from
    // its first line, as a refill does. Returns the rows written or put in.
    QList<int> setLines(const QList<QStringList> &lines);
    void removeItem(int row);

    // Fills the lines from a query: one row per record, every cell its column as text (empty for null).
    // With headings, the columns and their headings become the query's fields. Leaves no row current.
    void fillFromQuery(QSqlQuery &query, bool headings = false);
    // Lists read a page at a time, for lists of thousands of lines (every medicine of the shop):
    // `page(offset, count)` returns up to `count` lines from line `offset` (0-based) on. The first page is
    // listed at once, the next ones as the operator scrolls or moves the highlight towards the end of what
    // is listed, and all of them before Ctrl+End. rows() counts what is listed so far. Any other fill
    // (fillFromQuery, setRows, clearRows) ends the paging.
    using PageSource = std::function<QList<QStringList>(int offset, int count)>;
    void fillPaged(PageSource page, int pageSize = 200);
    bool hasMoreLines() const { return bool(pageSource); }
    // Lists the next page (nothing when every line is listed).
    void fetchMoreLines();
    void fetchAllLines();
    // Turns a value into the text of a cell when a fill needs more than the plain text (dates, amounts).
    using CellText = std::function<QString(int col, const QVariant &value)>;
    void setCellText(CellText fn) { cellTextFn = std::move(fn); }

    // The picked row (-1 for none); setting it from code picks that row without signals.
    int row() const { return picked; }
    void setRow(int row);
    // The highlighted row, where Enter would pick (-1 for none).
    int highlightRow() const;
    void setHighlightRow(int row);

    // The grand-total row: sums of the given columns over the lines (a cell that is no number counts 0),
    // each written with the number pattern, on the given background; `caption` goes into captionCol.
    // Only one total row stands at a time, below the lines; a new one replaces the old.
    int addTotalRow(const QList<int> &sumCols, const QString &pattern, const QColor &back,
                    const QString &caption = QString(), int captionCol = -1);
    // The same total row written in place when one stands below the lines, so that only its changed cells
    // are drawn again; `given` holds the texts of columns whose figure the caller works out itself.
    int setTotalRow(const QList<int> &sumCols, const QString &pattern, const QColor &back,
                    const QString &caption = QString(), int captionCol = -1,
                    const QHash<int, QString> &given = {});
    void clearTotals();
    int totalRow() const { return total; }
    bool isTotalRow(int row) const { return row >= 1 && row == total; }
    void setRowBackColor(int row, const QColor &color);
    QColor rowBackColor(int row) const;

    // A mark column: its cells hold check boxes the operator ticks with a click or the space bar.
    void setColCheckable(int col, bool checkable);
    bool cellChecked(int row, int col) const;
    void setCellChecked(int row, int col, bool checked);
    // Lets the operator type into the cells of a column (F2 or typing starts, Enter ends).
    void setColEditable(int col, bool editable);

  signals:
    // Mouse click on a line (the click of a double-click comes first).
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    // Enter on the highlighted line.
    void rowEntered(int row);
    // A click or Enter: the line the operator picked. Screens use this as their pick.
    void rowPicked(int row);
    // Any key reaching the grid, before the grid acts on it; `row` is the highlighted row.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, int row);
    void cellCheckChanged(int row, int col, bool checked);
    void cellEdited(int row, int col, const QString &text);

  protected:
    void keyPressEvent(QKeyEvent *e) override;

  private:
    QTableWidgetItem *cell(int row, int col);
    void prepareItem(QTableWidgetItem *item, int col);
    void pick(int row);
    // Writes the text into a cell unless it reads so already; true when it was written.
    bool writeCell(int row, int col, const QString &text);
    void forgetCurrentRow();
    QString cellValueText(int col, const QVariant &v) const;
    void appendLines(const QList<QStringList> &lines);
    void fetchWhenNearTheEnd();

    int picked = -1;
    int total = -1;
    bool filling = false;
    QList<int> checkableCols;
    QList<int> editableCols;
    QHash<int, Qt::Alignment> alignments;
    CellText cellTextFn;
    PageSource pageSource;
    int pageLines = 200;
    int pageOffset = 0;
};
