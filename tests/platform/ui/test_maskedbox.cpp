#include "platform/ui/maskedbox.h"
#include "support/korvanetest.h"

#include <QLineEdit>
#include <QTest>

class MaskedBoxes : public KorvaneTest
{
};

TEST_F(MaskedBoxes, TypedDigitsFillThePlaceholders)
{
    const struct {
        const char *mask;
        const char *typed;
        const char *text;
        const char *clip;
    } cases[] = {{"##/##/####", "", "__/__/____", ""},
                 {"##/##/####", "12052024", "12/05/2024", "12052024"},
                 {"##/##/####", "1205", "12/05/____", "1205"},
                 {"##/##/####", "12ab05", "12/05/____", "1205"}, // letters are refused
                 {"##/####", "052026", "05/2026", "052026"},
                 {"##/####", "0526", "05/26__", "0526"},
                 {"99/9999", "112030", "11/2030", "112030"}};
    for (const auto &c : cases) {
        MaskedBox box(c.mask);
        activate(&box);
        box.setFocus();
        box.setCursorPosition(0);
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text(), c.text) << c.mask << " " << c.typed;
        EXPECT_EQ(box.clipText(), c.clip) << c.mask << " " << c.typed;
        EXPECT_EQ(box.isBlank(), QString(c.clip).isEmpty()) << c.mask << " " << c.typed;
    }
}

TEST_F(MaskedBoxes, EmptyMaskReadsAsEmpty)
{
    MaskedBox box("##/##/####");
    EXPECT_EQ(box.emptyText(), "__/__/____");
    EXPECT_EQ(box.text(), "__/__/____");
    EXPECT_TRUE(box.isBlank());
    box.setText("12/05/2024");
    EXPECT_FALSE(box.isBlank());
    box.setText("__/__/____");
    EXPECT_TRUE(box.isBlank());
    EXPECT_EQ(box.clipText(), "");
    box.setText("07/03/2026");
    box.clear();
    EXPECT_EQ(box.text(), "__/__/____");
    EXPECT_TRUE(MaskedBox::isBlankText("__/__/____"));
    EXPECT_TRUE(MaskedBox::isBlankText("__/____"));
    EXPECT_TRUE(MaskedBox::isBlankText(""));
    EXPECT_FALSE(MaskedBox::isBlankText("28/__/____"));
}

TEST_F(MaskedBoxes, SetTextTakesTheShownFormAndRefusesOthers)
{
    MaskedBox box("##/##/####");
    box.setText("28/05/202_"); // a half-typed date comes back as it was
    EXPECT_EQ(box.text(), "28/05/202_");
    EXPECT_EQ(box.clipText(), "2805202");
    box.setText("28/__/2026");
    EXPECT_EQ(box.text(), "28/__/2026");
    box.setText("07032026");
    EXPECT_EQ(box.text(), "07/03/2026");
    EXPECT_THROW(box.setText("2026-03-07"), std::invalid_argument);
    EXPECT_THROW(box.setText("7/3/2026"), std::invalid_argument);
    EXPECT_EQ(box.text(), "07/03/2026"); // the refused text changed nothing

    MaskedBox month("##/####");
    month.setText("__/____");
    EXPECT_TRUE(month.isBlank());
    month.setText("02/2021");
    EXPECT_EQ(month.text(), "02/2021");
    EXPECT_EQ(month.maxLength(), 7);

    MaskedBox plain;
    plain.setText("anything");
    EXPECT_EQ(plain.text(), "anything");
    EXPECT_EQ(plain.clipText(), "anything");
}

TEST_F(MaskedBoxes, BackspaceGivesThePlaceholderBackAndTypingOverwrites)
{
    MaskedBox box("##/##/####");
    activate(&box);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClicks(&box, "1205");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "12/0_/____");
    QTest::keyClicks(&box, "62026");
    EXPECT_EQ(box.text(), "12/06/2026");
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClicks(&box, "3");
    EXPECT_EQ(box.text(), "32/06/2026");
    EXPECT_EQ(box.clipText(), "32062026");
}

// However the focus comes in, the cursor stands at the first placeholder still free, so typing fills
// the box; a screen moving the focus by code is the common case.
TEST_F(MaskedBoxes, EnteringTheBoxPutsTheCursorAtTheFirstFreePlace)
{
    const struct {
        const char *mask, *shown;
        int cursor;
        const char *typed, *after;
    } cases[] = {{"##/####", "", 0, "0727", "07/27__"},
                 {"##/####", "07/____", 3, "2027", "07/2027"},
                 {"##/##/####", "12/05/____", 6, "2026", "12/05/2026"},
                 {"##/####", "05/2026", 0, "06", "06/2026"}};
    QWidget window;
    auto *other = new QLineEdit(&window);
    activate(&window);
    for (const auto &c : cases) {
        for (auto reason : {Qt::OtherFocusReason, Qt::TabFocusReason}) {
            auto *box = new MaskedBox(c.mask, &window);
            box->show();
            box->setText(c.shown);
            other->setFocus();
            box->setFocus(reason);
            EXPECT_EQ(box->cursorPosition(), c.cursor) << c.mask << " " << c.shown << " " << reason;
            QTest::keyClicks(box, c.typed);
            EXPECT_EQ(box->text(), c.after) << c.mask << " " << c.shown << " " << reason;
            delete box;
        }
    }
}
