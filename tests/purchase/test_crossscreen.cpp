// A purchase gives the retail counter a batch to sell from.
#include "billing/billline.h"
#include "billing/purchasestore.h"
#include "billing/salestock.h"
#include "support/korvanetest.h"

#include "core/dates.h"

class PurchaseToCounter : public KorvaneTest {};

TEST_F(PurchaseToCounter, PurchasedBatchShowsInTheRetailBatchListWithItsStock)
{
    exec("INSERT INTO item (item_nm, pack, vat_per, MyItem) VALUES ('Crocin 500', '10', 12, 'N')");
    BillLine l;
    // Bought yesterday, so the stock is there before today's sale.
    l.dt = QDate::currentDate().addDays(-1);
    l.docNo = "INV-7";
    l.type = "Credit";
    l.party = "Sun Pharma";
    l.item = "Crocin 500";
    l.qty = 10;
    l.deal = 2;
    l.rate = 25.5;
    l.amt = 255;
    l.batchNo = "CR12";
    l.expiry = QDate(2027, 3, 28);
    l.entryType = "P";
    l.docType = "B";
    l.pack = "10";
    l.lrDt = Dates::blankTransportDate();
    PurchaseStore().saveLine(l, 0);

    // 10 packs of 10 were bought and 2 more free; 15 loose units were sold.
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, batch_no, pack, qty, SaleKind) "
         "VALUES ('1', ?, 'P', 'Cash', 'Crocin 500', 'CR12', '10', 15, 'Retail')",
         {Dates::toIso(QDate::currentDate())});

    // The batch list is worked out from the purchase line and the sale row together, so both must
    // be stored before this call.
    QSqlQuery batches = SaleStock::batchesInStock("Crocin 500");
    ASSERT_TRUE(batches.next());
    EXPECT_EQ(batches.value("batch_no").toString(), "CR12");
    // 10 bought and 2 free packs make 12 x 10 = 120 loose units, and 120 - 15 = 105. The padding
    // inside the text is collapsed first, so column widths do not matter.
    EXPECT_EQ(batches.value("disp").toString().simplified(), "CR12# 105");
    // The sale must lower the batch's stock, not add a second row.
    EXPECT_FALSE(batches.next());
}
