/*
 * Checks how amounts become English words, first through the conversion functions and then through
 * the form that shows their results. Text that cannot be read as a number gives empty words, while
 * an amount too large to hold gives no value at all, and a caller has to keep the two apart. The
 * form is driven without being shown: the test sets the text box, clicks the button and reads two
 * labels, which keep their last words when an amount is too large.
 */
#include "support/korvanetest.h"

#include "sale/englishwords.h"
#include "sale/frmconvert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST(EnglishWords, SpellsWholeAmountsOnTheInternationalScale)
{
    // Halves go to the even neighbour, so 2.5 reads two and 3.5 reads four. Reading stops at a
    // comma, which makes 12,345 twelve.
    const struct {
        const char *typed;
        const char *words;
    } cases[] = {
        {"21", "twenty one"},
        {"342", "three hundred forty two"},
        {"100000", "one hundred thousand"},
        {"1000001", "one million, one"},
        {"1234567", "one million, two hundred thirty four thousand, five hundred sixty seven"},
        {"18", "eightteen"},
        {"118", "one hundred eightteen"},
        {"40", "forty"},
        {"300", "three hundred"},
        {"1000", "one thousand"},
        {"2.5", "two"},
        {"3.5", "four"},
        {"0.4", ""},
        {"-25", ""},
        {"12,345", "twelve"},
        {"abc", ""},
        {"1000000000000", "one trillion"},
        {"922337203685477",
         "nine hundred twenty two trillion, three hundred thirty seven billion, two hundred three "
         "million, six hundred eighty five thousand, four hundred seventy seven"},
    };
    for (const auto &c : cases) {
        const auto words = EnglishWords::AmountInEnglishWords(c.typed);
        // An empty optional must end the test here, because the next line dereferences it.
        ASSERT_TRUE(words.has_value()) << c.typed;
        EXPECT_EQ(*words, QString(c.words)) << c.typed;
    }
    // One more than the table's last amount no longer fits, and the result is an empty optional,
    // not empty words.
    EXPECT_FALSE(EnglishWords::AmountInEnglishWords("922337203685478").has_value());
}

TEST(EnglishWords, MoneyWordsNameDollarsAndCents)
{
    EXPECT_EQ(EnglishWords::WordsOfMoney(1), "one dollar and zero cents");
    EXPECT_EQ(EnglishWords::WordsOfMoney(0), "zero dollars and zero cents");
    // A double holds 2.01 slightly below its decimal value, so cents that were cut instead of
    // rounded would come out as zero.
    EXPECT_EQ(EnglishWords::WordsOfMoney(2.01), "two dollars and one cent");
    EXPECT_EQ(EnglishWords::WordsOfMoney(-5), "zero dollars and zero cents");
}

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
    // Typed keys need the active window and the focus set above; of these twenty digits the box
    // keeps eighteen.
    QTest::keyClicks(f->txtValue, "12345678901234567890");
    EXPECT_EQ(f->txtValue->text().size(), 18);
}
