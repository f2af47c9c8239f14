/*
 * Writes workbooks with XlsxBook and reads them back with XlsxReader to show that texts, numbers,
 * dates and gaps survive the trip. Cells arrive in a SheetTable, whose conversion between dates
 * and serial numbers is also checked by itself. Other tests feed the reader broken files,
 * including a good package with one byte changed at a time. The last test looks at the sheet XML
 * through ZipArchive, because the digits stored for a number cannot be judged from the value read
 * back.
 */
#include "platform/sheet/xlsxbook.h"
#include "platform/sheet/xlsxreader.h"
#include "platform/sheet/ziparchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {
// A two-sheet workbook as an export writes it: headings, texts, numbers, dates and gaps.
QString writeBook(const QString &path)
{
    XlsxBook book(path);
    // Cells go to the sheet added last, so each addSheet has to come before the cells meant for
    // it.
    book.addSheet("Bills");
    const QStringList heads{"Item Name", "Qty", "MRP", "Expiry", "Batch"};
    for (int c = 0; c < heads.size(); ++c) book.text(0, c, heads[c]);
    book.text(1, 0, "O'Brien's 10% Syrup");
    book.number(1, 1, 12);
    book.number(1, 2, 1234567.89);
    book.date(1, 3, QDate(2026, 12, 1));
    book.text(1, 4, "B-01");
    book.text(2, 0, QString::fromUtf8("Dolo ₹ 650 <tab> & \"x\"  "));
    book.number(2, 1, -3);
    book.number(2, 2, 0);
    // Expiry and batch left empty on purpose.
    book.addSheet("Rates 2026");
    book.text(4, 27, "far away");
    book.date(0, 0, QDate(1900, 1, 1));
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(book.save()) << book.error().toStdString();
    return path;
}
} // namespace

TEST(XlsxReader, ReadsBackWhatTheWriterWrote)
{
    QTemporaryDir dir;
    XlsxReader r;
    ASSERT_TRUE(r.open(writeBook(dir.filePath("book.xlsx")))) << r.error().toStdString();
    EXPECT_EQ(r.sheetNames(), (QStringList{"Bills", "Rates 2026"}));

    SheetTable t;
    ASSERT_TRUE(r.readSheet(0, t)) << r.error().toStdString();
    EXPECT_EQ(t.name(), "Bills");
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.columnCount(), 5);
    EXPECT_EQ(t.dataRowCount(), 2);
    EXPECT_EQ(t.headings(), (QStringList{"Item Name", "Qty", "MRP", "Expiry", "Batch"}));

    EXPECT_EQ(t.value(1, 0), QVariant(QString("O'Brien's 10% Syrup")));
    EXPECT_EQ(t.value(1, 1).typeId(), QMetaType::Double);
    EXPECT_EQ(t.value(1, 1).toDouble(), 12.0);
    EXPECT_EQ(t.value(1, 2).toDouble(), 1234567.89);
    EXPECT_EQ(t.value(1, 3), QVariant(QDate(2026, 12, 1)));
    // The text form puts the day first: 1 December 2026 becomes 01/12/2026.
    EXPECT_EQ(t.text(1, 3), "01/12/2026");
    EXPECT_EQ(t.text(1, 2), "1234567.89");
    // Angle brackets, the ampersand and quotes are markup in XML, and the two trailing spaces are
    // easily lost, so all must come back unchanged.
    EXPECT_EQ(t.value(2, 0).toString(), QString::fromUtf8("Dolo ₹ 650 <tab> & \"x\"  "));
    EXPECT_EQ(t.value(2, 1).toDouble(), -3.0);
    EXPECT_EQ(t.value(2, 2).toDouble(), 0.0);
    EXPECT_TRUE(t.value(2, 2).isValid()); // a written zero is not an empty cell
    EXPECT_FALSE(t.value(2, 3).isValid());
    // Positions outside the sheet, negative ones too, give an invalid value just as an empty cell
    // does.
    EXPECT_FALSE(t.value(9, 9).isValid());
    EXPECT_FALSE(t.value(-1, 0).isValid());

    // By heading, any letter case unless asked otherwise; data rows count from under the headings.
    EXPECT_EQ(t.value(0, "ITEM NAME").toString(), "O'Brien's 10% Syrup");
    // Blanks around the heading asked for are ignored. Data row 1 is sheet row 2, which holds -3.
    EXPECT_EQ(t.value(1, " qty ").toDouble(), -3.0);
    EXPECT_EQ(t.headingColumn("expiry"), 3);
    EXPECT_EQ(t.headingColumn("expiry", Qt::CaseSensitive), -1);
    EXPECT_FALSE(t.value(0, "Rate").isValid());

    ASSERT_TRUE(r.readSheet("rates 2026", t));
    EXPECT_EQ(t.name(), "Rates 2026");
    EXPECT_EQ(t.value(0, 0), QVariant(QDate(1900, 1, 1)));
    // Columns count from 0: A to Z are 0 to 25, AA is 26 and AB is 27, so this needs a two-letter
    // cell reference.
    EXPECT_EQ(t.value(4, 27).toString(), "far away"); // column AB
    // The size follows the furthest cell, not the number of filled ones: two cells, the last at
    // (4, 27), make 5 rows by 28 columns.
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.columnCount(), 28);

    EXPECT_FALSE(r.readSheet("Stock", t));
    EXPECT_FALSE(r.error().isEmpty());
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_FALSE(r.readSheet(2, t));
}

TEST(SheetTable, DateSerialsFollowTheSpreadsheetCalendar)
{
    struct Case {
        double serial;
        QDate date;
    };
    // Serial 60 is left out on purpose. The spreadsheet calendar counts a 29 February 1900 that
    // never existed, so 28 February is 59 and 1 March is 61, and every later date carries that
    // extra day.
    const Case cases[] = {
        {1, QDate(1900, 1, 1)},     {59, QDate(1900, 2, 28)},    {61, QDate(1900, 3, 1)},
        {36526, QDate(2000, 1, 1)}, {46357, QDate(2026, 12, 1)}, {46112, QDate(2026, 3, 31)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SheetTable::dateFromSerial(c.serial), c.date) << c.serial;
        EXPECT_EQ(SheetTable::serialFromDate(c.date), c.serial) << c.serial;
    }
    // The fraction is the part of the day gone by: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(SheetTable::dateTimeFromSerial(46357.75), QDateTime(QDate(2026, 12, 1), QTime(18, 0)));
    EXPECT_FALSE(SheetTable::dateFromSerial(-1).isValid());
    // Far beyond any whole day number, so the range has to be checked before the serial is turned
    // into an integer.
    EXPECT_FALSE(SheetTable::dateFromSerial(1e300).isValid());
}

TEST(XlsxReader, MissingOrDamagedFilesGiveAnErrorNotACrash)
{
    QTemporaryDir dir;
    const QString good = writeBook(dir.filePath("good.xlsx"));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    const auto write = [&](const QString &name, const QByteArray &data) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return out.fileName();
    };
    // A zip package keeps its directory at the end: the first half has lost it, while the last
    // half may still have it but lacks the entries it points to. The .xls is a sound workbook of
    // the wrong kind.
    const QStringList bad{
        dir.filePath("missing.xlsx"),
        write("empty.xlsx", {}),
        write("text.xlsx", "Item,Qty\nCrocin,10\n"),
        write("firsthalf.xlsx", bytes.left(bytes.size() / 2)),
        write("lasthalf.xlsx", bytes.mid(bytes.size() / 2)),
        QString(SHEET_FIXTURES "/supplierbill.xls"),
    };
    for (const QString &path : bad) {
        XlsxReader r;
        EXPECT_FALSE(r.open(path)) << path.toStdString();
        EXPECT_FALSE(r.error().isEmpty()) << path.toStdString();
        EXPECT_TRUE(r.sheetNames().isEmpty()) << path.toStdString();
        SheetTable t;
        EXPECT_FALSE(r.readSheet(0, t));
    }

    // Damage one byte at a time across the whole package: every outcome is a clean answer.
    int refused = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        QByteArray hurt = bytes;
        // XOR with a non-zero value always changes the byte, so no pass tests an undamaged
        // package.
        hurt[at] = char(hurt[at] ^ 0x5A);
        XlsxReader r;
        SheetTable t;
        // Opened from memory, which spares writing a file for every byte of the package.
        if (!r.openData(hurt)) {
            ++refused;
            EXPECT_FALSE(r.error().isEmpty());
            continue;
        }
        // Some damage still lets the package open. Each sheet must then either read or fail with a
        // message; the cell contents are not compared.
        for (int i = 0; i < r.sheetNames().size(); ++i)
            if (!r.readSheet(i, t)) EXPECT_FALSE(r.error().isEmpty());
    }
    // Without this the loop would also pass if the reader accepted every damaged copy.
    EXPECT_GT(refused, 0);
}

// Each figure goes into the file in the fewest digits that read back as the very same figure, on every sheet
// and in every format, and the rest of the workbook (texts, dates, formats, a second sheet) reads as written.
TEST(XlsxBook, WritesEachNumberInTheFewestDigitsThatReadBackTheSame)
{
    // The texts are the exact characters expected in the XML. Written with 17 digits, 89.6 would
    // come out as 89.599999999999994, though it reads back as the same double; 1/3 does need its
    // 16 digits.
    const struct {
        double value;
        const char *text;
    } cases[] = {{89.6, "89.6"},
                 {-89.6, "-89.6"},
                 {83.07, "83.07"},
                 {0.1, "0.1"},
                 {720.28, "720.28"},
                 {12, "12"},
                 {0, "0"},
                 {1e16, "1E+16"},
                 {1e-5, "1E-05"},
                 {1234567.89, "1234567.89"},
                 {1.0 / 3, "0.3333333333333333"}};
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.xlsx");
    {
        XlsxBook book(path);
        book.addSheet("Plain");
        book.text(0, 0, "Figure");
        book.addSheet("Formatted");
        book.text(0, 0, "Figure");
        book.date(0, 1, QDate(2026, 4, 30));
        // Row 0 is taken by the heading and the date, so the figures start below it.
        int row = 1;
        for (const auto &c : cases) {
            // The format governs only what is shown: 1e-5 would display as 0.00 but must be stored
            // in full.
            book.number(row, 0, c.value, "0.00");
            ++row;
        }
        EXPECT_TRUE(book.save()) << book.error().toStdString();
    }
    {
        // Figures of no format, and a text that reads as a number.
        XlsxBook book(dir.filePath("plain.xlsx"));
        book.addSheet("Plain");
        int row = 0;
        for (const auto &c : cases)
            book.number(row++, 0, c.value);
        book.text(row, 0, "89.59999999999999"); // a text is never touched
        EXPECT_TRUE(book.save()) << book.error().toStdString();
    }
    // Each entry gives the file, the sheet index and the row of the first figure: row 1 under a
    // heading in numbers.xlsx, row 0 in plain.xlsx.
    for (const auto &[file, sheet, first] :
         {std::tuple{path, 1, 1}, std::tuple{dir.filePath("plain.xlsx"), 0, 0}}) {
        SCOPED_TRACE(file.toStdString());
        ZipArchive zip;
        QByteArray xml;
        ASSERT_TRUE(zip.open(file)) << zip.error().toStdString();
        // Sheet files in the package are numbered from 1, the reader's indexes from 0.
        ASSERT_TRUE(zip.read(QString("xl/worksheets/sheet%1.xml").arg(sheet + 1), xml));
        XlsxReader r;
        SheetTable t;
        ASSERT_TRUE(r.open(file) && r.readSheet(sheet, t)) << r.error().toStdString();
        int row = first;
        for (const auto &c : cases) {
            // The tags on both sides make it a whole-cell match; a bare 12 would also be found
            // inside 1234567.89.
            EXPECT_TRUE(xml.contains(QByteArray("<v>") + c.text + "</v>")) << c.text;
            EXPECT_EQ(t.value(row, 0).toDouble(), c.value) << c.text; // the very same figure
            ++row;
        }
        // Only numbers.xlsx is read at index 1, so the sheet index also tells which file this is.
        if (sheet == 1) {
            EXPECT_EQ(r.sheetNames(), (QStringList{"Plain", "Formatted"}));
            EXPECT_EQ(t.value(0, 0).toString(), "Figure");
            EXPECT_EQ(t.value(0, 1), QVariant(QDate(2026, 4, 30)));
        } else {
            // The loop has left row just past the last figure: 11 figures from row 0 put the text
            // in row 11.
            EXPECT_EQ(t.value(row, 0).toString(), "89.59999999999999");
        }
    }
}
