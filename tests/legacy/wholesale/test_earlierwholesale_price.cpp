#include "earlierwholesalefixture.h"

// The earlier GST wholesale screen asks, as Whole Sale Entry does, before it stores a line whose rate with
// its tax goes above the MRP of the batch it names: Amoxil 500 batch AM1 was bought at an MRP of 112, so
// at 12 % a rate of up to 100 stays within it.
TEST_F(EarlierWholesale, ARateAboveTheBatchsMrpIsAskedAboutBeforeTheLineIsStored)
{
    exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, EntryType) "
         "VALUES ('Amoxil 500', 'AM1', 10, '10', 112, 112, '2028-06-30', '2026-03-01', 'P')");
    const QString question =
        "Rate with tax is more than the MRP of the batch (112.00). Save the line anyway?";
    open();
    header("31", "01/04/2026", "Apex");
    line("Amoxil 500", "AM1", "2", "100.01", "12");
    more("Y");
    ASSERT_EQ(msg->last(), question);
    EXPECT_EQ(msg->boxes.back().buttons, Msg::Buttons::YesNoDefaultNo);
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 0);
    EXPECT_EQ(focus(), f->txtrate);

    msg->clear();
    retype(f->txtrate, "100");
    enter(f->txtrate);
    enter(f->txtst_per);
    more("Y");
    EXPECT_FALSE(msg->saw(question)) << msg->texts().join("|").toStdString();
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale' AND batch_no = 'AM1' AND rate = 100 AND amt = 200"), 1)
        << msg->texts().join("|").toStdString();
}
