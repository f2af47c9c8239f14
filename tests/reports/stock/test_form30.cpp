#include "stockfixture.h"

#include "core/mdlkorvane.h"
#include "core/schema.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "core/sql.h"
#include "reports/stock/form30.h"
#include "reports/frame/partedread.h"
#include "reports/stock/stocklines.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>
#include <climits>

namespace
{
const QDate AsOn(2026, 6, 30);

class Form30Test : public StockReportTest
{
  protected:
    // Opens the list the way its menu item does and presses OK as the operator would.
    void runFromMenu(const QString &caption, const QDate &asOn = AsOn, bool onlyTransacted = true,
                     int days = 0, bool exportToo = false)
    {
        OpenArgs args;
        args.caption = caption;
        if (days) args.extra.insert(OpenKeys::ExpiryOptions, true);
        ASSERT_TRUE(Screens::open("Form30", args));
        Form30 *f = Form30::instance();
        activate(f);
        auto *date = f->findChild<MaskedBox *>("Text2");
        date->clear();
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, asOn.toString("ddMMyyyy"));
        f->findChild<QCheckBox *>("ChkTransacted")->setChecked(onlyTransacted);
        f->findChild<QCheckBox *>("ChkExport")->setChecked(exportToo);
        if (days) {
            auto *opt = f->findChild<QRadioButton *>(QString("Opt%1").arg(days));
            ASSERT_TRUE(opt->isVisible());
            QTest::mouseClick(opt, Qt::LeftButton);
        }
        QTest::mouseClick(f->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    void runUnseen(const QString &caption, const QVariantMap &extra)
    {
        ASSERT_TRUE(Screens::open("Form30", OpenArgs{caption, {}, false, extra}));
    }
    // The spreadsheet of a list shown on screen is written once the page is up: waits for it.
    void waitForSheets(int sheets = 1)
    {
        for (int i = 0; i < 500 && msg->opened.size() < sheets; ++i)
            QTest::qWait(10);
    }
};

// Notes, as each page is shown, how many spreadsheets had been handed over by then.
class OrderRecorder : public ReportRecorder
{
  public:
    explicit OrderRecorder(const MsgRecorder &m) : msg(m) {}
    void preview(const ReportJob &job) override
    {
        sheetsBeforePreview.push_back(int(msg.opened.size()));
        ReportRecorder::preview(job);
    }
    std::vector<int> sheetsBeforePreview;

  private:
    const MsgRecorder &msg;
};

} // namespace

// The balance is the shop's stock in tablets (ten a pack here): the opening stock, purchases with their
// free goods, the counter's sales and returns, wholesale sales and the older wholesale lines; estimates
// and samples change nothing.
TEST_F(Form30Test, BalanceIsTheShopsStockInTablets)
{
    item("Crocin", 10, 2.5);
    purch("P", "Crocin", 5, AsOn.addDays(-9), 1); // 50 + 10 free
    sale("P", "Crocin", 4, AsOn.addDays(-5));     // tablets
    sale("R", "Crocin", 2, AsOn);
    sale("S", "Crocin", 3, AsOn.addDays(-2)); // 3 packs sold wholesale
    sale("E", "Crocin", 1, AsOn.addDays(-2), QString(), QDate(), "Estimate");
    purch("S", "Crocin", 7, AsOn.addDays(-2));
    exec("INSERT INTO WholeSale (dt, item_nm, qty, deal, entrytype) VALUES (?, 'Crocin', 1, 0, 'P')",
         {iso(AsOn)}); // a pack on the oldest wholesale book
    // A purchase without free goods counts its quantity.
    item("Dolo 650", 0, 3);
    purch("P", "Dolo 650", 6, AsOn, QVariant());

    runFromMenu("Item Stock");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(reports->last().title, "Item Stock");
    EXPECT_EQ(column("Text1"), (QStringList{"Crocin", "Dolo 650"}));
    // 10 + 60 - 4 + 2 - 30 - 10
    EXPECT_EQ(column("TxtBalance"), (QStringList{"28.00", "60.00"}));
    EXPECT_EQ(column("TxtOpBal"), (QStringList{"10.00", "0.00"}));
    // Bought with the free goods; sold less returned: 4 - 2 + 30 + 10.
    EXPECT_EQ(column("TxtPurch"), (QStringList{"60.00", "60.00"}));
    EXPECT_EQ(column("TxtSale"), (QStringList{"42.00", "0.00"}));
    // At the MRP of a tablet: a pack's MRP over its ten tablets.
    EXPECT_EQ(column("TxtValue"), (QStringList{"7.00", "18.00"}));
    // The footer adds up the rows listed, under each of its columns.
    EXPECT_EQ(label("LblSumQty"), "88.00");
    EXPECT_EQ(label("LblStockValue"), "25.00");
    EXPECT_EQ(label("LblOpBal"), "10.00");
    EXPECT_EQ(label("Label1"), "120.00");
    EXPECT_EQ(label("Label2"), "42.00");
}

// Each row and the footer add up: opening + Purch - Sale = Balance. Purch is what came in (bills and
// challans with their free goods, less the returns to the supplier with theirs), Sale what went out (the
// counter's sales, wholesale sales with their free goods on both wholesale books, less every return);
// samples and estimates neither.
TEST_F(Form30Test, ColumnsAddUpToTheBalance)
{
    item("Crocin", 10, 2.5);
    const QDate d = AsOn.addDays(-3);
    purch("P", "Crocin", 5, d, 1); // a bill: 50 + 10 free
    exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, DocType, item_nm, qty, deal) "
         "VALUES ('C1', ?, 'Supplier', 'P', 'C', 'Crocin', 2, 1)",
         {iso(d)});                // a challan: 20 + 10 free
    purch("R", "Crocin", 1, d, 1); // returned to the supplier: 10 + 10 free
    purch("S", "Crocin", 7, d);    // samples
    sale("P", "Crocin", 4, d);     // the counter: tablets
    sale("R", "Crocin", 2, d);
    sale("E", "Crocin", 5, d, QString(), QDate(), "Cash");
    sale("P", "Crocin", 6, d, QString(), QDate(), "Estimate");
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, qty, deal, SaleKind) VALUES "
         "('2', ?, 'S', 'Credit', 'Crocin', 3, 1, 'Wholesale'), " // 30 + 10 free
         "('3', ?, 'P', 'Credit', 'Crocin', 1, 0, 'Wholesale'), " // 10
         "('4', ?, 'R', 'Return', 'Crocin', 1, 0, 'Wholesale')",  // 10 back
         {iso(d), iso(d), iso(d)});
    exec("INSERT INTO WholeSale (dt, item_nm, qty, deal, entrytype) VALUES (?, 'Crocin', 2, 1, 'P'), "
         "(?, 'Crocin', 1, 0, 'R')",
         {iso(d), iso(d)}); // the oldest wholesale book: 20 + 10 free out, 10 back
    item("Dolo 650", 0, 3);
    purch("P", "Dolo 650", 6, d, QVariant());
    sale("R", "Dolo 650", 5, d); // a return with no sale in the period

    runFromMenu("Item Stock");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(column("Text1"), (QStringList{"Crocin", "Dolo 650"}));
    // Crocin: 60 + 30 - 20 in; 4 - 2 + 40 + 10 - 10 + 30 - 10 out; 10 + 70 - 62 = 18.
    EXPECT_EQ(column("TxtOpBal"), (QStringList{"10.00", "0.00"}));
    EXPECT_EQ(column("TxtPurch"), (QStringList{"70.00", "60.00"}));
    EXPECT_EQ(column("TxtSale"), (QStringList{"62.00", "-5.00"}));
    EXPECT_EQ(column("TxtBalance"), (QStringList{"18.00", "65.00"}));
    EXPECT_EQ(label("LblOpBal"), "10.00");
    EXPECT_EQ(label("Label1"), "130.00");
    EXPECT_EQ(label("Label2"), "57.00");
    EXPECT_EQ(label("LblSumQty"), "83.00");

    // The spreadsheets of the item list and of the batch-wise list (every line here of no batch, the
    // opening stock's row) carry the same columns.
    for (const char *caption : {"Item Stock", "Item Stock (Batch wise)"}) {
        SCOPED_TRACE(caption);
        msg->clear();
        MdlKorvane::ExportRequest = "Y";
        runUnseen(caption, {{OpenKeys::Export, true},
                            {OpenKeys::OnlyTransacted, true},
                            {OpenKeys::AsOn, AsOn.toString("dd/MM/yyyy")}});
        ASSERT_EQ(msg->opened.size(), 1) << msg->texts().join("|").toStdString();
        const auto cells = readXlsxCells(msg->opened[0]);
        const QString purch = cells.at("F1") == "PurchQty" ? "F" : "G"; // after the batch column
        const QString sale = purch == "F" ? "G" : "H";
        EXPECT_EQ(cells.at(purch + "1"), "PurchQty");
        EXPECT_EQ(cells.at(sale + "1"), "SaleQty");
        auto row = [&](int r) {
            const QString n = QString::number(r);
            return (cells.at("C" + n) + ": " + cells.at("A" + n) + " = " + cells.at(purch + n) + " - " +
                    cells.at(sale + n))
                .toStdString();
        };
        EXPECT_EQ(row(4), "Crocin: 18 = 70 - 62"); // the opening stock of 10 aside
        EXPECT_EQ(row(5), "Dolo 650: 65 = 60 - -5");
    }
}

// The item list's opening stock column holds, for each row, the opening stock of every item row of its
// name in any letters (as its balance counts it), and none for a name whose item rows have none.
TEST_F(Form30Test, TheOpeningColumnCountsEveryItemRowOfTheNameInAnyLetters)
{
    item("Crocin", 10, 2.5);
    item("CROCIN", 5, 2.5);
    item("Dolo 650", QVariant(), 3);
    item("Zinc-10", 2.5, 1);
    item("zinc-10", 0.25, 1);
    for (const char *name : {"Crocin", "Dolo 650", "Zinc-10"})
        purch("P", name, 1, AsOn.addDays(-3), QVariant());

    runFromMenu("Item Stock");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(column("Text1"), (QStringList{"Crocin", "CROCIN", "Dolo 650", "Zinc-10", "zinc-10"}));
    EXPECT_EQ(column("TxtOpBal"), (QStringList{"15.00", "15.00", "", "2.75", "2.75"}));
    EXPECT_EQ(label("LblOpBal"), "35.50");
}

TEST_F(Form30Test, PageHeaderAndColumnHeadsOfBothLayouts)
{
    MdlKorvane::ShopTitle = "Shree Medicals";
    item("Crocin", 10, 2.5);
    const struct {
        const char *caption;
        const char *title;
        const char *extraHead; // batch or expiry column; empty for the per-item layout
    } cases[] = {
        {"Item Stock", "Item Stock", ""},
        {"Minimum Item Stock Level Statement", "Minimum Item Stock Level Statement", ""},
        {"Item Stock (Batch wise)", "Item Stock (Batch wise) ", "Batch No. "},
    };
    for (const auto &c : cases) {
        exec("UPDATE item SET min_stk = 20");
        runFromMenu(c.caption);
        ASSERT_EQ(reports->jobs.empty(), false) << c.caption;
        const ReportPage page = reports->last().document->page(0);
        EXPECT_EQ(page.item("LblCompName")->text(), "Shree Medicals");
        EXPECT_EQ(page.item("Label4")->text(), c.title);
        EXPECT_EQ(reports->last().title, QString(c.title).trimmed()); // the preview's window title
        EXPECT_EQ(page.item("Label7")->text(), "30/06/2026");
        EXPECT_EQ(page.item("Label6")->text(), "");
        EXPECT_EQ(page.item("Label8")->text(), "");
        EXPECT_EQ(page.item("Label11")->text(), "Item Description");
        EXPECT_EQ(page.item("Label15")->text(), "Balance (Unit)")
            << page.item("Label15")->text().toStdString();
        if (*c.extraHead) EXPECT_EQ(page.item("Label12")->text(), c.extraHead);
        EXPECT_TRUE(page.text().contains("Page 1 Of 1")) << page.text().toStdString();
        reports->clear();
    }
}

TEST_F(Form30Test, LinesAfterTheAsOnDateDoNotCount)
{
    item("Crocin", 10);
    const struct {
        const char *kind;
        bool purchase;
    } lines[] = {{"P", true}, {"R", true}, {"P", false}, {"R", false}};
    for (const auto &l : lines) {
        if (l.purchase)
            purch(l.kind, "Crocin", 3, AsOn.addDays(1));
        else
            sale(l.kind, "Crocin", 3, AsOn.addDays(1));
    }
    sale("P", "Crocin", 1, AsOn); // on the date itself: counts
    for (const char *caption : {"Item Stock", "Item Stock (Batch wise)"}) {
        runFromMenu(caption);
        ASSERT_EQ(reports->previews(), 1) << caption;
        EXPECT_EQ(column("TxtBalance"), QStringList{"9.00"}) << caption;
        reports->clear();
    }
}

TEST_F(Form30Test, ExpiryListTakesLinesWhoseExpiryFallsInTheWindowWhateverTheirDate)
{
    item("Crocin", 0, 1);
    purch("P", "Crocin", 10, AsOn.addDays(-100), 0, "B1", AsOn.addDays(30));
    purch("P", "Crocin", 20, AsOn.addDays(5), 0, "B2", AsOn.addDays(31));   // dated after: still counts
    purch("P", "Crocin", 40, AsOn.addDays(-10), 0, "B0", AsOn.addDays(-1)); // expired already
    sale("P", "Crocin", 4, AsOn.addDays(-1), "B1", AsOn.addDays(30));

    // Tablets: 10 packs of ten less 4 sold; 20 packs.
    const struct {
        int days;
        QStringList expiries;
        QStringList balances;
    } cases[] = {
        {30, {"30/07/2026"}, {"96.00"}},
        {60, {"30/07/2026", "31/07/2026"}, {"96.00", "200.00"}},
    };
    for (const auto &c : cases) {
        runFromMenu("Item Stock (Expiry Date wise)", AsOn, true, c.days);
        ASSERT_EQ(reports->previews(), 1) << c.days;
        EXPECT_EQ(reports->last().document->page(0).item("Label12")->text(), "Expiry Date ");
        EXPECT_EQ(column("TxtExtra"), c.expiries) << c.days;
        EXPECT_EQ(column("TxtBalance"), c.balances) << c.days;
        reports->clear();
    }
}

TEST_F(Form30Test, MinimumListKeepsMedicinesAtOrBelowTheirLevel)
{
    item("At level", 5, 0, 5);
    item("Above", 6, 0, 5);
    item("Below", 2, 0, 5);
    item("No level, none left", 0, 0, QVariant());
    item("No level, some left", 3, 0, QVariant());

    runFromMenu("Minimum Item Stock Level Statement", AsOn, false);
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(column("Text1"), (QStringList{"At level", "Below", "No level, none left"}));
    // The empty level was stored as 0 first.
    EXPECT_EQ(count("item", "min_stk IS NULL"), 0);

    reports->clear();
    runFromMenu("Minimum Item Stock Level Statement", AsOn, true);
    EXPECT_EQ(column("Text1"), (QStringList{"At level", "Below"}));
}

TEST_F(Form30Test, CleanUpWritesOnlyTheEmptyLevelsAndDeals)
{
    item("Empty level", 5, 0, QVariant());
    item("Zero level", 5, 0, 0);
    item("Level", 5, 0, 4);
    exec("UPDATE item SET min_stk = '0.00' WHERE item_nm = 'Level'"); // stored as the number 0
    exec("INSERT INTO WholeSale (dt, item_nm, qty, deal) VALUES ('2026-06-01', 'Empty deal', 1, NULL)");
    exec("INSERT INTO WholeSale (dt, item_nm, qty, deal) VALUES ('2026-06-01', 'Zero deal', 1, 0)");
    // Every row the clean-up writes is noted; a 0 already stored needs no write.
    exec("CREATE TEMP TABLE written (what TEXT)");
    exec("CREATE TEMP TRIGGER level_written AFTER UPDATE OF min_stk ON item BEGIN "
         "INSERT INTO written VALUES (new.item_nm); END");
    exec("CREATE TEMP TRIGGER deal_written AFTER UPDATE OF deal ON WholeSale BEGIN "
         "INSERT INTO written VALUES (new.item_nm); END");

    runFromMenu("Item Stock");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    QStringList written;
    QSqlQuery q = Sql::exec("SELECT what FROM written ORDER BY what");
    while (q.next())
        written << q.value(0).toString();
    EXPECT_EQ(written, (QStringList{"Empty deal", "Empty level"}));
    EXPECT_EQ(count("item", "min_stk = 0 AND typeof(min_stk) = 'integer'"), 3);
    EXPECT_EQ(count("WholeSale", "deal = 0"), 2);
}

TEST_F(Form30Test, StockListsSumTheLinesFromTheStockIndexes)
{
    // Without the stock indexes the lines are read straight through, never fetched one by one through a
    // narrower index.
    const struct {
        bool indexed;
        QStringList plan;
    } cases[] = {
        {true,
         {"SCAN purch USING COVERING INDEX ix_purch_stock", "SCAN sale USING COVERING INDEX ix_sale_stock"}},
        {false, {"SCAN purch", "SCAN sale"}},
    };
    for (const auto &c : cases) {
        if (!c.indexed) {
            exec("DROP INDEX ix_sale_stock");
            exec("DROP INDEX ix_purch_stock");
            exec("CREATE INDEX ix_sale_name ON sale (item_nm, batch_no)");
            exec("CREATE INDEX ix_purch_name ON purch (item_nm, batch_no)");
        }
        for (StockReportKind kind : {StockReportKind::ItemStock, StockReportKind::BatchWise,
                                     StockReportKind::ExpiryWise, StockReportKind::Minimum}) {
            QStringList plan;
            QSqlQuery q = Sql::exec(
                "EXPLAIN QUERY PLAN " + Form30::listStatement(kind, true),
                {{":asOnNext", "2026-07-01"}, {":winFrom", "2026-06-30"}, {":winNext", "2026-07-31"}});
            while (q.next()) {
                const QString step = q.value(3).toString();
                if (step.contains(" sale") || step.contains(" purch")) plan << step;
            }
            EXPECT_EQ(plan, c.plan) << int(kind) << " indexed " << c.indexed;
        }
    }
}

// "Only Transacted Items" lists every medicine (batch) that holds a stock, above or below zero: CETRIZINE,
// sold and never bought, stands at -10; a batch bought and sold out, a medicine with nothing at all, or
// bought and all sent back, is left out. The item, batch
// and minimum lists alike, from the kept stock as on the day, taking later lines away, and from the lines,
// the batch list also read in parts; the footers add up the rows listed.
TEST_F(Form30Test, OnlyTransactedListsEveryMedicineWithAStockAboveOrBelowZero)
{
    item("Plenty", 8, 1, QVariant(), "1");
    item("Zero", 0, 1, QVariant(), "1");
    item("Oversold", 1, 1, QVariant(), "1");
    sale("P", "Oversold", 3, AsOn.addDays(-3));
    item("CETRIZINE", QVariant(), 1, QVariant(), "1");
    sale("P", "CETRIZINE", 10, AsOn.addDays(-3), "C1");
    item("Sold out", QVariant(), 1, QVariant(), "1");
    purch("P", "Sold out", 5, AsOn.addDays(-5), 0, "S1");
    sale("P", "Sold out", 5, AsOn.addDays(-2), "S1");
    item("Sent back", QVariant(), 1, QVariant(), "1");
    purch("P", "Sent back", 4, AsOn.addDays(-5), 0, "R1");
    purch("R", "Sent back", 4, AsOn.addDays(-4), 0, "R1");
    item("Never stocked", QVariant(), 1, QVariant(), "1");
    // After the day: taken away again when the list is as on the day.
    sale("P", "Plenty", 2, AsOn.addDays(1));

    const struct {
        const char *caption, *rows, *total;
    } lists[] = {
        {"Item Stock", "CETRIZINE -10.00|Oversold -2.00|Plenty 8.00", "-4.00"},
        {"Item Stock (Batch wise)", "CETRIZINE C1 -10.00|Oversold  -2.00|Plenty  8.00", "-4.00"},
        {"Minimum Item Stock Level Statement", "CETRIZINE -10.00|Oversold -2.00", "-12.00"},
    };
    const int readInParts = Form30::ItemsReadInParts;
    enum Read { Kept, InParts, Lines };
    for (const Read read : {Kept, InParts, Lines}) {
        if (read == InParts) {
            if (PartedRead::threads() < 2) continue;
            Form30::ItemsReadInParts = 0;
        }
        if (read == Lines) {
            Form30::ItemsReadInParts = readInParts;
            exec("DROP TRIGGER tr_sale_batchstock_delete");
        }
        for (const auto &l : lists) {
            const std::string trace = std::string(l.caption) + " read " + std::to_string(read);
            reports->clear();
            msg->clear();
            runFromMenu(l.caption, AsOn, true);
            ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString() << trace;
            const QStringList names = column("Text1"), balances = column("TxtBalance");
            const QStringList extra =
                QString(l.caption) == "Item Stock (Batch wise)" ? column("TxtExtra") : QStringList();
            QStringList rows;
            for (qsizetype r = 0; r < names.size(); ++r)
                rows << (extra.isEmpty() ? names[r] + " " + balances.value(r)
                                         : names[r] + " " + extra.value(r) + " " + balances.value(r));
            EXPECT_EQ(rows.join("|").toStdString(), l.rows) << trace;
            EXPECT_EQ(label("LblSumQty").toStdString(), l.total) << trace;
        }
    }
    Form30::ItemsReadInParts = readInParts;

    // Unticked, every medicine of the master is listed, as ever.
    reports->clear();
    runFromMenu("Item Stock", AsOn, false);
    EXPECT_EQ(column("Text1"), (QStringList{"CETRIZINE", "Never stocked", "Oversold", "Plenty", "Sent back",
                                            "Sold out", "Zero"}));
    EXPECT_EQ(column("TxtBalance"), (QStringList{"-10.00", "", "-2.00", "8.00", "0.00", "0.00", "0.00"}));
}

TEST_F(Form30Test, NothingToListSaysSoWithoutAPage)
{
    item("Zero", 0);
    runFromMenu("Item Stock");
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "No any items to show.");
    EXPECT_EQ(msg->boxes[0].title, "Item Stock");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
    EXPECT_TRUE(reports->jobs.empty());
}

// "Export to Excel" ticked: the list goes to a sheet and the page follows; a list with nothing in it
// only says so, with no sheet.
TEST_F(Form30Test, ExportTickedWritesTheSheetBesideThePageButNotForAnEmptyList)
{
    item("Crocin", 10, 1);
    runFromMenu("Item Stock", AsOn, true, 0, true);
    waitForSheets();
    ASSERT_EQ(msg->opened.size(), 1) << msg->texts().join("|").toStdString();
    auto cells = readXlsxCells(msg->opened[0]);
    EXPECT_EQ(cells["C1"], "item_nm");
    EXPECT_EQ(cells["C4"], "Crocin");
    EXPECT_EQ(cells.count("C5"), 0u);
    ASSERT_EQ(reports->previews(), 1);
    EXPECT_EQ(column("Text1"), QStringList{"Crocin"});
    EXPECT_EQ(column("TxtOpBal"), QStringList{"10.00"});

    msg->clear();
    reports->clear();
    exec("UPDATE item SET ope_bal = 0");
    runFromMenu("Item Stock", AsOn, true, 0, true);
    QTest::qWait(50);
    EXPECT_EQ(msg->texts(), QStringList{"No any items to show."});
    EXPECT_TRUE(msg->opened.isEmpty());
    EXPECT_TRUE(reports->jobs.empty());
}

// With "Export to Excel" ticked the first page shows first and the spreadsheet follows it, still of
// every row of the list.
TEST_F(Form30Test, ThePageShowsBeforeTheSpreadsheetIsWritten)
{
    reports.reset();
    auto order = std::make_unique<OrderRecorder>(*msg);
    OrderRecorder *seen = order.get();
    reports = std::move(order);
    for (int i = 1; i <= 60; ++i)
        item(QString("Medicine %1").arg(i, 2, 10, QChar('0')), i, 1);

    runFromMenu("Item Stock", AsOn, true, 0, true);
    ASSERT_EQ(seen->sheetsBeforePreview, std::vector<int>{0}) << msg->texts().join("|").toStdString();
    waitForSheets();
    ASSERT_EQ(msg->opened.size(), 1);
    const auto cells = readXlsxCells(msg->opened[0]);
    EXPECT_EQ(cells.at("C1"), "item_nm");
    EXPECT_EQ(cells.at("C4"), "Medicine 01");
    EXPECT_EQ(cells.at("A4"), "1");
    EXPECT_EQ(cells.at("C63"), "Medicine 60");
    EXPECT_EQ(cells.at("A63"), "60");
    EXPECT_EQ(cells.count("C64"), 0u);
    EXPECT_EQ(reports->previews(), 1);
}

// A list that cannot be made (here a table it clears is missing) shows the error, opens nothing and
// gives the cursor back.
TEST_F(Form30Test, AFailedListOpensNothingAndGivesTheCursorBack)
{
    item("Crocin", 10);
    exec("DROP TABLE WholeSale");
    runFromMenu("Item Stock", AsOn, true, 0, true);
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(msg->opened.isEmpty());
    EXPECT_TRUE(reports->jobs.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Form30Test, AnUnknownCaptionRunsNoStatementAndDropsTheRequests)
{
    item("Crocin", 10);
    exec("UPDATE item SET min_stk = NULL");
    MdlKorvane::ExportRequest = "Y";
    runUnseen("Item stock", {{OpenKeys::Export, true}, {OpenKeys::AsOn, "30/06/2026"}});
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "This screen has no stock report called \"Item stock\".");
    EXPECT_TRUE(msg->opened.isEmpty());
    EXPECT_TRUE(MdlKorvane::ExportRequest.isEmpty());
    EXPECT_EQ(count("item", "min_stk IS NULL"), 1);
}

TEST_F(Form30Test, DashboardExportsWriteTheirSpreadsheetsWithoutShowingTheList)
{
    const QDate today = QDate::currentDate();
    // Tablets: Low 2 + 30, Enough 50 + 120.
    item("Low", 2, 10, 40);
    item("Enough", 50, 10, 40);
    purch("P", "Enough", 12, today.addDays(-3), 0, "E1", today.addDays(20));
    purch("P", "Low", 3, today.addDays(-3), 0, "L1", today.addDays(100));

    // F3: the minimum stock list, as the dashboard asks for it.
    MdlKorvane::ExportRequest = "Y";
    runUnseen("Minimum Item Stock Level Statement", {{OpenKeys::Export, true},
                                                     {OpenKeys::OnlyTransacted, true},
                                                     {OpenKeys::AsOn, today.toString("dd/MM/yyyy")},
                                                     {OpenKeys::ExpiryDays, 30}});
    ASSERT_EQ(msg->opened.size(), 1) << msg->texts().join("|").toStdString();
    EXPECT_TRUE(reports->jobs.empty());
    EXPECT_FALSE(Form30::instance()->isVisible());
    EXPECT_TRUE(MdlKorvane::ExportRequest.isEmpty());
    auto cells = readXlsxCells(msg->opened[0]);
    const char *heads[] = {"aqty", "StockValue", "item_nm", "p_rate", "pack", "PurchQty", "SaleQty"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cells[QString(QChar('A' + c)) + "1"], heads[c]);
    EXPECT_EQ(cells["A4"], "32");
    EXPECT_EQ(cells["B4"], "32");
    EXPECT_EQ(cells["C4"], "Low");
    EXPECT_EQ(cells.count("C5"), 0u);

    // F2: the expiry list with the window the setup chose (the opening stock has no expiry date).
    msg->clear();
    exec("UPDATE item SET ope_bal = 0");
    MdlKorvane::ExportRequest = "Y";
    runUnseen("Item Stock (Expiry Date wise)", {{OpenKeys::Export, true},
                                                {OpenKeys::OnlyTransacted, true},
                                                {OpenKeys::AsOn, today.toString("dd/MM/yyyy")},
                                                {OpenKeys::ExpiryDays, 30}});
    ASSERT_EQ(msg->opened.size(), 1);
    cells = readXlsxCells(msg->opened[0]);
    EXPECT_EQ(cells["F1"], "expiry_Dt");
    EXPECT_EQ(cells["C4"], "Enough");
    EXPECT_EQ(cells["A4"], "120");
    EXPECT_EQ(cells.count("C5"), 0u);
    EXPECT_TRUE(reports->jobs.empty());
}

TEST_F(Form30Test, ExportWithNothingToListStillWritesTheHeadings)
{
    item("Zero", 0);
    MdlKorvane::ExportRequest = "Y";
    runUnseen("Item Stock",
              {{OpenKeys::Export, true}, {OpenKeys::OnlyTransacted, true}, {OpenKeys::AsOn, "30/06/2026"}});
    ASSERT_EQ(msg->opened.size(), 1);
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(readXlsxCells(msg->opened[0])["C1"], "item_nm");
}

TEST_F(Form30Test, TickerRunRebuildsTheTickerTextUnseen)
{
    item("Azee", 2.5);
    item("Crocin", 10);
    sale("P", "Crocin", 4, QDate::currentDate());
    item("Gone", 0);
    MdlKorvane::TickerText = "old text";

    runUnseen("Item Stock", {{OpenKeys::Ticker, true},
                             {OpenKeys::OnlyTransacted, true},
                             {OpenKeys::AsOn, QDate::currentDate().toString("dd/MM/yyyy")}});

    EXPECT_EQ(MdlKorvane::TickerText, "Azee Qty. - 2.5, Crocin Qty. - 6, ");
    EXPECT_TRUE(MdlKorvane::TickerRequest.isEmpty());
    EXPECT_TRUE(reports->jobs.empty());
    EXPECT_TRUE(msg->opened.isEmpty());
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_FALSE(Form30::instance()->isVisible());

    // The expiry list for the ticker, with the window it asks for (the opening stock has no expiry date).
    exec("UPDATE item SET ope_bal = 0");
    purch("P", "Crocin", 5, QDate::currentDate(), 0, "C9", QDate::currentDate().addDays(45));
    runUnseen("Item Stock (Expiry Date wise)", {{OpenKeys::Ticker, true},
                                                {OpenKeys::OnlyTransacted, true},
                                                {OpenKeys::AsOn, QDate::currentDate().toString("dd/MM/yyyy")},
                                                {OpenKeys::ExpiryOptions, true},
                                                {OpenKeys::ExpiryDays, 60}});
    EXPECT_EQ(MdlKorvane::TickerText, "Crocin Qty. - 50, ");
}

// The opening stock counts for the medicine, not for a batch: a row of no batch (whatever batch the item
// master names), so the rows add up to the medicine's stock.
TEST_F(Form30Test, BatchListShowsTheOpeningStockInARowOfNoBatch)
{
    item("Crocin", 10, 1);
    exec("UPDATE item SET batch_no = 'B1'");
    purch("P", "Crocin", 5, AsOn, 0, "B1");
    purch("P", "Crocin", 7, AsOn, 0, "B2");
    sale("P", "Crocin", 2, AsOn, "B2");
    runFromMenu("Item Stock (Batch wise)");
    EXPECT_EQ(column("TxtExtra"), (QStringList{"", "B1", "B2"}));
    EXPECT_EQ(column("TxtBalance"), (QStringList{"10.00", "50.00", "68.00"}));
    EXPECT_EQ(label("LblSumQty"), "128.00");
}

TEST_F(Form30Test, AFailedRunLeavesNoRequestBehind)
{
    item("Crocin", 10);
    exec("DROP TABLE WholeSale");
    MdlKorvane::ExportRequest = "Y";
    runUnseen("Item Stock", {{OpenKeys::Export, true}, {OpenKeys::AsOn, "30/06/2026"}});
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(msg->opened.isEmpty());
    EXPECT_TRUE(MdlKorvane::ExportRequest.isEmpty());
}

namespace
{

using Source = StockLines::Source;

// Every row of a list statement as text, in the order the statement gives them.
QStringList listRows(StockReportKind kind, bool onlyTransacted, Source source, const QDate &asOn)
{
    QStringList out;
    QSqlQuery q = Sql::exec(Form30::listStatement(kind, onlyTransacted, source),
                            {{":asOnNext", asOn.addDays(1).toString(Qt::ISODate)}});
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << q.record().fieldName(c) + "=" + (q.isNull(c) ? QString("NULL") : q.value(c).toString());
        out << cells.join(' ');
    }
    return out;
}

Source chosen(const QDate &asOn)
{
    return StockLines::sourceAsOn({{":asOnNext", asOn.addDays(1).toString(Qt::ISODate)}});
}

class KeptStockTest : public Form30Test
{
  protected:
    // Every list as on the day gives, from the chosen source, the rows the lines themselves give.
    void expectListsAsFromTheLines(const QDate &asOn, Source expected, const std::string &when)
    {
        ASSERT_EQ(int(chosen(asOn)), int(expected)) << when;
        for (StockReportKind kind :
             {StockReportKind::ItemStock, StockReportKind::BatchWise, StockReportKind::Minimum})
            for (bool onlyTransacted : {true, false}) {
                const QStringList fromLines = listRows(kind, onlyTransacted, Source::Lines, asOn);
                EXPECT_FALSE(fromLines.isEmpty() && onlyTransacted == false) << when;
                EXPECT_EQ(listRows(kind, onlyTransacted, expected, asOn).join('\n').toStdString(),
                          fromLines.join('\n').toStdString())
                    << when << " kind " << int(kind) << " only transacted " << onlyTransacted;
            }
    }
    void shop()
    {
        item("Crocin", 10, 2, 1000); // at or below its level in tablets: on the minimum list
        item("Dolo", QVariant(), 3, 5);
        item("Empty", 4, 1, 0);
        exec("UPDATE item SET batch_no = 'B1' WHERE item_nm = 'Crocin'");
        purch("P", "Crocin", 20, AsOn.addDays(-30), 2, "B1");
        purch("P", "crocin", 6.5, AsOn.addDays(-20), QVariant(), "b1"); // the same batch in other letters
        purch("P", "Crocin", 8, AsOn.addDays(-10), 1);                  // no batch
        purch("R", "Crocin", 3, AsOn.addDays(-5), 1, "B1");             // a return takes its free goods back
        purch("S", "Crocin", 4, AsOn.addDays(-5), 0, "B1");             // samples do not count
        purch("P", "Dolo", 12, AsOn.addDays(-3), 0, "D1");
        sale("P", "Crocin", 2.5, AsOn.addDays(-2), "B1");
        sale("R", "Crocin", 1, AsOn.addDays(-1), "B1");
        sale("E", "Crocin", 9, AsOn.addDays(-1), "B1"); // estimates do not count
        sale("S", "Dolo", 3, AsOn.addDays(-1), "D1");   // packs sold wholesale
        sale("P", "Dolo", 1, AsOn, "D1");
        exec("INSERT INTO sale (doc_no, dt, EntryType, item_nm, qty, batch_no) VALUES ('9', ?, 'P', 'Dolo', "
             "NULL, "
             "'D2')",
             {iso(AsOn)}); // a line without a quantity
        // Batches whose order as text differs from their order in any letter case.
        purch("P", "Dolo", 5, AsOn.addDays(-4), 0, "a7");
        purch("P", "Dolo", 4, AsOn.addDays(-4), 0, "B8");
        // A second item row of the same name in other letters, with an opening stock: each row lists the
        // medicine's batches, and its row of no batch the opening stock of both.
        item("DOLO", 2, 4, 0);
    }
};

} // namespace

TEST_F(KeptStockTest, ListsFromTheKeptStockMatchTheLinesThroughEveryKindOfWrite)
{
    shop();
    expectListsAsFromTheLines(AsOn, Source::Kept, "as made");
    const struct {
        const char *what;
        const char *sql;
    } writes[] = {
        {"a quantity changed", "UPDATE sale SET qty = 4.25 WHERE EntryType = 'P' AND item_nm = 'Crocin'"},
        {"free goods changed", "UPDATE purch SET deal = 5 WHERE qty = 20"},
        {"a line moved to another medicine and batch",
         "UPDATE purch SET item_nm = 'Dolo', batch_no = 'D1' WHERE qty = 8"},
        {"a kind changed", "UPDATE sale SET EntryType = 'R' WHERE EntryType = 'E'"},
        {"a quantity emptied and another filled",
         "UPDATE sale SET qty = CASE WHEN qty IS NULL THEN 2 ELSE NULL END WHERE item_nm = 'Dolo' AND "
         "EntryType = 'P'"},
        {"amounts recomputed (not kept)", "UPDATE sale SET amt = 99, net_amt = 99"},
        {"a bill deleted", "DELETE FROM purch WHERE EntryType = 'R'"},
        {"every line of a batch deleted", "DELETE FROM sale WHERE batch_no = 'D2'"},
    };
    for (const auto &w : writes) {
        exec(w.sql);
        expectListsAsFromTheLines(AsOn, Source::Kept, w.what);
    }
}

TEST_F(KeptStockTest, ADayBeforeTheLastLinesTakesThoseLinesAwayOrSumsTheLinesWhenTheyAreMany)
{
    shop();
    exec("INSERT INTO purch (doc_no, dt, EntryType, item_nm, qty, deal, batch_no) VALUES ('U', NULL, 'P', "
         "'Crocin', 7, 1, 'B1')"); // undated: never counts as on a day
    // One batch sold from two expiry dates: a later line is taken from its own expiry's kept row only.
    exec("INSERT INTO purch (doc_no, dt, EntryType, item_nm, qty, batch_no, expiry_dt, pack) VALUES "
         "('X', ?, 'P', 'Dolo', 10, 'D1', '2027-01-31', '10'), ('X', ?, 'P', 'Dolo', 6, 'D1', '2027-06-30', "
         "'10')",
         {iso(AsOn.addDays(-30)), iso(AsOn.addDays(-30))});
    exec("INSERT INTO sale (doc_no, dt, EntryType, item_nm, qty, batch_no, expiry_dt, pack) VALUES "
         "('Y', ?, 'P', 'Dolo', 2, 'D1', '2027-06-30', '10'), ('Z', ?, 'P', 'Dolo', 4, 'D1', '2027-01-31', "
         "'10')",
         {iso(AsOn.addDays(-6)), iso(AsOn.addDays(-1))});
    for (int back : {0, 1, 2, 4, 10, 40}) {
        const QDate day = AsOn.addDays(-back);
        expectListsAsFromTheLines(day, Source::KeptLessLater, "as on " + std::to_string(back) + " days back");
    }

    // Past the limit of lines to take away, the lines are summed.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i <= ?) INSERT INTO sale "
         "(doc_no, "
         "dt, EntryType, item_nm, qty, batch_no) SELECT 'F', ?, 'P', 'Dolo', 1, 'D1' FROM n",
         {StockLines::MaxLaterLines, iso(AsOn.addDays(5))});
    EXPECT_EQ(int(chosen(AsOn)), int(Source::Lines));
    EXPECT_EQ(int(chosen(AsOn.addDays(5))), int(Source::KeptLessLater)); // the undated purchase alone
}

TEST_F(KeptStockTest, AKeptStockMissingATriggerIsNotReadAndIsMadeAgainFromTheLines)
{
    shop();
    exec("DROP TRIGGER tr_sale_batchstock_delete");
    EXPECT_FALSE(Schema::batchStockKept());
    EXPECT_EQ(int(chosen(AsOn)), int(Source::Lines));
    exec("DELETE FROM sale WHERE EntryType = 'R'"); // unseen by the kept stock

    // What every sign-in does after the upgrade steps.
    Schema::ensureIndexes();
    EXPECT_TRUE(Schema::batchStockKept());
    expectListsAsFromTheLines(AsOn, Source::Kept, "made again");

    // A database from before the kept stock: its lines are summed once when it is made.
    for (const char *t :
         {"tr_sale_batchstock_insert", "tr_sale_batchstock_delete", "tr_sale_batchstock_update",
          "tr_purch_batchstock_insert", "tr_purch_batchstock_delete", "tr_purch_batchstock_update"})
        exec(QString("DROP TRIGGER %1").arg(t));
    exec("DROP TABLE BatchStock");
    sale("P", "Crocin", 1.5, AsOn, "B1");
    purch("P", "Empty", 3, AsOn, 1, "E1");
    Schema::ensureIndexes();
    expectListsAsFromTheLines(AsOn, Source::Kept, "first made");
}

// The batch list reads each medicine's kept rows through ix_batchstock from the item master, so its
// groups need no sort and no look-up of their medicine: the one sort left is the list's order.
TEST_F(KeptStockTest, TheBatchListReadsTheKeptStockThroughItsIndexPerMedicine)
{
    for (Source source : {Source::Kept, Source::KeptLessLater}) {
        QStringList plan;
        QSqlQuery q =
            Sql::exec("EXPLAIN QUERY PLAN " + Form30::listStatement(StockReportKind::BatchWise, true, source),
                      {{":asOnNext", "2026-07-01"}});
        while (q.next())
            plan << q.value(3).toString();
        const QString all = plan.join('\n');
        EXPECT_TRUE(plan.contains("SEARCH k USING COVERING INDEX ix_batchstock (item_nm=? AND batch_no>?)"))
            << all.toStdString();
        EXPECT_FALSE(all.contains("SCAN BatchStock") || all.contains("SCAN k")) << all.toStdString();
        EXPECT_EQ(all.count("USE TEMP B-TREE"), 1 + (source == Source::KeptLessLater)) << all.toStdString();
        EXPECT_TRUE(all.contains("USE TEMP B-TREE FOR ORDER BY")) << all.toStdString();
    }
}

// A shop of many medicines reads the batch list in parts, by ranges of the medicines' names on threads of
// their own: the rows are those of the one statement, in its order, with a medicine's item rows in other
// letters and batches at the ranges' ends, as on a day whose later lines are taken away too; the pages the
// operator gets are the same.
TEST_F(KeptStockTest, TheBatchListReadInPartsIsTheListOfTheOneStatement)
{
    if (PartedRead::threads() < 2) GTEST_SKIP() << "a machine of one core reads every list whole";
    shop();
    for (int i = 0; i < 40; ++i) {
        const QString name = QString("Med %1").arg(i, 2, 10, QChar('0'));
        item(name, i % 3, 2);
        if (i % 5 == 0) item(name.toUpper(), 1, 3); // a second item row of the name in other letters
        purch("P", i % 2 ? name.toLower() : name, 5 + i, AsOn.addDays(-i), 1, "B" + QString::number(i % 4));
        purch("P", name, 3, AsOn.addDays(-i), 0, "a" + QString::number(i % 3));
        sale("P", name, 2, AsOn.addDays(-(i / 2)), "B" + QString::number(i % 4));
    }
    const int readInParts = Form30::ItemsReadInParts;
    auto pages = [&](int itemsReadInParts, const QDate &day) {
        Form30::ItemsReadInParts = itemsReadInParts;
        runFromMenu("Item Stock (Batch wise)", day);
        QStringList out;
        for (const char *field : {"Text1", "TxtExtra", "TxtBalance", "TxtRate", "TxtValue"})
            out << column(field).join('|');
        return out << label("LblSumQty") << label("LblStockValue");
    };
    for (int back : {0, 3, 25}) {
        const QDate day = AsOn.addDays(-back);
        const Sql::Binds binds{{":asOnNext", day.addDays(1).toString(Qt::ISODate)}};
        const Source source = chosen(day);
        ASSERT_NE(int(source), int(Source::Lines)) << back;
        Form30::ItemsReadInParts = 0;
        const std::optional<ReportRows> parted = Form30::batchesInParts(source, binds);
        ASSERT_TRUE(parted.has_value()) << back;
        QSqlQuery whole = Sql::exec(Form30::listStatement(StockReportKind::BatchWise, true, source), binds);
        const ReportRows expected = ReportRows::fromQuery(whole);
        ASSERT_GT(expected.size(), 50) << back;
        EXPECT_EQ(parted->columns(), expected.columns());
        ASSERT_EQ(parted->size(), expected.size()) << back;
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < expected.columns().size(); ++c)
                ASSERT_EQ(parted->value(r, c), expected.value(r, c))
                    << back << " row " << r << " column " << c;
        EXPECT_EQ(pages(0, day), pages(INT_MAX, day)) << back;
    }
    Form30::ItemsReadInParts = readInParts;
}
