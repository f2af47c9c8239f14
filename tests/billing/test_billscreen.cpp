#include "billing/billscreen.h"
#include "support/korvanetest.h"

#include "core/mdlkorvane.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

namespace
{
// The least bill screen: three boxes in a row, each noting when its steps run.
class ThreeBoxes : public BillScreen
{
  public:
    ThreeBoxes() : BillScreen(config(), nullptr)
    {
        auto *l = new QVBoxLayout(this);
        for (QLineEdit **box : {&first, &second, &third}) {
            *box = new QLineEdit(this);
            l->addWidget(*box);
        }
        onLeave(first, [this] { ran << "leave first"; });
        onArrive(second, [this] { ran << "arrive second"; });
    }
    static BillScreenConfig config()
    {
        BillScreenConfig c;
        c.objectName = QStringLiteral("ThreeBoxes");
        c.plan = BillPlan::purchase();
        return c;
    }
    using BillScreen::dropBill;
    using BillScreen::inHand;
    using BillScreen::leave;
    using BillScreen::mayChangeLine;
    using BillScreen::onLeave;
    using BillScreen::startBill;

    QLineEdit *first, *second, *third;
    QStringList ran;
};
} // namespace

class BillScreenTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        screen = new ThreeBoxes;
        activate(screen);
        screen->first->setFocus();
        screen->ran.clear();
    }
    void TearDown() override
    {
        delete screen;
        MdlKorvane::LoginRole.clear();
        KorvaneTest::TearDown();
    }
    ThreeBoxes *screen = nullptr;
};

TEST_F(BillScreenTest, MovingThroughTheBoxesRunsTheirStepsButCodeHoldingTheFocusQuietRunsNone)
{
    QTest::keyClick(screen->first, Qt::Key_Tab);
    EXPECT_EQ(screen->ran, QStringList({"leave first", "arrive second"}));

    screen->ran.clear();
    {
        const BillScreen::QuietFocus quiet(screen);
        screen->first->setFocus();
        screen->third->setFocus();
    }
    EXPECT_TRUE(screen->ran.isEmpty());
    // The quiet hold is over: the next move runs the steps again.
    screen->second->setFocus();
    EXPECT_EQ(screen->ran, QStringList({"arrive second"}));
}

TEST_F(BillScreenTest, AStepThatSendsTheFocusBackAndOnDoesNotRunItselfAgain)
{
    // A refusal puts the focus back into the box and a later step moves it on, all inside the step.
    int runs = 0;
    screen->onLeave(screen->first, [&] {
        ++runs;
        screen->first->setFocus();
        screen->third->setFocus();
    });
    screen->second->setFocus();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(QApplication::focusWidget(), screen->third);

    // Enter's leave() runs the same step once more, as a leave of its own.
    screen->leave(screen->first);
    EXPECT_EQ(runs, 2);
}

TEST_F(BillScreenTest, TheLinesOfTheBillBegunNowAreTheOperatorsUntilTheBillIsDropped)
{
    struct Case {
        const char *role;
        bool started, dropped;
        bool mayChange;
    };
    const Case cases[] = {
        {"User", true, false, true},   // a line of the bill being typed
        {"User", false, false, false}, // a line saved without a bill begun is a stored bill's
        {"User", true, true, false},   // the bill finished: a stored bill
        {"Admin", false, false, true}, // the administrator changes any line
    };
    for (const Case &c : cases) {
        MdlKorvane::LoginRole = QString::fromLatin1(c.role);
        screen->dropBill();
        if (c.started) screen->startBill();
        screen->inHand.add(41);
        if (c.dropped) screen->dropBill();
        EXPECT_EQ(screen->mayChangeLine(41), c.mayChange)
            << c.role << " started " << c.started << " dropped " << c.dropped;
        EXPECT_EQ(screen->mayChangeLine(42), c.mayChange && QString::fromLatin1(c.role) == "Admin");
    }
}
