#include "earlierpurchasefixture.h"

#include "billing/discountcheck.h"

// The earlier purchase screen refuses a discount per cent outside 0 to 100 where it is typed (the box keeps
// the focus) and again when the line is saved with it; nothing is stored until it is put right. (The oldest
// purchase screen has no discount box.)
TEST_F(EarlierPurchase, DiscountOutsideZeroToHundredIsRefused)
{
    for (const char *wrong : {"150", "-2"}) {
        SCOPED_TRACE(wrong);
        exec("DELETE FROM purch");
        msg->clear();
        open("P");
        header("01/04/2026", "E-1", "Acme Pharma");
        f->Text1->setFocus();
        type(f->Text1, "Paracetamol");
        enter(f->Text1);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        enter(f->TxtReturninSameBill);
        ASSERT_EQ(focus(), f->txtdisc_per);
        type(f->txtdisc_per, wrong);
        enter(f->txtdisc_per);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->txtdisc_per);

        f->Text1->clear();
        f->txtdisc_per->clear();
        line("Paracetamol", "4", "25.5", "10", "12");
        ASSERT_TRUE(f->FrameSave->isVisible());
        msg->clear();
        f->txtdisc_per->setFocus();
        f->txtdisc_per->selectAll();
        type(f->txtdisc_per, wrong);
        key(f->txtdisc_per, Qt::Key_F3);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->txtdisc_per);
        EXPECT_EQ(count("purch"), 0);

        f->txtdisc_per->selectAll();
        type(f->txtdisc_per, "10");
        key(f->txtdisc_per, Qt::Key_F3);
        EXPECT_EQ(count("purch", "disc_per = 10"), 1) << msg->texts().join("|").toStdString();
        reopen("P");
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
