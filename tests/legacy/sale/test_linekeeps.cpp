#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"

#include "billing/batchcheck.h"
#include "billing/pickedline.h"
#include "billing/salequantity.h"
#include "billing/stockmovements.h"
#include "platform/ui/maskedbox.h"

// On the four earlier retail screens a line keeps what it was given: a bill taken up shows its first line,
// which is that line (stored once, its own rate kept), a new medicine takes nothing of the batch of the
// one before, a typed batch is one of the medicine's or refused, a clicked line gives way to another
// medicine only when the operator says so, and a line sells a quantity above 0.
class LineKeeps : public LegacySale
{
  protected:
    static constexpr const char *screens[] = {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous",
                                              "FrmRetailsale_1Previous_1"};
    void SetUp() override
    {
        LegacySale::SetUp();
        purchase("TENS", "L1", 10);
        purchase("TENS", "L2", 5);
        purchase("THREES", "C1", 10);
    }
    void answer(const QString &more)
    {
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        ASSERT_EQ(focused(), f->FrameSave->TxtMore);
        key(Qt::Key_Backspace);
        type(more);
        enter();
    }
    // A bill of one line of TENS from its first batch, typed and finished on the screen open.
    void sellTens()
    {
        headerToDiscount();
        enter();
        lineToMoreSave("TENS", "10");
        answer("N");
        ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
    }
    // F6, the bill picked, F8: its first line in the boxes, the focus in the item list.
    void takeUpBill()
    {
        key(Qt::Key_F6);
        pickBill(1);
        key(Qt::Key_F8);
        ASSERT_EQ(focused(), f->Dc3Item);
    }
    // From the item list by Enter to the quantity, passing the line's batch in the list.
    void enterToQuantity()
    {
        for (int i = 0; i < 4 && focused() != f->txtqty; ++i)
            enter();
        ASSERT_EQ(focused(), f->txtqty);
    }
    // Another medicine for the line in the box the screen finds it with, by Enter on to the batch box.
    void pickMedicine(const QString &item, const QString &pack)
    {
        const bool oldest = f->objectName() == "frmretailsale";
        (oldest ? static_cast<QWidget *>(f->Dc3Item) : f->TxtSaltName)->setFocus();
        retype(oldest ? item + "-" + pack : item);
        enter();
        if (!oldest) enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
    }
    void enterToMoreSave()
    {
        for (int i = 0; i < 4 && !f->FrameSave->isVisible(); ++i)
            enter();
    }
    QString stored(const char *columns)
    {
        return scalar(QString("SELECT %1 FROM sale WHERE SaleKind = 'Retail' ORDER BY AutoNo").arg(columns))
            .toString();
    }
};

// A bill taken up with F6 and passed through its boxes with Enter is saved as the line it is: once, the
// same line; a changed quantity changes it, its rate and MRP as they were, though the master's prices
// moved since (no "Unable to update.", no second copy beside it).
TEST_F(LineKeeps, ALoadedBillsFirstLineIsThatLine)
{
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        closeScreen();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open(screen);
        sellTens();
        const qint64 line = scalar("SELECT AutoNo FROM sale WHERE SaleKind = 'Retail'").toLongLong();
        const QString figures = stored("rate || ' ' || coalesce(MRP, '') || ' ' || batch_no");
        exec("UPDATE item SET s_rate = 99, MRP = 99 WHERE item_nm = 'TENS'");

        takeUpBill();
        enterToQuantity();
        enterToMoreSave();
        answer("N");
        EXPECT_FALSE(msg->texts().contains("Unable to update."));
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
        EXPECT_EQ(count("sale", "AutoNo = ?", {line}), 1);

        takeUpBill();
        QTest::mouseClick(f->txtqty, Qt::LeftButton);
        ASSERT_EQ(focused(), f->txtqty);
        retype("3");
        enterToMoreSave();
        answer("N");
        EXPECT_FALSE(msg->texts().contains("Unable to update."));
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
        EXPECT_EQ(stored("rate || ' ' || coalesce(MRP, '') || ' ' || batch_no"), figures);
        EXPECT_EQ(stored("qty"), "3");
        exec("UPDATE item SET s_rate = 25, MRP = 30 WHERE item_nm = 'TENS'");
    }
}

// A new medicine picked after a line's batch was taken empties the batch, the list's text and the expiry:
// the line is refused until a batch of its own is chosen.
TEST_F(LineKeeps, ANewMedicineEmptiesTheBatchOfTheOneBefore)
{
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        closeScreen();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open(screen);
        headerToDiscount();
        enter();
        lineToMoreSave("TENS", "10");
        ASSERT_EQ(text("TxtBatchNo_Mannual"), "L1");
        ASSERT_NE(text("TxtExpiryDate"), "");
        // The box closed unanswered, the line still open, and another medicine found for it.
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        pickMedicine("THREES", "3");
        QTest::mouseClick(f->txtqty, Qt::LeftButton);
        EXPECT_EQ(text("TxtBatchNo_Mannual"), "");
        // The list holds THREES's batches, none chosen but its one batch where the screen chooses a lone one.
        EXPECT_TRUE(f->DcBatchNo->text().isEmpty() || f->DcBatchNo->text().startsWith("C1"))
            << f->DcBatchNo->text().toStdString();
        EXPECT_EQ(text("TxtExpiryDate"), "");
        if (f->TxtExpMthYear) EXPECT_TRUE(f->TxtExpMthYear->isBlank());
        f->txtrate->setFocus();
        enterToMoreSave();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);
        EXPECT_EQ(msg->last(), BatchCheck::BlankText);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
    }
}

// A batch typed by hand: one the medicine does not have in stock is refused as a blank one is; one it
// has (in any letters) is that batch, with its expiry as a pick gives it.
TEST_F(LineKeeps, ATypedBatchIsOneOfTheMedicinesOrRefused)
{
    struct Case {
        const char *typed, *stored;
    } cases[] = {{"ZZ9", nullptr}, {"l2", "L2 2027-05-28"}};
    for (const char *screen : screens)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(screen) + " " + c.typed);
            closeScreen();
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
            msg->clear();
            open(screen);
            headerToDiscount();
            enter();
            const bool oldest = f->objectName() == "frmretailsale";
            type(oldest ? "TENS-10" : "TENS");
            for (int i = 0; i < (oldest ? 1 : 2); ++i)
                enter();
            ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
            type(c.typed);
            QTest::mouseClick(f->txtqty, Qt::LeftButton);
            ASSERT_EQ(focused(), f->txtqty);
            if (c.stored) EXPECT_EQ(text("TxtExpiryDate"), "28/05/2027");
            retype("1");
            f->txtrate->setFocus();
            enterToMoreSave();
            ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
            key(Qt::Key_Escape);
            if (c.stored) {
                EXPECT_EQ(stored("batch_no || ' ' || expiry_dt"), c.stored);
            } else {
                EXPECT_EQ(msg->last(), BatchCheck::unknownText(c.typed));
                EXPECT_EQ(focused(), f->DcBatchNo);
                EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
            }
        }
}

// A line clicked in the grid, then another medicine typed over it and saved: the save asks first; No
// keeps the clicked line and adds the new one.
TEST_F(LineKeeps, AClickedLineGivesWayToAnotherMedicineOnlyWhenTheOperatorSaysSo)
{
    for (const char *screen : screens)
        for (Msg::Answer a : {Msg::Answer::No, Msg::Answer::Yes}) {
            SCOPED_TRACE(std::string(screen) + (a == Msg::Answer::Yes ? " Yes" : " No"));
            closeScreen();
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
            msg->clear();
            open(screen);
            headerToDiscount();
            enter();
            lineToMoreSave("TENS", "10");
            answer("Y");
            ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
            clickLine(1);
            ASSERT_EQ(text("TxtBatchNo_Mannual"), "L1");
            pickMedicine("THREES", "3");
            enter();
            ASSERT_EQ(focused(), f->DcBatchNo);
            enterChoosingBatch();
            expiryToMoreSave();
            msg->clear();
            msg->answer(a);
            answer("N");
            ASSERT_FALSE(msg->texts().isEmpty());
            EXPECT_EQ(msg->texts().first(), PickedLine::questionText("TENS", "THREES"));
            EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'THREES'"), 1);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'TENS'"),
                      a == Msg::Answer::Yes ? 0 : 1);
            EXPECT_EQ(StockMovements::ofBatch("TENS", "L1").toDouble() < 100, a != Msg::Answer::Yes);
        }
}

// A quantity of 0 or below is refused on every earlier counter, the focus back in the quantity box; so is
// one the bill would show and print as 0, a ten-millionth of a unit.
TEST_F(LineKeeps, AQuantityOfZeroOrBelowIsRefused)
{
    for (const char *screen : screens)
        for (const char *qty : {"0", "-2", "0.0000001"}) {
            SCOPED_TRACE(std::string(screen) + " " + qty);
            closeScreen();
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
            msg->clear();
            open(screen);
            headerToDiscount();
            enter();
            lineToMoreSave("THREES", "3");
            ASSERT_TRUE(f->FrameSave->isVisible());
            QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
            QTest::mouseClick(f->txtqty, Qt::LeftButton);
            retype(qty);
            key(Qt::Key_F3);
            EXPECT_EQ(msg->last(), SaleQuantity::NotAboveZeroText);
            EXPECT_EQ(focused(), f->txtqty);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
        }
}

// A line that took a batch's last strips, taken up again: its quantity is weighed against the batch with
// its own put back, so the same quantity is neither questioned nor cut to the 0 left.
TEST_F(LineKeeps, ATakenUpLinesQuantityIsWeighedWithItsOwnPutBack)
{
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        closeScreen();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        exec(
            "INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, doctor_nm, item_nm, batch_no, expiry_dt, "
            "qty, rate, amt, net_amt, pack, MRP, SaleKind) VALUES ('15', ?, 'P', 'Cash', 'RAVI', 'Self', "
            "'TENS', 'L2', '2027-05-28', 50, 30, 150, 150, '10', 30, 'Retail')",
            {Dates::toIso(QDate::currentDate())});
        ASSERT_EQ(StockMovements::ofBatch("TENS", "L2").toDouble(), 0);
        msg->clear();
        open(screen);
        key(Qt::Key_F6);
        pickBill(1);
        key(Qt::Key_F8);
        QTest::mouseClick(f->txtqty, Qt::LeftButton);
        ASSERT_EQ(focused(), f->txtqty);
        retype("50");
        enter();
        EXPECT_EQ(msg->texts(), QStringList{});
        EXPECT_EQ(text("txtqty"), "50");
    }
}

// Edit More on a bill taken up starts the next line empty: the line typed then is a new line of the bill,
// the shown first line staying as it was.
TEST_F(LineKeeps, EditMoreOnALoadedBillAddsANewLine)
{
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        closeScreen();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open(screen);
        sellTens();
        // Opened again: the screen has a stored line to take up (Edit More does nothing before the first).
        closeScreen();
        open(screen);
        // The bill taken up from the keyboard: F6, Enter on it.
        key(Qt::Key_F6);
        enter();
        ASSERT_NE(text("txtqty"), "");
        f->Cmdeditmore->click();
        EXPECT_EQ(text("txtqty"), "");
        EXPECT_EQ(text("TxtBatchNo_Mannual"), "");
        f->TxtDisc_per->setFocus();
        enter();
        lineToMoreSave("TENS", "10");
        answer("N");
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'TENS'"), 2) << msg->texts().join("|").toStdString();
    }
}
