#include "billing/billarithmetic.h"
#include "billing/billbook.h"
#include "billing/billplan.h"
#include "billing/packunits.h"
#include "core/mdlkorvane.h"
#include "support/korvanetest.h"

#include <QSqlQuery>

#include <QString>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Two figures equal to the paisa.
bool samePaise(double a, double b)
{
    return std::llround(a * 100) == std::llround(b * 100);
}
} // namespace

TEST(BillArithmetic, TaxHalvesAddUpToTheTaxShown)
{
    const struct {
        double tax, cgst, sgst;
    } cases[] = {
        {43.21, 21.60, 21.61},   // a half of 21.605 goes to the even paisa, the state half takes the rest
        {44.61, 22.30, 22.31},   // 22.305
        {10.25, 5.12, 5.13},     // 5.125
        {3.6144, 1.80, 1.81},    // three lines of 1.2048: the tax shown is 3.61
        {45.55, 22.78, 22.77},   // 22.775 rounds up to the even 22.78
        {0.01, 0.00, 0.01},
        {90, 45, 45},
        {-43.21, -21.60, -21.61}, // a return
        {0, 0, 0},
    };
    for (const auto &c : cases) {
        const auto h = BillArithmetic::taxHalves(c.tax);
        EXPECT_TRUE(samePaise(h.cgst, c.cgst)) << c.tax << " cgst " << h.cgst;
        EXPECT_TRUE(samePaise(h.sgst, c.sgst)) << c.tax << " sgst " << h.sgst;
        const double shown = std::round(c.tax * 100) / 100;
        EXPECT_TRUE(samePaise(h.cgst + h.sgst, shown)) << c.tax;
    }
}

// A bill's halves at a rate are its tax there halved; its lines share them, each line's halves adding up to
// its tax; a bill of several rates adds its rates' halves. Lines whose halves each end in half a paisa.
TEST(BillArithmetic, LinesShareTheirBillsHalvesAtARateAndABillAddsItsRates)
{
    const struct {
        QList<double> lineTaxes;
        QStringList lines; // cgst|sgst of each line
        const char *bill;  // the lines' halves added: the bill's at the rate
    } cases[] = {
        {{1.254, 1.254}, {"0.63|0.62", "0.62|0.63"}, "1.25|1.25"},
        {{1.25, 1.25, 1.25}, {"0.63|0.62", "0.63|0.62", "0.62|0.63"}, "1.88|1.87"}, // 3.75
        {{10.15}, {"5.08|5.07"}, "5.08|5.07"},
        {{1.2048, 1.2048, 1.2048}, {"0.6|0.6", "0.6|0.6", "0.6|0.6"}, "1.8|1.8"},
        {{-1.25, -1.25}, {"-0.63|-0.62", "-0.62|-0.63"}, "-1.25|-1.25"}, // a return
        {{}, {}, "0|0"},
    };
    const auto pair = [](const BillArithmetic::TaxHalves &h) {
        return QString::number(h.cgst, 'g', 15) + "|" + QString::number(h.sgst, 'g', 15);
    };
    for (const auto &c : cases) {
        const QList<BillArithmetic::TaxHalves> lines = BillArithmetic::lineTaxHalves(c.lineTaxes);
        QStringList shown;
        double cgst = 0, sgst = 0, tax = 0;
        for (const auto &h : lines) {
            shown << pair(h);
            cgst += h.cgst;
            sgst += h.sgst;
        }
        for (double t : c.lineTaxes)
            tax += std::round(t * 100) / 100;
        EXPECT_EQ(shown, c.lines) << c.bill;
        EXPECT_EQ(pair({BillArithmetic::toPaise(cgst), BillArithmetic::toPaise(sgst)}), c.bill);
        EXPECT_EQ(pair(BillArithmetic::taxHalves(tax)), c.bill);
    }
    // Bill 7: 10.15 at 12 % (5.08 and 5.07) and 30.39 at 5 % (15.20 and 15.19), where the bill's 40.54 halved
    // would be 20.27 twice.
    EXPECT_EQ(pair(BillArithmetic::billTaxHalves({10.15, 30.39})), "20.28|20.26");
    EXPECT_EQ(pair(BillArithmetic::billTaxHalves({40.54})), "20.27|20.27");
    EXPECT_EQ(pair(BillArithmetic::billTaxHalves({})), "0|0");
}

// Parts of a whole to the paisa, in C++ and in SQL over the rows of a query (the tax registers take a
// bill's nets at its rates so): each part rounded, the paise left over or taken too many given to the parts
// whose rounding moved them most, the first of parts that moved alike, whatever binary noise the parts
// carry (0.115 and 59.535 each moved up by half a paisa, though their doubles say otherwise).
class PartsToPaise : public KorvaneTest
{
};

TEST_F(PartsToPaise, PartsAddUpToTheWholeShownInCAndInSql)
{
    const struct {
        QList<double> parts;
        QList<double> shown;
    } cases[] = {
        // Each slab alone rounds down; together they make a paisa more, which goes to the slab
        // whose rounding moved it most (the first of equals).
        {{0.125, 0.125}, {0.13, 0.12}},
        {{1.2048, 2.4096, 0.0}, {1.20, 2.41, 0.0}},
        {{1.004, 1.004, 1.004}, {1.01, 1.00, 1.00}},
        {{0.333, 0.333, 0.334}, {0.33, 0.33, 0.34}},
        {{-0.125, -0.125}, {-0.13, -0.12}},
        {{5.555, 4.445}, {5.56, 4.44}},
        // A counter bill's nets at two rates, 103.95 in all: each rounds up, the first gives it back.
        {{59.535, 44.415}, {59.53, 44.42}},
        {{44.415, 59.535}, {44.41, 59.54}},
        {{59.535, 88.83}, {59.53, 88.83}},
        {{-59.535, -44.415}, {-59.53, -44.42}},
        {{8.505, 8.505}, {8.51, 8.50}},
        // Both moved up by half a paisa, though the doubles say 59.535 moved a little more.
        {{0.115, 59.535}, {0.11, 59.54}},
        {{}, {}},
    };
    exec("CREATE TEMP TABLE parts (whole INTEGER, place INTEGER, part REAL)");
    int whole = 0;
    for (const auto &c : cases) {
        ++whole;
        for (int i = 0; i < c.parts.size(); ++i)
            exec("INSERT INTO parts VALUES (?, ?, ?)", {whole, i, c.parts[i]});
    }
    QSqlQuery inSql(MdlKorvane::DbConnection());
    ASSERT_TRUE(inSql.exec(QStringLiteral("SELECT whole, place, %1 FROM parts ORDER BY whole, place")
                               .arg(BillArithmetic::sqlPartToPaise("part", "whole", "place"))));
    whole = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(++whole);
        const QList<double> got = BillArithmetic::partsToPaise(c.parts);
        ASSERT_EQ(got.size(), c.shown.size());
        double all = 0, sum = 0;
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(samePaise(got[i], c.shown[i])) << i << ": " << got[i];
            EXPECT_LE(std::abs(got[i] - c.parts[i]), 0.01 + 1e-9);
            all += c.parts[i];
            sum += got[i];
            ASSERT_TRUE(inSql.next());
            EXPECT_EQ(inSql.value(0).toInt(), whole);
            EXPECT_TRUE(samePaise(inSql.value(2).toDouble(), c.shown[i])) << i << ": " << inSql.value(2).toDouble();
        }
        EXPECT_TRUE(samePaise(sum, BillArithmetic::toPaise(all))) << sum;
    }
    EXPECT_FALSE(inSql.next());
}

TEST(BillArithmetic, DiscountWithinTheLineIsAllowed)
{
    const struct {
        double per, amount, lineAmount;
        bool allowed;
    } cases[] = {
        {0, 0, 100, true},
        {10, 10, 100, true},
        {100, 100, 100, true},
        {100.01, 100.01, 100, false},
        {-1, -1, 100, false},
        {14122026, 2824405.20, 20, false}, // a return line typed with a run-away per cent
        {10, -2, -20, true},                // a return's discount has the return's sign
        {10, 2, -20, false},
        {0, 60, 50, false},                 // taken on the MRP, more than the rate's amount
        {0, 5, 0, false},
        {std::nan(""), 0, 100, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BillArithmetic::discountAllowed(c.per, c.amount, c.lineAmount), c.allowed)
            << c.per << " " << c.amount << " of " << c.lineAmount;
}

// The stored recompute runs BillArithmetic's formulas in SQL. A table of uneven lines per rule is stored
// as the counter saves it, recomputed by the book (the bill's save and the screen's opening), and every
// stored figure must be the very double the counter's formula gives; the bill's total must be the one
// BillArithmetic::billTotal gives, to the paisa.
class StoredFigures : public KorvaneTest
{
  protected:
    struct LineCase {
        double qty, rate, discPer, taxPer;
        QString pack = QStringLiteral("10");
    };
    double figure(const QString &sql, const QVariantList &v = {}) { return scalar(sql, v).toDouble(); }
};

TEST_F(StoredFigures, TaxInsideThePriceAgreesWithTheCounter)
{
    const BillPlan plan = BillPlan::retailSale();
    const LineCase lines[] = {
        {1, 10.04, 0, 12, "1"},      {1, 10.04, 0, 12, "1"},   {1, 10.04, 0, 12, "1"}, // 1.0757 of tax each
        {5, 41.25, 0, 12, "10"}, // 20.625 is 20.62 on the counter
        {7, 33.33, 7.5, 18, "1*10"}, {3, 28.57, 5, 5, "1X15"}, {-2, 40.18, 10, 12, "10"}, // a return
    };
    BillBook book(plan);
    int n = 0;
    for (const LineCase &l : lines) {
        const auto counter =
            BillArithmetic::inPriceLoose(l.rate, PackUnits::units(l.pack), l.qty, l.discPer, l.taxPer);
        ASSERT_TRUE(counter);
        // Stored as the counter saves it; the finish and the opening work the figures out again.
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, pack, qty, rate, amt, disc_per, "
             "disc_amt, "
             "vat_per, vat_amt, net_amt, SaleKind) VALUES ('9', '2026-04-01', 'P', 'Cash', ?, ?, ?, ?, ?, ?, "
             "?, ?, "
             "?, ?, 'Retail')",
             {QString("M%1").arg(++n), l.pack, l.qty, l.rate, counter->amount, l.discPer, counter->discount,
              l.taxPer, counter->tax, counter->net});
    }
    for (const bool atOpening : {false, true}) {
        SCOPED_TRACE(atOpening ? "opening" : "finish");
        exec("UPDATE sale SET amt = amt + 1, disc_amt = 0, vat_amt = 0, net_amt = 0"); // put them out of true
        if (atOpening) {
            book.recomputeAll();
        } else {
            exec("UPDATE sale SET amt = amt - 1");
            book.recomputeBill({"9", QDate(2026, 4, 1)});
        }
        n = 0;
        for (const LineCase &l : lines) {
            const auto counter =
                *BillArithmetic::inPriceLoose(l.rate, PackUnits::units(l.pack), l.qty, l.discPer, l.taxPer);
            const QVariantList item{QString("M%1").arg(++n)};
            EXPECT_EQ(figure("SELECT amt FROM sale WHERE item_nm = ?", item), counter.amount) << n;
            EXPECT_EQ(figure("SELECT disc_amt FROM sale WHERE item_nm = ?", item), counter.discount) << n;
            EXPECT_EQ(figure("SELECT vat_amt FROM sale WHERE item_nm = ?", item), counter.tax) << n;
            EXPECT_EQ(figure("SELECT net_amt FROM sale WHERE item_nm = ?", item), counter.net) << n;
        }
    }
}

TEST_F(StoredFigures, TaxAddedOnTopAgreesWithTheCounterOnEveryPlan)
{
    const LineCase lines[] = {
        {1, 10.04, 0, 12},   {1, 10.04, 0, 12},
        {1, 10.04, 0, 12}, // 1.2048 of tax each: 3.61 shown, 33.73 in all
        {3, 33.33, 7.5, 18}, {7, 1.1, 3.3, 5},
        {12, 0.7, 0, 28},    {-2, 10.04, 10, 12}, // a return inside the bill
    };
    struct PlanCase {
        const char *name;
        BillPlan plan;
        QString table, kind;
    } plans[] = {{"purchase bill", BillPlan::purchase(), "purch", "P"},
                 {"purchase return", BillPlan::purchase(), "purch", "R"},
                 {"wholesale sale", BillPlan::wholesale(), "sale", "S"}};
    for (const PlanCase &pc : plans) {
        SCOPED_TRACE(pc.name);
        exec("DELETE FROM purch");
        exec("DELETE FROM sale");
        const bool sale = pc.table == "sale";
        double amounts = 0, discounts = 0, taxes = 0;
        int n = 0;
        for (const LineCase &l : lines) {
            // The counter's line: discount and tax to the paisa; the stored recompute takes them unrounded.
            const double amount = BillArithmetic::amount(l.qty, l.rate);
            const auto counter =
                BillArithmetic::addedAtCounter(pc.plan, l.qty, amount, l.discPer, 0, l.taxPer, 1.5);
            exec(QString("INSERT INTO %1 (doc_no, dt, EntryType, type, emp_id, item_nm, pack, qty, rate, "
                         "amt, disc_per, "
                         "disc_amt, st_per, st_amt, net_amt%2) VALUES ('9', '2026-04-01', ?, 'Credit', "
                         "'ACME', ?, '10', "
                         "?, ?, ?, ?, ?, ?, ?, ?%3)")
                     .arg(pc.table, sale ? ", SaleKind" : "", sale ? ", 'Wholesale'" : ""),
                 {pc.kind, QString("M%1").arg(++n), l.qty, l.rate, counter.amount, l.discPer,
                  counter.discount, l.taxPer, counter.tax, counter.net});
        }
        BillBook book(pc.plan);
        for (const bool atOpening : {false, true}) {
            SCOPED_TRACE(atOpening ? "opening" : "save");
            if (atOpening)
                book.recomputeAll();
            else
                book.recomputeBill({"9", QDate(2026, 4, 1), "ACME", pc.kind});
            amounts = discounts = taxes = 0;
            n = 0;
            for (const LineCase &l : lines) {
                const QVariantList item{QString("M%1").arg(++n)};
                const double amount = BillArithmetic::amount(l.qty, l.rate);
                const double discount = BillArithmetic::discount(amount, l.discPer);
                // A purchase return line inside the bill keeps the tax it was saved with.
                const double tax = l.qty < 0 && pc.plan.returnedLinesKeepTax
                                       ? 1.5
                                       : BillArithmetic::taxAdded(amount - discount, l.taxPer);
                const QString of = QString(" FROM %1 WHERE item_nm = ?").arg(pc.table);
                EXPECT_EQ(figure("SELECT amt" + of, item), amount) << n;
                EXPECT_EQ(figure("SELECT disc_amt" + of, item), discount) << n;
                EXPECT_EQ(figure("SELECT st_amt" + of, item), tax) << n;
                amounts += amount;
                discounts += discount;
                taxes += tax;
            }
            const double total = BillArithmetic::billTotal(pc.plan, pc.kind, amounts, discounts, taxes);
            const double stored =
                figure(QString("SELECT net_amt FROM %1 ORDER BY AutoNo LIMIT 1").arg(pc.table));
            EXPECT_EQ(BillArithmetic::boxText(stored), BillArithmetic::boxText(total));
            EXPECT_EQ(
                count(pc.table, "net_amt = (SELECT net_amt FROM " + pc.table + " ORDER BY AutoNo LIMIT 1)"),
                int(std::size(lines)));
        }
    }
}
