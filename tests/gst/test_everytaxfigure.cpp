#include "gsttest.h"

#include "billing/billarithmetic.h"
#include "billing/billbook.h"
#include "core/apperror.h"
#include "core/soldbymonth.h"
#include "core/sql.h"
#include "core/sqlfunctions.h"
#include "core/updatedatabase.h"
#include "gst/frmgstr1.h"
#include "gst/frmgstrb2cs.h"
#include "gst/frmgstreport.h"
#include "gst/frmtax.h"
#include "gst/frmtaxledger.h"
#include "billing/taxbybill.h"
#include "gst/taxledger.h"
#include "billing/taxlines.h"
#include "platform/ui/screens.h"
#include "reports/ledgers/frmincome.h"
#include "reports/ledgers/frmpl.h"
#include "reports/ledgers/registerledgerreports.h"
#include "reports/frame/reportframe.h"

#include <algorithm>
#include <map>
#include <random>
#include <QScopeGuard>
#include <QSqlError>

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
    // A GSTR-1 workbook written by the last run, read back row by row: the taxable values of its rows in
    // paise, added up per rate (the rate as a number's text; "" for a row without a rate cell) and over
    // every row.
    struct SheetRows {
        std::map<QString, long long> byRate;
        long long all = 0;
    };
    SheetRows sheetRows(bool b2b) const
    {
        const auto cells =
            readXlsxCells(dataDir() + "/GSTR/" + (b2b ? "GSTR1c.xlsx" : "XlsGSTR1B2CSmall1.xlsx"));
        const int firstRow = b2b ? 5 : 6;
        const QString key = b2b ? "B" : "A", rate = b2b ? "I" : "C", taxable = b2b ? "J" : "D";
        SheetRows out;
        for (int row = firstRow; cells.count(key + QString::number(row)); ++row) {
            const auto r = cells.find(rate + QString::number(row));
            const long long t = std::llround(cells.at(taxable + QString::number(row)).toDouble() * 100);
            out.byRate[r == cells.end() ? QString() : QString::number(r->second.toDouble())] += t;
            out.all += t;
        }
        return out;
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
// A bill shows each line's tax to the paisa (a return's 1.875 as -1.88, halves to the even paisa) and
// adds them up; a bill with the tax on top shows each line's taxable value to the paisa too (84.375 as
// 84.38), a counter bill its lines' nets added up, to the paisa. Every register, the ledger and both
// workbooks must take those figures, so that they agree to the paisa.
//
// Two counter bills are billed at a discount, as the counter stores such lines (the discount and the net
// with their fractions of a paisa, the tax the part of the net the rate holds), CALCIUM at 9.45 a tablet:
// bill 6, two lines of 1 tablet at 10 % off and 12 % (each 8.505 net, 0.91125 tax): 17.01 on the bill,
// 1.82 tax, 15.19 taxable, where each line's taxable value to the paisa (7.59) gave 15.18; bill 7 of the
// registered buyer, 5 tablets at 6 % off and 12 % (44.415 net, 4.75875 tax) twice and 7 tablets at 10 %
// off and 5 % (59.535 net, 2.835 tax): 148.365, so 148.36 on the bill, with 9.52 and 2.84 tax. Its rates'
// nets to the paisa, 88.83 and 59.54, come to a paisa more: the rate whose net rounding moved up, 5 %,
// gives it back, so 79.31 taxable at 12 % and 56.69 at 5 % (each line's taxable value to the paisa gave
// 79.32 and 56.70, 148.38 in all).
class UnevenShopTest : public TaxReportsTest
{
  protected:
    // A counter line of CALCIUM at 9.45 a tablet, worked out and stored as the counter does.
    void calcium(const char *docNo, const char *dt, const char *buyer, double tablets, double discPer,
                 double taxPer)
    {
        const BillArithmetic::Line l = BillArithmetic::inPrice(BillArithmetic::toPaise(9.45 * tablets), discPer,
                                                               taxPer);
        retail({docNo, dt, buyer, taxPer, l.amount, l.tax, "P", l.discount});
    }
    // What a counter bill comes to as the retail book reads it, and so as its print shows it, in paise.
    static long long billNet(const char *docNo, const QDate &dt)
    {
        const BillBook::Totals t = BillBook(BillPlan::retailSale()).totals(BillKey{docNo, dt, {}, {}});
        return std::llround(BillArithmetic::toPaise(t.total.value_or(0)) * 100);
    }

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
        calcium("6", "2026-12-06", "Walk In", 1, 10, 12);
        calcium("6", "2026-12-06", "Walk In", 1, 10, 12);
        calcium("7", "2026-12-07", "Ramesh Traders", 5, 6, 12);
        calcium("7", "2026-12-07", "Ramesh Traders", 7, 10, 5);
        calcium("7", "2026-12-07", "Ramesh Traders", 5, 6, 12);
    }

    static long long paise(const QString &figure) { return qRound64(figure.toDouble() * 100); }
};

// Profit and loss and the income statement count the sales at the same taxable values as the registers:
// each bill's at each rate as the bill shows it, added up, whether the file keeps the bills' figures or
// they are read from the lines. Here the lines' own taxable values, added up, come to a paisa or more apart
// from that (the counter bills of fractions of a paisa, bill 7's rates).
TEST_F(UnevenShopTest, ProfitAndLossAndTheIncomeStatementCountTheRegistersTaxableValues)
{
    // The retail and wholesale registers' taxable totals at 5 and 12 % (the test above).
    const long long registers = 9593 + 26640 + 6926 + 13376;
    const long long lineByLine = qRound64(
        Sql::scalar(QStringLiteral("SELECT sum(taxable) FROM (%1)")
                        .arg(TaxLines::lines(TaxLines::supplies(), QStringLiteral("dt IS NOT NULL"))))
            .toDouble() *
        100);
    ASSERT_NE(lineByLine, registers) << "the shop no longer shows the bills' rounding";
    registerLedgerReportScreens();
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "the bills' figures kept" : "read from the lines");
        if (!kept) exec("DROP TABLE TaxByBill");
        for (const char *screen : {"FrmPL", "FrmIncome"}) {
            reports->clear();
            QWidget *f = QString(screen) == "FrmPL" ? static_cast<QWidget *>(FrmPL::instance())
                                                    : static_cast<QWidget *>(FrmIncome::instance());
            activate(f);
            typeDate(f, "Text1", "01/12/2026");
            typeDate(f, "Text2", "16/12/2026");
            press(f);
            ASSERT_EQ(reports->previews(), 1) << screen << msg->texts().join('|').toStdString();
            const QString sales = QString(screen) == "FrmPL" ? column("TxtCrAmount").value(2) : label("Label28");
            EXPECT_EQ(qRound64(sales.toDouble() * 100), registers) << screen;
        }
    }
}

// Shops made at random from a fixed seed: sixty bills of every book over a week, one to four lines each at
// 0, 5, 12, 18 or 28 % or none, amounts and taxes of three decimals (mostly half a paisa) or the counter's
// unrounded tax; sales, returns, purchase challans and samples, estimates by kind or type in any letter
// case, buyers with a GST number, with a blank one, without one, with no master row, and in another
// letter case. Beside the lines it keeps what each bill shows at each rate, which every register, the
// ledger and both workbooks must add up to: each line's tax to the paisa, then added; each line's taxable
// value to the paisa, then added, where the tax is on top; at the counter, the bill's nets at its rates
// (each with its fractions of a paisa) taken to the paisa as parts of the bill's total to the paisa, less
// the tax.
class RandomShopTest : public TaxReportsTest
{
  protected:
    enum Book { Purchase, Retail, Wholesale, OlderWholesale };
    struct Bill {
        Book book;
        QString dt, buyer;
        bool isReturn;
    };
    struct Figures {
        long long taxable = 0, tax = 0;
        double net = 0; // a counter bill's nets at the rate, as they come
    };
    // Per bill (by its key), per rate ("" for none): what it shows.
    std::map<QString, std::pair<Bill, std::map<QString, Figures>>> shown;
    std::mt19937 rng;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    double figure(int fromPaise, int toPaise)
    {
        return (std::uniform_int_distribution<int>(fromPaise, toPaise)(rng) * 10 + (pick(3) ? 5 : 0)) /
               1000.0;
    }
    static long long paise(double figure) { return std::llround(BillArithmetic::toPaise(figure) * 100); }
    static long long paiseOf(const QString &text) { return std::llround(text.toDouble() * 100); }
    static QString rateKey(const QVariant &rate)
    {
        return rate.isNull() ? QString() : QString::number(rate.toDouble());
    }

    void note(const Bill &b, const QString &docNo, const QVariant &rate, double taxable, double tax)
    {
        auto &[bill, rates] = shown[QStringLiteral("%1|%2|%3").arg(b.book).arg(b.dt, docNo)];
        bill = b;
        const double sign = b.isReturn ? -1 : 1;
        rates[rateKey(rate)].taxable += paise(sign * taxable);
        rates[rateKey(rate)].tax += paise(sign * tax);
    }
    void noteCounter(const Bill &b, const QString &docNo, const QVariant &rate, double net, double tax)
    {
        note(b, docNo, rate, 0, tax);
        shown[QStringLiteral("%1|%2|%3").arg(b.book).arg(b.dt, docNo)].second[rateKey(rate)].net +=
            (b.isReturn ? -1 : 1) * net;
    }
    // Each counter bill's taxable value at its rates: its nets at the rates (in ascending order, none
    // first) to the paisa as parts of its total to the paisa, less the tax.
    void counterTaxableValues()
    {
        for (auto &[key, billAndRates] : shown) {
            auto &[bill, rates] = billAndRates;
            if (bill.book != Retail) continue;
            QStringList keys;
            for (const auto &[rate, f] : rates)
                keys << rate;
            std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
                if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && !b.isEmpty();
                return a.toDouble() < b.toDouble();
            });
            QList<double> nets;
            for (const QString &k : keys)
                nets << rates[k].net;
            const QList<double> parts = BillArithmetic::partsToPaise(nets);
            for (int i = 0; i < keys.size(); ++i)
                rates[keys[i]].taxable = paise(parts[i]) - rates[keys[i]].tax;
        }
    }

    void makeShop(unsigned seed)
    {
        for (const char *table : {"purch", "sale", "WholeSale", "masemp", "compmaster"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        shown.clear();
        rng.seed(seed);
        exec("INSERT INTO compmaster (compname, Territory) VALUES ('Shree Medicals', '27-Maharashtra')");
        buyer("Ramesh Traders", "27ABCDE1234F1Z5");
        buyer("City Chemist", " 27AAACC1111A1Z1 ");
        buyer("Walk In", QVariant());
        buyer("Blank No", QString(""));
        const QStringList buyers{"Ramesh Traders", "ramesh traders", "City Chemist", "Walk In",
                                 "WALK IN",        "Blank No",       "Stranger"};
        const QStringList days{"2026-11-30", "2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04"};
        const double rates[] = {0, 5, 12, 18, 28};
        for (int n = 1; n <= 60; ++n) {
            const Book book = Book(pick(4));
            const QString docNo = QString::number(n), dt = days[pick(days.size())];
            const QString party =
                book == Purchase ? QStringLiteral("Mehta Pharma") : buyers[pick(buyers.size())];
            // 0-4 bills, 5-7 returns, 8 and 9 what is no bill: a purchase sample, a counter estimate by its
            // kind or by its bill's type, a wholesale estimate by type; the older wholesale table's bills.
            const int k = pick(10);
            const bool isReturn = k >= 5 && k <= 7, counted = k < 8 || book == OlderWholesale;
            const Bill bill{book, dt, party, isReturn};
            const QString anyCase = pick(2) ? "estimate" : "ESTIMATE";
            QString kind = book == Purchase || book == OlderWholesale ? "P" : book == Retail ? "P" : "S";
            QString type = isReturn ? "Return" : "Cash";
            if (isReturn) kind = "R";
            if (k == 8 && book == Purchase) kind = "S";
            if (k == 8 && book == Retail) kind = pick(2) ? "E" : "e";
            if (k == 9 && book == Purchase) kind = "S";
            if ((k == 9 && book == Retail) || (k >= 8 && book == Wholesale)) type = anyCase;
            const double discPer = pick(2) ? figure(0, 1500) : 0;
            for (int lines = 1 + pick(4); lines > 0; --lines) {
                // Several medicines in a bill, one of them in two letter cases (taken without the random
                // numbers, so each seed's bills stay as they were).
                const QString item = QStringList{"Crocin", "Dolo 650", "CROCIN", "Pantop 40"}[(n + lines) % 4];
                const QVariant rate = pick(25) ? QVariant(rates[pick(5)]) : QVariant();
                const double amt = figure(100, 40000), disc = pick(2) ? figure(0, 1000) : 0;
                const double r = rate.toDouble();
                if (book == Purchase) {
                    const double tax = pick(2) ? figure(0, 4000) : (amt - disc) * r / 100;
                    exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, DocType, item_nm, qty, amt, "
                         "disc_amt, st_per, st_amt, net_amt) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, "
                         "?)",
                         {docNo, dt, party, kind, pick(2) ? "B" : "C", item, amt, disc, rate, tax,
                          amt - disc + tax});
                    if (counted) note(bill, docNo, rate, amt - disc, tax);
                } else if (book == Retail) {
                    const double tax = pick(2) ? figure(0, 4000) : (amt - disc) * r / (100 + r);
                    exec(
                        "INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, amt, "
                        "disc_amt, vat_per, vat_amt, net_amt) "
                        "VALUES (?, ?, ?, ?, ?, 'Retail', ?, 1, ?, ?, ?, ?, ?)",
                        {docNo, dt, party, kind, type, item, amt, disc, rate, tax, amt - disc});
                    if (counted) noteCounter(bill, docNo, rate, amt - disc, tax);
                } else if (book == Wholesale) {
                    const double tax = pick(2) ? figure(0, 4000) : (amt - disc) * r / 100;
                    exec(
                        "INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, amt, "
                        "disc_amt, st_per, st_amt, net_amt) "
                        "VALUES (?, ?, ?, ?, ?, 'Wholesale', ?, 1, ?, ?, ?, ?, 0)",
                        {docNo, dt, party, kind, type, item, amt, disc, rate, tax});
                    if (counted) note(bill, docNo, rate, amt - disc, tax);
                } else {
                    const double tax = pick(2) ? figure(0, 4000) : (amt - amt * discPer / 100) * r / 100;
                    exec("INSERT INTO WholeSale (doc_no, dt, emp_id, entrytype, item_nm, qty, amt, disc_per, "
                         "disc_amt, st_per, st_amt) VALUES (?, ?, ?, ?, ?, 1, ?, ?, 0, ?, ?)",
                         {docNo, dt, party, kind, item, amt, discPer, rate, tax});
                    note(bill, docNo, rate, amt - amt * discPer / 100, tax);
                }
            }
        }
        counterTaxableValues();
    }

    // Bills of the shop's supplies whose lines at a rate are of both signs (a line of negative quantity, as
    // another tool may write one) and nearly cancel, a few paise apart or not at all; a medicine's own lines
    // cancelling too. Not among the bills `shown` notes.
    void addBillsOfBothSigns()
    {
        const QStringList days{"2026-11-30", "2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04"};
        const double rates[] = {0, 5, 12, 18};
        for (int n = 1; n <= 12; ++n) {
            const int book = pick(3);
            const QString docNo = QStringLiteral("B%1").arg(n), dt = days[pick(days.size())];
            const double r = rates[pick(4)];
            const double a = figure(100, 40000), b = figure(100, 40000);
            // The last line takes back nearly all the others; in every fourth bill it is a line of the first
            // medicine, whose lines then come to nearly nothing themselves.
            const QString back = n % 4 == 0 ? QStringLiteral("Crocin") : QStringLiteral("Pantop 40");
            const struct {
                QString item;
                double amt;
            } lines[] = {{"Crocin", a}, {"Dolo 650", b}, {back, -(a + b) + (pick(7) - 3) * 0.005}};
            for (const auto &l : lines) {
                const double qty = l.amt < 0 ? -1 : 1;
                if (book == 0) {
                    exec("INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, "
                         "amt, disc_amt, vat_per, vat_amt, net_amt) VALUES (?, ?, 'Walk In', 'P', 'Cash', "
                         "'Retail', ?, ?, ?, 0, ?, ?, ?)",
                         {docNo, dt, l.item, qty, l.amt, r, l.amt * r / (100 + r), l.amt});
                } else if (book == 1) {
                    exec("INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, "
                         "amt, disc_amt, st_per, st_amt, net_amt) VALUES (?, ?, 'City Chemist', 'S', "
                         "'Credit', 'Wholesale', ?, ?, ?, 0, ?, ?, 0)",
                         {docNo, dt, l.item, qty, l.amt, r, l.amt * r / 100});
                } else {
                    exec("INSERT INTO WholeSale (doc_no, dt, emp_id, entrytype, item_nm, qty, amt, "
                         "disc_per, disc_amt, st_per, st_amt) VALUES (?, ?, 'Ramesh Traders', 'P', ?, ?, ?, "
                         "0, 0, ?, ?)",
                         {docNo, dt, l.item, qty, l.amt, r, l.amt * r / 100});
                }
            }
        }
    }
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
        {"Tax Report (Retail Sale)", "5", 9593, 460}, {"Tax Report (Retail Sale)", "12", 26640, 3194},
        {"Tax Report (Whole Sale)", "5", 6926, 350},  {"Tax Report (Whole Sale)", "12", 13376, 1600},
    };
    // The two discounted counter bills, at each rate: taxable value and tax in paise.
    std::map<QString, std::pair<long long, long long>> discounted;
    // The registers' bills of the sales, split as the workbooks take them: the registered buyer's
    // invoices (b2b) and everyone else's bills and returns (b2cs), by rate.
    std::map<QString, long long> b2bTaxable, b2csTaxable;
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
            if (f[0] == "Ramesh Traders" && f[1].isEmpty()) b2bTaxable[r.rate] += paise(f[2]);
            if (f[0] != "Ramesh Traders") {
                b2csTaxable[r.rate] += paise(f[2]);
                b2csTax += paise(f[3]);
            }
        }
        for (const QString &row : rows("SELECT doc_no, sumamt, stamt1, TotalAmt FROM GSTReport "
                                       "WHERE doc_no IN ('6', '7') ORDER BY doc_no")) {
            const QStringList f = row.split('|');
            EXPECT_EQ(paise(f[1]) + paise(f[2]), paise(f[3])) << row.toStdString();
            discounted[f[0] + " at " + r.rate] = {paise(f[1]), paise(f[2])};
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
    EXPECT_EQ(b2bTaxable, (std::map<QString, long long>{{"5", 10619}, {"12", 21307}}));
    EXPECT_EQ(b2csTaxable, (std::map<QString, long long>{{"5", 5900}, {"12", 18709}}));
    EXPECT_EQ(b2csTax, 2518);

    // The discounted counter bills: each rate's row, and the rows of a bill adding up to what it comes to.
    using Figures = std::pair<long long, long long>;
    EXPECT_EQ(discounted, (std::map<QString, Figures>{
                              {"6 at 12", {1519, 182}}, {"7 at 12", {7931, 952}}, {"7 at 5", {5669, 284}}}));
    EXPECT_EQ(billNet("6", QDate(2026, 12, 6)), 1701);
    EXPECT_EQ(billNet("7", QDate(2026, 12, 7)), 14836);
    EXPECT_EQ(discounted["6 at 12"].first + discounted["6 at 12"].second, 1701);
    EXPECT_EQ(discounted["7 at 12"].first + discounted["7 at 12"].second + discounted["7 at 5"].first +
                  discounted["7 at 5"].second,
              14836);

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
    const SheetRows b2b = sheetRows(true);
    EXPECT_EQ(b2b.byRate, b2bTaxable);
    const auto b2bCells = readXlsxCells(dataDir() + "/GSTR/GSTR1c.xlsx");
    EXPECT_EQ(paise(b2bCells.at("J3")), b2b.all);
    // Bill 7's invoice, one row per rate, each with the invoice's value as the bill shows it.
    QStringList bill7;
    for (int row = 5; b2bCells.count("B" + QString::number(row)); ++row) {
        const QString n = QString::number(row);
        if (b2bCells.at("B" + n) == "7")
            bill7 << b2bCells.at("D" + n) + " " + b2bCells.at("I" + n) + " " + b2bCells.at("J" + n);
    }
    EXPECT_EQ(bill7, (QStringList{"148.36 5 56.69", "148.36 12 79.31"}));

    runSheet<FrmGstrB2CS>("FrmGstrB2CS", from, to);
    const SheetRows b2cs = sheetRows(false);
    EXPECT_EQ(b2cs.byRate, b2csTaxable);
    const auto b2csCells = readXlsxCells(dataDir() + "/GSTR/XlsGSTR1B2CSmall1.xlsx");
    EXPECT_EQ(paise(b2csCells.at("D3")), b2cs.all);
    EXPECT_EQ(paise(b2csCells.at("F3")), b2csTax);
}

TEST_F(RandomShopTest, EveryRegisterTheLedgerAndBothWorkbooksAddUpWhatTheBillsShow)
{
    const QString from = "01/12/2026", to = "04/12/2026";
    const QString firstDay = "2026-12-01";
    const QSet<QString> registered{"RAMESH TRADERS", "CITY CHEMIST"};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        makeShop(seed);
        // What each report must show, per rate: the registers by book, the ledger's paid and received tax,
        // the registered buyers' invoices (b2b) and everyone else's bills and returns (b2cs).
        std::map<QString, Figures> atRate[3], paid, received, b2b, b2cs;
        long long before = 0;
        for (const auto &[key, billAndRates] : shown) {
            const auto &[bill, rates] = billAndRates;
            for (const auto &[rate, f] : rates) {
                const bool purchase = bill.book == Purchase;
                if (bill.dt < firstDay) {
                    before += purchase ? f.tax : -f.tax;
                    continue;
                }
                Figures &reg = atRate[purchase ? 0 : bill.book == Retail ? 1 : 2][rate];
                reg.taxable += f.taxable;
                reg.tax += f.tax;
                (purchase ? paid : received)[rate].tax += f.tax;
                if (purchase) continue;
                const bool b2bBuyer = registered.contains(bill.buyer.toUpper());
                if (b2bBuyer && bill.isReturn) continue;
                Figures &sheet = (b2bBuyer ? b2b : b2cs)[rate];
                sheet.taxable += f.taxable;
                sheet.tax += f.tax;
            }
        }

        const char *captions[] = {"Tax Report (Purchase)", "Tax Report (Retail Sale)",
                                  "Tax Report (Whole Sale)"};
        for (int r = 0; r < 3; ++r)
            for (const char *rate : {"0", "5", "12", "18", "28"}) {
                SCOPED_TRACE(std::string(captions[r]) + " at " + rate);
                const auto want = atRate[r].find(rate);
                for (const char *screen : {"FrmGstReport", "FrmTax"}) {
                    reports->clear();
                    runRegister(screen, captions[r], from, to, rate);
                    if (want == atRate[r].end()) {
                        EXPECT_EQ(reports->previews(), 0) << screen;
                        continue;
                    }
                    ASSERT_EQ(reports->previews(), 1) << screen << msg->texts().join('|').toStdString();
                    const bool gst = QString(screen) == "FrmGstReport";
                    EXPECT_EQ(paiseOf(label(gst ? "LblSlabAmt" : "Label13")), want->second.taxable) << screen;
                    EXPECT_EQ(paiseOf(label(gst ? "LblSlabTax" : "Label24")), want->second.tax) << screen;
                    long long rows = 0;
                    for (const QString &t : column(gst ? "TxtAmt" : "TxtPurchAmt"))
                        rows += paiseOf(t);
                    EXPECT_EQ(rows, want->second.taxable) << screen;
                }
            }

        reports->clear();
        runLedger(from, to);
        ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
        const auto sum = [](const std::map<QString, Figures> &m) {
            long long s = 0;
            for (const auto &[rate, f] : m)
                s += f.tax;
            return s;
        };
        EXPECT_EQ(paiseOf(label("Label26")), sum(paid));
        EXPECT_EQ(paiseOf(label("Label4")), sum(received));
        EXPECT_EQ(paiseOf(label("Label3")), before + sum(paid) - sum(received));
        std::map<QString, Figures> ledgerPaid, ledgerReceived;
        QSqlQuery ledger(MdlKorvane::DbConnection());
        ledger.prepare(TaxLedger::linesStatement());
        for (const auto &[name, value] : ReportFrame::periodBinds(QDate(2026, 12, 1), QDate(2026, 12, 4)))
            ledger.bindValue(name, value);
        ASSERT_TRUE(ledger.exec());
        while (ledger.next()) {
            const QString rate = rateKey(ledger.value("st_per"));
            if (ledger.value("v_type").toString() == "Dr.")
                ledgerPaid[rate].tax += paise(ledger.value("Pstamt").toDouble());
            else
                ledgerReceived[rate].tax += paise(ledger.value("Sstamt").toDouble());
        }
        const auto taxes = [](const std::map<QString, Figures> &m) {
            std::map<QString, long long> out;
            for (const auto &[rate, f] : m)
                out[rate] = f.tax;
            return out;
        };
        EXPECT_EQ(taxes(ledgerPaid), taxes(paid));
        EXPECT_EQ(taxes(ledgerReceived), taxes(received));

        // The workbooks, read back row by row (a row without a rate has no rate cell).
        const struct {
            bool b2b;
            const char *taxable;
            const std::map<QString, Figures> &want;
        } sheets[] = {{true, "J", b2b}, {false, "D", b2cs}};
        for (const auto &sheet : sheets) {
            SCOPED_TRACE(sheet.b2b ? "b2b" : "b2cs");
            if (sheet.b2b)
                runSheet<FrmGSTR1>("FrmGSTR1", from, to);
            else
                runSheet<FrmGstrB2CS>("FrmGstrB2CS", from, to);
            const SheetRows rows = sheetRows(sheet.b2b);
            std::map<QString, long long> want;
            for (const auto &[rate, f] : sheet.want)
                want[rate] = f.taxable;
            EXPECT_EQ(rows.byRate, want);
            ASSERT_FALSE(want.empty());
            const auto cells =
                readXlsxCells(dataDir() + "/GSTR/" + (sheet.b2b ? "GSTR1c.xlsx" : "XlsGSTR1B2CSmall1.xlsx"));
            EXPECT_EQ(paiseOf(cells.at(QString(sheet.taxable) + "3")), rows.all);
            if (!sheet.b2b) EXPECT_EQ(paiseOf(cells.at("F3")), sum(sheet.want));
        }
    }
}

// The tax of many bills at once (the ledger's balance brought forward and its totals) is summed line by
// line without grouping the lines into bills: over random shops of uneven bills it must be, to the paisa,
// what the bills show at each rate added up, for each book and all together, before and from a day.
TEST_F(RandomShopTest, TheTaxOfManyBillsAddsUpWhatEachBillShowsAtEachRate)
{
    using TaxLines::Source;
    const struct {
        const char *name;
        QList<Source> sources;
        QList<Book> books;
    } sides[] = {
        {"purchases", {Source::Purchase}, {Purchase}},
        {"counter", {Source::Retail}, {Retail}},
        {"wholesale", {Source::WholesaleLive, Source::WholesaleOld}, {Wholesale, OlderWholesale}},
        {"supplies", TaxLines::supplies(), {Retail, Wholesale, OlderWholesale}},
    };
    const struct {
        const char *condition, *day;
        bool before;
    } periods[] = {{"dt < :day", "2026-12-02", true},
                   {"dt >= :day", "2026-12-02", false},
                   {"dt < :day", "2026-11-30", true},
                   {"dt >= :day", "2026-11-30", false}};
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        makeShop(seed);
        for (const auto &side : sides)
            for (const auto &period : periods) {
                SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + ", " + side.name + ", " +
                             period.condition + " " + period.day);
                long long want = 0;
                for (const auto &[key, billAndRates] : shown) {
                    const auto &[bill, rates] = billAndRates;
                    if (!side.books.contains(bill.book) || (bill.dt < period.day) != period.before) continue;
                    for (const auto &[rate, f] : rates)
                        want += f.tax;
                }
                const Sql::Binds day{{QStringLiteral(":day"), QString::fromLatin1(period.day)}};
                EXPECT_EQ(Sql::scalar(TaxLines::taxOfBills(side.sources, period.condition), day).toLongLong(),
                          want);
                // The same as the bills' rows at each rate, added up.
                QSqlQuery bills = Sql::exec(
                    QStringLiteral("SELECT tax FROM (%1)").arg(TaxLines::billsAtRates(side.sources,
                                                                                      period.condition)),
                    day);
                long long rows = 0;
                while (bills.next())
                    rows += std::llround(bills.value(0).toDouble() * 100);
                EXPECT_EQ(rows, want);
            }
    }
}

// The balance brought forward adds up years of lines at every opening of the ledger: the lines are summed
// as they are read from their date indexes (the counter's from that index alone), never grouped into bills
// nor read in a scan of a whole table.
TEST_F(TaxReportsTest, TheTaxOfManyBillsIsReadThroughTheDateIndexes)
{
    using TaxLines::Source;
    for (const Source source : {Source::Purchase, Source::Retail}) {
        QSqlQuery plan = Sql::exec(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                       TaxLines::taxOfBills({source}, QStringLiteral("dt < :fromDt")),
                                   {{QStringLiteral(":fromDt"), QStringLiteral("2026-04-01")}});
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        const QString index = source == Source::Purchase ? "USING INDEX ix_purch_dt (dt<?)"
                                                         : "USING COVERING INDEX ix_sale_period (dt<?)";
        EXPECT_EQ(steps.filter(index).size(), 1) << steps.join(" | ").toStdString();
        EXPECT_TRUE(steps.filter("TEMP B-TREE").isEmpty()) << steps.join(" | ").toStdString();
        EXPECT_TRUE(steps.filter("SCAN purch").isEmpty() && steps.filter("SCAN sale").isEmpty())
            << steps.join(" | ").toStdString();
    }
}

// The tax of each bill and rate kept in the file must be, row for row and to the paisa, what the lines
// give when grouped afresh, however the lines change: kept from the start, through changes of every kind
// made by the program and by a connection that knows none of its functions (a change outside it), with
// lines whose dates the kept rows do not hold, and after a making stopped half way.
TEST_F(RandomShopTest, TheKeptTaxOfEachBillIsWhatTheLinesGiveThroughEveryChange)
{
    using TaxLines::Source;
    const QList<QList<Source>> sides{{Source::Purchase},
                                     {Source::Retail},
                                     {Source::WholesaleLive, Source::WholesaleOld},
                                     TaxLines::supplies()};
    const struct {
        const char *condition, *from, *next;
    } periods[] = {{"dt < :fromDt", "2026-12-02", ""},
                   {"dt >= :fromDt AND dt < :toNext", "2026-11-30", "2026-12-05"},
                   {"dt >= :fromDt AND dt < :toNext", "2026-12-02", "2026-12-03"},
                   {"dt >= :fromDt AND dt < :toNext", "2026-12-04", "2026-12-09"}};
    // Every row of both, as text in one order, and the tax of the bills at once.
    const auto rowsOf = [](const QString &statement, const Sql::Binds &binds) {
        QStringList rows;
        QSqlQuery q = Sql::exec(statement, binds);
        while (q.next()) {
            QStringList cells;
            for (const char *c : {"source", "dt", "emp_id", "doc_no", "BillKind", "st_per", "taxable", "tax"})
                cells << q.value(c).toString() + "/" + QString::number(q.value(c).typeId());
            rows << cells.join('|');
        }
        rows.sort();
        return rows;
    };
    const auto agree = [&](const char *when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(TaxByBill::refresh());
        EXPECT_EQ(scalar("SELECT count(*) FROM TaxByBillStale").toInt(), 0);
        for (const auto &side : sides)
            for (const auto &p : periods) {
                SCOPED_TRACE(std::string(p.condition) + " " + p.from);
                const Sql::Binds binds{{":fromDt", QString(p.from)}, {":toNext", QString(p.next)}};
                const QString condition = QString::fromLatin1(p.condition);
                const QStringList fresh = rowsOf(
                    TaxLines::billsAtRates(side, condition, QString(), TaxLines::Figures::TaxOnly), binds);
                EXPECT_EQ(rowsOf(TaxByBill::billsAtRates(side, condition), binds), fresh);
                EXPECT_EQ(Sql::scalar(TaxByBill::taxOfBills(side, condition), binds).toLongLong(),
                          Sql::scalar(TaxLines::taxOfBills(side, condition), binds).toLongLong());
                EXPECT_EQ(qRound64(Sql::scalar(TaxByBill::taxableOfBills(side, condition), binds).toDouble() * 100),
                          qRound64(Sql::scalar(TaxLines::taxableOfBills(side, condition), binds).toDouble() * 100));
            }
        // Each bill's taxable value at each rate shared among its own medicines: fresh from the lines, the
        // parts add up bill by bill and rate by rate to what the registers show; kept, a period's parts add
        // up to its sales.
        for (const auto &p : periods) {
            SCOPED_TRACE(std::string("medicines, ") + p.condition + " " + p.from);
            const Sql::Binds binds{{":fromDt", QString(p.from)}, {":toNext", QString(p.next)}};
            const QString condition = QString::fromLatin1(p.condition);
            const auto byBillAndRate = [&](const QString &statement) {
                std::map<QString, long long> paise;
                QSqlQuery q = Sql::exec(statement, binds);
                while (q.next()) {
                    QStringList key;
                    for (const char *c : {"source", "dt", "emp_id", "doc_no", "BillKind"})
                        key << q.value(c).toString().toUpper();
                    key << QString::number(q.value("st_per").toDouble());
                    paise[key.join('|')] += std::llround(q.value("taxable").toDouble() * 100);
                }
                return paise;
            };
            const auto whole = byBillAndRate(TaxLines::billsAtRates(TaxLines::supplies(), condition));
            EXPECT_EQ(byBillAndRate(TaxLines::medicineShares(TaxLines::supplies(), condition)), whole);
            // And each medicine's part differs from its own lines' taxable value by no more than its bill's
            // rounding at the rate (the bill's taxable value there less all its lines') and a paisa and a
            // half of its own rounding to the paisa, whatever the signs of the lines.
            const auto key = [](const QSqlQuery &q) {
                QStringList cells;
                for (const char *c : {"source", "dt", "emp_id", "doc_no", "BillKind"})
                    cells << q.value(c).toString().toUpper();
                return cells.join('|') + '|' + rateKey(q.value("st_per"));
            };
            std::map<QString, std::map<QString, double>> own;
            std::map<QString, double> ownAtRate;
            QSqlQuery lines = Sql::exec(
                QStringLiteral("SELECT l.*, coalesce(s.item_nm, w.item_nm, '') AS item FROM (%1) l LEFT JOIN "
                               "sale s ON l.source <> 'WholesaleOld' AND s.AutoNo = l.lineNo LEFT JOIN "
                               "WholeSale w ON l.source = 'WholesaleOld' AND w.AutoNo = l.lineNo")
                    .arg(TaxLines::lines(TaxLines::supplies(), condition)),
                binds);
            while (lines.next()) {
                own[key(lines)][lines.value("item").toString().toUpper()] +=
                    lines.value("taxable").toDouble();
                ownAtRate[key(lines)] += lines.value("taxable").toDouble();
            }
            std::map<QString, long long> rounded; // the bill's taxable value at the rate, in paise
            QSqlQuery bills = Sql::exec(TaxLines::billsAtRates(TaxLines::supplies(), condition), binds);
            while (bills.next())
                rounded[key(bills)] += std::llround(bills.value("taxable").toDouble() * 100);
            QSqlQuery parts = Sql::exec(TaxLines::medicineShares(TaxLines::supplies(), condition), binds);
            int bothSigns = 0;
            while (parts.next()) {
                const QString bill = key(parts), item = parts.value("item_nm").toString().toUpper();
                ASSERT_TRUE(own.count(bill) && own[bill].count(item)) << bill.toStdString();
                const double rounding = rounded.at(bill) / 100.0 - ownAtRate[bill];
                EXPECT_LE(std::abs(parts.value("taxable").toDouble() - own[bill][item]),
                          std::abs(rounding) + 0.015 + 1e-9)
                    << bill.toStdString() << " " << item.toStdString();
                if (parts.value("doc_no").toString().startsWith('B')) ++bothSigns;
            }
            if (QString(p.from) == "2026-11-30") EXPECT_GT(bothSigns, 0);
            long long sales = 0;
            for (const auto &[key, value] : whole)
                sales += value;
            EXPECT_EQ(Sql::scalar(QStringLiteral("SELECT coalesce(sum(paise), 0) FROM (%1)")
                                      .arg(TaxByBill::taxableByMedicine(condition)),
                                  binds)
                          .toLongLong(),
                      sales);
        }
        // The income statement's period: its whole months from the parts kept a month at a time, the days
        // around them from the day rows; per medicine (in any letter case), what the lines give.
        for (const auto &[from, to] : {std::pair{QDate(2026, 11, 30), QDate(2026, 12, 31)},
                                       std::pair{QDate(2026, 11, 1), QDate(2026, 12, 31)},
                                       std::pair{QDate(2026, 12, 2), QDate(2026, 12, 3)}}) {
            SCOPED_TRACE("medicines from " + from.toString(Qt::ISODate).toStdString());
            const Sql::Binds period = SoldByMonth::periodBinds(from, to, true);
            const auto perMedicine = [](QSqlQuery q) {
                std::map<QString, long long> paise;
                while (q.next())
                    paise[q.value("item_nm").toString().toUpper()] += q.value("paise").toLongLong();
                return paise;
            };
            Sql::Binds days;
            for (const auto &b : period)
                if (b.first == ":fromDt" || b.first == ":toNext") days << b;
            const auto fresh = perMedicine(Sql::exec(
                QStringLiteral("SELECT item_nm, CAST(round(100 * taxable) AS INTEGER) AS paise FROM (%1)")
                    .arg(TaxLines::medicineShares(TaxLines::supplies(), "dt >= :fromDt AND dt < :toNext")),
                days));
            ASSERT_FALSE(fresh.empty());
            EXPECT_EQ(perMedicine(Sql::exec(TaxByBill::taxableByMedicineOfPeriod(), period)), fresh);
        }
        // The ledger of a period read in order from the kept rows alone (while they hold every line of it)
        // lists what the lines give: the same rows, in the same order of day, side, bill, party and rate.
        for (const auto &[from, to] : {std::pair{QDate(2026, 11, 30), QDate(2026, 12, 4)},
                                       std::pair{QDate(2026, 12, 2), QDate(2026, 12, 2)},
                                       std::pair{QDate(2026, 12, 3), QDate(2026, 12, 31)}}) {
            SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
            const auto ledger = [&](const QString &statement) {
                QStringList keys, rows;
                QSqlQuery q = Sql::exec(statement, ReportFrame::periodBinds(from, to));
                while (q.next()) {
                    QStringList cells;
                    for (int c = 0; c < q.record().count(); ++c)
                        cells << q.value(c).toString() + "/" + QString::number(q.value(c).typeId());
                    rows << cells.join('|');
                    keys << QStringList{q.value("dt").toString(), q.value("type").toString(),
                                        q.value("doc_no").toString().toUpper(),
                                        q.value("emp_id").toString().toUpper(), q.value("st_per").toString()}
                                .join('|');
                }
                rows.sort();
                return std::pair{keys, rows};
            };
            EXPECT_EQ(ledger(TaxLedger::linesStatement(from, to)), ledger(TaxLedger::linesStatement()));
        }
    };

    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        exec("DROP TABLE IF EXISTS TaxByBill");
        makeShop(seed);
        addBillsOfBothSigns();
        ASSERT_FALSE(TaxByBill::kept());
        QList<std::pair<qint64, qint64>> told;
        TaxByBill::ensure([&](qint64 done, qint64 total) { told.append({done, total}); });
        ASSERT_TRUE(TaxByBill::kept());
        // Two months of days: November's and December's, each told as it is done.
        EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{{0, 2}, {1, 2}, {2, 2}}));
        agree("made from the lines");

        // Changes of every kind the program makes to lines: a tax, a rate, a day, a bill's number and its
        // letter case, a kind (a bill made a return, a line an estimate), a line removed, lines added.
        exec("UPDATE sale SET vat_amt = vat_amt + 0.013 WHERE AutoNo = (SELECT min(AutoNo) FROM sale "
             "WHERE SaleKind = 'Retail')");
        exec("UPDATE purch SET st_per = 18, st_amt = st_amt * 1.5 WHERE AutoNo = (SELECT max(AutoNo) FROM "
             "purch)");
        exec("UPDATE purch SET dt = '2026-12-03' WHERE AutoNo = (SELECT min(AutoNo) FROM purch)");
        exec("UPDATE sale SET doc_no = doc_no || 'a' WHERE doc_no = (SELECT max(doc_no + 0) FROM sale)");
        exec("UPDATE sale SET doc_no = upper(doc_no) WHERE doc_no LIKE '%a'");
        exec("UPDATE WholeSale SET entrytype = 'R' WHERE autono = (SELECT min(autono) FROM WholeSale)");
        exec("UPDATE sale SET EntryType = 'E' WHERE AutoNo = (SELECT max(AutoNo) FROM sale WHERE "
             "SaleKind = 'Retail')");
        exec("DELETE FROM sale WHERE AutoNo = (SELECT min(AutoNo) FROM sale WHERE SaleKind = 'Wholesale')");
        // An amount or a discount alone, which moves a bill's net and so its taxable values.
        exec("UPDATE sale SET amt = amt + 0.017 WHERE AutoNo = (SELECT max(AutoNo) FROM sale WHERE SaleKind = "
             "'Retail' AND EntryType = 'P')");
        exec("UPDATE sale SET disc_amt = coalesce(disc_amt, 0) + 0.005 WHERE AutoNo = (SELECT max(AutoNo) FROM "
             "sale WHERE SaleKind = 'Wholesale')");
        exec("UPDATE purch SET amt = amt + 0.004 WHERE AutoNo = (SELECT max(AutoNo) FROM purch)");
        exec("UPDATE WholeSale SET disc_per = coalesce(disc_per, 0) + 1.5 WHERE autono = (SELECT max(autono) FROM "
             "WholeSale)");
        agree("after the program's changes");

        // Lines whose dates the kept rows do not hold, next to kept lines of the same bill, and a time of
        // day after a date, which they do.
        for (const char *dt :
             {"2026-12-02 18:40:00", "2026-12-02x", "02/12/2026", "2026-12-02T10:00:00+05:30"})
            exec("INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, amt, "
                 "disc_amt, "
                 "vat_per, vat_amt, net_amt) VALUES ('3', ?, 'Walk In', 'P', 'Cash', 'Retail', 'Crocin', 1, "
                 "112.005, 0, 12, 12.0005, 112.005)",
                 {dt});
        exec(
            "INSERT INTO purch (doc_no, dt, emp_id, EntryType, DocType, item_nm, qty, amt, disc_amt, st_per, "
            "st_amt, net_amt) VALUES ('P9', 2461376.5, 'Mehta Pharma', 'P', 'B', 'Crocin', 1, 100, 0, 5, "
            "5.005, "
            "105.005)");
        agree("with lines of other dates");

        // A change outside the program: a connection without any of the program's functions, through which
        // the triggers in the file must still work.
        {
            const QString name = QStringLiteral("outside");
            {
                QSqlDatabase outside = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                outside.setDatabaseName(MdlKorvane::DbConnection().databaseName());
                ASSERT_TRUE(outside.open());
                QSqlQuery q(outside);
                ASSERT_TRUE(q.exec("UPDATE sale SET vat_amt = round(vat_amt * 1.1, 3), dt = '2026-12-04' "
                                   "WHERE doc_no IN ('5', '6', '7')"))
                    << q.lastError().text().toStdString();
                ASSERT_TRUE(q.exec("DELETE FROM purch WHERE doc_no = '8'"))
                    << q.lastError().text().toStdString();
                ASSERT_TRUE(q.exec(
                    "INSERT INTO purch (doc_no, dt, emp_id, EntryType, item_nm, amt, st_per, "
                    "st_amt) VALUES ('88', '2026-11-30', 'mehta pharma', 'P', 'Crocin', 10, 12, 1.205)"))
                    << q.lastError().text().toStdString();
                outside.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
        agree("after changes outside the program");

        // A sign-in after every counter line's tax was changed outside the screens: the retail book's pass
        // over every line writes each tax back with the note of each line set aside, and notes the days it
        // wrote instead.
        exec("UPDATE sale SET pack = '1', qty = 1, rate = amt, vat_amt = vat_amt + 0.5 WHERE SaleKind = 'Retail'");
        ASSERT_TRUE(TaxByBill::refresh());
        exec("DELETE FROM BillRecheckMark");
        qint64 passed = 0;
        BillBook(BillPlan::retailSale()).recomputeAll([&](qint64, qint64 total) { passed = total; });
        ASSERT_GT(passed, 0) << "the book took its bills one by one";
        agree("after the retail book's pass over every line");

        // A bill's number changed and changed back (as the recheck writes back a tax changed outside the
        // screens), and a tax of another day changed for good: both days are noted; the first still gives
        // the fingerprint its rows were made from and keeps them as they are, the second is made again.
        const QString kept = "dt GLOB '2026-1[12]-[0-3][0-9]'";
        const QString backDay = scalar("SELECT min(dt) FROM sale WHERE " + kept).toString();
        const QString changedDay = scalar("SELECT max(dt) FROM sale WHERE " + kept).toString();
        ASSERT_NE(backDay, changedDay);
        const auto rowsOfDay = [&](const QString &day) {
            return rows("SELECT rowid, tax, BillNetPaise FROM TaxByBill WHERE dt = '" + day + "' ORDER BY rowid");
        };
        const QStringList backRows = rowsOfDay(backDay), changedRows = rowsOfDay(changedDay);
        exec("UPDATE sale SET doc_no = doc_no || 'x' WHERE dt = ?", {backDay});
        exec("UPDATE sale SET doc_no = substr(doc_no, 1, length(doc_no) - 1) WHERE dt = ?", {backDay});
        exec("UPDATE sale SET vat_amt = coalesce(vat_amt, 0) + 1, st_amt = coalesce(st_amt, 0) + 1 WHERE AutoNo = "
             "(SELECT min(AutoNo) FROM sale WHERE dt = ? AND upper(EntryType) IN ('P', 'S', 'R') AND "
             "upper(coalesce(type, '')) NOT LIKE 'E%')",
             {changedDay});
        EXPECT_EQ(scalar("SELECT count(*) FROM TaxByBillStale WHERE Day IN (?, ?)", {backDay, changedDay}).toInt(), 2);
        agree("after a day changed back and a day changed");
        EXPECT_EQ(rowsOfDay(backDay), backRows);
        EXPECT_NE(rowsOfDay(changedDay), changedRows);

        // Lines written over through a plain connection with recursive triggers off, where SQLite removes
        // the line replaced without firing its delete trigger: a wholesale line moved to another day by
        // INSERT OR REPLACE of its AutoNo, a purchase line moved by REPLACE, and taxed lines written over
        // by a change of AutoNo.
        const QString taxedSale =
            "upper(EntryType) IN ('P', 'S') AND upper(coalesce(type, '')) NOT LIKE 'E%'";
        const struct {
            const char *what;
            QStringList statements;
        } replaced[] = {
            {"a wholesale line moved by INSERT OR REPLACE",
             {"CREATE TEMP TABLE moved AS SELECT * FROM sale WHERE AutoNo = (SELECT min(AutoNo) FROM sale "
              "WHERE SaleKind = 'Wholesale' AND st_amt > 0 AND dt < '2026-12-05' AND " +
                  taxedSale + ")",
              "UPDATE moved SET dt = '2026-12-06'", "INSERT OR REPLACE INTO sale SELECT * FROM moved"}},
            {"a purchase line moved by REPLACE",
             {"CREATE TEMP TABLE moved AS SELECT * FROM purch WHERE AutoNo = (SELECT min(AutoNo) FROM purch "
              "WHERE upper(EntryType) = 'P' AND st_amt > 0 AND dt < '2026-12-05')",
              "UPDATE moved SET dt = '2026-12-07'", "REPLACE INTO purch SELECT * FROM moved"}},
            {"a counter line written over by UPDATE OR REPLACE of AutoNo",
             {"CREATE TEMP TABLE over AS SELECT max(AutoNo) AS n FROM sale WHERE SaleKind = 'Retail' AND "
              "vat_amt > 0 AND dt GLOB '2026-1[12]-[0-3][0-9]' AND " +
                  taxedSale,
              "UPDATE OR REPLACE sale SET AutoNo = (SELECT n FROM over) WHERE AutoNo = (SELECT min(AutoNo) "
              "FROM sale WHERE dt <> (SELECT dt FROM sale WHERE AutoNo = (SELECT n FROM over)))"}},
            {"an older wholesale line written over by UPDATE OR REPLACE of autono",
             {"CREATE TEMP TABLE over AS SELECT max(autono) AS n FROM WholeSale WHERE upper(entrytype) = 'P' "
              "AND st_amt > 0 AND dt GLOB '2026-1[12]-[0-3][0-9]'",
              "UPDATE OR REPLACE WholeSale SET autono = (SELECT n FROM over) WHERE autono = (SELECT "
              "min(autono) FROM WholeSale WHERE dt <> (SELECT dt FROM WholeSale WHERE autono = (SELECT n "
              "FROM "
              "over)))"}},
        };
        for (const auto &r : replaced) {
            execOutside(r.statements);
            agree(r.what);
        }

        // A making stopped after its first month: what it left is made at the next reading.
        exec("DROP TRIGGER tr_sale_taxbybill_update");
        ASSERT_FALSE(TaxByBill::kept());
        int pieces = 0;
        EXPECT_THROW(TaxByBill::ensure([&](qint64 done, qint64) {
                         if (done > 0 && ++pieces == 1) throw DbError(0, "stopped", QString());
                     }),
                     DbError);
        ASSERT_TRUE(TaxByBill::kept());
        EXPECT_GT(scalar("SELECT count(*) FROM TaxByBillStale").toInt(), 0);
        agree("after a making stopped half way");

        // Rows made by a build that worked a bill's tax out otherwise (here a tax off by a rupee), marked
        // with its rule or with none: made again by this build's rule at the next sign-in, a month at a
        // time.
        for (const char *mark : {"UPDATE KeptRule SET Rule = 'an earlier rule' WHERE Kept = 'TaxByBill'",
                                 "DELETE FROM KeptRule WHERE Kept = 'TaxByBill'"}) {
            SCOPED_TRACE(mark);
            exec("UPDATE TaxByBill SET tax = tax + 1, Paise = Paise + 100 WHERE rowid % 3 = 0");
            exec(mark);
            told.clear();
            TaxByBill::ensure([&](qint64 done, qint64 total) { told.append({done, total}); });
            ASSERT_TRUE(TaxByBill::kept());
            EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{{0, 2}, {1, 2}, {2, 2}}));
            agree("made again by this build's rule");
        }
    }
}

// The ledger of a year reads its bills from the kept rows and its balance from their tax alone, each side's
// days in order from the kept rows' index: no line of a kept day is read, nor a whole table.
TEST_F(TaxReportsTest, TheLedgerReadsTheKeptRowsThroughTheirIndex)
{
    using TaxLines::Source;
    TaxByBill::ensure();
    ASSERT_TRUE(TaxByBill::kept());
    for (const bool balance : {true, false}) {
        const QString statement =
            balance ? TaxByBill::taxOfBills({Source::Retail}, "dt < :fromDt")
                    : TaxByBill::billsAtRates({Source::Retail}, "dt >= :fromDt AND dt < :toNext");
        QSqlQuery plan =
            Sql::exec(QStringLiteral("EXPLAIN QUERY PLAN ") + statement,
                      {{":fromDt", QStringLiteral("2026-04-01")}, {":toNext", QStringLiteral("2026-05-01")}});
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        const QString joined = steps.join(" | ");
        EXPECT_EQ(
            steps.filter(balance ? "USING COVERING INDEX ix_taxbybill" : "USING INDEX ix_taxbybill").size(),
            1)
            << joined.toStdString();
        EXPECT_EQ(steps.filter("USING INDEX ix_sale_taxodd").size(), 1) << joined.toStdString();
        EXPECT_TRUE(steps.filter("SCAN sale").isEmpty() && steps.filter("SCAN TaxByBill").isEmpty())
            << joined.toStdString();
    }
    // With every line of the period kept, the ledger's lines come in its order from the kept rows' index.
    const QDate from(2026, 4, 1), to(2027, 3, 31);
    QSqlQuery plan = Sql::exec(QStringLiteral("EXPLAIN QUERY PLAN ") + TaxLedger::linesStatement(from, to),
                               ReportFrame::periodBinds(from, to));
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    EXPECT_EQ(steps,
              QStringList{"SEARCH TaxByBill USING COVERING INDEX ix_taxbybill_ledger (dt>? AND dt<?)"});
}

namespace
{
// A random shop whose kept tax of each bill is compared with what its lines give, side by side, over
// periods that hold every day of it and days outside the calendar's.
class KeptDaysTest : public RandomShopTest
{
  protected:
    // Brings the kept rows up to date; then every side's bills, tax and taxable values over each period read
    // from the kept rows must be what the lines give when grouped afresh, and no day may stay noted.
    void expectKeptAsTheLines(const char *when)
    {
        using TaxLines::Source;
        SCOPED_TRACE(when);
        ASSERT_TRUE(TaxByBill::refresh());
        EXPECT_EQ(scalar("SELECT group_concat(Day) FROM TaxByBillStale").toString(), QString());
        int pieces = 0;
        ASSERT_TRUE(TaxByBill::refresh([&](qint64, qint64) { ++pieces; }));
        EXPECT_EQ(pieces, 0) << "a refresh right after one has nothing to make";
        const auto rowsOf = [](const QString &statement, const Sql::Binds &binds) {
            QStringList rows;
            QSqlQuery q = Sql::exec(statement, binds);
            while (q.next()) {
                QStringList cells;
                for (const char *c : {"source", "dt", "emp_id", "doc_no", "BillKind", "st_per", "tax"})
                    cells << q.value(c).toString();
                rows << cells.join('|');
            }
            rows.sort();
            return rows;
        };
        const struct {
            const char *condition, *from, *next;
        } periods[] = {{"dt < :fromDt", "2026-12-02", ""},
                       {"dt >= :fromDt AND dt < :toNext", "2026-11-30", "2026-12-05"},
                       {"dt >= :fromDt AND dt < :toNext", "2026-11-01", "2026-12-01"},
                       {"dt >= :fromDt AND dt < :toNext", "2025-01-01", "2026-11-30"},
                       {"dt >= :fromDt AND dt < :toNext", "9999-12-01", "9999-12-31"},
                       {"dt >= :fromDt", "2026-12-02", ""}};
        for (const auto &side : {QList<Source>{Source::Purchase}, QList<Source>{Source::Retail},
                                 QList<Source>{Source::WholesaleLive, Source::WholesaleOld}})
            for (const auto &p : periods) {
                SCOPED_TRACE(std::string(p.condition) + " " + p.from);
                const Sql::Binds binds{{":fromDt", QString(p.from)}, {":toNext", QString(p.next)}};
                const QString condition = QString::fromLatin1(p.condition);
                EXPECT_EQ(
                    rowsOf(TaxByBill::billsAtRates(side, condition), binds),
                    rowsOf(TaxLines::billsAtRates(side, condition, QString(), TaxLines::Figures::TaxOnly),
                           binds));
                EXPECT_EQ(Sql::scalar(TaxByBill::taxOfBills(side, condition), binds).toLongLong(),
                          Sql::scalar(TaxLines::taxOfBills(side, condition), binds).toLongLong());
                EXPECT_EQ(
                    qRound64(Sql::scalar(TaxByBill::taxableOfBills(side, condition), binds).toDouble() * 100),
                    qRound64(Sql::scalar(TaxLines::taxableOfBills(side, condition), binds).toDouble() * 100));
            }
        // Each medicine's part of the sales, as the income statement reads it.
        for (const auto &p : periods) {
            SCOPED_TRACE(std::string("medicines, ") + p.condition + " " + p.from);
            const Sql::Binds binds{{":fromDt", QString(p.from)}, {":toNext", QString(p.next)}};
            const QString condition = QString::fromLatin1(p.condition);
            const auto perMedicine = [&](const QString &statement) {
                std::map<QString, long long> paise;
                QSqlQuery q = Sql::exec(statement, binds);
                while (q.next())
                    paise[q.value("item_nm").toString().toUpper()] += q.value("paise").toLongLong();
                return paise;
            };
            EXPECT_EQ(perMedicine(TaxByBill::taxableByMedicine(condition)),
                      perMedicine(QStringLiteral("SELECT item_nm, CAST(round(100 * taxable) AS INTEGER) AS "
                                                 "paise FROM (%1)")
                                      .arg(TaxLines::medicineShares(TaxLines::supplies(), condition))));
        }
    }
};
} // namespace

// A file whose kept rows' indexes were made otherwise (by an earlier build, or left unmade by a first make
// stopped half way) gets them made again at the next reading, the rows kept as they are: no month is made
// again for an index.
TEST_F(KeptDaysTest, AnIndexMadeOtherwiseIsMadeAgainAloneTheRowsKept)
{
    makeShop(2);
    TaxByBill::ensure();
    ASSERT_TRUE(TaxByBill::kept());
    const auto indexText = [&](const char *name) {
        return scalar("SELECT sql FROM sqlite_master WHERE name = ?", {name}).toString();
    };
    const QString ledger = indexText("ix_taxbybill_ledger"), odd = indexText("ix_sale_taxodd");
    ASSERT_FALSE(ledger.isEmpty());
    // Rows a rupee off: made again, they would be the lines' own.
    exec("UPDATE TaxByBill SET tax = tax + 1, Paise = Paise + 100 WHERE rowid % 3 = 0");
    const qint64 offRows = scalar("SELECT sum(Paise) FROM TaxByBill").toLongLong();
    exec("DROP INDEX ix_taxbybill_ledger");
    exec("CREATE INDEX ix_taxbybill_ledger ON TaxByBill (dt)");
    exec("DROP INDEX ix_taxbybill");
    exec("DROP INDEX ix_sale_taxodd");
    EXPECT_TRUE(TaxByBill::kept());
    QList<std::pair<qint64, qint64>> told;
    TaxByBill::ensure([&](qint64 done, qint64 total) { told.append({done, total}); });
    EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{}));
    EXPECT_EQ(scalar("SELECT sum(Paise) FROM TaxByBill").toLongLong(), offRows);
    EXPECT_EQ(indexText("ix_taxbybill_ledger"), ledger);
    EXPECT_EQ(indexText("ix_sale_taxodd"), odd);
    EXPECT_FALSE(indexText("ix_taxbybill").isEmpty());
}

// Lines dated on days the calendar has not (the 31st of a month of 30 days, the 29th of February of a year
// that is not a leap year), written by another tool or an older file: the date function passes such a text
// through as written. The tax of their bills must be counted wherever the lines count it, every other day of
// their months kept, and a month with such a line made again like any other: at the first making, after a
// change, after a day noted by an earlier build, and once the date is put right. The same for the calendar's
// last day, which has no next day to bound its lines by, beside a kept line of the day before it.
TEST_F(KeptDaysTest, ALineDatedOnADayTheCalendarHasNotIsCountedWhereItsLinesCountIt)
{
    makeShop(1);
    const char *const days[] = {"2026-11-31",          "2025-02-29", "2026-11-31 10:15:00",
                                "9999-12-31 10:15:00", "9999-12-31", "9999-12-30"};
    // One taxed line of each book moved to each such day, and to the day before the calendar's last.
    for (const char *table : {"purch", "sale", "WholeSale"})
        for (const char *day : days)
            exec(QStringLiteral("UPDATE %1 SET dt = ? WHERE AutoNo = (SELECT min(AutoNo) FROM %1 WHERE dt IN "
                                "('2026-11-30', '2026-12-01', '2026-12-02', '2026-12-03') AND "
                                "coalesce(st_amt, 0) + coalesce(%2, 0) > 0)")
                     .arg(table, QString(table) == "sale" ? "vat_amt" : "0"),
                 {day});
    ASSERT_EQ(scalar("SELECT (SELECT count(*) FROM sale WHERE dt IN ('2026-11-31', '2025-02-29')) + (SELECT "
                     "count(*) FROM purch WHERE dt IN ('2026-11-31', '2025-02-29'))")
                  .toInt(),
              4);

    // The first making, as the first sign-in of a build makes every row.
    exec("DELETE FROM KeptRule WHERE Kept = 'TaxByBill'");
    TaxByBill::ensure();
    ASSERT_TRUE(TaxByBill::kept());
    expectKeptAsTheLines("made from the lines");

    // A change to another line of the same month, and more lines written on such days.
    exec("UPDATE sale SET vat_amt = vat_amt + 1 WHERE AutoNo = (SELECT min(AutoNo) FROM sale WHERE dt = "
         "'2026-11-30')");
    exec("INSERT INTO sale (doc_no, dt, emp_id, EntryType, type, SaleKind, item_nm, qty, amt, disc_amt, "
         "vat_per, vat_amt, net_amt) VALUES ('91', '2026-11-31', 'Walk In', 'P', 'Cash', 'Retail', 'Crocin', "
         "1, 112, 0, 12, 12, 112)");
    expectKeptAsTheLines("after changes in the month");

    // A day noted by an earlier build, which noted such days as any other.
    exec("INSERT INTO TaxByBillStale (Day) VALUES ('2026-11-31'), ('2026-11-30'), ('9999-12-31'), "
         "('9999-12-30')");
    expectKeptAsTheLines("after such a day was noted");

    // The dates put right.
    exec("UPDATE sale SET dt = '2026-11-30' WHERE dt LIKE '2026-11-31%'");
    exec("UPDATE purch SET dt = '2026-12-01' WHERE dt LIKE '2026-11-31%'");
    exec("UPDATE WholeSale SET dt = '2026-12-02' WHERE dt = '2025-02-29'");
    expectKeptAsTheLines("after the dates were put right");
    EXPECT_EQ(
        scalar("SELECT count(*) FROM TaxByBill WHERE dt IN ('2026-11-30', '2026-12-01', '2026-12-02') AND "
               "source = 'Retail' AND doc_no = '91'")
            .toInt(),
        1);
}

// A day whose lines and whose fingerprint row are both deleted outside the screens keeps no kept row: the
// tax of its bills leaves every reading with them. A day that loses only its lines, or only its fingerprint
// row, is made again too.
TEST_F(KeptDaysTest, ADayWhoseLinesAreGoneKeepsNoRows)
{
    makeShop(2);
    TaxByBill::ensure();
    ASSERT_TRUE(TaxByBill::kept());
    const struct {
        const char *day;
        bool lines, fingerprint; // what is deleted
    } cases[] = {{"2026-12-01", true, true}, {"2026-12-02", true, false}, {"2026-12-03", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        ASSERT_GT(scalar("SELECT count(*) FROM TaxByBill WHERE dt = ?", {c.day}).toInt(), 0);
        if (c.fingerprint) exec("DELETE FROM TaxByBillDay WHERE Day = ?", {c.day});
        if (c.lines)
            for (const char *table : {"purch", "sale", "WholeSale"})
                exec(QStringLiteral("DELETE FROM %1 WHERE dt = ?").arg(table), {c.day});
        // A fingerprint row gone alone notes nothing; the next change of the day does.
        if (!c.lines) exec("INSERT INTO TaxByBillStale (Day) VALUES (?)", {c.day});
        expectKeptAsTheLines("after the day's deletes");
        EXPECT_EQ(scalar("SELECT count(*) FROM TaxByBill WHERE dt = ?", {c.day}).toInt() > 0, !c.lines);
        EXPECT_EQ(scalar("SELECT count(*) FROM TaxByBillDay WHERE Day = ?", {c.day}).toInt(),
                  c.lines ? 0 : 1);
    }
}

// The kept rows are marked with what the program's SQL functions their statement calls give: a build whose
// rounding (or line fingerprint) gives other results makes every row again at its first sign-in, though the
// statement reads the same; a change to a function the statement does not call keeps the rows as they are.
TEST_F(KeptDaysTest, RowsMadeThroughAFunctionThatNowGivesOtherResultsAreMadeAgain)
{
    makeShop(3);
    TaxByBill::ensure();
    ASSERT_TRUE(TaxByBill::kept());
    const struct {
        const char *function;
        bool madeAgain;
    } cases[] = {{"round", true}, {"line_digest", true}, {"units_per_pack", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.function);
        // Rows a rupee off, as a build with other rounding would have left them.
        exec("UPDATE TaxByBill SET tax = tax + 1, Paise = Paise + 100 WHERE rowid % 3 = 0");
        const qint64 offRows = scalar("SELECT sum(Paise) FROM TaxByBill").toLongLong();
        SqlFunctions::setVersion(c.function, 2);
        const auto atFirstVersion = qScopeGuard([&] { SqlFunctions::setVersion(c.function, 1); });
        EXPECT_EQ(TaxByBill::kept(), !c.madeAgain);
        QList<std::pair<qint64, qint64>> told;
        TaxByBill::ensure([&](qint64 done, qint64 total) { told.append({done, total}); });
        ASSERT_TRUE(TaxByBill::kept());
        if (c.madeAgain) {
            EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{{0, 2}, {1, 2}, {2, 2}}));
            expectKeptAsTheLines("made again");
        } else {
            EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{}));
            EXPECT_EQ(scalar("SELECT sum(Paise) FROM TaxByBill").toLongLong(), offRows);
        }
        // Back at the first version: the rows are made again only where the mark carried the version.
        SqlFunctions::setVersion(c.function, 1);
        EXPECT_EQ(TaxByBill::kept(), !c.madeAgain);
        exec("DELETE FROM KeptRule WHERE Kept = 'TaxByBill'");
        TaxByBill::ensure();
        expectKeptAsTheLines("made again at the first version");
    }
}

// A file whose kept tax another build's rule made, signed into by this one: the upgrade makes the tax of each
// bill, each medicine's part and the month rows again, a month at a time, and its progress names each step
// while that step is being made (the month's bills made as "each medicine's part" is told, its parts not
// yet; its parts made as "the month rows" is told, its month rows not yet), then the indexes. The make works
// with a small page cache, which the connection gets back afterwards, and the rows are what the lines give.
TEST_F(KeptDaysTest, TheSignInNamesEachStepOfTheKeptTaxAsItMakesItAgain)
{
    makeShop(1);
    ASSERT_TRUE(TaxByBill::refresh());
    const QStringList months =
        rows("SELECT DISTINCT substr(dt, 1, 7) FROM TaxByBill ORDER BY 1");
    ASSERT_EQ(months, (QStringList{"2026-11", "2026-12"}));
    exec("UPDATE KeptRule SET Rule = 'another build''s rule' WHERE Kept = 'TaxByBill'");
    ASSERT_FALSE(TaxByBill::kept());

    const QString bills = "the tax of each bill", medicines = "each medicine's part of the sales",
                  monthRows = "the month rows of the medicines' parts",
                  indexes = "the indexes of the tax of each bill";
    struct Told {
        QString what;
        qint64 done, total;
        bool operator==(const Told &) const = default;
    };
    std::vector<Told> told;
    const QVariant cache = scalar("PRAGMA cache_size");
    const auto inMonth = [&](const char *table, const char *column, const QString &month) {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE substr(%2, 1, 7) = ?").arg(table, column),
                      {month})
            .toInt();
    };
    RunUpgradeSteps([&](const QString &what, qint64 done, qint64 total) {
        if (!QStringList{bills, medicines, monthRows, indexes}.contains(what)) return;
        // A month's end is told under its last step, with one month more done.
        const bool monthEnd = !told.empty() && told.back().what == what && told.back().done + 1 == done;
        told.push_back({what, done, total});
        EXPECT_EQ(scalar("PRAGMA cache_size").toInt(), -2048) << what.toStdString();
        if (what == indexes) return;
        if (monthEnd) {
            const QString &month = months.at(done - 1);
            SCOPED_TRACE("done " + month.toStdString());
            EXPECT_GT(inMonth("TaxByBill", "dt", month), 0);
            EXPECT_GT(inMonth("TaxByMedicine", "dt", month), 0);
            EXPECT_GT(inMonth("TaxByMedicineMonth", "Month", month), 0);
            return;
        }
        // The month being made: as each step starts, the steps before it are done and it is not.
        const QString &month = months.at(done);
        SCOPED_TRACE(what.toStdString() + " " + month.toStdString());
        EXPECT_EQ(inMonth("TaxByBill", "dt", month) > 0, what != bills);
        EXPECT_EQ(inMonth("TaxByMedicine", "dt", month) > 0, what == monthRows);
        EXPECT_EQ(inMonth("TaxByMedicineMonth", "Month", month), 0);
    });
    EXPECT_EQ(told, (std::vector<Told>{{bills, 0, 2},
                                       {medicines, 0, 2},
                                       {monthRows, 0, 2},
                                       {monthRows, 1, 2},
                                       {bills, 1, 2},
                                       {medicines, 1, 2},
                                       {monthRows, 1, 2},
                                       {monthRows, 2, 2},
                                       {indexes, 0, 1},
                                       {indexes, 1, 1}}));
    ASSERT_TRUE(TaxByBill::kept());
    EXPECT_EQ(scalar("PRAGMA cache_size"), cache) << "the connection's own page cache back";
    expectKeptAsTheLines("made again at the sign-in");
}
