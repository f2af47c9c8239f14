// The keys that leave the line (a new bill, cancel, the search) act from whatever box holds the focus on
// the wholesale and purchase screens, which share the bill screens' key handling: a box's own check on
// leaving holds Enter and Tab, never these keys.
#include "billing/frmpurchwholesale.h"
#include "purchase/purchasescreens.h"
#include "wholesale/frmsalewholesale.h"
#include "wholesale/wholesalescreens.h"
#include "support/korvanetest.h"

#include "billing/billsearchframe.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace MdlKorvane;

class BillKeysFromAnyBox : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        LoginRole = "Admin";
        LoginUser = "ravi";
        exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic')");
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company, WholeSaleRate) "
             "VALUES ('Paracetamol', '10', 20, 30, 35, 12, '3004', 'Acme Labs', 25.5)");
        exec("INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, expiry_dt, pack, qty, rate, mrp, "
             "EntryType) VALUES ('2026-03-01', 'P1', 'Acme', 'Paracetamol', 'B1', '2027-05-28', '10', 5, 20, "
             "35, 'P')");
        RestrictSaleQty = "N";
        Screens::clear();
        registerWholesaleScreens();
        registerPurchaseScreens();
    }
    void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
    void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }
    void enter(QWidget *w) { key(w, Qt::Key_Return); }
    QWidget *focus() const { return QApplication::focusWidget(); }
};

// On the wholesale screen an empty quantity box sends the focus back to itself when it is left.
TEST_F(BillKeysFromAnyBox, TheWholesaleScreensBillKeysLeaveAnEmptyQuantityBox)
{
    // A stored bill, for the search to list.
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, batch_no, qty, rate, amt, net_amt, "
         "pack, SaleKind) VALUES ('1', '2026-03-02', 'S', 'Credit', 'City Clinic', 'Paracetamol', 'B1', 1, "
         "25, "
         "25, 28, '10', 'Wholesale')");
    EntryMode = "S";
    Screens::open("FrmSaleWholeSale", OpenArgs{});
    FrmSaleWholeSale *f = FrmSaleWholeSale::existing();
    activate(f);
    auto toEmptyQuantity = [&] {
        key(f, Qt::Key_F2);
        f->List1->setFocus();
        enter(f->List1);
        type(f->Txtdt, "01/04/2026");
        enter(f->Txtdt);
        f->TxtPartySearch->selectAll();
        type(f->TxtPartySearch, "City");
        enter(f->TxtPartySearch);
        enter(f->Dc1Party);
        f->Text1->setFocus();
        f->Text1->selectAll();
        type(f->Text1, "Paracetamol");
        enter(f->Text1);
        ASSERT_EQ(focus(), f->Dc3Item);
        enter(f->Dc3Item);
        enter(f->txtdisc_per);
        enter(f->TxtBatchNo_Mannual);
        f->DcBatchNo->setBoundText("B1");
        enter(f->DcBatchNo);
        if (focus() == f->TxtExpMthYear)
            enter(f->TxtExpMthYear);
        else
            enter(f->txtcase);
        ASSERT_EQ(focus(), f->TxtMrp);
        enter(f->TxtMrp);
        ASSERT_EQ(focus(), f->txtqty);
        f->txtqty->clear();
        // Its own check: Enter keeps the focus.
        enter(f->txtqty);
        ASSERT_EQ(focus(), f->txtqty);
    };
    // F12 begins the next line at the item list, F6 and F4 take the focus out of the box; F2 begins the
    // next bill where the focus stands (the wholesale screen's new bill moves no focus), the line's boxes
    // emptied.
    const struct {
        const char *name;
        Qt::Key key;
    } keys[] = {{"F12", Qt::Key_F12}, {"F6", Qt::Key_F6}, {"F4", Qt::Key_F4}, {"F2", Qt::Key_F2}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.name);
        if (f->FrameSearch && f->FrameSearch->isVisible()) key(focus(), Qt::Key_Escape);
        toEmptyQuantity();
        f->ErrorMsg->clear();
        key(f->txtqty, k.key);
        if (k.key == Qt::Key_F12) {
            EXPECT_EQ(focus(), f->Dc3Item);
            EXPECT_TRUE(f->txtqty->text().isEmpty());
        }
        if (k.key == Qt::Key_F6) {
            EXPECT_TRUE(f->FrameSearch->isVisible()) << msg->texts().join("|").toStdString();
            EXPECT_TRUE(f->FrameSearch->isAncestorOf(focus()));
        }
        if (k.key == Qt::Key_F4) {
            EXPECT_FALSE(f->txtqty->isEnabled());
            EXPECT_NE(focus(), f->txtqty);
        }
        if (k.key == Qt::Key_F2) {
            EXPECT_TRUE(f->Dc3Item->text().isEmpty());
            EXPECT_TRUE(f->txtqty->isEnabled());
        }
        EXPECT_TRUE(f->ErrorMsg->text().isEmpty()) << f->ErrorMsg->text().toStdString();
    }
}

// On the purchase screen a rate box that is no number says so when it is left.
TEST_F(BillKeysFromAnyBox, ThePurchaseScreensBillKeysLeaveARateBoxWithoutAWord)
{
    EntryMode = "P";
    Screens::open("FrmPurchWholeSale",
                  OpenArgs{.caption = "Whole Sale Purchase", .listText = "Whole Sale Purchase"});
    FrmPurchWholeSale *f = FrmPurchWholeSale::existing();
    activate(f);
    for (Qt::Key k : {Qt::Key_F12, Qt::Key_F2, Qt::Key_F4, Qt::Key_F6}) {
        SCOPED_TRACE(int(k));
        if (f->FrameSearch && f->FrameSearch->isVisible()) key(focus(), Qt::Key_Escape);
        key(f, Qt::Key_F2);
        {
            // The clerk's click into the rate box, whatever the box before it checks.
            const BillScreen::QuietFocus quiet(f);
            f->txtrate->setFocus();
        }
        ASSERT_EQ(focus(), f->txtrate);
        f->txtrate->setText("x");
        msg->clear();
        key(f->txtrate, k);
        EXPECT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
        EXPECT_NE(focus(), f->txtrate);
    }
}
