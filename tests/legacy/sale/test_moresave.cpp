#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"

// X on the "More / Save " box of the earlier retail screens closes it unanswered and hands the focus back
// to the line's box that asked (the rate box, or the quantity box where the quantity ends the line). From
// there the operator moves about the line: leaving that box over the same line asks no more; Enter in it
// asks again, and so does leaving it after a value of the line changed.
class LegacyMoreSave : public LegacySale
{
  protected:
    void SetUp() override
    {
        LegacySale::SetUp();
        purchase("TENS", "T1", 10);
    }
};

TEST_F(LegacyMoreSave, AfterXLeavingTheLineBoxAsksNoMoreAndEnterOrAChangedValueAsksAgain)
{
    struct Case {
        const char *screen;
        const char *asks;    // the line box that asks More / Save
        const char *changed; // typed over that box's value after the second X
        const char *column;  // the stored line's column holding it
        double stored;       // as stored: packs sold are stored as the units they hold
    };
    const Case cases[] = {
        {"frmretailsale", "txtrate", "20", "rate", 20},
        {"frmretailsale_new", "txtrate", "20", "rate", 20},
        {"frmretailsale_1Previous", "txtqty", "2", "qty", 20},
        {"FrmRetailsale_1Previous_1", "txtqty", "2", "qty", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        open(c.screen);
        headerToDiscount();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        retype("0");
        enter();
        lineToMoreSave("TENS", "10");
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        auto *asks = child<QLineEdit>(c.asks);
        ASSERT_TRUE(asks);

        // X: back in the box that asked. Leaving it for another line box asks nothing.
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        ASSERT_EQ(focused(), asks);
        QTest::mouseClick(f->TxtBatchNo_Mannual, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        EXPECT_EQ(focused(), f->TxtBatchNo_Mannual);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);

        // Enter in the box asks again over the same line.
        QTest::mouseClick(asks, Qt::LeftButton);
        ASSERT_EQ(focused(), asks);
        EXPECT_FALSE(f->FrameSave->isVisible());
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        EXPECT_EQ(focused(), f->FrameSave->TxtMore);

        // After X again, a changed value asks as its box is left, and the line stored holds it.
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        ASSERT_EQ(focused(), asks);
        retype(c.changed);
        QTest::mouseClick(f->TxtBatchNo_Mannual, Qt::LeftButton);
        ASSERT_TRUE(f->FrameSave->isVisible());
        EXPECT_EQ(focused(), f->FrameSave->TxtMore);
        key(Qt::Key_Backspace);
        type("Y");
        enter();
        ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
        EXPECT_DOUBLE_EQ(
            scalar(QString("SELECT %1 FROM sale WHERE SaleKind = 'Retail'").arg(c.column)).toDouble(),
            c.stored);
        closeScreen();
    }
}

// A line that More / Save asks for and that the operator then drops, by F2 for a new bill, F4 to cancel or F6
// for the bill search, takes the box with it on every earlier retail screen, and nothing is stored.
TEST_F(LegacyMoreSave, TheBoxGoesWithTheLineItAskedFor)
{
    for (const char *screen :
         {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous", "FrmRetailsale_1Previous_1"})
        for (const Qt::Key drop : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F6}) {
            SCOPED_TRACE(std::string(screen) + " " + QKeySequence(drop).toString().toStdString());
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
            open(screen);
            headerToDiscount();
            retype("0");
            enter();
            lineToMoreSave("TENS", "10");
            ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
            key(drop);
            EXPECT_FALSE(f->FrameSave->isVisible());
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
            closeScreen();
        }
}
