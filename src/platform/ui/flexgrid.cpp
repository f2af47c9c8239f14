/*
 * Runs a QTableWidget on row numbers that start at a heading row 0, converting to the widget's
 * 0-based rows where cells are touched. Fills go through cell(), which creates a missing item with
 * its column's flags and alignment, and they hold `filling` up so that itemChanged does not report
 * them as the operator's edits. The picked row and the total row are kept as plain row numbers, so
 * taking rows out has to shift them. Long lists come from a page source that scrolling or moving
 * down draws on until a short page ends it.
 */
#include "flexgrid.h"
#include "numberformat.h"
#include "twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlRecord>

namespace
{
// Paints a cell as the style does, but its text from a layout kept per text and font: the style lays the
// text of every cell out again at each paint, and that is most of a grid's repaint, which is whole
// whenever a row is put in or a column widened (a bill's grid, at every line saved). A cell whose text
// does not fit, wraps, or carries a check box or an icon is left wholly to the style.
class KeptTextCells : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Works on a filled copy of the option. Either the whole cell goes to the base class, or the
    // style draws it with its text emptied and the kept layout is drawn on top.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStyleOptionViewItem::ViewItemFeatures own =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
            QStyleOptionViewItem::WrapText;
        if (opt.text.isEmpty() || (opt.features & own) || (opt.state & QStyle::State_Editing) ||
            opt.text.contains(QChar::LineFeed)) {
            // The base class gets the untouched option, since it fills in a copy of its own.
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // The text's place as the style works it out: its rectangle less the focus frame's margin.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // Measured while opt still holds its text, because the style is asked for the text's
        // place; the text is emptied only further down.
        const QRect room =
            style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
        // The reference points into the hash, so it holds only until the next laidOut call, which
        // may insert or clear.
        const QStaticText &text = laidOut(opt.text, opt.font);
        if (text.size().width() > room.width()) {
            QStyledItemDelegate::paint(painter, option, index); // the style elides it
            return;
        }
        // The same choice of colours as for a style-drawn cell: disabled first, then inactive when
        // the window is not the active one, else normal.
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        const QColor pen = opt.palette.color(
            group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
        // With no text in the option the style draws all the rest of the cell, and the text is not
        // drawn twice.
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget); // background, selection, focus
        painter->save();
        painter->setPen(pen);
        // Must be the font the layout was prepared with; QStaticText lays its text out again when
        // the painter's font differs.
        painter->setFont(opt.font);
        // Intersected with the clip already set, so painting stays inside the region the view is
        // repainting.
        painter->setClipRect(room, Qt::IntersectClip);
        // Placed as the style places its text: a line as wide as the room, aligned in it to the fraction
        // of a pixel across and to the pixel down.
        const QRect line = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                               QSize(room.width(), int(text.size().height())), room);
        // Left and right swap here for a right-to-left layout, so the tests below deal with the
        // side seen on the screen.
        const Qt::Alignment across =
            QStyle::visualAlignment(opt.direction, opt.displayAlignment) & Qt::AlignHorizontal_Mask;
        // The width left over beside the text. In a room of 100 with a text of 60 it is 40:
        // right-aligned text starts 40 in, centred text 20 in, left-aligned text at 0.
        const qreal spare = line.width() - text.size().width();
        const qreal x = line.left() + (across & Qt::AlignRight     ? spare
                                       : across & Qt::AlignHCenter ? spare / 2
                                                                   : 0);
        painter->drawStaticText(QPointF(x, line.top()), text);
        painter->restore();
    }

  private:
    // Returns the layout for this text in this font, making it on first use.
    const QStaticText &laidOut(const QString &text, const QFont &font) const
    {
        // The null character keeps the end of the font's key apart from the start of the text.
        const QString key = font.key() + QChar(0) + text;
        auto it = kept.find(key);
        if (it == kept.end()) {
            // Bounds the memory: at 4096 layouts all are dropped and the cells painted next build
            // theirs anew.
            if (kept.size() >= 4096) kept.clear();
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            laid.setPerformanceHint(QStaticText::AggressiveCaching);
            // Lays the text out now in the cell's font, so that size() measures that font and the
            // drawing finds the work done.
            laid.prepare(QTransform(), font);
            it = kept.insert(key, laid);
        }
        return *it;
    }
    // Mutable because paint() is const yet adds layouts as it goes.
    mutable QHash<QString, QStaticText> kept;
};
} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new KeptTextCells(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves the focus out of the grid instead of from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The widget counts lines from 0, the grid from 1. The pick comes before the signals, so a
    // slot that asks row() already gets the clicked line.
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int) {
        pick(r + 1);
        emit rowClicked(r + 1);
        emit rowPicked(r + 1);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { emit rowDoubleClicked(r + 1); });
    // itemChanged comes for changes by code as well as by the operator; `filling` tells them
    // apart. A column that is both checkable and editable sends both signals for one change.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (filling) return;
        const int c = item->column();
        if (checkableCols.contains(c))
            emit cellCheckChanged(item->row() + 1, c, item->checkState() == Qt::Checked);
        if (editableCols.contains(c)) emit cellEdited(item->row() + 1, c, item->text());
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fetchWhenNearTheEnd(); });
}

// Cuts or extends the grid to this many rows, heading included, and leaves nothing picked or
// highlighted.
void FlexGrid::setRows(int rows)
{
    pageSource = {};
    rows = std::max(rows, 1);
    // The earlier value is put back at the end rather than false, so a call made during another
    // fill does not end that fill's silence.
    const bool wasFilling = filling;
    filling = true;
    const int old = rowCount();
    setRowCount(rows - 1);
    // New lines get their items at once, with the flags and alignment of their columns.
    for (int r = old; r < rows - 1; ++r)
        for (int c = 0; c < columnCount(); ++c)
            cell(r + 1, c);
    filling = wasFilling;
    if (total >= rows) total = -1;
    picked = -1;
    setCurrentCell(-1, -1);
    clearSelection();
}

// A negative count is taken as 0. Added columns get a heading item and a cell in each line already
// there.
void FlexGrid::setCols(int cols)
{
    const int old = columnCount();
    setColumnCount(std::max(cols, 0));
    for (int c = old; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem);
        for (int r = 1; r < rows(); ++r)
            cell(r, c);
    }
}

void FlexGrid::setHeadings(const QStringList &headings)
{
    // Only widens: fewer headings than columns leave the further columns and their headings as
    // they are.
    if (headings.size() > columnCount()) setCols(int(headings.size()));
    for (int c = 0; c < headings.size(); ++c)
        setTextMatrix(0, c, headings.at(c));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount()) return;
    if (twips <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, Twips::toPixels(twips));
}

int FlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= columnCount() || isColumnHidden(col)) return 0;
    return Twips::fromPixels(columnWidth(col));
}

// Remembered by column as well as applied, so that prepareItem gives it to cells created later.
// The heading's alignment is not touched.
void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    alignments.insert(col, alignment);
    for (int r = 1; r < rows(); ++r)
        if (auto *it = item(r - 1, col)) it->setTextAlignment(alignment);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= rows()) return {};
    if (row == 0) {
        const auto *h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const auto *it = item(row - 1, col);
    return it ? it->text() : QString();
}

// Unlike textMatrix, which answers an empty text, writing outside the grid throws.
void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= rows())
        throw std::out_of_range("Subscript out of range");
    if (row == 0) {
        auto *h = horizontalHeaderItem(col);
        if (!h) setHorizontalHeaderItem(col, h = new QTableWidgetItem);
        h->setText(text);
        return;
    }
    cell(row, col)->setText(text);
}

// Takes a line's row, 1 or more, never the heading. Creates the item when the place is empty.
QTableWidgetItem *FlexGrid::cell(int row, int col)
{
    QTableWidgetItem *it = item(row - 1, col);
    if (!it) {
        it = new QTableWidgetItem;
        // Done before the item enters the grid, while its changes are not yet reported through
        // itemChanged.
        prepareItem(it, col);
        setItem(row - 1, col, it);
    }
    return it;
}

// Builds the flags afresh from the column's settings, so it serves both new items and a column
// whose settings have changed.
void FlexGrid::prepareItem(QTableWidgetItem *it, int col)
{
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (checkableCols.contains(col)) {
        flags |= Qt::ItemIsUserCheckable;
        // Only a cell without a check state starts unticked; an existing tick survives.
        if (it->data(Qt::CheckStateRole).isNull()) it->setCheckState(Qt::Unchecked);
    }
    if (editableCols.contains(col)) flags |= Qt::ItemIsEditable;
    it->setFlags(flags);
    if (alignments.contains(col)) it->setTextAlignment(alignments.value(col));
}

int FlexGrid::addItem(const QStringList &cells)
{
    const bool wasFilling = filling;
    filling = true;
    // Taken before the insert, this is the new line's own number: with 3 lines rows() is 4, and
    // the line put in at index 3 is row 4.
    const int r = rows();
    insertRow(rowCount());
    // Columns beyond the given cells are emptied, and cells beyond the last column are dropped.
    for (int c = 0; c < columnCount(); ++c)
        cell(r, c)->setText(c < cells.size() ? cells.at(c) : QString());
    filling = wasFilling;
    return r;
}

bool FlexGrid::writeCell(int row, int col, const QString &text)
{
    QTableWidgetItem *it = cell(row, col);
    if (it->text() == text) return false;
    it->setText(text);
    return true;
}

// Acts only where there is a current cell or a selection to drop, so an unchanged grid is not
// disturbed.
void FlexGrid::forgetCurrentRow()
{
    picked = -1;
    if (currentIndex().isValid()) setCurrentCell(-1, -1);
    if (selectionModel()->hasSelection()) clearSelection();
}

QList<int> FlexGrid::setLines(const QList<QStringList> &lines)
{
    pageSource = {};
    // Lines typed below a total row are no lines of this kind of grid: the total row goes, as a refill
    // would take it.
    if (total >= 1 && total != rows() - 1) clearTotals();
    const bool wasFilling = filling;
    filling = true;
    const int want = int(lines.size());
    // Counts the lines without the total row. With 3 lines and a total at 4, a list of 2 removes
    // row 3 and the total ends at 3; a list of 5 puts in rows 4 and 5 above it and it ends at 6.
    int have = rowCount() - (total >= 1 ? 1 : 0);
    // The lines no longer there, from the end of the lines up, so the total row moves up under them.
    for (; have > want; --have)
        removeRow(have - 1);
    QList<int> written;
    for (int r = 1; r <= want; ++r) {
        const QStringList &cells = lines[r - 1];
        if (r > have) insertRow(r - 1);
        // A row just put in counts as written even when all its cells are empty.
        bool changed = r > have;
        for (int c = 0; c < columnCount(); ++c)
            changed |= writeCell(r, c, c < cells.size() ? cells.at(c) : QString());
        if (changed) written << r;
    }
    // The rows were moved with the widget's own removeRow and insertRow, which leave `total`
    // alone, so it is set here.
    if (total >= 1) total = want + 1;
    filling = wasFilling;
    forgetCurrentRow();
    // A refill shows the grid from its first line.
    if (verticalScrollBar()->value() != 0) verticalScrollBar()->setValue(0);
    return written;
}

void FlexGrid::removeItem(int row)
{
    if (row < 1 || row >= rows()) throw std::out_of_range("Subscript out of range");
    removeRow(row - 1);
    // Rows below the removed one move up by one. With the total at 6 and the pick at 4, removing
    // row 2 makes them 5 and 3; removing the total or the picked row itself leaves none.
    if (total == row)
        total = -1;
    else if (total > row)
        --total;
    if (picked == row)
        picked = -1;
    else if (picked > row)
        --picked;
}

// The function set by setCellText, when there is one, decides every text, that of a null value
// included.
QString FlexGrid::cellValueText(int col, const QVariant &v) const
{
    if (cellTextFn) return cellTextFn(col, v);
    return v.isNull() ? QString() : v.toString();
}

void FlexGrid::fillFromQuery(QSqlQuery &query, bool headings)
{
    const QSqlRecord rec = query.record();
    if (headings) {
        setCols(rec.count());
        QStringList names;
        for (int c = 0; c < rec.count(); ++c)
            names << rec.fieldName(c);
        setHeadings(names);
    }
    // All records are read before the grid is touched, so the old lines stay until the new ones
    // are complete.
    QList<QStringList> lines;
    auto take = [&] {
        QStringList cells;
        for (int c = 0; c < rec.count(); ++c)
            cells << cellValueText(c, query.value(c));
        lines << cells;
    };
    // A query already standing on a record has that record taken first; next() alone would step
    // past it.
    if (query.isValid()) take();
    while (query.next())
        take();

    clearRows();
    appendLines(lines);
    picked = -1;
}

// Adds the lines at the end in one growth of the grid, with painting held until they are written.
// It leaves the page source alone, so a page can land without ending the paging.
void FlexGrid::appendLines(const QList<QStringList> &lines)
{
    if (lines.isEmpty()) return;
    setUpdatesEnabled(false);
    const bool wasFilling = filling;
    filling = true;
    const int first = rowCount();
    setRowCount(first + int(lines.size()));
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            cell(first + r + 1, c)->setText(c < lines[r].size() ? lines[r][c] : QString());
    filling = wasFilling;
    setUpdatesEnabled(true);
}

void FlexGrid::fillPaged(PageSource page, int pageSize)
{
    // Has to come before the new source is stored, because clearing the rows drops whatever source
    // is set.
    clearRows();
    // At least 1, so that an empty page counts as short and ends the list.
    pageLines = std::max(pageSize, 1);
    pageOffset = 0;
    pageSource = std::move(page);
    fetchMoreLines();
}

void FlexGrid::fetchMoreLines()
{
    if (!pageSource) return;
    // Held while the page is read: a page that ends the list clears the source before its lines land.
    const PageSource source = pageSource;
    const QList<QStringList> lines = source(pageOffset, pageLines);
    pageOffset += int(lines.size());
    // A page shorter than asked for is the last. With pages of 200, a list of 450 ends at the page
    // of 50; one of exactly 400 ends at a third, empty page.
    if (lines.size() < pageLines) pageSource = {};
    appendLines(lines);
}

void FlexGrid::fetchAllLines()
{
    while (pageSource)
        fetchMoreLines();
}

void FlexGrid::fetchWhenNearTheEnd()
{
    if (!pageSource) return;
    const QScrollBar *bar = verticalScrollBar();
    // Within one page step of the bottom is near enough: with a maximum of 180 and a step of 20,
    // reading starts at 160.
    if (bar->value() >= bar->maximum() - bar->pageStep()) fetchMoreLines();
}

void FlexGrid::setRow(int row)
{
    // A row outside the lines means no pick, and the highlight then stays where it is.
    picked = (row >= 1 && row < rows()) ? row : -1;
    if (picked > 0) setHighlightRow(picked);
}

int FlexGrid::highlightRow() const
{
    const int r = currentRow();
    return r < 0 ? -1 : r + 1;
}

void FlexGrid::setHighlightRow(int row)
{
    if (row < 1 || row >= rows()) {
        setCurrentCell(-1, -1);
        clearSelection();
        return;
    }
    // Keeps the column the highlight was in, or takes the first when there was none.
    setCurrentCell(row - 1, std::max(currentColumn(), 0));
}

// Records the pick without moving the highlight, which a click or Enter finds on that row already.
void FlexGrid::pick(int row)
{
    picked = (row >= 1 && row < rows()) ? row : -1;
}

int FlexGrid::addTotalRow(const QList<int> &sumCols, const QString &pattern, const QColor &back,
                          const QString &caption, int captionCol)
{
    // The old total goes first, or its figures would be added into the new sums.
    clearTotals();
    QHash<int, double> sums;
    for (int r = 1; r < rows(); ++r)
        for (int c : sumCols)
            sums[c] += textMatrix(r, c).trimmed().toDouble();
    const int r = addItem({});
    for (int c : sumCols)
        setTextMatrix(r, c, NumberFormat::apply(sums.value(c), pattern));
    if (captionCol >= 0 && captionCol < columnCount()) setTextMatrix(r, captionCol, caption);
    setRowBackColor(r, back);
    total = r;
    return r;
}

int FlexGrid::setTotalRow(const QList<int> &sumCols, const QString &pattern, const QColor &back,
                          const QString &caption, int captionCol, const QHash<int, QString> &given)
{
    // No total row, or one with lines below it, cannot be written in place, so it is built anew at
    // the end and the given texts are put over its sums.
    if (total < 1 || total != rows() - 1) {
        const int r = addTotalRow(sumCols, pattern, back, caption, captionCol);
        for (auto it = given.constBegin(); it != given.constEnd(); ++it)
            setTextMatrix(r, it.key(), it.value());
        return r;
    }
    const bool wasFilling = filling;
    filling = true;
    QHash<int, double> sums;
    // Stops short of the total row, so its old figures are not summed, and skips the columns whose
    // text is given.
    for (int r = 1; r < total; ++r)
        for (int c : sumCols)
            if (!given.contains(c)) sums[c] += textMatrix(r, c).trimmed().toDouble();
    for (int c : sumCols)
        writeCell(total, c, given.contains(c) ? given.value(c) : NumberFormat::apply(sums.value(c), pattern));
    if (captionCol >= 0 && captionCol < columnCount()) writeCell(total, captionCol, caption);
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem *it = cell(total, c);
        // The background is set only where it differs, so an unchanged cell is not drawn again.
        if (it->background() != QBrush(back)) it->setBackground(back);
    }
    filling = wasFilling;
    return total;
}

void FlexGrid::clearTotals()
{
    if (total < 1) return;
    const int r = total;
    // Forgotten before the row is taken out, leaving removeItem only the picked row to adjust.
    total = -1;
    removeItem(r);
}

void FlexGrid::setRowBackColor(int row, const QColor &color)
{
    if (row < 1 || row >= rows()) return;
    for (int c = 0; c < columnCount(); ++c)
        cell(row, c)->setBackground(color);
}

QColor FlexGrid::rowBackColor(int row) const
{
    // The first cell speaks for the row, as setRowBackColor colours all its cells alike.
    const auto *it = (row >= 1 && row < rows() && columnCount() > 0) ? item(row - 1, 0) : nullptr;
    return it ? it->background().color() : QColor();
}

void FlexGrid::setColCheckable(int col, bool checkable)
{
    // Removed before it is added, so a column is listed once however often this is called.
    checkableCols.removeAll(col);
    if (checkable) checkableCols << col;
    filling = true;
    for (int r = 1; r < rows(); ++r) {
        auto *it = cell(r, col);
        // Taking the check state away removes the box itself; an unchecked state would still show
        // an empty one.
        if (!checkable) it->setData(Qt::CheckStateRole, QVariant());
        prepareItem(it, col);
    }
    filling = false;
}

bool FlexGrid::cellChecked(int row, int col) const
{
    const auto *it = (row >= 1 && row < rows()) ? item(row - 1, col) : nullptr;
    return it && it->checkState() == Qt::Checked;
}

void FlexGrid::setCellChecked(int row, int col, bool checked)
{
    if (row < 1 || row >= rows() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
    // A tick set by code sends no cellCheckChanged.
    filling = true;
    cell(row, col)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    filling = false;
}

void FlexGrid::setColEditable(int col, bool editable)
{
    editableCols.removeAll(col);
    if (editable) editableCols << col;
    for (int r = 1; r < rows(); ++r)
        prepareItem(cell(r, col), col);
    // The triggers hold for the whole grid; the flags set in prepareItem decide which columns open
    // for typing. When no editable column is left, editing is turned off again.
    setEditTriggers(editableCols.isEmpty()
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::DoubleClicked);
}

void FlexGrid::keyPressEvent(QKeyEvent *e)
{
    const int r = highlightRow();
    emit keyDown(e->key(), e->modifiers(), r);
    // While a cell is being edited, Enter is no pick and goes on to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState) {
        if (r >= 1) {
            pick(r);
            emit rowEntered(r);
            emit rowPicked(r);
        }
        // Enter ends here even with no line highlighted.
        e->accept();
        return;
    }
    // More lines are read before the base class moves the highlight, so the move can reach them
    // and Ctrl+End lands on the true last line. With 200 lines listed and a page step of 20, Down
    // reads on from row 180.
    if (pageSource) {
        if (e->key() == Qt::Key_End && (e->modifiers() & Qt::ControlModifier))
            fetchAllLines();
        else if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_PageDown) &&
                 r >= rows() - 1 - std::max(verticalScrollBar()->pageStep(), 1))
            fetchMoreLines();
    }
    QTableWidget::keyPressEvent(e);
}
