#include "billing/billscreen.h"
#include "billing/billchangeframe.h"
#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "support/korvanetest.h"

#include "core/dates.h"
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
    explicit ThreeBoxes(int frames = BillScreenConfig().frames) : BillScreen(config(frames), nullptr)
    {
        auto *l = new QVBoxLayout(this);
        for (QLineEdit **box : {&first, &second, &third}) {
            *box = new QLineEdit(this);
            l->addWidget(*box);
        }
        onLeave(first, [this] { ran << "leave first"; });
        onArrive(second, [this] { ran << "arrive second"; });
    }
    static BillScreenConfig config(int frames)
    {
        BillScreenConfig c;
        c.objectName = QStringLiteral("ThreeBoxes");
        c.plan = BillPlan::purchase();
        c.frames = frames;
        return c;
    }
    using BillScreen::allowedInto;
    using BillScreen::dropBill;
    using BillScreen::inHand;
    using BillScreen::leave;
    using BillScreen::makeFrames;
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

// A line saved into a bill: a bill without stored lines is new and anyone's, and so is the bill being
// entered now; a bill holding a line that is not in hand (finished, loaded, or typed under its number
// by chance) is a stored bill, which only the administrator adds to. The refusal is said.
TEST_F(BillScreenTest, ALineGoesIntoANewBillOrTheBillInHandButIntoAStoredBillOnlyForTheAdministrator)
{
    const QDate day(2026, 4, 1);
    auto stored = [this, &day](const QString &docNo) {
        exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, item_nm, qty, rate, amt, net_amt) "
             "VALUES (?, ?, 'Acme', 'P', 'Crocin', 1, 10.04, 10.04, 11.24)",
             {docNo, Dates::toIso(day)});
        return scalar("SELECT max(AutoNo) FROM purch").toLongLong();
    };
    const qint64 storedLine = stored("S-1");
    stored("S-1");
    screen->startBill();
    screen->inHand.add(stored("H-1"));

    const QString refusal = "Only the administrator can change a saved bill.";
    struct Case {
        const char *what, *role, *docNo;
        QDate dt;
        const char *party;
        qint64 replacing;
        bool allowed;
    } cases[] = {
        {"a new bill", "User", "N-1", day, "Acme", 0, true},
        {"the bill in hand", "User", "H-1", day, "Acme", 0, true},
        {"a stored bill", "User", "S-1", day, "Acme", 0, false},
        {"another supplier's bill of that number", "User", "S-1", day, "Zeta", 0, true},
        {"a bill without a date", "User", "S-1", QDate(), "Acme", 0, true},
        {"the bill in hand over a stored bill's line", "User", "H-1", day, "Acme", storedLine, false},
        {"a stored bill, by the administrator", "Admin", "S-1", day, "Acme", storedLine, true},
    };
    for (const Case &c : cases) {
        MdlKorvane::LoginRole = QString::fromLatin1(c.role);
        msg->clear();
        EXPECT_EQ(screen->allowedInto({c.docNo, c.dt, c.party, "P"}, c.replacing, "Purchase"), c.allowed)
            << c.what;
        EXPECT_EQ(msg->texts(), c.allowed ? QStringList() : QStringList{refusal}) << c.what;
    }
}

TEST_F(BillScreenTest, AScreenHasThePopUpFramesItsConfigurationNamesAndNoOther)
{
    using C = BillScreenConfig;
    struct Case {
        int configured;
        int asked;
        bool save, search, change;
    };
    const Case cases[] = {
        {C::SearchFrame | C::BillChangeFrame | C::MoreSaveFrame, ~0, true, true, true},
        {C::SearchFrame | C::MoreSaveFrame, ~0, true, true, false},
        {C::SearchFrame, ~0, false, true, false},
        // A screen that makes its frames one at a time gets each only where its configuration has it.
        {C::SearchFrame | C::MoreSaveFrame, C::BillChangeFrame, false, false, false},
        {C::SearchFrame | C::MoreSaveFrame, C::MoreSaveFrame, true, false, false},
    };
    for (const Case &c : cases) {
        ThreeBoxes s(c.configured);
        s.makeFrames(c.asked);
        SCOPED_TRACE(testing::Message() << "configured " << c.configured << ", asked " << c.asked);
        EXPECT_EQ(s.findChild<MoreSaveFrame *>() != nullptr, c.save);
        EXPECT_EQ(s.findChild<BillSearchFrame *>() != nullptr, c.search);
        EXPECT_EQ(s.findChild<BillChangeFrame *>() != nullptr, c.change);
    }
}
