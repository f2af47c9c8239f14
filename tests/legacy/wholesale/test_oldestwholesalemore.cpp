// The oldest wholesale screen's "Add More in Same Bill" frame goes with the line it asks about.
#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"

#include "billing/billsearchframe.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"

#include <QGroupBox>
#include <QLineEdit>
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
        line("Paracetamol", "3", "P7");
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

// A finished bill takes its line off the screen: F3 again, or Enter, stores nothing, where the line left in
// the boxes was stored a second time into the finished bill (its total doubled, without a word). A stored
// bill taken up into the boxes is no new line either: F3 on it unchanged stores no copy.
TEST_F(OldestWholesaleTest, FinishedLineIsNotStoredAgain)
{
    struct Case {
        const char *route;
        std::function<void()> finish;
        QString said; // what the second F3 says
    };
    const Case cases[] = {
        {"F3",
         [this] {
             msg->answer(Msg::Answer::No); // "Print Bill?"
             key(Qt::Key_F3);
         },
         "Please enter proper values."},
        {"Escape",
         [this] {
             msg->answer(Msg::Answer::No);
             key(Qt::Key_Escape);
         },
         "Please enter proper values."},
        {"stored bill taken up",
         [this] {
             msg->answer(Msg::Answer::No);
             key(Qt::Key_F3);
             loadFromSearch();
             ASSERT_EQ(f->DC3ITEM->text(), "Dolo");
         },
         "This line is already stored."},
    };
    const auto bill = [this] {
        return scalar("SELECT count(*) || '|' || group_concat(net_amt) FROM WholeSale WHERE doc_no = '1'")
            .toString();
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        exec("DELETE FROM WholeSale");
        // Two strips of 10 at 25 without tax: a bill of 50.
        header("10032026", "City");
        line("Dolo", "2", "D1");
        ASSERT_TRUE(f->FrMore->isVisible());
        c.finish();
        ASSERT_EQ(bill(), "1|50");
        if (c.said.startsWith("Please")) {
            EXPECT_FALSE(f->FrMore->isVisible());
            for (QLineEdit *box : {f->txtqty, f->TxtBatchNo_Mannual, f->txtrate, f->txtamt, f->txtnet_amt})
                EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
            EXPECT_EQ(f->DC3ITEM->text(), "");
            // The bill stays on the screen for F4.
            EXPECT_EQ(f->txtdoc_no->text(), "1");
            EXPECT_EQ(f->TxtGBillAmount->text(), "50");
        }
        msg->clear();
        msg->answer(Msg::Answer::No); // a "Print Bill?" the second F3 must not ask
        key(Qt::Key_F3);
        enter(focus() ? focus() : f);
        EXPECT_EQ(bill(), "1|50");
        EXPECT_EQ(msg->texts(), QStringList{c.said});
    }
}
