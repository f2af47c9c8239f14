// Times a long stock list: 5,000 rows read from SQLite and laid out into about 100 pages, then
// written to PDF. Run by hand: QT_QPA_PLATFORM=offscreen ./bench_platform_report
#include "platform/report/reportengine.h"
#include "platform/report/reportpainter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The dataField names must match the columns of the repled table that main creates. Each number
// column shares its left edge and width with its heading: Balance and clbal both start at 6200 and
// are 1100 wide, so both end at 7300, just inside the vertical line at 7400. Those lines are 288
// high, the same as the row section, so they join from row to row. The total is a fixed caption,
// so no summing enters the layout time.
const char *Layout = R"({
  "name": "StockBench", "caption": "Item Stock",
  "page": { "size": "A4", "margins": [360, 360, 360, 360] },
  "sections": [
    { "name": "Section2", "height": 1000, "controls": [
      { "label": "Label14", "caption": "SHREE GANESH MEDICAL STORES", "at": [0, 0, 8000, 400], "font": { "size": 14.25 } },
      { "label": "Label7", "caption": "Item Stock as on %d", "at": [0, 450, 6000, 288], "font": { "size": 9.75, "bold": true } },
      { "label": "Label1", "caption": "Item Name", "at": [100, 760, 3000, 222], "font": { "bold": true } },
      { "label": "Label2", "caption": "Batch", "at": [4300, 760, 1200, 222], "font": { "bold": true } },
      { "label": "Label3", "caption": "Balance", "at": [6200, 760, 1100, 222], "font": { "bold": true }, "align": "right" },
      { "label": "Label4", "caption": "Rate", "at": [7500, 760, 1100, 222], "font": { "bold": true }, "align": "right" },
      { "label": "Label5", "caption": "Value", "at": [8800, 760, 1500, 222], "font": { "bold": true }, "align": "right" },
      { "hlines": [740, 990], "left": 0, "width": 11000 }
    ] },
    { "name": "Section1", "height": 288, "controls": [
      { "field": "Text1", "dataField": "item_nm", "at": [100, 0, 4000, 240], "grows": true },
      { "field": "Text2", "dataField": "batch_no", "at": [4300, 0, 1500, 240] },
      { "field": "Text3", "dataField": "clbal", "format": "0.00", "at": [6200, 0, 1100, 240], "align": "right" },
      { "field": "Text4", "dataField": "rate", "format": "0.00", "at": [7500, 0, 1100, 240], "align": "right" },
      { "field": "Text5", "dataField": "stkvalue", "format": "0.00", "at": [8800, 0, 1500, 240], "align": "right" },
      { "vlines": [0, 4200, 6100, 7400, 8700, 11000], "top": 0, "height": 288 }
    ] },
    { "name": "Section3", "height": 300, "controls": [
      { "label": "LblPage", "caption": "Page %p Of %P", "at": [8000, 40, 3000, 240], "align": "right" }
    ] },
    { "name": "Section5", "height": 600, "controls": [
      { "label": "Label20", "caption": "Total :", "at": [6200, 100, 1100, 240], "font": { "bold": true } },
      { "label": "Label21", "caption": "123456.78", "at": [8800, 100, 1500, 240], "align": "right", "font": { "bold": true } }
    ] }
  ]
})";

// Takes a copy, so sorting leaves the caller's run order alone. The list must not be empty. With
// the five runs used here it returns v[2], the third smallest, so one slow run doesn't shift the
// figure.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

// Builds the table once, then repeats reading and layout five times with separate timings, and
// writes the last document to PDF once. The PDF figure is therefore a single measurement, not a
// median.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = 5000;
    {
        // The inner block makes the connection object and its queries go out of scope before
        // removeDatabase is called below; Qt warns and leaves queries unusable if the connection
        // is still in use then.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
        // An in-memory database keeps disk speed out of the reading times. It lasts only as long
        // as this connection is open.
        db.setDatabaseName(":memory:");
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE repled (item_nm TEXT, batch_no TEXT, clbal REAL, rate REAL, stkvalue REAL)");
        db.transaction();
        q.prepare("INSERT INTO repled VALUES (?, ?, ?, ?, ?)");
        for (int i = 0; i < rows; ++i) {
            q.addBindValue(QStringLiteral("Medicine number %1 Tab 10s").arg(i));
            q.addBindValue(QStringLiteral("B%1").arg(100000 + i));
            q.addBindValue(i % 97 + 0.5);
            q.addBindValue(12.25 + i % 13);
            // The same quantity times the same rate as the two values bound before it: i = 100
            // gives 3.5 and 21.25, so 74.375. Values are bound by position, so their order must
            // follow the table's columns.
            q.addBindValue((i % 97 + 0.5) * (12.25 + i % 13));
            q.exec();
        }
        db.commit();

        const ReportLayout layout = ReportLayout::fromJson(Layout, "bench");
        std::vector<double> reads, layouts;
        ReportDocument doc;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            QSqlQuery sel(db);
            // Must be set before exec. Qt then needn't keep rows already passed, which is enough
            // for a single read from first to last.
            sel.setForwardOnly(true);
            sel.exec("SELECT * FROM repled ORDER BY item_nm");
            // SQLite hands out rows as they are stepped through, so the clock stops only after
            // they have all been collected. The figure also holds the sort, which no index helps;
            // it is by text, so "number 10" comes before "number 2".
            const ReportRows data = ReportRows::fromQuery(sel);
            reads.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            // Each run replaces the document of the run before. The layout was parsed once outside
            // the loop, so parsing is not counted.
            doc = ReportEngine::run(layout, data);
            layouts.push_back(t.nsecsElapsed() / 1e6);
        }
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        ReportPainter::writePdf(doc, dir.filePath("bench.pdf"));
        const double pdf = t.nsecsElapsed() / 1e6;

        std::printf("rows %d, pages %d\n", rows, doc.pageCount());
        std::printf("read rows from SQLite: median %.1f ms\n", median(reads));
        // The minimum stands beside the median to show the run least disturbed by other load.
        std::printf("lay out into pages:    median %.1f ms (min %.1f)\n", median(layouts),
                    *std::min_element(layouts.begin(), layouts.end()));
        std::printf("write PDF:             %.1f ms\n", pdf);
    }
    QSqlDatabase::removeDatabase("bench");
    return 0;
}
