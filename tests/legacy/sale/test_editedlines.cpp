#include "legacysalefixture.h"

#include "platform/ui/maskedbox.h"

#include <functional>

// A stored line brought into the boxes (picked in the grid, or the first line of a bill taken up) on the
// four earlier retail screens: what the save then stores, and what the boxes hold.
class EditedLines : public LegacySale
{
  protected:
    static constexpr const char *screens[] = {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous",
                                              "FrmRetailsale_1Previous_1"};
    void SetUp() override
    {
        LegacySale::SetUp();
        purchase("TENS", "D1", 10);
        purchase("THREES", "C1", 10);
    }
    // Bill 15 of today, stored: TENS of batch D1 and, where asked, THREES of batch C1.
    void storeBill(bool withThrees)
    {
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        QList<std::pair<const char *, const char *>> lines{{"TENS", "D1"}};
        if (withThrees) lines.append(std::pair{"THREES", "C1"});
        for (const auto &[item, batch] : lines)
            exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, doctor_nm, item_nm, batch_no, "
                 "expiry_dt, qty, rate, amt, net_amt, pack, MRP, SaleKind) VALUES ('15', ?, 'P', "
                 "'Estimate', 'RAVI', 'Self', ?, ?, '2027-05-28', 2, 5, 10, 10, '10', 30, 'Retail')",
                 {Dates::toIso(QDate::currentDate()), item, batch});
    }
    // F6 and bill 15 picked from the list, then F8 opens it for a change.
    void takeUpBill()
    {
        key(Qt::Key_F6);
        pickBill(1);
        ASSERT_EQ(text("txtdoc_no"), "15");
        key(Qt::Key_F8);
    }
    // Enter from the box with the focus until the line is worked out and More / Save asks.
    void enterToMoreSave()
    {
        for (int i = 0; i < 6 && !f->FrameSave->isVisible(); ++i)
            enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
    }
    void answer(const QString &more)
    {
        ASSERT_EQ(focused(), f->FrameSave->TxtMore);
        key(Qt::Key_Backspace);
        type(more);
        enter();
    }
};

// A line picked in the grid while another is typed brings its own batch, expiry, pack and MRP: the save
// stores the picked line with its batch, not with the batch of the line typed before.
TEST_F(EditedLines, APickedLineIsStoredWithItsOwnBatch)
{
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        storeBill(false);
        open(screen);
        takeUpBill();
        const qint64 tens =
            scalar("SELECT AutoNo FROM sale WHERE SaleKind = 'Retail' AND item_nm = 'TENS'").toLongLong();
        // THREES typed with batch C1 until More / Save asks.
        if (QString(screen) == "frmretailsale") {
            f->Dc3Item->setFocus();
            retype("THREES-3");
            enter();
        } else {
            f->TxtSaltName->setFocus();
            retype("THREES");
            enter();
            enter();
        }
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        retype("C1");
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        f->DcBatchNo->setSelectedRow(0); // C1, the one batch of THREES in stock
        enterToMoreSave();
        ASSERT_EQ(text("TxtBatchNo_Mannual"), "C1");

        clickLine(1);
        EXPECT_FALSE(f->FrameSave->isVisible());
        EXPECT_EQ(text("TxtBatchNo_Mannual"), "D1");
        EXPECT_EQ(text(f->txtpack->objectName()), "10");
        EXPECT_EQ(text("TxtMrp"), "30");
        if (f->TxtExpMthYear) EXPECT_EQ(f->TxtExpMthYear->text(), "05/2027");
        f->txtrate->setFocus();
        enterToMoreSave();
        answer("N");

        EXPECT_EQ(count("sale", "doc_no = '15' AND SaleKind = 'Retail'"), 1);
        EXPECT_EQ(count("sale",
                        "SaleKind = 'Retail' AND item_nm = 'TENS' AND batch_no = 'D1' AND expiry_dt = "
                        "'2027-05-28' AND pack = '10'"),
                  1);
        EXPECT_EQ(count("sale", "batch_no = 'C1' AND SaleKind = 'Retail'"), 0);
        if (QString(screen) == "frmretailsale_new") EXPECT_EQ(count("sale", "AutoNo = ?", {tens}), 0);
        closeScreen();
    }
}

// A line picked in the grid and changed is the line the save changes, whatever the operator touched
// between the pick and the save: leaving the bill type fills the grid again, a click on the total row
// picks no line. The bill keeps its two lines, the picked one changed.
TEST_F(EditedLines, AnEditedLineIsChangedWhateverWasTouchedBeforeTheSave)
{
    struct Case {
        const char *touched;
        std::function<void()> touch;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"the type list, Cash chosen with the mouse",
         [this] {
             QTest::mouseClick(f->List1, Qt::LeftButton);
             ASSERT_EQ(focused(), f->List1);
             f->List1->setCurrentIndex(f->List1->findText("Cash"));
         }},
        {"the type list, left by Tab",
         [this] {
             f->List1->setFocus();
             key(Qt::Key_Tab);
         }},
        {"the total row of the grid", [this] { clickLine(f->VsFlex->rows() - 1); }},
    };
    for (const char *screen : screens)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(screen) + ", " + c.touched);
            storeBill(true);
            open(screen);
            takeUpBill();
            clickLine(1);
            ASSERT_EQ(text("txtqty"), "2");
            c.touch();
            if (HasFatalFailure()) return;
            QTest::mouseClick(f->txtqty, Qt::LeftButton);
            ASSERT_EQ(focused(), f->txtqty);
            retype("3");
            enterToMoreSave();
            answer("N");

            EXPECT_EQ(count("sale", "doc_no = '15' AND SaleKind = 'Retail'"), 2);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'TENS' AND qty = 3"), 1);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'THREES' AND qty = 2"), 1);
            closeScreen();
        }
}

// "Retail Sale New": a bill moved by the bill change leaves the grid and its totals, so nothing shows
// under the number the bill no longer has.
TEST_F(EditedLines, RetailSaleNewEmptiesTheGridAfterABillChange)
{
    storeBill(true);
    open("frmretailsale_new");
    key(Qt::Key_F6);
    pickBill(1);
    ASSERT_EQ(f->VsFlex->keyOf(1), scalar("SELECT min(AutoNo) FROM sale WHERE doc_no = '15'").toLongLong());
    ASSERT_NE(f->TxtGBillAmount->text(), "");
    key(Qt::Key_F11);
    ASSERT_TRUE(f->FrBillNo->isVisible());
    f->FrBillNo->TxtNDoc_no->setText("16");
    f->FrBillNo->TxtNDt->setText(Dates::show(QDate::currentDate()));
    f->FrBillNo->Command7->click();
    ASSERT_EQ(msg->last(), "Data changed.");
    ASSERT_EQ(count("sale", "doc_no = '16' AND SaleKind = 'Retail'"), 2);
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_EQ(f->TxtGBillAmount->text(), "");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "");
}

// Add New, by its button (or its Alt+A), starts the new bill as F2 does, the line typed so far gone with the
// bill; a bill taken up with F6 or the Search button (Alt+R) shows its first line with nothing of the dropped
// one.
TEST_F(EditedLines, ANewOrLoadedBillLeavesNothingOfTheLineTypedBefore)
{
    using S = LegacyRetailSale;
    struct Route {
        const char *name;
        bool loads;
        QPushButton *S::*button; // the button the route presses, if any
        std::function<void()> take;
    };
    const Route routes[] = {
        {"F2", false, nullptr, [this] { key(Qt::Key_F2); }},
        {"Add New", false, &S::cmdadd, [this] { f->cmdadd->click(); }},
        {"F6", true, nullptr, [this] { key(Qt::Key_F6); }},
        {"Search", true, &S::cmdsearch, [this] { f->cmdsearch->click(); }},
    };
    for (const char *screen : screens)
        for (const Route &r : routes) {
            SCOPED_TRACE(std::string(screen) + ", " + r.name);
            storeBill(false);
            exec("UPDATE sale SET pack = '1X10', MRP = 45 WHERE doc_no = '15'");
            open(screen);
            headerToDiscount();
            ASSERT_EQ(focused(), f->TxtDisc_per);
            retype("0");
            enter();
            lineToMoreSave("THREES", "3");
            ASSERT_TRUE(f->FrameSave->isVisible());
            ASSERT_NE(text("txtqty"), "");
            // The screens that switch their buttons for a bill being entered leave these buttons off.
            if (r.button && !(f->*r.button)->isEnabled()) {
                closeScreen();
                continue;
            }
            r.take();
            EXPECT_FALSE(f->FrameSave->isVisible());
            if (r.loads) {
                ASSERT_TRUE(f->FrameSearch->isVisible());
                pickBill(1);
                ASSERT_EQ(text("txtdoc_no"), "15");
                EXPECT_EQ(text("txtqty"), "2");
                EXPECT_EQ(text("TxtBatchNo_Mannual"), "D1");
                EXPECT_EQ(text(f->txtpack->objectName()), "1X10");
                EXPECT_EQ(text("TxtMrp"), "45");
            } else {
                EXPECT_EQ(text("txtqty"), "");
                EXPECT_EQ(text("txtrate"), "");
                EXPECT_EQ(text("TxtMrp"), "");
                EXPECT_EQ(f->Dc3Item->text(), "");
                EXPECT_NE(text("txtdoc_no"), "");
            }
            closeScreen();
        }
}
