#include "earlierwholesalefixture.h"
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"

#include "billing/discountcheck.h"

// Both earlier wholesale screens refuse a discount per cent outside 0 to 100 where it is typed (the box keeps
// the focus) and again when a line is saved with it; nothing is stored until it is put right.
TEST_F(EarlierWholesale, DiscountOutsideZeroToHundredIsRefused)
{
    for (const char *wrong : {"150", "-3"}) {
        SCOPED_TRACE(wrong);
        exec("DELETE FROM sale WHERE SaleKind = 'Wholesale'");
        msg->clear();
        open("S");
        header("31", "01/04/2026", "Apex", "10");
        retype(f->txtdisc_per, wrong);
        enter(f->txtdisc_per);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->txtdisc_per);
        retype(f->txtdisc_per, "10");
        enter(f->txtdisc_per);
        ASSERT_EQ(focus(), f->Text1);

        line("Amoxil", "A1", "2", "100", "12");
        ASSERT_TRUE(f->FrameSave->isVisible());
        msg->clear();
        retype(f->txtdisc_per, wrong);
        QTest::keyClick(f->txtdisc_per, Qt::Key_F3);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->txtdisc_per);
        EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 0);

        retype(f->txtdisc_per, "10");
        QTest::keyClick(f->txtdisc_per, Qt::Key_F3);
        EXPECT_EQ(count("sale", "SaleKind = 'Wholesale' AND disc_per = 10"), 1)
            << msg->texts().join("|").toStdString();
    }
}

TEST_F(OldestWholesaleTest, DiscountOutsideZeroToHundredIsRefused)
{
    for (const char *wrong : {"150", "-3"}) {
        SCOPED_TRACE(wrong);
        exec("DELETE FROM WholeSale");
        msg->clear();
        open();
        header("10/03/2026", "City", "10");
        f->TxtDisc_Per->setFocus();
        f->TxtDisc_Per->selectAll();
        type(f->TxtDisc_Per, wrong);
        enter(f->TxtDisc_Per);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->TxtDisc_Per);
        f->TxtDisc_Per->selectAll();
        type(f->TxtDisc_Per, "10");
        enter(f->TxtDisc_Per);
        ASSERT_EQ(focus(), f->TxtItemSearch);

        line("Crocin", "2", "B1");
        ASSERT_TRUE(f->FrMore->isVisible());
        msg->clear();
        f->TxtDisc_Per->setFocus();
        f->TxtDisc_Per->selectAll();
        type(f->TxtDisc_Per, wrong);
        key(Qt::Key_F3);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->TxtDisc_Per);
        EXPECT_EQ(count("WholeSale"), 0);

        f->TxtDisc_Per->selectAll();
        type(f->TxtDisc_Per, "10");
        msg->answer(Msg::Answer::No);
        key(Qt::Key_F3);
        EXPECT_EQ(count("WholeSale", "disc_per = 10"), 1) << msg->texts().join("|").toStdString();
        reopen();
    }
}
