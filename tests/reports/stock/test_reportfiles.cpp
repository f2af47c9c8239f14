#include "stockfixture.h"

#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/stock/frmitemmovement.h"
#include "reports/stock/frmpricecompairision.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace
{
class ReportFileTest : public StockReportTest
{
  protected:
    template <class Screen> Screen *run(const QString &from, const QString &to)
    {
        Screen *f = Screen::instance();
        activate(f);
        for (const char *name : {"Text1", "Text2"}) {
            auto *box = f->template findChild<MaskedBox *>(name);
            box->clear();
            box->setFocus();
            box->setCursorPosition(0);
            QTest::keyClicks(box, QString(name == QLatin1String("Text1") ? from : to).remove('/'));
        }
        QTest::mouseClick(f->template findChild<QPushButton *>("Command1"), Qt::LeftButton);
        return f;
    }
    void buy(const QString &supplier, const QString &item, const QString &kind, double rate,
             const QString &dt, const QString &pack = "10", double mrp = 30)
    {
        exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, item_nm, qty, rate, pack, mrp) VALUES ('1', "
             "?, ?, ?, ?, 1, "
             "?, ?, ?)",
             {dt, supplier, kind, item, rate, pack, mrp});
    }
    void sell(const QString &docNo, const QString &dt, const QString &item, double qty,
              const QString &kind = "P")
    {
        // Kind "S" is the wholesale screen's line, every other kind the counter's.
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, qty, SaleKind) "
             "VALUES (?, ?, ?, 'Cash', ?, ?, ?)",
             {docNo, dt, kind, item, qty, kind == "S" ? "Wholesale" : "Retail"});
    }
};
} // namespace

TEST_F(ReportFileTest, PriceComparisonKeepsEachSuppliersPacksMrpsAndRatesOfThePeriod)
{
    MdlKorvane::ShopTitle = "Shree Medicals";
    exec("INSERT INTO item (item_nm, pack) VALUES ('Azee', '1X3'), ('Crocin', '10')");
    buy("Mehta Pharma", "Crocin", "P", 20, "2026-03-01");
    buy("Mehta Pharma", "Crocin", "P", 20, "2026-03-05");   // the same price again: one row
    buy("Mehta Pharma", "Crocin", "P", 21, "2026-03-03");   // another rate: its own row
    buy("Alpha Agencies", "Crocin", "R", 19, "2026-03-02"); // a return's rate is listed too
    buy("Alpha Agencies", "Azee", "S", 0, "2026-03-02");    // and a sample's
    buy("Alpha Agencies", "Crocin", "P", 5, "2026-03-06");  // after the period

    run<FrmPriceCompairision>("01/03/2026", "05/03/2026");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(count("TempPriceComp"), 4);
    EXPECT_EQ(column("TxtItem"), (QStringList{"Azee", "Crocin", "Crocin", "Crocin"}));
    EXPECT_EQ(column("TxtRate"), (QStringList{"0.00", "19.00", "20.00", "21.00"}));
    EXPECT_EQ(reports->last().document->page(0).item("LblShop")->text(), "Shree Medicals");

    // A medicine picked in the list narrows the next run to it.
    FrmPriceCompairision *f = FrmPriceCompairision::instance();
    f->Dc3Item->setBoundText("Azee");
    reports->clear();
    run<FrmPriceCompairision>("01/03/2026", "05/03/2026");
    EXPECT_EQ(count("TempPriceComp"), 1);
    EXPECT_EQ(column("TxtItem"), QStringList{"Azee"});
}

TEST_F(ReportFileTest, PriceComparisonOfAnEmptyPeriodOpensAnEmptyReport)
{
    buy("Mehta Pharma", "Crocin", "P", 20, "2026-03-01");
    run<FrmPriceCompairision>("01/04/2026", "30/04/2026");
    EXPECT_TRUE(msg->boxes.empty());
    ASSERT_EQ(reports->previews(), 1);
    EXPECT_EQ(count("TempPriceComp"), 0);
    EXPECT_TRUE(column("TxtItem").isEmpty());
}

TEST_F(ReportFileTest, ItemMovementMarksFastSlowAndNoMovementByItsStatedRule)
{
    MdlKorvane::ShopTitle = "Shree Medicals";
    const char *names[] = {"A1", "B2", "C3", "D4", "E5", "F6", "G7"};
    for (const char *n : names)
        exec("INSERT INTO item (item_nm) VALUES (?)", {n});
    // Six medicines sold in the period: the top fifth (two) move fast.
    sell("1", "2026-04-05", "C3", 50);
    sell("2", "2026-04-30", "C3", 10);
    sell("3", "2026-04-10", "E5", 40);
    sell("3", "2026-04-10", "A1", 5);
    sell("4", "2026-04-11", "B2", 4);
    sell("5", "2026-04-12", "D4", 3);
    sell("6", "2026-04-12", "F6", 1, "S");
    // Not counted: estimates, returns, sales outside the period.
    sell("7", "2026-04-12", "G7", 90, "E");
    sell("8", "2026-04-12", "G7", 90, "R");
    sell("9", "2026-05-01", "G7", 90);
    sell("10", "2026-03-01", "G7", 90);

    run<FrmItemMovement>("05/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(reports->last().title, "Item Movement");
    EXPECT_EQ(column("TxtItem"), (QStringList{"C3", "E5", "A1", "B2", "D4", "F6", "G7"}));
    EXPECT_EQ(column("TxtMovement"), (QStringList{"Fast moving", "Fast moving", "Slow moving", "Slow moving",
                                                  "Slow moving", "Slow moving", "No movement"}));
    EXPECT_EQ(column("TxtQty"), (QStringList{"60.00", "40.00", "5.00", "4.00", "3.00", "1.00", "0.00"}));
    EXPECT_EQ(column("TxtBills"), (QStringList{"2", "1", "1", "1", "1", "1", "0"}));
    EXPECT_EQ(column("TxtLast"), (QStringList{"30/04/2026", "10/04/2026", "10/04/2026", "11/04/2026",
                                              "12/04/2026", "12/04/2026", "01/03/2026"}));
    const ReportPage page = reports->last().document->page(0);
    EXPECT_EQ(page.item("LblFrom")->text(), "05/04/2026");
    EXPECT_EQ(page.item("LblTo")->text(), "30/04/2026");
    EXPECT_EQ(page.item("LblShop")->text(), "Shree Medicals");
    EXPECT_TRUE(reports->last().document->page(0).text().contains("the top fifth by quantity sold"));
}

// Quantities sold are loose units, whichever book sold them: 15 tablets at the counter, 2 strips of 10 on
// the wholesale screen and a strip on the oldest wholesale table are 45 tablets, more than the 40 tablets
// of the other medicine, whose estimate made on the sale screen (type "Estimate") sold nothing.
TEST_F(ReportFileTest, ItemMovementRanksByLooseUnitsSoldAndNeverByEstimates)
{
    exec("INSERT INTO item (item_nm, pack) VALUES ('Strips', '1X10'), ('Tablets', '1X10')");
    sell("1", "2026-04-05", "Strips", 15);
    sell("2", "2026-04-06", "Strips", 2, "S");
    exec("INSERT INTO WholeSale (doc_no, dt, entrytype, item_nm, qty, deal, pack) "
         "VALUES ('2', '2026-04-07', 'P', 'Strips', 1, 0, '1X10')");
    sell("3", "2026-04-05", "Tablets", 40);
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, qty, SaleKind) "
         "VALUES ('4', '2026-04-08', 'P', 'Estimate', 'Tablets', 100, 'Retail')");

    run<FrmItemMovement>("01/04/2026", "30/04/2026");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(column("TxtItem"), (QStringList{"Strips", "Tablets"}));
    EXPECT_EQ(column("TxtQty"), (QStringList{"45.00", "40.00"}));
    EXPECT_EQ(column("TxtMovement"), (QStringList{"Fast moving", "Slow moving"}));
    // A bill of each book, though two share a number.
    EXPECT_EQ(column("TxtBills"), (QStringList{"3", "1"}));
    // The estimate is no last sale either.
    EXPECT_EQ(column("TxtLast"), (QStringList{"07/04/2026", "05/04/2026"}));
}

// An estimate typed in another letter case, by its kind ("e") or its bill's type ("estimate"), is no
// sale either: neither its quantity nor its date counts.
TEST_F(ReportFileTest, ItemMovementLeavesOutEstimatesInAnyLetterCase)
{
    exec("INSERT INTO item (item_nm) VALUES ('Tablets')");
    sell("1", "2026-04-05", "Tablets", 40);
    const struct {
        const char *kind, *type;
    } estimates[] = {{"e", "Cash"}, {"P", "estimate"}};
    for (const auto &e : estimates) {
        SCOPED_TRACE(std::string(e.kind) + " " + e.type);
        exec("DELETE FROM sale WHERE doc_no = '2'");
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, qty, SaleKind) "
             "VALUES ('2', '2026-04-08', ?, ?, 'Tablets', 100, 'Retail')",
             {e.kind, e.type});
        reports->clear();

        run<FrmItemMovement>("01/04/2026", "30/04/2026");

        ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
        EXPECT_EQ(column("TxtQty"), QStringList{"40.00"});
        EXPECT_EQ(column("TxtBills"), QStringList{"1"});
        EXPECT_EQ(column("TxtLast"), QStringList{"05/04/2026"});
    }
}

TEST_F(ReportFileTest, ItemMovementCountsTiesAtTheFastCutAsFast)
{
    // The top fifth by rank: medicines that tie with the last place of the fifth share its rank.
    const struct {
        std::vector<double> sold; // A, B, C, ... in the period
        QStringList fast;
    } cases[] = {
        {{50, 50, 40, 40, 10}, {"A", "B"}},              // one place; the two at 50 share it
        {{30, 20, 20, 20, 10, 5}, {"A", "B", "C", "D"}}, // two places; 20 is the second, three times over
        {{7}, {"A"}},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1}, {"A", "B", "C"}},
    };
    for (const auto &c : cases) {
        exec("DELETE FROM item");
        exec("DELETE FROM sale");
        reports->clear();
        for (size_t i = 0; i < c.sold.size(); ++i) {
            const QString name(QChar('A' + int(i)));
            exec("INSERT INTO item (item_nm) VALUES (?)", {name});
            sell(QString::number(i + 1), "2026-04-10", name, c.sold[i]);
        }
        exec("INSERT INTO item (item_nm) VALUES ('Z unsold')");

        run<FrmItemMovement>("01/04/2026", "30/04/2026");

        ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
        const QStringList items = column("TxtItem");
        const QStringList marks = column("TxtMovement");
        QStringList fast;
        for (int i = 0; i < items.size(); ++i)
            if (marks[i] == "Fast moving") fast << items[i];
        EXPECT_EQ(fast, c.fast) << c.sold.size();
        EXPECT_EQ(marks.count("No movement"), 1);
        EXPECT_EQ(marks.count("Slow moving"), int(c.sold.size()) - int(c.fast.size()));
    }
}

TEST_F(ReportFileTest, ReportFileScreensRefuseAPeriodThatIsNoPeriod)
{
    run<FrmItemMovement>("31/02/2026", "30/04/2026");
    run<FrmPriceCompairision>("01/04/2026", "");
    EXPECT_EQ(msg->texts(), (QStringList{"Enter period.", "Enter period."}));
    EXPECT_EQ(msg->boxes[0].title, "Item Movement");
    EXPECT_EQ(msg->boxes[1].title, "Price Comparisons ");
    EXPECT_TRUE(reports->jobs.empty());
    EXPECT_FALSE(Sql::tableExists("TempPriceComp"));
}

// A run that fails half way (here the lines' table is missing) shows the procedure's error and opens
// nothing; the comparison keeps the rows of its last good run.
TEST_F(ReportFileTest, AFailedRunOpensNothingAndTheComparisonKeepsItsLastRows)
{
    buy("Mehta Pharma", "Crocin", "P", 20, "2026-03-01");
    run<FrmPriceCompairision>("01/03/2026", "31/03/2026");
    ASSERT_EQ(reports->previews(), 1);
    reports->clear();

    exec("DROP TABLE purch");
    run<FrmPriceCompairision>("01/03/2026", "31/03/2026");
    exec("DROP TABLE sale");
    run<FrmItemMovement>("01/03/2026", "31/03/2026");

    ASSERT_EQ(msg->boxes.size(), 2u);
    for (const auto &box : msg->boxes) {
        EXPECT_EQ(box.icon, Msg::Icon::Critical);
        EXPECT_TRUE(box.text.contains("Command1_Click")) << box.text.toStdString();
    }
    EXPECT_TRUE(reports->jobs.empty());
    EXPECT_EQ(count("TempPriceComp"), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
