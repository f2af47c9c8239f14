#include "earlierpurchasefixture.h"
#include "frmpurchfixture.h"

#include "billing/billsearchframe.h"
#include "platform/ui/flexgrid.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace
{
// F6 and a double click on the bill of that number.
void reopenBill(FlexGrid *list, QWidget *screen, const QString &docNo)
{
    QTest::keyClick(screen, Qt::Key_F6);
    for (int r = 1; r < list->rows(); ++r)
        if (list->textMatrix(r, 1) == docNo) {
            emit list->rowDoubleClicked(r);
            return;
        }
}
} // namespace

// One set of figures on the earlier purchase screen: three lines of 1 x 10.04 at 12 % (1.2048 of tax each)
// show on the counter what the lines store and what the reopened bill shows: 3.61 of tax and a bill of
// 34 in whole rupees; a return of two slabs and a discount shows its unrounded total to the paisa.
TEST_F(EarlierPurchase, CounterStoredAndReopenedBillAgreeToThePaisa)
{
    struct Line {
        const char *item, *qty, *rate, *disc, *tax;
    };
    const struct Case {
        const char *mode, *docNo;
        std::vector<Line> lines;
        const char *bill, *tax, *disc, *total, *rowTax, *rowNet;
        double storedTotal;
    } cases[] = {
        {"P",
         "E-31",
         {{"Paracetamol", "1", "10.04", "0", "12"},
          {"Paracetamol", "1", "10.04", "0", "12"},
          {"Paracetamol", "1", "10.04", "0", "12"}},
         "34",
         "3.6",
         "0",
         "34",
         "3.60",
         "34.00",
         34},
        {"R",
         "E-32",
         {{"Paracetamol", "1", "10.04", "0", "12"},
          {"Paracetamol", "1", "10.04", "0", "12"},
          {"Crocin", "1", "25", "10", "5"}},
         "46.11",
         "3.52",
         "2.5",
         "46.11",
         "3.52",
         "46.11",
         46.1146},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        header("01/04/2026", c.docNo, "Acme Pharma");
        for (const Line &l : c.lines) {
            f->Text1->clear();
            f->txtdisc_per->clear();
            line(l.item, l.qty, l.rate, l.disc, l.tax);
            more("Y");
        }
        const int row = f->VsFlex->totalRow();
        EXPECT_EQ(f->TxtGBillAmount->text(), c.bill);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->TxtGDisc->text(), c.disc);
        EXPECT_EQ(f->txtfamt->text(), c.total);
        EXPECT_EQ(f->VsFlex->textMatrix(row, 12), c.rowTax);
        EXPECT_EQ(f->VsFlex->textMatrix(row, 15), c.rowNet);
        EXPECT_EQ(count("purch", QString("doc_no = '%1' AND abs(net_amt - %2) < 1e-9")
                                     .arg(c.docNo)
                                     .arg(c.storedTotal, 0, 'g', 15)),
                  int(c.lines.size()));
        reopen(c.mode);
        reopenBill(f->FrameSearch->VsSearch, f, c.docNo);
        ASSERT_EQ(f->txtdoc_no->text(), c.docNo);
        EXPECT_EQ(f->TxtGBillAmount->text(), c.bill);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->TxtGDisc->text(), c.disc);
        EXPECT_EQ(f->VsFlex->textMatrix(f->VsFlex->totalRow(), 15), c.rowNet);
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The oldest purchase screen (tax on top, no discount): the same three lines keep their tax unrounded
// (1.2048 each) and show 3.60 of tax, each line's to the paisa as the purchase tax register takes it, and a
// bill of 34 on the counter, in the stored lines and on the bill reopened from the search.
TEST_F(FrmPurchTest, CounterStoredAndReopenedBillAgreeToThePaisa)
{
    open();
    header("01/04/2026", "O-1", "Acme Pharma");
    for (int i = 0; i < 3; ++i) {
        line("Crocin", "1", "10.04", "12");
        EXPECT_EQ(f->txtTaxamt->text(), "1.2048");
        more("Y");
    }
    EXPECT_EQ(f->TxtGTaxAmount->text(), "3.6");
    EXPECT_EQ(f->TxtGBillAmount->text(), "34");
    EXPECT_EQ(f->txtfamt->text(), "34");
    EXPECT_NEAR(scalar("SELECT sum(st_amt) FROM purch").toDouble(), 3.6144, 1e-9);
    EXPECT_EQ(count("purch", "net_amt = 34"), 3);
    f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    reopenBill(f->FrameSearch->VsSearch, f, "O-1");
    ASSERT_EQ(f->txtdoc_no->text(), "O-1");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "3.6");
    EXPECT_EQ(f->TxtGBillAmount->text(), "34");
}
