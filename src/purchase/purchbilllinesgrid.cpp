#include "purchbilllinesgrid.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "platform/ui/flexgrid.h"

#include <QHeaderView>
#include <QStyle>
#include <QSqlField>

#include <algorithm>

PurchBillLinesGrid::PurchBillLinesGrid(FlexGrid *grid, QList<Column> columns, int keyColumn, QList<int> totalColumns)
    : grid(grid), columns(std::move(columns)), keyColumn(keyColumn), totalColumns(std::move(totalColumns))
{
}

void PurchBillLinesGrid::layOut() const
{
    grid->setCols(columns.size());
    grid->setRows(1);
    QStringList headings;
    for (const Column &c : columns) headings << c.heading;
    grid->setHeadings(headings);
    for (int i = 0; i < columns.size(); ++i) grid->setColWidth(i, columns[i].twips);
}

void PurchBillLinesGrid::fill(const QList<QSqlRecord> &lines) const
{
    grid->clearTotals();
    grid->setRows(1);
    if (lines.isEmpty()) return;
    for (const QSqlRecord &r : lines) {
        QStringList cells;
        for (const Column &c : columns) cells << c.cell(r);
        grid->addItem(cells);
    }
    // Grouped thousands and two decimals; a whole total never shows a bare point ("20.", ".").
    grid->addTotalRow(totalColumns, QStringLiteral("##,###,##0.00"), QColor(255, 255, 128));
    fitColumns(grid);
}

void PurchBillLinesGrid::fitColumns(FlexGrid *grid)
{
    // The widths are the least each column gets; a date or an amount is never cut to fit them.
    const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 8;
    for (int c = 0; c < grid->cols(); ++c) {
        if (grid->colHidden(c)) continue;
        int needed = grid->horizontalHeader()->sectionSizeHint(c);
        for (int r = 1; r < grid->rows(); ++r)
            needed = std::max(needed, grid->fontMetrics().horizontalAdvance(grid->textMatrix(r, c)) + padding);
        if (needed > grid->columnWidth(c)) grid->setColumnWidth(c, needed);
    }
}

qint64 PurchBillLinesGrid::keyOf(int row) const
{
    if (row < 1 || grid->isTotalRow(row)) return 0;
    return qint64(Numbers::val(grid->textMatrix(row, keyColumn)));
}

QString PurchBillLinesGrid::text(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

QString PurchBillLinesGrid::amount(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    if (v.isNull()) return QString();
    QString s = QString::number(Numbers::round2(Numbers::val(v.toString())), 'f', 2);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s == "-0" ? QStringLiteral("0") : s;
}

QList<PurchBillLinesGrid::Column> PurchBillLinesGrid::purchaseColumns()
{
    auto plain = [](const char *col) { return [col](const QSqlRecord &r) { return text(r, col); }; };
    auto money = [](const char *col) { return [col](const QSqlRecord &r) { return amount(r, col); }; };
    auto num = [](const QSqlRecord &r, const char *col) { return Numbers::val(text(r, col)); };
    return {
        {"Bill Date", 800, [](const QSqlRecord &r) { return Dates::onBill(Dates::fromIso(text(r, "dt"))); }},
        {"Bill No.", 800, plain("doc_no")},
        {"Party Name", 0, plain("emp_id")},
        {"item Name", 2500, plain("item_nm")},
        {"Batch No.", 1000, plain("batch_no")},
        {"Expiry Date", 1000, [](const QSqlRecord &r) { return Dates::showIso(text(r, "expiry_dt")); }},
        {"Qty.", 700, plain("qty")},
        {"Free Qty", 900, plain("deal")},
        {"MRP", 800, plain("mrp")},
        {"Rate", 700, plain("rate")},
        {"Amount", 1000, money("amt")},
        {"GST %", 800, plain("st_per")},
        {"GST Amt", 1000, money("st_amt")},
        {"", 0, plain("AutoNo")},
        {"D Amt", 1000, money("disc_amt")},
        {"Net Amt", 1000,
         [num](const QSqlRecord &r) {
             return QString::number(Numbers::roundTo(num(r, "amt") - num(r, "disc_amt") + num(r, "st_amt"), 0));
         }},
    };
}
