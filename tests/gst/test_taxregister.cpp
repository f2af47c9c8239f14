#include "gsttest.h"

#include "core/numbers.h"
#include "core/sql.h"
#include "gst/frmgstrb2cs.h"
#include "gst/frmgstreport.h"
#include "gst/frmtax.h"
#include "platform/ui/screens.h"

#include <QApplication>

namespace
{
const QString Register =
    QStringLiteral("SELECT dt, emp_id, doc_no, BillKind, st_per, stamt1, sumamt, TotalAmt "
                   "FROM GSTReport ORDER BY dt, doc_no");

class TaxRegisterTest : public GstTest
{
  protected:
    void SetUp() override
    {
        GstTest::SetUp();
        exec("INSERT INTO compmaster (compname) VALUES ('Shree Medicals')");
        // Purchases: a bill on the first day, a return, a discounted bill on the last day; a line at
        // another rate and lines just outside the period.
        purch({"P1", "2026-04-01", "Mehta Pharma", 12, 100, 12});
        purch({"P1", "2026-04-01", "Mehta Pharma", 12, 50, 6});
        purch({"P1", "2026-04-01", "Mehta Pharma", 5, 40, 2});
        purch({"PR1", "2026-04-15", "Mehta Pharma", 12, 50, 6, "R"});
        purch({"P2", "2026-04-30", "Alpha Agencies", 12, 200, 21.6, "P", 20});
        purch({"P0", "2026-03-31", "Mehta Pharma", 12, 999, 99});
        purch({"P3", "2026-05-01", "Mehta Pharma", 12, 999, 99});
        // Retail: the tax is inside the amount; estimates of both kinds are no sale, a return is a
        // credit note.
        retail({"1", "2026-04-01", "Ramesh", 12, 112, 12});
        retail({"1", "2026-04-01", "Ramesh", 12, 56, 6});
        retail({"2", "2026-04-30", "Sunita", 12, 224, 24});
        retail({"3", "2026-04-10", "Ramesh", 12, 500, 50, "E"});
        retail({"4", "2026-04-11", "Ramesh", 12, 500, 50, "P", 0, "Estimate"});
        retail({"5", "2026-04-15", "Ramesh", 12, 56, 6, "R", 0, "Return"});
        retail({"6", "2026-05-01", "Ramesh", 12, 999, 99});
        // Wholesale: the live screen's lines in sale and the older table.
        wholesale({"W1", "2026-04-01", "City Chemist", 12, 100, 12, "S"}, 224);
        wholesale({"W1", "2026-04-01", "City Chemist", 12, 100, 12, "S"}, 224);
        wholesale({"W2", "2026-04-20", "City Chemist", 12, 100, 12, "R"}, 112);
        wholesale({"W3", "2026-04-21", "City Chemist", 5, 100, 5, "S"}, 105);
        olderWholesale({"O1", "2026-04-30", "City Chemist", 12, 200, 24});
    }

    FrmGstReport *run(const QString &caption, const QString &from, const QString &to, const QString &rate)
    {
        Screens::open("FrmGstReport", OpenArgs{caption});
        FrmGstReport *f = FrmGstReport::instance();
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        typeText(f, "TxtStPer", rate);
        press(f);
        return f;
    }

    // The rows of a purchase register run to its end, which a refused or failed run must leave alone.
    QStringList lastGoodRegister()
    {
        run("Tax Report (Purchase)", "01/04/2026", "30/04/2026", "12");
        reports->clear();
        return rows(Register);
    }
};
} // namespace

TEST_F(TaxRegisterTest, EachRegisterSumsItsBillsWithBothEndsOfThePeriod)
{
    const struct {
        const char *caption;
        QStringList rows;
        QStringList bills;
    } cases[] = {
        {"Tax Report (Purchase)",
         {"2026-04-01|Mehta Pharma|P1||12|18|150|168", "2026-04-15|Mehta Pharma|PR1|Return|12|-6|-50|-56",
          "2026-04-30|Alpha Agencies|P2||12|21.6|180|201.6"},
         {"P1", "PR1", "P2"}},
        {"Tax Report (Retail Sale)",
         {"2026-04-01|Ramesh|1||12|18|150|168", "2026-04-15|Ramesh|5|Return|12|-6|-50|-56",
          "2026-04-30|Sunita|2||12|24|200|224"},
         {"1", "5", "2"}},
        {"Tax Report (Whole Sale)",
         {"2026-04-01|City Chemist|W1||12|24|200|224", "2026-04-20|City Chemist|W2|Return|12|-12|-100|-112",
          "2026-04-30|City Chemist|O1||12|24|200|224"},
         {"W1", "W2", "O1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        reports->clear();
        FrmGstReport *f = run(c.caption, "01/04/2026", "30/04/2026", "12");
        EXPECT_EQ(f->caption(), c.caption);
        EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join('|').toStdString();
        EXPECT_EQ(rows(Register), c.rows);
        ASSERT_EQ(reports->previews(), 1);
        EXPECT_EQ(column("TxtBill"), c.bills);
        EXPECT_EQ(label("LblShop"), "Shree Medicals");
        EXPECT_EQ(label("LblFrom"), "01/04/26");
        EXPECT_EQ(label("LblTo"), "30/04/26");
    }
}

TEST_F(TaxRegisterTest, TheRateReadsTheSameHoweverItIsTyped)
{
    QStringList first;
    for (const char *rate : {"12", "12.0", " 12 "}) {
        SCOPED_TRACE(rate);
        run("Tax Report (Retail Sale)", "01/04/2026", "30/04/2026", rate);
        EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join('|').toStdString();
        const QStringList now = rows(Register);
        EXPECT_EQ(now.size(), 3);
        if (first.isEmpty()) first = now;
        EXPECT_EQ(now, first);
    }
}

TEST_F(TaxRegisterTest, ARefusedDateOrRateLeavesTheLastRegisterAsItWas)
{
    const QStringList before = lastGoodRegister();
    ASSERT_EQ(before.size(), 3);

    const struct {
        const char *from, *to, *rate, *message;
    } cases[] = {
        {"31/02/2026", "30/04/2026", "12", "Please enter correct date."},
        {"01/04/2026", "", "12", "Please enter correct date."},
        {"01/04/2026", "30/04/2026", "", "Please enter tax percentage."},
        {"01/04/2026", "30/04/2026", "twelve", "Please enter tax percentage."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to + " " + c.rate);
        msg->clear();
        run("Tax Report (Retail Sale)", c.from, c.to, c.rate);
        EXPECT_EQ(msg->texts(), QStringList{c.message});
        EXPECT_EQ(msg->boxes[0].title, "Tax Report (Retail Sale)");
        EXPECT_EQ(rows(Register), before);
        EXPECT_EQ(reports->previews(), 0);
    }
}

TEST_F(TaxRegisterTest, AFromDateAfterTheToDateFindsNoRecords)
{
    run("Tax Report (Purchase)", "30/04/2026", "01/04/2026", "12");
    EXPECT_EQ(msg->texts(), QStringList{"Sorry! There is no any records."});
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::None);
    EXPECT_TRUE(Sql::tableExists("GSTReport"));
    EXPECT_EQ(count("GSTReport"), 0);
    EXPECT_EQ(reports->previews(), 0);
}

// A register that cannot be made (a caption that names none, the lines' table missing) shows the error,
// keeps the last register whole, prints nothing and gives the cursor back.
TEST_F(TaxRegisterTest, AFailedRegisterKeepsTheLastOneAndGivesTheCursorBack)
{
    const QStringList before = lastGoodRegister();
    ASSERT_EQ(before.size(), 3);

    const struct {
        const char *caption, *dropped;
    } cases[] = {{"Tax Report (Sale)", ""}, {"Tax Report (Whole Sale)", "WholeSale"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        msg->clear();
        if (*c.dropped) exec(QStringLiteral("DROP TABLE %1").arg(c.dropped));
        run(c.caption, "01/04/2026", "30/04/2026", "12");
        ASSERT_EQ(msg->boxes.size(), 1u);
        EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
        EXPECT_EQ(rows(Register), before);
        EXPECT_EQ(reports->previews(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Tab walks the dialog as it stands: the dates, the rate, then OK and Cancel, whichever register the
// caption asks for, on the register and on the earlier register alike.
TEST_F(TaxRegisterTest, TabWalksTheDatesTheRateThenOkAndCancel)
{
    const char *order[] = {"Text2", "TxtStPer", "Command1", "Command2"};
    for (const char *screen : {"FrmGstReport", "FrmTax"})
        for (const char *caption :
             {"Tax Report (Purchase)", "Tax Report (Retail Sale)", "Tax Report (Whole Sale)"}) {
            SCOPED_TRACE(std::string(screen) + " " + caption);
            Screens::open(screen, OpenArgs{caption});
            QWidget *f = QString(screen) == "FrmTax" ? static_cast<QWidget *>(FrmTax::instance())
                                                     : static_cast<QWidget *>(FrmGstReport::instance());
            activate(f);
            QWidget *from = f->findChild<QWidget *>("Text1");
            from->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), from);
            for (const char *next : order) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_TRUE(QApplication::focusWidget());
                EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
            }
        }
}

// An estimate is an estimate in any letter case, by its kind ("e") or its bill's type ("estimate"): the
// register has no bill of a day of estimates alone, nor has the consumers' workbook.
TEST_F(TaxRegisterTest, EstimatesInAnyLetterCaseAreNoSupply)
{
    const struct {
        const char *kind, *type;
    } estimates[] = {{"e", "Cash"}, {"P", "estimate"}, {"P", "ESTIMATE"}};
    for (const auto &e : estimates) {
        SCOPED_TRACE(std::string(e.kind) + " " + e.type);
        exec("DELETE FROM sale WHERE dt = '2026-06-10'");
        retail({"40", "2026-06-10", "Ramesh", 12, 112, 12, e.kind, 0, e.type});
        msg->clear();
        run("Tax Report (Retail Sale)", "10/06/2026", "10/06/2026", "12");
        EXPECT_EQ(msg->texts(), QStringList{"Sorry! There is no any records."});
        EXPECT_EQ(count("GSTReport"), 0);

        msg->clear();
        Screens::open("FrmGstrB2CS");
        FrmGstrB2CS *sheet = FrmGstrB2CS::instance();
        activate(sheet);
        typeDate(sheet, "Text1", "10/06/2026");
        typeDate(sheet, "Text2", "10/06/2026");
        press(sheet);
        EXPECT_EQ(msg->texts(), QStringList{"No data found."});
    }
}

namespace
{
// Uneven bills at 12 % with a discount and a return, and a line at 5 %, for each register.
class TaxRegisterHalvesTest : public GstTest
{
  protected:
    void SetUp() override
    {
        GstTest::SetUp();
        exec("INSERT INTO compmaster (compname) VALUES ('Shree Medicals')");
        // Retail: the tax is the part of the amount less discount that the rate holds.
        const auto retailLine = [this](const char *no, const char *dt, const char *party, double rate,
                                       double amt, double disc, const char *kind = "P") {
            retail({no, dt, party, rate, amt, (amt - disc) * rate / (100 + rate), kind, disc,
                    *kind == 'R' ? "Return" : "Cash"});
        };
        for (int i = 0; i < 3; ++i)
            retailLine("1", "2026-04-02", "Ramesh", 12, 10.04, 0);
        retailLine("2", "2026-04-05", "Sunita", 12, 10.04, 1.004);
        retailLine("2", "2026-04-05", "Sunita", 5, 23.65, 2.365);
        retailLine("3", "2026-04-08", "Ramesh", 12, 10.04, 0, "R");
        // Wholesale and purchases: the tax on top of the amount less discount.
        for (int i = 0; i < 3; ++i) {
            wholesale({"W1", "2026-04-02", "City Chemist", 12, 10.04, 1.2048, "S"}, 33.73);
            purch({"P1", "2026-04-02", "Mehta Pharma", 12, 10.04, 1.2048});
        }
        wholesale({"W2", "2026-04-05", "City Chemist", 12, 10.04, 1.08432, "S", 1.004}, 10.12);
        wholesale({"W2", "2026-04-05", "City Chemist", 5, 23.65, 1.18250, "S"}, 10.12);
        wholesale({"W3", "2026-04-08", "City Chemist", 12, 10.04, 1.2048, "R"}, 11.24);
        purch({"P2", "2026-04-05", "Mehta Pharma", 12, 10.04, 1.08432, "P", 1.004});
        purch({"P2", "2026-04-05", "Mehta Pharma", 5, 23.65, 1.18250});
        purch({"PR1", "2026-04-08", "Mehta Pharma", 12, 10.04, 1.2048, "R"});
    }

    void run(const QString &caption, const QString &rate)
    {
        Screens::open("FrmGstReport", OpenArgs{caption});
        FrmGstReport *f = FrmGstReport::instance();
        activate(f);
        typeDate(f, "Text1", "01/04/2026");
        typeDate(f, "Text2", "30/04/2026");
        typeText(f, "TxtStPer", rate);
        press(f);
    }

    static double sum(const QStringList &figures)
    {
        double total = 0;
        for (const QString &f : figures)
            total += f.toDouble();
        return total;
    }
};
} // namespace

TEST_F(TaxRegisterHalvesTest, EachRowSplitsItsTaxAndTheSlabTotalAddsUpTheRows)
{
    const QString Halves =
        QStringLiteral("SELECT doc_no, sumamt, cgst, sgst, stamt1, TotalAmt FROM GSTReport "
                       "ORDER BY dt, doc_no");
    const struct {
        const char *caption, *rate;
        QStringList rows;      // bill|taxable|CGST|SGST|tax|total
        QStringList slabTotal; // taxable, CGST, SGST, tax, total
    } cases[] = {
        // 3 x 10.04 each holding 1.0757 tax, which the bill shows as 1.08 (3.24 for the bill, where the
        // unrounded sum would give 3.23) and 8.96 taxable; 9.036 holding 0.9681; a return of 10.04
        // holding 1.0757.
        {"Tax Report (Retail Sale)",
         "12",
         {"1|26.88|1.62|1.62|3.24|30.12", "2|8.07|0.48|0.49|0.97|9.04", "3|-8.96|-0.54|-0.54|-1.08|-10.04"},
         {"25.99", "1.56", "1.57", "3.13", "29.12"}},
        {"Tax Report (Retail Sale)",
         "5",
         {"2|20.27|0.5|0.51|1.01|21.28"},
         {"20.27", "0.50", "0.51", "1.01", "21.28"}},
        // 3 x 10.04 each with 1.2048 tax on top, which the bill shows as 1.20 (3.60 for the bill, where
        // the unrounded sum would give 3.61); 9.036 with 1.0843; a return of 10.04 with 1.2048.
        {"Tax Report (Whole Sale)",
         "12",
         {"W1|30.12|1.8|1.8|3.6|33.72", "W2|9.04|0.54|0.54|1.08|10.12", "W3|-10.04|-0.6|-0.6|-1.2|-11.24"},
         {"29.12", "1.74", "1.74", "3.48", "32.60"}},
        {"Tax Report (Purchase)",
         "12",
         {"P1|30.12|1.8|1.8|3.6|33.72", "P2|9.04|0.54|0.54|1.08|10.12", "PR1|-10.04|-0.6|-0.6|-1.2|-11.24"},
         {"29.12", "1.74", "1.74", "3.48", "32.60"}},
        {"Tax Report (Purchase)",
         "5",
         {"P2|23.65|0.59|0.59|1.18|24.83"},
         {"23.65", "0.59", "0.59", "1.18", "24.83"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " at " + c.rate);
        reports->clear();
        run(c.caption, c.rate);
        ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
        EXPECT_EQ(rows(Halves), c.rows);

        // What the paper shows: each row's halves add up to its tax, and the slab's line to its rows.
        const QStringList taxable = column("TxtAmt"), cgst = column("TxtCgst"), sgst = column("TxtSgst"),
                          tax = column("TxtTax"), total = column("TxtTotal");
        ASSERT_EQ(cgst.size(), c.rows.size());
        for (int i = 0; i < cgst.size(); ++i) {
            EXPECT_EQ(Numbers::fixed2(cgst[i].toDouble() + sgst[i].toDouble()), tax[i]) << i;
            EXPECT_EQ(Numbers::fixed2(taxable[i].toDouble() + tax[i].toDouble()), total[i]) << i;
        }
        EXPECT_EQ(label("LblSlab"), QStringLiteral("Total at %1 % :").arg(c.rate));
        const QStringList shown = {label("LblSlabAmt"), label("LblSlabCgst"), label("LblSlabSgst"),
                                   label("LblSlabTax"), label("LblSlabTotal")};
        EXPECT_EQ(shown, c.slabTotal);
        const QStringList added = {Numbers::fixed2(sum(taxable)), Numbers::fixed2(sum(cgst)),
                                   Numbers::fixed2(sum(sgst)), Numbers::fixed2(sum(tax)),
                                   Numbers::fixed2(sum(total))};
        EXPECT_EQ(shown, added);
    }
}
