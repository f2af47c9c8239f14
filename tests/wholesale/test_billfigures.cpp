#include "wholesale/frmsalewholesale.h"
#include "wholesale/wholesalescreens.h"
#include "support/korvanetest.h"

#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "core/mdlkorvane.h"
#include "platform/report/reportdocument.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace MdlKorvane;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// One set of figures on the wholesale screen: what the counter shows for a bill (its total boxes and the
// grid's total row) is what the lines store, what the tax invoice prints and what the reopened bill shows,
// to the paisa, for uneven figures where rounding in two places would show.
class WholesaleFigures : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        LoginRole = "Admin";
        LoginUser = "ravi";
        RestrictSaleQty = "N";
        exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic')");
        exec("INSERT INTO compmaster (compname) VALUES ('Shree Medicals')");
        exec("INSERT INTO Setup (Details, Code, Choice) VALUES ('T', 'WSBP', 'Y')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company, WholeSaleRate) "
             "VALUES "
             "('Paracetamol', '10', 8, 12, 40, 12, '30049099', 'Acme', 10),"
             "('Crocin', '10', 8, 12, 30, 5, '3004', 'Gsk', 10)");
        exec("INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, expiry_dt, pack, qty, rate, mrp, "
             "EntryType) "
             "VALUES ('2026-03-01', 'P1', 'Acme', 'Paracetamol', 'B1', '2027-05-28', '10', 50, 8, 40, 'P'),"
             "('2026-03-01', 'P1', 'Acme', 'Crocin', 'C1', '2027-01-28', '10', 50, 8, 30, 'P')");
        Screens::clear();
        registerWholesaleScreens();
    }
    void open(const QString &mode, const QString &caption, const QString &list)
    {
        FormBase::unloadAll();
        QApplication::processEvents();
        EntryMode = mode;
        Screens::open("FrmSaleWholeSale", OpenArgs{.caption = caption, .listText = list});
        f = FrmSaleWholeSale::existing();
        activate(f);
    }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    void retype(QLineEdit *w, const QString &text)
    {
        w->setFocus();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    void header()
    {
        f->List1->setFocus();
        enter(f->List1);
        QTest::keyClicks(f->Txtdt, "01/04/2026");
        enter(f->Txtdt);
        f->TxtPartySearch->selectAll();
        QTest::keyClicks(f->TxtPartySearch, "City");
        enter(f->TxtPartySearch);
        enter(f->Dc1Party);
        if (focus() == f->txtTpt) {
            enter(f->txtTpt);
            enter(f->Txtlr_no);
            enter(f->Txtlr_dt);
        }
    }
    // One line, typed from the item search to the tax box, then "Y" in the More / Save box.
    void line(const QString &item, const QString &batch, const QString &qty, const QString &rate,
              const QString &disc, const QString &tax)
    {
        retype(f->Text1, item);
        enter(f->Text1);
        ASSERT_EQ(focus(), f->Dc3Item);
        enter(f->Dc3Item);
        retype(f->txtdisc_per, disc);
        enter(f->txtdisc_per);
        enter(f->TxtBatchNo_Mannual);
        f->DcBatchNo->setBoundText(batch);
        enter(f->DcBatchNo);
        if (focus() == f->TxtExpMthYear)
            enter(f->TxtExpMthYear);
        else
            enter(f->txtcase);
        enter(f->TxtMrp);
        retype(f->txtqty, qty);
        enter(f->txtqty);
        enter(f->TxtDeal_Qty);
        enter(f->TxtSRate);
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
    // F6 and a double click on the bill of that number.
    void reopen(const QString &docNo)
    {
        QTest::keyClick(f, Qt::Key_F6);
        auto *search = f->FrameSearch->findChild<FlexGrid *>("VsSearch");
        for (int r = 1; r < search->rows(); ++r)
            if (search->textMatrix(r, 1) == docNo) emit search->rowDoubleClicked(r);
    }
    static QString printed(const ReportDocument &doc, const QString &name)
    {
        for (int p = 0; p < doc.pageCount(); ++p)
            if (const PageItem *i = doc.page(p).item(name)) return i->text();
        return "(missing)";
    }

    FrmSaleWholeSale *f = nullptr;
};

TEST_F(WholesaleFigures, CounterStoredPrintAndReopenedBillAgreeToThePaisa)
{
    struct Line {
        const char *item, *batch, *qty, *rate, *disc, *tax;
    };
    const struct Case {
        const char *name, *mode, *caption, *list;
        std::vector<Line> lines;
        // The counter: bill, tax and discount boxes (sale bills only), the bill total box, and the grid's
        // total row: amount, tax, discount, net.
        const char *bill, *tax, *disc, *total;
        const char *rowAmount, *rowTax, *rowDisc, *rowNet;
        // The stored lines: their taxes and, for each line, the net it holds.
        double storedTax;
        std::vector<double> storedNets;
        // The tax invoice: its tax and discount are its lines' as printed.
        std::vector<std::pair<const char *, const char *>> print;
    } cases[] = {
        {"three lines of 1 x 10.04 at 12 %",
         "S",
         "",
         "",
         {{"Paracetamol", "B1", "1", "10.04", "0", "12"},
          {"Paracetamol", "B1", "1", "10.04", "0", "12"},
          {"Paracetamol", "B1", "1", "10.04", "0", "12"}},
         "33.73",
         "3.6",
         "0",
         "33.73",
         "30.12",
         "3.60",
         "0.00",
         "33.73",
         3.6144,
         {33.7344, 33.7344, 33.7344},
         {{"netamt", "33.73"},
          {"totalGSTAMt", "03.60"},
          {"CGSTA12", "01.80"},
          {"sGSTA12", "01.80"},
          {"CGSTV12", "30.12"},
          {"totalDiscAmt", "00.00"}}},
        {"two slabs with discounts",
         "S",
         "",
         "",
         {{"Paracetamol", "B1", "3", "33.33", "7.5", "12"}, {"Crocin", "C1", "2", "1.1", "3.3", "5"}},
         "105.82",
         "11.21",
         "7.57",
         "105.82",
         "102.19",
         "11.21",
         "7.57",
         "105.82",
         11.20526,
         {105.82341, 105.82341},
         {{"netamt", "105.82"},
          {"totalGSTAMt", "11.21"},
          {"totalDiscAmt", "07.57"},
          {"CGSTA12", "05.55"},
          {"sGSTA12", "05.55"},
          {"CGSTA5", "00.06"},
          {"sGSTA5", "00.05"}}},
        {"a return with two slabs",
         "R",
         "Whole Sale Return Entry",
         "Return",
         {{"Paracetamol", "B1", "1", "10.04", "0", "12"},
          {"Paracetamol", "B1", "1", "10.04", "0", "12"},
          {"Crocin", "C1", "1", "25", "10", "5"}},
         "",
         "",
         "",
         "46.11",
         "45.08",
         "3.52",
         "2.50",
         "46.11",
         3.5346,
         {11.2448, 11.2448, 23.625},
         {{"netamt", "46.11"},
          {"totalGSTAMt", "03.52"},
          {"CGSTA12", "01.20"},
          {"sGSTA12", "01.20"},
          {"CGSTA5", "00.56"},
          {"sGSTA5", "00.56"},
          {"totalDiscAmt", "02.50"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM sale");
        open(c.mode, c.caption, c.list);
        header();
        for (const Line &l : c.lines)
            line(l.item, l.batch, l.qty, l.rate, l.disc, l.tax);
        const QString docNo = f->txtdoc_no->text();
        // The counter.
        EXPECT_EQ(f->TxtGBillAmount->text(), c.bill);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->TxtGDisc->text(), c.disc);
        EXPECT_EQ(f->txtfamt->text(), c.total);
        EXPECT_EQ(totalRow(10), c.rowAmount);
        EXPECT_EQ(totalRow(12), c.rowTax);
        EXPECT_EQ(totalRow(14), c.rowDisc);
        EXPECT_EQ(totalRow(15), c.rowNet);
        // The stored lines.
        EXPECT_NEAR(scalar("SELECT sum(st_amt) FROM sale").toDouble(), c.storedTax, 1e-9);
        for (size_t i = 0; i < c.storedNets.size(); ++i)
            EXPECT_NEAR(
                scalar("SELECT net_amt FROM sale ORDER BY AutoNo LIMIT 1 OFFSET ?", {int(i)}).toDouble(),
                c.storedNets[i], 1e-9)
                << i;
        // The bill reopened on a fresh screen shows what the counter showed.
        open(c.mode, c.caption, c.list);
        reopen(docNo);
        ASSERT_EQ(f->txtdoc_no->text(), docNo);
        EXPECT_EQ(f->TxtGBillAmount->text(), c.total);
        EXPECT_DOUBLE_EQ(f->TxtGTaxAmount->text().toDouble(), QString(c.rowTax).toDouble());
        EXPECT_EQ(totalRow(12), c.rowTax);
        EXPECT_EQ(totalRow(15), c.rowNet);
        // The tax invoice prints the same bill total; its tax is its lines' tax as each line prints it (1.20
        // three times is 3.60), its halves adding up to it.
        reports->clear();
        QTest::keyClick(f, Qt::Key_F1);
        ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
        const ReportDocument &doc = *reports->last().document;
        for (const auto &[name, text] : c.print)
            EXPECT_EQ(printed(doc, name), text) << name;
    }
}
