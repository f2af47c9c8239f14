#include "core/exporttoexcel.h"
#include "core/sql.h"
#include "support/korvanetest.h"

#include <QDir>
#include <QFileInfo>

class Export : public KorvaneTest {};

TEST_F(Export, WritesFieldNamesThenTheRecordsFromRowFour)
{
    exec("INSERT INTO item (item_nm, pack, MRP, CreateDate) VALUES ('Crocin', '10', 45.5, '2026-12-01')");
    exec("INSERT INTO item (item_nm, pack, MRP) VALUES ('O''Brien''s 10% Syrup', '1X10', 120)");
    QSqlQuery q = Sql::exec("SELECT item_nm, pack, MRP, CreateDate FROM item ORDER BY item_nm");
    const QString path = ExportToExcel(q, "");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(dataDir()));
    ASSERT_EQ(msg->opened, QStringList{path});

    auto cells = readXlsxCells(path);
    EXPECT_EQ(cells["A1"], "item_nm");
    EXPECT_EQ(cells["D1"], "CreateDate");
    EXPECT_EQ(cells.count("A2"), 0u);
    EXPECT_EQ(cells.count("A3"), 0u);
    EXPECT_EQ(cells["A4"], "Crocin");
    EXPECT_EQ(cells["B4"], "10");      // a pack text stays text
    EXPECT_EQ(cells["C4"], "45.5");    // a number stays a number
    EXPECT_EQ(cells["D4"], "46357");   // 01/12/2026 as a spreadsheet date
    EXPECT_EQ(cells["A5"], "O'Brien's 10% Syrup");
    EXPECT_FALSE(q.isValid()); // left after its last row
}

TEST_F(Export, EmptyResultGivesOnlyTheFieldNames)
{
    QSqlQuery q = Sql::exec("SELECT item_nm, pack FROM item");
    auto cells = readXlsxCells(ExportToExcel(q));
    EXPECT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells["B1"], "pack");
}

TEST_F(Export, SaysWhereTheFileIsWhenNoProgramOpensIt)
{
    exec("INSERT INTO item (item_nm, pack) VALUES ('Crocin', '10')");
    for (const bool opens : {true, false}) {
        msg->clear();
        msg->desktopOpens = opens;
        QSqlQuery q = Sql::exec("SELECT item_nm, pack FROM item");
        const QString path = ExportToExcel(q);
        ASSERT_TRUE(QFileInfo(path).isAbsolute()) << path.toStdString();
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(msg->opened, QStringList{path});
        if (opens) {
            EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString(); // the program shows the sheet
        } else {
            ASSERT_EQ(msg->boxes.size(), 1u);
            EXPECT_TRUE(msg->last().contains(QDir::toNativeSeparators(path))) << msg->last().toStdString();
        }
    }
}
