#include "legacysalefixture.h"

#include "billing/stockmovements.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "reports/stock/frmsearchstock_1.h"
#include "reports/stock/registerstockreports.h"

#include <QSqlQuery>

// The two earlier screens that sell by the pack until F11 switches them to loose units: whatever unit a
// line is sold in, the shop's stock falls by the tablets it takes away.
class SaleUnits : public LegacySale
{
  protected:
    void SetUp() override
    {
        LegacySale::SetUp();
        // Five strips of ten in one batch: fifty tablets.
        exec("INSERT INTO item (item_nm, pack, s_rate, p_rate, MRP, vat_per, vatpercentage, myitem) "
             "VALUES ('DOLO', '10', 25, 20, 30, 12, 5, 'Y')");
        purchase("DOLO", "D1", 5);
        registerStockReportScreens();
    }

    // A bill of one line of DOLO from its batch, the More / Save box answered `more`.
    void sell(const QString &screen, bool loose, const QString &qty, const QString &more)
    {
        open(screen);
        key(Qt::Key_F2);
        if (loose) {
            key(Qt::Key_F11); // after F2 the first F11 gives packs, the second loose units
            key(Qt::Key_F11);
        }
        ASSERT_EQ(focused(), f->List1);
        enter();
        ASSERT_EQ(focused(), f->DcDoctor);
        enter();
        if (screen == "frmretailsale") {
            enter();
            ASSERT_EQ(focused(), f->TxtDisc_per);
            enter();
            ASSERT_EQ(focused(), f->Dc3Item);
            type("DOLO-10");
        } else {
            ASSERT_EQ(focused(), f->Dc1Party);
            retype("RAVI");
            enter();
            ASSERT_EQ(focused(), f->TxtDisc_per);
            enter();
            ASSERT_EQ(focused(), f->TxtSaltName);
            type("DOLO");
            enter();
            ASSERT_EQ(focused(), f->Dc3Item);
        }
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        f->DcBatchNo->setSelectedRow(0);
        enter();
        if (focused() == f->TxtExpiryDate) enter();
        ASSERT_EQ(focused(), f->txtqty);
        type(qty);
        enter();
        walkToSave();
        answer(more);
    }
    // From the quantity on to the More / Save box: the oldest screen passes the MRP, tax and rate boxes.
    void walkToSave()
    {
        if (f->objectName() != "frmretailsale") return;
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        enter();
        ASSERT_EQ(focused(), f->txtrate);
        enter();
    }
    void answer(const QString &more)
    {
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Backspace);
        type(more);
        enter();
    }
    // The stock search as the counter reads it: the medicine typed, Enter, Enter.
    QString stockSearch()
    {
        Screens::open("FrmSearchStock_1");
        FrmSearchStock_1 *s = FrmSearchStock_1::instance();
        activate(s);
        s->TxtSaltName->setFocus();
        s->TxtSaltName->clear();
        QTest::keyClicks(s->TxtSaltName, "DOLO");
        QTest::keyClick(s->TxtSaltName, Qt::Key_Return);
        QTest::keyClick(s->Dc3Item, Qt::Key_Return);
        const QString shown = s->lblStock->text();
        s->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown;
    }
    double storedQty() { return scalar("SELECT qty FROM sale WHERE SaleKind = 'Retail'").toDouble(); }
};

TEST_F(SaleUnits, PacksAndLooseUnitsSoldTakeTheirTabletsOffTheStock)
{
    struct Case {
        const char *screen;
        bool loose;
        const char *qty;
        double stored; // loose units
        const char *stock;
    };
    const Case cases[] = {
        {"frmretailsale", false, "2", 20, "30"},
        {"frmretailsale", true, "3", 3, "47"},
        {"frmretailsale_1Previous", false, "2", 20, "30"},
        {"frmretailsale_1Previous", true, "3", 3, "47"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.loose ? " loose " : " packs ") + c.qty);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        ASSERT_EQ(stockSearch(), "50");
        sell(c.screen, c.loose, c.qty, "N");
        EXPECT_TRUE(msg->saw("Entry Saved."));
        EXPECT_DOUBLE_EQ(storedQty(), c.stored);
        // Two strips are priced as two strips, three tablets as three tenths of one.
        QSqlQuery q = Sql::exec("SELECT amt, rate FROM sale WHERE SaleKind = 'Retail'");
        ASSERT_TRUE(q.next());
        EXPECT_NEAR(q.value(0).toDouble(), q.value(1).toDouble() * c.stored / 10, 1e-9);
        EXPECT_EQ(stockSearch(), c.stock);
        EXPECT_EQ(StockMovements::ofItem("DOLO").toDouble(), QString(c.stock).toDouble());
        EXPECT_EQ(StockMovements::ofBatch("DOLO", "D1").toDouble(), QString(c.stock).toDouble());
        closeScreen();
    }
}

TEST_F(SaleUnits, AStripLinePickedAgainShowsItsTabletsAndIsSavedAsItWas)
{
    for (const char *screen : {"frmretailsale", "frmretailsale_1Previous"}) {
        SCOPED_TRACE(screen);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        sell(screen, false, "2", "Y");
        ASSERT_DOUBLE_EQ(storedQty(), 20);
        const double amount = scalar("SELECT amt FROM sale WHERE SaleKind = 'Retail'").toDouble();
        // The line picked in the grid: twenty loose tablets, the unit shown with it.
        clickLine(1);
        EXPECT_EQ(text("txtqty"), "20");
        EXPECT_EQ(f->SaleUnit, "Loose");
        EXPECT_EQ(f->lblFieldLabel[34]->text(), "Loose");
        // Walked through again and saved: still twenty tablets at the same amount, never twenty strips.
        f->txtqty->setFocus();
        enter();
        walkToSave();
        answer("N");
        EXPECT_DOUBLE_EQ(storedQty(), 20);
        EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM sale WHERE SaleKind = 'Retail'").toDouble(), amount);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
        EXPECT_EQ(stockSearch(), "30");
        closeScreen();
    }
}
