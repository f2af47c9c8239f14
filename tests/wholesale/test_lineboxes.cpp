// The line in the boxes on Whole Sale Entry, the earlier GST wholesale screen and the purchases return,
// keyed as the operator keys it: which batch a line may take, what a typed batch brings, what a picked
// line keeps and when the save asks before it replaces the picked line.
#include "billing/batchcheck.h"
#include "billing/frmpurchwholesale.h"
#include "billing/lineinboxes.h"
#include "billing/moresaveframe.h"
#include "billing/pickedline.h"
#include "billing/stockmovements.h"
#include "purchase/purchasescreens.h"
#include "wholesale/frmsalewholesale.h"
#include "wholesale/frmsalewholesalenew.h"
#include "wholesale/wholesalescreens.h"
#include "support/korvanetest.h"

#include "core/mdlkorvane.h"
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

namespace
{
enum class Screen { Wholesale, Earlier, PurchaseReturn };

const char *nameOf(Screen s)
{
    switch (s) {
    case Screen::Wholesale:
        return "Whole Sale Entry";
    case Screen::Earlier:
        return "Whole Sale Entry New";
    case Screen::PurchaseReturn:
        return "Purchase Return Entry";
    }
    return "";
}

// One line as the operator keys it; an empty figure is passed over with Enter, keeping what the boxes
// show.
struct Line {
    QString item, batch, qty, rate = {}, mrp = {}, expiry = {};
};
} // namespace

class LineBoxes : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        LoginRole = "Admin";
        LoginUser = "ravi";
        RestrictSaleQty = "N";
        exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic')");
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company, WholeSaleRate) "
             "VALUES "
             "('DOLO 650', '10', 22, 30, 33, 12, '3004', 'Micro', 26.35),"
             "('AMOXIL 500', '10', 100, 120, 150, 12, '3004', 'Zenith', NULL),"
             "('COFRIL', '10', 60, 80, 85, 12, '3004', 'Cipla', 70),"
             "('FEBUXO 40', '10', 90, 110, 123.45, 12, '3004', 'Zydus', NULL)");
        exec(
            "INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, expiry_dt, pack, qty, rate, mrp, "
            "EntryType, DocType) VALUES "
            "('2026-03-01', 'P1', 'Acme Pharma', 'DOLO 650', 'D1', '2028-03-28', '10', 10, 22, 33, 'P', 'B'),"
            "('2026-03-01', 'P1', 'Acme Pharma', 'DOLO 650', 'D2', '2028-06-28', '10', 10, 22, 33, 'P', 'B'),"
            "('2026-03-01', 'P1', 'Acme Pharma', 'AMOXIL 500', 'AM1', '2028-09-28', '10', 10, 80, 112, 'P', "
            "'B'),"
            "('2026-03-01', 'P1', 'Acme Pharma', 'AMOXIL 500', 'AM2', '2028-10-28', '10', 10, 80, 112, 'P', "
            "'B'),"
            "('2026-03-01', 'P1', 'Acme Pharma', 'COFRIL', 'S1', '2028-09-30', '10', 10, 60, 88, 'P', 'B'),"
            "('2026-03-01', 'P1', 'Acme Pharma', 'COFRIL', 'S2', '2028-11-28', '10', 10, 60, 88, 'P', 'B'),"
            "('2026-03-01', 'P1', 'Acme Pharma', 'FEBUXO 40', 'FK1', '2028-07-28', '10', 10, 90, 120, 'P', "
            "'B')");
        Screens::clear();
        registerPurchaseScreens();
        registerWholesaleScreens();
        registerEarlierWholesaleScreen();
    }

    // The screen opened afresh for sales ("S") or returns ("R").
    void open(Screen s, const QString &mode)
    {
        FormBase::unloadAll();
        QApplication::processEvents();
        screen = s;
        EntryMode = mode;
        switch (s) {
        case Screen::Wholesale:
            Screens::open("FrmSaleWholeSale",
                          mode == "R" ? OpenArgs{.caption = "Whole Sale Return Entry", .listText = "Return"}
                                      : OpenArgs{});
            f = FrmSaleWholeSale::existing();
            break;
        case Screen::Earlier:
            Screens::open("FrmSaleWholeSaleNew", OpenArgs{});
            f = FrmSaleWholeSaleNew::existing();
            break;
        case Screen::PurchaseReturn:
            Screens::open("FrmPurchWholeSale", OpenArgs{.caption = "Purchase Return Entry", .listText = ""});
            f = FrmPurchWholeSale::existing();
            break;
        }
        ASSERT_TRUE(f);
        activate(f);
        header();
    }
    FrmSaleWholeSale *wholesale() const { return qobject_cast<FrmSaleWholeSale *>(f); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    void retype(QLineEdit *w, const QString &text)
    {
        w->setFocus();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    // Types over what the box holds when there is a figure to type; then Enter.
    void over(QLineEdit *w, const QString &text)
    {
        ASSERT_EQ(focus(), w) << w->objectName().toStdString();
        if (!text.isEmpty()) retype(w, text);
        enter(w);
    }

    // The bill's header, up to the item search.
    void header()
    {
        switch (screen) {
        case Screen::Wholesale:
            f->List1->setFocus();
            enter(f->List1);
            QTest::keyClicks(f->Txtdt, "01/04/2026");
            enter(f->Txtdt);
            QTest::keyClicks(f->TxtPartySearch, "City");
            enter(f->TxtPartySearch);
            enter(f->Dc1Party);
            enter(f->txtTpt);
            enter(f->Txtlr_no);
            enter(f->Txtlr_dt);
            break;
        case Screen::Earlier:
            f->List1->setFocus();
            enter(f->List1);
            QTest::keyClicks(f->Txtdt, "01/04/2026");
            enter(f->Txtdt);
            QTest::keyClicks(f->txtdoc_no, "71");
            enter(f->txtdoc_no);
            QTest::keyClicks(f->TxtPartySearch, "City");
            enter(f->TxtPartySearch);
            enter(f->Dc1Party);
            enter(f->txtTpt);
            enter(f->Txtlr_no);
            enter(f->Txtlr_dt);
            enter(f->txtdisc_per);
            break;
        case Screen::PurchaseReturn:
            QTest::keyClick(f, Qt::Key_F2);
            enter(f->List1);
            QTest::keyClicks(f->Txtdt, "01/04/2026");
            enter(f->Txtdt);
            QTest::keyClicks(f->txtdoc_no, "RT-1");
            enter(f->txtdoc_no);
            QTest::keyClicks(f->TxtPartySearch, "Acme");
            enter(f->TxtPartySearch);
            enter(f->Dc1Party);
            break;
        }
        if (focus() == f->TxtBarCode) f->Text1->setFocus();
        ASSERT_EQ(focus(), f->Text1) << nameOf(screen);
    }

    // One line keyed from the item search to the tax box: the More / Save box is then open.
    void key(const Line &l)
    {
        retype(f->Text1, l.item);
        enter(f->Text1);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        switch (screen) {
        case Screen::Wholesale:
            ASSERT_EQ(focus(), f->txtdisc_per);
            enter(f->txtdisc_per);
            over(f->txtbatch_no, l.batch);
            ASSERT_EQ(focus(), wholesale()->DcBatchNo);
            enter(wholesale()->DcBatchNo);
            if (focus() == f->TxtExpMthYear)
                enter(f->TxtExpMthYear);
            else
                enter(f->txtcase);
            over(f->TxtMrp, l.mrp);
            over(f->txtqty, l.qty);
            enter(f->TxtDeal_Qty);
            enter(f->TxtSRate);
            over(f->txtrate, l.rate);
            enter(f->txtst_per);
            break;
        case Screen::Earlier:
            over(f->txtbatch_no, l.batch);
            ASSERT_EQ(focus(), f->TxtExpiryDt);
            if (!l.expiry.isEmpty()) QTest::keyClicks(f->TxtExpiryDt, l.expiry);
            enter(f->TxtExpiryDt);
            over(f->TxtMrp, l.mrp);
            enter(f->txtcase);
            enter(f->TxtDeal_Qty);
            over(f->txtqty, l.qty);
            enter(f->TxtSRate);
            over(f->txtrate, l.rate);
            enter(f->txtst_per);
            break;
        case Screen::PurchaseReturn:
            enter(f->TxtReturninSameBill);
            enter(f->txtdisc_per);
            over(f->txtbatch_no, l.batch);
            ASSERT_EQ(focus(), f->TxtExpMthYear);
            if (!l.expiry.isEmpty()) QTest::keyClicks(f->TxtExpMthYear, l.expiry);
            enter(f->TxtExpMthYear);
            over(f->TxtMrp, l.mrp);
            enter(f->txtcase);
            enter(f->TxtDeal_Qty);
            over(f->txtqty, l.qty);
            enter(f->TxtSRate);
            enter(f->TxtHSN);
            over(f->txtrate, l.rate);
            enter(f->txtst_per);
            break;
        }
    }
    void more(const QString &answer)
    {
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        f->FrameSave->TxtMore->selectAll();
        QTest::keyClicks(f->FrameSave->TxtMore, answer);
        enter(f->FrameSave->TxtMore);
    }
    // A click on line `row` of the lines grid, where the operator clicks: its first shown cell.
    void click(int row)
    {
        int col = 0;
        while (col < f->VsFlex->columnCount() && f->VsFlex->isColumnHidden(col))
            ++col;
        QTableWidgetItem *cell = f->VsFlex->item(row - 1, col);
        ASSERT_TRUE(cell) << "no line " << row;
        QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                          f->VsFlex->visualItemRect(cell).center());
    }
    // The stored lines of the screen's book and kind: batch, expiry, MRP, quantity and rate of each, in
    // the order saved.
    QString stored()
    {
        const QString lines = screen == Screen::PurchaseReturn
                                  ? "purch WHERE EntryType = 'R'"
                                  : "sale WHERE SaleKind = 'Wholesale' AND EntryType = ?";
        return scalar(
                   "SELECT group_concat(v, ', ') FROM (SELECT batch_no || ' ' || expiry_dt || ' ' || mrp || "
                   "' ' || qty || ' ' || rate AS v FROM " +
                       lines + " ORDER BY AutoNo)",
                   screen == Screen::PurchaseReturn ? QVariantList{} : QVariantList{f->entryKind()})
            .toString();
    }

    Screen screen = Screen::Wholesale;
    FrmPurchWholeSale *f = nullptr;
};

// DOLO 650 was bought as D1 and D2, and D1 sold out: a return takes the goods back into D1, the batch they
// came in as. Whole Sale Entry's return list shows D1 beside the batches in stock, with its stock 0 and its
// MRP; the line is stored with D1's expiry and MRP and D1's stock goes up.
TEST_F(LineBoxes, AReturnTakesTheBatchItWasBoughtAsThoughSoldOut)
{
    exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, type, emp_id, item_nm, batch_no, pack, qty, "
         "rate) "
         "VALUES ('1', '2026-03-15', 'S', 'Wholesale', 'Credit', 'City Clinic', 'DOLO 650', 'D1', '10', 10, "
         "26.35)");
    // A return brings goods back whatever the batch holds now: the check of a sale's quantity against the
    // batch's stock is no check of it.
    RestrictSaleQty = "Y";
    ASSERT_EQ(StockMovements::ofBatch("DOLO 650", "D1").toDouble(), 0);
    for (const Screen s : {Screen::Wholesale, Screen::Earlier}) {
        SCOPED_TRACE(nameOf(s));
        exec("DELETE FROM sale WHERE EntryType = 'R'");
        msg->clear();
        open(s, "R");
        key({"DOLO", "D1", "2"});
        if (s == Screen::Wholesale) {
            QStringList rows;
            for (int r = 0; r < wholesale()->DcBatchNo->listCount(); ++r)
                rows << wholesale()->DcBatchNo->listText(r);
            EXPECT_EQ(rows, (QStringList{"D1#  0#  33", "D2#  10#  33"}));
        }
        more("N");
        EXPECT_EQ(stored(), "D1 2028-03-28 33 2 " + QString(s == Screen::Wholesale ? "26.35" : "22"))
            << msg->texts().join("|").toStdString();
        EXPECT_EQ(StockMovements::ofBatch("DOLO 650", "D1").toDouble(), 20);
    }
}

// A line clicked in the grid keeps its figures while the operator passes the item list and the batch
// again on its own medicine and batch: the rate typed stays, and so do the batch's MRP and expiry on the
// earlier GST wholesale screen, where a typed batch brings them from its purchase line. The purchases
// return, of the same design, keeps them too.
TEST_F(LineBoxes, AClickedLineKeepsItsFiguresThroughTheItemAndBatchAgain)
{
    const struct Case {
        Screen screen;
        Line first, again;
        const char *firstStored, *storedAfter;
    } cases[] = {
        {Screen::Wholesale,
         {"DOLO", "D1", "2", "20"},
         {"DOLO", "D1", "3"},
         "D1 2028-03-28 33 2 20",
         "D1 2028-03-28 33 3 20"},
        {Screen::Earlier,
         {"AMOX", "AM1", "2", "90"},
         {"AMOX", "AM1", "3"},
         "AM1 2028-09-28 112 2 90",
         "AM1 2028-09-28 112 3 90"},
        {Screen::PurchaseReturn,
         {"COFRIL", "S1", "2", "55"},
         {"COFRIL", "S1", "3"},
         "S1 2028-09-30 88 2 55",
         "S1 2028-09-30 88 3 55"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(nameOf(c.screen));
        exec("DELETE FROM sale");
        exec("DELETE FROM purch WHERE EntryType = 'R'");
        msg->clear();
        open(c.screen, c.screen == Screen::PurchaseReturn ? "R" : "S");
        key(c.first);
        more("Y");
        ASSERT_EQ(stored(), c.firstStored);
        msg->clear();
        click(1);
        ASSERT_EQ(focus(), f->Text1);
        key(c.again);
        more("N");
        EXPECT_EQ(stored(), c.storedAfter);
        EXPECT_FALSE(msg->saw("Rate has been changed? Do you want to update master also?"));
        EXPECT_FALSE(msg->saw("MRP has been changed? Do you want to update master also?"));
    }
}

// A batch typed by hand that the shop holds brings its purchase line's MRP and expiry (and on Whole Sale
// Entry its price), and is stored as the shop spells it; one it does not hold (Whole Sale Entry's batches
// typed by hand, BNMS) keeps the medicine's figures.
TEST_F(LineBoxes, ATypedBatchTheShopHoldsBringsItsFigures)
{
    const struct Case {
        Screen screen;
        const char *mode;
        bool typedByHand;
        Line line;
        const char *stored;
    } cases[] = {
        // FK1 was bought at MRP 120: at 12 % the rate before tax is 107.14.
        {Screen::Wholesale, "S", true, {"FEBUXO", "fk1", "1"}, "FK1 2028-07-28 120 1 107.14"},
        {Screen::Wholesale, "S", true, {"FEBUXO", "FK9", "1", "100"}, "FK9 2059-01-01 123.45 1 100"},
        // S1 was bought at MRP 88 with an expiry of 30/09/2028 (an imported bill); the master says 85.
        {Screen::PurchaseReturn, "R", false, {"COFRIL", "S1", "1"}, "S1 2028-09-30 88 1 60"},
        {Screen::Earlier, "S", false, {"COFRIL", "s1", "1"}, "S1 2028-09-30 88 1 60"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.screen)) + " " + c.line.batch.toStdString());
        exec("DELETE FROM sale");
        exec("DELETE FROM purch WHERE EntryType = 'R'");
        exec("DELETE FROM Setup WHERE Code = 'BNMS'");
        exec("INSERT INTO Setup (Details, Code, Choice) VALUES ('K', 'BNMS', ?)",
             {c.typedByHand ? "Y" : "N"});
        msg->clear();
        open(c.screen, c.mode);
        key(c.line);
        more("N");
        EXPECT_EQ(stored(), c.stored) << msg->texts().join("|").toStdString();
        EXPECT_FALSE(msg->saw("MRP has been changed? Do you want to update master also?"));
    }
}

// A clicked line and a save of another batch of the same medicine: the save asks first, No (the answer
// of a stray Enter) adds the new line and keeps the clicked one, Yes replaces it.
TEST_F(LineBoxes, AnotherBatchOverAClickedLineAsksFirst)
{
    const struct Case {
        Screen screen;
        const char *mode;
        Line first, other;
        const char *item, *firstStored, *otherStored;
    } cases[] = {
        {Screen::Wholesale,
         "S",
         {"DOLO", "D1", "2", "20"},
         {"DOLO", "D2", "1"},
         "DOLO 650",
         "D1 2028-03-28 33 2 20",
         "D2 2028-06-28 33 1 26.35"},
        {Screen::Earlier,
         "S",
         {"AMOX", "AM1", "2", "90"},
         {"AMOX", "AM2", "1"},
         "AMOXIL 500",
         "AM1 2028-09-28 112 2 90",
         "AM2 2028-10-28 112 1 90"},
        {Screen::PurchaseReturn,
         "R",
         {"COFRIL", "S1", "2"},
         {"COFRIL", "S2", "1"},
         "COFRIL",
         "S1 2028-09-30 88 2 60",
         "S2 2028-11-28 88 1 60"},
    };
    for (const Case &c : cases) {
        for (const Msg::Answer a : {Msg::Answer::No, Msg::Answer::Yes}) {
            SCOPED_TRACE(std::string(nameOf(c.screen)) + (a == Msg::Answer::Yes ? " Yes" : " No"));
            exec("DELETE FROM sale");
            exec("DELETE FROM purch WHERE EntryType = 'R'");
            msg->clear();
            open(c.screen, c.mode);
            key(c.first);
            more("Y");
            ASSERT_EQ(stored(), c.firstStored);
            click(1);
            key(c.other);
            msg->clear();
            if (a == Msg::Answer::Yes) msg->answer(a);
            more("N");
            const QString stored1 = QString("%1 (batch %2)").arg(c.item, c.first.batch);
            const QString stored2 = QString("%1 (batch %2)").arg(c.item, c.other.batch);
            EXPECT_EQ(msg->texts().value(0), PickedLine::questionText(stored1, stored2));
            EXPECT_EQ(stored(), a == Msg::Answer::Yes ? QString(c.otherStored)
                                                      : QString(c.firstStored) + ", " + c.otherStored);
        }
    }
}

// Whole Sale Entry: DOLO D1 2 at 20 stored, its line clicked and the next strips taken from D2. Each of
// MRP, Qty and Rate entered by Enter shows its figure selected, so the figures typed there as keys are the
// ones stored, never added to the clicked line's; the question's default (No) keeps that line too.
TEST_F(LineBoxes, FiguresTypedOverAClickedLineAreTheFiguresStored)
{
    open(Screen::Wholesale, "S");
    key(Line{"DOLO", "D1", "2", "20"});
    more("Y");
    ASSERT_EQ(stored(), "D1 2028-03-28 33 2 20");
    click(1);
    retype(f->Text1, "DOLO");
    enter(f->Text1);
    if (focus() == f->Dc3Item) enter(f->Dc3Item);
    ASSERT_EQ(focus(), f->txtdisc_per);
    enter(f->txtdisc_per);
    over(f->txtbatch_no, "D2");
    ASSERT_EQ(focus(), wholesale()->DcBatchNo);
    enter(wholesale()->DcBatchNo);
    enter(focus() == f->TxtExpMthYear ? static_cast<QWidget *>(f->TxtExpMthYear) : f->txtcase);
    const struct Typed {
        QLineEdit *box;
        const char *figure;
    } typed[] = {{f->TxtMrp, "30"}, {f->txtqty, "5"}, {f->txtrate, "21"}};
    for (const Typed &t : typed) {
        SCOPED_TRACE(t.box->objectName().toStdString());
        while (focus() != t.box && focus() != f->txtst_per)
            enter(focus());
        ASSERT_EQ(focus(), t.box);
        EXPECT_FALSE(t.box->text().isEmpty());
        EXPECT_EQ(t.box->selectedText(), t.box->text());
        QTest::keyClicks(t.box, t.figure);
        EXPECT_EQ(t.box->text(), t.figure);
        enter(t.box);
    }
    ASSERT_EQ(focus(), f->txtst_per);
    enter(f->txtst_per);
    msg->clear();
    more("N");
    EXPECT_EQ(msg->texts().value(0), PickedLine::questionText("DOLO 650 (batch D1)", "DOLO 650 (batch D2)"));
    EXPECT_EQ(stored(), "D1 2028-03-28 33 2 20, D2 2028-06-28 30 5 21");
}

// A line of a batch carries the batch's MRP: an MRP typed above it is refused where it is typed and at the
// save, naming the batch's MRP; one within it is taken. On Whole Sale Entry Enter goes from the batch list
// through Case and MRP to the quantity.
TEST_F(LineBoxes, AnMrpAboveTheBatchsIsRefusedNamingIt)
{
    const struct Case {
        Screen screen;
        Line line;
        const char *above, *refusal, *stored;
    } cases[] = {
        {Screen::Wholesale,
         {"DOLO", "D1", "1", "20", "30"},
         "40",
         "MRP can't be more than the MRP of the batch (33.00).",
         "D1 2028-03-28 30 1 20"},
        {Screen::Earlier,
         {"AMOX", "AM1", "1", "90", "110"},
         "150",
         "MRP can't be more than the MRP of the batch (112.00).",
         "AM1 2028-09-28 110 1 90"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(nameOf(c.screen));
        exec("DELETE FROM sale");
        msg->clear();
        open(c.screen, "S");
        retype(f->Text1, c.line.item);
        enter(f->Text1);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        if (c.screen == Screen::Wholesale) {
            enter(f->txtdisc_per);
            QTest::keyClicks(f->txtbatch_no, c.line.batch);
            enter(f->txtbatch_no);
            enter(wholesale()->DcBatchNo);
            ASSERT_EQ(focus(), f->txtcase);
            enter(f->txtcase);
        } else {
            QTest::keyClicks(f->txtbatch_no, c.line.batch);
            enter(f->txtbatch_no);
            enter(f->TxtExpiryDt);
        }
        ASSERT_EQ(focus(), f->TxtMrp);
        retype(f->TxtMrp, c.above);
        enter(f->TxtMrp);
        EXPECT_EQ(msg->last(), c.refusal);
        EXPECT_EQ(focus(), f->TxtMrp);
        EXPECT_FALSE(msg->saw("MRP has been changed? Do you want to update master also?"));
        msg->clear();
        retype(f->TxtMrp, c.line.mrp);
        enter(f->TxtMrp);
        EXPECT_FALSE(msg->saw(c.refusal));
        if (c.screen == Screen::Wholesale) {
            EXPECT_EQ(focus(), f->txtqty);
        } else {
            EXPECT_EQ(focus(), f->txtcase);
            enter(f->txtcase);
            enter(f->TxtDeal_Qty);
        }
        over(f->txtqty, c.line.qty);
        enter(f->TxtSRate);
        over(f->txtrate, c.line.rate);
        enter(f->txtst_per);
        // Typed above the batch's again after the line, F3 stores nothing.
        ASSERT_TRUE(f->FrameSave->isVisible());
        retype(f->TxtMrp, c.above);
        msg->clear();
        QTest::keyClick(f, Qt::Key_F3);
        EXPECT_TRUE(msg->saw(c.refusal)) << msg->texts().join("|").toStdString();
        EXPECT_EQ(stored(), "");
        retype(f->TxtMrp, c.line.mrp);
        QTest::keyClick(f, Qt::Key_F3);
        EXPECT_EQ(stored(), c.stored) << msg->texts().join("|").toStdString();
    }
}
