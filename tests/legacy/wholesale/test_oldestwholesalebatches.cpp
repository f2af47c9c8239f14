// On the oldest wholesale screen a line's batch is one the line may take: a sale's is in stock, a
// return's any batch the shop bought, sold out ones too, for the goods go back into the batch they came
// in as; a batch typed by hand is the batch it names, with its figures; and a stored line in the boxes
// gives way to another batch of its medicine only when the operator says so.
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"

#include "billing/batchcheck.h"
#include "billing/pickedline.h"
#include "billing/stockmovements.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace
{
QStringList listed(const DataList *l)
{
    QStringList out;
    for (int r = 0; r < l->listCount(); ++r)
        out << l->listText(r);
    return out;
}
} // namespace

// DOLO 650 (strips of 10, master MRP 33.60) bought as D1 x10 (MRP 30.24, expiry 30/06/2027) and D2 x10
// (MRP 33.60, expiry 31/01/2028).
class OldestWholesaleBatchesTest : public OldestWholesaleTest
{
  protected:
    void SetUp() override
    {
        OldestWholesaleTest::SetUp();
        exec("INSERT INTO item (item_nm, pack, MRP, vat_per, WholeSaleRate) VALUES ('DOLO 650', '10', 33.6, "
             "12, 25.5)");
        exec("INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, expiry_dt, pack, qty, rate, mrp, "
             "EntryType) VALUES "
             "('2026-03-01', 'P2', 'Acme', 'DOLO 650', 'D1', '2027-06-30', '10', 10, 20, 30.24, 'P'),"
             "('2026-03-01', 'P2', 'Acme', 'DOLO 650', 'D2', '2028-01-31', '10', 10, 22, 33.6, 'P')");
    }

    // The item search to the batch box: DOLO 650 taken, the quantity typed.
    void dolo(const QString &qty)
    {
        f->TxtItemSearch->setFocus();
        f->TxtItemSearch->clear();
        type(f->TxtItemSearch, "DOLO 650");
        enter(f->TxtItemSearch);
        ASSERT_EQ(focus(), f->DC3ITEM);
        enter(f->DC3ITEM);
        ASSERT_EQ(focus(), f->txtqty);
        f->txtqty->selectAll();
        type(f->txtqty, qty);
        enter(f->txtqty);
        ASSERT_EQ(focus(), f->TxtBatchNo_Mannual);
    }

    // From the batch box: `typed` over what it holds, or Enter and `chosen` picked in the list; then
    // Enter to the end of the line.
    void batch(const QString &typed, const QString &chosen)
    {
        if (!typed.isEmpty()) {
            f->TxtBatchNo_Mannual->selectAll();
            type(f->TxtBatchNo_Mannual, typed);
        }
        enter(f->TxtBatchNo_Mannual);
        ASSERT_EQ(focus(), f->DcBatchNo);
        if (!chosen.isEmpty()) f->DcBatchNo->setBoundText(chosen);
        enter(f->DcBatchNo);
        enter(f->TxtDeal);
        enter(f->TxtMfgDate);
        enter(f->txtexpiry_dt);
        ASSERT_TRUE(f->FrMore->isVisible());
    }

    // The sale of D1 x10 on this screen, the line clicked and stored again as it is (its own batch, sold
    // out by the line itself, stands), the bill finished.
    void sellD1()
    {
        open();
        header("10032026", "City");
        dolo("10");
        batch("", "D1");
        enter(f->CmdMore);
        ASSERT_EQ(count("WholeSale", "batch_no = 'D1' AND qty = 10"), 1);
        clickLine(1);
        ASSERT_EQ(f->TxtBatchNo_Mannual->text(), "D1");
        fromQuantity("10");
        msg->answer(Msg::Answer::No); // "Print Bill?"
        key(Qt::Key_F3);
        ASSERT_EQ(msg->last(), "Print Bill?") << msg->texts().join('|').toStdString();
        ASSERT_EQ(count("WholeSale"), 1);
        ASSERT_EQ(StockMovements::ofBatch("DOLO 650", "D1").toDouble(), 0.0);
        reopen();
    }

    QString storedBatches()
    {
        return scalar(
                   "SELECT group_concat(entrytype || ':' || batch_no || ':' || qty || ':' || mrp || ':' || "
                   "expiry_dt, ',') FROM (SELECT * FROM WholeSale ORDER BY autono)")
            .toString();
    }
};

// D1 sold out: a return offers it beside D2 and takes it, typed in any letters or chosen in the list; the
// line is stored as D1 with D1's MRP and expiry, and D1's stock goes up by what came back.
TEST_F(OldestWholesaleBatchesTest, AReturnTakesTheBatchItWasBoughtAsThoughSoldOut)
{
    const struct {
        const char *typed, *chosen;
    } cases[] = {{"d1", ""}, {"", "D1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("typed ") + c.typed + ", chosen " + c.chosen);
        exec("DELETE FROM WholeSale");
        msg->clear();
        sellD1();
        open("R");
        header("12032026", "City");
        dolo("4");
        EXPECT_EQ(listed(f->DcBatchNo), (QStringList{"D2", "D1"}));
        batch(c.typed, c.chosen);
        EXPECT_EQ(f->DcBatchNo->text(), "D1");
        EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "D1");
        EXPECT_EQ(f->TxtMrp->text(), "30.24");
        EXPECT_EQ(f->txtexpiry_dt->text(), "30/06/2027");
        msg->clear();
        msg->answer(Msg::Answer::No); // "Print Bill?"
        key(Qt::Key_F3);
        EXPECT_EQ(msg->texts(), QStringList{"Print Bill?"});
        EXPECT_EQ(storedBatches(), "P:D1:10:30.24:2027-06-30,R:D1:4:30.24:2027-06-30");
        EXPECT_EQ(StockMovements::ofBatch("DOLO 650", "D1").toDouble(), 40);
        reopen();
    }
}

// A sale still takes only a batch in stock: with D1 sold out the list offers D2 alone, and D1 typed is
// refused with nothing stored.
TEST_F(OldestWholesaleBatchesTest, ASaleTakesOnlyABatchInStock)
{
    sellD1();
    open();
    header("12032026", "City");
    dolo("4");
    EXPECT_EQ(listed(f->DcBatchNo), QStringList{"D2"});
    batch("D1", "");
    msg->clear();
    key(Qt::Key_F3);
    EXPECT_EQ(msg->texts(), QStringList{BatchCheck::unknownText("D1")});
    EXPECT_EQ(count("WholeSale"), 1);
}

// A stored line in the boxes (clicked in the grid, or the first line of a bill taken up) and the next
// strips taken from another batch of the same medicine: the save asks first; No adds the new line and
// keeps the stored one, Yes replaces it.
TEST_F(OldestWholesaleBatchesTest, AnotherBatchOverAStoredLineAsksFirst)
{
    const QString question = PickedLine::questionText("DOLO 650 (batch D1)", "DOLO 650 (batch D2)");
    for (const bool clicked : {true, false})
        for (const Msg::Answer a : {Msg::Answer::No, Msg::Answer::Yes}) {
            SCOPED_TRACE(std::string(clicked ? "clicked" : "taken up") +
                         (a == Msg::Answer::Yes ? ", Yes" : ", No"));
            exec("DELETE FROM WholeSale");
            msg->clear();
            open();
            header("10032026", "City");
            dolo("2");
            batch("", "D1");
            enter(f->CmdMore);
            ASSERT_EQ(count("WholeSale"), 1);
            if (clicked)
                clickLine(1);
            else
                loadFromSearch();
            ASSERT_EQ(f->TxtBatchNo_Mannual->text(), "D1");
            dolo("3");
            batch("", "D2");
            EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "D2");
            msg->clear();
            msg->answer(a);
            msg->answer(Msg::Answer::No); // "Print Bill?"
            key(Qt::Key_F3);
            ASSERT_FALSE(msg->texts().isEmpty());
            EXPECT_EQ(msg->texts().first(), question);
            EXPECT_EQ(storedBatches(), a == Msg::Answer::No ? "P:D1:2:30.24:2027-06-30,P:D2:3:33.6:2028-01-31"
                                                            : "P:D2:3:33.6:2028-01-31");
            reopen();
        }
}

// A medicine with no batch in stock to offer takes a batch typed by hand: one the shop holds brings its
// MRP and expiry and is stored as it was bought; one it does not hold keeps the master's MRP.
TEST_F(OldestWholesaleBatchesTest, ATypedBatchTheShopHoldsBringsItsFigures)
{
    const struct {
        const char *typed, *mrp, *expiry, *stored;
    } cases[] = {{"d1", "30.24", "30/06/2027", "D1:1:30.24:2027-06-30"},
                 {"ZZ9", "33.6", "__/__/____", "ZZ9:1:33.6:1900-01-01"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        exec("DELETE FROM WholeSale");
        // Both batches sold out on bill 9.
        exec("INSERT INTO WholeSale (dt, doc_no, item_nm, batch_no, qty, pack, entrytype) VALUES "
             "('2026-03-05', '9', 'DOLO 650', 'D1', 10, '10', 'P'), "
             "('2026-03-05', '9', 'DOLO 650', 'D2', 10, '10', 'P')");
        msg->clear();
        open();
        header("10032026", "City");
        dolo("1");
        EXPECT_EQ(listed(f->DcBatchNo), QStringList{});
        batch(c.typed, "");
        EXPECT_EQ(f->TxtMrp->text(), c.mrp);
        EXPECT_EQ(f->txtexpiry_dt->text(), c.expiry);
        msg->answer(Msg::Answer::No); // "Print Bill?"
        key(Qt::Key_F3);
        EXPECT_EQ(msg->last(), "Print Bill?");
        EXPECT_EQ(scalar("SELECT batch_no || ':' || qty || ':' || mrp || ':' || expiry_dt FROM WholeSale "
                         "WHERE doc_no <> '9'")
                      .toString(),
                  c.stored);
        reopen();
    }
}

// A stored line clicked and passed through its own batch again keeps the expiry the operator typed for
// it: the batch the boxes hold is read no second time.
TEST_F(OldestWholesaleBatchesTest, AClickedLinePassedThroughItsOwnBatchKeepsItsExpiry)
{
    open();
    header("10032026", "City");
    dolo("2");
    enter(f->TxtBatchNo_Mannual);
    f->DcBatchNo->setBoundText("D1");
    enter(f->DcBatchNo);
    enter(f->TxtDeal);
    enter(f->TxtMfgDate);
    ASSERT_EQ(f->txtexpiry_dt->text(), "30/06/2027");
    f->txtexpiry_dt->clear();
    f->txtexpiry_dt->setCursorPosition(f->txtexpiry_dt->firstFreePosition());
    type(f->txtexpiry_dt, "31072027");
    enter(f->txtexpiry_dt);
    enter(f->CmdMore);
    ASSERT_EQ(storedBatches(), "P:D1:2:30.24:2027-07-31");

    clickLine(1);
    ASSERT_EQ(f->DcBatchNo->text(), "D1");
    fromQuantity("3");
    EXPECT_EQ(f->txtexpiry_dt->text(), "31/07/2027");
    msg->answer(Msg::Answer::No); // "Print Bill?"
    key(Qt::Key_F3);
    EXPECT_EQ(storedBatches(), "P:D1:3:30.24:2027-07-31");
}
