#include "billing/lineinboxes.h"
#include "billing/salequantity.h"
#include "support/korvanetest.h"

class LineInBoxesTest : public KorvaneTest
{
  protected:
    void purch(const char *item, const char *batch, double qty, const char *kind, double mrp = 40,
               const QVariant &saleRate = 38, const char *expiry = "2028-09-30")
    {
        exec("INSERT INTO purch (doc_no, dt, item_nm, batch_no, qty, pack, EntryType, MRP, salerate, "
             "expiry_dt) "
             "VALUES ('B1', '2026-04-02', ?, ?, ?, '10', ?, ?, ?, ?)",
             {item, batch, qty, kind, mrp, saleRate, expiry});
    }
    void sold(const char *item, const char *batch, double qty)
    {
        exec("INSERT INTO sale (doc_no, dt, item_nm, batch_no, qty, pack, EntryType, SaleKind) "
             "VALUES ('1', '2026-04-03', ?, ?, ?, '10', 'S', 'Retail')",
             {item, batch, qty});
    }
};

// A sale takes a batch in stock; a return any batch a bill or challan bought, sold out ones too, but never
// one that only a return to the supplier names.
TEST_F(LineInBoxesTest, ASaleTakesABatchInStockAReturnOneBoughtThoughSoldOut)
{
    purch("DOLO 650", "D1", 10, "P");
    purch("DOLO 650", "D2", 10, "P");
    purch("DOLO 650", "P9", 1, "R");
    sold("DOLO 650", "D1", 100); // ten strips of 10, in loose units
    EXPECT_EQ(LineInBoxes::batches(LineInBoxes::Takes::InStock, "DOLO 650"), QStringList{"D2"});
    QStringList forReturn = LineInBoxes::batches(LineInBoxes::Takes::Bought, "DOLO 650");
    forReturn.sort();
    EXPECT_EQ(forReturn, (QStringList{"D1", "D2"}));
    EXPECT_EQ(LineInBoxes::boughtBesides("DOLO 650", {"d2"}), QStringList{"D1"});
}

// The same medicine and batch replace the stored line; another medicine or another batch of the same one
// asks, and No keeps the stored line.
TEST_F(LineInBoxesTest, AnotherMedicineOrBatchOverAStoredLineAsksFirst)
{
    const struct Case {
        const char *item, *batch;
        bool asks;
    } cases[] = {{"NIMUCET", "N1", false},
                 {"nimucet", " n1 ", false},
                 {"NIMUCET", "N2", true},
                 {"GASTRO", "G1", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.batch);
        msg->clear();
        LineInBoxes line;
        line.showStored(7, "NIMUCET", "N1");
        EXPECT_EQ(line.replacedBy(c.item, c.batch, "Sale"), !c.asks);
        ASSERT_EQ(msg->boxes.size(), c.asks ? 1u : 0u);
        if (c.asks) EXPECT_TRUE(msg->last().contains("NIMUCET")) << msg->last().toStdString();
    }
    LineInBoxes line;
    line.showStored(7, "NIMUCET", "N1");
    msg->answer(Msg::Answer::Yes);
    EXPECT_TRUE(line.replacedBy("NIMUCET", "N2", "Sale"));
    EXPECT_EQ(msg->last(),
              "Replace the line of NIMUCET (batch N1) in this bill with NIMUCET (batch N2)? No keeps "
              "NIMUCET (batch N1) and adds NIMUCET (batch N2) as a new line.");
    line.forgetStored();
    EXPECT_TRUE(line.replacedBy("GASTRO", "G1", "Sale"));
    EXPECT_EQ(line.ownBatch("NIMUCET"), QString());
}

// A figure the medicine or its batch gave is no change; a figure typed over it, to the paisa, is.
TEST_F(LineInBoxesTest, OnlyAFigureTheOperatorTypedCountsAsTyped)
{
    LineInBoxes line;
    line.takeItem("LIVOGEN");
    line.given(LineInBoxes::Figure::Rate, 53.5714);
    EXPECT_FALSE(line.typed(LineInBoxes::Figure::Rate, 53.57));
    EXPECT_TRUE(line.typed(LineInBoxes::Figure::Rate, 53.58));
    EXPECT_FALSE(line.typed(LineInBoxes::Figure::Mrp, 0));
    EXPECT_TRUE(line.typed(LineInBoxes::Figure::Mrp, 90));
    line.takeItem("PANTOP");
    EXPECT_TRUE(line.typed(LineInBoxes::Figure::Rate, 53.57));
}

// A typed batch the shop holds brings its purchase line's figures; one it does not hold brings none.
TEST_F(LineInBoxesTest, ATypedBatchBringsItsPurchaseLine)
{
    purch("COFRIL", "S1", 5, "P", 88, 80, "2028-09-30");
    const auto held = LineInBoxes::typedBatch("COFRIL", " s1 ");
    ASSERT_TRUE(held);
    EXPECT_DOUBLE_EQ(held->mrp, 88);
    EXPECT_DOUBLE_EQ(held->retail, 80);
    EXPECT_EQ(held->expiry, QDate(2028, 9, 30));
    EXPECT_FALSE(LineInBoxes::typedBatch("COFRIL", "S9"));
    // An MRP above the batch's, to the paisa, is refused naming it; one within it, or of a batch the shop
    // never bought, is not.
    EXPECT_EQ(LineInBoxes::mrpRefusal("COFRIL", "s1", 88.01),
              "MRP can't be more than the MRP of the batch (88.00).");
    EXPECT_EQ(LineInBoxes::mrpRefusal("COFRIL", "S1", 88.004), QString());
    EXPECT_EQ(LineInBoxes::mrpRefusal("COFRIL", "S9", 500), QString());
}

TEST(SaleQuantity, AQuantityShownAsNothingIsNone)
{
    for (const double q : {0.0, -1.0, 0.0000001, 0.0004})
        EXPECT_FALSE(SaleQuantity::aboveZero(q)) << q;
    for (const double q : {0.001, 0.5, 1.0, 13.0})
        EXPECT_TRUE(SaleQuantity::aboveZero(q)) << q;
}
