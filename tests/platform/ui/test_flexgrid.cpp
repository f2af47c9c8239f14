#include "core/sql.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/formbase.h"
#include "platform/ui/numberformat.h"
#include "platform/ui/twips.h"
#include "support/korvanetest.h"

#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace
{

const QColor orange(255, 128, 0);

// A screen holding only a bill-lines grid, so keys reach it as on a real screen.
class FrmGridProbe : public FormBase, public SingleInstance<FrmGridProbe>
{
  public:
    explicit FrmGridProbe(QWidget *parent) : FormBase(parent)
    {
        setObjectName("FrmGridProbe");
        auto *l = new QVBoxLayout(this);
        VsFlex = new FlexGrid(this);
        VsFlex->setObjectName("VsFlex");
        l->addWidget(VsFlex);
        VsFlex->setCols(15);
        VsFlex->setHeadings({"Bill Date", "Bill No.", "Party Name", "item Name", "Batch No.", "Expiry Date",
                             "Qty.", "Free Qty", "MRP", "Rate", "Amount", "Tax %", "Tax Amount", "AutoNo",
                             "Net Amount"});
        const int widths[] = {900, 700, 1200, 3800, 1000, 1000, 900, 900, 900, 900, 1000, 900, 1000, 0, 1000};
        for (int c = 0; c < 15; ++c)
            VsFlex->setColWidth(c, widths[c]);
    }
    FlexGrid *VsFlex;
};

QPoint cellCentre(FlexGrid *g, int row, int col)
{
    return g->visualItemRect(g->item(row - 1, col)).center();
}

} // namespace

class Grid : public KorvaneTest
{
  protected:
    // Three bill lines in a scratch table, filled the way the bill screens fill their grid.
    void fillBill(FlexGrid *g)
    {
        exec("CREATE TABLE gridlines (item TEXT, qty REAL, amt REAL, vat REAL, autono INTEGER, net REAL)");
        exec("INSERT INTO gridlines VALUES ('PARA 500-10', 10, 9.5, 0.5, 11, 10.25), "
             "('CROCIN-1', 20, 19, 1.5, 12, 20.5), ('ASPIRIN-15', 30, 1000, 234.5, 13, 30)");
        QSqlQuery q = Sql::exec("SELECT item, qty, amt, vat, autono, net FROM gridlines ORDER BY autono");
        g->clearRows();
        int r = 1;
        while (q.next()) {
            g->addItem({});
            g->setTextMatrix(r, 3, q.value(0).toString());
            g->setTextMatrix(r, 6, q.value(1).toString());
            g->setTextMatrix(r, 10, q.value(2).toString());
            g->setTextMatrix(r, 12, q.value(3).toString());
            g->setTextMatrix(r, 13, q.value(4).toString());
            g->setTextMatrix(r, 14, q.value(5).toString());
            ++r;
        }
        g->addTotalRow({10, 12, 14, 6}, "##,###,###.##", orange);
    }
};

TEST_F(Grid, TotalRowSumsTheLinesInItsPatternOnOrange)
{
    auto *f = FrmGridProbe::instance();
    FlexGrid *g = f->VsFlex;
    fillBill(g);
    ASSERT_EQ(g->rows(), 5); // headings, three lines, the total
    const int t = g->totalRow();
    EXPECT_EQ(t, 4);
    EXPECT_TRUE(g->isTotalRow(t));
    EXPECT_EQ(g->textMatrix(t, 14), "60.75");
    EXPECT_EQ(g->textMatrix(t, 6), "60.");
    EXPECT_EQ(g->textMatrix(t, 10), "1,028.5");
    EXPECT_EQ(g->textMatrix(t, 12), "236.5");
    EXPECT_EQ(g->textMatrix(t, 13), ""); // names no line
    EXPECT_EQ(g->rowBackColor(t), orange);
    EXPECT_NE(g->rowBackColor(1), orange);
    EXPECT_EQ(g->textMatrix(0, 3), "item Name");
    EXPECT_TRUE(g->colHidden(13));
    EXPECT_EQ(g->colWidth(13), 0);
    EXPECT_EQ(g->columnWidth(3), Twips::toPixels(3800));

    // A new total replaces the old one instead of stacking under it.
    g->addTotalRow({14}, "##,###,###.##", orange);
    EXPECT_EQ(g->rows(), 5);
    EXPECT_EQ(g->textMatrix(g->totalRow(), 14), "60.75");
}

TEST_F(Grid, NoRowIsCurrentAfterARefillUntilOneIsPicked)
{
    auto *f = FrmGridProbe::instance();
    activate(f);
    FlexGrid *g = f->VsFlex;
    fillBill(g);
    EXPECT_EQ(g->row(), -1);

    QSignalSpy picked(g, &FlexGrid::rowPicked);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 3));
    EXPECT_EQ(g->row(), 2);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(g->textMatrix(g->row(), 13), "12");

    // The refill drops the lines and the total row of the previous fill and leaves no row current.
    QSqlQuery q = Sql::exec("SELECT item FROM gridlines WHERE autono > 11");
    g->fillFromQuery(q);
    EXPECT_EQ(g->row(), -1);
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->totalRow(), -1);
    EXPECT_EQ(g->textMatrix(1, 0), "CROCIN-1");
    EXPECT_EQ(g->textMatrix(0, 3), "item Name"); // headings kept

    g->clearRows();
    EXPECT_EQ(g->rows(), 1);
    EXPECT_EQ(g->row(), -1);
    EXPECT_EQ(g->textMatrix(1, 0), ""); // outside the grid reads empty
    EXPECT_THROW(g->setTextMatrix(1, 0, "x"), std::out_of_range);
}

// A bill grid brought up to date in place (after a line's save, change or delete) reads cell for cell as
// one filled afresh, total row included, while the rows that did not change keep their cells untouched.
TEST_F(Grid, RefillInPlaceReadsAsAFreshFillAndWritesOnlyTheChangedRows)
{
    auto *f = FrmGridProbe::instance();
    activate(f);
    FlexGrid *g = f->VsFlex;
    auto line = [](const QString &item, const QString &qty, const QString &amt, const QString &key) {
        QStringList cells(15);
        cells[3] = item;
        cells[6] = qty;
        cells[10] = amt;
        cells[13] = key;
        return cells;
    };
    const QStringList para = line("PARA 500-10", "10", "9.5", "11"), crocin = line("CROCIN-1", "20", "19", "12"),
                      aspirin = line("ASPIRIN-15", "30", "1000", "13"), crocin2 = line("CROCIN-1", "2", "1.9", "12"),
                      dolo = line("DOLO-15", "1", "3.25", "14");
    auto total = [](FlexGrid *grid) {
        return grid->setTotalRow({10, 6}, "##,###,###.##", orange, "Total", 3, {{10, "given"}});
    };
    g->setLines({para, crocin, aspirin});
    total(g);
    struct Case {
        const char *what;
        QList<QStringList> lines;
        QList<int> written;
    };
    const Case cases[] = {
        {"the same lines again", {para, crocin, aspirin}, {}},
        {"the middle line changed", {para, crocin2, aspirin}, {2}},
        {"a line added", {para, crocin2, aspirin, dolo}, {4}},
        {"the first line deleted", {crocin2, aspirin, dolo}, {1, 2, 3}},
        {"the last line deleted", {crocin2, aspirin}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g->setRow(1);
        const QTableWidgetItem *firstCell = g->item(0, 3);
        EXPECT_EQ(g->setLines(c.lines), c.written);
        const int t = total(g);
        if (!c.written.contains(1)) EXPECT_EQ(g->item(0, 3), firstCell);

        FlexGrid fresh;
        fresh.setCols(15);
        for (const QStringList &cells : c.lines)
            fresh.addItem(cells);
        const int freshTotal = fresh.addTotalRow({10, 6}, "##,###,###.##", orange, "Total", 3);
        fresh.setTextMatrix(freshTotal, 10, "given");
        ASSERT_EQ(g->rows(), fresh.rows());
        EXPECT_EQ(t, freshTotal);
        EXPECT_EQ(g->totalRow(), freshTotal);
        for (int r = 1; r < fresh.rows(); ++r)
            for (int col = 0; col < 15; ++col)
                EXPECT_EQ(g->textMatrix(r, col), fresh.textMatrix(r, col)) << "row " << r << " column " << col;
        EXPECT_EQ(g->rowBackColor(t), orange);
        EXPECT_NE(g->rowBackColor(1), orange);
        EXPECT_EQ(g->row(), -1);
        EXPECT_EQ(g->highlightRow(), -1);
    }
    EXPECT_EQ(g->textMatrix(g->totalRow(), 6), "32.");
}

// The grid paints its cells' text from layouts it keeps; what shows is what the style itself paints: text
// to the left and to the right, a picked row, the coloured total row and a cell too narrow for its text.
TEST_F(Grid, CellsLookAsTheStylePaintsThem)
{
    FrmGridProbe f(nullptr);
    f.resize(1000, 300);
    f.show();
    fillBill(f.VsFlex);
    f.VsFlex->setTextMatrix(1, 2, "A PARTY NAME FAR TOO LONG FOR ITS COLUMN");
    f.VsFlex->setColAlignment(10, Qt::AlignRight | Qt::AlignVCenter);
    f.VsFlex->setRow(2);
    QCoreApplication::processEvents();
    const QImage kept = f.VsFlex->viewport()->grab().toImage();
    QStyledItemDelegate style;
    f.VsFlex->setItemDelegate(&style);
    const QImage plain = f.VsFlex->viewport()->grab().toImage();
    ASSERT_EQ(kept.size(), plain.size());
    int differing = 0;
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x)
            differing += kept.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(Grid, ClickComesBeforeDoubleClick)
{
    auto *f = FrmGridProbe::instance();
    activate(f);
    FlexGrid *g = f->VsFlex;
    fillBill(g);
    QStringList order;
    QObject::connect(g, &FlexGrid::rowClicked, [&](int r) { order << QString("click %1").arg(r); });
    QObject::connect(g, &FlexGrid::rowDoubleClicked, [&](int r) { order << QString("dbl %1").arg(r); });
    const QPoint p = cellCentre(g, 3, 3);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order.first(), "click 3");
    EXPECT_EQ(order.last(), "dbl 3");
    EXPECT_EQ(g->row(), 3);
}

TEST_F(Grid, ArrowsMoveTheHighlightAndEnterPicksWithoutTheMouse)
{
    auto *f = FrmGridProbe::instance();
    activate(f);
    FlexGrid *g = f->VsFlex;
    fillBill(g);
    g->setFocus();
    QSignalSpy entered(g, &FlexGrid::rowEntered);
    QSignalSpy picked(g, &FlexGrid::rowPicked);
    g->setHighlightRow(1);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->highlightRow(), 2);
    EXPECT_EQ(g->row(), -1); // passing over a line picks nothing
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->row(), 2);
    ASSERT_EQ(entered.size(), 1);
    EXPECT_EQ(entered.at(0).at(0).toInt(), 2);
    ASSERT_EQ(picked.size(), 1);

    // The form gave the grid its Enter instead of moving on to the next field.
    EXPECT_TRUE(g->hasFocus());
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Enter);
    EXPECT_EQ(g->row(), 4);
    EXPECT_TRUE(g->isTotalRow(g->row()));
}

TEST_F(Grid, MarkColumnTicksWithTheSpaceBar)
{
    auto *f = FrmGridProbe::instance();
    activate(f);
    FlexGrid *g = f->VsFlex;
    g->setCols(3);
    g->setHeadings({"Name", "Qty", "Mark"});
    g->addItem({"PARA", "2"});
    g->addItem({"CROCIN", "5"});
    g->setColCheckable(2, true);
    QSignalSpy ticks(g, &FlexGrid::cellCheckChanged);
    g->setFocus();
    g->setCurrentCell(1, 2);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_TRUE(g->cellChecked(2, 2));
    EXPECT_FALSE(g->cellChecked(1, 2));
    ASSERT_EQ(ticks.size(), 1);
    EXPECT_EQ(ticks.at(0).at(0).toInt(), 2);
    g->setCellChecked(1, 2, true); // from code: no signal
    EXPECT_TRUE(g->cellChecked(1, 2));
    EXPECT_EQ(ticks.size(), 1);
}

TEST_F(Grid, FillsHeadingsAndCellsFromAQuery)
{
    exec("CREATE TABLE pays (dt TEXT, party TEXT, amount REAL, remark TEXT)");
    exec("INSERT INTO pays VALUES ('2026-03-07', 'RAM', 1250.5, NULL), ('2026-03-07', 'SHYAM', 20, 'cash')");
    FlexGrid g;
    g.setCellText([](int col, const QVariant &v) {
        if (v.isNull()) return QString();
        return col == 0 ? QDate::fromString(v.toString(), Qt::ISODate).toString("dd/MM/yyyy") : v.toString();
    });
    QSqlQuery q = Sql::exec("SELECT dt AS \"Date\", party AS \"Party Name\", amount AS \"Amount\", remark AS "
                            "\"Remark\" FROM pays ORDER BY party");
    g.fillFromQuery(q, true);
    EXPECT_EQ(g.cols(), 4);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(0, 1), "Party Name");
    EXPECT_EQ(g.textMatrix(1, 0), "07/03/2026");
    EXPECT_EQ(g.textMatrix(1, 2), "1250.5");
    EXPECT_EQ(g.textMatrix(1, 3), "");
    EXPECT_EQ(g.textMatrix(2, 2), "20");
}

// A long list read a page at a time: every line can be reached by scrolling, arrows and Ctrl+End, each
// exactly once and in order, and a refill of another kind stops the paging.
TEST_F(Grid, PagedListReachesEveryLineOnceAsTheOperatorMovesDown)
{
    auto *f = FrmGridProbe::instance();
    activate(f);
    FlexGrid *g = f->VsFlex;
    const int total = 530;
    QList<int> offsets;
    g->fillPaged(
        [&](int offset, int count) {
            offsets << offset;
            QList<QStringList> lines;
            for (int i = offset; i < std::min(offset + count, total); ++i)
                lines << QStringList{QStringLiteral("MED %1").arg(i, 4, 10, QChar('0'))};
            return lines;
        },
        100);
    EXPECT_EQ(g->rows(), 101); // the first page at once
    EXPECT_TRUE(g->hasMoreLines());

    // Arrow keys from the last listed line bring the next page.
    g->setFocus();
    g->setHighlightRow(100);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->rows(), 201);
    EXPECT_EQ(g->highlightRow(), 101);

    // Scrolling to the bottom of what is listed brings the next one.
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    EXPECT_EQ(g->rows(), 301);

    // Ctrl+End lists everything and lands on the last line.
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g->rows(), total + 1);
    EXPECT_FALSE(g->hasMoreLines());
    EXPECT_EQ(g->highlightRow(), total);
    for (int r = 1; r <= total; ++r)
        ASSERT_EQ(g->textMatrix(r, 0), QStringLiteral("MED %1").arg(r - 1, 4, 10, QChar('0')));
    EXPECT_EQ(offsets, (QList<int>{0, 100, 200, 300, 400, 500}));

    // A list of another kind in the same grid is not extended by the old source.
    g->fillPaged([](int, int) { return QList<QStringList>{{"ONE"}}; }, 100);
    EXPECT_EQ(g->rows(), 2);
    EXPECT_FALSE(g->hasMoreLines());
    g->fillPaged(
        [&](int offset, int) { return offset == 0 ? QList<QStringList>(100, {"X"}) : QList<QStringList>(); },
        100);
    g->clearRows();
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g->rows(), 1);
}

TEST(NumberFormat, PatternsOfTheTotalsAndLayouts)
{
    const struct {
        double value;
        const char *pattern;
        const char *shown;
    } cases[] = {{1234.5, "##,###,###.##", "1,234.5"},
                 {60, "##,###,###.##", "60."},
                 {60.75, "##,###,###.##", "60.75"},
                 {1234567.891, "##,###,###.##", "1,234,567.89"},
                 {0.5, ".00", ".50"},
                 {12, ".00", "12.00"},
                 {5, "0.00", "5.00"},
                 {-12.5, "0.00", "-12.50"},
                 {0.004, "0.00", "0.00"},
                 {1250.5, "0", "1250"},
                 {1234.5, "#,##0.00", "1,234.50"},
                 {0, "##,###,###.##", "."},
                 {2.675, "0.00", "2.68"},
                 {0.125, "0.00", "0.12"},
                 {9.995, "0.00", "10.00"},
                 {999999.999, "##,###,###.##", "1,000,000."}};
    for (const auto &c : cases)
        EXPECT_EQ(NumberFormat::apply(c.value, c.pattern), c.shown) << c.pattern << " " << c.value;
}

TEST(Twips, FifteenToTheScreenPixel)
{
    EXPECT_EQ(Twips::toPixels(1440), 96);
    EXPECT_EQ(Twips::toPixels(15), 1);
    EXPECT_EQ(Twips::toPixels(3800), 253);
    EXPECT_EQ(Twips::fromPixels(96), 1440);
    EXPECT_EQ(Twips::toPixels(1440, 300), 300);
    EXPECT_DOUBLE_EQ(Twips::toPoints(200), 10.0);
}
