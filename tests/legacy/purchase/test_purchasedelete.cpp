// F7 on the screens of the purchase design, the live purchase screen and its earlier copy, deletes the
// line the boxes hold: a click on the grid's total row after the line was picked leaves that line to go,
// not nothing (and the boxes emptied over a line still stored).
#include "legacy/purchase/frmpurchwholesale081017.h"
#include "legacy/purchase/legacypurchasescreens.h"
#include "support/korvanetest.h"

#include "billing/billsearchframe.h"
#include "billing/frmpurchwholesale.h"
#include "core/mdlkorvane.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/formbase.h"
#include "platform/ui/screens.h"
#include "purchase/purchasescreens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace
{
class PurchaseDelete : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per) VALUES "
             "('Crocin', '10', 10, 12, 14, 5), ('Dolo 650', '15', 20, 25, 28, 12)");
        Screens::clear();
        registerPurchaseScreens();
        registerLegacyPurchaseScreens();
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Screens::clear();
        KorvaneTest::TearDown();
    }
    // A stored bill of two lines: Crocin 100.352, Dolo 650 50.00; 150 in whole rupees.
    void storeBill()
    {
        exec("DELETE FROM purch");
        for (const auto &[item, qty, rate, tax] :
             {std::tuple{"Crocin", 10, 8.96, 12.0}, std::tuple{"Dolo 650", 2, 25.0, 0.0}})
            exec(
                "INSERT INTO purch (doc_no, dt, emp_id, EntryType, DocType, type, item_nm, pack, batch_no, "
                "expiry_dt, qty, rate, amt, disc_per, disc_amt, st_per, st_amt, net_amt) VALUES "
                "('D-1', '2026-04-01', 'Acme Pharma', 'P', 'B', 'Credit', ?, '10', 'B1', '2027-03-28', ?, ?, "
                "?, 0, 0, ?, ?, 150)",
                {item, qty, rate, qty * rate, tax, qty * rate * tax / 100});
    }
    static void clickRow(FlexGrid *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, 3)).center());
    }
};

TEST_F(PurchaseDelete, F7DeletesTheLineTheBoxesHold)
{
    const struct {
        const char *screen;
        std::function<FrmPurchWholeSale *()> open;
    } screens[] = {
        {"the purchase screen",
         [] {
             Screens::open("FrmPurchWholeSale",
                           OpenArgs{.caption = "Whole Sale Purchase", .listText = "Whole Sale Purchase"});
             return FrmPurchWholeSale::existing();
         }},
        {"the earlier purchase screen",
         [] {
             Screens::open("FrmPurchWholeSale081017", OpenArgs{});
             return FrmPurchWholeSale081017::existing();
         }},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.screen);
        storeBill();
        MdlKorvane::EntryMode = "P";
        FrmPurchWholeSale *f = s.open();
        activate(f);
        QTest::keyClick(f, Qt::Key_F6);
        ASSERT_EQ(f->FrameSearch->VsSearch->rows(), 2);
        emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
        ASSERT_EQ(f->VsFlex->textMatrix(1, 3), "Crocin");
        clickRow(f->VsFlex, 1);
        ASSERT_EQ(f->txtqty->text(), "10");
        // The total row names no line: the boxes keep the Crocin line.
        clickRow(f->VsFlex, f->VsFlex->rows() - 1);
        ASSERT_EQ(f->txtqty->text(), "10");

        msg->clear();
        msg->answer(Msg::Answer::Yes);
        QTest::keyClick(f, Qt::Key_F7);
        EXPECT_EQ(msg->texts(), QStringList{"Are you sure want to Delete"});
        EXPECT_EQ(count("purch", "item_nm = 'Crocin'"), 0);
        EXPECT_EQ(count("purch", "item_nm = 'Dolo 650' AND net_amt = 50"), 1);
        EXPECT_TRUE(f->txtqty->text().isEmpty());

        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace
