// On the oldest wholesale screen a line keeps what it was given: a bill taken up shows its first line,
// which a change replaces, never adds beside itself; a line is of one of the medicine's batches and
// sells a quantity above 0; a clicked line gives way to another medicine only when the operator says so.
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"

#include "billing/batchcheck.h"
#include "billing/pickedline.h"
#include "billing/salequantity.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A stored bill taken up and its first line changed: the change replaces that line, so the bill keeps
// its lines, the changed one once.
TEST_F(OldestWholesaleTest, ATakenUpLineChangedReplacesItself)
{
    open();
    header("10032026", "City");
    line("Crocin", "2", "B1");
    enter(f->CmdMore);
    line("Paracetamol", "1", "P7");
    msg->answer(Msg::Answer::No); // "Print Bill?"
    key(Qt::Key_F3);
    ASSERT_EQ(count("WholeSale"), 2);

    loadFromSearch();
    ASSERT_EQ(f->DC3ITEM->text(), "Crocin");
    fromQuantity("3", "B1");
    ASSERT_TRUE(f->FrMore->isVisible());
    msg->clear();
    msg->answer(Msg::Answer::No);
    key(Qt::Key_F3);
    EXPECT_EQ(count("WholeSale"), 2);
    EXPECT_EQ(count("WholeSale", "item_nm = 'Crocin' AND qty = 3 AND batch_no = 'B1'"), 1);
    EXPECT_EQ(count("WholeSale", "item_nm = 'Paracetamol' AND qty = 1"), 1);
}

// A quantity below 0, or one the bill would show and print as 0 (a ten-millionth of a strip), is refused
// with the focus back in the quantity box; nothing is stored.
TEST_F(OldestWholesaleTest, AQuantityBelowZeroOrShownAsNothingIsRefused)
{
    for (const char *qty : {"-2", "0.0000001"}) {
        SCOPED_TRACE(qty);
        msg->clear();
        open();
        header("10032026", "City");
        line("Crocin", qty, "B1");
        ASSERT_TRUE(f->FrMore->isVisible());
        key(Qt::Key_F3);
        EXPECT_EQ(msg->texts(), QStringList{SaleQuantity::NotAboveZeroText});
        EXPECT_EQ(focus(), f->txtqty);
        EXPECT_EQ(count("WholeSale"), 0);
        reopen();
    }
}

// A batch typed by hand is one of the medicine's in stock: another is refused, nothing stored; a real one
// (in any letters) brings its MRP and expiry as the list does and is stored as the list spells it.
TEST_F(OldestWholesaleTest, ATypedBatchIsOneOfTheMedicinesOrRefused)
{
    struct Case {
        const char *typed;
        bool real;
        bool savedInTheBox = false; // F3 with the focus still in the batch box
    } cases[] = {{"ZZ", false}, {"b2", true}, {"b2", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.savedInTheBox ? ", saved in the box" : ""));
        exec("DELETE FROM WholeSale");
        msg->clear();
        open();
        header("10032026", "City");
        f->TxtItemSearch->setFocus();
        type(f->TxtItemSearch, "Crocin");
        enter(f->TxtItemSearch);
        enter(f->DC3ITEM);
        type(f->txtqty, "2");
        enter(f->txtqty);
        ASSERT_EQ(focus(), f->TxtBatchNo_Mannual);
        type(f->TxtBatchNo_Mannual, c.typed);
        if (c.savedInTheBox) {
            msg->answer(Msg::Answer::No); // "Print Bill?"
            key(Qt::Key_F3);
            EXPECT_EQ(scalar("SELECT batch_no || ':' || expiry_dt || ':' || mrp FROM WholeSale").toString(),
                      "B2:2027-08-28:14.5");
            continue;
        }
        enter(f->TxtBatchNo_Mannual);
        ASSERT_EQ(focus(), f->DcBatchNo);
        if (c.real) {
            EXPECT_EQ(f->DcBatchNo->text(), "B2");
            EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "B2");
            EXPECT_EQ(f->TxtMrp->text(), "14.5");
            EXPECT_EQ(f->txtexpiry_dt->text(), "28/08/2027");
        }
        enter(f->DcBatchNo);
        enter(f->TxtDeal);
        enter(f->TxtMfgDate);
        enter(f->txtexpiry_dt);
        ASSERT_TRUE(f->FrMore->isVisible());
        msg->answer(Msg::Answer::No); // "Print Bill?"
        key(Qt::Key_F3);
        if (c.real) {
            EXPECT_EQ(scalar("SELECT batch_no || ':' || expiry_dt || ':' || mrp FROM WholeSale").toString(),
                      "B2:2027-08-28:14.5");
        } else {
            EXPECT_EQ(msg->last(), BatchCheck::unknownText(c.typed));
            EXPECT_EQ(count("WholeSale"), 0);
        }
    }
}

// A new medicine takes nothing of the batch of the one before: the batch box and the expiry are emptied.
TEST_F(OldestWholesaleTest, ANewMedicineEmptiesTheBatchOfTheOneBefore)
{
    open();
    header("10032026", "City");
    line("Crocin", "2", "B1");
    ASSERT_EQ(f->TxtBatchNo_Mannual->text(), "B1");
    f->TxtItemSearch->setFocus();
    f->TxtItemSearch->clear();
    type(f->TxtItemSearch, "Paracetamol");
    enter(f->TxtItemSearch);
    enter(f->DC3ITEM);
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "");
    EXPECT_EQ(f->DcBatchNo->text(), "");
    EXPECT_TRUE(MaskedBox::isBlankText(f->txtexpiry_dt->text()));
}

// A line clicked in the grid, then another medicine typed over it: the save asks first; No keeps the
// clicked line and adds the new one.
TEST_F(OldestWholesaleTest, AClickedLineGivesWayToAnotherMedicineOnlyWhenTheOperatorSaysSo)
{
    for (Msg::Answer a : {Msg::Answer::No, Msg::Answer::Yes}) {
        SCOPED_TRACE(a == Msg::Answer::Yes ? "Yes" : "No");
        exec("DELETE FROM WholeSale");
        msg->clear();
        open();
        header("10032026", "City");
        line("Crocin", "2", "B1");
        enter(f->CmdMore);
        clickLine(1);
        ASSERT_EQ(f->DC3ITEM->text(), "Crocin");
        line("Paracetamol", "3", "P7");
        msg->clear();
        msg->answer(a);
        msg->answer(Msg::Answer::No); // "Print Bill?"
        key(Qt::Key_F3);
        ASSERT_FALSE(msg->texts().isEmpty());
        EXPECT_EQ(msg->texts().first(), PickedLine::questionText("Crocin", "Paracetamol"));
        EXPECT_EQ(count("WholeSale", "item_nm = 'Paracetamol'"), 1);
        EXPECT_EQ(count("WholeSale", "item_nm = 'Crocin'"), a == Msg::Answer::Yes ? 0 : 1);
    }
}
