#include "gsttest.h"

#include "gst/frmexcel.h"
#include "gst/frmgstr1.h"
#include "gst/frmgstrb2cs.h"
#include "gst/gststates.h"
#include "platform/sheet/sheettable.h"
#include "platform/sheet/xlsxreader.h"
#include "platform/sheet/ziparchive.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace
{
using Cells = std::map<QString, QString>;

// The cells of rows `first` and below.
Cells from(const Cells &all, int first)
{
    static const QRegularExpression ref(QStringLiteral("^[A-Z]+(\\d+)$"));
    Cells out;
    for (const auto &[key, value] : all)
        if (ref.match(key).captured(1).toInt() >= first) out[key] = value;
    return out;
}

// The number format a cell of the first sheet is shown in ("General" when it has none).
QString shownFormat(const QString &path, const QString &cell)
{
    ZipArchive zip;
    QByteArray sheet, styles;
    if (!zip.open(path) || !zip.read("xl/worksheets/sheet1.xml", sheet) || !zip.read("xl/styles.xml", styles))
        return "<unreadable>";
    const auto style = QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*\\ss=\"(\\d+)\"").arg(cell))
                           .match(QString::fromUtf8(sheet));
    if (!style.hasMatch()) return "General";
    const QString xml = QString::fromUtf8(styles);
    const QString xfs = xml.mid(xml.indexOf("<cellXfs"), xml.indexOf("</cellXfs>") - xml.indexOf("<cellXfs"));
    QStringList ids;
    auto it = QRegularExpression(QStringLiteral("<xf [^>]*numFmtId=\"(\\d+)\"")).globalMatch(xfs);
    while (it.hasNext())
        ids << it.next().captured(1);
    const QString id = ids.value(style.captured(1).toInt());
    if (id == "2") return "0.00";
    const auto custom =
        QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
            .match(xml);
    return custom.hasMatch() ? custom.captured(1) : "id " + id;
}

class Gstr1Test : public GstTest
{
  protected:
    void SetUp() override
    {
        GstTest::SetUp();
        exec("INSERT INTO compmaster (compname, Territory) VALUES ('Shree Medicals', '27-Maharashtra')");
        buyer("Ramesh Traders", "27ABCDE1234F1Z5");
        buyer("Walk In", "   ");
        buyer("Sunita", QVariant());
    }

    // A month of bills: two to a registered buyer (a retail bill of three lines at three rates, a
    // wholesale bill of two lines), three to unregistered ones, and an estimate, a return and a bill
    // of the next month that no sheet holds.
    void month()
    {
        retail({"7", "2026-04-05", "Ramesh Traders", 12, 112, 12});
        retail({"7", "2026-04-05", "Ramesh Traders", 5, 105, 5});
        retail({"7", "2026-04-05", "Ramesh Traders", 18, 59, 9});
        wholesale({"8", "2026-04-30", "Ramesh Traders", 12, 100, 12, "S"}, 224);
        wholesale({"8", "2026-04-30", "Ramesh Traders", 12, 100, 12, "S"}, 224);
        retail({"9", "2026-04-01", "Walk In", 12, 56, 6});
        retail({"10", "2026-04-02", "Sunita", 5, 21, 1});
        retail({"10", "2026-04-02", "Sunita", 12, 33.6, 3.6});
        retail({"11", "2026-04-03", "Nobody", 18, 11.8, 1.8});
        retail({"12", "2026-04-06", "Ramesh Traders", 12, 5000, 500, "E"});
        retail({"13", "2026-04-07", "Ramesh Traders", 12, 112, 12, "R", 0, "Return"});
        retail({"14", "2026-04-08", "Walk In", 12, 4000, 400, "P", 0, "Estimate"});
        retail({"15", "2026-05-01", "Ramesh Traders", 12, 999, 99});
    }

    // Types the period and presses OK from the keyboard: Tab from the to-date onto OK, then Space.
    template <class Screen> Screen *run(const QString &screen, const QString &from, const QString &to)
    {
        Screens::open(screen);
        Screen *f = Screen::instance();
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f->template findChild<QPushButton *>("Command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        return f;
    }
    // A retail line as the counter stores it: the tax is the part of the amount less discount that the
    // rate holds.
    void retailLine(const char *docNo, const char *dt, const char *buyerName, double rate, double amt,
                    double disc, const char *kind = "P", const char *type = "Cash")
    {
        retail({docNo, dt, buyerName, rate, amt, (amt - disc) * rate / (100 + rate), kind, disc, type});
    }
    QString b2b() const { return dataDir() + "/GSTR/GSTR1c.xlsx"; }
    QString b2cs() const { return dataDir() + "/GSTR/XlsGSTR1B2CSmall1.xlsx"; }
};
} // namespace

TEST_F(Gstr1Test, BusinessToBusinessWritesARowPerInvoiceAndRateOfRegisteredBuyers)
{
    month();
    run<FrmGSTR1>("FrmGSTR1", "01/04/2026", "30/04/2026");

    ASSERT_TRUE(QFileInfo::exists(b2b()));
    EXPECT_EQ(msg->texts(), QStringList{"The sheet is saved as " + QDir::toNativeSeparators(b2b())});
    EXPECT_EQ(msg->boxes[0].title, "GSTR 1");
    const Cells cells = readXlsxCells(b2b());
    EXPECT_EQ(cells.at("A1"), "Summary For B2B(4)");
    EXPECT_EQ(cells.at("A4"), "GSTIN/UIN of Recipient");
    const Cells expected = {
        // One recipient, two bills, their values 276 + 224, the taxable values of the five lines.
        {"A3", "1"},
        {"B3", "2"},
        {"D3", "500"},
        {"J3", "450"},
        {"A4", "GSTIN/UIN of Recipient"},
        {"B4", "Invoice Number"},
        {"C4", "Invoice date"},
        {"D4", "Invoice Value"},
        {"E4", "Place Of Supply"},
        {"F4", "Reverse Charge"},
        {"G4", "Invoice Type"},
        {"H4", "E-Commerce GSTIN"},
        {"I4", "Rate"},
        {"J4", "Taxable Value"},
        {"K4", "Cess Amount"},
        // The retail bill's three rates, each a row with the whole bill's value, in rate order.
        {"A5", "27ABCDE1234F1Z5"},
        {"B5", "7"},
        {"C5", "05-Apr-2026"},
        {"D5", "276"},
        {"E5", "27-Maharashtra"},
        {"F5", "N"},
        {"G5", "Regular"},
        {"I5", "5"},
        {"J5", "100"},
        {"K5", "0"},
        {"A6", "27ABCDE1234F1Z5"},
        {"B6", "7"},
        {"C6", "05-Apr-2026"},
        {"D6", "276"},
        {"E6", "27-Maharashtra"},
        {"F6", "N"},
        {"G6", "Regular"},
        {"I6", "12"},
        {"J6", "100"},
        {"K6", "0"},
        {"A7", "27ABCDE1234F1Z5"},
        {"B7", "7"},
        {"C7", "05-Apr-2026"},
        {"D7", "276"},
        {"E7", "27-Maharashtra"},
        {"F7", "N"},
        {"G7", "Regular"},
        {"I7", "18"},
        {"J7", "50"},
        {"K7", "0"},
        // The wholesale bill's two lines at one rate are one row; the bill keeps its total in every
        // line, its value counted once.
        {"A8", "27ABCDE1234F1Z5"},
        {"B8", "8"},
        {"C8", "30-Apr-2026"},
        {"D8", "224"},
        {"E8", "27-Maharashtra"},
        {"F8", "N"},
        {"G8", "Regular"},
        {"I8", "12"},
        {"J8", "200"},
        {"K8", "0"},
    };
    EXPECT_EQ(from(cells, 3), expected);

    // The date is the text the offline workbook takes; amounts are numbers, shown with two decimals.
    XlsxReader reader;
    SheetTable sheet;
    ASSERT_TRUE(reader.open(b2b()) && reader.readSheet(0, sheet));
    EXPECT_EQ(sheet.value(4, 2).typeId(), QMetaType::QString);
    EXPECT_EQ(sheet.value(4, 3).typeId(), QMetaType::Double);
    EXPECT_EQ(shownFormat(b2b(), "D3"), "0.00");
    EXPECT_EQ(shownFormat(b2b(), "D5"), "0.00");
}

TEST_F(Gstr1Test, AnInvoicesLinesAtOneRateAreAddedUpAsTheBillShowsThem)
{
    // Three lines of 10.04 at 12 % (each holding 8.9643 taxable, which the bill shows as 8.96: 26.88
    // together, where the unrounded sum would give 26.89), a 5 % line between them, and December bills
    // whose dates show the month's name.
    retailLine("61", "2026-12-05", "Ramesh Traders", 12, 10.04, 0);
    retailLine("61", "2026-12-05", "Ramesh Traders", 5, 23.65, 0);
    retailLine("61", "2026-12-05", "Ramesh Traders", 12, 10.04, 0);
    retailLine("61", "2026-12-05", "Ramesh Traders", 12, 10.04, 0);
    retailLine("62", "2026-12-31", "Ramesh Traders", 0, 7.5, 0);
    run<FrmGSTR1>("FrmGSTR1", "01/12/2026", "31/12/2026");

    const Cells cells = readXlsxCells(b2b());
    // Bill 61: 30.12 + 23.65; bill 62: 7.5. The taxable values of the rows below.
    EXPECT_EQ(cells.at("A3"), "1");
    EXPECT_EQ(cells.at("B3"), "2");
    EXPECT_EQ(cells.at("D3"), "61.27");
    EXPECT_EQ(cells.at("J3"), "56.9");
    const Cells expected = {
        {"A5", "27ABCDE1234F1Z5"},
        {"B5", "61"},
        {"C5", "05-Dec-2026"},
        {"D5", "53.77"},
        {"E5", "27-Maharashtra"},
        {"F5", "N"},
        {"G5", "Regular"},
        {"I5", "5"},
        {"J5", "22.52"},
        {"K5", "0"},
        {"A6", "27ABCDE1234F1Z5"},
        {"B6", "61"},
        {"C6", "05-Dec-2026"},
        {"D6", "53.77"},
        {"E6", "27-Maharashtra"},
        {"F6", "N"},
        {"G6", "Regular"},
        {"I6", "12"},
        {"J6", "26.88"},
        {"K6", "0"},
        {"A7", "27ABCDE1234F1Z5"},
        {"B7", "62"},
        {"C7", "31-Dec-2026"},
        {"D7", "7.5"},
        {"E7", "27-Maharashtra"},
        {"F7", "N"},
        {"G7", "Regular"},
        {"I7", "0"},
        {"J7", "7.5"},
        {"K7", "0"},
    };
    EXPECT_EQ(from(cells, 5), expected);
}

// The summary's invoice value is the sum of its invoices' values to the paisa, as the rows show them,
// and is shown with two decimals on both sheets. Every figure is in the file as it reads back, to the paisa:
// a bill of 89.60 holds "89.6", never the "89.59999999999999" of sixteen digits.
TEST_F(Gstr1Test, TheSummaryTotalIsTheSumOfTheRowsToThePaisa)
{
    const struct {
        QList<double> bills;
        const char *total;
    } cases[] = {{{777.20}, "777.2"},     {{1270.20, 1270.20}, "2540.4"},
                 {{12345.50}, "12345.5"}, {{0.49, 0.01}, "0.5"},
                 {{89.60}, "89.6"},       {{83.07, 89.60}, "172.67"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.total);
        exec("DELETE FROM sale");
        int no = 1;
        for (double value : c.bills) {
            const QString bill = QString::number(no++);
            retail({qPrintable(bill), "2026-04-10", "Ramesh Traders", 12, value, 0});
            retail({qPrintable(bill), "2026-04-11", "Walk In", 12, value, 0});
        }
        msg->clear();
        run<FrmGSTR1>("FrmGSTR1", "01/04/2026", "30/04/2026");
        run<FrmGstrB2CS>("FrmGstrB2CS", "01/04/2026", "30/04/2026");
        const Cells registered = readXlsxCells(b2b());
        const Cells small = readXlsxCells(b2cs());
        EXPECT_EQ(registered.at("D3"), c.total);
        EXPECT_EQ(small.at("C3"), c.total);
        EXPECT_EQ(shownFormat(b2b(), "D3"), "0.00");
        EXPECT_EQ(shownFormat(b2cs(), "C3"), "0.00");
        double rows = 0;
        for (int r = 0; r < c.bills.size(); ++r)
            rows += registered.at(QStringLiteral("D%1").arg(5 + r)).toDouble();
        EXPECT_EQ(QString::number(rows, 'f', 2), QString::number(QString(c.total).toDouble(), 'f', 2));
        EXPECT_EQ(xlsxNumberTexts(b2b())["D3"], c.total);
        EXPECT_EQ(xlsxNumberTexts(b2cs())["C3"], c.total);
        for (const QString &file : {b2b(), b2cs()})
            for (const auto &[cell, text] : xlsxNumberTexts(file)) {
                const qsizetype point = text.indexOf('.');
                EXPECT_TRUE(text == QString::number(text.toDouble(), 'g', QLocale::FloatingPointShortest) &&
                            (point < 0 || text.size() - point - 1 <= 2))
                    << QFileInfo(file).fileName().toStdString() << " " << cell.toStdString() << ": "
                    << text.toStdString();
            }
    }
}

TEST_F(Gstr1Test, ASecondExportOfFewerRowsLeavesNoRowOfTheFirst)
{
    month();
    run<FrmGSTR1>("FrmGSTR1", "01/04/2026", "30/04/2026");
    ASSERT_EQ(readXlsxCells(b2b()).count("A8"), 1u);

    run<FrmGSTR1>("FrmGSTR1", "01/04/2026", "29/04/2026");
    const Cells cells = readXlsxCells(b2b());
    EXPECT_EQ(cells.at("B3"), "1");
    EXPECT_EQ(cells.at("D3"), "276");
    EXPECT_EQ(cells.at("B7"), "7");
    EXPECT_EQ(from(cells, 8), Cells{});

    // A month without such bills says so and leaves a sheet of headings only.
    msg->clear();
    run<FrmGSTR1>("FrmGSTR1", "01/06/2026", "30/06/2026");
    EXPECT_EQ(msg->texts(), QStringList{"No data found."});
    EXPECT_EQ(msg->boxes[0].title, "GSTR 1");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
    const Cells empty = readXlsxCells(b2b());
    EXPECT_EQ(empty.count("A3"), 0u);
    EXPECT_EQ(from(empty, 5), Cells{});
}

TEST_F(Gstr1Test, APeriodThatIsNoPeriodWritesNothingAndSaysNothing)
{
    month();
    run<FrmGSTR1>("FrmGSTR1", "31/02/2026", "30/04/2026");
    run<FrmGstrB2CS>("FrmGstrB2CS", "01/04/2026", "");
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_FALSE(QFileInfo::exists(b2b()));
    EXPECT_FALSE(QFileInfo::exists(b2cs()));

    // Cancel of the business-to-business screen does nothing: the screen stays with its dates.
    press(FrmGSTR1::instance(), "Command2");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(FrmGSTR1::isLoaded());
    EXPECT_TRUE(FrmGSTR1::instance()->isVisible());
}

TEST_F(Gstr1Test, BusinessToConsumerTakesEveryBuyerWithoutANumberFromRowSix)
{
    month();
    run<FrmGstrB2CS>("FrmGstrB2CS", "01/04/2026", "30/04/2026");

    EXPECT_EQ(msg->texts(), QStringList{"The sheet is saved as " + QDir::toNativeSeparators(b2cs())});
    EXPECT_EQ(msg->boxes[0].title, "GSTR 1 (B2CS)");
    const Cells cells = readXlsxCells(b2cs());
    EXPECT_EQ(cells.at("A1"), "Summary For B2CS(7)");
    const Cells expected = {
        // Bills 9, 10 and 11: a blank number, no number, no master row; 56 + 54.6 + 11.8, their
        // taxable values 50 + 50 + 10 and their tax. One row per rate, in rate order.
        {"A3", "3"},
        {"C3", "122.4"},
        {"D3", "110"},
        {"F3", "12.4"},
        {"A5", "Type"},
        {"B5", "Place Of Supply"},
        {"C5", "Rate"},
        {"D5", "Taxable Value"},
        {"E5", "Cess Amount"},
        {"A6", "OE"},
        {"B6", "27-Maharashtra"},
        {"C6", "5"},
        {"D6", "20"},
        {"E6", "0"},
        {"A7", "OE"},
        {"B7", "27-Maharashtra"},
        {"C7", "12"},
        {"D7", "80"},
        {"E7", "0"},
        {"A8", "OE"},
        {"B8", "27-Maharashtra"},
        {"C8", "18"},
        {"D8", "10"},
        {"E8", "0"},
    };
    EXPECT_EQ(from(cells, 3), expected);
    EXPECT_EQ(cells.count("D2") ? cells.at("D2") : "<none>", "Total Taxable Value");
    EXPECT_EQ(shownFormat(b2cs(), "C3"), "0.00");

    // Cancel closes this screen.
    press(FrmGstrB2CS::instance(), "Command2");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FrmGstrB2CS::isLoaded());
}

TEST_F(Gstr1Test, TheTemplateCheckWritesItsThreeCells)
{
    Screens::open("FrmExcel");
    FrmExcel *f = FrmExcel::instance();
    activate(f);
    EXPECT_EQ(f->caption(), "Form1");
    press(f);

    const QString path = dataDir() + "/GSTR/GSTR1a.xlsx";
    EXPECT_EQ(msg->texts(), QStringList{"The sheet is saved as " + QDir::toNativeSeparators(path)});
    const Cells cells = readXlsxCells(path);
    EXPECT_EQ(from(cells, 3).size(), 14u); // the three values and the column headings
    EXPECT_EQ(cells.at("A3"), "abcd5");
    EXPECT_EQ(cells.at("B3"), "abcd6");
    EXPECT_EQ(cells.at("D3"), "abcd7");
    EXPECT_EQ(cells.count("C3"), 0u);
}

TEST_F(Gstr1Test, TheTaxableValueColumnHoldsEachLineLessItsDiscountAndItsTax)
{
    // A retail bill (the tax inside the price) of two slabs with discounts, and a wholesale bill (the
    // tax on top) of two slabs with a discount, to a registered buyer.
    retailLine("31", "2026-04-09", "Ramesh Traders", 12, 10.04, 0);
    retailLine("31", "2026-04-09", "Ramesh Traders", 12, 10.04, 1.004);
    retailLine("31", "2026-04-09", "Ramesh Traders", 5, 23.65, 2.365);
    wholesale({"32", "2026-04-10", "Ramesh Traders", 12, 10.04, 9.036 * 0.12, "S", 1.004}, 41.75);
    wholesale({"32", "2026-04-10", "Ramesh Traders", 5, 30.12, 30.12 * 0.05, "S"}, 41.75);
    run<FrmGSTR1>("FrmGSTR1", "01/04/2026", "30/04/2026");

    const Cells cells = readXlsxCells(b2b());
    const Cells expected = {
        {"A2", "No. of Recipients"},
        {"B2", "No. of Invoices"},
        {"D2", "Total Invoice Value"},
        {"J2", "Total Taxable Value"},
        {"K2", "Total Cess"},
        // Two bills of 40.361 and 41.74632; the taxable values of the four rows below.
        {"A3", "1"},
        {"B3", "2"},
        {"D3", "82.11"},
        {"J3", "76.46"},
        {"I4", "Rate"},
        {"J4", "Taxable Value"},
        {"K4", "Cess Amount"},
        {"B5", "31"},
        {"D5", "40.36"},
        {"I5", "5"},
        {"J5", "20.27"}, // 21.285 after the discount, holding 1.0136
        {"K5", "0"},
        {"B6", "31"},
        {"D6", "40.36"},
        {"I6", "12"},
        {"J6", "17.03"}, // 10.04 holding 1.0757 tax and 9.036 after the discount holding 0.9681
        {"K6", "0"},
        {"B7", "32"},
        {"D7", "41.75"},
        {"I7", "5"},
        {"J7", "30.12"},
        {"K7", "0"},
        {"B8", "32"},
        {"D8", "41.75"},
        {"I8", "12"},
        {"J8", "9.04"}, // 10.04 less 1.004, the tax of 1.0843 on top
        {"K8", "0"},
    };
    for (const auto &[cell, value] : expected) {
        SCOPED_TRACE(cell.toStdString());
        ASSERT_EQ(cells.count(cell), 1u);
        EXPECT_EQ(cells.at(cell), value);
    }
    EXPECT_EQ(shownFormat(b2b(), "J3"), "0.00");
    EXPECT_EQ(shownFormat(b2b(), "J5"), "0.00");
    EXPECT_EQ(from(cells, 9), Cells{});
}

TEST_F(Gstr1Test, SmallConsumersGetOneRowPerRateInTheShopsStateWithTheReturnsTakenOff)
{
    // The owner never filled the territory: the state comes from the shop's GST number.
    exec("UPDATE compmaster SET Territory = NULL, GSTNo = '27AAACS1234F1Z5'");
    retailLine("41", "2026-04-03", "Walk In", 12, 10.04, 0);
    retailLine("41", "2026-04-03", "Walk In", 12, 10.04, 1.004);
    retailLine("42", "2026-04-04", "Sunita", 12, 10.04, 0);
    retailLine("42", "2026-04-04", "Sunita", 5, 23.65, 2.365);
    retailLine("43", "2026-04-06", "Sunita", 12, 10.04, 0, "R", "Return");
    // Not on this sheet: a registered buyer's bill and an estimate.
    retailLine("44", "2026-04-07", "Ramesh Traders", 12, 10.04, 0);
    retailLine("45", "2026-04-08", "Walk In", 12, 500, 0, "E");
    run<FrmGstrB2CS>("FrmGstrB2CS", "01/04/2026", "30/04/2026");

    const Cells cells = readXlsxCells(b2cs());
    const Cells expected = {
        // Bills 41 and 42 (10.04 + 9.036 + 10.04 + 21.285) less the returned 10.04, as the taxable
        // values below have it taken off; the return is no invoice. The tax is each bill's as it shows
        // it, each line's to the paisa: 1.08 + 0.97 + 1.08 + 1.01 less the returned 1.08 (the unrounded
        // sum would give 3.05).
        {"A3", "2"},
        {"C3", "40.36"},
        {"D3", "37.3"},
        {"F3", "3.06"},
        {"A5", "Type"},
        {"B5", "Place Of Supply"},
        {"C5", "Rate"},
        {"D5", "Taxable Value"},
        {"E5", "Cess Amount"},
        {"A6", "OE"},
        {"B6", "27-Maharashtra"},
        {"C6", "5"},
        {"D6", "20.27"},
        {"E6", "0"},
        // 8.9643 + 8.0679 + 8.9643 less the returned 8.9643.
        {"A7", "OE"},
        {"B7", "27-Maharashtra"},
        {"C7", "12"},
        {"D7", "17.03"},
        {"E7", "0"},
    };
    EXPECT_EQ(from(cells, 3), expected);
}

TEST_F(Gstr1Test, TheOlderWholesaleTablesBillsAreSuppliesInTheShopsStateToo)
{
    // A bill of the older wholesale screen, as the tax ledger counts it; the shop keeps no territory.
    exec("UPDATE compmaster SET Territory = '', GSTNo = '24AAACS1234F1Z5'");
    olderWholesale({"51", "2026-04-12", "Ramesh Traders", 12, 20.08, 20.08 * 0.9 * 0.12, "S", 2.008});
    run<FrmGSTR1>("FrmGSTR1", "01/04/2026", "30/04/2026");

    const Cells cells = readXlsxCells(b2b());
    EXPECT_EQ(cells.at("B3"), "1");
    EXPECT_EQ(cells.at("D3"), "20.24"); // 18.072 and 2.16864 tax on top
    EXPECT_EQ(cells.at("J3"), "18.07");
    const Cells expected = {
        {"A5", "27ABCDE1234F1Z5"},
        {"B5", "51"},
        {"C5", "12-Apr-2026"},
        {"D5", "20.24"},
        {"E5", "24-Gujarat"},
        {"F5", "N"},
        {"G5", "Regular"},
        {"I5", "12"},
        {"J5", "18.07"},
        {"K5", "0"},
    };
    EXPECT_EQ(from(cells, 5), expected);
}

TEST(GstStates, ThePlaceOfSupplyIsTheStateOfTheGstNumber)
{
    const struct {
        const char *territory, *gstin, *place;
    } cases[] = {
        {"", "27AAACS1234F1Z5", "27-Maharashtra"},
        {"", " 07AAACS1234F1Z5", "07-Delhi"},
        {"", "33AAACS1234F1Z5", "33-Tamil Nadu"},
        {"", "01AAACS1234F1Z5", "01-Jammu & Kashmir"},
        {"", "97AAACS1234F1Z5", "97-Other Territory"},
        {"  ", "36AAACS1234F1Z5", "36-Telangana"},
        {"", "", ""},
        {"", "99AAACS1234F1Z5", ""},
        {"", "X", ""},
        {"24-Gujarat", "27AAACS1234F1Z5", "24-Gujarat"}, // the owner's own territory wins
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.territory) + "|" + c.gstin);
        EXPECT_EQ(GstStates::shopPlaceOfSupply(c.territory, c.gstin), QString(c.place));
    }
}
