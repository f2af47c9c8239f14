#include "billing/frmpurchwholesale.h"
#include "purchase/purchasescreens.h"
#include "support/korvanetest.h"

#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace MdlKorvane;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// One set of figures on the purchase screen: what the counter shows for a bill (its total boxes and the
// grid's total row) is what the lines store and what the reopened bill shows, to the paisa (a purchase
// bill's total in whole rupees), for uneven figures where rounding in two places would show.
class PurchaseFigures : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        LoginRole = "Admin";
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN) VALUES "
             "('Paracetamol', '10', 10.04, 30, 35, 12, '3004'), ('Crocin', '10', 1.1, 12, 14, 5, '3004'),"
             "('Dolo 650', '15', 20, 25, 28, 12, '3004')");
        Screens::clear();
        registerPurchaseScreens();
    }
    void open(const QString &mode, const QString &caption)
    {
        FormBase::unloadAll();
        QApplication::processEvents();
        EntryMode = mode;
        Screens::open("FrmPurchWholeSale", OpenArgs{.caption = caption, .listText = caption});
        f = FrmPurchWholeSale::existing();
        activate(f);
    }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    void retype(QLineEdit *w, const QString &text)
    {
        w->setFocus();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    void header(const QString &docNo)
    {
        QTest::keyClick(f, Qt::Key_F2);
        enter(f->List1);
        QTest::keyClicks(f->Txtdt, "01/04/2026");
        enter(f->Txtdt);
        QTest::keyClicks(f->txtdoc_no, docNo);
        enter(f->txtdoc_no);
        retype(f->TxtPartySearch, "Acme Pharma");
        f->Dc1Party->setFocus();
        enter(f->Dc1Party);
    }
    // One line from the item search to the tax box (a return inside the bill is marked "R"), then "Y" in
    // the More / Save box.
    void line(const QString &item, const QString &mark, const QString &qty, const QString &rate,
              const QString &disc, const QString &tax)
    {
        retype(f->Text1, item);
        enter(f->Text1);
        if (QApplication::focusWidget() == f->Dc3Item) enter(f->Dc3Item);
        retype(f->TxtReturninSameBill, mark);
        enter(f->TxtReturninSameBill);
        retype(f->txtdisc_per, disc);
        enter(f->txtdisc_per);
        retype(f->txtbatch_no, "B1");
        enter(f->txtbatch_no);
        QTest::keyClicks(f->TxtExpMthYear, "0327");
        enter(f->TxtExpMthYear);
        enter(f->TxtMrp);
        enter(f->txtcase);
        enter(f->TxtDeal_Qty);
        retype(f->txtqty, qty);
        enter(f->txtqty);
        enter(f->TxtSRate);
        enter(f->TxtHSN);
        retype(f->txtrate, rate);
        enter(f->txtrate);
        retype(f->txtst_per, tax);
        enter(f->txtst_per);
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        f->FrameSave->TxtMore->selectAll();
        QTest::keyClicks(f->FrameSave->TxtMore, "Y");
        enter(f->FrameSave->TxtMore);
    }
    QString totalRow(int column) const { return f->VsFlex->textMatrix(f->VsFlex->totalRow(), column); }
    void reopen(const QString &docNo)
    {
        QTest::keyClick(f, Qt::Key_F6);
        auto *search = f->FrameSearch->findChild<FlexGrid *>("VsSearch");
        for (int r = 1; r < search->rows(); ++r)
            if (search->textMatrix(r, 1) == docNo) emit search->rowDoubleClicked(r);
    }

    FrmPurchWholeSale *f = nullptr;
};

TEST_F(PurchaseFigures, CounterStoredAndReopenedBillAgreeToThePaisa)
{
    struct Line {
        const char *item, *mark, *qty, *rate, *disc, *tax;
    };
    const struct Case {
        const char *name, *mode, *caption;
        std::vector<Line> lines;
        // The counter: bill, tax and discount boxes, the bill total box; the grid's total row: amount, tax,
        // discount, net. Tax and discount add up each line's figure as its row shows it (1.20 for a tax
        // of 1.2048); the bill comes to what its lines carry.
        const char *bill, *tax, *disc, *total;
        const char *rowAmount, *rowTax, *rowDisc, *rowNet;
        double storedTax, storedTotal; // the lines' tax, the bill total every line holds
    } cases[] = {
        {"three lines of 1 x 10.04 at 12 %",
         "P",
         "Whole Sale Purchase",
         {{"Paracetamol", "", "1", "10.04", "0", "12"},
          {"Paracetamol", "", "1", "10.04", "0", "12"},
          {"Paracetamol", "", "1", "10.04", "0", "12"}},
         "34",
         "3.6",
         "0",
         "34",
         "30.12",
         "3.60",
         "0.00",
         "34.00",
         3.6144,
         34},
        {"two slabs, discounts and a line returned inside the bill",
         "P",
         "Whole Sale Purchase",
         {{"Paracetamol", "", "3", "33.33", "7.5", "12"},
          {"Crocin", "", "2", "1.1", "3.3", "5"},
          {"Dolo", "R", "1", "20", "0", "0"}}, // -1 x 20, no tax
         "86",
         "11.21",
         "7.57",
         "86",
         "82.19",
         "11.21",
         "7.57",
         "86.00",
         11.20526,
         86},
        {"a purchase return",
         "R",
         "Purchase Return Entry",
         {{"Paracetamol", "", "1", "10.04", "0", "12"},
          {"Paracetamol", "", "1", "10.04", "0", "12"},
          {"Crocin", "", "1", "25", "10", "5"}},
         "46.11",
         "3.52",
         "2.5",
         "46.11",
         "45.08",
         "3.52",
         "2.50",
         "46.11",
         3.5346,
         46.1146},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString docNo = QString("F-%1").arg(++n);
        open(c.mode, c.caption);
        header(docNo);
        for (const Line &l : c.lines)
            line(l.item, l.mark, l.qty, l.rate, l.disc, l.tax);
        EXPECT_EQ(f->TxtGBillAmount->text(), c.bill);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->TxtGDisc->text(), c.disc);
        EXPECT_EQ(f->txtfamt->text(), c.total);
        EXPECT_EQ(totalRow(10), c.rowAmount);
        EXPECT_EQ(totalRow(12), c.rowTax);
        EXPECT_EQ(totalRow(14), c.rowDisc);
        EXPECT_EQ(totalRow(15), c.rowNet);
        const QVariantList bill{docNo};
        EXPECT_NEAR(scalar("SELECT sum(st_amt) FROM purch WHERE doc_no = ?", bill).toDouble(), c.storedTax,
                    1e-9);
        EXPECT_EQ(count("purch", QString("doc_no = '%1' AND abs(net_amt - %2) < 1e-9")
                                     .arg(docNo)
                                     .arg(c.storedTotal, 0, 'g', 15)),
                  int(c.lines.size()));
        // Reopened on a fresh screen (whose opening works every stored figure out again).
        open(c.mode, c.caption);
        reopen(docNo);
        ASSERT_EQ(f->txtdoc_no->text(), docNo);
        EXPECT_EQ(f->TxtGBillAmount->text(), c.bill);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->TxtGDisc->text(), c.disc);
        EXPECT_EQ(totalRow(12), c.rowTax);
        EXPECT_EQ(totalRow(15), c.rowNet);
        EXPECT_EQ(count("purch", QString("doc_no = '%1' AND abs(net_amt - %2) < 1e-9")
                                     .arg(docNo)
                                     .arg(c.storedTotal, 0, 'g', 15)),
                  int(c.lines.size()));
    }
}
