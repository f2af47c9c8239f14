/*
 * Prints the earlier wholesale screen's GST bill and reads the result back item by item. The
 * fixture writes sale lines straight into the table, loads the bill by its number, presses F1 and
 * takes the document from the recorded preview. Two tests go past the screen: one asks
 * GstBillPrint for the figures behind a bill, the other previews the three layouts by name. The
 * number, date, kind and book of a stored line decide which bill it belongs to.
 */
#include "earlierwholesalefixture.h"

#include "wholesale/gstbillprint.h"
#include "wholesale/wholesalebillprint.h"
#include "reports/layouts/wholesalebilllayouts.h"
#include "platform/report/reportdocument.h"

using namespace MdlKorvane;

// The earlier GST bill, printed with F1 for the bill loaded from the search.
class EarlierGstBill : public EarlierWholesale
{
  protected:
    void SetUp() override
    {
        // The company row added after the base set-up supplies the heading that the slab test
        // compares: name, address, city and GST number.
        EarlierWholesale::SetUp();
        exec("INSERT INTO compmaster (compname, address1, City, Telno, Mobileno, Drugs_licen, GSTNo) VALUES "
             "('Sagar Medical Agency', '4 Market Yard', 'Nashik', '0253-22110', '98500 12345', '21B-778', "
             "'27AAQFS1234K1Z9')");
    }
    // A stored line of the bill with its figures as the screen keeps them.
    void taxed(const QString &kind, const QString &docNo, double amt, double tax,
               const QString &book = "Wholesale")
    {
        // With a quantity of 1 the rate equals the amount, and the tax is worked out here: 500 at
        // 18 gives 90. net_amt is stored as 0, so a printed net of 1870.00 has to come from the
        // amounts and taxes.
        exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, type, emp_id, item_nm, qty, rate, amt, "
             "disc_per, disc_amt, st_per, st_amt, net_amt) VALUES "
             "(?, '2026-04-01', ?, ?, 'Credit', 'Apex Chemists', 'Amoxil 500', 1, ?, ?, 0, 0, ?, ?, 0)",
             {docNo, kind, book, amt, amt, tax, amt * tax / 100});
    }
    // Gives null unless F1 made exactly one preview. The document still belongs to the recorded
    // report, so use the pointer before reports is cleared again.
    const ReportDocument *printed(const QString &docNo)
    {
        load(docNo);
        reports->clear();
        QTest::keyClick(f, Qt::Key_F1);
        if (reports->previews() != 1) return nullptr;
        return reports->last().document.get();
    }
    // Takes the first item of that name, going page by page. The "(missing)" text keeps an absent
    // item apart from one printed empty, as CGSTV12 is expected to be.
    static QString shown(const ReportDocument &doc, const QString &name)
    {
        for (int p = 0; p < doc.pageCount(); ++p)
            if (const PageItem *i = doc.page(p).item(name)) return i->text();
        return "(missing)";
    }
};

TEST_F(EarlierGstBill, SlabsOfEighteenAndTwentyEightPercent)
{
    taxed("S", "21", 500, 18);
    taxed("S", "21", 1000, 28);
    taxed("P", "21", 300, 5, "Retail"); // a retail bill of the same number and date
    open("S");
    const ReportDocument *doc = printed("21");
    ASSERT_NE(doc, nullptr) << msg->texts().join("|").toStdString();
    EXPECT_TRUE(reports->last().maximised);
    // Tax on 500 at 18 % is 90, shown as two halves of 45; on 1000 at 28 % it is 280, two halves
    // of 140. Together 370 on 1500 makes 1870. A slab without lines leaves its value blank but
    // prints its tax as 00.00.
    const std::pair<const char *, const char *> values[] = {
        {"CGSTV18", "500.00"},
        {"sGSTV18", "500.00"},
        {"CGSTA18", "45.00"},
        {"sGSTA18", "45.00"},
        {"CGSTV28", "1000.00"},
        {"sGSTV28", "1000.00"},
        {"CGSTA28", "140.00"},
        {"sGSTA28", "140.00"},
        {"CGSTV12", ""},
        {"CGSTA12", "00.00"},
        {"totalitems", "2"},
        {"totalGSTAMt", "370.00"},
        {"netamt", "1870.00"},
        {"amtwords", "Amt in words: ONE THOUSAND, EIGHT HUNDRED SEVENTY"},
        {"compname", "Sagar Medical Agency"},
        {"address", "4 Market Yard"},
        {"city", "Nashik"},
        {"gstno", "GSTNo.: 27AAQFS1234K1Z9"}};
    for (const auto &[name, text] : values)
        EXPECT_EQ(shown(*doc, name), text) << name;
    EXPECT_EQ(doc->page(0).find("TxtD0").size(), 2u); // the retail line is not on the bill
}

TEST_F(EarlierGstBill, EmptyBillNumberIsRefusedWithAMessage)
{
    taxed("S", "22", 100, 12);
    // The number is asked for whether or not a date was typed, so both dates lead to the same
    // message and no preview.
    const QString dates[] = {"01/04/2026", ""};
    for (const QString &date : dates) {
        open("S");
        QTest::keyClicks(f->Txtdt, date);
        msg->clear();
        QTest::keyClick(f, Qt::Key_F1);
        EXPECT_EQ(msg->last(), "Bill no can't be blank.") << date.toStdString();
        EXPECT_EQ(reports->previews(), 0);
    }
}

TEST_F(EarlierGstBill, TaxHalvesAreShownToTwoDecimalsAndAddUpToTheTax)
{
    // The central half is rounded, the state half is the rest: the two add up to the tax shown.
    struct Case {
        double tax;
        const char *half;
        // Halves that end in an exact half paisa go to the even digit: 22.775 gives 22.78, while
        // 22.725 gives 22.72 and 0.125 gives 0.12. The rest is then 45.55 - 22.78 = 22.77.
        const char *rest;
    } cases[] = {{45.55, "22.78", "22.77"}, {45.45, "22.72", "22.73"}, {0.25, "00.12", "00.13"}, {90, "45.00", "45.00"}};
    int n = 40;
    for (const Case &c : cases) {
        // A number of its own, from 41 on, keeps the tax of one case out of the next.
        const QString no = QString::number(++n);
        exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, item_nm, qty, rate, amt, disc_amt, st_per, "
             "st_amt) VALUES (?, '2026-04-01', 'S', 'Wholesale', 'Zincovit', 1, 911, 911, 0, 5, ?)",
             {no, c.tax});
        const auto v = GstBillPrint::values(no, QDate(2026, 4, 1), "S");
        EXPECT_EQ(v.value("CGSTA5"), c.half) << c.tax;
        EXPECT_EQ(v.value("sGSTA5"), c.rest) << c.tax;
    }
}

// Every bill layout that prints an HSN shows the code whole on one line: an eight-digit code cut to six
// reads as another valid code.
TEST_F(EarlierGstBill, EveryLayoutPrintsTheHsnWhole)
{
    const char *codes[] = {"30049099", "3004", "30039011"};
    for (int i = 0; i < 3; ++i) {
        taxed("S", "51", 100 + i, 12);
        // The highest AutoNo is the line just inserted, so the codes follow the order of the
        // lines.
        exec("UPDATE sale SET HSN = ? WHERE AutoNo = (SELECT max(AutoNo) FROM sale)", {codes[i]});
    }
    // The layouts are previewed by name, so they are registered first.
    registerWholesaleBillLayouts();
    GstBillPrint::registerLayout();
    const QDate dt(2026, 4, 1);
    for (const QString layout : {"gstbill_P", "gstbill_L", "gstbill"}) {
        reports->clear();
        WholesaleBillPrint::preview(layout, "51", dt, "S",
                                    layout == "gstbill" ? GstBillPrint::values("51", dt, "S")
                                                        : WholesaleBillPrint::values("51", dt, "S"));
        ASSERT_EQ(reports->previews(), 1) << layout.toStdString();
        // Comparing the item's list of lines catches a code wrapped onto a second line as well as
        // one cut short.
        const auto printed = reports->last().document->page(0).find("TxtD1");
        ASSERT_EQ(printed.size(), 3u) << layout.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(printed[i]->lines, QStringList{codes[i]}) << layout.toStdString() << " " << codes[i];
    }
}
