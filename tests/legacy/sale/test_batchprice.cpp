#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"

// The earlier counters sell a chosen batch at its own price, as the counter does: the sale rate its
// purchase line stores where that is above 0 and within its MRP, else its MRP; these screens add the tax on
// top of the rate, so the rate is that price less the tax it holds (5 % on the oldest screen, of the
// value-added-tax era; 12 % on the others). TENS is in the master at 25 under an MRP of 30; its batch T1 was
// bought at an MRP of 33.60.
class EarlierBatchPrice : public LegacySale
{
  protected:
    void buy(const QVariant &saleRate)
    {
        exec("DELETE FROM purch");
        exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, EntryType) "
             "VALUES ('TENS', 'T1', 10, '10', 33.6, ?, '2027-05-28', '2025-01-01', 'P')",
             {saleRate});
    }
    // The screen opened afresh, a bill started and one unit of TENS entered up to More / Save.
    void oneUnit(const QString &screen)
    {
        closeScreen();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open(screen);
        headerToDiscount();
        enter();
        lineToMoreSave("TENS", "10");
    }
    static bool oldest(const QString &screen) { return screen == "frmretailsale"; }
};

const char *const EarlierScreens[] = {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous",
                                      "FrmRetailsale_1Previous_1"};

TEST_F(EarlierBatchPrice, EveryEarlierScreenStartsABatchAtItsOwnPriceLessTheTaxItAdds)
{
    const struct Case {
        QVariant saleRate;
        const char *why;
        const char *oldestRate, *rate; // 5 % and 12 % taken out
    } cases[] = {
        {QVariant(), "no sale rate: its MRP", "32", "30"},
        {0.0, "a sale rate of 0: its MRP", "32", "30"},
        {28.0, "its sale rate", "26.67", "25"},
        {40.0, "a sale rate above its MRP: its MRP", "32", "30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        buy(c.saleRate);
        for (const char *screen : EarlierScreens) {
            SCOPED_TRACE(screen);
            oneUnit(screen);
            ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
            const QString rate = oldest(screen) ? c.oldestRate : c.rate;
            EXPECT_EQ(f->txtrate->text().toStdString(), rate.toStdString());
            EXPECT_EQ(f->TxtMrp->text().toStdString(), "33.6");
            key(Qt::Key_Escape);
            EXPECT_EQ(count("sale",
                            "SaleKind = 'Retail' AND item_nm = 'TENS' AND batch_no = 'T1' AND rate = ?",
                            {rate.toDouble()}),
                      1)
                << msg->texts().join("|").toStdString();
        }
    }
}

// A rate typed above the batch's MRP less the tax the line adds is refused with the MRP named, at the rate
// box and at the save; one within it is stored.
TEST_F(EarlierBatchPrice, ARateWhosePriceWithTaxIsAboveTheBatchsMrpIsRefused)
{
    buy(QVariant());
    const QString refusal = "Rate with tax can't be more than the MRP of the batch (33.60).";
    for (const char *screen : EarlierScreens) {
        SCOPED_TRACE(screen);
        oneUnit(screen);
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        // Ctrl+R takes the rate box; the oldest screen has no such key, its rate box is clicked.
        if (oldest(screen))
            QTest::mouseClick(f->txtrate, Qt::LeftButton);
        else
            key(Qt::Key_R, Qt::ControlModifier);
        ASSERT_EQ(focused(), f->txtrate);
        retype("33"); // 36.96 with 12 %, 34.65 with 5 %
        msg->clear();
        enter();
        EXPECT_EQ(msg->texts(), QStringList{refusal});
        EXPECT_EQ(focused(), f->txtrate);
        key(Qt::Key_F3);
        EXPECT_EQ(msg->last(), refusal);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);

        retype("29");
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        ASSERT_EQ(focused(), f->FrameSave->TxtMore);
        key(Qt::Key_Escape);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND batch_no = 'T1' AND rate = 29"), 1)
            << msg->texts().join("|").toStdString();
    }
}
