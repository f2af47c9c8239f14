/*
 * Reads a supplier's .xls workbook through XlsReader and checks the sheet names, headings and
 * typed cells, then tries files that are missing, cut short or no workbook at all. The reader is
 * opened first, and a sheet is then read by index or by name into a SheetTable that the caller
 * owns and can reuse. Failure shows as a false return with a message in error().
 */
#include "platform/sheet/xlsreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// SHEET_FIXTURES must be a string literal, since it is joined to the file name at compile time.
const QString fixture = QStringLiteral(SHEET_FIXTURES "/supplierbill.xls");
}

TEST(XlsReader, ReadsASupplierWorkbookSheetBySheet)
{
    XlsReader r;
    ASSERT_TRUE(r.open(fixture)) << r.error().toStdString();
    EXPECT_EQ(r.sheetNames(), (QStringList{"Bills", "Returns"}));

    SheetTable t;
    ASSERT_TRUE(r.readSheet(0, t)) << r.error().toStdString();
    EXPECT_EQ(t.name(), "Bills");
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.columnCount(), 9);
    // The heading row is left out: 3 rows less 1 gives 2.
    EXPECT_EQ(t.dataRowCount(), 2);
    // Headings come as written, the period included.
    EXPECT_EQ(t.headings(), (QStringList{"SUPPLIER", "BILL NO.", "DATE", "BARCODE", "ITEM NAME", "QTY",
                                         "SRATE", "INV.AMT", "HSNCode"}));

    // Lookups by heading count data rows from 0 below the headings, while text(row, column)
    // further down counts the heading row too. So value(0, "INV.AMT") and text(1, 7) are the same
    // cell.
    EXPECT_EQ(t.value(0, "BILL NO.").toString(), "SM/101");
    EXPECT_EQ(t.value(0, "date"), QVariant(QDate(2026, 4, 5)));
    EXPECT_EQ(t.value(1, "DATE"), QVariant(QDate(2026, 4, 6)));
    EXPECT_EQ(t.value(0, "BARCODE").toString(), "8901234567890"); // a code kept as text stays text
    EXPECT_FALSE(t.value(1, "BARCODE").isValid());                // an empty cell
    EXPECT_EQ(t.value(0, "ITEM NAME").toString(), "Paracetamol 500mg 10's");
    // Whole quantities are doubles as well, so callers should not expect an integer type.
    EXPECT_EQ(t.value(0, "QTY").typeId(), QMetaType::Double);
    EXPECT_EQ(t.value(0, "QTY").toDouble(), 20.0);
    EXPECT_EQ(t.value(0, "SRATE").toDouble(), 12.75);
    EXPECT_EQ(t.value(1, "INV.AMT").toDouble(), 300.0);
    EXPECT_EQ(t.text(0, 7), "INV.AMT");
    EXPECT_EQ(t.text(1, 7), "1530.5");
    // The import matches headings exactly, letter case included.
    EXPECT_EQ(t.headingColumn("HSNCode", Qt::CaseSensitive), 8);
    EXPECT_EQ(t.headingColumn("HSNCODE", Qt::CaseSensitive), -1);
    EXPECT_EQ(t.headingColumn("HSNCODE"), 8);

    // A sheet is found in any letter case, but name() gives the workbook's own spelling.
    ASSERT_TRUE(r.readSheet("RETURNS", t));
    EXPECT_EQ(t.name(), "Returns");
    EXPECT_EQ(t.value(0, "Item Name").toString(), "Crocin Advance");
    EXPECT_EQ(t.value(0, "qty").toDouble(), -2.0);

    EXPECT_FALSE(r.readSheet("Sheet1", t));
    // With two sheets the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(r.readSheet(2, t));
    EXPECT_FALSE(r.readSheet(-1, t));
    EXPECT_FALSE(r.error().isEmpty());
    // The table still held Returns before these calls; a failed read must not leave old rows to be
    // taken for new ones.
    EXPECT_EQ(t.rowCount(), 0);

    // A reader can move on to another workbook; a closed one reads nothing.
    r.close();
    EXPECT_FALSE(r.readSheet(0, t));
    ASSERT_TRUE(r.open(fixture));
    EXPECT_TRUE(r.readSheet(1, t));
}

TEST(XlsReader, MissingOrDamagedFilesGiveAnErrorNotACrash)
{
    QTemporaryDir dir;
    QFile f(fixture);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is closed when out leaves scope, so its bytes are written before a reader opens the
    // returned path.
    const auto write = [&](const QString &name, const QByteArray &data) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return out.fileName();
    };
    const QStringList bad{
        dir.filePath("missing.xls"),
        write("empty.xls", {}),
        write("text.xls", "SUPPLIER,BILL NO.\nShree,1\n"),
        write("firsthalf.xls", bytes.left(bytes.size() / 2)),
        write("header.xls", bytes.left(512)),
    };
    for (const QString &path : bad) {
        // A new reader for each file, so an error left from the one before cannot satisfy the
        // checks.
        XlsReader r;
        EXPECT_FALSE(r.open(path)) << path.toStdString();
        EXPECT_FALSE(r.isOpen());
        EXPECT_FALSE(r.error().isEmpty()) << path.toStdString();
        EXPECT_TRUE(r.sheetNames().isEmpty());
        SheetTable t;
        EXPECT_FALSE(r.readSheet(0, t));
    }
}
