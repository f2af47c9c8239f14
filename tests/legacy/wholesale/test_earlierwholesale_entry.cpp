#include "earlierwholesalefixture.h"

#include "billing/batchcheck.h"
#include "billing/salequantity.h"

using namespace MdlKorvane;

TEST_F(EarlierWholesale, EntryModeAtOpeningGivesTheBillKind)
{
    const std::pair<const char *, const char *> cases[] = {{"R", "R"}, {"S", "S"}, {"P", "P"},
                                                           {"E", "P"}, {"", "P"},  {"X", "P"}};
    for (const auto &[mode, kind] : cases) {
        open(mode);
        EXPECT_EQ(f->entryKind(), kind) << mode;
        EXPECT_EQ(f->caption(), "Whole Sale Entry New") << mode;
        EXPECT_EQ(f->objectName(), "FrmSaleWholeSaleNew");
        // A later change of the shared mode does not change the screen's kind behind its back.
        EntryMode = "S";
        EXPECT_EQ(f->entryKind(), kind) << mode;
    }
}

TEST_F(EarlierWholesale, LineOfOneThousandWithTenPercentOffAndTwelvePercentTax)
{
    open("S");
    header("501", "01/04/2026", "Apex", "10");
    line("Amoxil", "AX1", "10", "100", "12");
    EXPECT_EQ(f->TxtAmt->text(), "1000");
    EXPECT_EQ(f->TxtDisc_Amt->text(), "100");
    EXPECT_EQ(f->txtTaxamt->text(), "108");
    EXPECT_EQ(f->txtnet_amt->text(), "1008");
    more("N");
    EXPECT_EQ(column("doc_no || dt || EntryType || SaleKind || emp_id || item_nm || type || username",
                     "doc_no = '501'"),
              "5012026-04-01SWholesaleApex ChemistsAmoxil 500Creditmeena");
    EXPECT_EQ(column("amt || '/' || disc_amt || '/' || st_amt || '/' || net_amt || '/' || StockQty",
                     "doc_no = '501'"),
              "1000/100/108/1008/100");
    EXPECT_EQ(column("batch_no || expiry_dt || pack || HSN || comp_name || Tpt || lr_no || Lr_Dt",
                     "doc_no = '501'"),
              "AX12028-06-30103004ZenithRoad LinesLR-771900-01-01");
    // The bill is finished: its boxes are empty for the next one.
    EXPECT_TRUE(f->txtdoc_no->text().isEmpty());
    EXPECT_FALSE(f->FrameSave->isVisible());
}

TEST_F(EarlierWholesale, QuantityThatIsNoNumberIsRefusedAndLeavesTheFiguresAlone)
{
    open("S");
    header("502", "01/04/2026", "Apex");
    retype(f->Text1, "Amoxil");
    enter(f->Text1);
    enter(f->txtbatch_no);
    enter(f->TxtExpiryDt);
    EXPECT_EQ(f->TxtExpiryDt->text(), "01/01/2059"); // an expiry never typed
    enter(f->TxtMrp);
    enter(f->txtcase);
    enter(f->TxtDeal_Qty);
    QTest::keyClicks(f->txtqty, "3");
    enter(f->txtqty);
    ASSERT_EQ(f->TxtAmt->text(), "300");
    const QString net = f->txtnet_amt->text();
    retype(f->txtqty, "2a");
    enter(f->txtqty);
    EXPECT_EQ(f->ErrorMsg->text(), "Invalid Input.");
    EXPECT_EQ(f->TxtAmt->text(), "300");
    EXPECT_EQ(f->txtnet_amt->text(), net);
    // F3 refuses the line as it stands.
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_EQ(msg->last(), "Can't be Blank.");
    EXPECT_EQ(count("sale"), 0);
    retype(f->txtqty, "2");
    enter(f->txtqty);
    EXPECT_TRUE(f->ErrorMsg->text().isEmpty());
    EXPECT_EQ(f->TxtAmt->text(), "200");
}

TEST_F(EarlierWholesale, IncompleteLinesAreRefused)
{
    struct Case {
        const char *name;
        std::function<void(FrmSaleWholeSaleNew *)> spoil;
    } cases[] = {
        {"no bill number", [](FrmSaleWholeSaleNew *s) { s->txtdoc_no->clear(); }},
        {"no date", [](FrmSaleWholeSaleNew *s) { s->Txtdt->clear(); }},
        {"no buyer", [](FrmSaleWholeSaleNew *s) { s->Dc1Party->setText(QString()); }},
        {"no medicine", [](FrmSaleWholeSaleNew *s) { s->Dc3Item->setText(QString()); }},
        {"rate no number", [](FrmSaleWholeSaleNew *s) { s->txtrate->setText("9x"); }},
    };
    for (const Case &c : cases) {
        open("S");
        header("503", "01/04/2026", "Apex");
        line("Amoxil", "AX1", "1");
        f->FrameSave->hide();
        c.spoil(f);
        msg->clear();
        QTest::keyClick(f, Qt::Key_F3);
        EXPECT_EQ(msg->last(), "Can't be Blank.") << c.name;
        EXPECT_EQ(count("sale"), 0) << c.name;
    }
}

TEST_F(EarlierWholesale, MedicineLookupStartsTheLineAtThePurchaseRate)
{
    open("S");
    header("504", "01/04/2026", "Apex");
    retype(f->Text1, "Zinc");
    enter(f->Text1);
    ASSERT_EQ(focus(), f->Dc3Item); // two medicines match
    f->Dc3Item->setBoundText("Zincovit Drops");
    enter(f->Dc3Item);
    EXPECT_EQ(focus(), f->txtbatch_no);
    EXPECT_EQ(f->Text1->text(), "Zincovit Drops");
    EXPECT_EQ(f->txtrate->text(), "40");
    EXPECT_EQ(f->txtst_per->text(), "10");
    EXPECT_EQ(f->TxtMrp->text(), "55");
    EXPECT_TRUE(f->TxtSRate->text().isEmpty());
    EXPECT_FALSE(f->txtst_per->isEnabled()); // opens once the batch is left
    enter(f->txtbatch_no);
    EXPECT_TRUE(f->txtst_per->isEnabled());
    EXPECT_FALSE(f->txtpack->isEnabled());
}

TEST_F(EarlierWholesale, ChangedMrpUpdatesTheMasterOnlyOnYes)
{
    // The sale rate is the MRP less the tax it holds, to the paisa (120 at 12 %: 107.14).
    struct Case {
        Msg::Answer answer;
        const char *typed, *tax, *mrp, *sRate;
    } cases[] = {{Msg::Answer::Yes, "110", "10", "110", "100"},
                 {Msg::Answer::No, "110", "10", "55", "45"},
                 {Msg::Answer::Yes, "120", "12", "120", "107.14"},
                 {Msg::Answer::Yes, "99.99", "5", "99.99", "95.23"}};
    for (const Case &c : cases) {
        exec("UPDATE item SET MRP = 55, s_rate = 45, vat_per = ? WHERE item_nm = 'Zincovit Drops'", {c.tax});
        open("S");
        header("505", "01/04/2026", "Apex");
        msg->clear();
        msg->answer(c.answer);
        line("Zincovit Drops", "ZD1", "1", "", "", c.typed);
        EXPECT_TRUE(msg->saw("MRP has been changed? Do you want to update master also?"));
        EXPECT_EQ(scalar("SELECT MRP || '/' || s_rate FROM item WHERE item_nm = 'Zincovit Drops'").toString(),
                  QString(c.mrp) + "/" + c.sRate);
        f->FrameSave->hide();
    }
}

TEST_F(EarlierWholesale, RowPickedAndSavedAgainChangesThatLineInPlace)
{
    open("S");
    header("506", "01/04/2026", "Apex");
    line("Amoxil", "AX1", "2");
    more("Y");
    line("Zincovit", "Z1", "3");
    more("Y");
    ASSERT_EQ(count("sale"), 2);
    const QString second = column("AutoNo", "item_nm = 'Zincovit'");
    ASSERT_EQ(f->VsFlex->rows(), 4); // headings, two lines, the total row
    emit f->VsFlex->rowPicked(2);
    EXPECT_EQ(f->txtqty->text(), "3");
    retype(f->txtqty, "4");
    enter(f->txtqty);
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_EQ(count("sale"), 2);
    EXPECT_EQ(column("AutoNo || ':' || qty || ':' || amt", "item_nm = 'Zincovit'"), second + ":4:200");
    // Both lines carry the bill's total: 224 for Amoxil, 210 for Zincovit.
    EXPECT_EQ(column("net_amt", "doc_no = '506'"), "434,434");
}

TEST_F(EarlierWholesale, ApostrophesAreStoredAsTyped)
{
    exec("INSERT INTO masemp (emp_id) VALUES ('D''Souza Medicals')");
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('Children''s Syrup', '1', 30, 45, "
         "12)");
    open("S");
    header("O'7", "01/04/2026", "D'Souza", "", "Ram's Roadways");
    line("Children's", "B'1", "2");
    more("N");
    EXPECT_EQ(column("doc_no || '|' || emp_id || '|' || item_nm || '|' || batch_no || '|' || Tpt", "1 = 1"),
              "O'7|D'Souza Medicals|Children's Syrup|B'1|Ram's Roadways");
}

TEST_F(EarlierWholesale, SaleAndSampleBillsOfOneNumberKeepTheirOwnTotals)
{
    open("P");
    header("7", "01/04/2026", "Apex");
    line("Amoxil", "AX1", "1");
    more("N");
    open("S");
    header("7", "01/04/2026", "Apex");
    EXPECT_TRUE(msg->saw("Duplicate Bill.")); // the number is taken by the other bill; entry goes on
    EXPECT_EQ(focus(), f->Text1);
    line("Zincovit", "Z1", "2");
    more("N");
    EXPECT_EQ(column("EntryType || ':' || net_amt", "doc_no = '7'"), "P:112,S:105");
}

TEST_F(EarlierWholesale, RetailLinesOfTheSameNumberAreNeverTouched)
{
    stored("Retail", "P", "8", 2, 35, 0, 0, 70);
    stored("Retail", "R", "8", 1, 35, 0, 0, 35);
    const QString before = retailSnapshot();
    open("P");
    header("8", "01/04/2026", "Lotus");
    line("Amoxil", "AX1", "1");
    more("Y");
    line("Zincovit", "Z1", "1");
    more("N");
    load("8");
    emit f->VsFlex->rowPicked(1);
    QTest::keyClick(f, Qt::Key_F3);
    msg->answer(Msg::Answer::Yes);
    load("8");
    f->VsFlex->setRow(2);
    QTest::keyClick(f, Qt::Key_F7);
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 1);
    EXPECT_EQ(retailSnapshot(), before);
}

TEST_F(EarlierWholesale, DeletedLineLeavesTheBillAndTheBoxes)
{
    open("S");
    header("509", "01/04/2026", "Apex");
    line("Amoxil", "AX1", "1");
    more("Y");
    line("Zincovit", "Z1", "2");
    more("Y");
    f->VsFlex->setRow(1);
    msg->answer(Msg::Answer::No);
    QTest::keyClick(f, Qt::Key_F7);
    EXPECT_EQ(count("sale"), 2);
    msg->answer(Msg::Answer::Yes);
    QTest::keyClick(f, Qt::Key_F7);
    EXPECT_TRUE(msg->saw("Are you sure want to Delete"));
    EXPECT_EQ(column("item_nm || ':' || net_amt", "1 = 1"), "Zincovit:105");
    EXPECT_TRUE(f->txtdoc_no->text().isEmpty());
    EXPECT_EQ(f->TxtGBillAmount->text(), "105");
}

TEST_F(EarlierWholesale, MoreOrSaveBoxAnswers)
{
    struct Case {
        const char *typed;
        Qt::Key key;
        int lines;
        bool billOpen;
    } cases[] = {{"y", Qt::Key_Return, 1, true},
                 {"N", Qt::Key_Return, 1, false},
                 {"", Qt::Key_Escape, 1, false},
                 {"Q", Qt::Key_Return, 0, true}};
    for (const Case &c : cases) {
        exec("DELETE FROM sale");
        open("S");
        header("510", "01/04/2026", "Apex");
        line("Amoxil", "AX1", "1");
        QLineEdit *box = f->FrameSave->TxtMore;
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, c.key);
        EXPECT_EQ(count("sale"), c.lines) << c.typed;
        EXPECT_EQ(f->txtdoc_no->text() == "510", c.billOpen) << c.typed;
    }
}

TEST_F(EarlierWholesale, FunctionKeysWorkWithShiftOrCtrlHeld)
{
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
    int n = 0;
    for (Qt::KeyboardModifiers m : held) {
        open("S");
        header(QString::number(600 + n), "01/04/2026", "Apex");
        line("Amoxil", "AX1", "1");
        f->FrameSave->hide();
        QTest::keyClick(f->txtst_per, Qt::Key_F3, m);
        EXPECT_EQ(count("sale"), ++n) << int(m);
    }
}

TEST_F(EarlierWholesale, NewBillNewLineAndItemMasterKeysLookAtTheKeyAlone)
{
    QStringList opened;
    Screens::add("frmitemNew", [&](const OpenArgs &a) { opened << (a.modal ? "modal" : "modeless"); });
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                          Qt::AltModifier, Qt::ControlModifier | Qt::ShiftModifier};
    int n = 0;
    for (const Qt::KeyboardModifiers m : held) {
        SCOPED_TRACE(m.toInt());
        open("S");
        header(QString::number(700 + n), "01/04/2026", "Apex");
        line("Amoxil", "AX1", "1");
        more("Y");
        ASSERT_EQ(count("sale"), ++n);
        // F8: the item master opens beside the screen and the item search has the focus at once.
        retype(f->txtqty, "9");
        opened.clear();
        QTest::keyClick(f->txtqty, Qt::Key_F8, m);
        EXPECT_EQ(opened, QStringList{"modeless"});
        EXPECT_EQ(focus(), f->Text1);
        // F12: the next line of the bill, from the item list.
        QTest::keyClick(f->Text1, Qt::Key_F12, m);
        EXPECT_EQ(focus(), f->Dc3Item);
        EXPECT_EQ(f->txtqty->text(), "");
        EXPECT_EQ(f->txtdoc_no->text(), QString::number(699 + n));
        // F2: an empty bill, the focus in the Type list.
        QTest::keyClick(f->Dc3Item, Qt::Key_F2, m);
        EXPECT_EQ(f->txtdoc_no->text(), "");
        EXPECT_EQ(f->VsFlex->rows(), 1);
        EXPECT_EQ(focus(), f->List1);
    }
}

TEST_F(EarlierWholesale, BuyerListDropsDownUnderItsSearchBoxAndEscapePutsItAway)
{
    open("S");
    EXPECT_FALSE(f->Dc1Party->isVisible());
    f->List1->setFocus();
    enter(f->List1);
    QTest::keyClicks(f->Txtdt, "01/04/2026");
    enter(f->Txtdt);
    QTest::keyClicks(f->txtdoc_no, "730");
    enter(f->txtdoc_no);
    // Entering the search box drops the list down just under it.
    ASSERT_EQ(focus(), f->TxtPartySearch);
    ASSERT_TRUE(f->Dc1Party->isVisible());
    const QRect box(f->TxtPartySearch->mapTo(f, QPoint(0, 0)), f->TxtPartySearch->size());
    EXPECT_EQ(f->Dc1Party->geometry().topLeft(), box.bottomLeft() + QPoint(0, 1));
    // Escape puts it away and leaves the focus where it was; with the list away it does nothing more.
    QTest::keyClick(f->TxtPartySearch, Qt::Key_Escape);
    EXPECT_FALSE(f->Dc1Party->isVisible());
    EXPECT_EQ(focus(), f->TxtPartySearch);
    QTest::keyClick(f->TxtPartySearch, Qt::Key_Escape);
    EXPECT_FALSE(f->Dc1Party->isVisible());
    EXPECT_EQ(focus(), f->TxtPartySearch);
    // Enter brings it back with the focus in it; choosing the buyer puts it away again.
    QTest::keyClicks(f->TxtPartySearch, "Lotus");
    enter(f->TxtPartySearch);
    ASSERT_TRUE(f->Dc1Party->isVisible());
    ASSERT_EQ(focus(), f->Dc1Party);
    enter(f->Dc1Party);
    EXPECT_EQ(focus(), f->txtTpt);
    EXPECT_EQ(f->TxtPartySearch->text(), "Lotus Pharma");
    EXPECT_FALSE(f->Dc1Party->isVisible());
    // The fields under the list are the operator's again: the bill goes on and saves.
    QTest::keyClicks(f->txtTpt, "Road Lines");
    enter(f->txtTpt);
    enter(f->Txtlr_no);
    enter(f->Txtlr_dt);
    enter(f->txtdisc_per);
    line("Amoxil", "AX1", "2");
    more("N");
    EXPECT_EQ(column("emp_id", "doc_no = '730'"), "Lotus Pharma");
}

TEST_F(EarlierWholesale, NewBillPutsTheFocusInTheTypeListWhereverItWas)
{
    open("S");
    // In a half-typed date, then on the form itself: no date is proposed for the new bill.
    f->List1->setFocus();
    enter(f->List1);
    ASSERT_EQ(focus(), f->Txtdt);
    QTest::keyClicks(f->Txtdt, "0104");
    QTest::keyClick(f->Txtdt, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    EXPECT_TRUE(f->Txtdt->isBlank()) << f->Txtdt->text().toStdString();
    f->setFocus();
    QTest::keyClick(f, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    EXPECT_TRUE(f->Txtdt->isBlank()) << f->Txtdt->text().toStdString();
    // In the item search of a typed header.
    header("740", "01/04/2026", "Apex");
    QTest::keyClick(f->Text1, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_TRUE(f->Txtdt->isBlank()) << f->Txtdt->text().toStdString();
}

TEST_F(EarlierWholesale, MedicineWithoutPackStillSells)
{
    open("S");
    header("511", "01/04/2026", "Apex");
    line("Zincovit Drops", "ZD1", "3");
    more("N");
    EXPECT_FALSE(msg->saw("Packing can't be blank."));
    EXPECT_EQ(column("item_nm || ':' || coalesce(pack, '') || ':' || amt", "doc_no = '511'"),
              "Zincovit Drops::120");
}

TEST_F(EarlierWholesale, FieldsStayOpenFromBillToBillAndTheKeysSwitchThePurchaseScreens)
{
    open("S");
    header("520", "01/04/2026", "Apex");
    line("Amoxil", "AX1", "2");
    more("N");
    ASSERT_EQ(count("sale"), 1);
    // The next bill is typed straight after the finish, without F2.
    for (QWidget *w : std::initializer_list<QWidget *>{f->List1, f->Txtdt, f->txtdoc_no, f->Text1, f->txtqty})
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    header("521", "01/04/2026", "Apex");
    line("Amoxil", "AX1", "3");
    more("N");
    EXPECT_EQ(count("sale"), 2);

    // F4 and F6 switch the purchase screen's fields off (loaded unseen), F12 on; this screen's stay.
    QTest::keyClick(f->Text1, Qt::Key_F4);
    FrmPurchWholeSale *purchase = FrmPurchWholeSale::existing();
    ASSERT_NE(purchase, nullptr);
    EXPECT_FALSE(purchase->isVisible());
    EXPECT_FALSE(purchase->Text1->isEnabled());
    EXPECT_TRUE(f->Text1->isEnabled());
    QTest::keyClick(f->Text1, Qt::Key_F12);
    EXPECT_TRUE(purchase->Text1->isEnabled());
    QTest::keyClick(f->Text1, Qt::Key_F6);
    EXPECT_FALSE(purchase->Text1->isEnabled());
    EXPECT_TRUE(f->Text1->isEnabled());
}

// F2 begins the next bill with the buyer search empty and every buyer in its list; Tab from the bill
// number goes into the search, then into the list it narrowed.
TEST_F(EarlierWholesale, NewBillEmptiesTheBuyerSearchAndTabGoesThroughIt)
{
    open("S");
    header("510", "01/04/2026", "Lotus");
    EXPECT_EQ(f->TxtPartySearch->text(), "Lotus Pharma");
    line("Amoxil", "AX1", "1", "100.25");
    more("N");
    QTest::keyClick(f, Qt::Key_F2);
    EXPECT_EQ(f->TxtPartySearch->text(), "");
    EXPECT_EQ(f->Dc1Party->listCount(), 2);
    EXPECT_EQ(f->Dc1Party->boundText(), "");
    f->List1->setFocus();
    enter(f->List1);
    QTest::keyClicks(f->Txtdt, "02/04/2026");
    enter(f->Txtdt);
    ASSERT_EQ(focus(), f->txtdoc_no);
    QTest::keyClicks(f->txtdoc_no, "511");
    QTest::keyClick(f->txtdoc_no, Qt::Key_Tab);
    EXPECT_EQ(focus(), f->TxtPartySearch);
    QTest::keyClicks(f->TxtPartySearch, "Apex");
    enter(f->TxtPartySearch);
    EXPECT_EQ(focus(), f->Dc1Party);
    EXPECT_EQ(f->Dc1Party->boundText(), "Apex Chemists");
}

// Whole Sale Entry New, where batches are typed: one the medicine has in stock is taken, another is
// refused as a blank one is, and a quantity below 0 is refused; nothing is stored for a refused line.
TEST_F(EarlierWholesale, ATypedBatchIsOneOfTheMedicinesAndTheQuantityAboveZero)
{
    exec("INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, expiry_dt, pack, qty, rate, mrp, "
         "EntryType) "
         "VALUES ('2026-03-01', 'P1', 'Acme', 'Amoxil 500', 'AX1', '2028-06-30', '10', 20, 100, 150, 'P')");
    struct Case {
        const char *batch, *qty;
    } cases[] = {{"DX", "1"}, {"AX1", "-1"}, {"AX1", "1"}};
    const QString refusals[] = {BatchCheck::unknownText("DX"), SaleQuantity::NotAboveZeroText, QString()};
    for (int i = 0; i < 3; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(std::string(c.batch) + " " + c.qty);
        exec("DELETE FROM sale");
        msg->clear();
        open("S");
        header("505", "01/04/2026", "Apex");
        line("Amoxil", c.batch, c.qty, "100", "12");
        more("N");
        if (refusals[i].isEmpty()) {
            EXPECT_EQ(column("batch_no || ' ' || qty", "doc_no = '505'"), "AX1 1");
        } else {
            EXPECT_EQ(msg->last(), refusals[i]);
            EXPECT_EQ(count("sale"), 0);
        }
    }
}
