#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"

// X on the "More / Save " box of the earlier retail screens closes it unanswered and hands the focus back
// to the line's box that asked (the rate box, or the quantity box where the quantity ends the line). From
// there the operator moves about the line: leaving that box over the same line asks no more; Enter in it
// asks again, and so does leaving it after a value of the line changed.
class LegacyMoreSave : public LegacySale
{
  protected:
    void SetUp() override
    {
        LegacySale::SetUp();
        purchase("TENS", "T1", 10);
    }
    QString billNo; // the bill being entered, as its box shows it
};

TEST_F(LegacyMoreSave, AfterXLeavingTheLineBoxAsksNoMoreAndEnterOrAChangedValueAsksAgain)
{
    struct Case {
        const char *screen;
        const char *asks;    // the line box that asks More / Save
        const char *changed; // typed over that box's value after the second X
        const char *column;  // the stored line's column holding it
        double stored;       // as stored: packs sold are stored as the units they hold
    };
    const Case cases[] = {
        {"frmretailsale", "txtrate", "20", "rate", 20},
        {"frmretailsale_new", "txtrate", "20", "rate", 20},
        {"frmretailsale_1Previous", "txtqty", "2", "qty", 20},
        {"FrmRetailsale_1Previous_1", "txtqty", "2", "qty", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        open(c.screen);
        headerToDiscount();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        retype("0");
        enter();
        lineToMoreSave("TENS", "10");
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        auto *asks = child<QLineEdit>(c.asks);
        ASSERT_TRUE(asks);

        // X: back in the box that asked. Leaving it for another line box asks nothing.
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        ASSERT_EQ(focused(), asks);
        QTest::mouseClick(f->TxtBatchNo_Mannual, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        EXPECT_EQ(focused(), f->TxtBatchNo_Mannual);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);

        // Enter in the box asks again over the same line.
        QTest::mouseClick(asks, Qt::LeftButton);
        ASSERT_EQ(focused(), asks);
        EXPECT_FALSE(f->FrameSave->isVisible());
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        EXPECT_EQ(focused(), f->FrameSave->TxtMore);

        // After X again, a changed value asks as its box is left, and the line stored holds it.
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        ASSERT_EQ(focused(), asks);
        retype(c.changed);
        QTest::mouseClick(f->TxtBatchNo_Mannual, Qt::LeftButton);
        ASSERT_TRUE(f->FrameSave->isVisible());
        EXPECT_EQ(focused(), f->FrameSave->TxtMore);
        key(Qt::Key_Backspace);
        type("Y");
        enter();
        ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
        EXPECT_DOUBLE_EQ(
            scalar(QString("SELECT %1 FROM sale WHERE SaleKind = 'Retail'").arg(c.column)).toDouble(),
            c.stored);
        closeScreen();
    }
}

// A line that More / Save asks for and that the operator then drops, by F2 for a new bill, F4 to cancel or F6
// for the bill search, takes the box with it on every earlier retail screen, and nothing is stored.
TEST_F(LegacyMoreSave, TheBoxGoesWithTheLineItAskedFor)
{
    for (const char *screen :
         {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous", "FrmRetailsale_1Previous_1"})
        for (const Qt::Key drop : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F6}) {
            SCOPED_TRACE(std::string(screen) + " " + QKeySequence(drop).toString().toStdString());
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
            open(screen);
            headerToDiscount();
            retype("0");
            enter();
            lineToMoreSave("TENS", "10");
            ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
            key(drop);
            EXPECT_FALSE(f->FrameSave->isVisible());
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
            closeScreen();
        }
}

// Every way a line or bill leaves the earlier retail screens takes the More / Save box that asked for the
// typed line with it: the save that finishes the bill, the delete, the buttons (their Alt letters press
// them), the Ctrl repeats of the keys, a line picked in the grid, the bill a search takes up and the bill
// change. Enter then stores nothing and says nothing. Where the key drops nothing (F7 on the oldest screen
// with no line picked) the box rightly stays.
TEST_F(LegacyMoreSave, EveryRouteThatDropsTheLineOrBillTakesTheBox)
{
    using Route = std::function<void()>;
    auto press = [this](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [this, k, m] { key(k, m); };
    };
    auto click = [this](QPushButton *LegacyRetailSale::*button) {
        return [this, button] { (f->*button)->click(); };
    };
    // The search opened, the line's box entered again, so that the box asks while a bill is taken up.
    const Route searchLoad = [this] {
        key(Qt::Key_F6);
        QLineEdit *asks = f->variant().quantityEndsLine ? f->txtqty : f->txtrate;
        QTest::mouseClick(asks, Qt::LeftButton);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible()) << "asked again while the search is open";
        FlexGrid *list = f->FrameSearch->VsSearch;
        for (int r = 1; r < list->rows(); ++r)
            if (list->textMatrix(r, 1) == billNo) return pickBill(r);
        FAIL() << "the bill is not listed";
    };
    auto change = [this](int k, Qt::KeyboardModifiers m) {
        return [this, k, m] {
            const QString day = text("Txtdt");
            key(k, m);
            ASSERT_TRUE(f->FrBillNo->isVisible());
            f->FrBillNo->TxtNDoc_no->setText("15");
            f->FrBillNo->TxtNDt->setText(day);
            f->FrBillNo->Command7->click(); // Yes to the question
            ASSERT_EQ(count("sale", "doc_no = '15' AND SaleKind = 'Retail'"), 1);
        };
    };
    enum Where { Every, CtrlLetters, BillChange, WhileEnabled };
    struct Case {
        const char *route;
        Where where;
        Route take;
        QPushButton *LegacyRetailSale::*button = nullptr; // the button, for a route that is one
        bool dropsNothingOnOldest = false;
    };
    using S = LegacyRetailSale;
    const Case cases[] = {
        {"F3", Every, press(Qt::Key_F3)},
        {"Ctrl+S", CtrlLetters, press(Qt::Key_S, Qt::ControlModifier)},
        {"F7", Every, press(Qt::Key_F7), nullptr, true},
        {"Ctrl+D", CtrlLetters, press(Qt::Key_D, Qt::ControlModifier)},
        {"Ctrl+A", CtrlLetters, press(Qt::Key_A, Qt::ControlModifier)},
        {"Ctrl+C", CtrlLetters, press(Qt::Key_C, Qt::ControlModifier)},
        {"Ctrl+H", CtrlLetters, press(Qt::Key_H, Qt::ControlModifier)},
        {"Add New", WhileEnabled, click(&S::cmdadd), &S::cmdadd},
        {"Cancel", WhileEnabled, click(&S::cmdcan), &S::cmdcan},
        {"Search", WhileEnabled, click(&S::cmdsearch), &S::cmdsearch},
        {"grid line", Every, [this] { clickLine(1); }},
        {"search and load", Every, searchLoad},
        {"F11", BillChange, change(Qt::Key_F11, Qt::NoModifier)},
        {"Ctrl+B", BillChange, change(Qt::Key_B, Qt::ControlModifier)},
    };
    for (const char *screen :
         {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous", "FrmRetailsale_1Previous_1"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(screen) + " " + c.route);
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
            open(screen);
            const LegacySaleVariant &v = f->variant();
            if ((c.where == CtrlLetters && !v.ctrlLetters) ||
                (c.where == BillChange && v.f11 != LegacySaleVariant::F11::ChangeBill)) {
                closeScreen();
                continue;
            }
            headerToDiscount();
            retype("0");
            enter();
            // One line stored into the bill, the next one typed up to the box.
            lineToMoreSave("TENS", "10");
            enter();
            ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
            billNo = text("txtdoc_no");
            retype(QString()); // the search box keeps the last medicine's name: typed over
            lineToMoreSave("TENS", "10");
            ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
            // A button that is off while a bill is entered is no route on that screen.
            if (c.where == WhileEnabled && !(f->*c.button)->isEnabled()) {
                closeScreen();
                continue;
            }

            c.take();
            if (HasFatalFailure()) return;
            if (c.dropsNothingOnOldest && screen == std::string("frmretailsale")) {
                EXPECT_TRUE(f->FrameSave->isVisible()) << "no line picked: F7 deleted nothing";
                closeScreen();
                continue;
            }
            EXPECT_FALSE(f->FrameSave->isVisible());
            const int stored = count("sale", "SaleKind = 'Retail'");
            msg->clear();
            enter();
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), stored);
            EXPECT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
            closeScreen();
        }
}
