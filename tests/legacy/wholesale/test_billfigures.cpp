#include "earlierwholesalefixture.h"
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"
#include "legacy/wholesale/oldestwholesaleconfig.h"

#include "platform/report/reportdocument.h"

namespace
{
QString printed(const ReportDocument &doc, const QString &name)
{
    for (int p = 0; p < doc.pageCount(); ++p)
        if (const PageItem *i = doc.page(p).item(name)) return i->text();
    return "(missing)";
}
} // namespace

// One set of figures on the earlier GST wholesale screen: uneven lines show on the counter what the lines
// store, what the GST bill prints (its tax its lines' tax as printed, its halves adding up to it; the bill's
// total as the counter shows it) and what the reopened bill shows.
TEST_F(EarlierWholesale, CounterStoredPrintAndReopenedBillAgreeToThePaisa)
{
    exec("INSERT INTO compmaster (compname) VALUES ('Sagar Medical Agency')");
    struct Line {
        const char *item, *batch, *rate, *tax;
    };
    const struct Case {
        const char *mode, *docNo, *discount;
        std::vector<Line> lines;
        const char *bill, *tax, *disc;
        double storedTax;
        std::vector<std::pair<const char *, const char *>> print;
    } cases[] = {
        {"S",
         "61",
         "",
         {{"Amoxil", "A1", "10.04", "12"}, {"Amoxil", "A1", "10.04", "12"}, {"Amoxil", "A1", "10.04", "12"}},
         "33.73",
         "3.6",
         "0",
         3.6144,
         {{"netamt", "33.73"}, {"totalGSTAMt", "03.60"}, {"CGSTA12", "01.80"}, {"sGSTA12", "01.80"}}},
        {"R",
         "62",
         "10",
         {{"Amoxil", "A1", "10.04", "12"}, {"Amoxil", "A1", "10.04", "12"}, {"Zincovit", "Z1", "25", "5"}},
         "43.87",
         "3.28",
         "4.5",
         3.29364,
         {{"netamt", "43.87"},
          {"totalGSTAMt", "03.28"},
          {"CGSTA12", "01.08"},
          {"sGSTA12", "01.08"},
          {"CGSTA5", "00.56"},
          {"sGSTA5", "00.56"},
          {"totalDiscAmt", "04.50"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        header(c.docNo, "01/04/2026", "Apex", c.discount);
        for (const Line &l : c.lines) {
            line(l.item, l.batch, "1", l.rate, l.tax);
            more("Y");
        }
        EXPECT_EQ(f->TxtGBillAmount->text(), c.bill);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->TxtGDisc->text(), c.disc);
        EXPECT_EQ(f->txtfamt->text(), c.bill);
        EXPECT_EQ(f->VsFlex->textMatrix(f->VsFlex->totalRow(), 15), QString(c.bill));
        EXPECT_NEAR(scalar("SELECT sum(st_amt) FROM sale WHERE doc_no = ?", {c.docNo}).toDouble(),
                    c.storedTax, 1e-9);
        open(c.mode);
        load(c.docNo);
        EXPECT_EQ(f->TxtGBillAmount->text(), c.bill);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->TxtGDisc->text(), c.disc);
        reports->clear();
        QTest::keyClick(f, Qt::Key_F1);
        ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
        for (const auto &[name, text] : c.print)
            EXPECT_EQ(printed(*reports->last().document, name), text) << name;
    }
}

// The oldest wholesale screen (its own table, a discount per cent for the whole bill, tax on top): three
// lines of 1 x 10.04 at 5 % with 10 % off print, store and show on reopening one bill of 28.46.
TEST_F(OldestWholesaleTest, CounterStoredPrintAndReopenedBillAgreeToThePaisa)
{
    open();
    key(Qt::Key_F7); // the rate is typed
    header("10032026", "City", "10");
    for (int i = 0; i < 3; ++i) {
        f->TxtItemSearch->setFocus();
        f->TxtItemSearch->clear();
        type(f->TxtItemSearch, "Croc");
        enter(f->TxtItemSearch);
        enter(f->DC3ITEM);
        f->txtqty->selectAll();
        type(f->txtqty, "1");
        enter(f->txtqty);
        enter(f->TxtBatchNo_Mannual);
        f->DcBatchNo->setBoundText("B1");
        enter(f->DcBatchNo);
        enter(f->TxtDeal);
        enter(f->TxtMfgDate);
        enter(f->txtexpiry_dt);
        ASSERT_EQ(focus(), f->txtrate);
        f->txtrate->selectAll();
        type(f->txtrate, "10.04");
        enter(f->txtrate);
        ASSERT_TRUE(f->FrMore->isVisible()) << msg->texts().join('|').toStdString();
        if (i < 2) {
            enter(f->CmdMore);
        } else {
            msg->answer(Msg::Answer::Yes); // "Print Bill?"
            key(Qt::Key_Escape);
        }
    }
    // 30.12 less 10 % (3.012) plus 3 x 0.4518 of tax: 28.4634 in every line.
    EXPECT_EQ(count("WholeSale", "abs(net_amt - 28.4634) < 1e-9 AND abs(disc_amt - 3.012) < 1e-9"), 3);
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    const ReportDocument &doc = *reports->last().document;
    EXPECT_EQ(printed(doc, "grossamt"), "30.12");
    // The printed tax is the lines' tax as printed: 0.45 three times.
    EXPECT_EQ(printed(doc, "taxamt"), "1.35");
    QStringList lineTaxes;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageItem *i : doc.page(p).find("Txst_amt"))
            lineTaxes << i->text();
    EXPECT_EQ(lineTaxes, QStringList({"0.45", "0.45", "0.45"}));
    EXPECT_EQ(printed(doc, "discamt"), "3.01");
    EXPECT_EQ(printed(doc, "netamt"), "28.46");
    reopen();
    open();
    loadFromSearch();
    EXPECT_EQ(f->TxtGBillAmount->text(), "28.46");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "1.35");
    EXPECT_EQ(f->TxtGDisc->text(), "3.01");
    EXPECT_EQ(f->VsFlex->textMatrix(f->VsFlex->totalRow(), OldestWholesaleConfig::NetColumn), "28.46");
}
