#include "legacysalefixture.h"

#include "billing/discountcheck.h"

#include <functional>

// The discount per cent of the earlier retail screens is typed once for the bill, after the buyer. Outside
// 0 to 100 it is refused where it is typed (the box keeps the focus) and again when a line is saved with
// it; nothing is stored until it is put right.
class LegacyDiscount : public LegacySale
{
  protected:
    void SetUp() override
    {
        LegacySale::SetUp();
        purchase("TENS", "T1", 10);
    }
    // Each screen from F2 to its discount box, and from the discount's Enter to the More / Save box with a
    // line of one TENS.
    struct Screen {
        const char *name;
        std::function<void()> toDiscount, toMoreSave;
    };
};

TEST_F(LegacyDiscount, EveryEarlierRetailScreenRefusesADiscountOutsideZeroToHundred)
{
    auto expiryThenQuantity = [this] {
        for (QWidget *expiry :
             {static_cast<QWidget *>(f->TxtExpiryDate), static_cast<QWidget *>(f->TxtExpMthYear)})
            if (expiry && focused() == expiry) enter();
        ASSERT_EQ(focused(), f->txtqty);
        type("1");
        enter();
    };
    const Screen screens[] = {
        {"frmretailsale",
         [this] {
             key(Qt::Key_F2);
             ASSERT_EQ(focused(), f->List1);
             enter();
             enter();
             enter();
         },
         [&, this] {
             ASSERT_EQ(focused(), f->Dc3Item);
             type("TENS-10");
             enter();
             enter();
             enterChoosingBatch();
             expiryThenQuantity();
             enter(); // MRP
             enter(); // tax
             ASSERT_EQ(focused(), f->txtrate);
             enter();
         }},
        {"frmretailsale_new",
         [this] {
             key(Qt::Key_F2);
             enter();
             enter();
             enter();
             ASSERT_EQ(focused(), f->Dc1Party);
             retype("RAVI");
             enter();
         },
         [&, this] {
             ASSERT_EQ(focused(), f->TxtSaltName);
             type("TENS");
             enter();
             enter();
             enter();
             enterChoosingBatch();
             expiryThenQuantity();
             enter(); // MRP
             ASSERT_EQ(focused(), f->txtrate);
             enter();
         }},
        {"frmretailsale_1Previous",
         [this] {
             key(Qt::Key_F2);
             enter();
             enter();
             ASSERT_EQ(focused(), f->Dc1Party);
             retype("RAVI");
             enter();
         },
         [&, this] {
             ASSERT_EQ(focused(), f->TxtSaltName);
             type("TENS");
             enter();
             enter();
             enter();
             enterChoosingBatch();
             expiryThenQuantity();
         }},
        {"FrmRetailsale_1Previous_1",
         [this] {
             key(Qt::Key_F2);
             enter();
             enter();
             ASSERT_EQ(focused(), f->Dc1Party);
             retype("RAVI");
             enter();
         },
         [&, this] {
             ASSERT_EQ(focused(), f->TxtSaltName);
             type("TENS");
             enter();
             enter();
             enter();
             enterChoosingBatch();
             expiryThenQuantity();
         }},
    };
    for (const Screen &s : screens) {
        for (const char *wrong : {"150", "-1"}) {
            SCOPED_TRACE(std::string(s.name) + " " + wrong);
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
            msg->clear();
            open(s.name);
            s.toDiscount();
            ASSERT_EQ(focused(), f->TxtDisc_per);
            type(wrong);
            enter();
            EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
            EXPECT_EQ(focused(), f->TxtDisc_per);

            // Put right, the line is worked out; typed wrong again before F3, nothing is stored.
            retype("10");
            enter();
            s.toMoreSave();
            ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
            msg->clear();
            f->TxtDisc_per->setFocus();
            retype(wrong);
            key(Qt::Key_F3);
            EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
            EXPECT_EQ(focused(), f->TxtDisc_per);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);

            retype("10");
            key(Qt::Key_F3);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
            closeScreen();
        }
    }
}
