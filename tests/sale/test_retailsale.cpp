#include "sale/billchangeframe.h"
#include "sale/billlinesgrid.h"
#include "sale/billsearchframe.h"
#include "sale/frmretailsale_1.h"
#include "sale/moresaveframe.h"
#include "sale/salescreens.h"
#include "support/korvanetest.h"

#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Msg::Answer;

// The counter's shop: two medicines bought in three batches, and a wholesale line that shares the first
// bill's number and date, which nothing on the retail screen may touch.
class RetailSale : public KorvaneTest {
protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        MdlKorvane::LoginRole = "Admin";
        exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
        exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per, BarCode) VALUES ('PARA 500','10',30,45,12,'8901')");
        exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('CROCIN','1X15',20,30,5)");
        purchase("PARA 500", "B1", 10, "10", 45, "2026-05-28");
        purchase("PARA 500", "B2", 5, "10", 45, "2026-09-28");
        purchase("CROCIN", "C1", 4, "15", 30, "2027-01-28");
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, st_per, st_amt, "
             "net_amt, pack, SaleKind) VALUES ('1', ?, 'S', 'Credit', 'TRADER', 'PARA 500', 10, 10, 100, 12, 12, "
             "112, '10', 'Wholesale')",
             {Dates::toIso(QDate::currentDate())});
        registerSaleScreens();
        Screens::add("Form33", [this](const OpenArgs &a) { printed.append(a.extra); });
        Screens::add("frmitemNew", [this](const OpenArgs &) { opened << "frmitemNew"; });
        Screens::add("frmemp", [this](const OpenArgs &) { opened << "frmemp"; });
    }
    void TearDown() override
    {
        Screens::clear();
        KorvaneTest::TearDown();
    }
    void purchase(const QString &item, const QString &batch, double packs, const QString &pack, double mrp,
                  const QString &expiry)
    {
        exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, expiry_dt, dt, EntryType) "
             "VALUES (?,?,?,?,?,?,'2025-01-01','P')",
             {item, batch, packs, pack, mrp, expiry});
    }
    frmretailsale_1 *open(const QString &mode, const QString &caption)
    {
        MdlKorvane::EntryMode = mode;
        Screens::open("frmretailsale_1", OpenArgs{caption});
        f = frmretailsale_1::existing();
        activate(f);
        return f;
    }
    QWidget *focused() { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), Qt::Key(k), m); }
    void enter() { key(Qt::Key_Return); }
    void type(const QString &text) { QTest::keyClicks(focused(), text); }
    // F2, then the header walked with Enter: date, type, doctor, buyer.
    void startBill(const QString &doctor, const QString &buyer)
    {
        key(Qt::Key_F2);
        ASSERT_EQ(focused(), f->Txtdt);
        enter();
        ASSERT_EQ(focused(), f->List1);
        enter();
        ASSERT_EQ(focused(), f->DcDoctor);
        type(doctor);
        enter();
        ASSERT_EQ(focused(), f->Dc1Party);
        type(buyer);
        enter();
        ASSERT_EQ(focused(), f->TxtBarCode);
        enter();
    }
    // One line from the search box on: medicine, discount, batch (row of the list, -1 for the one chosen
    // already), quantity, then MRP; leaves the More / Save box open.
    void line(const QString &search, const QString &disc, int batchRow, const QString &qty)
    {
        ASSERT_EQ(focused(), f->TxtSaltName);
        type(search);
        enter();
        ASSERT_EQ(focused(), f->Dc3Item);
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        type(disc);
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        if (batchRow >= 0) f->DcBatchNo->setSelectedRow(batchRow);
        enter();
        if (focused() == f->TxtExpMthYear) enter();
        ASSERT_EQ(focused(), f->txtqty);
        type(qty);
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
    }
    // A double click on a row of the search list, as the operator picks a bill.
    void pickBill(int index)
    {
        FlexGrid *g = f->FrameSearch->VsSearch;
        const QPoint at = g->visualItemRect(g->item(index, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    QString saleText(const QString &sql, const QVariantList &v = {}) { return scalar(sql, v).toString(); }

    frmretailsale_1 *f = nullptr;
    QList<QVariantMap> printed;
    QStringList opened;
};

TEST_F(RetailSale, CashSaleOfTwoMedicinesFromTwoBatches)
{
    open("P", "Sale Entry");
    EXPECT_EQ(f->windowTitle(), "Sale Entry");
    startBill("Dr Rao", "RAM");
    ASSERT_EQ(focused(), f->TxtSaltName);
    type("PARA");
    EXPECT_EQ(f->Dc3Item->listCount(), 1);
    enter();
    enter();
    // The medicine's rates, its stock to the bill date and its batches with their stock in loose units.
    EXPECT_EQ(f->txtpack->text(), "10");
    EXPECT_EQ(f->TxtVat_Per->text(), "12");
    EXPECT_EQ(f->lblFieldLabel[14]->text(), "150");
    ASSERT_EQ(f->DcBatchNo->listCount(), 2);
    EXPECT_EQ(f->DcBatchNo->listText(0), "B1#  100");
    EXPECT_EQ(f->DcBatchNo->listText(1), "B2#  50");
    type("10");
    enter();
    enter();
    f->DcBatchNo->setSelectedRow(0);
    enter();
    // The batch's MRP, the rate worked back from it under GST billing, and its expiry, locked.
    EXPECT_EQ(f->TxtMrp->text(), "45");
    EXPECT_EQ(f->txtrate->text(), "40.18");
    EXPECT_EQ(f->TxtExpMthYear->text(), "05/2026");
    EXPECT_FALSE(f->TxtExpMthYear->isEnabled());
    ASSERT_EQ(focused(), f->txtqty);
    type("5");
    enter();
    ASSERT_EQ(focused(), f->TxtMrp);
    enter();
    EXPECT_EQ(f->txtamt->text(), "20.09");
    EXPECT_EQ(f->TxtDisc_amt->text(), "2.25");
    EXPECT_EQ(f->TxtVat_Amt->text(), "2.17");
    EXPECT_EQ(f->TxtNet_amt->text(), "17.84");
    ASSERT_TRUE(f->FrameSave->isVisible());
    ASSERT_EQ(focused(), f->FrameSave->TxtMore);
    EXPECT_EQ(f->FrameSave->TxtMore->text(), "Y");
    enter();
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    EXPECT_EQ(f->TxtGBillAmount->text(), "17.84");
    EXPECT_EQ(f->VsFlex->rows(), 3); // heading, the line, the total row

    line("CRO", "", -1, "3"); // the lone batch is chosen by the item pick
    EXPECT_EQ(f->txtrate->text(), "28.57"); // MRP 30 less its 5 % tax
    EXPECT_EQ(f->txtamt->text(), "5.71");   // three of fifteen in a pack
    key(Qt::Key_Escape);

    EXPECT_EQ(msg->texts(), QStringList{"Entry Saved."});
    EXPECT_EQ(msg->boxes.back().title, "Sale Entry");
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND doc_no = '2' AND EntryType = 'P' AND type = 'Cash' AND "
                            "emp_id = 'RAM' AND doctor_nm = 'Dr Rao' AND username = 'counter'"),
              2);
    EXPECT_EQ(saleText("SELECT group_concat(batch_no || ':' || qty || ':' || StockQty || ':' || expiry_dt, ' ') "
                       "FROM (SELECT * FROM sale WHERE SaleKind = 'Retail' ORDER BY AutoNo)"),
              "B1:5:50:2026-05-28 C1:3:3:2027-01-28");
    // The finish worked discount, tax and net out again, unrounded.
    EXPECT_NEAR(scalar("SELECT vat_amt FROM sale WHERE batch_no = 'B1'").toDouble(), (20.09 - 2.009) * 100 / 112 * 0.12,
                1e-9);
    EXPECT_NEAR(scalar("SELECT net_amt FROM sale WHERE batch_no = 'B1'").toDouble(), 18.081, 1e-9);
    EXPECT_EQ(count("masemp", "emp_id = 'RAM'"), 1);
    EXPECT_EQ(count("doctor", "doctor_name = 'Dr Rao'"), 1);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].value("doc_no").toString(), "2");
    EXPECT_EQ(printed[0].value("dt").toString(), Dates::today());
    EXPECT_TRUE(printed[0].value("print").toBool());
    // The screen is empty and browsing again.
    EXPECT_TRUE(f->txtdoc_no->text().isEmpty());
    EXPECT_FALSE(f->TxtSaltName->isEnabled());
    EXPECT_TRUE(f->cmdadd->isEnabled());
    EXPECT_FALSE(f->cmdsave->isEnabled());
    EXPECT_EQ(saleText("SELECT emp_id || amt || net_amt FROM sale WHERE SaleKind = 'Wholesale'"), "TRADER100112");
}

TEST_F(RetailSale, ChecksRefuseALineInTheirOrder)
{
    open("P", "Sale Entry");
    key(Qt::Key_F2);
    f->Txtdt->setText("31/02/2026");
    key(Qt::Key_F3);
    f->Txtdt->setText(Dates::today());
    key(Qt::Key_F3);
    f->Dc1Party->setText("RAM");
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    f->TxtSaltName->setText("PARA");
    f->txtqty->setText("x");
    key(Qt::Key_F3);
    f->txtqty->setText("-1");
    f->List1->setCurrentText("");
    key(Qt::Key_F3);
    f->List1->setCurrentText("Cash");
    f->txtpack->setText("  ");
    key(Qt::Key_F3);
    f->txtpack->setText("10");
    f->txtrate->setText("0");
    key(Qt::Key_F3);
    EXPECT_EQ(msg->texts(), (QStringList{"Please enter date.", "Please enter party name.",
                                         "Please enter Item / Medicine.", "Please enter qty.",
                                         "Please select cash or credit.", "Packing can't be blank.",
                                         "Please enter rate."}));
    for (const auto &b : msg->boxes) {
        EXPECT_EQ(b.title, "Quarn Korvane 1.1");
        EXPECT_EQ(b.icon, Msg::Icon::Critical);
    }
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
}

TEST_F(RetailSale, QuantityAboveTheBatchAsksAndSqrbnRefuses)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    type("PARA");
    enter();
    enter();
    enter();
    enter();
    f->DcBatchNo->setSelectedRow(1); // B2: 50 loose, 5 packs
    enter();
    type("60");
    msg->answer(Answer::No);
    enter();
    EXPECT_EQ(msg->last(), "Current balance in selected batch no is :5 Continue anyway?");
    EXPECT_EQ(f->txtqty->text(), "5");
    EXPECT_EQ(focused(), f->TxtMrp);
}

TEST_F(RetailSale, RestrictedQuantityIsRefusedAboveTheBatch)
{
    MdlKorvane::RestrictSaleQty = "Y";
    open("P", "Sale Entry");
    startBill("", "RAM");
    type("PARA");
    enter();
    enter();
    enter();
    enter();
    f->DcBatchNo->setSelectedRow(1);
    enter();
    type("60");
    msg->answer(Answer::Yes);
    enter();
    EXPECT_EQ(msg->texts(), (QStringList{"Current balance in selected batch no is :5 Continue anyway?",
                                         "Not in stock as per selectd batch."}));
    EXPECT_TRUE(f->txtqty->text().isEmpty());
    EXPECT_EQ(focused(), f->txtqty);
}

TEST_F(RetailSale, EstimateIsStoredAsEstimateAndFoundBySearch)
{
    open("E", "Estimate Entry");
    startBill("", "RAM");
    f->List1->setCurrentText("Estimate");
    line("CRO", "", -1, "15");
    enter();
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND EntryType = 'E' AND type = 'Estimate' AND batch_no = ''"), 1);
    key(Qt::Key_F6);
    ASSERT_TRUE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->FrameSearch->VsSearch->rows(), 2);
    EXPECT_EQ(f->FrameSearch->VsSearch->textMatrix(1, 1), "2");
}

TEST_F(RetailSale, ReturnListsBoughtBatchesAndRaisesTheStock)
{
    open("R", "Sale Return Entry");
    EXPECT_EQ(f->List1->currentText(), "Return");
    startBill("", "RAM");
    EXPECT_EQ(f->List1->currentText(), "Return");
    line("PARA", "", 0, "4");
    EXPECT_EQ(f->DcBatchNo->listText(0), "B1");
    key(Qt::Key_Escape);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND EntryType = 'R' AND type = 'Return' AND batch_no = 'B1'"), 1);
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(RetailSale, EditOfALineGivesANewLineInTheSameBill)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    enter();
    line("CRO", "", -1, "2");
    key(Qt::Key_Escape);
    const qint64 first = scalar("SELECT min(AutoNo) FROM sale WHERE SaleKind = 'Retail'").toLongLong();

    key(Qt::Key_F6);
    QApplication::processEvents();
    pickBill(0);
    EXPECT_EQ(f->txtdoc_no->text(), "2");
    EXPECT_EQ(MdlKorvane::EditMode, "Y");
    ASSERT_EQ(f->VsFlex->rows(), 4);
    QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {}, f->VsFlex->visualItemRect(f->VsFlex->item(0, 3)).center());
    EXPECT_EQ(f->txtqty->text(), "5");
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "B1");
    f->txtqty->setText("7");
    key(Qt::Key_F3);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND doc_no = '2'"), 2);
    EXPECT_EQ(count("sale", "AutoNo = ?", {first}), 0);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND doc_no = '2' AND item_nm = 'PARA 500' AND qty = 7 AND batch_no = 'B1'"), 1);
}

TEST_F(RetailSale, EditIsTheAdministratorsAlone)
{
    MdlKorvane::LoginRole = "User";
    open("P", "Sale Entry");
    EXPECT_FALSE(f->cmdedit->isEnabled());
    key(Qt::Key_F8);
    EXPECT_TRUE(MdlKorvane::EditMode.isEmpty());
    EXPECT_FALSE(f->cmdsave->isEnabled());
    msg->answer(Answer::Yes);
    key(Qt::Key_F4);
    EXPECT_FALSE(f->cmdedit->isEnabled());
}

TEST_F(RetailSale, DeleteALineThenTheWholeBill)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    enter();
    line("CRO", "", -1, "2");
    enter(); // keep the bill open: its lines are in the grid
    ASSERT_EQ(f->VsFlex->rows(), 4);
    QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {}, f->VsFlex->visualItemRect(f->VsFlex->item(1, 3)).center());
    msg->answer(Answer::Yes);
    key(Qt::Key_F7);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    EXPECT_EQ(f->VsFlex->rows(), 3);
    msg->answer(Answer::Yes);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_EQ(msg->texts(), (QStringList{"Are you sure to delete", "Are you sure to delete"}));
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 1);
}

TEST_F(RetailSale, BillChangeMovesTheBillAndRefusesATakenNumber)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    key(Qt::Key_Escape);
    startBill("", "SITA");
    line("PARA", "", 0, "1");
    key(Qt::Key_Escape);
    msg->clear();

    key(Qt::Key_F6);
    QApplication::processEvents();
    pickBill(0);
    ASSERT_EQ(f->txtdoc_no->text(), "2");
    key(Qt::Key_F11);
    ASSERT_TRUE(f->FrBillNo->isVisible());
    EXPECT_EQ(f->FrBillNo->TxtODoc_no->text(), "2");
    EXPECT_EQ(focused(), f->FrBillNo->TxtNDt);
    EXPECT_EQ(f->FrBillNo->TxtChangePartyName->text(), "RAM");
    f->FrBillNo->TxtNDoc_no->setText("3");
    type(QDate::currentDate().toString("ddMMyyyy"));
    f->FrBillNo->TxtChangePartyName->setText("RAM KUMAR OF THE LONG NAMES STREET");
    msg->answer(Answer::Yes);
    f->FrBillNo->Command7->click();
    EXPECT_EQ(msg->last(), "Another bill has this bill no and date. Nothing changed.");
    EXPECT_TRUE(f->FrBillNo->isVisible());
    f->FrBillNo->TxtNDoc_no->setText("9");
    msg->answer(Answer::Yes);
    f->FrBillNo->Command7->click();
    EXPECT_EQ(msg->last(), "Data changed.");
    EXPECT_FALSE(f->FrBillNo->isVisible());
    EXPECT_EQ(count("sale", "doc_no = '9' AND emp_id = 'RAM KUMAR OF THE LONG NAMES STREET'"), 1);
    EXPECT_EQ(count("sale", "doc_no = '2'"), 0);
    EXPECT_TRUE(f->txtdoc_no->text().isEmpty());

    // Nothing under the old number any more: said so, not "Data changed.".
    key(Qt::Key_F11);
    f->FrBillNo->TxtODoc_no->setText("2");
    f->FrBillNo->TxtNDoc_no->setText("12");
    msg->answer(Answer::Yes);
    f->FrBillNo->Command7->click();
    EXPECT_EQ(msg->last(), "Invalid bill no and date please check.");
    EXPECT_EQ(saleText("SELECT doc_no || emp_id FROM sale WHERE SaleKind = 'Wholesale'"), "1TRADER");
}

TEST_F(RetailSale, ManualBatchesTakeTheLastSaleLine)
{
    exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'BNMS'");
    exec("INSERT INTO sale (doc_no, dt, EntryType, item_nm, batch_no, expiry_dt, rate, qty, pack, SaleKind) "
         "VALUES ('0', '2025-02-01', 'P', 'CROCIN', 'OLD7', '2026-11-28', 29.5, 1, '1X15', 'Retail')");
    open("P", "Sale Entry");
    startBill("", "RAM");
    type("CRO");
    enter();
    enter();
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "OLD7");
    EXPECT_EQ(f->txtrate->text(), "29.5");
    EXPECT_EQ(f->TxtExpMthYear->text(), "11/2026");
    EXPECT_EQ(f->DcBatchNo->listCount(), 0);
    enter();
    enter();
    enter(); // the list is empty; the expiry is known, so on to the quantity
    ASSERT_EQ(focused(), f->txtqty);
    type("2");
    enter();
    enter();
    key(Qt::Key_Escape);
    EXPECT_EQ(count("sale", "doc_no = '2' AND SaleKind = 'Retail' AND batch_no = 'OLD7' AND rate = 29.5 AND "
                            "expiry_dt = '2026-11-28'"),
              1);
}

TEST_F(RetailSale, DateBoxRefusesAnInvalidDateAndNeverLocksWithIt)
{
    open("P", "Sale Entry");
    key(Qt::Key_F2);
    f->Txtdt->clear();
    type("31/13/2026");
    enter();
    EXPECT_EQ(msg->texts(), QStringList{"Invalid Input."});
    EXPECT_EQ(f->Txtdt->text(), Dates::today());
    EXPECT_EQ(focused(), f->List1);
}

TEST_F(RetailSale, KeysOpenListsAndOtherScreens)
{
    open("P", "Sale Entry");
    key(Qt::Key_F1);
    EXPECT_FALSE(f->Frame2->isVisible()); // no bill started yet
    key(Qt::Key_F2);
    key(Qt::Key_F1);
    EXPECT_TRUE(f->Frame2->isVisible());
    key(Qt::Key_T, Qt::ControlModifier);
    f->cmdmass->click();
    EXPECT_EQ(opened, (QStringList{"frmitemNew", "frmemp"}));

    // Ctrl+M puts the chosen medicine on the demand list.
    f->TxtSaltName->setText("PARA");
    msg->answerText("5 strips");
    key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(msg->last(), "Demand created.");
    EXPECT_EQ(count("DemandEntry", "Item_nm = 'PARA 500' AND Qty = 5"), 1);
    EXPECT_EQ(saleText("SELECT DemandStatus FROM item WHERE item_nm = 'PARA 500'"), "$$");
}
