#include "core/apperror.h"
#include "core/schema.h"
#include "core/soldbymonth.h"
#include "core/sql.h"
#include "core/sqlfunctions.h"
#include "core/updatedatabase.h"
#include "support/earliermakes.h"
#include "support/korvanetest.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <sqlite3.h>
#include <vector>

class StockSchema : public KorvaneTest
{
  protected:
    QStringList objects()
    {
        QStringList out;
        // The root page too: an object dropped and made again takes new pages.
        QSqlQuery q =
            Sql::exec("SELECT type || ' ' || name || ' ' || rootpage || ': ' || sql FROM sqlite_master "
                      "WHERE sql IS NOT NULL ORDER BY type, name");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

// The next sign-in finds every index and the kept stock as this program makes them, and rebuilds none:
// a rebuild of the stock indexes of a busy shop takes a minute.
TEST_F(StockSchema, ASignInKeepsWhatItFinds)
{
    // An index is made again when the database holds another statement for it than the program's.
    for (QString statement : Schema::indexStatements()) {
        statement.remove("IF NOT EXISTS ");
        const QString name = statement.section(' ', 2, 2);
        EXPECT_EQ(
            scalar("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", {name}).toString(),
            statement);
    }
    const QStringList made = objects();
    exec("INSERT INTO sale (item_nm, qty, EntryType, SaleKind) VALUES ('PARA', 1, 'P', 'Retail')");
    Schema::ensureIndexes();
    EXPECT_EQ(objects(), made);
    EXPECT_TRUE(Schema::batchStockKept());
    EXPECT_EQ(scalar("SELECT sum(Lines) FROM BatchStock").toInt(), 1);
}

// An earlier version's stock index, without the columns the stock now reads, is made again.
TEST_F(StockSchema, AStockIndexOfAnEarlierMakeIsMadeAgain)
{
    exec("DROP INDEX ix_sale_stock");
    exec("CREATE INDEX ix_sale_stock ON sale (item_nm, batch_no, EntryType, dt, qty, type, expiry_dt)");
    Schema::ensureIndexes();
    EXPECT_TRUE(scalar("SELECT sql FROM sqlite_master WHERE name = 'ix_sale_stock'")
                    .toString()
                    .contains("SaleKind, deal, pack"));
}

// The monthly sales kept line by line by the triggers are the rows the fill makes from the same lines, to
// the last digit, though a counter line's tax is kept unrounded (a price with its tax inside, taken apart):
// a file's kept rows do not depend on whether they were filled at once or kept as the lines came.
TEST_F(StockSchema, MonthlySalesKeptLineByLineAreTheRowsTheFillMakes)
{
    const auto rows = [&] {
        return scalar(
                   "SELECT group_concat(r, ';') FROM (SELECT Month || '|' || item_nm || '|' || qty || '|' || "
                   "amt || '|' || disc_amt || '|' || vat_amt || '|' || Lines AS r FROM SoldByMonth ORDER BY "
                   "Month, item_nm)")
            .toString();
    };
    // Taxes at 18 % inside uneven prices: 13 decimals each, whose sums drift when added one at a time.
    for (int i = 0; i < 40; ++i) {
        const double amt = 10.04 + 3.37 * i, disc = i % 3 ? 0.5 : 0;
        exec(
            "INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, pack, qty, amt, "
            "disc_amt, vat_per, vat_amt) VALUES (?, ?, 'P', 'Cash', 'Retail', 'PARA', 'B1', '1X15', ?, ?, ?, "
            "18, ?)",
            {QString::number(i), i % 2 ? "2026-04-03" : "2026-05-07", 1 + i % 4, amt, disc,
             (amt - disc) * 18 / 118});
    }
    exec("DELETE FROM sale WHERE doc_no IN ('7', '12')");
    const QString kept = rows();
    ASSERT_EQ(kept.count(';'), 1);
    exec("DROP TABLE SoldByMonth");
    SoldByMonth::ensure();
    ASSERT_TRUE(SoldByMonth::kept());
    EXPECT_EQ(rows(), kept);
}

// A file of an earlier make (the kept stock and monthly sales kept by other triggers) signs in: both tables
// are made again in pieces, each committed before the next (the log holds one piece, not a busy shop's
// whole table), the operator told each piece, and the rows are those the fill in one statement makes.
TEST_F(StockSchema, KeptFiguresOfAnEarlierMakeAreMadeAgainInPiecesAtTheSignIn)
{
    // 1,500 medicines over two years: names in both letter cases, lines without a name or a batch, free
    // goods, estimates of both spellings, returns and a date that gives no month.
    Sql::Transaction lines;
    for (int i = 0; i < 1500; ++i) {
        const QString name = QStringLiteral("MED%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString batch = i % 7 ? QStringLiteral("B%1").arg(i % 3) : QString();
        exec("INSERT INTO purch (dt, EntryType, item_nm, batch_no, pack, qty, deal, rate) VALUES "
             "(?, 'P', ?, ?, '1X10', ?, ?, ?)",
             {QString("2025-%1-05").arg(1 + i % 12, 2, 10, QLatin1Char('0')), name,
              batch.isEmpty() ? QVariant() : batch, 10 + i % 5, i % 4, 1.25 + i % 9});
        for (int k = 0; k < 2; ++k)
            exec(
                "INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, pack, qty, "
                "deal, "
                "amt, disc_amt, vat_amt) VALUES (?, ?, ?, ?, ?, ?, ?, '1X10', ?, ?, ?, 0.5, ?)",
                {QString::number(i),
                 QString("%1-%2-1%3").arg(2025 + k).arg(1 + (i + k) % 12, 2, 10, QLatin1Char('0')).arg(i % 9),
                 i % 11 == 0 ? "R" : (i % 13 == 0 ? "E" : "P"), i % 17 == 0 ? "Estimate" : "Cash",
                 i % 5 == 0 ? "Wholesale" : "Retail", k ? name.toLower() : name,
                 batch.isEmpty() ? QVariant() : batch, 1 + i % 3, i % 2, 12.5 + i, (12.0 + i) * 12 / 112});
    }
    exec("INSERT INTO sale (dt, EntryType, SaleKind, qty, amt) VALUES ('2026-03-04', 'P', 'Retail', 2, 9)");
    exec("INSERT INTO sale (dt, EntryType, SaleKind, item_nm, qty, amt) VALUES ('04/03/2026', 'P', 'Retail', "
         "'MED0001', 1, 5)");
    lines.commit();
    const auto rows = [&] {
        return scalar("SELECT group_concat(r, ';') FROM (SELECT item_nm || '|' || coalesce(batch_no, '-') || "
                      "'|' || "
                      "pack || '|' || Book || '|' || EntryType || '|' || Qty || '|' || Deal || '|' || "
                      "QtyLines || '|' "
                      "|| Lines AS r FROM BatchStock ORDER BY r)")
                   .toString() +
               "\n" +
               scalar("SELECT group_concat(r, ';') FROM (SELECT Month || '|' || SaleKind || '|' || "
                      "coalesce(item_nm, "
                      "'-') || '|' || coalesce(batch_no, '-') || '|' || EntryType || '|' || qty || '|' || "
                      "amt || "
                      "'|' || disc_amt || '|' || vat_amt || '|' || deal || '|' || Lines || '|' || "
                      "coalesce(PurchRate, '-') || '|' || coalesce(PurchPack, '-') AS r FROM SoldByMonth "
                      "ORDER BY r)")
                   .toString();
    };
    // What the fill in one statement makes of these lines.
    exec("DROP TABLE BatchStock");
    exec("DROP TABLE SoldByMonth");
    for (const QString &s : Schema::batchStockStatements() + SoldByMonth::statements())
        exec(QString(s)
                 .replace("CREATE TRIGGER ", "CREATE TRIGGER IF NOT EXISTS ")
                 .replace("CREATE INDEX ix_", "CREATE INDEX IF NOT EXISTS ix_"));
    const QString whole = rows();
    ASSERT_GT(whole.count(';'), 3000);

    // The earlier make's triggers: here, one of each table's is missing.
    exec("DROP TRIGGER tr_sale_batchstock_update");
    exec("DROP TRIGGER tr_sale_soldbymonth_update");
    struct Told {
        qint64 done, total;
        bool committed; // no transaction open as the piece is told
    };
    std::map<QString, std::vector<Told>> told;
    RunUpgradeSteps([&](const QString &what, qint64 done, qint64 total) {
        told[what].push_back({done, total, sqlite3_get_autocommit(Sql::handleOf()) != 0});
    });
    EXPECT_TRUE(Schema::batchStockKept());
    EXPECT_TRUE(SoldByMonth::kept());
    EXPECT_EQ(rows(), whole);
    // Pieces of 100 medicines' names; a piece a quarter of the two years.
    for (const auto &[what, pieces] : std::map<QString, qint64>{{"the kept stock of each batch", 15},
                                                                {"the kept sales of each month", 8}}) {
        const auto &t = told[what];
        ASSERT_EQ(qint64(t.size()), pieces + 1) << what.toStdString();
        for (qint64 i = 0; i <= pieces; ++i) {
            EXPECT_EQ(t[i].done, i) << what.toStdString();
            EXPECT_EQ(t[i].total, pieces) << what.toStdString();
            EXPECT_TRUE(t[i].committed) << what.toStdString() << " piece " << i;
        }
    }
}

// Monthly sales kept by the earlier make, which costed a batch at its latest purchase line of any kind (a
// return or a sample too): the sign-in keeps the table and its sums and puts right only the purchase of the
// rows that differ, a piece of rows at a time, each committed and told; stopped half way, the next sign-in
// goes on with what is left. The rows are then the ones this make's fill gives, and a purchase line whose
// kind changes later moves its batch's cost with it.
TEST_F(StockSchema, KeptSalesOfTheAnyLineMakeHaveOnlyTheirPurchasePutRightInPieces)
{
    keepSoldByMonthAsTheAnyLineMake();
    // 4,000 batches, each bought on a bill at a rate of its own and sold in three months; after the bill a
    // third of them had a return and a third a sample (in other letters and another pack), and some of the
    // returned a challan after that, which costs them again.
    Sql::Transaction lines;
    for (int i = 0; i < 4000; ++i) {
        const QString name = QStringLiteral("MED%1").arg(i, 4, 10, QLatin1Char('0'));
        const auto bought = [&](const char *kind, const char *doc, const QString &item, double rate) {
            exec("INSERT INTO purch (dt, EntryType, DocType, item_nm, batch_no, pack, qty, rate, amt) VALUES "
                 "('2025-01-05', ?, ?, ?, ?, ?, 1, ?, ?)",
                 {kind, doc, item, item == name ? "B1" : "b1", item == name ? "1X10" : "1X15", rate, rate});
        };
        bought("P", "B", name, 10 + i % 50);
        if (i % 3 == 1) bought("R", "B", name.toLower(), 9.5);
        if (i % 3 == 2) bought("S", "B", name.toLower(), 0);
        if (i % 30 == 1) bought("P", "C", name, 12.25);
        for (int month = 3; month <= 5; ++month)
            exec(
                "INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, pack, qty, amt) "
                "VALUES (?, ?, 'P', 'Cash', 'Retail', ?, 'B1', '1X10', 2, 20)",
                {QString::number(i), QString("2025-%1-1%2").arg(month, 2, 10, QLatin1Char('0')).arg(i % 9),
                 name});
    }
    lines.commit();
    const auto rows = [&] {
        return scalar(
                   "SELECT group_concat(r, ';') FROM (SELECT Month || '|' || item_nm || '|' || batch_no || "
                   "'|' || qty || '|' || amt || '|' || Lines || '|' || coalesce(PurchRate, '-') || '|' || "
                   "coalesce(PurchPack, '-') AS r FROM SoldByMonth ORDER BY r)")
            .toString();
    };
    const auto rootPage = [&] {
        return scalar("SELECT rootpage FROM sqlite_master WHERE name = 'SoldByMonth'");
    };
    const QString earlier = rows();
    const QVariant page = rootPage();
    ASSERT_EQ(earlier.count(';'), 11999);
    ASSERT_FALSE(SoldByMonth::kept());

    // Stopped as the first piece is told: it stays written, the earlier make's triggers stay in place.
    std::vector<std::pair<qint64, qint64>> told;
    const auto upgrade = [&](bool stopAfterOne) {
        told.clear();
        RunUpgradeSteps([&](const QString &what, qint64 done, qint64 total) {
            if (what != "the kept sales of each month") return;
            EXPECT_NE(sqlite3_get_autocommit(Sql::handleOf()), 0) << "piece " << done;
            told.push_back({done, total});
            if (stopAfterOne && done == 1) throw AppError(0, QStringLiteral("stopped"));
        });
    };
    upgrade(true);
    // The rows of a batch whose last line is a bill or a challan were right already; the 7,599 others of the
    // 12,000 are four pieces.
    EXPECT_EQ(told, (std::vector<std::pair<qint64, qint64>>{{0, 4}, {1, 4}}));
    EXPECT_FALSE(SoldByMonth::kept());
    upgrade(false);
    EXPECT_EQ(told, (std::vector<std::pair<qint64, qint64>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    ASSERT_TRUE(SoldByMonth::kept());
    EXPECT_EQ(rootPage(), page); // the table itself was not made again
    EXPECT_NE(rows(), earlier);

    exec("UPDATE purch SET EntryType = 'P' WHERE item_nm = 'med0002'"); // the sample taken for a bill
    const QString upgraded = rows();
    exec("DROP TABLE SoldByMonth");
    for (const QString &s : SoldByMonth::statements())
        exec(QString(s)
                 .replace("CREATE TRIGGER ", "CREATE TRIGGER IF NOT EXISTS ")
                 .replace("CREATE INDEX ix_", "CREATE INDEX IF NOT EXISTS ix_"));
    EXPECT_EQ(upgraded, rows());
    EXPECT_TRUE(upgraded.contains("2025-03|MED0002|B1|2|20|1|0|1X15")) << upgraded.left(300).toStdString();
}

// Monthly sales kept by the make that costed a pack at its bill line's list rate: the sign-in keeps the
// table and its sums and gives the rows of each batch whose line had a discount or free goods what a pack
// of that line cost, a piece of rows at a time, each committed and told; stopped half way, the next sign-in
// goes on with what is left. The rows are then the ones this make's fill gives, and a discount or free
// goods changed on the line later cost its batch again.
TEST_F(StockSchema, KeptSalesOfTheListRateMakeHaveOnlyTheirPurchasePutRightInPieces)
{
    keepSoldByMonthAsTheListRateMake();
    // 4,000 batches, each bought on a bill line of its own and sold in three months: a third of the lines
    // paid their list rate, a third had 10 % off and a third a pack free.
    Sql::Transaction lines;
    for (int i = 0; i < 4000; ++i) {
        const QString name = QStringLiteral("MED%1").arg(i, 4, 10, QLatin1Char('0'));
        const int qty = 1 + i % 4, rate = 10 + i % 50;
        exec("INSERT INTO purch (dt, EntryType, DocType, item_nm, batch_no, pack, qty, deal, rate, amt, "
             "disc_amt) VALUES ('2025-01-05', 'P', 'B', ?, 'B1', '1X10', ?, ?, ?, ?, ?)",
             {name, qty, i % 3 == 2 ? 1 : 0, rate, rate * qty, i % 3 == 1 ? rate * qty / 10.0 : 0.0});
        for (int month = 3; month <= 5; ++month)
            exec(
                "INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, pack, qty, amt) "
                "VALUES (?, ?, 'P', 'Cash', 'Retail', ?, 'B1', '1X10', 2, 20)",
                {QString::number(i), QString("2025-%1-1%2").arg(month, 2, 10, QLatin1Char('0')).arg(i % 9),
                 name});
    }
    lines.commit();
    const auto rows = [&] {
        return scalar(
                   "SELECT group_concat(r, ';') FROM (SELECT Month || '|' || item_nm || '|' || batch_no || "
                   "'|' || qty || '|' || amt || '|' || Lines || '|' || coalesce(PurchRate, '-') || '|' || "
                   "coalesce(PurchPack, '-') AS r FROM SoldByMonth ORDER BY r)")
            .toString();
    };
    const auto rootPage = [&] {
        return scalar("SELECT rootpage FROM sqlite_master WHERE name = 'SoldByMonth'");
    };
    const QString earlier = rows();
    const QVariant page = rootPage();
    ASSERT_EQ(earlier.count(';'), 11999);
    ASSERT_TRUE(earlier.contains("2025-03|MED0001|B1|2|20|1|11|1X10")) << earlier.left(300).toStdString();
    ASSERT_FALSE(SoldByMonth::kept());

    std::vector<std::pair<qint64, qint64>> told;
    const auto upgrade = [&](bool stopAfterOne) {
        told.clear();
        RunUpgradeSteps([&](const QString &what, qint64 done, qint64 total) {
            if (what != "the kept sales of each month") return;
            EXPECT_NE(sqlite3_get_autocommit(Sql::handleOf()), 0) << "piece " << done;
            told.push_back({done, total});
            if (stopAfterOne && done == 1) throw AppError(0, QStringLiteral("stopped"));
        });
    };
    upgrade(true);
    // The rows of the lines at their list rate were right already; the 7,998 others are four pieces.
    EXPECT_EQ(told, (std::vector<std::pair<qint64, qint64>>{{0, 4}, {1, 4}}));
    EXPECT_FALSE(SoldByMonth::kept());
    upgrade(false);
    EXPECT_EQ(told, (std::vector<std::pair<qint64, qint64>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    ASSERT_TRUE(SoldByMonth::kept());
    EXPECT_EQ(rootPage(), page); // the table itself was not made again
    const QString upgraded = rows();
    // MED0001: 2 strips at 11.00, 2.20 off: 9.90 a strip; MED0002: 3 strips at 12.00 and 1 free: 9.00.
    EXPECT_TRUE(upgraded.contains("2025-03|MED0001|B1|2|20|1|9.9|1X10")) << upgraded.left(300).toStdString();
    EXPECT_TRUE(upgraded.contains("2025-03|MED0002|B1|2|20|1|9|1X10")) << upgraded.left(300).toStdString();
    EXPECT_TRUE(upgraded.contains("2025-03|MED0003|B1|2|20|1|13|1X10")) << upgraded.left(300).toStdString();

    // MED0001's discount taken back; MED0003's 4 strips at 13.00 given a fifth free: 52.00 over 5, 10.40.
    exec("UPDATE purch SET disc_amt = 0 WHERE item_nm = 'MED0001'");
    exec("UPDATE purch SET deal = 1 WHERE item_nm = 'MED0003'");
    const QString changed = rows();
    EXPECT_TRUE(changed.contains("2025-03|MED0001|B1|2|20|1|11|1X10")) << changed.left(300).toStdString();
    EXPECT_TRUE(changed.contains("2025-03|MED0003|B1|2|20|1|10.4|1X10")) << changed.left(400).toStdString();
    exec("DROP TABLE SoldByMonth");
    for (const QString &s : SoldByMonth::statements())
        exec(QString(s)
                 .replace("CREATE TRIGGER ", "CREATE TRIGGER IF NOT EXISTS ")
                 .replace("CREATE INDEX ix_", "CREATE INDEX IF NOT EXISTS ix_"));
    EXPECT_EQ(changed, rows());
}

// A line written over through a plain connection with recursive triggers off (another program's REPLACE),
// which SQLite removes without firing its delete trigger: the kept stock and monthly sales are read from
// the lines until the next sign-in makes them again, and then are what a fresh fill makes; the bill of the
// line written over is noted for the screens that look again at changed bills.
TEST_F(StockSchema, ALineWrittenOverOutsideTheProgramLeavesNoKeptFigureWrong)
{
    const auto keptRows = [&] {
        QStringList out;
        for (const char *sql :
             {"SELECT item_nm, batch_no, expiry_dt, pack, Book, EntryType, Qty, Deal, QtyLines, Lines FROM "
              "BatchStock ORDER BY 1, 2, 3, 4, 5, 6",
              "SELECT Month, SaleKind, item_nm, batch_no, EntryType, pack, qty, amt, disc_amt, vat_amt, "
              "deal, "
              "Lines, PurchRate, PurchPack FROM SoldByMonth ORDER BY 1, 2, 3, 4, 5, 6"}) {
            QSqlQuery q = Sql::exec(sql);
            while (q.next()) {
                QStringList cells;
                for (int c = 0; c < q.record().count(); ++c)
                    cells << q.value(c).toString();
                out << cells.join('|');
            }
        }
        return out.join('\n').toStdString();
    };
    // Each write over a line, and the table and bill number of the line it writes over.
    const struct {
        const char *statement, *table, *docNo;
    } cases[] = {
        {"INSERT OR REPLACE INTO sale (AutoNo, doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, "
         "pack, "
         "qty, amt) VALUES ((SELECT AutoNo FROM sale WHERE doc_no = '1'), '9', '2026-06-04', 'P', 'Cash', "
         "'Retail', 'CROCIN', 'C1', '1X10', 2, 30)",
         "sale", "1"},
        {"REPLACE INTO purch (AutoNo, doc_no, dt, EntryType, item_nm, batch_no, pack, qty, rate, amt) VALUES "
         "((SELECT AutoNo FROM purch WHERE doc_no = 'P2'), 'P9', '2026-03-09', 'P', 'CROCIN', 'C1', '1X10', "
         "5, "
         "7, 35)",
         "purch", "P2"},
        {"UPDATE OR REPLACE sale SET AutoNo = (SELECT AutoNo FROM sale WHERE doc_no = '2') WHERE doc_no = "
         "'3'",
         "sale", "2"},
        {"UPDATE OR REPLACE purch SET AutoNo = (SELECT AutoNo FROM purch WHERE doc_no = 'P2') WHERE doc_no = "
         "'P1'",
         "purch", "P2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        exec("DELETE FROM sale");
        exec("DELETE FROM purch");
        // PARA's batch bought twice (the later line costs it), sold in two months, and returned.
        exec("INSERT INTO purch (doc_no, dt, EntryType, item_nm, batch_no, pack, qty, rate, amt) VALUES "
             "('P1', '2026-03-02', 'P', 'PARA', 'B1', '1X15', 10, 9, 90), "
             "('P2', '2026-03-20', 'P', 'PARA', 'B1', '1X15', 10, 11, 110)");
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, pack, qty, amt) "
             "VALUES "
             "('1', '2026-04-03', 'P', 'Cash', 'Retail', 'PARA', 'B1', '1X15', 3, 45), "
             "('2', '2026-05-07', 'P', 'Cash', 'Wholesale', 'PARA', 'B1', '1X15', 2, 28), "
             "('3', '2026-05-09', 'R', 'Cash', 'Retail', 'PARA', 'B1', '1X15', 1, 15)");
        ASSERT_TRUE(Schema::batchStockKept());
        ASSERT_TRUE(SoldByMonth::kept());
        const QString dt =
            scalar(QStringLiteral("SELECT dt FROM %1 WHERE doc_no = ?").arg(c.table), {c.docNo}).toString();
        const qint64 seen = scalar("SELECT coalesce(max(Seq), 0) FROM BillChangeLog").toLongLong();

        execOutside({c.statement});
        EXPECT_FALSE(Schema::batchStockKept());
        EXPECT_FALSE(SoldByMonth::kept());
        EXPECT_EQ(count("BillChangeLog", "TableName = ? AND doc_no = ? AND dt = ? AND Seq > ?",
                        {c.table, c.docNo, dt, seen}),
                  1);

        // The next sign-in.
        Schema::ensureBatchStock();
        SoldByMonth::ensure();
        ASSERT_TRUE(Schema::batchStockKept());
        ASSERT_TRUE(SoldByMonth::kept());
        const std::string kept = keptRows();
        exec("DROP TABLE BatchStock");
        exec("DROP TABLE SoldByMonth");
        Schema::ensureBatchStock();
        SoldByMonth::ensure();
        EXPECT_EQ(kept, keptRows());
    }
    // A line written outside the program that writes over none leaves the rows kept.
    execOutside({"INSERT INTO sale (doc_no, dt, EntryType, SaleKind, item_nm, qty, amt) VALUES ('4', "
                 "'2026-05-10', 'P', 'Retail', 'PARA', 1, 15)",
                 "INSERT OR REPLACE INTO purch (doc_no, dt, EntryType, item_nm, qty, amt) VALUES ('P3', "
                 "'2026-05-10', 'P', 'PARA', 1, 9)"});
    EXPECT_TRUE(Schema::batchStockKept());
    EXPECT_TRUE(SoldByMonth::kept());
}

// The kept batch stock and monthly sales are marked with what the program's SQL functions their fills call
// give: a build whose rounding gives other results makes both again at its sign-in, though the fills read
// the same; a function neither fill calls keeps them, and so does the same build's next sign-in.
TEST_F(StockSchema, KeptFiguresMadeThroughAFunctionThatNowGivesOtherResultsAreMadeAgain)
{
    exec("INSERT INTO purch (dt, EntryType, item_nm, batch_no, pack, qty, rate) VALUES ('2026-04-01', 'P', "
         "'PARA', 'B1', '1X10', 10, 2.5)");
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, pack, qty, amt, "
         "vat_amt) VALUES ('1', '2026-04-03', 'P', 'Cash', 'Retail', 'PARA', 'B1', '1X10', 2, 11.2, 1.2)");
    Schema::ensureIndexes();
    RunUpgradeSteps({});
    ASSERT_TRUE(SoldByMonth::kept());
    ASSERT_TRUE(Schema::batchStockKept());
    const struct {
        const char *function;
        bool madeAgain;
    } cases[] = {{"round", true}, {"line_digest", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.function);
        SqlFunctions::setVersion(c.function, 2);
        const auto atFirstVersion = qScopeGuard([&] { SqlFunctions::setVersion(c.function, 1); });
        EXPECT_EQ(SoldByMonth::kept(), !c.madeAgain);
        std::map<QString, int> told;
        RunUpgradeSteps([&](const QString &what, qint64, qint64) { ++told[what]; });
        EXPECT_EQ(told.count("the kept sales of each month") > 0, c.madeAgain);
        EXPECT_TRUE(SoldByMonth::kept());
        EXPECT_TRUE(Schema::batchStockKept());
        EXPECT_EQ(scalar("SELECT sum(qty) FROM SoldByMonth").toDouble(), 2);
        EXPECT_EQ(scalar("SELECT sum(Lines) FROM BatchStock").toInt(), 2);
        // The same build's next sign-in keeps what it made.
        told.clear();
        RunUpgradeSteps([&](const QString &what, qint64, qint64) { ++told[what]; });
        EXPECT_EQ(told.count("the kept sales of each month"), 0u);
        // Back at the first version, the rows are made again only where the mark carried the version.
        SqlFunctions::setVersion(c.function, 1);
        told.clear();
        RunUpgradeSteps([&](const QString &what, qint64, qint64) { ++told[what]; });
        EXPECT_EQ(told.count("the kept sales of each month") > 0, c.madeAgain);
        EXPECT_TRUE(SoldByMonth::kept());
    }
}

// Monthly sales kept by an earlier make, which told an estimate by a type beginning with "E": a sale of the
// type "Exchange" was left out of its sums, where every report now counts it. Such a file is not re-priced
// but made afresh, so its rows are the ones this make's fill gives.
TEST_F(StockSchema, KeptSalesOfAnEarlierMakeThatCountedALineOtherwiseAreMadeAfresh)
{
    keepSoldByMonthAsTheAnyLineMake();
    exec("INSERT INTO purch (dt, EntryType, DocType, item_nm, batch_no, pack, qty, rate, amt) VALUES "
         "('2025-01-05', 'P', 'B', 'MED1', 'B1', '1X10', 1, 10, 10)");
    for (const char *type : {"Cash", "Exchange", "Estimate"})
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, SaleKind, item_nm, batch_no, pack, qty, amt) "
             "VALUES ('1', '2025-03-10', 'P', ?, 'Retail', 'MED1', 'B1', '1X10', 2, 20)",
             {QString::fromLatin1(type)});
    const auto rows = [&] {
        return scalar("SELECT group_concat(Month || '|' || item_nm || '|' || qty || '|' || amt || '|' || Lines, "
                      "';') FROM SoldByMonth")
            .toString();
    };
    EXPECT_EQ(rows(), "2025-03|MED1|2|20|1"); // the earlier make's words left the exchange out

    RunUpgradeSteps();
    ASSERT_TRUE(SoldByMonth::kept());
    EXPECT_EQ(rows(), "2025-03|MED1|4|40|2");
}
