#include "wholesale/frmsalewholesale.h"
#include "wholesale/wholesalescreens.h"
#include "wholesale/wholesalebillprint.h"
#include "support/korvanetest.h"

#include "billing/billsearchframe.h"
#include "core/mdlkorvane.h"
#include "platform/report/reportdocument.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QTest>

#include <cmath>

using namespace MdlKorvane;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// The GST bill of the wholesale screen, printed with F1 for the bill loaded from the search.
class WholesaleBill : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        LoginRole = "Admin";
        exec("INSERT INTO compmaster (compname, address1, City, Telno, Mobileno, Drugs_licen, GSTNo, Line1, "
             "Line2, "
             "Line3) VALUES ('Shree Medicals', '12 Station Road', 'Pune', '020-2345', '98220 11111', "
             "'20B-1234', "
             "'27ABCDE1234F1Z5', 'Goods once sold will not be taken back.', 'Subject to Pune jurisdiction.', "
             "'Interest at 18% after 30 days.')");
        exec("INSERT INTO masemp (emp_id, City, GSTNo) VALUES ('City Clinic', 'Pune', '27AAACC1111A1Z1')");
        Screens::clear();
        registerWholesaleScreens();
    }
    // A line's amount, discount and tax as the wholesale screen stores them, worked out by hand.
    struct Figures {
        double amt, discAmt, stAmt;
    };
    // A stored wholesale line.
    void line(const QString &kind, const QString &docNo, double qty, double rate, double disc, double tax,
              const Figures &f, double net, const QString &book = "Wholesale")
    {
        exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, type, emp_id, item_nm, HSN, batch_no, "
             "expiry_dt, "
             "pack, qty, deal, MRP, rate, disc_per, disc_amt, amt, st_per, st_amt, net_amt) VALUES "
             "(?, '2026-04-01', ?, ?, 'Credit', 'City Clinic', 'Paracetamol 650', '3004', 'B1', "
             "'2027-05-28', '10', "
             "?, 0, 35, ?, ?, ?, ?, ?, ?, ?)",
             {docNo, kind, book, qty, rate, disc, f.discAmt, f.amt, tax, f.stAmt, net});
    }
    // Opens the screen, loads the bill of that number and presses F1.
    const ReportDocument &print(const QString &mode, const QString &docNo, const QString &portrait = "Y")
    {
        exec("DELETE FROM Setup WHERE Code = 'WSBP'");
        exec("INSERT INTO Setup (Details, Code, Choice) VALUES ('T', 'WSBP', ?)", {portrait});
        FormBase::unloadAll();
        EntryMode = mode;
        Screens::open("FrmSaleWholeSale", OpenArgs{});
        f = FrmSaleWholeSale::existing();
        activate(f);
        QTest::keyClick(f, Qt::Key_F6);
        auto *search = f->FrameSearch->findChild<FlexGrid *>("VsSearch");
        for (int r = 1; r < search->rows(); ++r)
            if (search->textMatrix(r, 1) == docNo) emit search->rowDoubleClicked(r);
        EXPECT_EQ(f->txtdoc_no->text(), docNo);
        reports->clear();
        QTest::keyClick(f, Qt::Key_F1);
        EXPECT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
        return *reports->last().document;
    }
    QString shown(const ReportDocument &doc, const QString &name)
    {
        for (int p = 0; p < doc.pageCount(); ++p)
            if (const PageItem *i = doc.page(p).item(name)) return i->text();
        return "(missing)";
    }

    FrmSaleWholeSale *f = nullptr;
};

TEST_F(WholesaleBill, BillAtTwelvePercent)
{
    line("S", "7", 10, 25.5, 10, 12, {255, 25.5, 27.54}, 314.16);
    line("S", "7", 2, 25.5, 0, 12, {51, 0, 6.12}, 314.16);
    line("P", "7", 4, 35, 0, 12, {140, 0, 16.8}, 14, "Retail"); // a retail bill of the same number and date
    const ReportDocument &doc = print("S", "7");
    EXPECT_EQ(doc.orientation, QPageLayout::Portrait);
    EXPECT_EQ(reports->last().maximised, true);
    const std::pair<const char *, const char *> values[] = {
        {"CGSTV12", "280.50"},
        {"sGSTV12", "280.50"},
        {"CGSTA12", "16.83"},
        {"sGSTA12", "16.83"},
        {"CGSTV5", ""},
        {"sGSTV28", ""},
        {"CGSTA5", "00.00"},
        {"sGSTA0", "00.00"},
        {"totalitems", "2"},
        {"totalunits", "12"},
        {"totalDiscAmt", "25.50"},
        {"totalGSTAMt", "33.66"},
        {"netamt", "314.16"},
        {"amtwords", "Amt in words: THREE HUNDRED FOURTEEN"},
        {"compname", "Shree Medicals"},
        {"address", "Address: 12 Station Road Pune"},
        {"dlno", "DLNo.: 20B-1234"},
        {"gstno", "GSTNo.: 27ABCDE1234F1Z5"},
        {"quarn", "Korvane"},
        {"tc1", "Goods once sold will not be taken back."},
        {"TxtBuyerGst", "27AAACC1111A1Z1"}};
    for (const auto &[name, text] : values)
        EXPECT_EQ(shown(doc, name), text) << name;
    EXPECT_EQ(doc.page(0).find("TxtD0").size(), 2u); // the retail line is not on the bill
}

TEST_F(WholesaleBill, BillSpreadOverTwoSlabsWithARateOutsideThem)
{
    // 1050 + 6.16 + 177.62 = 1233.78 (the screen's opening writes the total into every line)
    line("S", "9", 1, 1000, 0, 5, {1000, 0, 50}, 0);
    line("S", "9", 1, 10, 45, 12, {10, 4.5, 0.66}, 0);
    line("S", "9", 1, 166, 0, 7, {166, 0, 11.62}, 0);
    const ReportDocument &doc = print("S", "9", "N");
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    const std::pair<const char *, const char *> values[] = {
        {"CGSTV5", "1000.00"},
        {"CGSTA5", "25.00"},
        {"sGSTA5", "25.00"},
        {"CGSTV12", "05.50"},
        {"CGSTA12", "00.33"},
        {"sGSTV12", "05.50"},
        {"CGSTV0", ""},
        {"totalitems", "3"},
        {"totalunits", "3"},
        {"totalDiscAmt", "04.50"},
        {"totalGSTAMt", "62.28"},
        {"netamt", "1233.78"},
        {"amtwords", "Amt in words: ONE THOUSAND, TWO HUNDRED THIRTY FOUR"}};
    for (const auto &[name, text] : values)
        EXPECT_EQ(shown(doc, name), text) << name;
}

TEST_F(WholesaleBill, UnevenLinesPrintTheirSumsRoundedOnce)
{
    // 7 x 12.35 = 86.45, less 7.5 % = 6.48375, taxable 79.96625, 12 % tax 9.59595;
    // 3 x 10.04 = 30.12 at 5 %: tax 1.506. The bill: 79.96625 + 9.59595 + 30.12 + 1.506 = 121.1882.
    line("S", "11", 7, 12.35, 7.5, 12, {86.45, 6.48375, 9.59595}, 0);
    line("S", "11", 3, 10.04, 0, 5, {30.12, 0, 1.506}, 0);
    const ReportDocument &doc = print("S", "11");
    const std::pair<const char *, const char *> values[] = {
        {"CGSTV12", "79.97"},
        // The slabs' taxes are their lines' as printed: 9.60 at 12 % and 1.51 at 5 %, 11.11 in all.
        {"CGSTA12", "04.80"},
        {"sGSTA12", "04.80"},
        {"CGSTV5", "30.12"},
        {"CGSTA5", "00.76"}, // half of 1.51, the slab's tax shown
        {"sGSTA5", "00.75"},
        {"totalitems", "2"},
        {"totalunits", "10"},
        {"totalDiscAmt", "06.48"},
        {"totalGSTAMt", "11.11"},
        {"netamt", "121.19"},
        {"amtwords", "Amt in words: ONE HUNDRED TWENTY ONE"}};
    for (const auto &[name, text] : values)
        EXPECT_EQ(shown(doc, name), text) << name;
}

// The central and state halves add up to the tax shown: on each line, in each slab of the tax table,
// and over the table to "Total GST (CGST + SGST)".
TEST_F(WholesaleBill, TaxHalvesAddUpOnTheLinesAndInTheSlabTable)
{
    // Three lines of 1 x 10.04 at 12 % (1.2048 tax each, 1.20 printed) and one of 25 at 5 % (1.25).
    for (int i = 0; i < 3; ++i)
        line("S", "31", 1, 10.04, 0, 12, {10.04, 0, 1.2048}, 0);
    line("S", "31", 1, 25, 0, 5, {25, 0, 1.25}, 0);
    // 2.5 at 5 % and 0.25 at 18 %: the lines print 0.12 and 0.04 of tax, 0.16 in all (their stored 0.17
    // rounded once would be a paisa more than the lines show).
    line("S", "32", 1, 2.5, 0, 5, {2.5, 0, 0.125}, 0);
    line("S", "32", 1, 0.25, 0, 18, {0.25, 0, 0.045}, 0);
    const struct {
        const char *docNo;
        std::vector<std::pair<const char *, const char *>> values;
        std::vector<std::pair<const char *, const char *>> lineHalves; // each line: CGST, SGST
    } cases[] = {
        {"31",
         {{"CGSTA12", "01.80"},
          {"sGSTA12", "01.80"},
          {"CGSTA5", "00.62"},
          {"sGSTA5", "00.63"},
          {"totalGSTAMt", "04.85"},
          {"netamt", "59.98"}},
         {{"0.60", "0.60"}, {"0.60", "0.60"}, {"0.60", "0.60"}, {"0.62", "0.63"}}},
        {"32",
         {{"CGSTA5", "00.06"},
          {"sGSTA5", "00.06"},
          {"CGSTA18", "00.02"},
          {"sGSTA18", "00.02"},
          {"totalGSTAMt", "00.16"}},
         // A line's own halves: 0.125 shows as 0.12, 0.045 as 0.04.
         {{"0.06", "0.06"}, {"0.02", "0.02"}}},
    };
    for (const auto &c : cases) {
        const ReportDocument &doc = print("S", c.docNo);
        for (const auto &[name, text] : c.values)
            EXPECT_EQ(shown(doc, name), text) << c.docNo << " " << name;
        const auto cgst = doc.page(0).find("TxtD11"), sgst = doc.page(0).find("TxtD12");
        ASSERT_EQ(cgst.size(), c.lineHalves.size());
        ASSERT_EQ(sgst.size(), c.lineHalves.size());
        for (size_t i = 0; i < c.lineHalves.size(); ++i) {
            EXPECT_EQ(cgst[i]->text(), c.lineHalves[i].first) << c.docNo << " line " << i;
            EXPECT_EQ(sgst[i]->text(), c.lineHalves[i].second) << c.docNo << " line " << i;
        }
    }
}

// A tax invoice adds up as printed: its lines' central and state tax add up, slab by slab, to the tax
// table's halves and over the bill to "Total GST (CGST + SGST)"; what the buyer pays stays the bill's total,
// the paisa between it and the lines' amounts printed as the round-off.
// Three lines at 12 % whose taxes round differently: 1.2048, 1.2048 and 1.206 print as 1.20, 1.20 and 1.21
// (3.61), where the stored taxes add up to 3.6156 (3.62).
TEST_F(WholesaleBill, TaxTotalIsTheSumOfTheLinesTaxAsPrinted)
{
    // 10.04 + 10.04 + 10.05 = 30.13 taxable, 3.6156 tax: the bill comes to 33.7456.
    line("S", "41", 1, 10.04, 0, 12, {10.04, 0, 1.2048}, 33.7456);
    line("S", "41", 1, 10.04, 0, 12, {10.04, 0, 1.2048}, 33.7456);
    line("S", "41", 1, 10.05, 0, 12, {10.05, 0, 1.206}, 33.7456);
    // Paise of the figures a page prints under a name (every line's cell, or one total).
    auto paise = [](const ReportDocument &doc, const QString &name) {
        long long sum = 0;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const PageItem *i : doc.page(p).find(name))
                sum += std::llround(i->text().toDouble() * 100);
        return sum;
    };
    for (const char *portrait : {"Y", "N"}) {
        SCOPED_TRACE(portrait);
        const ReportDocument &doc = print("S", "41", portrait);
        const std::pair<const char *, const char *> values[] = {
            {"CGSTV12", "30.13"},     {"CGSTA12", "01.80"}, {"sGSTA12", "01.81"},
            {"totalGSTAMt", "03.61"}, {"netamt", "33.75"},  {"amtwords", "Amt in words: THIRTY FOUR"},
            {"roundoff", "0.01"}};
        for (const auto &[name, text] : values)
            EXPECT_EQ(shown(doc, name), text) << name;
        // The lines' halves as printed: 0.60 + 0.60 twice, then 0.60 + 0.61.
        ASSERT_EQ(doc.page(0).find("TxtD11").size(), 3u);
        EXPECT_EQ(paise(doc, "TxtD11"), paise(doc, "CGSTA12"));
        EXPECT_EQ(paise(doc, "TxtD12"), paise(doc, "sGSTA12"));
        EXPECT_EQ(paise(doc, "CGSTA12") + paise(doc, "sGSTA12"), paise(doc, "totalGSTAMt"));
        EXPECT_EQ(paise(doc, "TxtD11") + paise(doc, "TxtD12"), 361);
        // Each line's amount is its taxable value and tax as printed (11.24, 11.24, 11.26); with the
        // round-off they come to the bill amount.
        EXPECT_EQ(paise(doc, "TxtD9") + paise(doc, "TxtD11") + paise(doc, "TxtD12"), paise(doc, "TxtD13"));
        EXPECT_EQ(paise(doc, "TxtD13") + paise(doc, "roundoff"), paise(doc, "netamt"));
    }
}

TEST_F(WholesaleBill, ReturnWordsComeFromTheBillsOwnTotal)
{
    struct Case {
        double first, second;
        const char *words;
    } cases[] = {{1000, 235.5, "Amt in words: ONE THOUSAND, TWO HUNDRED THIRTY SIX"},
                 {0, 0, "Amt in words: "}};
    int n = 20;
    for (const Case &c : cases) {
        const QString no = QString::number(++n);
        line("R", no, 1, c.first, 0, 0, {c.first, 0, 0}, c.first);
        line("R", no, 1, c.second, 0, 0, {c.second, 0, 0}, c.second);
        const ReportDocument &doc = print("R", no);
        EXPECT_EQ(shown(doc, "amtwords"), c.words) << no.toStdString();
        EXPECT_EQ(shown(doc, "LblReturn"), "SALES RETURN");
    }
}

TEST_F(WholesaleBill, BillWithoutLinesShowsTheProcedureError)
{
    FormBase::unloadAll();
    EntryMode = "S";
    Screens::open("FrmSaleWholeSale", OpenArgs{});
    f = FrmSaleWholeSale::existing();
    activate(f);
    f->Txtdt->setText("01/04/2026");
    QTest::keyClick(f, Qt::Key_F1);
    EXPECT_EQ(reports->previews(), 0);
    ASSERT_FALSE(msg->boxes.empty());
    EXPECT_TRUE(msg->last().contains("PrintBill")) << msg->last().toStdString();
}
