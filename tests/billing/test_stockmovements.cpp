#include "billing/salestock.h"
#include "billing/stockmovements.h"
#include "core/schema.h"
#include "core/sql.h"
#include "support/korvanetest.h"

#include <iterator>

// One medicine of ten tablets a strip ("10X10"), bought, returned, sampled, sold at the counter and
// wholesale, on the oldest wholesale table and as estimates, before and after the bill date of
// 01/02/2026. Every figure is in tablets.
class StockSums : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        const QVariant none;
        exec("INSERT INTO item (item_nm, pack, ope_bal) VALUES ('PARA', '10X10', 7), ('DOLO', '10', 0)");
        purch("PARA", "B1", 2, 1, "10X10", "2026-01-01", "P");       // 20 + 10 free
        purch("PARA", "B1", 3, none, "10X10", "2026-01-01", "P");    // 30, no free goods on this line
        purch("PARA", "B2", 4, 0, "1X10", "2026-01-05", "P");        // ten a pack by the one rule: 40
        purch("PARA", "B1", 1, none, "10X10", "2026-01-02", "R");    // -10
        purch("PARA", "B1", 5, none, "10X10", "2026-01-02", "S");    // samples never count
        purch("PARA", "B2", 2, none, "10X10", "2026-03-01", "P");    // after the bill date: 20
        purch("DOLO", "B1", 9, none, "10", "2026-01-01", "P");       // another medicine, same batch number
        sale("PARA", "B1", 5, none, "2026-01-02", "P", "Retail");    // tablets: -5
        sale("PARA", "B1", 100, none, "2026-01-02", "E", "Retail");  // estimates never count
        sale("PARA", "B1", 1, 1, "2026-01-02", "S", "Wholesale");    // strips: -(1 + 1 free) x 10
        sale("PARA", "B1", 2, none, "2026-01-03", "R", "Retail");    // +2
        sale("PARA", "B1", 1, none, "2026-01-03", "R", "Wholesale"); // a strip back: +10
        sale("PARA", "B2", 7, none, "2026-03-01", "P", "Retail");    // after the bill date: -7
        // The oldest wholesale table: its lines carry no pack, the medicine's counts.
        exec("INSERT INTO WholeSale (item_nm, batch_no, qty, deal, dt, entrytype) VALUES "
             "('PARA','B1',1,NULL,'2026-01-02','P'), ('PARA','B1',1,NULL,'2026-01-02','R')");
    }
    void purch(const char *item, const char *batch, double qty, const QVariant &deal, const char *pack,
               const char *dt, const char *kind)
    {
        exec("INSERT INTO purch (item_nm, batch_no, qty, deal, pack, dt, EntryType) VALUES (?,?,?,?,?,?,?)",
             {item, batch, qty, deal, pack, dt, kind});
    }
    void sale(const char *item, const char *batch, double qty, const QVariant &deal, const char *dt,
              const char *kind, const char *book)
    {
        exec("INSERT INTO sale (item_nm, batch_no, qty, deal, dt, EntryType, SaleKind, pack) VALUES "
             "(?,?,?,?,?,?,?,'10X10')",
             {item, batch, qty, deal, dt, kind, book});
    }
    static QString list(const QList<StockMovements::Batch> &batches)
    {
        QStringList out;
        for (const auto &b : batches)
            out << QStringLiteral("%1=%2").arg(b.batchNo).arg(b.stock);
        return out.join(' ');
    }
    const QDate billDate{2026, 2, 1};
};

TEST_F(StockSums, OneSignSetCountsEveryKindOfLineInTablets)
{
    // B1: 30 + 30 - 10 - 5 - 20 + 2 + 10 - 10 (oldest sale) + 10 (oldest return) = 37; B2: 40.
    EXPECT_DOUBLE_EQ(StockMovements::ofBatch("PARA", "B1", billDate).toDouble(), 37);
    EXPECT_DOUBLE_EQ(StockMovements::ofBatch("PARA", "B2", billDate).toDouble(), 40);
    // The opening stock counts for the medicine, not for a batch.
    EXPECT_DOUBLE_EQ(StockMovements::ofItem("para", billDate).toDouble(), 37 + 40 + 7);
    EXPECT_EQ(list(StockMovements::batchesInStock("PARA", billDate)), "B1=37 B2=40");
    // Every date: B2 gains 20 bought and loses 7 sold after the bill date.
    EXPECT_DOUBLE_EQ(StockMovements::ofItem("PARA").toDouble(), 37 + 53 + 7);
    EXPECT_EQ(list(StockMovements::batchesInStock("PARA")), "B1=37 B2=53");
    EXPECT_DOUBLE_EQ(StockMovements::ofItem("PARA", QDate(2026, 1, 1)).toDouble(), 60 + 7);
    // Nothing counts: no figure at all.
    EXPECT_TRUE(StockMovements::ofItem("NONE", billDate).isNull());
    EXPECT_TRUE(StockMovements::ofBatch("PARA", "B9", billDate).isNull());
    EXPECT_TRUE(StockMovements::batchesInStock("NONE", billDate).isEmpty());
    EXPECT_TRUE(StockMovements::ofItem("DOLO", QDate(2025, 12, 31)).isNull());
    // A batch sold out is not offered.
    EXPECT_EQ(list(StockMovements::batchesInStock("DOLO")), "B1=90");
    sale("DOLO", "B1", 90, QVariant(), "2026-01-02", "P", "Retail");
    EXPECT_EQ(list(StockMovements::batchesInStock("DOLO")), "");
}

// The kept batch stock holds the lines' sums per book and kind; read through the sign set it gives the
// figure the lines give, however the lines were written, moved between bills, changed or deleted.
TEST_F(StockSums, KeptBatchStockGivesTheLinesFigure)
{
    ASSERT_TRUE(Schema::batchStockKept());
    auto same = [&](const char *when) {
        EXPECT_DOUBLE_EQ(StockMovements::keptOfItem("PARA").toDouble(),
                         StockMovements::ofItem("PARA").toDouble())
            << when;
    };
    same("written");
    // A challan mapped into a bill: its lines take the bill's number and date, and count once.
    exec("UPDATE purch SET doc_no = 'B7', dt = '2026-01-09', DocType = 'B' WHERE batch_no = 'B2'");
    same("mapped");
    exec("UPDATE purch SET qty = 6, deal = 2 WHERE batch_no = 'B1' AND deal = 1");
    exec("UPDATE sale SET SaleKind = 'Retail' WHERE EntryType = 'R' AND SaleKind = 'Wholesale'");
    exec("UPDATE sale SET pack = '1X15' WHERE EntryType = 'S'");
    exec("UPDATE WholeSale SET qty = 3 WHERE entrytype = 'P'");
    same("changed");
    exec("DELETE FROM purch WHERE EntryType = 'R'");
    exec("DELETE FROM sale WHERE EntryType = 'E'");
    same("deleted");
    EXPECT_DOUBLE_EQ(StockMovements::ofItem("PARA").toDouble(),
                     80 + 30 + 40 + 20 - 5 - 30 + 2 + 1 - 7 - 30 + 10 + 7);
    // Rows left without lines go.
    EXPECT_EQ(count("BatchStock", "Lines <= 0"), 0);
}

// A database whose kept stock is of an earlier make (other columns, other triggers) gets it made again
// from its lines at the next sign-in.
TEST_F(StockSums, KeptStockOfAnEarlierMakeIsMadeAgain)
{
    exec("DROP TRIGGER tr_wholesale_batchstock_insert");
    exec("DROP TABLE BatchStock");
    exec("CREATE TABLE BatchStock (item_nm TEXT, batch_no TEXT, Book TEXT, EntryType TEXT, Qty NUMERIC, "
         "Deal NUMERIC, QtyLines INTEGER, Lines INTEGER)");
    EXPECT_FALSE(Schema::batchStockKept());
    Schema::ensureBatchStock();
    EXPECT_TRUE(Schema::batchStockKept());
    EXPECT_DOUBLE_EQ(StockMovements::keptOfItem("PARA").toDouble(),
                     StockMovements::ofItem("PARA").toDouble());
    // A trigger of the same name but another body is not this program's either.
    exec("DROP TRIGGER tr_sale_batchstock_update");
    exec("CREATE TRIGGER tr_sale_batchstock_update AFTER UPDATE OF qty ON sale BEGIN SELECT 1; END");
    EXPECT_FALSE(Schema::batchStockKept());
}

// An estimate moves no stock, whichever way it was made: on Estimate Entry (kind "E", its type left at
// "Cash") or on Sale Entry with the type "Estimate" (kind "P"). 100 tablets bought, a cash bill of 15 and
// an estimate of 10: every figure is 85, and the kept stock holds no estimate among the sales.
class EstimateStock : public KorvaneTest
{
  protected:
    void sale(const char *docNo, double qty, const char *kind, const char *type, const char *book = "Retail")
    {
        exec("INSERT INTO sale (doc_no, dt, item_nm, batch_no, pack, qty, EntryType, type, SaleKind) VALUES "
             "(?, '2026-03-02', 'AZEE', 'B1', '1X10', ?, ?, ?, ?)",
             {docNo, qty, kind, type, book});
    }
    // The medicine's stock as every statement of the stock gives it, each named, one a line.
    std::string figures()
    {
        const QDate upTo(2026, 3, 31);
        QStringList out;
        out << "ofItem " + StockMovements::ofItem("AZEE").toString()
            << "ofItem dated " + StockMovements::ofItem("AZEE", upTo).toString()
            << "ofBatch " + StockMovements::ofBatch("AZEE", "B1").toString()
            << "ofBatch dated " + StockMovements::ofBatch("AZEE", "B1", upTo).toString();
        for (const auto &b : StockMovements::batchesInStock("AZEE", upTo))
            out << QStringLiteral("batches %1=%2").arg(b.batchNo).arg(b.stock);
        QSqlQuery counter = SaleStock::batchesInStock("AZEE");
        while (counter.next())
            out << "counter " + counter.value(1).toString();
        StockMovements::Listing l;
        l.groupBy = "item_nm";
        l.lineCondition = "dt < :asOnNext";
        l.measures = {{StockMovements::Measure::Stock, "bal"}, {StockMovements::Measure::Sold, "sold"}};
        const Sql::Binds asOn{{":asOnNext", "2026-04-01"}};
        for (auto [source, name] : {std::pair{StockMovements::Source::Lines, "lines"},
                                    {StockMovements::Source::Kept, "kept"},
                                    {StockMovements::Source::KeptLessLater, "kept less later"}}) {
            // A listing's rows come in parts, one per book table: summed again.
            QSqlQuery q = Sql::exec("SELECT sum(bal) AS bal, sum(sold) AS sold FROM (" +
                                        StockMovements::listingSql(l, source) + ")",
                                    source == StockMovements::Source::Kept ? Sql::Binds{} : asOn);
            while (q.next())
                out << QStringLiteral("listing %1 %2 sold %3")
                           .arg(name, q.value("bal").toString(), q.value("sold").toString());
        }
        // What the kept rows hold as the counter's sales.
        out << "kept sales " + Sql::scalar("SELECT sum(Qty) FROM (" +
                                           StockMovements::keptRows(StockMovements::Source::Kept) +
                                           ") WHERE Book = 'Retail' AND EntryType = 'P'")
                                   .toString();
        return out.join('\n').toStdString();
    }
    static std::string expected(const QString &stock, const QString &sold)
    {
        return QStringList{"ofItem " + stock,
                           "ofItem dated " + stock,
                           "ofBatch " + stock,
                           "ofBatch dated " + stock,
                           "batches B1=" + stock,
                           "counter B1#  " + stock,
                           "listing lines " + stock + " sold " + sold,
                           "listing kept " + stock + " sold " + sold,
                           "listing kept less later " + stock + " sold " + sold,
                           "kept sales " + sold}
            .join('\n')
            .toStdString();
    }
};

TEST_F(EstimateStock, NoWayOfMakingAnEstimateMovesStock)
{
    const struct {
        const char *how;
        const char *kind;
        const char *type;
        const char *book;
        double qty;
    } cases[] = {
        {"Estimate Entry, type Cash", "E", "Cash", "Retail", 10},
        {"Estimate Entry, type Estimate", "E", "Estimate", "Retail", 10},
        {"Sale Entry, type Estimate", "P", "Estimate", "Retail", 10},
        {"Sale Entry, type estimate in small letters", "P", "estimate", "Retail", 10},
        {"a wholesale line typed Estimate: a strip", "S", "Estimate", "Wholesale", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM sale");
        exec("DELETE FROM purch");
        exec("INSERT INTO purch (doc_no, dt, item_nm, batch_no, pack, qty, EntryType) VALUES "
             "('P1', '2026-03-01', 'AZEE', 'B1', '1X10', 10, 'P')");
        sale("1", 15, "P", "Cash");
        sale("2", c.qty, c.kind, c.type, c.book);
        EXPECT_EQ(figures(), expected("85", "15"));
        // The bill typed again as a cash bill is a sale after all, and the estimate typed so once more none.
        if (QLatin1String(c.kind) == QLatin1String("P")) {
            exec("UPDATE sale SET type = 'Cash' WHERE doc_no = '2'");
            EXPECT_EQ(figures(), expected("75", "25"));
            exec("UPDATE sale SET type = 'Estimate' WHERE doc_no = '2'");
            EXPECT_EQ(figures(), expected("85", "15"));
        }
    }
}

// A file whose kept stock was kept by an earlier make, which keyed the kept rows by the line's kind alone
// and so kept a Sale Entry bill typed "Estimate" among the counter's sales: its first sign-in makes the kept
// stock again, and every figure leaves the estimate out.
TEST_F(EstimateStock, AnEstimateKeptAsASaleByAnEarlierMakeIsLeftOutAfterTheUpgrade)
{
    const QString key =
        "item_nm IS new.item_nm AND batch_no IS new.batch_no AND expiry_dt IS new.expiry_dt AND "
        "pack IS new.pack AND Book = (CASE WHEN new.SaleKind = 'Wholesale' THEN 'Wholesale' "
        "ELSE 'Retail' END) AND EntryType IS new.EntryType";
    const QString earlierInsert =
        "CREATE TRIGGER tr_sale_batchstock_insert AFTER INSERT ON sale BEGIN INSERT INTO BatchStock "
        "(item_nm, "
        "batch_no, expiry_dt, pack, Book, EntryType, Qty, Deal, QtyLines, Lines) SELECT new.item_nm, "
        "new.batch_no, new.expiry_dt, new.pack, (CASE WHEN new.SaleKind = 'Wholesale' THEN 'Wholesale' ELSE "
        "'Retail' END), new.EntryType, 0, 0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM BatchStock WHERE " +
        key +
        "); UPDATE BatchStock SET Qty = round(Qty + coalesce(new.qty, 0), 6), Deal = round(Deal + CASE WHEN "
        "new.qty IS NULL THEN 0 ELSE coalesce(new.deal, 0) END, 6), QtyLines = QtyLines + (new.qty IS NOT "
        "NULL), Lines = Lines + 1 WHERE " +
        key + "; END";
    exec("INSERT INTO purch (doc_no, dt, item_nm, batch_no, pack, qty, EntryType) VALUES "
         "('P1', '2026-03-01', 'AZEE', 'B1', '1X10', 10, 'P')");
    sale("1", 15, "P", "Cash");
    exec("DROP TRIGGER tr_sale_batchstock_insert");
    exec(earlierInsert);
    sale("2", 10, "P", "Estimate");
    ASSERT_EQ(scalar("SELECT sum(Qty) FROM BatchStock WHERE Book = 'Retail' AND EntryType = 'P'").toInt(),
              25);

    EXPECT_FALSE(Schema::batchStockKept());
    Schema::ensureIndexes(); // as every sign-in runs it
    EXPECT_TRUE(Schema::batchStockKept());
    EXPECT_EQ(figures(), expected("85", "15"));
}

class StockText : public KorvaneTest
{
};

// What a screen that shows packs shows: whole packs, and the loose units left over.
TEST_F(StockText, PacksAndLooseUnitsLeftOver)
{
    struct Case {
        double units;
        const char *pack;
        const char *shown;
    } cases[] = {
        {63, "10X10", "6 + 3 loose"},
        {60, "10X10", "6"},
        {0, "10X10", "0"},
        {-20, "10", "-2"},
        {-15, "10", "-(1 + 5 loose)"},
        {7, "", "7"}, // a pack that names no units is a unit of its own
        {7, "STRIP", "7"},
        {2.5, "1X10", "0 + 2.5 loose"},
        {45, "1*15", "3"},
        {16, "1*15", "1 + 1 loose"},
        {0.1 + 0.2, "", "0.3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StockMovements::packsText(c.units, QString::fromUtf8(c.pack)), QString::fromUtf8(c.shown))
            << c.units << " of " << c.pack;

    // The same over the rows of a list (a batch list), every case a row of one statement.
    QStringList rows;
    Sql::Binds binds;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); // no name the start of another
        rows << QStringLiteral("SELECT %1 AS row_no, :u%1 AS units, :p%1 AS pack").arg(n);
        binds.append({":u" + n, cases[i].units});
        binds.append({":p" + n, QString::fromUtf8(cases[i].pack)});
    }
    QStringList shown, listed;
    for (const auto &c : cases)
        shown << QString::fromUtf8(c.shown);
    QSqlQuery q = Sql::exec("SELECT packs FROM (" +
                                StockMovements::packsTextOver(rows.join(" UNION ALL "), "units", "pack") +
                                ") ORDER BY row_no",
                            binds);
    while (q.next())
        listed << q.value(0).toString();
    EXPECT_EQ(listed.join(" | ").toStdString(), shown.join(" | ").toStdString());
}

// A medicine's batches in stock are summed from the stock indexes alone: a best seller has thousands of
// lines, which the counter must not fetch one by one at every pick.
TEST_F(StockSums, BatchesOfAMedicineAreReadFromTheStockIndexes)
{
    QStringList plan;
    QSqlQuery q = Sql::exec("EXPLAIN QUERY PLAN " + StockMovements::batchesSql(true),
                            StockMovements::binds("PARA", billDate));
    while (q.next()) {
        const QString step = q.value(3).toString();
        if (step.contains(" sale ") || step.contains(" purch ")) plan << step;
    }
    EXPECT_EQ(plan, (QStringList{"SEARCH purch USING COVERING INDEX ix_purch_stock (item_nm=?)",
                                 "SEARCH sale USING COVERING INDEX ix_sale_stock (item_nm=?)"}));
}
