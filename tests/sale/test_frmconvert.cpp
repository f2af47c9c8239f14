#include "support/korvanetest.h"

#include "sale/frmconvert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class FrmConvertTest : public KorvaneTest
{
};

TEST_F(FrmConvertTest, TheWholesalePrintsReadTheWordsAfterPressingGo)
{
    FrmConvert *f = FrmConvert::instance();
    EXPECT_FALSE(f->isVisible());
    f->txtValue->setText("1234.5");
    f->cmdGo->click();
    EXPECT_EQ(f->lblWords->text(), "one thousand, two hundred thirty four");
    EXPECT_EQ(f->lblMoney->text(), "one thousand, two hundred thirty four dollars and zero cents");

    // An amount the money type cannot hold changes nothing and says nothing.
    f->txtValue->setText("999999999999999999");
    f->cmdGo->click();
    EXPECT_EQ(f->lblWords->text(), "one thousand, two hundred thirty four");
    EXPECT_TRUE(msg->texts().isEmpty());

    f->txtValue->setText("nothing");
    f->cmdGo->click();
    EXPECT_EQ(f->lblWords->text(), "");
    EXPECT_EQ(f->lblMoney->text(), "zero dollars and zero cents");

    // The amount a print puts into the box is read whole; the box's length limits typing only.
    f->txtValue->setText("00000000000000001234.5");
    EXPECT_EQ(f->txtValue->text(), "00000000000000001234.5");
    f->cmdGo->click();
    EXPECT_EQ(f->lblWords->text(), "one thousand, two hundred thirty four");

    f->txtValue->clear();
    activate(f);
    f->txtValue->setFocus();
    QTest::keyClicks(f->txtValue, "12345678901234567890");
    EXPECT_EQ(f->txtValue->text().size(), 18);
}
