#include "billing/stockmovements.h"
#include "billing/taxbybill.h"
#include "ledgerfixture.h"

#include "core/mdlkorvane.h"
#include "core/soldbymonth.h"
#include "core/updatedatabase.h"
#include "reports/frame/reportframe.h"
#include "reports/ledgers/form34.h"
#include "reports/ledgers/form37.h"
#include "reports/ledgers/form39.h"
#include "reports/ledgers/form41.h"
#include "reports/ledgers/form42.h"
#include "reports/ledgers/frmincome.h"
#include "reports/ledgers/frminvoicewisesale.h"
#include "reports/ledgers/frmpl.h"
#include "platform/ui/screens.h"
#include "reports/stock/form30.h"
#include "reports/stock/frmschedulereport.h"
#include "reports/stock/registerstockreports.h"
#include "support/earliermakes.h"

#include <functional>

namespace
{
class ResultsTest : public LedgerReportTest
{
  protected:
    // The steps of the plans of the statements the log ran that read a whole table of lines or of kept
    // rows (`SCAN`, through an index or not), named as the table or by the name a statement gives it. The
    // oldest wholesale table has no index by date and is read whole.
    static QStringList fullScans(const StatementLog &log)
    {
        static const QRegularExpression named(
            "\\b(?:FROM|JOIN)\\s+(sale|purch|SoldByMonth|TaxByBill|"
            "TaxByMedicine|TaxByMedicineMonth)\\b(?:\\s+(?:AS\\s+)?(\\w+))?",
            QRegularExpression::CaseInsensitiveOption);
        static const QStringList words{"WHERE", "JOIN",  "ON",    "UNION", "GROUP",   "ORDER", "LEFT",
                                       "INNER", "CROSS", "LIMIT", "NOT",   "INDEXED", "USING", "WINDOW"};
        QStringList out;
        for (const QString &text : log.texts) {
            const QString sql = text.trimmed();
            if (!sql.startsWith("INSERT", Qt::CaseInsensitive) &&
                !sql.startsWith("SELECT", Qt::CaseInsensitive) &&
                !sql.startsWith("WITH", Qt::CaseInsensitive))
                continue;
            QStringList names;
            for (auto m = named.globalMatch(sql); m.hasNext();) {
                const auto found = m.next();
                names << found.captured(1);
                if (!found.captured(2).isEmpty() && !words.contains(found.captured(2).toUpper()))
                    names << found.captured(2);
            }
            if (names.isEmpty()) continue;
            const QRegularExpression scan(QStringLiteral("^SCAN (%1)( |$)").arg(names.join('|')));
            QSqlQuery q = Sql::exec("EXPLAIN QUERY PLAN " + sql);
            while (q.next())
                if (scan.match(q.value(3).toString()).hasMatch())
                    out << q.value(3).toString() + " in: " + sql.left(200);
        }
        return out;
    }

    void SetUp() override
    {
        LedgerReportTest::SetUp();
        MdlKorvane::ShopTitle = "Shree Medicals";
    }
    // Shows a report as the operator does: its caption set by the menu that opens it (none: its own), its
    // period typed, a party picked where one is named, then OK. Whether it showed a page.
    template <class Screen>
    bool show(const QString &caption, const QString &from, const QString &to, const QString &party = {})
    {
        const int before = reports->previews();
        Screen *f = Screen::instance();
        if (!caption.isEmpty()) f->setCaption(caption);
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        if constexpr (requires { f->DataList1; })
            if (!party.isEmpty()) pick(f->DataList1, party);
        press(f);
        return reports->previews() > before;
    }
    void line(const QString &kind, const QString &item, double qty, const QVariant &batch, double amt,
              const QVariant &disc, const QString &type = "Cash")
    {
        exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, qty, batch_no, amt, "
             "disc_amt, net_amt) VALUES (?, ?, 'Retail', '1', '2026-04-10', 'Ramesh', ?, ?, ?, ?, ?, ?)",
             {kind, type, item, qty, batch, amt, disc, amt});
    }
};
} // namespace

TEST_F(ResultsTest, ProfitAndLossCostsEachSoldLineAtItsBatchPurchaseRate)
{
    exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Crocin', '10', 55), ('Dolo', '10', 12)");
    // Crocin batch B1 was bought twice; the latest line: 100 a pack of 10, so 10 a tablet.
    exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, amt) VALUES "
         "('P', 'P1', '2026-01-05', 'Mehta', 'Crocin', 'B1', '10', 80, 5, 400),"
         "('P', 'P2', '2026-02-05', 'Mehta', 'Crocin', 'B1', '1X10', 100, 5, 500)");
    line("P", "Crocin", 10, "B1", 1000, 50);          // cost 10 x 10
    line("R", "Crocin", 2, "B1", 100, 0, "Return");   // takes back 100 of sales, 20 of cost
    line("P", "Dolo", 3, QVariant(), 60, QVariant()); // no batch: 3 tablets at 12 a pack of 10
    line("P", "Dolo", 2, "", 40, 0);                  // an empty batch, counted once: 2 x 1.2
    line("E", "Crocin", 5, "B1", 500, 0, "Estimate"); // no sale
    voucher("2026-04-11", "Rent", "AccountHead", "Dr", 200);
    voucher("2026-04-11", "Commission", "AccountHead", "Cr", 30);
    voucher("2026-04-11", "Mehta", "Vendor", "Dr", 5000);
    voucher("2026-04-11", "Ramesh", "Party", "Cr", 5000);

    runPeriod<FrmPL>("01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(reports->last().title, "Ledger");
    EXPECT_EQ(column("TxtParticulars"),
              (QStringList{"01-Purchases", "02-Misc. Expenses", "03-Sales", "04-Misc. Income"}));
    EXPECT_EQ(column("TxtDrAmount"), (QStringList{"86.00", "200.00", "", ""}));
    EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", "950.00", "30.00"}));
    EXPECT_EQ(label("LblDrTtl"), "286.00");
    EXPECT_EQ(label("LblCrTtl"), "980.00");
    EXPECT_EQ(label("LblClBal"), "Profit:694.00");
    EXPECT_EQ(header("LblCompName"), "Shree Medicals");
    EXPECT_EQ(header("Label5"), "From...");
    EXPECT_EQ(header("Label7"), "01/04/2026");
    EXPECT_EQ(header("Label29"), "30/04/2026");
    EXPECT_EQ(count("sale", "disc_amt IS NULL"), 0);
    EXPECT_EQ(count("TempPL"), 4);
}

TEST_F(ResultsTest, ProfitAndLossCostsEveryLineOfABatchAtThatBatchsLatestPurchase)
{
    exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Crocin', '10', 55), ('Dolo', '15', 1), "
         "('Zifi', '10', 7)");
    // Crocin's batch was bought as "B1" and later as "b1": the later line, 100 a pack of 10, costs it.
    exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, amt) VALUES "
         "('P', 'P1', '2026-01-05', 'Mehta', 'Crocin', 'B1', '10', 80, 5, 400),"
         "('P', 'P2', '2026-02-05', 'Mehta', 'crocin', 'b1', '1X10', 100, 5, 500),"
         "('P', 'P3', '2026-02-06', 'Mehta', 'Dolo', 'D1', '15', 30, 5, 150)");
    const struct {
        const char *kind, *item, *batch;
        double qty;
        const char *dt;
    } lines[] = {
        {"P", "Crocin", "B1", 10, "2026-04-10"}, // 10 x 10
        {"P", "CROCIN", "b1", 5, "2026-04-12"},  // the same batch in other letters: 5 x 10
        {"P", "Dolo", "d1", 3, "2026-04-10"},    // 3 x 2
        {"R", "Dolo", "D1", 1, "2026-04-20"},    // returned: -1 x 2
        {"P", "Zifi", "Z9", 4, "2026-04-10"},    // never bought: no cost
        {"P", "Dolo", "D1", 50, "2026-05-02"},   // after the period
        {"P", "Crocin", "B1", 50, "2026-03-31"}, // before the period
    };
    for (const auto &l : lines)
        exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, qty, batch_no, amt, "
             "disc_amt, net_amt) VALUES (?, 'Cash', 'Retail', '1', ?, 'Ramesh', ?, ?, ?, 0, 0, 0)",
             {l.kind, l.dt, l.item, l.qty, l.batch});

    runPeriod<FrmPL>("01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("TxtDrAmount"), (QStringList{"154.00", "", "", ""}));
    EXPECT_EQ(label("LblClBal"), "Loss:154.00");
}

// A period's whole months are read from the kept monthly rows through their index, the days around them
// from the lines' period index, and each batch sold on those days reads only its latest purchase line; a
// database whose monthly rows are not kept (a trigger missing), or without the line indexes (one opened
// before its upgrade), prints the same figures.
TEST_F(ResultsTest, ProfitAndLossReadsTheKeptMonthsAndPrintsTheSameWithoutThem)
{
    exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Crocin', '10', 55), ('Dolo', '10', 12)");
    // Crocin B1's latest purchase line was entered last but dated first: 100 a pack of 10.
    exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, amt) VALUES "
         "('P', 'P1', '2026-02-05', 'Mehta', 'Crocin', 'B1', '10', 80, 5, 400),"
         "('P', 'P2', '2026-03-05', 'Mehta', 'Crocin', 'B1', '10', 90, 5, 450),"
         "('P', 'P0', '2026-01-05', 'Mehta', 'Crocin', 'B1', '1X10', 100, 5, 500)");
    line("P", "Crocin", 10, "B1", 1000, 50);        // cost 10 x 10
    line("R", "Crocin", 2, "B1", 100, 0, "Return"); // takes back 100 of sales, 20 of cost
    line("P", "Dolo", 3, QVariant(), 60, 0);        // no batch: 3 tablets at 12 a pack of 10
    // As every sign-in leaves a shop: each bill's figures kept.
    TaxByBill::ensure();
    const QStringList keptReads{
        "SEARCH SoldByMonth USING COVERING INDEX ix_soldbymonth_month (Month>? AND Month<?)",
        "SEARCH TaxByBill USING COVERING INDEX ix_taxbybill (source=? AND dt>? AND dt<?)"};
    enum { Kept, Lines, NoIndexes };
    for (const int state : {Kept, Lines, NoIndexes}) {
        if (state == Lines) exec("DROP TRIGGER tr_sale_soldbymonth_update");
        if (state == NoIndexes) {
            exec("DROP INDEX ix_sale_period");
            exec("DROP INDEX ix_sale_odd_dates");
        }
        reports->clear();
        StatementLog log;
        runPeriod<FrmPL>("01/04/2026", "30/04/2026");

        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(column("TxtDrAmount"), (QStringList{"83.60", "", "", ""})) << state;
        EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", "910.00", ""})) << state;
        EXPECT_EQ(label("LblClBal"), "Profit:826.40") << state;
        if (state != Kept) continue;
        const QStringList steps = reads(log, "sale|SoldByMonth|TaxByBill|p|q");
        // The costs read the kept months and the spans of lines outside them, the sales the bills' kept
        // figures.
        for (const QString &read : keptReads)
            EXPECT_TRUE(steps.contains(read)) << read.toStdString() << "\n"
                                              << steps.join(" | ").toStdString();
        // A batch's costing line is found among its own purchase lines, their kinds read from the index.
        EXPECT_TRUE(steps.contains("SEARCH q USING COVERING INDEX ix_purch_stock (item_nm=? AND batch_no=?)"))
            << steps.join(" | ").toStdString();
        // No statement of the report reads all of a book of lines or of the kept rows, under any name.
        const QStringList scans = fullScans(log);
        EXPECT_TRUE(scans.isEmpty()) << scans.join("\n").toStdString();
        // Nor does the income statement's.
        StatementLog incomeLog;
        runPeriod<FrmIncome>("01/04/2026", "30/04/2026");
        ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
        EXPECT_EQ(column("Text5"), (QStringList{"Crocin", "Dolo"}));
        const QStringList incomeScans = fullScans(incomeLog);
        EXPECT_TRUE(incomeScans.isEmpty()) << incomeScans.join("\n").toStdString();
    }
}

// Profit and loss over a period that starts and ends inside a month: the whole month comes from the kept
// monthly rows, the days around it and the lines whose date is not written as yyyy-mm-dd from the lines.
// The figures are worked out by hand and checked against a plain sum over the lines, each line at its
// batch's latest purchase (what it paid over all it brought in), also after lines and purchases change under
// the kept rows.
TEST_F(ResultsTest, ProfitAndLossOfMonthsAndDaysAroundThemIsTheSumOverTheLines)
{
    exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Crocin', '10', 55), ('Dolo', '1X15', 1.37)");
    // Crocin B1 costs 101.5 a pack of 10 (10.15 a tablet), Dolo D1 33.33 a strip of 15 (2.222).
    exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, amt) VALUES "
         "('P', 'P1', '2026-01-05', 'Mehta', 'Crocin', 'B1', '10', 80, 5, 400),"
         "('P', 'P2', '2026-02-05', 'Mehta', 'Crocin', 'B1', '1X10', 101.5, 5, 507.5),"
         "('P', 'P3', '2026-01-06', 'Mehta', 'Dolo', 'D1', '1X15', 33.33, 5, 166.65)");
    const struct {
        const char *kind, *dt, *item;
        QVariant batch;
        double qty, amt, disc;
    } lines[] = {
        {"P", "2026-01-12", "Crocin", "B1", 7, 77.77, 0},    // the day before the period
        {"P", "2026-01-13", "Crocin", "B1", 3, 33.33, 1.67}, // first day: cost 30.45, sale 31.66
        {"P", "2026-02-01", "Crocin", "B1", 10, 99.99, 0},   // the whole month: 101.50, 99.99
        {"P", "2026-02-28", "Dolo", "D1", 7, 21.07, 0.63},   // 15.554, 20.44
        {"R", "2026-02-14", "Dolo", "D1", 2, 6.02, 0},       // returned: -4.444, -6.02
        {"P", "2026-03-12", "Dolo", QVariant(), 3, 9.03, 0}, // last day, no batch: 3 x 1.37 / 15, 9.03
        {"P", "2026-02-00", "Crocin", "B1", 1, 11.11, 0},    // no such day, before 1 Feb: 10.15, 11.11
        {"P", "2026-02-1", "Crocin", "B1", 2, 22.22, 0},     // a day of one digit: 20.30, 22.22
        {"P", "2026-02-15 10:30", "Dolo", "D1", 1, 3.01, 0}, // a time after the day: 2.222, 3.01
        {"E", "2026-02-10", "Crocin", "B1", 5, 55.55, 0},    // an estimate is no sale
        {"P", "2026-03-13", "Crocin", "B1", 50, 555.5, 0},   // the day after the period
    };
    for (const auto &l : lines)
        exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, qty, batch_no, amt, "
             "disc_amt, net_amt) VALUES (?, 'Cash', 'Retail', '1', ?, 'Ramesh', ?, ?, ?, ?, ?, ?)",
             {l.kind, l.dt, l.item, l.qty, l.batch, l.amt, l.disc, l.amt - l.disc});
    // Each counted line of the period at its batch's latest purchase (or its medicine's rate without a
    // batch), line by line.
    const auto lineSums = [this] {
        QSqlQuery q = Sql::exec(R"(
            SELECT round(sum(sg * s.qty * CASE WHEN s.batch_no <> ''
                 THEN (SELECT (p.amt - coalesce(p.disc_amt, 0)) / ((p.qty + coalesce(p.deal, 0))
                                                                      * units_per_pack(p.pack)) FROM purch p
                       WHERE p.item_nm = s.item_nm AND p.batch_no = s.batch_no ORDER BY p.AutoNo DESC LIMIT 1)
                 ELSE (SELECT i.p_rate / units_per_pack(i.pack) FROM item i WHERE i.item_nm = s.item_nm) END), 2),
                   round(sum(sg * (s.amt - s.disc_amt)), 2)
            FROM (SELECT *, CASE WHEN EntryType = 'R' THEN -1 ELSE 1 END AS sg FROM sale) s
            WHERE s.dt >= '2026-01-13' AND s.dt < '2026-03-13' AND s.EntryType <> 'E')");
        q.next();
        return QStringList{ReportFrame::total(q.value(0)), ReportFrame::total(q.value(1))};
    };
    const auto printed = [this] {
        runPeriod<FrmPL>("13/01/2026", "12/03/2026");
        return QStringList{column("TxtDrAmount").value(0), column("TxtCrAmount").value(2)};
    };
    const struct {
        const char *change;
        const char *purchases, *sales, *result;
    } steps[] = {
        {"", "176.01", "191.44", "Profit:15.43"},
        // A later purchase of Crocin B1 at 12 a tablet costs all 16 tablets sold of it again.
        {"INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, amt) VALUES "
         "('P', 'P4', '2026-03-20', 'Mehta', 'crocin', 'b1', '10', 120, 1, 120)",
         "205.61", "191.44", "Loss:14.17"},
        {"DELETE FROM sale WHERE dt = '2026-02-1'", "181.61", "169.22", "Loss:12.39"},
        {"UPDATE sale SET qty = 8, amt = 24.08, disc_amt = 0.72 WHERE dt = '2026-02-28'", "183.83", "172.14",
         "Loss:11.69"},
        // Moved out of the period.
        {"UPDATE sale SET dt = '2026-03-13' WHERE dt = '2026-02-01'", "63.83", "72.15", "Profit:8.32"},
        // Dolo D1's purchase corrected to 30 a strip: 2 a tablet.
        {"UPDATE purch SET rate = 30, amt = 150 WHERE doc_no = 'P3'", "62.27", "72.15", "Profit:9.88"},
        // Then given 15.00 off and a strip free: 135.00 for 90 tablets, 1.50 a tablet; 7 tablets of it sold.
        {"UPDATE purch SET disc_amt = 15, deal = 1 WHERE doc_no = 'P3'", "58.77", "72.15", "Profit:13.38"},
    };
    for (const auto &step : steps) {
        if (*step.change) exec(step.change);
        for (const bool kept : {true, false}) {
            // Without all its triggers the kept table is not trusted and every day comes from the lines.
            if (!kept) exec("DROP TRIGGER tr_purch_soldbymonth_update");
            reports->clear();
            const QStringList figures = printed();
            ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
            EXPECT_EQ(figures, (QStringList{step.purchases, step.sales})) << step.change << " kept " << kept;
            EXPECT_EQ(figures, lineSums()) << step.change << " kept " << kept;
            EXPECT_EQ(label("LblClBal"), step.result) << step.change << " kept " << kept;
            if (!kept) {
                SoldByMonth::ensure();
                ASSERT_TRUE(SoldByMonth::kept());
            }
        }
    }
}

// Worked by hand: the counter sells loose tablets with the tax inside its price, the wholesale book packs
// with the tax on top; both books sell and take returns of batches and of a medicine without a batch, in the
// whole month the kept rows answer and on the days around it. Every quantity is costed in loose units at
// the purchase rate over the units of its pack, every sale at its taxable value.
TEST_F(ResultsTest, ProfitAndLossCostsLooseUnitsAndSalesAtTheirTaxableValueInBothBooks)
{
    // Zifi has no batch: 41.40 a pack of 10, 4.14 a tablet.
    exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Crocin', '1X10', 50), ('Dolo', '1X15', 30), "
         "('Zifi', '10', 41.40)");
    // Crocin B1: 42.50 a strip of 10, 4.25 a tablet; Dolo D1: 31.50 a strip of 15, 2.10 a tablet.
    exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, amt) VALUES "
         "('P', 'P1', '2026-01-05', 'Mehta', 'Crocin', 'B1', '1X10', 42.50, 10, 425),"
         "('P', 'P2', '2026-01-06', 'Mehta', 'Dolo', 'D1', '1X15', 31.50, 10, 315)");
    const struct {
        const char *book, *kind, *dt, *item;
        QVariant batch, pack;
        double qty, amt, disc, vat, st;
    } lines[] = {
        // The counter: loose tablets, the tax inside the amount.
        {"Retail", "P", "2026-04-10", "Crocin", "B1", "1X10", 7, 38.50, 0, 4.13, 0},  // 26 x 4.25, 34.37
        {"Retail", "R", "2026-04-12", "Crocin", "B1", "1X10", 1, 5.50, 0, 0.59, 0},   // -4.91
        {"Retail", "P", "2026-03-20", "Dolo", "D1", "1X15", 4, 14.00, 0.70, 0.63, 0}, // 12.67
        {"Retail", "P", "2026-04-30", "Zifi", QVariant(), "10", 10, 60, 0, 6.43, 0},  // 10 x 4.14, 53.57
        // The wholesale book: packs, the tax on top of the amount.
        {"Wholesale", "S", "2026-03-16", "Crocin", "B1", "1X10", 2, 90, 4.50, 0, 10.26}, // 20 tablets, 85.50
        {"Wholesale", "R", "2026-04-20", "Dolo", "D1", "1X15", 1, 40, 0, 0, 4.80},       // -15 x 2.10, -40.00
        {"Wholesale", "S", "2026-04-21", "Zifi", "", QVariant(), 1, 45, 0, 0, 5.40}, // the item's pack: 10
        // Outside the period.
        {"Wholesale", "S", "2026-03-14", "Crocin", "B1", "1X10", 5, 225, 0, 0, 27},
        {"Retail", "P", "2026-05-01", "Dolo", "D1", "1X15", 5, 17.50, 0, 0.83, 0},
    };
    for (const auto &l : lines)
        exec("INSERT INTO sale (SaleKind, EntryType, type, doc_no, dt, emp_id, item_nm, batch_no, pack, qty, "
             "amt, "
             "disc_amt, vat_amt, st_amt, net_amt) VALUES (?, ?, 'Cash', '1', ?, 'Ramesh', ?, ?, ?, ?, ?, ?, "
             "?, ?, ?)",
             {l.book, l.kind, l.dt, l.item, l.batch, l.pack, l.qty, l.amt, l.disc, l.vat, l.st,
              l.amt - l.disc});

    // Crocin 7 - 1 + 20 = 26 x 4.25 = 110.50; Dolo 4 - 15 = -11 x 2.10 = -23.10; Zifi 10 + 10 = 20 x 4.14
    // = 82.80: 170.20. Sales 34.37 - 4.91 + 12.67 + 53.57 + 85.50 - 40.00 + 45.00 = 186.20.
    for (const bool kept : {true, false}) {
        if (!kept) exec("DROP TRIGGER tr_sale_soldbymonth_insert");
        reports->clear();
        runPeriod<FrmPL>("15/03/2026", "30/04/2026");
        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(column("TxtDrAmount"), (QStringList{"170.20", "", "", ""})) << kept;
        EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", "186.20", ""})) << kept;
        EXPECT_EQ(label("LblClBal"), "Profit:16.00") << kept;
    }
}

// Avil (A1) and Becosules (B1), both "1X10", bought on one bill: 10 strips of A1 at 30.00 and 10 of B1 at
// 40.00. 80 tablets of Avil sold and 60 of Becosules (30 at the counter in April, 20 in May, a strip from
// the oldest wholesale table), 5 of Zifi (Z1), which no bill bought: purchases 240.00 + 240.00, sales
// 527.00. A later line of the purchase book that is no purchase (a Sample Entry of B1 at 0, a return of B1
// at 30.00, a sample of Z1 at 25.00) sets no cost; a challan is a purchase and does, and so does a purchase
// line of no kind. The same figures on profit and loss and on the income statement, whether the months come
// from the rows kept as the lines came, from the lines, or from rows kept by an earlier make (any purchase
// line costed a batch; only a line of kind "P" did) that the sign-in has put right.
TEST_F(ResultsTest, ABatchCostsWhatItsLatestBillOrChallanPaidNeverAReturnOrASample)
{
    const struct {
        const char *what, *later; // a purchase line entered after the sales
        const char *purchases, *profit, *becosules;
    } cases[] = {
        {"nothing later", "", "480.00", "47.00", "240.00"},
        {"a Sample Entry of B1 at 0", "('S', 'B', 'SM1', 'Becosules', 'B1', 0, 1, 0)", "480.00", "47.00",
         "240.00"},
        {"a return of B1 at 30.00", "('R', 'B', 'DN1', 'Becosules', 'B1', 30, 1, 30)", "480.00", "47.00",
         "240.00"},
        {"a sample of Z1, which no bill bought, at 25.00", "('S', 'B', 'SM2', 'Zifi', 'Z1', 25, 2, 50)",
         "480.00", "47.00", "240.00"},
        // 60 tablets at 4.20.
        {"a challan of B1 at 42.00", "('P', 'C', 'CH1', 'Becosules', 'B1', 42, 5, 210)", "492.00", "35.00",
         "252.00"},
        // A purchase line of no kind (an earlier make's or another tool's) is a purchase all the same.
        {"a purchase of B1 of no kind at 42.00", "(NULL, 'B', 'P3', 'Becosules', 'B1', 42, 5, 210)", "492.00",
         "35.00", "252.00"},
    };
    // Upgraded: kept by the make that costed at any line; BeforeThis: by the make that costed at kind "P"
    // lines alone.
    enum State { NewFile, FromLines, Upgraded, BeforeThis };
    for (const auto &c : cases) {
        for (const State state : {NewFile, FromLines, Upgraded, BeforeThis}) {
            const std::string trace = std::string(c.what) + " / state " + std::to_string(state);
            for (const char *table : {"sale", "purch", "WholeSale", "item", "SoldByMonth"})
                exec(QStringLiteral("DELETE FROM %1").arg(table));
            if (state == Upgraded)
                keepSoldByMonthAsTheAnyLineMake();
            else
                SoldByMonth::ensure();
            if (state == BeforeThis) keepSoldByMonthAsTheKindPMake();
            exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Avil', '1X10', 1), ('Becosules', '1X10', "
                 "1), "
                 "('Zifi', '1X10', 1)");
            exec("INSERT INTO purch (EntryType, DocType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, "
                 "qty, "
                 "amt) VALUES ('P', 'B', 'P1', '2026-03-02', 'Mehta', 'Avil', 'A1', '1X10', 30, 10, 300), "
                 "('P', 'B', 'P1', '2026-03-02', 'Mehta', 'Becosules', 'B1', '1X10', 40, 10, 400)");
            const struct {
                const char *dt, *item, *batch;
                double qty, amt;
            } sold[] = {{"2026-04-10", "Avil", "A1", 80, 250},
                        {"2026-04-11", "Becosules", "B1", 30, 130},
                        {"2026-05-05", "Becosules", "B1", 20, 85},
                        {"2026-04-12", "Zifi", "Z1", 5, 20}};
            for (const auto &l : sold)
                exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, batch_no, "
                     "pack, qty, amt, disc_amt, vat_amt, net_amt) VALUES ('P', 'Cash', 'Retail', '1', ?, "
                     "'Ramesh', ?, ?, '1X10', ?, ?, 0, 0, ?)",
                     {l.dt, l.item, l.batch, l.qty, l.amt, l.amt});
            exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, batch_no, pack, qty, deal, Rate, amt, "
                 "disc_per, disc_amt, st_amt, net_amt, entrytype, type) VALUES ('W1', '2026-04-20', 'City "
                 "Hospital', 'Becosules', 'B1', '1X10', 1, 0, 42, 42, 0, 0, 0, 42, 'P', 'Credit')");
            if (*c.later)
                exec(
                    QStringLiteral("INSERT INTO purch (EntryType, DocType, doc_no, item_nm, batch_no, rate, "
                                   "qty, amt, dt, emp_id, pack) SELECT *, '2026-04-25', 'Mehta', '1X10' FROM "
                                   "(VALUES %1)")
                        .arg(QLatin1String(c.later)));
            if (state == FromLines) exec("DROP TRIGGER tr_sale_soldbymonth_update");
            if (state == Upgraded || state == BeforeThis) {
                EXPECT_FALSE(SoldByMonth::kept()) << trace;
                // The rows are put right in place, never made again.
                StatementLog log;
                ASSERT_TRUE(RunUpgradeSteps().ok()) << trace;
                EXPECT_EQ(log.count("CREATE TABLE SoldByMonth"), 0) << trace;
            }
            EXPECT_EQ(SoldByMonth::kept(), state != FromLines) << trace;

            reports->clear();
            runPeriod<FrmPL>("01/04/2026", "15/05/2026");
            ASSERT_EQ(reports->previews(), 1) << shown().toStdString() << trace;
            EXPECT_EQ(column("TxtDrAmount"), (QStringList{c.purchases, "", "", ""})) << trace;
            EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", "527.00", ""})) << trace;
            EXPECT_EQ(label("LblClBal"), QStringLiteral("Profit:") + c.profit) << trace;

            runPeriod<FrmIncome>("01/04/2026", "15/05/2026");
            ASSERT_EQ(reports->previews(), 2) << shown().toStdString() << trace;
            EXPECT_EQ(column("Text5"), (QStringList{"Avil", "Becosules", "Zifi"})) << trace;
            EXPECT_EQ(column("Text1"), (QStringList{"240.00", c.becosules, ""})) << trace;
            const QStringList totals{label("Label32"), label("Label28"), label("Label4")};
            EXPECT_EQ(totals, (QStringList{c.purchases, "527.00", c.profit})) << trace;
        }
    }
}

// CALPOL (C1, "1X10") was bought as 10 strips at 40.00, 10 % off, and 2 strips free: 360.00 for 120
// tablets, 3.00 a tablet, so the 60 sold cost 180.00 (not 240.00 at the list rate). GLUCOMET (G1, "1X10"):
// 10 strips at 50.00, 10 % off, 2 free: 450.00 for 120 tablets, its 20 sold 75.00 (not 100.00). DOLO (D1,
// "1X15"): 7 strips at 33.33 (233.31), 17.50 off, 1 free: 215.81 for 120 tablets, every one sold (in the
// whole months the kept rows answer and on days after them, 5 of them returned and sold again), so they
// cost 215.81, what was paid for them. ZIFI (Z1, "1X10"): its latest bill line brought nothing in (a
// quantity of 0 at 60.00 a strip) and costs its rate: 6.00 a tablet. The same figures on profit and loss
// and on the income statement, whether the months come from the rows kept as the lines came, from the
// lines, or from rows kept by either earlier make (a pack at its list rate) that the sign-in has put right.
TEST_F(ResultsTest, ABatchCostsWhatItsLinePaidOverAllItBroughtInFreeGoodsToo)
{
    enum State { NewFile, FromLines, ListRateMake, AnyLineMake };
    for (const State state : {NewFile, FromLines, ListRateMake, AnyLineMake}) {
        const std::string trace = "state " + std::to_string(state);
        for (const char *table : {"sale", "purch", "item", "SoldByMonth"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        if (state == ListRateMake)
            keepSoldByMonthAsTheListRateMake();
        else if (state == AnyLineMake)
            keepSoldByMonthAsTheAnyLineMake();
        else
            SoldByMonth::ensure();
        exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('CALPOL', '1X10', 1), ('DOLO', '1X15', 1), "
             "('GLUCOMET', '1X10', 1), ('ZIFI', '1X10', 1)");
        exec(
            "INSERT INTO purch (EntryType, DocType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, "
            "deal, amt, disc_per, disc_amt) VALUES "
            "('P', 'B', 'P1', '2026-03-02', 'Mehta', 'CALPOL', 'C1', '1X10', 40, 10, 2, 400, 10, 40), "
            "('P', 'B', 'P1', '2026-03-02', 'Mehta', 'GLUCOMET', 'G1', '1X10', 50, 10, 2, 500, 10, 50), "
            "('P', 'B', 'P1', '2026-03-02', 'Mehta', 'DOLO', 'D1', '1X15', 33.33, 7, 1, 233.31, 7.5, 17.50), "
            "('P', 'B', 'P2', '2026-03-05', 'Mehta', 'ZIFI', 'Z1', '1X10', 55, 10, 0, 550, 0, 0), "
            "('P', 'B', 'P3', '2026-03-09', 'Mehta', 'ZIFI', 'Z1', '1X10', 60, 0, 0, 0, 0, 0)");
        const struct {
            const char *dt, *kind, *item, *batch;
            double qty, amt;
        } sold[] = {
            {"2026-04-10", "P", "CALPOL", "C1", 60, 240}, {"2026-04-11", "P", "GLUCOMET", "G1", 20, 100},
            {"2026-04-12", "P", "DOLO", "D1", 50, 100},   {"2026-04-20", "R", "DOLO", "D1", 5, 10},
            {"2026-05-03", "P", "DOLO", "D1", 45, 90},    {"2026-06-02", "P", "DOLO", "D1", 30, 60},
            {"2026-04-15", "P", "ZIFI", "Z1", 5, 40}};
        for (const auto &l : sold)
            exec(
                "INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, batch_no, pack, "
                "qty, amt, disc_amt, vat_amt, net_amt) VALUES (?, ?, 'Retail', '1', ?, 'Ramesh', ?, ?, ?, ?, "
                "?, 0, 0, ?)",
                {l.kind, *l.kind == 'R' ? "Return" : "Cash", l.dt, l.item, l.batch,
                 QString(l.item) == "DOLO" ? "1X15" : "1X10", l.qty, l.amt, l.amt});
        if (state == FromLines) exec("DROP TRIGGER tr_purch_soldbymonth_update");
        if (state == ListRateMake || state == AnyLineMake) {
            ASSERT_FALSE(SoldByMonth::kept()) << trace;
            ASSERT_TRUE(RunUpgradeSteps().ok()) << trace;
        }
        EXPECT_EQ(SoldByMonth::kept(), state != FromLines) << trace;

        // Purchases 180.00 + 215.81 + 75.00 + 30.00; sales 240.00 + 240.00 + 100.00 + 40.00.
        reports->clear();
        runPeriod<FrmPL>("01/04/2026", "03/06/2026");
        ASSERT_EQ(reports->previews(), 1) << shown().toStdString() << trace;
        EXPECT_EQ(column("TxtDrAmount"), (QStringList{"500.81", "", "", ""})) << trace;
        EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", "620.00", ""})) << trace;
        EXPECT_EQ(label("LblClBal"), "Profit:119.19") << trace;

        runPeriod<FrmIncome>("01/04/2026", "03/06/2026");
        ASSERT_EQ(reports->previews(), 2) << shown().toStdString() << trace;
        EXPECT_EQ(column("Text5"), (QStringList{"CALPOL", "DOLO", "GLUCOMET", "ZIFI"})) << trace;
        EXPECT_EQ(column("Text1"), (QStringList{"180.00", "215.81", "75.00", "30.00"})) << trace;
        const QStringList totals{label("Label32"), label("Label28"), label("Label4")};
        EXPECT_EQ(totals, (QStringList{"500.81", "620.00", "119.19"})) << trace;
    }
}

// Bill 70 at the counter: three CETRIZINE lines of 9.45 at 12 % (the registers: taxable 25.32, tax 3 x 1.01)
// and two PANTOP 40 lines of 8.505 at 5 % (16.21, tax 2 x 0.40); bill 71: AMOXY 500 alone, 1120.00 at 12 %
// (1000.00); wholesale bill 72: FEBUXO 40 alone, two lines of 50.615 at 12 % with the tax on top (each shown
// as 50.62 and 6.07: 101.24). Each bill's rounding stays with its own medicines, so each medicine alone in
// its bills at a rate shows the registers' taxable value, and the medicines add up to profit and loss's
// sales: with the bills' figures kept, without them (read from the lines), and with bill 71 dated in a way
// the kept rows do not hold.
TEST_F(ResultsTest, EachBillsTaxableValueIsSharedAmongItsOwnMedicinesOnly)
{
    enum State { Kept, FromLines, OddDate };
    for (const State state : {Kept, FromLines, OddDate}) {
        SCOPED_TRACE(state);
        exec("DELETE FROM sale");
        TaxByBill::ensure();
        const struct {
            const char *book, *kind, *docNo, *item;
            double amt, rate, tax;
        } lines[] = {
            {"Retail", "P", "70", "CETRIZINE", 9.45, 12, 1.0125},
            {"Retail", "P", "70", "CETRIZINE", 9.45, 12, 1.0125},
            {"Retail", "P", "70", "CETRIZINE", 9.45, 12, 1.0125},
            {"Retail", "P", "70", "PANTOP 40", 8.505, 5, 0.405},
            {"Retail", "P", "70", "PANTOP 40", 8.505, 5, 0.405},
            {"Retail", "P", "71", "AMOXY 500", 1120, 12, 120},
            {"Wholesale", "S", "72", "FEBUXO 40", 50.615, 12, 6.0738},
            {"Wholesale", "S", "72", "FEBUXO 40", 50.615, 12, 6.0738},
        };
        for (const auto &l : lines) {
            const bool retail = QString(l.book) == "Retail";
            exec("INSERT INTO sale (SaleKind, EntryType, type, doc_no, dt, emp_id, item_nm, qty, amt, "
                 "disc_amt, "
                 "vat_per, vat_amt, st_per, st_amt, net_amt) VALUES (?, ?, 'Cash', ?, ?, 'Ramesh', ?, 1, ?, "
                 "0, ?, "
                 "?, ?, ?, ?)",
                 {l.book, l.kind, l.docNo,
                  state == OddDate && QString(l.docNo) == "71" ? "2026-04-1" : "2026-04-10", l.item, l.amt,
                  retail ? QVariant(l.rate) : QVariant(), retail ? QVariant(l.tax) : QVariant(),
                  retail ? QVariant() : QVariant(l.rate), retail ? QVariant() : QVariant(l.tax), l.amt});
        }
        if (state == FromLines) exec("DROP TRIGGER tr_sale_taxbybill_insert");

        reports->clear();
        runPeriod<FrmIncome>("01/04/2026", "30/04/2026");
        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(column("Text5"), (QStringList{"AMOXY 500", "CETRIZINE", "FEBUXO 40", "PANTOP 40"}));
        EXPECT_EQ(column("Text2"), (QStringList{"1000.00", "25.32", "101.24", "16.21"}));
        EXPECT_EQ(label("Label28"), "1142.77");
        runPeriod<FrmPL>("01/04/2026", "30/04/2026");
        ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
        EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", "1142.77", ""}));
    }
}

// A wholesale bill at 0 % whose lines of both signs nearly cancel (a line of negative quantity, as another
// tool may write one): each medicine's row differs from its own lines' taxable value by its share of the
// bill's rounding alone, a paisa or two, and the rows add up to profit and loss's sales; over the whole
// month and over the bill's day alone, with the bills' figures kept and read from the lines.
TEST_F(ResultsTest, ARowOfABillWithLinesOfBothSignsIsItsOwnLinesToAFewPaise)
{
    const struct {
        const char *item;
        double amt;
    } bills[][3] = {
        {{"FEBUXO 40", 10.005}, {"PANTOP 40", 10.085}, {"AMOXY 500", -20.09}},
        {{"FEBUXO 40", 10.006}, {"AMOXY 500", -10.005}, {nullptr, 0}},
    };
    for (const auto &bill : bills)
        for (const bool kept : {true, false})
            for (const char *from : {"01/04/2026", "10/04/2026"}) {
                SCOPED_TRACE(std::string(bill[0].item) + (kept ? " kept from " : " from the lines from ") +
                             from);
                exec("DELETE FROM sale");
                TaxByBill::ensure();
                if (!kept) exec("DROP TRIGGER tr_sale_taxbybill_insert");
                std::map<QString, double> own;
                for (const auto &l : bill) {
                    if (!l.item) continue;
                    exec("INSERT INTO sale (SaleKind, EntryType, type, doc_no, dt, emp_id, item_nm, qty, "
                         "rate, amt, disc_amt, st_per, st_amt, net_amt) VALUES ('Wholesale', 'S', 'Credit', "
                         "'W7', '2026-04-10', 'City Hospital', ?, ?, ?, ?, 0, 0, 0, ?)",
                         {l.item, l.amt < 0 ? -1 : 1, std::abs(l.amt), l.amt, l.amt});
                    own[l.item] = l.amt;
                }

                reports->clear();
                runPeriod<FrmIncome>(from, "30/04/2026");
                ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
                const QStringList items = column("Text5"), sales = column("Text2");
                ASSERT_EQ(items.size(), int(own.size()));
                for (int r = 0; r < items.size(); ++r)
                    EXPECT_NEAR(sales[r].toDouble(), own[items[r]], 0.02) << items[r].toStdString();
                runPeriod<FrmPL>(from, "30/04/2026");
                ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
                const QString total = column("TxtCrAmount").value(2);
                EXPECT_NEAR(total.toDouble(), 0, 0.02);
                runPeriod<FrmIncome>(from, "30/04/2026");
                EXPECT_EQ(qRound(label("Label28").toDouble() * 100), qRound(total.toDouble() * 100))
                    << label("Label28").toStdString() << " " << total.toStdString();
            }
}

// One table of kinds against every report that counts lines. PANTOP 40 (P1, "1X10", 40 tablets bought at
// 45.00 a strip) beside AMOXY 500 (10 tablets sold for 100.00, bought at 2.00 a tablet) and CETRIZINE (5
// for 50.00, at 2.00) on the counter's bill 1. In a selling book PANTOP's line is the line of the kind: 20
// tablets (2 strips in a wholesale book) sold for 120.00 to City Hospital. In the purchase book it is a
// later purchase of its batch, 1 strip for 60.00, beside a counter sale of those 20 tablets. A selling
// book's line is a sale whatever its kind says ("P", the wholesale screens' "S", none, the empty kind an
// earlier make or another tool wrote, any other letter), "R" a return and "E" nothing; a purchase line is a
// purchase, "R" a return and "S" (a free sample) nothing. Every report counts it so: profit and loss and
// the income statement, its sale and its cost together, over a whole month (the kept monthly rows) and
// over days of it (the lines); the stock, kept and from the lines; the sale statements line by line and
// per medicine, the buyer ledger, the invoice-wise sale list and the drug-schedule register; on the
// purchase side the batch's cost and the purchase statements.
TEST_F(ResultsTest, ALineCountsInTheSalesAndInTheirCostTogetherWhateverItsKind)
{
    registerStockReportScreens();
    exec("INSERT INTO masemp (emp_id) VALUES ('City Hospital'), ('Ramesh')");
    enum Counts { Bill, Return, Nothing };
    const QVariant none(QMetaType::fromType<QString>());
    const struct {
        const char *book;
        QVariant kind;
        Counts counts;
    } cases[] = {
        {"WholeSale", "P", Bill},
        {"WholeSale", "S", Bill},
        {"WholeSale", "", Bill},
        {"WholeSale", none, Bill},
        {"WholeSale", "X", Bill},
        {"WholeSale", "R", Return},
        {"WholeSale", "E", Nothing},
        {"Retail", "P", Bill},
        {"Retail", "S", Bill},
        {"Retail", "", Bill},
        {"Retail", none, Bill},
        {"Retail", "X", Bill},
        {"Retail", "R", Return},
        {"Retail", "E", Nothing},
        {"Wholesale", "S", Bill},
        {"Wholesale", "P", Bill},
        {"Wholesale", "", Bill},
        {"Wholesale", none, Bill},
        {"Wholesale", "X", Bill},
        {"Wholesale", "R", Return},
        {"Wholesale", "E", Nothing},
        {"Purchase", "P", Bill},
        {"Purchase", "", Bill},
        {"Purchase", none, Bill},
        {"Purchase", "X", Bill},
        {"Purchase", "E", Bill},
        {"Purchase", "R", Return},
        {"Purchase", "S", Nothing},
        // An estimate's kind in any letter case, as the stock keeps it.
        {"Retail", "e", Nothing},
        {"Wholesale", "e", Nothing},
    };
    // Profit and loss's cost of the goods sold and its sales, PANTOP's row of the income statement (none
    // where it sold nothing) and the tablets left of it, with its row of the Item Stock list:
    // balance|bought|sold.
    struct Figures {
        const char *costs, *sales, *pantopCost, *pantopSales;
        double pantopStock;
        const char *itemStock;
    };
    const Figures sold[] = {{"120.00", "270.00", "90.00", "120.00", 20, "20.00|40.00|20.00"},
                            {"-60.00", "30.00", "-90.00", "-120.00", 60, "60.00|40.00|-20.00"},
                            {"30.00", "150.00", nullptr, nullptr, 40, "40.00|40.00|0.00"}};
    // The later purchase of 1 strip at 60.00 costs the batch at 6.00 a tablet where it is a purchase.
    const Figures bought[] = {{"150.00", "270.00", "120.00", "120.00", 30, "30.00|50.00|20.00"},
                              {"120.00", "270.00", "90.00", "120.00", 10, "10.00|30.00|20.00"},
                              {"120.00", "270.00", "90.00", "120.00", 20, "20.00|40.00|20.00"}};
    for (const auto &c : cases) {
        const QString book = c.book;
        const bool purchase = book == "Purchase";
        const Figures &f = purchase ? bought[c.counts] : sold[c.counts];
        for (const char *from : {"01/04/2026", "05/04/2026"}) {
            const std::string trace =
                book.toStdString() + " " +
                (c.kind.isNull() ? std::string("NULL") : "'" + c.kind.toString().toStdString() + "'") +
                " from " + from;
            for (const char *table : {"sale", "purch", "WholeSale", "item"})
                exec(QStringLiteral("DELETE FROM %1").arg(table));
            TaxByBill::ensure();
            SoldByMonth::ensure();
            exec("INSERT INTO item (item_nm, pack, DSch) VALUES ('PANTOP 40', '1X10', 'H1')");
            exec("INSERT INTO purch (EntryType, DocType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, "
                 "qty, amt) VALUES ('P', 'B', 'P1', '2026-03-02', 'Mehta', 'AMOXY 500', 'A1', '1X10', 20, 1, "
                 "20), ('P', 'B', 'P1', '2026-03-02', 'Mehta', 'CETRIZINE', 'C1', '1X10', 20, 1, 20), "
                 "('P', 'B', 'P1', '2026-03-02', 'Mehta', 'PANTOP 40', 'P1', '1X10', 45, 4, 180)");
            if (purchase)
                exec("INSERT INTO purch (EntryType, DocType, doc_no, dt, emp_id, item_nm, batch_no, pack, "
                     "rate, qty, amt) VALUES (?, 'B', 'P2', '2026-03-20', 'Mehta', 'PANTOP 40', 'P1', "
                     "'1X10', 60, 1, 60)",
                     {c.kind});
            exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, batch_no, pack, "
                 "qty, amt, disc_amt, vat_amt, net_amt) VALUES "
                 "('P', 'Cash', 'Retail', '1', '2026-04-10', 'Ramesh', 'AMOXY 500', 'A1', '1X10', 10, 100, "
                 "0, 0, 100), ('P', 'Cash', 'Retail', '1', '2026-04-10', 'Ramesh', 'CETRIZINE', 'C1', "
                 "'1X10', 5, 50, 0, 0, 50)");
            if (book == "WholeSale")
                exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, batch_no, pack, qty, deal, Rate, "
                     "amt, disc_per, disc_amt, st_per, st_amt, net_amt, entrytype, type) VALUES ('W1', "
                     "'2026-04-12', 'City Hospital', 'PANTOP 40', 'P1', '1X10', 2, 0, 60, 120, 0, 0, 0, 0, "
                     "120, ?, 'Credit')",
                     {c.kind});
            else if (book == "Wholesale")
                exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, batch_no, "
                     "pack, qty, deal, amt, disc_amt, st_amt, net_amt) VALUES (?, 'Credit', 'Wholesale', "
                     "'2', '2026-04-12', 'City Hospital', 'PANTOP 40', 'P1', '1X10', 2, 0, 120, 0, 0, 120)",
                     {c.kind});
            else
                exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, batch_no, "
                     "pack, qty, amt, disc_amt, vat_amt, net_amt) VALUES (?, 'Cash', 'Retail', '2', "
                     "'2026-04-12', 'City Hospital', 'PANTOP 40', 'P1', '1X10', 20, 120, 0, 0, 120)",
                     {purchase ? QVariant("P") : c.kind});
            ASSERT_TRUE(SoldByMonth::kept()) << trace;

            reports->clear();
            runPeriod<FrmPL>(from, "30/04/2026");
            ASSERT_EQ(reports->previews(), 1) << shown().toStdString() << trace;
            EXPECT_EQ(column("TxtDrAmount"), (QStringList{f.costs, "", "", ""})) << trace;
            EXPECT_EQ(column("TxtCrAmount"), (QStringList{"", "", f.sales, ""})) << trace;

            runPeriod<FrmIncome>(from, "30/04/2026");
            ASSERT_EQ(reports->previews(), 2) << shown().toStdString() << trace;
            QStringList items{"AMOXY 500", "CETRIZINE"}, costs{"20.00", "10.00"}, sales{"100.00", "50.00"};
            if (f.pantopCost) {
                items << "PANTOP 40";
                costs << f.pantopCost;
                sales << f.pantopSales;
            }
            EXPECT_EQ(column("Text5"), items) << trace;
            EXPECT_EQ(column("Text1"), costs) << trace;
            EXPECT_EQ(column("Text2"), sales) << trace;
            EXPECT_EQ((QStringList{label("Label32"), label("Label28")}), (QStringList{f.costs, f.sales}))
                << trace;
            // The stock moves with what the sales and purchases count, from the kept batch stock and from
            // the lines.
            EXPECT_EQ(StockMovements::ofItem("PANTOP 40").toDouble(), f.pantopStock) << trace;
            EXPECT_EQ(StockMovements::ofItem("PANTOP 40", QDate(2026, 4, 30)).toDouble(), f.pantopStock)
                << trace;
            if (QString(from) != "01/04/2026") continue;

            OpenArgs itemStock;
            itemStock.caption = "Item Stock";
            ASSERT_TRUE(Screens::open("Form30", itemStock)) << trace;
            activate(Form30::instance());
            typeDate(Form30::instance(), "Text2", "30/04/2026");
            const int listsBefore = reports->previews();
            press(Form30::instance());
            ASSERT_EQ(reports->previews(), listsBefore + 1) << shown().toStdString() << trace;
            const qsizetype p = column("Text1").indexOf("PANTOP 40");
            EXPECT_EQ(column("TxtBalance").value(p) + "|" + column("TxtPurch").value(p) + "|" +
                          column("TxtSale").value(p),
                      f.itemStock)
                << trace;

            // The lists, each over April as the operator runs it: PANTOP's row of a statement as
            // "sold|returned" (a sale and a return each on a row of its own; empty where it has none), and
            // the rows of the others.
            const auto pantopRow = [&](bool shownNow) {
                QStringList rows;
                const QStringList items = shownNow ? column("Text5") : QStringList{};
                for (qsizetype i = 0; i < items.size(); ++i)
                    if (items[i] == "PANTOP 40")
                        rows << column("Text1").value(i) + "|" + column("Text3").value(i);
                return rows.join(";");
            };
            if (purchase) {
                // Bought 40 tablets on bill P1, and 10 more (or 10 returned) on P2.
                const char *const pantopBought[] = {"50|", "40|;|10", "40|"};
                EXPECT_EQ(pantopRow(show<Form42>({}, "01/03/2026", "31/03/2026")), pantopBought[c.counts])
                    << trace;
                ASSERT_TRUE(show<Form39>({}, "01/03/2026", "31/03/2026")) << shown().toStdString() << trace;
                const char *const quantities[] = {"70|0", "60|10", "60|0"};
                EXPECT_EQ(label("Label33") + "|" + label("Label35"), quantities[c.counts]) << trace;
                continue;
            }
            const char *const pantopSold[] = {"20|", "|20", ""};
            if (book != "Wholesale") {
                const QString variant = book == "Retail" ? "Retail Sale Statement" : "Whole Sale Statement";
                EXPECT_EQ(pantopRow(show<Form34>(variant + " Detail", from, "30/04/2026")),
                          pantopSold[c.counts])
                    << trace;
                EXPECT_EQ(pantopRow(show<Form41>(variant + " Consolidate", from, "30/04/2026")),
                          pantopSold[c.counts])
                    << trace;
            }
            const QStringList ledger[] = {{"Sale 120.00"}, {"Return 120.00"}, {}};
            QStringList rows;
            if (show<Form37>(book == "WholeSale" ? "Buyer Ledger (Whole Sale)" : "Buyer Ledger (Retail Sale)",
                             from, "30/04/2026", "City Hospital")) {
                const QStringList types = column("TxtType"), dr = column("TxtDrAmount"),
                                  cr = column("TxtCrAmount");
                for (qsizetype i = 0; i < types.size(); ++i)
                    rows << types[i] + " " + (types[i] == "Sale" ? dr.value(i) : cr.value(i));
            }
            EXPECT_EQ(rows, ledger[c.counts]) << trace;
            // The invoice-wise list and the register read the sale lines, not the oldest wholesale table.
            const bool inSale = book != "WholeSale";
            const QStringList invoices[] = {{"150.00", "120.00"}, {"150.00", "-120.00"}, {"150.00"}};
            ASSERT_TRUE(show<frmInvoicewisesale>({}, from, "30/04/2026")) << shown().toStdString() << trace;
            EXPECT_EQ(column("TxtNet_Amt"), inSale ? invoices[c.counts] : invoices[Nothing]) << trace;
            const bool listed = show<FrmScheduleReport>({}, from, "30/04/2026");
            EXPECT_EQ(listed ? column("TxtQty") : QStringList{},
                      inSale && c.counts == Bill ? QStringList{"20.00"} : QStringList{})
                << trace;
        }
    }
}

// The result is the difference of the totals as they print, to the paisa.
TEST_F(ResultsTest, ProfitAndLossStatesTheResultToThePaisa)
{
    const struct {
        double expenses, income;
        const char *result;
    } cases[] = {
        {100, 102.5, "Profit:2.50"},
        {100, 103.5, "Profit:3.50"},
        {100, 100.5, "Profit:.50"},
        {100, 2972.82, "Profit:2872.82"},
        {1334.6, 100, "Loss:1234.60"},
        {100, 100.004, ".00"},
        {100, 100, ".00"}, // equal totals after a profit: no stale result
    };
    for (const auto &c : cases) {
        exec("DELETE FROM DayBook");
        voucher("2026-04-11", "Rent", "AccountHead", "Dr", c.expenses);
        voucher("2026-04-11", "Commission", "AccountHead", "Cr", c.income);
        runPeriod<FrmPL>("01/04/2026", "30/04/2026");
        ASSERT_FALSE(reports->jobs.empty()) << shown().toStdString();
        EXPECT_EQ(label("LblClBal"), c.result) << c.expenses << " " << c.income;
    }
}

TEST_F(ResultsTest, ProfitAndLossOfAnEmptyPeriodPrintsEmptyTotals)
{
    runPeriod<FrmPL>("01/04/2026", "30/04/2026");
    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(column("TxtDrAmount"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(label("LblDrTtl"), "");
    EXPECT_EQ(label("LblClBal"), ".00");
}

// Each medicine's sales less returns, its loose units costed at the master's rate per loose unit (no batch),
// estimates of either mark never; a medicine never bought shows no cost and its sales as its income, as
// profit and loss counts it.
TEST_F(ResultsTest, IncomeStatementNetsReturnsPerMedicine)
{
    exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Crocin', '10', 120), ('Dolo', '10', 200)");
    auto saleLine = [&](const QString &kind, const QString &type, const QString &item, double qty,
                        double amt) {
        exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, qty, amt) "
             "VALUES (?, ?, 'Retail', '1', '2026-04-10', 'Ramesh', ?, ?, ?)",
             {kind, type, item, qty, amt});
    };
    saleLine("P", "Cash", "Crocin", 10, 200);
    saleLine("R", "Return", "Crocin", 2, 40);
    saleLine("R", "Return", "Dolo", 1, 30); // returned, not sold
    saleLine("P", "Cash", "Zifi", 1, 50);
    saleLine("E", "Cash", "Zifi", 9, 900);
    saleLine("P", "Estimate", "Crocin", 9, 900);

    runPeriod<FrmIncome>("01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
    EXPECT_EQ(reports->last().title, "Income Statement");
    EXPECT_EQ(column("Text5"), (QStringList{"Crocin", "Dolo", "Zifi"}));
    EXPECT_EQ(column("Text1"), (QStringList{"96.00", "-20.00", ""}));
    EXPECT_EQ(column("Text2"), (QStringList{"160.00", "-30.00", "50.00"}));
    EXPECT_EQ(column("Text4"), (QStringList{"64.00", "-10.00", "50.00"}));
    EXPECT_EQ(label("Label32"), "76.00");
    EXPECT_EQ(label("Label28"), "180.00");
    EXPECT_EQ(label("Label4"), "104.00");
}

// Costs that end in a fraction of a paisa: each medicine's cost prints as its part of the goods' cost to the
// paisa, its income as its printed sales less its printed cost, and the columns add up to profit and loss's
// purchases, sales and profit. Crocin's 10 tablets at 103.50 a strip of 8 cost 129.375 and sold for 141.19:
// 129.38 and an income of 11.81 (not 11.82, the unrounded 11.815), and with Dolo's 708.47 the month brings in
// 720.28, as profit and loss says. Avil and Becosules cost 10.125 and 20.125, 30.25 together: one of them
// prints the paisa that rounding each alone (10.12 and 20.12) would lose.
TEST_F(ResultsTest, IncomeStatementColumnsAreTheirPrintedDifferenceAndProfitAndLoss)
{
    const struct {
        const char *what;
        std::function<void()> lines;
        QStringList items, costs, sales, incomes;
        const char *cost, *sale, *income;
    } cases[] = {
        {"a cost of 129.375",
         [this] {
             exec(
                 "INSERT INTO item (item_nm, pack, p_rate) VALUES ('Crocin', '1X8', 103.5), ('Dolo', '1X10', "
                 "291.54)");
             line("P", "Crocin", 10, QVariant(), 141.19, 0);
             line("P", "Dolo", 10, QVariant(), 1000.01, 0);
         },
         {"Crocin", "Dolo"},
         {"129.38", "291.54"},
         {"141.19", "1000.01"},
         {"11.81", "708.47"},
         "420.92",
         "1141.20",
         "720.28"},
        {"two costs of half a paisa",
         [this] {
             exec("INSERT INTO item (item_nm, pack, p_rate) VALUES ('Avil', '1X8', 81), ('Becosules', '1X8', "
                  "161)");
             line("P", "Avil", 1, QVariant(), 15, 0);
             line("P", "Becosules", 1, QVariant(), 25, 0);
         },
         {"Avil", "Becosules"},
         {"10.13", "20.12"},
         {"15.00", "25.00"},
         {"4.87", "4.88"},
         "30.25",
         "40.00",
         "9.75"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"sale", "purch", "item"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        c.lines();
        reports->clear();
        runPeriod<FrmIncome>("01/04/2026", "30/04/2026");
        ASSERT_EQ(reports->previews(), 1) << shown().toStdString();
        EXPECT_EQ(column("Text5"), c.items);
        EXPECT_EQ(column("Text1"), c.costs);
        EXPECT_EQ(column("Text2"), c.sales);
        EXPECT_EQ(column("Text4"), c.incomes);
        // Every row's income is its printed sales less its printed cost.
        for (qsizetype r = 0; r < c.items.size(); ++r)
            EXPECT_EQ(
                ReportFrame::total(column("Text2").value(r).toDouble() - column("Text1").value(r).toDouble()),
                column("Text4").value(r))
                << r;
        const QStringList income{label("Label32"), label("Label28"), label("Label4")};
        EXPECT_EQ(income, (QStringList{c.cost, c.sale, c.income}));

        runPeriod<FrmPL>("01/04/2026", "30/04/2026");
        ASSERT_EQ(reports->previews(), 2) << shown().toStdString();
        EXPECT_EQ(column("TxtDrAmount").value(0), c.cost);
        EXPECT_EQ(column("TxtCrAmount").value(2), c.sale);
        EXPECT_EQ(label("LblClBal"), QString("Profit:") + c.income);
    }
}

TEST_F(ResultsTest, ResultReportsCheckThePeriodFirst)
{
    exec("INSERT INTO repled (item_nm) VALUES ('kept')");
    exec("INSERT INTO sale (item_nm, qty, amt) VALUES ('Crocin', 1, NULL)");
    runPeriod<FrmIncome>("", "30/04/2026");
    EXPECT_EQ(msg->last(), "Enter period.");
    EXPECT_EQ(msg->boxes.back().title, "Income Statement");
    runPeriod<FrmPL>("31/02/2026", "30/04/2026");
    EXPECT_EQ(msg->last(), "Enter period.");
    EXPECT_EQ(msg->boxes.back().title, "Profit and Loss");
    EXPECT_EQ(count("repled", "item_nm = 'kept'"), 1);
    EXPECT_EQ(count("sale", "amt IS NULL"), 1);
    EXPECT_TRUE(reports->jobs.empty());
}
