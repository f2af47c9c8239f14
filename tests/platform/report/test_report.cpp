#include "core/mdlkorvane.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/report/reportformat.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportrecorder.h"
#include "platform/report/reportregistry.h"
#include "support/korvanetest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>

namespace
{

const QDateTime PrintedAt(QDate(2026, 3, 9), QTime(14, 5, 7));

ReportRows itemRows(int count)
{
    ReportRows rows({"QTY", "Item_Nm", "amt"}, {});
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), i * 1.5});
    return rows;
}

Report twoPageReport(int rowCount)
{
    Report rep(ReportLayout::load(":/testreports/twopage.json"));
    rep.setDataSource(itemRows(rowCount));
    rep.setPrintedAt(PrintedAt);
    rep.section("SECTION2").control("label14").caption = "Sample Pharmacy";
    rep.section("section5").control("LABEL33").caption = QString::number(rowCount);
    return rep;
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(20000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A line of page text with runs of blanks made single, as pdftotext lays columns out with many.
QString squeezed(QString text)
{
    return text.replace(QRegularExpression(" +"), " ");
}

} // namespace

// Laying out needs no database: a recorder in place of the previews and printer, and a folder for PDFs.
class ReportLayoutTest : public ::testing::Test
{
  protected:
    void TearDown() override { Report::unloadAll(); }
    QString dataDir() const { return dir.path(); }

    QTemporaryDir dir;
    std::unique_ptr<ReportRecorder> reports = std::make_unique<ReportRecorder>();
};

class ReportDataTest : public KorvaneTest
{
};

TEST_F(ReportLayoutTest, SixtyRowsMakeTwoPagesWithHeaderOnEachAndFooterOnceAtTheEnd)
{
    const ReportDocument doc = twoPageReport(60).document();
    ASSERT_EQ(doc.pageCount(), 2);
    const QString first = doc.page(0).text();
    const QString second = doc.page(1).text();

    for (const QString &page : {first, second}) {
        EXPECT_TRUE(page.startsWith("Sample Pharmacy")) << page.toStdString();
        EXPECT_TRUE(page.contains("Qty Item Name Amount"));
    }
    EXPECT_TRUE(first.contains("Page 1 Of 2"));
    EXPECT_TRUE(second.contains("Page 2 Of 2"));

    // Every row once, in order, split across the pages; the last row of page 1 follows on page 2.
    const int onFirst = int(doc.page(0).find("Text5").size());
    EXPECT_EQ(onFirst + int(doc.page(1).find("Text5").size()), 60);
    EXPECT_GT(onFirst, 40);
    EXPECT_EQ(doc.page(0).find("Text5").back()->text(),
              QStringLiteral("Item %1").arg(onFirst, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(doc.page(1).item("text5")->text(),
              QStringLiteral("Item %1").arg(onFirst + 1, 3, 10, QLatin1Char('0')));
    EXPECT_TRUE(first.contains("1 Item 001 1.50"));
    EXPECT_TRUE(second.contains("60 Item 060 90.00"));

    // The totals print once, right after the last row, above the page footer.
    EXPECT_EQ(doc.page(0).item("Label28"), nullptr);
    const PageItem *total = doc.page(1).item("Label28");
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(second.contains("Total Products are : 60"));
    const PageItem *lastRow = doc.page(1).find("Text5").back();
    EXPECT_GE(total->rect.top(), lastRow->rect.bottom());
    EXPECT_LT(total->rect.top(), lastRow->rect.bottom() + 400);
    EXPECT_LT(total->rect.bottom(), doc.page(1).item("LblPage")->rect.top());
    EXPECT_TRUE(second.contains("Date : 09/03/2026 Time : 14:05:07"));

    // Rows stay inside the paper between the margins.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto &item : doc.page(p).items) {
            EXPECT_GE(item.rect.top(), 720);
            EXPECT_LE(item.rect.bottom(), doc.page(p).size.height() - 720 + 1);
        }
}

TEST_F(ReportLayoutTest, AReportOfNoRowsStillPrintsItsHeadersAndTotals)
{
    const ReportDocument doc = twoPageReport(0).document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.text().contains("Qty Item Name Amount"));
    EXPECT_TRUE(doc.text().contains("Total Products are : 0"));
    EXPECT_TRUE(doc.text().contains("Page 1 Of 1"));
}

TEST_F(ReportLayoutTest, AGrowingLabelTakesTwoLinesAndPushesWhatIsBelowIt)
{
    Report rep = twoPageReport(3);
    rep.section("Section2").control("LblDoctor").caption = "Dr. Ramakrishnan Venkataraman MD";
    rep.section("Section2").control("Label39").caption =
        "Flat 12, Second Floor, Shanti Nagar Housing Colony, Near the Old Bus Stand, Main Road";
    const ReportPage page = rep.document().page(0);

    const PageItem *doctor = page.item("LblDoctor");
    ASSERT_EQ(doctor->lines.size(), 2);
    EXPECT_GT(doctor->rect.height(), 288);
    const PageItem *below = page.item("LblBelow");
    EXPECT_DOUBLE_EQ(below->rect.top(), doctor->rect.bottom() + 12); // kept its 12-twip gap
    EXPECT_DOUBLE_EQ(page.item("LblBeside")->rect.top(), 720 + 100); // beside it, not below it: stays
    EXPECT_GT(page.item("Label10")->rect.top(), 720 + 1150);         // the column headings move down too

    // A label that does not grow is cut at its height.
    const PageItem *address = page.item("Label39");
    EXPECT_EQ(address->lines.size(), 1);
    EXPECT_DOUBLE_EQ(address->rect.height(), 288);

    // Short text leaves the label at its size and nothing moves.
    rep.section("Section2").control("LblDoctor").caption = "Dr. Rao";
    const ReportPage plain = rep.document().page(0);
    EXPECT_EQ(plain.item("LblDoctor")->lines.size(), 1);
    EXPECT_DOUBLE_EQ(plain.item("LblBelow")->rect.top(), 720 + 300);
}

TEST_F(ReportDataTest, ADataSourceCanBeAQueryAndFieldsAreFoundInAnyCase)
{
    exec("CREATE TABLE rows_for_report (QTY INTEGER, ITEM_NM TEXT, AMT REAL)");
    exec("INSERT INTO rows_for_report VALUES (2, 'Crocin', 45.5), (1, 'O''Brien''s Syrup', 120)");
    QSqlQuery q(MdlKorvane::DbConnection());
    ASSERT_TRUE(q.exec("SELECT * FROM rows_for_report ORDER BY item_nm"));
    Report rep = twoPageReport(0);
    rep.setDataSource(q);
    rep.section("Section1").control("TEXT3").dataField = "Amt";
    const QString text = rep.document().text();
    EXPECT_TRUE(text.contains("2 Crocin 45.50"));
    EXPECT_TRUE(text.contains("1 O'Brien's Syrup 120.00"));
}

TEST_F(ReportLayoutTest, WrongNamesAreErrors)
{
    Report rep = twoPageReport(2);
    EXPECT_THROW(rep.section("Section9"), ReportError);
    EXPECT_THROW(rep.section("Section2").control("Label99"), ReportError);
    rep.section("Section1").control("Text3").dataField = "net_amt";
    EXPECT_THROW(rep.document(), ReportError);

    const char *mistakes[] = {
        R"({"sections": [{"name": "Section2", "height": 100, "controls": [{"label": "A", "at": [0, 0, 10, 10], "colour": "red"}]}]})",
        R"({"sections": [{"name": "Section7", "height": 100}]})",
        R"({"sections": [{"name": "Section2", "height": 100, "controls": [{"label": "A", "at": [0, 0, 10]}]}]})",
        R"({"sections": [{"name": "Section2", "height": 100, "controls": [{"label": "A", "at": [0,0,1,1]}, {"field": "a", "at": [0,0,1,1]}]}]})",
        R"({"page": {"size": "B7"}})",
        R"({"sections": [)",
    };
    for (const char *json : mistakes)
        EXPECT_THROW(ReportLayout::fromJson(json, "bad"), ReportError) << json;
}

TEST(ReportFormatTest, FormatsAsTheBillsPrintThem)
{
    struct Case {
        QVariant value;
        const char *format;
        const char *shown;
    } cases[] = {
        {0.5, ".00", ".50"},
        {1234.5, ".00", "1234.50"},
        {-3, ".00", "-3.00"},
        {0.5, "0.00", "0.50"},
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.12"},
        {0.135, "0.00", "0.14"},
        {1250.5, "0", "1250"},
        {-0.001, "0.00", "0.00"},
        {5, "00.00", "05.00"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.999, "0.00", "1000.00"},
        {"10", "0.00", "10.00"},
        {"1X10", "0.00", "1X10"},
        {QVariant(), "0.00", ""},
        {12.5, "", "12.5"},
        {45.0, "", "45"},
        {"Crocin", "", "Crocin"},
        {"2019-04-05", "dd-MM-yy", "05-04-19"},
        {"2019-04-05 10:30:00", "dd/MM/yyyy", "05/04/2019"},
        {QDate(2026, 12, 1), "dd/MM/yyyy", "01/12/2026"},
        {"not a date", "dd/MM/yyyy", "not a date"},
        // Whole numbers, the most of a stock list.
        {0, ".00", ".00"},
        {-0.0, "0.00", "0.00"},
        {qlonglong(42), "0.00", "42.00"},
        {-250, "#,##0.00", "-250.00"},
        {1234567, "#,##0", "1,234,567"},
        {7, "0.##", "7"},
        {123456789012345.0, "0.00", "123456789012345.00"},
        {1e15, "0", "1000000000000000"},
        {"12", ".00", "12.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportFormat::apply(c.value, c.format), QString(c.shown))
            << c.value.toString().toStdString() << " " << c.format;
}

// A total adds up the figures as their field prints them; the figure is worked out without the text, and
// must be the number the text reads back as, for halves, carries, negatives and every size of figure.
TEST(ReportFormatTest, TheShownNumberIsTheNumberItsTextReadsBackAs)
{
    QList<double> values{2.675,
                         0.125,
                         0.135,
                         -0.125,
                         999.995,
                         999.999,
                         -0.001,
                         0.0049999,
                         1e-9,
                         123456789.125,
                         99999999999999.5,
                         1e16 + 2,
                         1e20,
                         -2.5,
                         0.5,
                         1.5,
                         7.0,
                         -0.0};
    quint64 seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = double(seed >> 11) / double(1ULL << 53);
        const double scale = std::pow(10.0, int(seed % 13) - 4);
        values << (i % 2 ? -1 : 1) * unit * scale << std::round(unit * 100000) / 1000;
    }
    for (const char *format : {"0.00", ".00", "#,##0.00", "0", "0.##", "00.000"}) {
        for (double v : values) {
            const QString text = ReportFormat::apply(v, QString::fromLatin1(format)).remove(QLatin1Char(','));
            const std::optional<double> shown = ReportFormat::shownNumber(v, QString::fromLatin1(format));
            ASSERT_TRUE(shown.has_value()) << v << " " << format;
            EXPECT_EQ(*shown, text.toDouble()) << qPrintable(QString::number(v, 'g', 17)) << " " << format;
        }
    }
    EXPECT_FALSE(ReportFormat::shownNumber(1.5, QStringLiteral("dd/MM/yyyy")).has_value());
    EXPECT_FALSE(ReportFormat::shownNumber(std::nan(""), QStringLiteral("0.00")).has_value());
}

TEST_F(ReportLayoutTest, PreviewPrintAndPdfGoThroughTheSink)
{
    ReportRecorder &recorder = *reports;
    Report rep = twoPageReport(60);
    rep.show();
    rep.printOut(3);
    const QString path = dataDir() + "/items.pdf";
    rep.exportPdf(path);

    ASSERT_EQ(recorder.jobs.size(), 3u);
    EXPECT_EQ(recorder.jobs[0].kind, ReportJob::Kind::Preview);
    EXPECT_EQ(recorder.jobs[0].title, "Item List");
    EXPECT_EQ(recorder.jobs[0].document->pageCount(), 2);
    EXPECT_EQ(recorder.jobs[1].kind, ReportJob::Kind::Print);
    EXPECT_EQ(recorder.printedCopies(), 3);
    EXPECT_EQ(recorder.last().kind, ReportJob::Kind::Pdf);
    EXPECT_EQ(recorder.last().path, path);

    // What was printed stays as it was printed when the layout is filled again.
    rep.section("Section2").control("Label14").caption = "Another Shop";
    EXPECT_TRUE(recorder.jobs[1].document->text().startsWith("Sample Pharmacy"));

    // The PDF holds the same text, page by page.
    const QStringList pages = squeezed(pdfText(path)).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << "pdftotext gave no text";
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(pages[i].contains("Sample Pharmacy"));
        EXPECT_TRUE(pages[i].contains("Qty Item Name Amount"));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 Of 2").arg(i + 1))) << pages[i].toStdString();
    }
    EXPECT_TRUE(pages[0].contains("1 Item 001 1.50"));
    EXPECT_FALSE(pages[0].contains("Total Products are"));
    EXPECT_TRUE(pages[1].contains("60 Item 060 90.00"));
    EXPECT_TRUE(pages[1].contains("Total Products are : 60"));
}

TEST_F(ReportLayoutTest, EachRegisteredLayoutHasOneInstance)
{
    ReportRegistry::add("TwoPage", ":/testreports/twopage.json");
    Report &a = Report::instance("twopage");
    a.section("Section2").control("Label14").caption = "Kept";
    EXPECT_EQ(&Report::instance("TWOPAGE"), &a);
    EXPECT_EQ(Report::instance("TwoPage").control("Section2", "Label14").caption, "Kept");
    EXPECT_EQ(Report::instance("TwoPage").caption(), "Item List");
    Report::unloadAll();
    EXPECT_EQ(Report::instance("TwoPage").control("Section2", "Label14").caption, "Shop");
    Report::unloadAll();
    ReportRegistry::remove("TwoPage");
    EXPECT_THROW(Report::instance("TwoPage"), ReportError);
}

TEST_F(ReportLayoutTest, ASampleBillLooksLikeAPrintedForm)
{
    Report bill(ReportLayout::load(":/testreports/samplebill.json"));
    ReportRows lines({"qty", "item_nm", "pack", "batch_no", "mthyear", "vat_per", "mrp", "amt"}, {});
    const char *names[] = {"Crocin 650mg Tab", "Azithral 500 Tab",     "Benadryl Cough Syrup 100ml",
                           "Pan 40 Tab",       "Dolo 650 Tab",         "Becosules Cap",
                           "Volini Gel 30g",   "ORS Powder Orange 21g"};
    for (int i = 0; i < 8; ++i)
        lines.append({(i + 1) * 5, names[i], i == 2 ? "1X1" : "1X10",
                      QStringLiteral("B%1K2").arg(2300 + i * 17),
                      QStringLiteral("%1/2027").arg(i + 1, 2, 10, QLatin1Char('0')), i % 2 ? 12 : 5,
                      30.5 + i * 11.25, (i + 1) * 5 * (30.5 + i * 11.25) / 10});
    bill.setDataSource(lines);
    auto set = [&](const char *section, const char *control, const QString &text) {
        bill.section(section).control(control).caption = text;
    };
    set("Section2", "Label14", "SHREE GANESH MEDICAL STORES");
    set("Section2", "Label13", "12, Station Road, Near Clock Tower\nNashik 422001");
    set("Section2", "Label30", "Ph: 0253-2501234\nMob: 98220 12345");
    set("Section2", "Label36", "1254");
    set("Section2", "Label50", "D.L. No.: 20B-NSK-1234/2019, 21B-NSK-1235/2019");
    set("Section2", "Label8", "Mr. Anil Deshmukh");
    set("Section2", "Label34", "09/03/26");
    set("Section2", "LblGST", "GSTIN: 27ABCDE1234F1Z5");
    set("Section2", "Label39", "Gangapur Road, Nashik");
    set("Section2", "LblDoctor", "Dr. S. Kulkarni");
    set("Section5", "Label33", "8");
    set("Section5", "Label4", "1234.50");
    set("Section5", "Label19", "24.00");
    set("Section5", "Label27", "1210.50");
    set("Section5", "LblCGSTAmt", "58.47");
    set("Section5", "LblSGSTAmt", "58.47");
    set("Section5", "Label40", "Checked By : RAJU");
    set("Section5", "Label54", "One Thousand Two Hundred Ten Only");
    set("Section5", "LblLine1", "Goods once sold will not be taken back.");
    set("Section5", "LblLine2", "Subject to Nashik jurisdiction.");
    set("Section5", "LblLine3", "Please consult your doctor.");

    const ReportDocument doc = bill.document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(0).item("Label50")->lines.size(), 2); // the long licence line grows
    const QString path = dataDir() + "/bill.pdf";
    bill.exportPdf(path);
    const QString text = squeezed(pdfText(path));
    EXPECT_TRUE(text.contains("SHREE GANESH MEDICAL STORES"));
    EXPECT_TRUE(text.contains("Cash Memo"));
    EXPECT_TRUE(text.contains("Benadryl Cough Syrup 100ml"));
    EXPECT_TRUE(text.contains("Total Products are : 8"));

    // KORVANE_REPORT_SAMPLE names a file to keep the rendered bill in (docs/report-sample.png is made
    // from it with pdftoppm).
    const QString keep = qEnvironmentVariable("KORVANE_REPORT_SAMPLE");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        EXPECT_TRUE(QFile::copy(path, keep));
    }
}

TEST_F(ReportLayoutTest, TheRealPreviewIsAModelessWindowOverThePages)
{
    reports.reset(); // the real sink, as the counter has it
    twoPageReport(60).show();
    ReportPreview *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ReportPreview *>(w); d && d->isVisible()) preview = d;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), "Item List");
    EXPECT_FALSE(preview->isModal());
    QApplication::processEvents();
    preview->close(); // deletes itself
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReportLayoutTest, ThePreviewOpensShowingTheWholeWidthOfThePage)
{
    reports.reset(); // the real sink
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        Report rep = twoPageReport(60);
        rep.layout().orientation = orientation;
        rep.show();
        ReportPreview *preview = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ReportPreview *>(w); d && d->isVisible()) preview = d;
        ASSERT_NE(preview, nullptr);
        QApplication::processEvents();
        auto *desk = preview->findChild<QScrollArea *>("desk");
        ASSERT_NE(desk, nullptr);
        // Nothing of the page is hidden to the right: there is nothing to scroll sideways.
        EXPECT_EQ(desk->horizontalScrollBar()->maximum(), 0) << int(orientation);
        EXPECT_LE(preview->width(), preview->screen()->availableGeometry().width());
        preview->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace
{
// The item names of every detail row, page after page.
QStringList rowNames(const ReportDocument &doc, const std::vector<int> &order)
{
    QStringList names;
    for (int p : order)
        for (const PageItem *i : doc.page(p).find("Text5"))
            names << i->text();
    return names;
}
} // namespace

// A long report is broken into pages first and each page is laid out when it is asked for: the
// count in "Page %p Of %P" is right on every page whatever order the pages are read in, and the pages
// hold every row once, in order, also when rows grow to several lines.
TEST_F(ReportLayoutTest, ALongReportLaysOutEachPageWhenAskedForWithTheRightCount)
{
    struct Case {
        const char *what;
        bool growingNames;
    };
    for (const Case &c : {Case{"one line a row", false}, Case{"every seventh row three lines", true}}) {
        SCOPED_TRACE(c.what);
        Report rep = twoPageReport(700);
        if (c.growingNames) {
            rep.section("Section1").control("Text5").canGrow = true;
            ReportRows rows({"QTY", "Item_Nm", "amt"}, {});
            for (int i = 1; i <= 700; ++i) {
                QString name = QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0'));
                if (i % 7 == 0) name += QString(" long name of many words").repeated(10);
                rows.append({i, name, i * 1.5});
            }
            rep.setDataSource(rows);
        }
        const ReportDocument doc = rep.document();
        const int count = doc.pageCount();
        ASSERT_GT(count, 10);
        EXPECT_EQ(doc.laidOutPages(), 0);
        EXPECT_TRUE(doc.page(0).text().contains(QStringLiteral("Page 1 Of %1").arg(count)));
        EXPECT_EQ(doc.laidOutPages(), 1);

        std::vector<int> backwards;
        for (int p = count - 1; p >= 0; --p)
            backwards.push_back(p);
        for (int p : backwards) {
            const QString text = doc.page(p).text();
            EXPECT_TRUE(text.startsWith("Sample Pharmacy")) << p;
            EXPECT_TRUE(text.contains(QStringLiteral("Page %1 Of %2").arg(p + 1).arg(count))) << p;
            EXPECT_EQ(text.contains("Total Products are : 700"), p == count - 1) << p;
            // Rows and totals end above the page footer.
            for (const auto &item : doc.page(p).items)
                if (item.section != "Section3")
                    EXPECT_LE(item.rect.bottom(), doc.page(p).item("LblPage")->rect.top()) << p;
        }
        EXPECT_EQ(doc.laidOutPages(), count);

        // The same pages as a fresh copy of the report read front to back.
        const ReportDocument again = rep.document();
        std::vector<int> forwards(backwards.rbegin(), backwards.rend());
        const QStringList names = rowNames(again, forwards);
        ASSERT_EQ(names.size(), 700);
        for (int i = 0; i < 700; ++i)
            EXPECT_TRUE(names[i].startsWith(QStringLiteral("Item %1").arg(i + 1, 3, 10, QLatin1Char('0'))))
                << i;
        EXPECT_EQ(again.text(), doc.text());
    }
}

TEST_F(ReportLayoutTest, APdfOfALongReportHoldsEveryPage)
{
    const ReportDocument doc = twoPageReport(700).document();
    const QString path = dataDir() + "/long.pdf";
    ReportPainter::writePdf(doc, path);
    const QStringList pages = squeezed(pdfText(path)).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), doc.pageCount()) << "pdftotext gave no text";
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 Of %2").arg(i + 1).arg(doc.pageCount())))
            << pages[i].toStdString();
    EXPECT_TRUE(pages.front().contains("1 Item 001 1.50"));
    EXPECT_TRUE(pages.back().contains("700 Item 700 1050.00"));
    EXPECT_TRUE(pages.back().contains("Total Products are : 700"));
}

// The preview lays out and paints only the pages in view; paging to the end shows the last page.
TEST_F(ReportLayoutTest, ThePreviewOfALongReportLaysOutOnlyThePagesInView)
{
    reports.reset();
    twoPageReport(700).show();
    ReportPreview *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ReportPreview *>(w); d && d->isVisible()) preview = d;
    ASSERT_NE(preview, nullptr);
    QApplication::processEvents();
    preview->repaint();
    const ReportDocument &doc = preview->document();
    ASSERT_GT(doc.pageCount(), 10);
    EXPECT_GE(doc.laidOutPages(), 1);
    EXPECT_LE(doc.laidOutPages(), 3);
    EXPECT_EQ(preview->findChild<QLabel *>("pageCount")->text().trimmed(),
              QStringLiteral("of %1").arg(doc.pageCount()));

    QTest::keyClick(preview, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    preview->repaint();
    EXPECT_EQ(preview->currentPage(), doc.pageCount());
    EXPECT_EQ(preview->findChild<QSpinBox *>("page")->value(), doc.pageCount());
    EXPECT_LE(doc.laidOutPages(), 6);
    QTest::keyClick(preview, Qt::Key_PageUp);
    EXPECT_EQ(preview->currentPage(), doc.pageCount() - 1);
    preview->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
