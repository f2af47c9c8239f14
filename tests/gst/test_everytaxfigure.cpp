#include "gsttest.h"

#include "gst/frmgstr1.h"
#include "gst/frmgstrb2cs.h"
#include "gst/frmgstreport.h"
#include "gst/frmtax.h"
#include "gst/frmtaxledger.h"
#include "gst/taxledger.h"
#include "platform/ui/screens.h"
#include "reports/frame/reportframe.h"

#include <map>

namespace
{
// Runs every register, the tax ledger and the two workbooks as the owner does, from their screens.
class TaxReportsTest : public GstTest
{
  protected:
    void runRegister(const char *screen, const QString &caption, const QString &from = "10/04/2026",
                     const QString &to = "10/04/2026", const QString &rate = "12")
    {
        Screens::open(screen, OpenArgs{caption});
        QWidget *f = QString(screen) == "FrmGstReport" ? static_cast<QWidget *>(FrmGstReport::instance())
                                                       : static_cast<QWidget *>(FrmTax::instance());
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        typeText(f, "TxtStPer", rate);
        press(f);
    }
    template <class Screen>
    void runSheet(const QString &screen, const QString &from = "01/04/2026", const QString &to = "30/04/2026")
    {
        Screens::open(screen);
        Screen *f = Screen::instance();
        activate(f);
        typeDate(f, "Text1", from);
        typeDate(f, "Text2", to);
        press(f);
    }
    void runLedger(const QString &from, const QString &to)
    {
        Screens::open("FrmTaxLedger");
        FrmTaxLedger *f = FrmTaxLedger::instance();
        activate(f);
        typeDate(f, "text1", from);
        typeDate(f, "text2", to);
        press(f);
    }
};

// One day of bills that every GST report reads: bills numbered 9 and 10 in each book, two bills of the
// oldest wholesale screen that keep the bill's whole discount on each of their lines, and a free sample.
// Every register, the tax ledger and both GSTR-1 workbooks must show them alike: each bill's discount
// taken once, the bills in the order of their numbers, the sample nowhere.
class EveryTaxFigureTest : public TaxReportsTest
{
  protected:
    void SetUp() override
    {
        TaxReportsTest::SetUp();
        exec("INSERT INTO compmaster (compname, Territory) VALUES ('Shree Medicals', '27-Maharashtra')");
        buyer("Ramesh Traders", "27ABCDE1234F1Z5");
        buyer("Walk In", QVariant());
        // Bill 10 is entered before bill 9 in every book.
        purch({"10", "2026-04-10", "Mehta Pharma", 12, 100, 12});
        purch({"9", "2026-04-10", "Mehta Pharma", 12, 50, 6});
        // A free sample: no purchase, so no tax paid (12 % of 210.00).
        purch({"S1", "2026-04-10", "Mehta Pharma", 12, 210, 25.2, "S"});
        retail({"10", "2026-04-10", "Sunita", 12, 112, 12});
        retail({"9", "2026-04-10", "Sunita", 12, 56, 6});
        // Two bills of 200.00 + 100.00 with 10 % off: 270.00 taxable and 32.40 tax each; every line keeps
        // the bill's whole discount of 30.00.
        oldestWholesaleBill("10", "2026-04-10", "Walk In", 10, {{200, 12}, {100, 12}});
        oldestWholesaleBill("9", "2026-04-10", "Ramesh Traders", 10, {{200, 12}, {100, 12}});
    }
};

// A fortnight of bills whose taxable values and taxes end in half a paisa, at 5 and 12 %, in every book:
// counter sales and a return, live and older wholesale bills, purchases and a purchase return, a bill of
// two such lines in each of the counter's and the purchase books, and two bills of a registered buyer.
// A bill shows each line's figures to the paisa (84.375 taxable as 84.38, a return's 15.625 as -15.62,
// halves to the even paisa) and adds them up; every register, the ledger and both workbooks must take
// those figures, so that they agree to the paisa.
class UnevenShopTest : public TaxReportsTest
{
  protected:
    void SetUp() override
    {
        TaxReportsTest::SetUp();
        exec("INSERT INTO compmaster (compname, Territory) VALUES ('Shree Medicals', '27-Maharashtra')");
        buyer("Ramesh Traders", "27ABCDE1234F1Z5");
        buyer("Walk In", QVariant());
        buyer("Sunita", QVariant());
        // The counter: the tax inside the amount, the taxable value the amount less the tax.
        retail({"1", "2026-12-01", "Walk In", 12, 94.5, 10.125});
        retail({"2", "2026-12-02", "Walk In", 12, 10.5, 1.125});
        retail({"2", "2026-12-02", "Walk In", 12, 10.5, 1.125});
        retail({"3", "2026-12-03", "Sunita", 5, 20.5, 0.875});
        retail({"4", "2026-12-04", "Walk In", 12, 17.5, 1.875, "R", 0, "Return"});
        retail({"5", "2026-12-05", "Ramesh Traders", 12, 94.5, 10.125});
        retail({"5", "2026-12-05", "Ramesh Traders", 5, 20.5, 0.875});
        // Wholesale: the tax on top of the amount less its discount.
        wholesale({"W1", "2026-12-08", "Walk In", 12, 100, 10.125, "S", 15.625}, 94.5);
        wholesale({"W2", "2026-12-09", "Ramesh Traders", 12, 50, 5.875, "S", 0.625}, 86.75);
        wholesale({"W2", "2026-12-09", "Ramesh Traders", 5, 30, 1.625, "S", 0.125}, 86.75);
        olderWholesale({"O1", "2026-12-10", "Walk In", 5, 40, 1.875, "P", 0.625});
        purch({"P1", "2026-12-11", "Mehta Pharma", 12, 100, 10.125, "P", 15.625});
        purch({"P2", "2026-12-12", "Mehta Pharma", 12, 10, 1.125, "P", 0.625});
        purch({"P2", "2026-12-12", "Mehta Pharma", 12, 10, 1.125, "P", 0.625});
        purch({"P3", "2026-12-13", "Mehta Pharma", 5, 20, 0.875, "P", 0.375});
        purch({"PR1", "2026-12-16", "Mehta Pharma", 12, 17.5, 1.875, "R", 1.875});
    }

    static long long paise(const QString &figure) { return qRound64(figure.toDouble() * 100); }
};
} // namespace

// The register and the earlier register, each by its own fields, over the same bills.
TEST_F(EveryTaxFigureTest, TheTaxRegistersTakeABillsDiscountOnceListBillsByNumberAndLeaveSamplesOut)
{
    const struct {
        const char *screen, *bill, *taxable, *tax, *total;
    } registers[] = {
        {"FrmGstReport", "TxtBill", "TxtAmt", "TxtTax", "LblSlabTax"},
        {"FrmTax", "Txtbill_no", "TxtPurchAmt", "Txtst_Amt", "Label24"},
    };
    const struct {
        const char *caption;
        QStringList bills, taxable, tax;
        const char *total;
    } cases[] = {
        {"Tax Report (Purchase)", {"9", "10"}, {"50.00", "100.00"}, {"6.00", "12.00"}, "18.00"},
        {"Tax Report (Retail Sale)", {"9", "10"}, {"50.00", "100.00"}, {"6.00", "12.00"}, "18.00"},
        {"Tax Report (Whole Sale)", {"9", "10"}, {"270.00", "270.00"}, {"32.40", "32.40"}, "64.80"},
    };
    for (const auto &r : registers)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(r.screen) + " " + c.caption);
            reports->clear();
            runRegister(r.screen, c.caption);
            ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
            EXPECT_EQ(column(r.bill), c.bills);
            EXPECT_EQ(column(r.taxable), c.taxable);
            EXPECT_EQ(column(r.tax), c.tax);
            EXPECT_EQ(label(r.total), c.total);
        }
}

TEST_F(EveryTaxFigureTest, TheTaxLedgerListsBillsByNumberAndPaysNoTaxOnASample)
{
    runLedger("10/04/2026", "10/04/2026");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    // The purchases first, then the counter's bills, then the wholesale bills; each by number.
    EXPECT_EQ(column("txtdoc_no"), (QStringList{"9", "10", "9", "10", "9", "10"}));
    EXPECT_EQ(column("Text2"), (QStringList{"6.00", "12.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column("Text3"), (QStringList{"0.00", "0.00", "6.00", "12.00", "32.40", "32.40"}));
    EXPECT_EQ(label("Label26"), "18.00");
    EXPECT_EQ(label("Label4"), "82.80");
    EXPECT_EQ(label("Label3"), "-64.80");
}

TEST_F(EveryTaxFigureTest, BothReturnWorkbooksTakeABillsDiscountOnce)
{
    runSheet<FrmGSTR1>("FrmGSTR1");
    const auto b2b = readXlsxCells(dataDir() + "/GSTR/GSTR1c.xlsx");
    EXPECT_EQ(b2b.at("B5"), "9");
    EXPECT_EQ(b2b.at("D5"), "302.4");
    EXPECT_EQ(b2b.at("J5"), "270");
    EXPECT_EQ(b2b.at("D3"), "302.4");
    EXPECT_EQ(b2b.at("J3"), "270");
    EXPECT_EQ(b2b.count("B6"), 0u);

    runSheet<FrmGstrB2CS>("FrmGstrB2CS");
    const auto b2cs = readXlsxCells(dataDir() + "/GSTR/XlsGSTR1B2CSmall1.xlsx");
    // The counter's bills 9 and 10 (150.00 taxable, 168.00 in all) and the wholesale bill 10.
    EXPECT_EQ(b2cs.at("A3"), "3");
    EXPECT_EQ(b2cs.at("C3"), "470.4");
    EXPECT_EQ(b2cs.at("D3"), "420");
    EXPECT_EQ(b2cs.at("F3"), "50.4");
    EXPECT_EQ(b2cs.at("C6"), "12");
    EXPECT_EQ(b2cs.at("D6"), "420");
    EXPECT_EQ(b2cs.count("A7"), 0u);
}

TEST_F(UnevenShopTest, EveryRegisterTheLedgerAndBothWorkbooksAgreeToThePaisaAtEachRate)
{
    const QString from = "01/12/2026", to = "16/12/2026";
    // What each register shows at each rate: the bills' figures as they show them, added up.
    const struct {
        const char *caption, *rate;
        long long taxable, tax;
    } registers[] = {
        {"Tax Report (Purchase)", "5", 1962, 88},     {"Tax Report (Purchase)", "12", 8752, 1048},
        {"Tax Report (Retail Sale)", "5", 3924, 176}, {"Tax Report (Retail Sale)", "12", 17190, 2060},
        {"Tax Report (Whole Sale)", "5", 6926, 350},  {"Tax Report (Whole Sale)", "12", 13376, 1600},
    };
    // The registers' bills of the sales, split as the workbooks take them: the registered buyer's
    // invoices (b2b) and everyone else's bills and returns (b2cs), by rate.
    std::map<double, long long> b2bTaxable, b2csTaxable;
    long long b2csTax = 0, paid = 0, received = 0;
    std::map<double, long long> paidAt, receivedAt;
    for (const auto &r : registers) {
        SCOPED_TRACE(std::string(r.caption) + " at " + r.rate);
        const bool purchase = QString(r.caption).contains("Purchase");
        reports->clear();
        runRegister("FrmGstReport", r.caption, from, to, r.rate);
        ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
        EXPECT_EQ(paise(label("LblSlabAmt")), r.taxable);
        EXPECT_EQ(paise(label("LblSlabTax")), r.tax);
        for (const QString &row : rows("SELECT emp_id, BillKind, sumamt, stamt1 FROM GSTReport")) {
            const QStringList f = row.split('|');
            if (purchase) continue;
            if (f[0] == "Ramesh Traders" && f[1].isEmpty())
                b2bTaxable[QString(r.rate).toDouble()] += paise(f[2]);
            if (f[0] != "Ramesh Traders") {
                b2csTaxable[QString(r.rate).toDouble()] += paise(f[2]);
                b2csTax += paise(f[3]);
            }
        }
        (purchase ? paid : received) += r.tax;
        (purchase ? paidAt : receivedAt)[QString(r.rate).toDouble()] += r.tax;

        reports->clear();
        runRegister("FrmTax", r.caption, from, to, r.rate);
        ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
        EXPECT_EQ(paise(label("Label13")), r.taxable);
        EXPECT_EQ(paise(label("Label24")), r.tax);
        EXPECT_EQ(paise(label("T2")), r.tax);
    }
    EXPECT_EQ(b2bTaxable, (std::map<double, long long>{{5, 4950}, {12, 13376}}));
    EXPECT_EQ(b2csTaxable, (std::map<double, long long>{{5, 5900}, {12, 17190}}));
    EXPECT_EQ(b2csTax, 2336);

    // The tax ledger: each rate's lines, and the totals under them.
    reports->clear();
    runLedger(from, to);
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    EXPECT_EQ(paise(label("Label26")), paid);
    EXPECT_EQ(paise(label("Label4")), received);
    std::map<double, long long> ledgerPaid, ledgerReceived;
    QSqlQuery ledger(MdlKorvane::DbConnection());
    ledger.prepare(QStringLiteral("SELECT st_per, sum(Pstamt), sum(Sstamt) FROM (%1) GROUP BY st_per")
                       .arg(TaxLedger::linesStatement()));
    for (const auto &[name, value] : ReportFrame::periodBinds(QDate(2026, 12, 1), QDate(2026, 12, 16)))
        ledger.bindValue(name, value);
    ASSERT_TRUE(ledger.exec());
    while (ledger.next()) {
        ledgerPaid[ledger.value(0).toDouble()] = paise(ledger.value(1).toString());
        ledgerReceived[ledger.value(0).toDouble()] = paise(ledger.value(2).toString());
    }
    EXPECT_EQ(ledgerPaid[5], paidAt[5]);
    EXPECT_EQ(ledgerPaid[12], paidAt[12]);
    EXPECT_EQ(ledgerReceived[5], receivedAt[5]);
    EXPECT_EQ(ledgerReceived[12], receivedAt[12]);

    // The workbooks, read back: each rate's rows added up, and the summary over them.
    runSheet<FrmGSTR1>("FrmGSTR1", from, to);
    const auto b2b = readXlsxCells(dataDir() + "/GSTR/GSTR1c.xlsx");
    std::map<double, long long> b2bRows;
    long long b2bAll = 0;
    for (int row = 5; b2b.count(QStringLiteral("I%1").arg(row)); ++row) {
        const long long taxable = paise(b2b.at(QStringLiteral("J%1").arg(row)));
        b2bRows[b2b.at(QStringLiteral("I%1").arg(row)).toDouble()] += taxable;
        b2bAll += taxable;
    }
    EXPECT_EQ(b2bRows, b2bTaxable);
    EXPECT_EQ(paise(b2b.at("J3")), b2bAll);

    runSheet<FrmGstrB2CS>("FrmGstrB2CS", from, to);
    const auto b2cs = readXlsxCells(dataDir() + "/GSTR/XlsGSTR1B2CSmall1.xlsx");
    std::map<double, long long> b2csRows;
    long long b2csAll = 0;
    for (int row = 6; b2cs.count(QStringLiteral("C%1").arg(row)); ++row) {
        const long long taxable = paise(b2cs.at(QStringLiteral("D%1").arg(row)));
        b2csRows[b2cs.at(QStringLiteral("C%1").arg(row)).toDouble()] += taxable;
        b2csAll += taxable;
    }
    EXPECT_EQ(b2csRows, b2csTaxable);
    EXPECT_EQ(paise(b2cs.at("D3")), b2csAll);
    EXPECT_EQ(paise(b2cs.at("F3")), b2csTax);
}
