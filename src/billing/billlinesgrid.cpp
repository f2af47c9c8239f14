#include "billlinesgrid.h"

#include "billarithmetic.h"

#include "core/numbers.h"
#include "platform/ui/numberformat.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

BillLinesGrid::BillLinesGrid(Design design, QWidget *parent) : FlexGrid(parent), d(std::move(design))
{
    layOut();
}

void BillLinesGrid::layOut()
{
    clearTotals();
    setCols(d.columns.size());
    setRows(1);
    QStringList headings;
    for (const Column &c : d.columns)
        headings << c.heading;
    setHeadings(headings);
    for (int i = 0; i < d.columns.size(); ++i) {
        setColWidth(i, d.columns[i].twips);
        if (d.columns[i].alignment) setColAlignment(i, d.columns[i].alignment);
    }
}

void BillLinesGrid::fill(const QList<QSqlRecord> &lines)
{
    if (lines.isEmpty()) {
        clearTotals();
        setRows(1);
        return;
    }
    // Row for row against what the grid shows: after a line's save only that line's row and the total
    // row change, and only they are drawn again.
    QList<QStringList> rowsWanted;
    rowsWanted.reserve(lines.size());
    for (const QSqlRecord &r : lines) {
        QStringList cells;
        for (const Column &c : d.columns)
            cells << c.cell(r);
        rowsWanted << cells;
    }
    if (d.totalRow) {
        if (const QStringList roundOff = roundOffRow(lines, rowsWanted); !roundOff.isEmpty())
            rowsWanted << roundOff;
    }
    if (!d.totalRow) clearTotals();
    QList<int> changed = setLines(rowsWanted);
    if (!d.totalRow) {
        fitColumns(this, changed);
        setRow(-1);
        return;
    }
    // A figure summed from the stored values is rounded once, as the printed bill rounds it, so screen
    // and paper agree to the paisa.
    QHash<int, QString> given;
    for (int c : d.totalColumns) {
        const Column &col = d.columns[c];
        if (!col.sum && !col.total) continue;
        double sum = 0;
        if (col.total) {
            sum = col.total(lines);
        } else {
            for (const QSqlRecord &r : lines)
                sum += col.sum(r);
        }
        given.insert(c, col.totalText ? col.totalText(sum)
                                      : NumberFormat::apply(BillArithmetic::toPaise(sum), d.totalPattern));
    }
    changed << setTotalRow(d.totalColumns, d.totalPattern, d.totalColour, d.totalCaption, d.totalCaptionColumn,
                           given);
    fitColumns(this, changed);
    setRow(-1);
}

QStringList BillLinesGrid::roundOffRow(const QList<QSqlRecord> &lines, const QList<QStringList> &rows) const
{
    if (d.roundOffColumn < 0 || d.roundOffColumn >= d.columns.size()) return {};
    const Column &col = d.columns[d.roundOffColumn];
    if (!col.total) return {};
    double shown = 0;
    for (const QStringList &cells : rows)
        shown += Numbers::val(cells.value(d.roundOffColumn));
    const double off = BillArithmetic::toPaise(BillArithmetic::toPaise(col.total(lines)) - shown);
    if (off == 0) return {};
    QStringList cells;
    for (int c = 0; c < d.columns.size(); ++c)
        cells << QString();
    cells[d.roundOffColumn] = BillArithmetic::boxText(off);
    if (d.roundOffCaptionColumn >= 0 && d.roundOffCaptionColumn < cells.size())
        cells[d.roundOffCaptionColumn] = d.roundOffCaption;
    return cells;
}

void BillLinesGrid::fitColumns(FlexGrid *grid)
{
    QList<int> rows;
    for (int r = 1; r < grid->rows(); ++r)
        rows << r;
    fitColumns(grid, rows);
}

void BillLinesGrid::fitColumns(FlexGrid *grid, const QList<int> &rows)
{
    // The widths are the least each column gets; a date or an amount is never cut to fit them.
    const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 8;
    const QFontMetrics metrics = grid->fontMetrics();
    for (int c = 0; c < grid->cols(); ++c) {
        if (grid->colHidden(c)) continue;
        int needed = grid->horizontalHeader()->sectionSizeHint(c);
        for (int r : rows)
            needed = std::max(needed, metrics.horizontalAdvance(grid->textMatrix(r, c)) + padding);
        if (needed > grid->columnWidth(c)) grid->setColumnWidth(c, needed);
    }
}

qint64 BillLinesGrid::keyOf(int row) const
{
    if (row < 1 || isTotalRow(row) || d.keyColumn < 0) return 0;
    return qint64(Numbers::val(textMatrix(row, d.keyColumn)));
}

QString BillLinesGrid::text(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

QString BillLinesGrid::amount(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    if (v.isNull()) return QString();
    return BillArithmetic::boxText(Numbers::val(v.toString()));
}
