#include "wholesale/frmsalewholesale.h"
#include "wholesale/wholesaleconfig.h"
#include "wholesale/wholesalescreens.h"
#include "wholesale/wholesalestock.h"
#include "purchase/purchasescreens.h"
#include "support/korvanetest.h"

#include "billing/batchcheck.h"
#include "billing/billbook.h"
#include "billing/pickedline.h"
#include "billing/salequantity.h"
#include "billing/billchangeframe.h"
#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "billing/discountcheck.h"
#include "billing/moresaveframe.h"
#include "billing/stockmovements.h"
#include "core/appevents.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace MdlKorvane;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

class WholesaleScreen : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        LoginRole = "Admin";
        LoginUser = "ravi";
        exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic'), ('Sun Medicals')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company, WholeSaleRate) "
             "VALUES "
             "('Paracetamol', '10', 20, 30, 35, 12, '3004', 'Acme Labs', 25.5),"
             "('Crocin', '10', 8, 12, 14, 5, '3003', 'Gsk', 10)");
        // Purchases: Paracetamol B1 five packs of 10 (50 units), B2 two packs; Crocin C1 three packs.
        exec("INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, expiry_dt, pack, qty, rate, mrp, "
             "EntryType) VALUES ('2026-03-01', 'P1', 'Acme', 'Paracetamol', 'B1', '2027-05-28', '10', 5, 20, "
             "35, 'P'),"
             "('2026-03-01', 'P1', 'Acme', 'Paracetamol', 'B2', '2027-08-28', '10', 2, 20, 35, 'P'),"
             "('2026-03-01', 'P1', 'Acme', 'Crocin', 'C1', '2027-01-28', '10', 3, 8, 14, 'P')");
        RestrictSaleQty = "N";
        Screens::clear();
        registerWholesaleScreens();
    }

    FrmSaleWholeSale *open(const QString &mode = "S", const QString &caption = "", const QString &list = "")
    {
        EntryMode = mode;
        Screens::open("FrmSaleWholeSale", OpenArgs{.caption = caption, .listText = list});
        f = FrmSaleWholeSale::existing();
        activate(f);
        return f;
    }
    void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
    void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }
    void enter(QWidget *w) { key(w, Qt::Key_Return); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    void retype(QLineEdit *w, const QString &text)
    {
        w->setFocus();
        w->selectAll();
        type(w, text);
    }

    // The bill header: Type list, date, buyer, transport.
    void header(const QString &date, const QString &buyer, const QString &tpt = "Blue Dart")
    {
        f->List1->setFocus();
        enter(f->List1);
        type(f->Txtdt, date);
        enter(f->Txtdt);
        EXPECT_EQ(focus(), f->TxtPartySearch);
        f->TxtPartySearch->selectAll();
        type(f->TxtPartySearch, buyer);
        enter(f->TxtPartySearch);
        enter(f->Dc1Party);
        if (focus() != f->txtTpt) return;
        type(f->txtTpt, tpt);
        enter(f->txtTpt);
        type(f->Txtlr_no, "LR9");
        enter(f->Txtlr_no);
        enter(f->Txtlr_dt);
    }
    // One line from the item search to the tax box; the "More / Save " box is then open.
    void line(const QString &item, const QString &batch, const QString &qty, const QString &rate,
              const QString &disc, const QString &tax)
    {
        retype(f->Text1, item);
        enter(f->Text1);
        ASSERT_EQ(focus(), f->Dc3Item);
        enter(f->Dc3Item);
        ASSERT_EQ(focus(), f->txtdisc_per);
        type(f->txtdisc_per, disc);
        enter(f->txtdisc_per);
        enter(f->TxtBatchNo_Mannual);
        ASSERT_EQ(focus(), f->DcBatchNo);
        if (!batch.isEmpty()) f->DcBatchNo->setBoundText(batch);
        enter(f->DcBatchNo);
        if (focus() == f->TxtExpMthYear)
            enter(f->TxtExpMthYear);
        else
            enter(f->txtcase);
        ASSERT_EQ(focus(), f->TxtMrp);
        enter(f->TxtMrp);
        retype(f->txtqty, qty);
        enter(f->txtqty);
        if (focus() != f->TxtDeal_Qty) return; // refused
        enter(f->TxtDeal_Qty);
        enter(f->TxtSRate);
        retype(f->txtrate, rate);
        enter(f->txtrate);
        retype(f->txtst_per, tax);
        enter(f->txtst_per);
    }
    void more(const QString &answer)
    {
        ASSERT_TRUE(f->FrameSave->isVisible());
        auto *box = f->FrameSave->findChild<QLineEdit *>("TxtMore");
        box->selectAll();
        type(box, answer);
        enter(box);
    }
    QString net(const QString &where)
    {
        return scalar("SELECT group_concat(net_amt, ',') FROM sale WHERE " + where).toString();
    }
    void retailLine(const QString &docNo, const QString &dt, const QString &kind = "P")
    {
        exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, type, emp_id, item_nm, batch_no, pack, qty, "
             "rate, "
             "amt, disc_per, disc_amt, vat_per, vat_amt, net_amt) VALUES (?, ?, ?, 'Retail', 'Cash', 'Walk "
             "In', "
             "'Paracetamol', 'B1', '10', 4, 35, 14, 0, 0, 12, 1.5, 14)",
             {docNo, dt, kind});
    }
    QString retailSnapshot()
    {
        return scalar("SELECT group_concat(doc_no || dt || EntryType || emp_id || item_nm || qty || rate || "
                      "amt || "
                      "disc_amt || vat_amt || net_amt || type, '|') FROM sale WHERE SaleKind = 'Retail'")
            .toString();
    }

    // Every row of the medicine list, as shown.
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < f->Dc3Item->listCount(); ++r)
            out << f->Dc3Item->listText(r);
        return out;
    }

    FrmSaleWholeSale *f = nullptr;
};

TEST_F(WholesaleScreen, CreditBillOfThreeLinesFromTwoBatchesHoldsItsTotalInEveryLine)
{
    open();
    EXPECT_EQ(f->caption(), "Whole Sale Entry 1");
    EXPECT_EQ(f->txtdoc_no->text(), "1");
    EXPECT_FALSE(f->txtdoc_no->isEnabled());
    header("01/04/2026", "City");
    EXPECT_EQ(f->List1->selectedItems().value(0)->text(), "Credit");
    EXPECT_EQ(focus(), f->Text1);

    line("Paracetamol", "B1", "10", "25.50", "10", "12");
    EXPECT_EQ(f->TxtMrp->text(), "35");
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "B1");
    EXPECT_EQ(f->TxtExpMthYear->text(), "05/2027");
    EXPECT_EQ(f->lblItemStock->text(), "Item Stock: 7");
    EXPECT_EQ(f->TxtAmt->text(), "255");
    EXPECT_EQ(f->TxtDisc_Amt->text(), "25.5");
    EXPECT_EQ(f->txtTaxamt->text(), "27.54");
    EXPECT_EQ(f->txtnet_amt->text(), "257.04");
    more("Y");
    line("Paracetamol", "B2", "2", "25.50", "0", "12");
    more("Y");
    // The bill in hand shows its total, discount and tax: 257.04 + 57.12.
    EXPECT_EQ(f->TxtGBillAmount->text(), "314.16");
    EXPECT_EQ(f->TxtGDisc->text(), "25.5");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "33.66");
    EXPECT_EQ(f->txtfamt->text(), "314.16");
    line("Crocin", "C1", "5", "10", "0", "5");
    more("N");

    ASSERT_EQ(count("sale"), 3) << msg->texts().join("|").toStdString();
    // 257.04 + 57.12 + 52.5, unrounded, in every line
    EXPECT_EQ(count("sale", "abs(net_amt - 366.66) < 1e-9"), 3);
    EXPECT_EQ(count("sale",
                    "EntryType = 'S' AND SaleKind = 'Wholesale' AND doc_no = '1' AND dt = '2026-04-01' "
                    "AND type = 'Credit' AND emp_id = 'City Clinic' AND Tpt = 'Blue Dart' AND lr_no = 'LR9' "
                    "AND Lr_Dt = '1900-01-01' AND username = 'ravi'"),
              3);
    EXPECT_EQ(scalar("SELECT StockQty || '|' || batch_no || '|' || expiry_dt || '|' || HSN || '|' || "
                     "comp_name || '|' || "
                     "salerate || '|' || disc_amt || '|' || st_amt FROM sale WHERE qty = 10")
                  .toString(),
              "100|B1|2027-05-28|3004|Acme Labs|25.5|25.5|27.54");
    EXPECT_EQ(f->txtfamt->text(), "366.66");
    // Finished: number and date stay in view, the fields are off; F2 proposes the next number.
    EXPECT_EQ(f->txtdoc_no->text(), "1");
    EXPECT_EQ(f->Txtdt->text(), "01/04/2026");
    EXPECT_FALSE(f->Text1->isEnabled());
    key(f, Qt::Key_F2);
    EXPECT_EQ(f->txtdoc_no->text(), "2");
    EXPECT_TRUE(f->Text1->isEnabled());
    EXPECT_FALSE(f->txtdoc_no->isEnabled());
    key(f, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(f->txtdoc_no->isEnabled());
    EXPECT_EQ(focus(), f->txtdoc_no);
}

// After every line saved and a line changed, the grid reads as one filled afresh from the stored lines,
// the bill's total that every line carries included, with the total row the bill's sums.
TEST_F(WholesaleScreen, GridShowsTheStoredLinesAfterSavesAndAChange)
{
    open();
    header("01/04/2026", "City");
    const BillBook book(BillPlan::wholesale());
    auto expectGridAsStored = [&](int lines) {
        QSqlQuery q =
            Sql::exec("SELECT doc_no, dt, emp_id, EntryType FROM sale WHERE SaleKind = 'Wholesale' LIMIT 1");
        ASSERT_TRUE(q.next());
        const BillKey bill{q.value(0).toString(), Dates::fromIso(q.value(1).toString()),
                           q.value(2).toString(), q.value(3).toString()};
        const QList<QSqlRecord> stored = book.lines(bill);
        ASSERT_EQ(stored.size(), lines);
        BillLinesGrid fresh(WholesaleConfig::config().grid);
        fresh.fill(stored);
        ASSERT_EQ(f->VsFlex->rows(), lines + 2);
        ASSERT_EQ(fresh.rows(), lines + 2);
        for (int r = 1; r < fresh.rows(); ++r)
            for (int c = 0; c < fresh.cols(); ++c)
                EXPECT_EQ(f->VsFlex->textMatrix(r, c), fresh.textMatrix(r, c))
                    << "row " << r << " column " << c;
        for (int r = 1; r <= lines; ++r)
            EXPECT_EQ(f->VsFlex->keyOf(r), stored[r - 1].value("AutoNo").toLongLong());
        EXPECT_TRUE(f->VsFlex->isTotalRow(lines + 1));
        EXPECT_EQ(f->VsFlex->textMatrix(lines + 1, 15), f->txtfamt->text());
        EXPECT_EQ(f->VsFlex->row(), -1);
    };
    line("Paracetamol", "B1", "10", "25.50", "10", "12");
    more("Y");
    expectGridAsStored(1);
    line("Paracetamol", "B2", "2", "25.50", "0", "12");
    more("Y");
    expectGridAsStored(2);
    line("Crocin", "C1", "5", "10", "0", "5");
    more("Y");
    expectGridAsStored(3);
    EXPECT_EQ(f->txtfamt->text(), "366.66");

    // The second line picked with the keys, its quantity changed and saved with F3.
    f->VsFlex->setFocus();
    f->VsFlex->setHighlightRow(2);
    enter(f->VsFlex);
    ASSERT_EQ(f->txtqty->text(), "2");
    retype(f->txtqty, "4");
    key(f, Qt::Key_F3);
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale' AND batch_no = 'B2' AND qty = 4"), 1);
    expectGridAsStored(3);
    EXPECT_EQ(f->txtfamt->text(), "423.78"); // 257.04 + 114.24 + 52.5
}

TEST_F(WholesaleScreen, BillNumberFollowsTheShopsOneSequence)
{
    struct Case {
        QStringList retail, wholesale;
        const char *next;
    } cases[] = {{{}, {}, "1"}, {{"120", "7"}, {"95"}, "121"}, {{"3"}, {"95", "x"}, "96"}};
    for (const Case &c : cases) {
        exec("DELETE FROM sale");
        for (const QString &n : c.retail)
            retailLine(n, "2026-04-01");
        for (const QString &n : c.wholesale)
            exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind) VALUES (?, '2026-04-01', 'S', "
                 "'Wholesale')",
                 {n});
        FormBase::unloadAll();
        QApplication::processEvents();
        open();
        EXPECT_EQ(f->txtdoc_no->text(), c.next) << c.next;
    }
}

TEST_F(WholesaleScreen, BatchStockCheckRefusesMoreThanThePickedBatchHolds)
{
    RestrictSaleQty = "Y";
    open();
    header("01/04/2026", "City");
    // B1 holds 5 packs of 10 (50 tablets); the quantity is in packs.
    line("Paracetamol", "B1", "6", "25.50", "0", "12");
    EXPECT_TRUE(msg->saw("Not in stock as per selectd batch."));
    EXPECT_EQ(msg->boxes.back().title, "Whole Sale Entry 1");
    EXPECT_EQ(f->txtqty->text(), "");
    EXPECT_EQ(focus(), f->txtqty);
    msg->clear();
    retype(f->txtqty, "5");
    enter(f->txtqty);
    EXPECT_FALSE(msg->saw("Not in stock as per selectd batch."));
    EXPECT_EQ(focus(), f->TxtDeal_Qty);
    EXPECT_EQ(f->TxtAmt->text(), "127.5"); // 5 at the master's wholesale rate (25.50)
}

TEST_F(WholesaleScreen, BatchListShowsStockAndMrpOfTheItemsOwnPurchases)
{
    // A retail sale of 12 tablets and a wholesale sale of 3 packs lower B1; another medicine's purchase
    // of batch B1 at another MRP is not this medicine's.
    retailLine("5", "2026-03-10");
    exec("UPDATE sale SET qty = 12");
    exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, item_nm, batch_no, qty) VALUES "
         "('6', '2026-03-10', 'S', 'Wholesale', 'Paracetamol', 'B1', 3)");
    exec("INSERT INTO purch (dt, item_nm, batch_no, pack, qty, mrp, EntryType) VALUES "
         "('2026-03-01', 'Crocin', 'B1', '10', 1, 99, 'P'), ('2026-03-02', 'Paracetamol', 'B3', '10', 1, "
         "NULL, 'P'),"
         "('2026-03-02', 'Paracetamol', 'B4', '10', 1, 35, 'P'), ('2026-03-03', 'Paracetamol', 'B4', '10', "
         "1, 35, 'R')");
    open();
    header("01/04/2026", "City");
    retype(f->Text1, "Paracetamol");
    enter(f->Text1);
    enter(f->Dc3Item);
    QStringList rows;
    for (int i = 0; i < f->DcBatchNo->listCount(); ++i)
        rows << f->DcBatchNo->listText(i);
    // Packs of 10 and the tablets left over: B1 50 - 12 - 30, B2 20, B3 10 (B4 bought and returned).
    EXPECT_EQ(rows, (QStringList{"B1#  0 + 8 loose#  35", "B2#  2#  35", "B3#  1# "}));
    // The label: the medicine's 38 tablets in packs.
    EXPECT_EQ(f->lblItemStock->text(), "Item Stock: 3 + 8 loose");

    // A batch without an MRP can be picked: its batch is taken, the rate stays the item's.
    enter(f->txtdisc_per);
    enter(f->TxtBatchNo_Mannual);
    f->DcBatchNo->setBoundText("B3");
    enter(f->DcBatchNo);
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "B3");
    EXPECT_EQ(f->txtrate->text(), "25.5");
}

TEST_F(WholesaleScreen, BatchListHasARowForEachMrpABatchWasBoughtAt)
{
    // B1 bought again at another MRP, B2 again at the same one.
    exec(
        "INSERT INTO purch (dt, item_nm, batch_no, pack, qty, mrp, EntryType) VALUES "
        "('2026-03-05', 'Paracetamol', 'B1', '10', 1, 40, 'P'), ('2026-03-06', 'Paracetamol', 'B2', '10', 1, "
        "35, 'P')");
    open();
    header("01/04/2026", "City");
    retype(f->Text1, "Paracetamol");
    enter(f->Text1);
    enter(f->Dc3Item);
    QStringList rows, bound;
    for (int i = 0; i < f->DcBatchNo->listCount(); ++i) {
        rows << f->DcBatchNo->listText(i);
        bound << f->DcBatchNo->listBound(i);
    }
    EXPECT_EQ(rows, (QStringList{"B1#  6#  35", "B1#  6#  40", "B2#  3#  35"}));
    EXPECT_EQ(bound, (QStringList{"B1", "B1", "B2"}));
}

// A best seller has more than a thousand batches in stock: the purchases of each batch are looked up by
// medicine and batch, never read whole again for every batch.
TEST_F(WholesaleScreen, BatchListLooksUpEachBatchsPurchasesInTheIndex)
{
    const QString sql = WholesaleStock::batchListSql();
    QStringList purchases;
    static const QRegularExpression readsPurchases(QStringLiteral("^(SCAN|SEARCH) (p|purch)\\b"));
    QSqlQuery q = Sql::exec("EXPLAIN QUERY PLAN " + sql, StockMovements::binds("Paracetamol"));
    while (q.next()) {
        const QString step = q.value(3).toString();
        if (readsPurchases.match(step).hasMatch()) purchases << step;
    }
    EXPECT_EQ(
        purchases,
        QStringList{"SEARCH p USING COVERING INDEX ix_purch_stock (item_nm=? AND batch_no=?) LEFT-JOIN"});
}

// The rate box is before tax: a batch pick starts it at the master's wholesale rate, else at the batch's
// MRP less the tax in it; never at the retail sale rate the purchase line stores, which holds the tax.
TEST_F(WholesaleScreen, BatchPickStartsAtTheWholesaleRateElseAtTheMrpLessItsTax)
{
    struct Case {
        const char *wholesaleRate, *saleRate, *rate;
    } cases[] = {{"25.5", "NULL", "25.5"}, {"25.5", "95", "25.5"},  {"25.5", "0", "25.5"},
                 {"25.5", "112", "25.5"},  {"NULL", "NULL", "100"}, {"NULL", "95", "100"},
                 {"0", "0", "100"},        {"NULL", "112", "100"}};
    exec("UPDATE item SET MRP = 112 WHERE item_nm = 'Paracetamol'");
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.wholesaleRate) + " / " + c.saleRate);
        exec(
            QString("UPDATE item SET WholeSaleRate = %1 WHERE item_nm = 'Paracetamol'").arg(c.wholesaleRate));
        exec(QString("UPDATE purch SET mrp = 112, salerate = %1 WHERE batch_no = 'B1'").arg(c.saleRate));
        f->ClearBill();
        retype(f->Text1, "Paracetamol");
        enter(f->Text1);
        enter(f->Dc3Item);
        enter(f->txtdisc_per);
        enter(f->TxtBatchNo_Mannual);
        f->DcBatchNo->setBoundText("B1");
        enter(f->DcBatchNo);
        EXPECT_EQ(f->txtrate->text(), c.rate);
        EXPECT_EQ(f->TxtMrp->text(), "112");
    }
}

TEST_F(WholesaleScreen, ReturnBillKeepsEachLinesOwnNet)
{
    open("R", "Whole Sale Return Entry", "Return");
    EXPECT_EQ(f->caption(), "Whole Sale Return Entry");
    ASSERT_EQ(f->List1->count(), 1);
    EXPECT_EQ(f->List1->item(0)->text(), "Return");
    header("02/04/2026", "Sun");
    line("Paracetamol", "B1", "1", "30.25", "0", "0");
    more("Y");
    line("Crocin", "C1", "1", "5", "0", "0");
    more("N");
    EXPECT_EQ(net("1 ORDER BY AutoNo"), "30.25,5");
    EXPECT_EQ(count("sale", "EntryType = 'R' AND type = 'Return' AND SaleKind = 'Wholesale'"), 2);
    EXPECT_EQ(f->txtfamt->text(), "35.25");
    EXPECT_EQ(f->TxtGBillAmount->text(), ""); // the grand total boxes stay for returns
}

TEST_F(WholesaleScreen, SearchReloadEditDeleteAndBillChangeLeaveRetailLinesAlone)
{
    open();
    header("01/04/2026", "City");
    line("Paracetamol", "B1", "1", "30.25", "0", "0");
    more("Y");
    line("Crocin", "C1", "1", "5", "0", "0");
    more("N");
    EXPECT_EQ(net("1"), "35.25,35.25");
    // A retail bill given the same number and date by hand, and a retail return of that number.
    retailLine("1", "2026-04-01");
    retailLine("1", "2026-04-01", "R");
    const QString retail = retailSnapshot();
    FormBase::unloadAll(); // opening again brings every stored figure up to date
    QApplication::processEvents();
    open();
    EXPECT_EQ(retailSnapshot(), retail);

    key(f, Qt::Key_F6);
    auto *search = f->FrameSearch->findChild<FlexGrid *>("VsSearch");
    ASSERT_TRUE(f->FrameSearch->isVisible());
    ASSERT_EQ(search->rows(), 2);
    EXPECT_EQ(search->cols(), 2);
    emit search->rowDoubleClicked(1);
    EXPECT_EQ(f->txtdoc_no->text(), "1");
    EXPECT_EQ(f->Dc1Party->boundText(), "City Clinic");
    EXPECT_EQ(f->TxtGBillAmount->text(), "35.25");
    EXPECT_EQ(f->VsFlex->rows(), 4); // headings, the two wholesale lines, the total row
    EXPECT_EQ(f->txtTpt->text(), "Blue Dart");

    // A line typed after the load without picking one is a new line, not a change of another.
    const qint64 crocin =
        scalar("SELECT AutoNo FROM sale WHERE item_nm = 'Crocin' AND SaleKind = 'Wholesale'").toLongLong();
    emit f->VsFlex->rowDoubleClicked(1);
    EXPECT_EQ(f->TxtAutoNo->text(), "");

    // Pick the Crocin line: its HSN and maker come with it; a changed quantity updates it in place.
    exec("UPDATE item SET HSN = '9999', Company = 'Other' WHERE item_nm = 'Crocin'");
    emit f->VsFlex->rowPicked(2);
    EXPECT_EQ(f->txtqty->text(), "1");
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "C1");
    retype(f->txtqty, "2");
    key(f, Qt::Key_F3);
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 2);
    EXPECT_EQ(scalar("SELECT qty || HSN || comp_name FROM sale WHERE AutoNo = ?", {crocin}).toString(),
              "23003Gsk");
    EXPECT_EQ(net("SaleKind = 'Wholesale'"), "40.25,40.25");
    EXPECT_EQ(retailSnapshot(), retail);

    // Delete the Crocin line of the reloaded bill: the other line holds the new total.
    key(f, Qt::Key_F6);
    emit search->rowDoubleClicked(1);
    f->VsFlex->setRow(2);
    msg->answer(Msg::Answer::Yes);
    key(f, Qt::Key_F7);
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 1);
    EXPECT_EQ(net("SaleKind = 'Wholesale'"), "30.25");
    EXPECT_EQ(f->txtTpt->text(), ""); // the delete clears the bill's fields
    EXPECT_EQ(f->TxtGBillAmount->text(), "30.25");
    EXPECT_EQ(retailSnapshot(), retail);

    // The bill change: refusals first, then a change that moves only the wholesale line.
    key(f, Qt::Key_F6);
    emit search->rowDoubleClicked(1);
    key(f, Qt::Key_F11);
    ASSERT_TRUE(f->FrBillNo->isVisible());
    EXPECT_EQ(f->FrBillNo->DataList1->boundText(), "City Clinic");
    struct Refusal {
        const char *no, *date, *buyer;
    } refusals[] = {
        {"", "05/04/2026", "Sun Medicals"}, {"44", "31/02/2026", "Sun Medicals"}, {"44", "05/04/2026", ""}};
    for (const Refusal &r : refusals) {
        msg->clear();
        f->FrBillNo->TxtNDoc_no->setText(r.no);
        f->FrBillNo->TxtNDt->setText(r.date);
        if (*r.buyer)
            f->FrBillNo->DataList1->setBoundText(r.buyer);
        else
            f->FrBillNo->DataList1->setText("");
        f->FrBillNo->Command7->click();
        EXPECT_TRUE(msg->saw("Please enter the new bill no, a valid date and the party.")) << r.no << r.date;
        EXPECT_EQ(count("sale", "doc_no = '1' AND SaleKind = 'Wholesale'"), 1);
    }
    msg->clear();
    f->FrBillNo->TxtNDoc_no->setText("44");
    f->FrBillNo->TxtNDt->setText("05/04/2026");
    f->FrBillNo->DataList1->setBoundText("Sun Medicals");
    f->FrBillNo->Command7->click();
    EXPECT_TRUE(msg->saw("Data changed."));
    EXPECT_EQ(
        count("sale",
              "doc_no = '44' AND dt = '2026-04-05' AND emp_id = 'Sun Medicals' AND SaleKind = 'Wholesale'"),
        1);
    EXPECT_FALSE(f->FrBillNo->isVisible());
    EXPECT_EQ(retailSnapshot(), retail);
}

// A bill change takes the bill off the screen whatever the answer: no buyer, no lines, no totals, the
// fields off; the number and date boxes keep what they showed. The bill is found again by the search.
TEST_F(WholesaleScreen, BillChangeTakesTheBillOffTheScreenWhateverTheAnswer)
{
    open();
    header("17/12/2026", "City");
    line("Paracetamol", "B1", "2", "25.50", "0", "12");
    more("Y");
    line("Crocin", "C1", "1", "10", "0", "5");
    more("N");
    auto *search = f->FrameSearch->findChild<FlexGrid *>("VsSearch");
    const struct {
        Msg::Answer answer;
        const char *storedAs;
    } cases[] = {{Msg::Answer::No, "doc_no = '1' AND dt = '2026-12-17' AND emp_id = 'City Clinic'"},
                 {Msg::Answer::Yes, "doc_no = '14' AND dt = '2026-12-18' AND emp_id = 'Sun Medicals'"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.storedAs);
        key(f, Qt::Key_F6);
        ASSERT_EQ(search->rows(), 2);
        emit search->rowDoubleClicked(1);
        ASSERT_EQ(f->txtdoc_no->text(), "1");
        ASSERT_EQ(f->VsFlex->rows(), 4); // headings, two lines, the total row
        ASSERT_FALSE(f->TxtGBillAmount->text().isEmpty());
        key(f, Qt::Key_F11);
        ASSERT_TRUE(f->FrBillNo->isVisible());
        retype(f->FrBillNo->TxtNDoc_no, "14");
        f->FrBillNo->TxtNDt->setText("18/12/2026");
        f->FrBillNo->DataList1->setBoundText("Sun Medicals");
        msg->clear();
        msg->answer(c.answer);
        f->FrBillNo->Command7->click();
        EXPECT_FALSE(f->FrBillNo->isVisible());
        EXPECT_EQ(count("sale", c.storedAs), 2);
        EXPECT_EQ(f->VsFlex->rows(), 1);
        for (QLineEdit *total :
             {f->TxtGBillAmount, f->TxtGDisc, f->TxtGTaxAmount, f->txtfamt, f->TxtDisc_Amt})
            EXPECT_EQ(total->text(), "") << total->objectName().toStdString();
        EXPECT_EQ(f->Dc1Party->boundText(), "");
        EXPECT_EQ(f->txtdoc_no->text(), "1");
        EXPECT_EQ(f->Txtdt->text(), "17/12/2026");
        EXPECT_FALSE(f->Text1->isEnabled());
    }
    // Found again under its new number, it comes back whole.
    key(f, Qt::Key_F6);
    emit search->rowDoubleClicked(1);
    EXPECT_EQ(f->txtdoc_no->text(), "14");
    EXPECT_EQ(f->Dc1Party->boundText(), "Sun Medicals");
    EXPECT_EQ(f->VsFlex->rows(), 4);
}

// A finished wholesale bill is the administrator's: every key by which a User could delete from it,
// renumber it, add lines to it or change one is refused with the one message, and its stored lines,
// bill total and all, stay as they were. The bill a User begins is the User's own.
TEST_F(WholesaleScreen, EveryChangeOfAStoredBillByAUserIsRefusedWithTheMessage)
{
    const QString refusal = "Only the administrator can change a saved bill.";
    LoginRole = "User";
    open();
    header("01/04/2026", "City");
    line("Paracetamol", "B1", "3", "10.04", "0", "12");
    more("Y");
    msg->clear();
    key(f, Qt::Key_F12); // more lines in the bill in hand: the User's own
    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join("|").toStdString();
    line("Crocin", "C1", "1", "10.04", "0", "12");
    more("N");
    ASSERT_EQ(count("sale", "SaleKind = 'Wholesale' AND doc_no = '1'"), 2);
    const auto rows = [this] {
        return scalar("SELECT group_concat(AutoNo || ':' || doc_no || ':' || dt || ':' || emp_id || ':' || "
                      "username || ':' || qty || ':' || st_amt || ':' || net_amt, ',') FROM sale")
            .toString();
    };
    const QString stored = rows();

    // The finished bill's number and date stay on the screen: F12 would add to it.
    msg->clear();
    key(f, Qt::Key_F12);
    EXPECT_EQ(msg->texts(), QStringList{refusal});

    struct Case {
        const char *what;
        std::function<void()> press;
    } cases[] = {
        {"F7", [&] { f->VsFlex->setRow(1), key(f, Qt::Key_F7); }},
        {"F11", [&] { key(f, Qt::Key_F11); }},
        {"Ctrl+B", [&] { key(f, Qt::Key_B, Qt::ControlModifier); }},
        {"F12", [&] { key(f, Qt::Key_F12); }},
        {"F3 over a picked line",
         [&] {
             emit f->VsFlex->rowPicked(1);
             retype(f->txtqty, "2");
             msg->clear();
             key(f, Qt::Key_F3);
         }},
        // A double click on the grid opens the fields without F12; the line typed then is a new line of
        // the stored bill.
        {"a line typed after a double click",
         [&] {
             emit f->VsFlex->rowDoubleClicked(1);
             line("Crocin", "C1", "1", "10", "0", "0");
             msg->clear();
             more("N");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        key(f, Qt::Key_F6);
        emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
        ASSERT_EQ(f->txtdoc_no->text(), "1");
        msg->clear();
        c.press();
        EXPECT_EQ(msg->texts(), QStringList{refusal});
        if (!msg->boxes.empty()) EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
        EXPECT_FALSE(f->FrBillNo->isVisible());
        EXPECT_EQ(rows(), stored);
    }

    // The administrator adds a line to the stored bill with F12.
    LoginRole = "Admin";
    key(f, Qt::Key_F6);
    emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
    msg->clear();
    key(f, Qt::Key_F12);
    EXPECT_FALSE(msg->saw(refusal));
    line("Crocin", "C1", "1", "10", "0", "0");
    more("N");
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale' AND doc_no = '1'"), 3);
}

TEST_F(WholesaleScreen, DuplicateBillOverEveryKindOfLine)
{
    retailLine("1", "2026-04-01");
    open();
    EXPECT_EQ(f->txtdoc_no->text(), "2");
    // Ctrl+D from the date box: the date's rule runs, the number box keeps the focus.
    f->Txtdt->setFocus();
    key(f, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(focus(), f->txtdoc_no);
    EXPECT_EQ(f->Txtdt->text(), Dates::today());
    f->txtdoc_no->selectAll();
    type(f->txtdoc_no, "1");
    enter(f->txtdoc_no);
    EXPECT_FALSE(f->txtdoc_no->isEnabled());
    header("01/04/2026", "City");
    EXPECT_TRUE(msg->saw("Duplicate Bill."));
    EXPECT_EQ(focus(), f->txtdoc_no);
}

TEST_F(WholesaleScreen, KeysTheScreenDoesNotAnswer)
{
    QStringList opened;
    Screens::add("frmitemNew", [&](const OpenArgs &a) { opened << (a.modal ? "modal" : "modeless"); });
    open();
    header("01/04/2026", "City");
    line("Paracetamol", "B1", "1", "10", "0", "0");
    more("N");
    key(f, Qt::Key_F9);
    key(f, Qt::Key_A, Qt::ControlModifier);
    key(f, Qt::Key_S, Qt::ControlModifier);
    key(f, Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(f->FrBillNo->isVisible());
    EXPECT_EQ(count("sale"), 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(f->txtdoc_no->text(), "1");
    key(f, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(f->FrBillNo->isVisible());
}

TEST_F(WholesaleScreen, ItemMasterHandsTheSavedNameToThisScreen)
{
    QStringList opened;
    Screens::add("frmitemNew", [&](const OpenArgs &a) { opened << (a.modal ? "modal" : "modeless"); });
    // The purchase screen registers the hand-over, as the program does.
    registerPurchaseScreens();
    open();
    header("01/04/2026", "City");
    key(f, Qt::Key_F8);
    EXPECT_EQ(opened, QStringList{"modal"});
    EXPECT_EQ(ItemMasterCaller, ItemMasterCall::Purchase);
    exec("INSERT INTO item (item_nm, pack) VALUES ('Paracetamol 500', '10')");
    emit AppEvents::instance().itemSavedForPurchase("Paracetamol 500");
    EXPECT_EQ(f->Text1->text(), "Paracetamol 500");
    EXPECT_EQ(f->Dc3Item->boundText(), "Paracetamol 500");
}

TEST_F(WholesaleScreen, MissingSetupRowsCountAsNo)
{
    exec("DELETE FROM Setup WHERE Code IN ('BNMS', 'WSBP')");
    WholesalePortrait = "Y";
    open();
    EXPECT_EQ(f->BatchNoManual, "N");
    EXPECT_EQ(WholesalePortrait, "N");
    EXPECT_EQ(f->txtdoc_no->text(), "1");
}

TEST_F(WholesaleScreen, ManualBatchModeTakesTheLastSale)
{
    exec("DELETE FROM Setup WHERE Code = 'BNMS'");
    exec("INSERT INTO Setup (Details, Code, Choice) VALUES ('K', 'BNMS', 'Y')");
    exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, item_nm, batch_no, rate, expiry_dt) VALUES "
         "('3', '2026-02-01', 'S', 'Wholesale', 'Paracetamol', 'OLD', 20, '2026-12-28'),"
         "('4', '2026-03-01', 'E', 'Retail', 'Paracetamol', 'NEW', 24, '2027-06-28')");
    open();
    header("01/04/2026", "City");
    retype(f->Text1, "Paracetamol");
    enter(f->Text1);
    enter(f->Dc3Item);
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "NEW");
    EXPECT_EQ(f->txtrate->text(), "24");
    EXPECT_EQ(f->TxtExpMthYear->text(), "06/2027");
    EXPECT_EQ(f->DcBatchNo->listCount(), 0);
}

// After every saved line the medicine list holds every medicine as the item master has them now: one added
// or renamed since the list was first read shows, one deleted is gone; a name typed narrows the list.
TEST_F(WholesaleScreen, MedicineListAfterASavedLineIsTheMastersWholeList)
{
    open();
    EXPECT_EQ(listed(), QStringList({"Crocin-10", "Paracetamol-10"}));
    header("01/04/2026", "City");
    line("Paracetamol", "B1", "2", "25.50", "0", "12");
    more("Y");
    EXPECT_EQ(f->Text1->text(), "");
    EXPECT_EQ(listed(), QStringList({"Crocin-10", "Paracetamol-10"}));

    // The item master saves a medicine as a delete and an insert.
    exec("INSERT INTO item (item_nm, pack, WholeSaleRate) VALUES ('Azithral', '6', 60)");
    exec("DELETE FROM item WHERE item_nm = 'Crocin'");
    exec("INSERT INTO item (item_nm, pack, WholeSaleRate) VALUES ('Crocin Advance', '15', 10)");
    line("Paracetamol", "B1", "1", "25.50", "0", "12");
    more("Y");
    EXPECT_EQ(listed(), QStringList({"Azithral-6", "Crocin Advance-15", "Paracetamol-10"}));

    exec("UPDATE item SET pack = '20' WHERE item_nm = 'Paracetamol'");
    line("Paracetamol", "B2", "1", "25.50", "0", "12");
    more("N");
    ASSERT_EQ(count("sale"), 3) << msg->texts().join("|").toStdString();
    EXPECT_EQ(listed(), QStringList({"Azithral-6", "Crocin Advance-15", "Paracetamol-20"}));

    key(f, Qt::Key_F2);
    retype(f->Text1, "cro");
    EXPECT_EQ(listed(), QStringList{"Crocin Advance-15"});
    f->Text1->clear();
    EXPECT_EQ(listed(), QStringList({"Azithral-6", "Crocin Advance-15", "Paracetamol-20"}));

    // Opened again, the screen lists a medicine added while it was closed.
    FormBase::unloadAll();
    exec("INSERT INTO item (item_nm, pack) VALUES ('Zinc', '10')");
    open();
    EXPECT_EQ(listed(), QStringList({"Azithral-6", "Crocin Advance-15", "Paracetamol-20", "Zinc-10"}));
}

// The buyer lists of the opening (the buyer and the bill change's new buyer) hold every buyer as the
// buyer master has them, also one renamed or added while the screen was closed.
TEST_F(WholesaleScreen, BuyerListsAtOpeningHoldEveryBuyer)
{
    const auto buyers = [this] {
        QStringList out;
        const DataList *changeList = f->FrBillNo->findChild<DataList *>("DataList1");
        for (const DataList *list : std::initializer_list<const DataList *>{f->Dc1Party, changeList}) {
            QStringList rows;
            for (int r = 0; r < list->listCount(); ++r)
                rows << list->listText(r);
            out << rows.join(", ");
        }
        return out;
    };
    open();
    EXPECT_EQ(buyers(), QStringList({"City Clinic, Sun Medicals", "City Clinic, Sun Medicals"}));
    FormBase::unloadAll();
    exec("UPDATE masemp SET emp_id = 'City Clinic Ltd' WHERE emp_id = 'City Clinic'");
    open();
    EXPECT_EQ(buyers(), QStringList({"City Clinic Ltd, Sun Medicals", "City Clinic Ltd, Sun Medicals"}));
    FormBase::unloadAll();
    exec("INSERT INTO masemp (emp_id) VALUES ('Apollo Clinic')");
    open();
    EXPECT_EQ(buyers(), QStringList({"Apollo Clinic, City Clinic Ltd, Sun Medicals",
                                     "Apollo Clinic, City Clinic Ltd, Sun Medicals"}));
}

// A discount per cent outside 0 to 100 is refused where it is typed (the box keeps the focus) and again
// when the line is saved with it; nothing is stored until it is put right. The return line is the one
// that took 14,122,026 %.
TEST_F(WholesaleScreen, DiscountOutsideZeroToHundredIsRefused)
{
    const struct {
        const char *mode, *caption, *list, *discount;
    } cases[] = {
        {"S", "", "", "150"}, {"S", "", "", "-5"}, {"R", "Whole Sale Return Entry", "Return", "14122026"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.discount);
        FormBase::unloadAll();
        exec("DELETE FROM sale WHERE SaleKind = 'Wholesale'");
        msg->clear();
        open(c.mode, c.caption, c.list);
        header("01/04/2026", "City");
        retype(f->Text1, "Paracetamol");
        enter(f->Text1);
        enter(f->Dc3Item);
        ASSERT_EQ(focus(), f->txtdisc_per);
        type(f->txtdisc_per, c.discount);
        enter(f->txtdisc_per);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->txtdisc_per);

        // Put right, the line goes on to the More / Save box; typed wrong again, F3 stores nothing.
        retype(f->txtdisc_per, "10");
        enter(f->txtdisc_per);
        ASSERT_EQ(focus(), f->TxtBatchNo_Mannual);
        enter(f->TxtBatchNo_Mannual);
        f->DcBatchNo->setBoundText("B1");
        enter(f->DcBatchNo);
        if (focus() == f->TxtExpMthYear)
            enter(f->TxtExpMthYear);
        else
            enter(f->txtcase);
        enter(f->TxtMrp);
        retype(f->txtqty, "1");
        enter(f->txtqty);
        enter(f->TxtDeal_Qty);
        enter(f->TxtSRate);
        retype(f->txtrate, "20");
        enter(f->txtrate);
        retype(f->txtst_per, "12");
        enter(f->txtst_per);
        ASSERT_TRUE(f->FrameSave->isVisible());
        msg->clear();
        retype(f->txtdisc_per, c.discount);
        key(f->txtdisc_per, Qt::Key_F3);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->txtdisc_per);
        EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 0);

        retype(f->txtdisc_per, "10");
        key(f->txtdisc_per, Qt::Key_F3);
        EXPECT_EQ(count("sale", "SaleKind = 'Wholesale' AND disc_per = 10"), 1)
            << msg->texts().join("|").toStdString();
    }
}

// The batch list comes up with no batch chosen: Enter there changes nothing, the first Down chooses the
// first batch and the next Down the second.
TEST_F(WholesaleScreen, EnterInTheBatchListPicksTheBatchChosen)
{
    struct Case {
        int downs; // Down presses after the list takes the focus
        const char *batch, *expiry, *monthYear;
    };
    const Case cases[] = {
        {0, "", "", ""}, {1, "B1", "28/05/2027", "05/2027"}, {2, "B2", "28/08/2027", "08/2027"}};
    open();
    header("01/04/2026", "City");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.downs);
        f->ClearLine();
        retype(f->Text1, "Paracetamol");
        enter(f->Text1);
        enter(f->Dc3Item);
        enter(f->txtdisc_per);
        enter(f->TxtBatchNo_Mannual);
        ASSERT_EQ(focus(), f->DcBatchNo);
        // Taking the focus, the list shows no batch it would take.
        EXPECT_EQ(f->DcBatchNo->currentIndex().row(), -1);
        for (int i = 0; i < c.downs; ++i)
            key(f->DcBatchNo, Qt::Key_Down);
        enter(f->DcBatchNo);
        EXPECT_EQ(f->DcBatchNo->boundText(), c.batch);
        EXPECT_EQ(f->TxtBatchNo_Mannual->text(), c.batch);
        EXPECT_EQ(MaskedBox::isBlankText(f->TxtExpiryDt->text()) ? QString() : f->TxtExpiryDt->text(),
                  c.expiry);
        EXPECT_EQ(MaskedBox::isBlankText(f->TxtExpMthYear->text()) ? QString() : f->TxtExpMthYear->text(),
                  c.monthYear);
        // With no batch the expiry is still to be typed.
        EXPECT_EQ(focus(), c.downs == 0 ? static_cast<QWidget *>(f->TxtExpMthYear) : f->txtcase);
    }
}

// X on the "More / Save " box stores nothing and hands the focus back to the tax box the line ended in;
// the line is then finished from there into the bill on the screen.
TEST_F(WholesaleScreen, XOnMoreSaveGoesBackToTheLine)
{
    open();
    header("01/04/2026", "City");
    line("Crocin", "C1", "1", "10", "0", "0");
    ASSERT_TRUE(f->FrameSave->isVisible());
    QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(count("sale", "EntryType = 'S'"), 0);
    ASSERT_EQ(focus() ? focus()->objectName().toStdString() : std::string(), "txtst_per");
    type(focus(), "5");
    EXPECT_EQ(f->txtst_per->text(), "5");
    EXPECT_EQ(f->Txtdt->text(), "01/04/2026");
    enter(focus());
    more("N");
    EXPECT_EQ(count("sale", "EntryType = 'S' AND dt = '2026-04-01' AND item_nm = 'Crocin' AND st_per = 5"),
              1);
}

TEST_F(WholesaleScreen, ALineOfAMedicineWithBatchesIsNeverSavedWithoutOne)
{
    exec("INSERT INTO item (item_nm, pack, WholeSaleRate, vat_per) VALUES ('Cotton Roll', '1', 40, 5)");
    open();
    header("01/04/2026", "City");
    // The operator clicks past the batch list: the line has no batch.
    retype(f->Text1, "Paracetamol");
    enter(f->Text1);
    enter(f->Dc3Item);
    enter(f->txtdisc_per);
    f->txtcase->setFocus(Qt::MouseFocusReason);
    enter(f->txtcase);
    ASSERT_EQ(focus(), f->TxtMrp);
    enter(f->TxtMrp);
    retype(f->txtqty, "2");
    enter(f->txtqty);
    enter(f->TxtDeal_Qty);
    enter(f->TxtSRate);
    enter(f->txtrate);
    enter(f->txtst_per);
    more("N");
    EXPECT_EQ(msg->last(), "Batch no can't be blank.");
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 0);
    // The batch list has the focus again; the first Down chooses its first batch, Enter takes it and the
    // line saves with it.
    ASSERT_EQ(focus(), f->DcBatchNo);
    key(f->DcBatchNo, Qt::Key_Down);
    enter(f->DcBatchNo);
    enter(f->txtcase);
    enter(f->TxtMrp);
    enter(f->txtqty);
    enter(f->TxtDeal_Qty);
    enter(f->TxtSRate);
    enter(f->txtrate);
    enter(f->txtst_per);
    more("Y");
    EXPECT_EQ(scalar("SELECT group_concat(batch_no || ' ' || expiry_dt || ' ' || qty) FROM sale "
                     "WHERE SaleKind = 'Wholesale'")
                  .toString(),
              "B1 2027-05-28 2");

    // A medicine never bought in batches is sold without one.
    msg->clear();
    line("Cotton Roll", "", "3", "40", "0", "5");
    more("N");
    EXPECT_FALSE(msg->saw("Batch no can't be blank."));
    EXPECT_EQ(
        count("sale", "SaleKind = 'Wholesale' AND item_nm = 'Cotton Roll' AND coalesce(batch_no, '') = ''"),
        1);
}

// A Yes to the MRP question sets the master's sale rate to the MRP less the tax it holds, to the paisa.
// The MRPs are typed below the batch's own (bought at 150), which no line goes above.
TEST_F(WholesaleScreen, ChangedMrpGivesTheMasterASaleRateToThePaisa)
{
    struct Case {
        const char *mrp, *tax, *sRate;
    } cases[] = {{"120", "12", "107.14"}, {"99.99", "5", "95.23"}, {"112", "12", "100"}};
    exec("UPDATE purch SET mrp = 150 WHERE batch_no = 'B1'");
    open();
    for (const Case &c : cases) {
        exec("UPDATE item SET MRP = 35, s_rate = 30, vat_per = ? WHERE item_nm = 'Paracetamol'", {c.tax});
        key(f, Qt::Key_F2);
        header("01/04/2026", "City");
        retype(f->Text1, "Paracetamol");
        enter(f->Text1);
        enter(f->Dc3Item);
        enter(f->txtdisc_per);
        enter(f->TxtBatchNo_Mannual);
        f->DcBatchNo->setBoundText("B1");
        enter(f->DcBatchNo);
        ASSERT_EQ(focus(), f->txtcase) << c.mrp;
        enter(f->txtcase);
        ASSERT_EQ(focus(), f->TxtMrp) << c.mrp;
        retype(f->TxtMrp, c.mrp);
        msg->clear();
        msg->answer(Msg::Answer::Yes);
        enter(f->TxtMrp);
        EXPECT_TRUE(msg->saw("MRP has been changed? Do you want to update master also?")) << c.mrp;
        EXPECT_EQ(scalar("SELECT MRP || '/' || s_rate FROM item WHERE item_nm = 'Paracetamol'").toString(),
                  QString(c.mrp) + "/" + c.sRate);
        key(f, Qt::Key_F4);
    }
}

// F2 begins the next bill with the buyer search empty and every buyer in the list; the search stands
// between the date and the list for Enter and Tab alike.
TEST_F(WholesaleScreen, NewBillEmptiesTheBuyerSearch)
{
    open();
    header("01/04/2026", "Sun");
    EXPECT_EQ(f->TxtPartySearch->text(), "Sun Medicals");
    line("Crocin", "C1", "1", "10.25", "0", "5");
    more("N");
    key(f, Qt::Key_F2);
    EXPECT_EQ(f->TxtPartySearch->text(), "");
    EXPECT_EQ(f->Dc1Party->listCount(), 2);
    EXPECT_EQ(f->Dc1Party->boundText(), "");
    enter(f->List1);
    type(f->Txtdt, "02/04/2026");
    key(f->Txtdt, Qt::Key_Tab);
    EXPECT_EQ(focus(), f->TxtPartySearch);
    type(f->TxtPartySearch, "City");
    key(f->TxtPartySearch, Qt::Key_Tab);
    EXPECT_EQ(focus(), f->Dc1Party);
    EXPECT_EQ(f->Dc1Party->boundText(), "City Clinic");
}

// A batch typed by hand on Whole Sale Entry is one of the medicine's batches in stock: another is refused
// as a blank one is, nothing stored; a real one (in any letters) is that batch, its MRP and expiry taken
// as a pick takes them.
TEST_F(WholesaleScreen, ATypedBatchIsOneOfTheMedicinesOrRefused)
{
    struct Case {
        const char *typed, *stored;
    } cases[] = {{"DX", nullptr}, {"b2", "B2 2027-08-28"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        FormBase::unloadAll();
        exec("DELETE FROM sale WHERE SaleKind = 'Wholesale'");
        msg->clear();
        open();
        header("01/04/2026", "City");
        retype(f->Text1, "Paracetamol");
        enter(f->Text1);
        enter(f->Dc3Item);
        enter(f->txtdisc_per);
        ASSERT_EQ(focus(), f->TxtBatchNo_Mannual);
        type(f->TxtBatchNo_Mannual, c.typed);
        enter(f->TxtBatchNo_Mannual);
        ASSERT_EQ(focus(), f->DcBatchNo);
        if (c.stored) {
            EXPECT_EQ(f->DcBatchNo->boundText(), "B2");
            EXPECT_EQ(f->TxtExpMthYear->text(), "08/2027");
            EXPECT_EQ(f->TxtMrp->text(), "35");
        }
        enter(f->DcBatchNo);
        if (focus() == f->TxtExpMthYear)
            enter(f->TxtExpMthYear);
        else
            enter(f->txtcase);
        enter(f->TxtMrp);
        retype(f->txtqty, "1");
        enter(f->txtqty);
        enter(f->TxtDeal_Qty);
        enter(f->TxtSRate);
        retype(f->txtrate, "20");
        enter(f->txtrate);
        retype(f->txtst_per, "12");
        enter(f->txtst_per);
        more("N");
        if (c.stored) {
            EXPECT_EQ(scalar("SELECT batch_no || ' ' || expiry_dt FROM sale WHERE SaleKind = 'Wholesale'")
                          .toString(),
                      c.stored);
        } else {
            EXPECT_EQ(msg->last(), BatchCheck::unknownText(c.typed));
            EXPECT_EQ(focus(), f->DcBatchNo);
            EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 0);
        }
    }
}

// A new medicine on Whole Sale Entry takes nothing of the batch of the one before: the batch box and the
// expiry are emptied and the line is refused until a batch of its own is chosen.
TEST_F(WholesaleScreen, ANewMedicineEmptiesTheBatchOfTheOneBefore)
{
    open();
    header("01/04/2026", "City");
    line("Paracetamol", "B2", "1", "20", "0", "12");
    ASSERT_EQ(f->TxtBatchNo_Mannual->text(), "B2");
    QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
    retype(f->Text1, "Crocin");
    enter(f->Text1);
    enter(f->Dc3Item);
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "");
    EXPECT_TRUE(MaskedBox::isBlankText(f->TxtExpMthYear->text()));
    EXPECT_EQ(f->DcBatchNo->text(), "");
    key(f, Qt::Key_F3);
    EXPECT_EQ(msg->last(), BatchCheck::BlankText);
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 0);
}

// A wholesale line sells (or takes back) a quantity above 0: a quantity below 0 is refused at the save, the
// focus back in the quantity box, on sales and returns alike; one the bill would show as 0 (a
// ten-millionth of a strip) is refused as 0 is, where it is typed and at the save. Nothing is stored.
TEST_F(WholesaleScreen, AQuantityBelowZeroIsRefused)
{
    const struct {
        const char *mode, *caption, *list, *qty;
    } kinds[] = {
        {"S", "", "", "-2"}, {"R", "Whole Sale Return Entry", "Return", "-2"}, {"S", "", "", "0.0000001"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(std::string(k.mode) + " " + k.qty);
        FormBase::unloadAll();
        msg->clear();
        open(k.mode, k.caption, k.list);
        header("01/04/2026", "City");
        line("Paracetamol", "B1", k.qty, "20", "0", "12");
        if (QString(k.qty).startsWith('-')) {
            more("N");
        } else {
            EXPECT_EQ(f->ErrorMsg->text(), "Invalid Input.");
            ASSERT_EQ(focus(), f->txtqty);
            key(f->txtqty, Qt::Key_F3);
        }
        EXPECT_EQ(msg->last(), SaleQuantity::NotAboveZeroText);
        EXPECT_EQ(focus(), f->txtqty);
        EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 0);
    }
}

// A line picked in the grid, then another medicine typed over it: the save asks before the picked line
// goes; No keeps it and adds the new line.
TEST_F(WholesaleScreen, APickedLineGivesWayToAnotherMedicineOnlyWhenTheOperatorSaysSo)
{
    for (Msg::Answer a : {Msg::Answer::No, Msg::Answer::Yes}) {
        SCOPED_TRACE(a == Msg::Answer::Yes ? "Yes" : "No");
        FormBase::unloadAll();
        exec("DELETE FROM sale WHERE SaleKind = 'Wholesale'");
        msg->clear();
        open();
        header("01/04/2026", "City");
        line("Paracetamol", "B1", "2", "20", "0", "12");
        more("Y");
        emit f->VsFlex->rowPicked(1);
        ASSERT_EQ(f->TxtBatchNo_Mannual->text(), "B1");
        line("Crocin", "C1", "1", "10", "0", "5");
        msg->clear();
        msg->answer(a);
        more("N");
        ASSERT_FALSE(msg->texts().isEmpty());
        EXPECT_EQ(msg->texts().first(), PickedLine::questionText("Paracetamol", "Crocin"));
        EXPECT_EQ(count("sale", "SaleKind = 'Wholesale' AND item_nm = 'Crocin'"), 1);
        EXPECT_EQ(count("sale", "SaleKind = 'Wholesale' AND item_nm = 'Paracetamol'"),
                  a == Msg::Answer::Yes ? 0 : 1);
    }
}
