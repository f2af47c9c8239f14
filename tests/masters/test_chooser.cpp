/*
 * Checks two small screens: a chooser whose tick boxes open the party and employee masters, and a
 * search box that will not be left blank. Both are driven by real keys and clicks because their
 * checks hang on focus changes. Screens unload by deferred deletion, so settle() has to run before
 * a test asks whether one is gone.
 */
#include "masters/frmemp.h"
#include "masters/frmmass.h"
#include "masters/frmparty.h"
#include "masters/frmsearch2.h"
#include "masters/registermasters.h"
#include "masterstest.h"
#include "core/mdlkorvane.h"
#include "platform/ui/screens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace
{
class MasterChooser : public KorvaneTest
{
};
} // namespace

TEST_F(MasterChooser, EachTickOpensItsMasterAndTheChooserComesBackUnticked)
{
    // The check is a function because the master exists only after the tick. The other box is
    // named to show that one tick does not touch it.
    struct Case {
        const char *box;
        std::function<bool()> opened;
        const char *other;
    } cases[] = {
        {"Check1", [] { return FrmParty::isLoaded() && FrmParty::existing()->isVisible(); }, "Check2"},
        {"Check2", [] { return frmemp::isLoaded() && frmemp::existing()->isVisible(); }, "Check1"},
    };
    registerMastersScreens();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(Screens::open("frmmass"));
        frmmass *f = frmmass::existing();
        ASSERT_TRUE(f);
        activate(f);
        EXPECT_EQ(f->caption(), "Add Master");
        auto *tick = f->findChild<QCheckBox *>(c.box);
        ASSERT_TRUE(tick);
        tick->setFocus();
        QTest::keyClick(tick, Qt::Key_Space);
        EXPECT_TRUE(c.opened());
        // The chooser hides but stays loaded, so it can come back with its tick already taken off.
        EXPECT_TRUE(frmmass::isLoaded());
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(tick->isChecked());
        EXPECT_FALSE(f->findChild<QCheckBox *>(c.other)->isChecked());
        // Drops the master and the hidden chooser, so that the next case starts from a fresh one.
        FormBase::unloadAll();
    }
    EXPECT_TRUE(msg->boxes.empty());

    frmmass *f = frmmass::instance();
    f->Command2->click();
    settle();
    EXPECT_FALSE(frmmass::isLoaded());
    EXPECT_FALSE(FrmParty::isLoaded());
}

TEST_F(MasterChooser, DocumentSearchInsistsOnANumber)
{
    frmsearch2 *s = frmsearch2::instance();
    activate(s);
    EXPECT_EQ(s->caption(), "Search");
    s->Text2->setFocus();
    QTest::keyClick(s->Text2, Qt::Key_Tab);
    // The focus goes back to the box only once pending events have run.
    QCoreApplication::processEvents();
    ASSERT_EQ(msg->texts(), QStringList{"Cant' be blank."});
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::None);
    EXPECT_TRUE(s->Text2->hasFocus());

    // Blanks are a number as far as the check goes; there is no document screen to narrow.
    msg->clear();
    MdlKorvane::EntryMode = "sale";
    QTest::keyClicks(s->Text2, "  ");
    QTest::keyClick(s->Text2, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->Command1->hasFocus());
    s->Command1->click();
    settle();
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_TRUE(frmsearch2::isLoaded());

    // Cancel goes whatever the box holds.
    s->Text2->clear();
    s->Text2->setFocus();
    // A mouse click, unlike click(), takes the focus out of the empty box, so this shows that
    // leaving it for Cancel raises no refusal.
    QTest::mouseClick(s->Command2, Qt::LeftButton);
    settle();
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_FALSE(frmsearch2::isLoaded());
}
