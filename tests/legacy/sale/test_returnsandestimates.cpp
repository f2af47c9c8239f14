#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportpage.h"
#include "platform/ui/maskedbox.h"

// The earlier counters bill estimates and returns as the counter does: an estimate, entered as one or
// billed with the type "Estimate", prints on the estimate form only; a returned quantity is held to no
// batch stock; the keys that leave the line act from an empty quantity box.
class ReturnsAndEstimates : public LegacySale
{
  protected:
    // F2 and the header walked with Enter: type, doctor, buyer, discount per cent.
    void startBill(const QString &buyer)
    {
        key(Qt::Key_F2);
        ASSERT_EQ(focused(), f->List1);
        enter();
        enter();
        retype(buyer);
        enter();
        enter();
        ASSERT_EQ(focused(), f->TxtSaltName);
    }
    // A line from the search box to the quantity box: the medicine found by its name and the batch row.
    void toQuantity(const QString &search, int batchRow)
    {
        retype(search);
        enter();
        ASSERT_EQ(focused(), f->Dc3Item);
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        if (batchRow >= 0) f->DcBatchNo->setSelectedRow(batchRow);
        enter();
        if (focused() == f->TxtExpiryDate) enter();
        ASSERT_EQ(focused(), f->txtqty);
    }
};

TEST_F(ReturnsAndEstimates, AnEstimateEnteredAsOneWhateverItsTypePrintsOnTheEstimateForm)
{
    open("FrmRetailsale_1Previous_1", "E");
    startBill("RAVI");
    ASSERT_EQ(f->List1->currentText(), "Cash");
    toQuantity("TENS", -1);
    type("3");
    enter();
    ASSERT_TRUE(f->FrameSave->isVisible());
    key(Qt::Key_Escape);
    EXPECT_EQ(count("sale", "EntryType = 'E' AND type = 'Cash' AND SaleKind = 'Retail'"), 1);
    EXPECT_TRUE(printed.isEmpty()) << "never as a tax bill";
    ASSERT_EQ(reports->jobs.size(), 1u);
    EXPECT_EQ(reports->last().title, "Estimate");
}

TEST_F(ReturnsAndEstimates, AReturnedQuantityIsHeldToNoBatchStock)
{
    // 10 packs of ten bought and all 100 tablets sold: the batch holds nothing when its goods come back.
    purchase("TENS", "SOLD", 10);
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, batch_no, qty, SaleKind) "
         "VALUES ('9', '2025-02-01', 'P', 'Cash', 'TENS', 'SOLD', 100, 'Retail')");
    for (const char *screen : {"frmretailsale_1Previous", "FrmRetailsale_1Previous_1"}) {
        SCOPED_TRACE(screen);
        closeScreen();
        msg->clear();
        open(screen, "R");
        startBill("RAVI");
        toQuantity("TENS", 0);
        type("6");
        enter();
        EXPECT_FALSE(msg->saw("Current balance in selected batch no is :"))
            << msg->texts().join("|").toStdString();
        EXPECT_EQ(text("txtqty"), "6");
    }
}

// On the screen whose empty quantity box sends the focus back to itself when it is left.
TEST_F(ReturnsAndEstimates, TheKeysThatLeaveTheLineActFromAnEmptyQuantityBox)
{
    purchase("TENS", "B1", 10);
    open("frmretailsale_new");
    for (Qt::Key k : {Qt::Key_F12, Qt::Key_F2}) {
        SCOPED_TRACE(int(k));
        key(Qt::Key_F2);
        enter(); // date
        enter(); // type
        enter(); // doctor
        ASSERT_EQ(focused(), f->Dc1Party);
        retype("RAVI");
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        enter();
        ASSERT_EQ(focused(), f->TxtSaltName);
        toQuantity("TENS", 0);
        enter(); // its own check: the empty box keeps the focus
        ASSERT_EQ(focused(), f->txtqty);
        key(k);
        EXPECT_NE(focused(), f->txtqty);
        if (k == Qt::Key_F12) EXPECT_TRUE(f->Dc3Item->text().isEmpty());
    }
}
