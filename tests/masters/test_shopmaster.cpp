#include "masters/frmcompany.h"
#include "masters/registermasters.h"
#include "core/appevents.h"
#include "core/mdlkorvane.h"
#include "platform/ui/screens.h"
#include "support/korvanetest.h"

#include <QSignalSpy>
#include <QTest>

class ShopMaster : public KorvaneTest
{
};

TEST_F(ShopMaster, FirstSaveInsertsThenUpdatesAndRefreshesTheShopValues)
{
    exec("DELETE FROM compmaster");
    registerMastersScreens();
    ASSERT_TRUE(Screens::open("FrmCompany"));
    auto *f = FrmCompany::existing();
    ASSERT_TRUE(f);
    EXPECT_TRUE(msg->saw("No Company information found.Please enter company information."));
    EXPECT_EQ(f->TxtLine1->text(), "Goods once sold will not be taken back.");
    EXPECT_EQ(f->TxtLine3->text(), "All subject to _________ jurisdiction only.");
    EXPECT_TRUE(f->txtCompName->text().isEmpty());

    activate(f);
    QSignalSpy saved(&AppEvents::instance(), &AppEvents::shopDetailsSaved);
    f->txtCompName->setFocus();
    QTest::keyClicks(f->txtCompName, "Shree \"Om\" Medicos");
    QTest::keyClicks(f->txtAddress, "12 O'Neil Road");
    QTest::keyClicks(f->TxtGstNo, "27ABCDE1234F1Z5");
    QTest::mouseClick(f->CmdSave, Qt::LeftButton);
    EXPECT_EQ(msg->last(), "Saved.");
    EXPECT_EQ(count("compmaster"), 1);
    EXPECT_EQ(MdlKorvane::ShopTitle, "Shree \"Om\" Medicos");
    EXPECT_EQ(MdlKorvane::ShopAddress, "12 O'Neil Road");
    EXPECT_EQ(MdlKorvane::ShopGstNo, "27ABCDE1234F1Z5");
    EXPECT_EQ(saved.count(), 1);

    // A second save updates the one row, also its empty terms lines, and leaves the other columns alone.
    exec("UPDATE compmaster SET Territory = 'North'");
    f->TxtLine2->clear();
    f->txtCompName->setText("Om Medicos");
    QTest::mouseClick(f->CmdSave, Qt::LeftButton);
    EXPECT_EQ(count("compmaster"), 1);
    EXPECT_EQ(scalar("SELECT compname || '|' || Line2 || '|' || Territory FROM compmaster").toString(),
              "Om Medicos||North");
    EXPECT_EQ(MdlKorvane::ShopTitle, "Om Medicos");
    EXPECT_EQ(saved.count(), 2);

    // Opened again, the screen shows the stored row, empty lines without defaults.
    f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    msg->clear();
    auto *again = FrmCompany::instance();
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(again->txtCompName->text(), "Om Medicos");
    EXPECT_EQ(again->TxtLine2->text(), "");
    EXPECT_EQ(again->txtAddress->text(), "12 O'Neil Road");
}

TEST_F(ShopMaster, EmptyNameIsRefusedAndBlanksOnlyWarnOnLeaving)
{
    exec("DELETE FROM compmaster");
    auto *f = FrmCompany::instance();
    activate(f);
    msg->clear();
    f->txtCompName->setFocus();
    QTest::keyClick(f->txtCompName, Qt::Key_Return);
    EXPECT_TRUE(msg->saw("Blank not allowed."));
    QTest::mouseClick(f->CmdSave, Qt::LeftButton);
    EXPECT_EQ(msg->last(), "Blank company not allowed.");
    EXPECT_EQ(count("compmaster"), 0);

    f->txtCompName->setText("  ");
    QTest::mouseClick(f->CmdSave, Qt::LeftButton);
    EXPECT_EQ(msg->last(), "Saved.");
    EXPECT_EQ(count("compmaster", "compname = '  '"), 1);
}

TEST_F(ShopMaster, AFailedSaveShowsTheErrorAndKeepsTheShopValues)
{
    exec("DELETE FROM compmaster");
    exec("CREATE TRIGGER refuse BEFORE INSERT ON compmaster BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    MdlKorvane::ShopTitle = "Old Name";
    auto *f = FrmCompany::instance();
    f->txtCompName->setText("New Name");
    msg->clear();
    QTest::mouseClick(f->CmdSave, Qt::LeftButton);
    EXPECT_FALSE(msg->saw("Saved."));
    ASSERT_FALSE(msg->boxes.empty());
    EXPECT_TRUE(msg->last().contains("disk is full"));
    EXPECT_EQ(MdlKorvane::ShopTitle, "Old Name");
    EXPECT_EQ(count("compmaster"), 0);
}
