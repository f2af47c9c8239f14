#include "legacysalefixture.h"

#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"

#include <QGroupBox>

namespace
{

struct Screen {
    const char *name;
    bool startsInPacks; // F11 is needed to sell loose units
};
const Screen secondGeneration[] = {{"frmretailsale_1Previous", true}, {"FrmRetailsale_1Previous_1", false}};

} // namespace

class SecondGeneration : public LegacySale
{
  protected:
    // F2 and the header walked with Enter: type, doctor, buyer, discount per cent.
    void startBill(const QString &buyer, const QString &discount)
    {
        key(Qt::Key_F2);
        ASSERT_EQ(focused(), f->List1);
        enter();
        ASSERT_EQ(focused(), f->DcDoctor);
        enter();
        ASSERT_EQ(focused(), f->Dc1Party);
        retype(buyer);
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        type(discount);
        enter();
    }
    // A line from the search box: the medicine found by its name, no batch picked, the quantity; the
    // quantity's Enter works the line out and opens the More / Save box.
    void line(const QString &search, const QString &qty)
    {
        ASSERT_EQ(focused(), f->TxtSaltName);
        retype(search);
        enter();
        ASSERT_EQ(focused(), f->Dc3Item);
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        enter();
        ASSERT_EQ(focused(), f->TxtExpiryDate);
        enter();
        ASSERT_EQ(focused(), f->txtqty);
        type(qty);
        enter();
    }
    void answer(const QString &more)
    {
        ASSERT_TRUE(f->FrameSave->isVisible());
        ASSERT_EQ(focused(), f->FrameSave->TxtMore);
        key(Qt::Key_Backspace);
        type(more);
        enter();
    }
};

TEST_F(SecondGeneration, LooseLinesAreWorkedOutAndStoredAsTheCounterShowsThem)
{
    // Rate 25 a pack of 10, 3 loose, 10 % off, 12 % tax; and rate 10 a pack of 3, 2 loose, which the
    // earlier screen leaves unrounded and its copy rounds.
    struct Case {
        Screen screen;
        const char *item, *discount, *qty;
        const char *amount, *discAmt, *taxAmt, *net;
    };
    const Case cases[] = {
        {secondGeneration[0], "TENS", "10", "3", "7.5", "0.75", "0.81", "7.56"},
        {secondGeneration[1], "TENS", "10", "3", "7.5", "0.75", "0.81", "7.56"},
        {secondGeneration[0], "THREES", "", "2", "6.66666666666667", "0", "0.8", "7.47"},
        {secondGeneration[1], "THREES", "", "2", "6.67", "0", "0.8", "7.47"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " " + c.item);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        printed.clear();
        open(c.screen.name);
        startBill("RAVI", c.discount);
        if (c.screen.startsInPacks) {
            key(Qt::Key_F11); // after F2 the unit is neither: the first F11 gives packs, the second loose
            key(Qt::Key_F11);
        }
        EXPECT_EQ(f->lblFieldLabel[34]->text(), "Loose");
        line(c.item, c.qty);
        EXPECT_EQ(text(f->variant().amountName), c.amount);
        EXPECT_EQ(text(f->variant().discAmtName), c.discAmt);
        EXPECT_EQ(text("TxtVat_Amt"), c.taxAmt);
        EXPECT_EQ(text(f->variant().netName), c.net);
        answer("n");
        EXPECT_TRUE(msg->saw("Entry Saved."));
        // The stored line and its figures after the finish are the ones the counter showed.
        QSqlQuery q =
            Sql::exec("SELECT amt, disc_amt, vat_amt, net_amt, EntryType, SaleKind, emp_id FROM sale "
                      "WHERE SaleKind = 'Retail'");
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), QString(c.amount).toDouble());
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), QString(c.discAmt).toDouble());
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), QString(c.taxAmt).toDouble());
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), QString(c.net).toDouble());
        EXPECT_EQ(q.value(4).toString(), "P");
        EXPECT_EQ(q.value(5).toString(), "Retail");
        EXPECT_EQ(q.value(6).toString(), "RAVI");
        EXPECT_FALSE(q.next());
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed[0].value(OpenKeys::BillNo).toString(), "2");
        EXPECT_TRUE(printed[0].value(OpenKeys::Print).toBool());
        // Finished: fields off, browse buttons.
        EXPECT_FALSE(f->txtqty->isEnabled());
        EXPECT_TRUE(f->cmdadd->isEnabled());
        closeScreen();
    }
}

TEST_F(SecondGeneration, FinishingPutsTheLastDiscountOnEveryRetailLineOfTheBillOnly)
{
    open("frmretailsale_1Previous");
    startBill("RAVI", "5");
    line("TENS", "4"); // packs: 4 x 25 = 100
    answer("y");
    // The discount changed before the bill is finished becomes every line's.
    f->TxtDisc_per->setFocus();
    retype("10");
    enter();
    line("THREES", "5"); // 5 x 10 = 50
    // Another counter's wholesale bill of the same number and date.
    exec(
        "INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, disc_per, disc_amt, "
        "vat_per, vat_amt, net_amt, SaleKind) VALUES ('2', ?, 'S', 'Credit', 'TRADER', 'TENS', 1, 100, 100, "
        "0, 0, "
        "12, 12, 112, 'Wholesale')",
        {Dates::toIso(QDate::currentDate())});
    answer("N");

    QSqlQuery q = Sql::exec("SELECT amt, disc_per, disc_amt, vat_amt, net_amt, type, emp_id FROM sale "
                            "WHERE doc_no = '2' AND SaleKind = 'Retail' ORDER BY AutoNo");
    const double expected[][5] = {{100, 10, 10, 10.8, 100.8}, {50, 10, 5, 5.4, 50.4}};
    for (const auto &e : expected) {
        ASSERT_TRUE(q.next());
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(q.value(i).toDouble(), e[i]) << i;
        EXPECT_EQ(q.value(5).toString(), "Cash");
        EXPECT_EQ(q.value(6).toString(), "RAVI");
    }
    EXPECT_EQ(count("sale",
                    "doc_no = '2' AND SaleKind = 'Wholesale' AND emp_id = 'TRADER' AND type = 'Credit' "
                    "AND disc_per = 0 AND net_amt = 112"),
              1);
}

TEST_F(SecondGeneration, ListKeysWaitForABillAndTheUnitKeyFollowsTheScreen)
{
    for (const Screen &s : secondGeneration) {
        SCOPED_TRACE(s.name);
        open(s.name);
        auto *frame = child<QGroupBox>("Frame2");
        key(Qt::Key_F1);
        key(Qt::Key_F9);
        EXPECT_FALSE(frame->isVisible()) << "no bill started yet";
        EXPECT_EQ(f->lblFieldLabel[34]->text(), s.startsInPacks ? "Unit :" : "Loose");

        // F11 in turn: the earlier screen alternates loose and packs, the copy stays loose.
        const QStringList expected = s.startsInPacks ? QStringList{"Loose", "One Unit", "Loose"}
                                                     : QStringList{"Loose", "Loose", "Loose"};
        for (const QString &unit : expected) {
            key(Qt::Key_F11);
            EXPECT_EQ(f->lblFieldLabel[34]->text(), unit);
        }

        key(Qt::Key_F2);
        key(Qt::Key_F1);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(child<DataList>("DcList")->isVisible());
        EXPECT_EQ(focused(), child<DataList>("DcList"));
        child<QPushButton>("Command2")->click();
        key(Qt::Key_F9);
        EXPECT_TRUE(child<DataList>("DcParty")->isVisible());
        EXPECT_FALSE(child<DataList>("DcList")->isVisible());
        child<QPushButton>("Command2")->click();
        closeScreen();
    }
}

TEST_F(SecondGeneration, ListFrameHandsAPickedDoctorOrBuyerToItsBox)
{
    exec("INSERT INTO doctor (doctor_name) VALUES ('DR RAO')");
    exec("INSERT INTO masemp (emp_id) VALUES ('RAVI')");
    for (const Screen &s : secondGeneration) {
        SCOPED_TRACE(s.name);
        open(s.name);
        key(Qt::Key_F2);
        auto *frame = child<QGroupBox>("Frame2");
        key(Qt::Key_F1);
        ASSERT_TRUE(doubleClickRow(child<DataList>("DcList"), "DR RAO"));
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(f->DcDoctor->text(), "DR RAO");
        EXPECT_EQ(focused(), f->Dc1Party);
        key(Qt::Key_F9);
        ASSERT_TRUE(doubleClickRow(child<DataList>("DcParty"), "RAVI"));
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(f->Dc1Party->text(), "RAVI");
        EXPECT_EQ(focused(), f->TxtDisc_per);
        closeScreen();
    }
}

// The change-date box (F10), on every earlier screen that has it, in any state of the bill.
TEST_F(SecondGeneration, ChangeDateBoxTakesOnlyARealDateIntoTheBillDate)
{
    for (const char *name : {"frmretailsale", "frmretailsale_1Previous", "FrmRetailsale_1Previous_1"}) {
        SCOPED_TRACE(name);
        open(name);
        key(Qt::Key_F2);
        const QString started = f->Txtdt->text();
        auto *frame = child<QGroupBox>("Frame1");
        auto *box = child<MaskedBox>("MaskEdBox1");
        key(Qt::Key_F10);
        ASSERT_TRUE(frame->isVisible());
        ASSERT_EQ(focused(), box);
        // Not a date, or blanks left: Enter leaves the bill date and the box as they are.
        for (const char *typed : {"31022019", "1506"}) {
            box->clear();
            key(Qt::Key_Home);
            type(typed);
            enter();
            EXPECT_TRUE(frame->isVisible()) << typed;
            EXPECT_EQ(f->Txtdt->text(), started);
        }
        box->clear();
        key(Qt::Key_Home);
        type("15062019");
        enter();
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(f->Txtdt->text(), "15/06/2019");

        // The box keeps its text for the next time; Escape and the "X" close it without a change.
        key(Qt::Key_F10);
        ASSERT_EQ(focused(), box);
        EXPECT_EQ(box->text(), "15/06/2019");
        box->clear();
        key(Qt::Key_Home);
        type("01012020");
        key(Qt::Key_Escape);
        EXPECT_FALSE(frame->isVisible());
        key(Qt::Key_F10);
        child<QPushButton>("Command1")->click();
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(f->Txtdt->text(), "15/06/2019");
        EXPECT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
        closeScreen();
    }
}

TEST_F(SecondGeneration, CtrlMPutsTheChosenMedicineOnTheDemandList)
{
    open("FrmRetailsale_1Previous_1");
    key(Qt::Key_F2);
    f->TxtSaltName->setFocus();
    type("TENS");
    struct Case {
        const char *answer;
        int demandRows;
        const char *said;
    };
    const Case cases[] = {{"", 0, "Enter item and qty."},
                          {"0", 0, "Enter item and qty."},
                          {"abc", 0, "Enter item and qty."},
                          {"5", 1, "Demand created."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        msg->answerText(c.answer);
        key(Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(msg->last(), c.said);
        EXPECT_EQ(count("DemandEntry"), c.demandRows);
    }
    EXPECT_EQ(scalar("SELECT Qty FROM DemandEntry").toDouble(), 5);
    EXPECT_EQ(scalar("SELECT DemandStatus FROM item WHERE item_nm = 'TENS'").toString(), "$$");
    // The list shows the mark once it is filled again.
    QStringList listed;
    for (int row = 0; row < f->Dc3Item->listCount(); ++row)
        listed << f->Dc3Item->listText(row);
    EXPECT_TRUE(listed.contains("TENS-10-$$")) << listed.join(", ").toStdString();
}

TEST_F(SecondGeneration, BatchesAreListedWhileTheyHoldStockAndQuantitiesAreHeldToTheBalance)
{
    // 10 packs of ten bought and their 100 tablets sold.
    purchase("TENS", "SOLD", 10);
    exec("INSERT INTO sale (doc_no, dt, EntryType, item_nm, batch_no, qty, SaleKind) "
         "VALUES ('9', '2025-02-01', 'P', 'TENS', 'SOLD', 100, 'Retail')");
    // 10 packs bought, 4 returned, 5 tablets sold: 55 tablets left.
    purchase("TENS", "LEFT", 10);
    purchase("TENS", "LEFT", 4, "R");
    exec("INSERT INTO sale (doc_no, dt, EntryType, item_nm, batch_no, qty, SaleKind) "
         "VALUES ('9', '2025-02-01', 'P', 'TENS', 'LEFT', 5, 'Retail')");
    open("frmretailsale_1Previous");
    startBill("RAVI", "");
    ASSERT_EQ(focused(), f->TxtSaltName);
    type("TENS");
    enter();
    enter();
    enter();
    ASSERT_EQ(f->DcBatchNo->listCount(), 1);
    EXPECT_EQ(f->DcBatchNo->listText(0), "LEFT");

    // The batch's balance on the bill date, in packs and the tablets left over, holds a count of packs.
    f->DcBatchNo->setSelectedRow(0);
    enter();
    ASSERT_EQ(focused(), f->txtqty);
    EXPECT_EQ(text("TxtBatchNo_Mannual"), "LEFT");
    EXPECT_EQ(text("TxtMrp"), "30");
    EXPECT_EQ(text("txtrate"), "26.79"); // 30 less the 12 % it holds
    type("6");
    enter();
    EXPECT_TRUE(msg->saw("Current balance in selected batch no is :5 + 5 loose"));
    EXPECT_EQ(text("txtqty"), "5.5");
    EXPECT_EQ(f->BatchBalance, "5 + 5 loose");
}

TEST_F(SecondGeneration, TheSearchListsTheScreensKindAndF7DeletesOnlyTheBillAsNumbered)
{
    const QString today = Dates::toIso(QDate::currentDate());
    for (const char *screen : {"frmretailsale_1Previous", "frmretailsale_new"}) {
        SCOPED_TRACE(screen);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        for (const char *doc : {"12", "0012"})
            exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, net_amt, "
                 "vat_amt, "
                 "SaleKind) VALUES (?, ?, 'P', 'Cash', 'RAVI', 'TENS', 1, 25, 25, 28, 3, 'Retail')",
                 {doc, today});
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, SaleKind) "
             "VALUES ('40', ?, 'R', 'Return', 'RAVI', 'TENS', 1, 'Retail')",
             {today});
        open(screen);
        key(Qt::Key_F2);
        f->TxtBatchNo_Mannual->setFocus();
        type("B9"); // a batch typed by hand, which the bill opened below leaves in its box
        key(Qt::Key_F6);
        ASSERT_TRUE(f->FrameSearch->isVisible());
        FlexGrid *list = f->FrameSearch->VsSearch;
        QStringList listed;
        for (int r = 1; r < list->rows(); ++r)
            listed << list->textMatrix(r, 1);
        // sales only, the newest first; the wholesale bill and the return aside
        EXPECT_EQ(listed, (QStringList{"0012", "12"}));

        pickBill(1);
        EXPECT_EQ(text("txtdoc_no"), "0012");
        EXPECT_EQ(MdlKorvane::EditMode, "Y");
        EXPECT_EQ(text("TxtGBillAmount"), "28");
        EXPECT_EQ(text("TxtGTaxAmount"), "3");

        key(Qt::Key_F7);
        EXPECT_EQ(msg->last(), "Are you sure to delete");
        EXPECT_EQ(count("sale", "doc_no = '0012'"), 0);
        EXPECT_EQ(count("sale", "doc_no = '12'"), 1);
        EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 1);
        EXPECT_EQ(text("txtdoc_no"), "");
        EXPECT_EQ(text("TxtGBillAmount"), "");
        EXPECT_EQ(text("TxtBatchNo_Mannual"), "") << "nothing of the deleted bill stays";
        closeScreen();
    }
}

TEST_F(SecondGeneration, DeletingTheLastLineClearsItAndTheTotals)
{
    const QString today = Dates::toIso(QDate::currentDate());
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, net_amt, vat_amt, "
         "SaleKind) VALUES ('7', ?, 'P', 'Cash', 'RAVI', 'TENS', 1, 25, 25, 28, 3, 'Retail')",
         {today});
    open("FrmRetailsale_1Previous_1");
    key(Qt::Key_F6);
    pickBill(1);
    ASSERT_EQ(f->VsFlex->rows(), 3); // heading, the line, the total row
    // The total row holds no line: a click on it picks nothing, so nothing is loaded.
    f->txtqty->clear();
    clickLine(2);
    EXPECT_EQ(text("txtqty"), "");
    clickLine(1);
    EXPECT_EQ(text("txtqty"), "1");
    key(Qt::Key_F7);
    EXPECT_EQ(count("sale", "doc_no = '7'"), 0);
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_EQ(text("txtqty"), "") << "the deleted line leaves the boxes";
    EXPECT_EQ(text("TxtGBillAmount"), "") << "a bill without lines has no total";
    EXPECT_EQ(text("TxtGTaxAmount"), "");
}

TEST_F(SecondGeneration, EditIsTheAdministratorsByTheButtonAndByF8)
{
    MdlKorvane::LoginRole = "Counter";
    open("frmretailsale_1Previous");
    EXPECT_FALSE(f->cmdedit->isEnabled());
    key(Qt::Key_F8);
    EXPECT_EQ(MdlKorvane::EditMode, "");
    EXPECT_FALSE(f->txtqty->isEnabled());
    // The browse switch keeps it so.
    key(Qt::Key_F4);
    EXPECT_FALSE(f->cmdedit->isEnabled());
}

TEST_F(SecondGeneration, AFinishedEstimateIsPrintedOnTheEstimateForm)
{
    open("FrmRetailsale_1Previous_1");
    key(Qt::Key_F2);
    ASSERT_EQ(focused(), f->List1);
    retype("Estimate");
    ASSERT_EQ(f->List1->currentText(), "Estimate");
    enter();
    enter();
    retype("RAVI");
    enter();
    enter();
    line("TENS", "3");
    answer("N");
    EXPECT_TRUE(printed.isEmpty()) << "not through the bill print, which leaves estimates out";
    EXPECT_FALSE(msg->saw("Sorry! There is no any records."));
    EXPECT_EQ(reports->jobs.size(), 1u) << "the estimate form";
    EXPECT_EQ(count("sale", "type = 'Estimate' AND SaleKind = 'Retail'"), 1);
}

TEST_F(SecondGeneration, TypedBuyersAreAddedOnceAndAnEmptyNameNever)
{
    exec("INSERT INTO masemp (emp_id) VALUES ('KNOWN')");
    open("frmretailsale_1Previous");
    for (const char *buyer : {"KNOWN", "NEWONE", "NEWONE", ""}) {
        SCOPED_TRACE(buyer);
        key(Qt::Key_F2);
        retype("Credit"); // a credit bill: an empty buyer stays empty
        enter();
        enter();
        ASSERT_EQ(focused(), f->Dc1Party);
        retype(buyer);
        if (QString(buyer).isEmpty()) key(Qt::Key_Backspace);
        enter();
        EXPECT_EQ(f->Dc1Party->text(), buyer);
        key(Qt::Key_F4);
    }
    EXPECT_EQ(count("masemp", "emp_id = 'KNOWN'"), 1);
    EXPECT_EQ(count("masemp", "emp_id = 'NEWONE'"), 1);
    EXPECT_EQ(count("masemp", "coalesce(emp_id, '') = ''"), 0);
}
