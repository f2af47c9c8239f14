#include "gsttest.h"

#include "gst/frmexcel.h"
#include "gst/frmgstr1.h"
#include "gst/frmgstrb2cs.h"
#include "platform/sheet/sheettable.h"
#include "platform/sheet/xlsxreader.h"
#include "platform/sheet/ziparchive.h"
#include "platform/ui/screens.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace
{
using Cells = std::map<QString, QString>;

QString serial(const char *iso)
{
    return QString::number(SheetTable::serialFromDate(QDate::fromString(iso, Qt::ISODate)));
}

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

    template <class Screen> Screen *run(const QString &screen, const QString &from, const QString &to)
    {
        Screens::open(screen);
        Screen *f = Screen::instance();
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        press(f);
        return f;
    }
    QString b2b() const { return dataDir() + "/GSTR/GSTR1c.xlsx"; }
    QString b2cs() const { return dataDir() + "/GSTR/XlsGSTR1B2CSmall1.xlsx"; }
};
} // namespace

TEST_F(Gstr1Test, BusinessToBusinessWritesEachLineOfRegisteredBuyersWithItsWholeBill)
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
        // One recipient, two bills, their values 276 + 224, the tax of the five lines.
        {"A3", "1"},
        {"B3", "2"},
        {"D3", "500"},
        {"J3", "50"},
        {"A4", "GSTIN/UIN of Recipient"},
        {"B4", "Invoice Number"},
        {"C4", "Invoice date"},
        {"D4", "Invoice Value"},
        {"E4", "Place Of Supply"},
        {"F4", "Reverse Charge"},
        {"G4", "Invoice Type"},
        {"H4", "E-Commerce GSTIN"},
        {"I4", "Rate"},
        {"J4", "Tax Amount"},
        {"K4", "Cess Amount"},
        {"A5", "27ABCDE1234F1Z5"},
        {"B5", "7"},
        {"C5", serial("2026-04-05")},
        {"D5", "276"},
        {"E5", "27-Maharashtra"},
        {"F5", "N"},
        {"G5", "Regular"},
        {"I5", "12"},
        {"J5", "12"},
        {"K5", "0"},
        {"A6", "27ABCDE1234F1Z5"},
        {"B6", "7"},
        {"C6", serial("2026-04-05")},
        {"D6", "276"},
        {"E6", "27-Maharashtra"},
        {"F6", "N"},
        {"G6", "Regular"},
        {"I6", "5"},
        {"J6", "5"},
        {"K6", "0"},
        {"A7", "27ABCDE1234F1Z5"},
        {"B7", "7"},
        {"C7", serial("2026-04-05")},
        {"D7", "276"},
        {"E7", "27-Maharashtra"},
        {"F7", "N"},
        {"G7", "Regular"},
        {"I7", "18"},
        {"J7", "9"},
        {"K7", "0"},
        // A wholesale bill keeps its total in every line: its value is counted once.
        {"A8", "27ABCDE1234F1Z5"},
        {"B8", "8"},
        {"C8", serial("2026-04-30")},
        {"D8", "224"},
        {"E8", "27-Maharashtra"},
        {"F8", "N"},
        {"G8", "Regular"},
        {"I8", "12"},
        {"J8", "12"},
        {"K8", "0"},
        {"A9", "27ABCDE1234F1Z5"},
        {"B9", "8"},
        {"C9", serial("2026-04-30")},
        {"D9", "224"},
        {"E9", "27-Maharashtra"},
        {"F9", "N"},
        {"G9", "Regular"},
        {"I9", "12"},
        {"J9", "12"},
        {"K9", "0"},
    };
    EXPECT_EQ(from(cells, 3), expected);

    // Dates are dates and amounts numbers, the total shown with two decimals.
    XlsxReader reader;
    SheetTable sheet;
    ASSERT_TRUE(reader.open(b2b()) && reader.readSheet(0, sheet));
    EXPECT_EQ(sheet.value(4, 2).toDate(), QDate(2026, 4, 5));
    EXPECT_EQ(sheet.value(4, 3).typeId(), QMetaType::Double);
    EXPECT_EQ(shownFormat(b2b(), "D3"), "0.00");
    EXPECT_EQ(shownFormat(b2b(), "D5"), "0.00");
}

TEST_F(Gstr1Test, TheSummaryTotalIsRoundedToWholeRupeesHalvesToEven)
{
    const struct {
        double net;
        const char *total;
    } cases[] = {{12345.50, "12346"}, {12344.50, "12344"}, {12344.51, "12345"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.net);
        exec("DELETE FROM sale");
        retail({"1", "2026-04-10", "Ramesh Traders", 12, c.net, 10});
        msg->clear();
        run<FrmGSTR1>("FrmGSTR1", "01/04/2026", "30/04/2026");
        const Cells cells = readXlsxCells(b2b());
        EXPECT_EQ(cells.at("D3"), c.total);
        EXPECT_EQ(cells.at("D5"), QString::number(c.net, 'g', 10));
        EXPECT_EQ(shownFormat(b2b(), "D3"), "0.00");
    }
}

TEST_F(Gstr1Test, ASecondExportOfFewerRowsLeavesNoRowOfTheFirst)
{
    month();
    run<FrmGSTR1>("FrmGSTR1", "01/04/2026", "30/04/2026");
    ASSERT_EQ(readXlsxCells(b2b()).count("A9"), 1u);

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
        // Bills 9, 10 and 11: a blank number, no number, no master row; 56 + 54.6 + 11.8.
        {"A3", "3"},
        {"C3", "122"},
        {"F3", "12.4"},
        {"A5", "Type"},
        {"B5", "Place Of Supply"},
        {"C5", "Rate"},
        {"D5", "Tax Amount"},
        {"E5", "Cess Amount"},
        {"A6", "OE"},
        {"B6", "27-Maharashtra"},
        {"C6", "12"},
        {"D6", "6"},
        {"E6", "0"},
        {"A7", "OE"},
        {"B7", "27-Maharashtra"},
        {"C7", "5"},
        {"D7", "1"},
        {"E7", "0"},
        {"A8", "OE"},
        {"B8", "27-Maharashtra"},
        {"C8", "12"},
        {"D8", "3.6"},
        {"E8", "0"},
        {"A9", "OE"},
        {"B9", "27-Maharashtra"},
        {"C9", "18"},
        {"D9", "1.8"},
        {"E9", "0"},
    };
    EXPECT_EQ(from(cells, 3), expected);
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
