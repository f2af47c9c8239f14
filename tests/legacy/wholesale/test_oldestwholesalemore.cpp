// The oldest wholesale screen's "Add More in Same Bill" frame goes with the line it asks about.
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"

#include "billing/billsearchframe.h"
#include "platform/ui/flexgrid.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <functional>

// Whatever takes the line the frame asks about (a new bill, the F3 save that finishes the bill, the picked
// line deleted, the bill search, a stored line picked from the grid or a stored bill taken up into the
// boxes) takes the frame too: the Enter that follows stores nothing and says nothing, where the frame's
// button would store the line in the boxes once more (the finished bill's last line, the picked or loaded
// stored line) or refuse an emptied one.
TEST_F(OldestWholesaleTest, AddMoreGoesWithTheLineItAskedFor)
{
    struct Case {
        const char *route;
        std::function<void()> take;
        bool pickFirst = false;   // a line of the bill picked from the grid before the line is typed
        bool searchFirst = false; // the bill search open while the line is typed
    };
    const Case cases[] = {
        {"F2", [this] { key(Qt::Key_F2); }},
        {"Shift+F2", [this] { key(Qt::Key_F2, Qt::ShiftModifier); }},
        {"F3",
         [this] {
             msg->answer(Msg::Answer::No); // "Print Bill?"
             key(Qt::Key_F3);
         }},
        {"F5", [this] { key(Qt::Key_F5); }, true},
        {"F6", [this] { key(Qt::Key_F6); }},
        {"grid click", [this] { clickLine(1); }},
        {"bill taken up",
         [this] {
             f->FrameSearch->VsSearch->setHighlightRow(1);
             enter(f->FrameSearch->VsSearch);
         },
         false, true},
    };
    const auto lines = [this] {
        return scalar("SELECT group_concat(autono || ':' || item_nm || ':' || qty, ',') FROM WholeSale")
            .toString();
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        exec("DELETE FROM WholeSale");
        if (f->FrameSearch->isVisible()) key(Qt::Key_Escape);
        // Bill 1 with a stored line of 2 strips, open for more; then a line of 3 strips asked about.
        header("10032026", "City");
        line("Crocin", "2", "B1");
        enter(f->CmdMore);
        ASSERT_EQ(count("WholeSale"), 1);
        if (c.pickFirst) clickLine(1);
        if (c.searchFirst) {
            key(Qt::Key_F6);
            ASSERT_TRUE(f->FrameSearch->isVisible());
            header("11032026", "Sun");
        }
        line("Paracetamol", "3");
        ASSERT_TRUE(f->FrMore->isVisible());

        c.take();
        EXPECT_FALSE(f->FrMore->isVisible());
        const QString stored = lines();
        msg->clear();
        // The operator's next Enter: on the frame's button if it still asks, else wherever the focus is.
        QWidget *next = f->FrMore->isVisible() ? f->CmdMore : focus();
        enter(next ? next : f);
        EXPECT_EQ(lines(), stored);
        EXPECT_EQ(msg->texts(), QStringList{});
    }
}
