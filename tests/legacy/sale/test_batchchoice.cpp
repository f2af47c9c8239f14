#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"

#include "billing/batchcheck.h"
#include "billing/stockmovements.h"

#include <QAbstractItemView>

// The earlier counters take the batch their list shows chosen, however the operator leaves the list, and
// store no line of a medicine in stock in batches without one.
class BatchChoice : public LegacySale
{
  protected:
    // Two batches of TENS in stock: 100 and 50 tablets.
    void SetUp() override
    {
        LegacySale::SetUp();
        purchase("TENS", "L1", 10);
        purchase("TENS", "L2", 5);
    }
    // F2, the header walked with Enter, and TENS found and taken up to its batch list.
    void toBatchList()
    {
        key(Qt::Key_F2);
        ASSERT_EQ(focused(), f->List1);
        enter();
        enter();
        retype("RAVI");
        enter();
        enter();
        ASSERT_EQ(focused(), f->TxtSaltName);
        retype("TENS");
        enter();
        ASSERT_EQ(focused(), f->Dc3Item);
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
    }
    int rowOf(const QString &batch)
    {
        for (int r = 0; r < f->DcBatchNo->listCount(); ++r)
            if (f->DcBatchNo->listBound(r) == batch) return r;
        return -1;
    }
};

TEST_F(BatchChoice, AMousePickOfTheBatchAndAClickIntoTheQuantityGiveTheLineThatBatch)
{
    for (const char *screen : {"frmretailsale_1Previous", "FrmRetailsale_1Previous_1"}) {
        SCOPED_TRACE(screen);
        closeScreen();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        open(screen);
        toBatchList();
        f->DcBatchNo->showPopup();
        QAbstractItemView *view = f->DcBatchNo->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(rowOf("L2"), 0)).center());
        QTest::mouseClick(f->txtqty, Qt::LeftButton);
        ASSERT_EQ(focused(), f->txtqty);
        EXPECT_EQ(text("TxtBatchNo_Mannual"), "L2");
        type("1");
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);
        EXPECT_EQ(
            scalar("SELECT batch_no || ' ' || expiry_dt FROM sale WHERE SaleKind = 'Retail'").toString(),
            "L2 2027-05-28");
        const double sold = scalar("SELECT qty FROM sale WHERE SaleKind = 'Retail'").toDouble();
        EXPECT_GT(sold, 0);
        EXPECT_EQ(StockMovements::ofBatch("TENS", "L2").toDouble(), 50 - sold);
    }
}

TEST_F(BatchChoice, ALineWithoutTheBatchOfAMedicineInStockIsRefusedUntilOneIsChosen)
{
    for (const char *screen :
         {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous", "FrmRetailsale_1Previous_1"}) {
        SCOPED_TRACE(screen);
        closeScreen();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open(screen);
        headerToDiscount();
        enter();
        // Enter past the batch list with nothing chosen: the save is refused, the operator is sent to the
        // list and nothing is stored.
        lineToMoreSave("TENS", "10", false);
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        key(Qt::Key_Escape);
        EXPECT_EQ(msg->last(), BatchCheck::BlankText);
        EXPECT_EQ(focused(), f->DcBatchNo);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);

        // Down, Enter: the line takes the batch, and the save stores it with its expiry.
        ASSERT_GT(f->DcBatchNo->listCount(), 0);
        key(Qt::Key_Down);
        const QString chosen = f->DcBatchNo->listBound(f->DcBatchNo->selectedRow());
        enter();
        expiryToMoreSave();
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        key(Qt::Key_Escape);
        EXPECT_EQ(
            scalar(
                "SELECT item_nm || ' ' || batch_no || ' ' || expiry_dt FROM sale WHERE SaleKind = 'Retail'")
                .toString(),
            "TENS " + chosen + " 2027-05-28");

        // A medicine never bought in batches is stored without one.
        closeScreen();
        open(screen);
        headerToDiscount();
        enter();
        lineToMoreSave("THREES", "3", false);
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        key(Qt::Key_Escape);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'THREES' AND batch_no = ''"), 1)
            << msg->texts().join("|").toStdString();
    }
}
