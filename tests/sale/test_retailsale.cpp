#include "billing/batchcheck.h"
#include "billing/billbook.h"
#include "billing/pickedline.h"
#include "billing/salequantity.h"
#include "billing/billchangeframe.h"
#include "billing/billlinesgrid.h"
#include "sale/billprintscreens.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "billing/billsearchframe.h"
#include "billing/buyerdoctorlistframe.h"
#include "billing/discountcheck.h"
#include "sale/form33.h"
#include "sale/frmbill_previous.h"
#include "sale/frmretailsale_1.h"
#include "sale/retailsaleconfig.h"
#include "billing/moresaveframe.h"
#include "billing/stockmovements.h"
#include "sale/salescreens.h"
#include "support/korvanetest.h"
#include "support/realdialogs.h"
#include "support/statementlog.h"

#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportpage.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <ostream>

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
        // Each batch's purchase line stores the sale rate it sells at, below its MRP: uneven figures.
        purchase("PARA 500", "B1", 10, "10", 45, "2026-05-28", 40.18);
        purchase("PARA 500", "B2", 5, "10", 45, "2026-09-28", 40.18);
        purchase("CROCIN", "C1", 4, "15", 30, "2027-01-28", 28.57);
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
                  const QString &expiry, const QVariant &saleRate = QVariant())
    {
        exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, EntryType) "
             "VALUES (?,?,?,?,?,?,?,'2025-01-01','P')",
             {item, batch, packs, pack, mrp, saleRate, expiry});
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
    // The medicine's rates, its stock to the bill date and its batches with their stock in loose units:
    // 15 packs of 10 bought, 10 packs sold wholesale today (without a batch).
    EXPECT_EQ(f->txtpack->text(), "10");
    EXPECT_EQ(f->TxtVat_Per->text(), "12");
    EXPECT_EQ(f->lblFieldLabel[14]->text(), "50");
    ASSERT_EQ(f->DcBatchNo->listCount(), 2);
    EXPECT_EQ(f->DcBatchNo->listText(0), "B1#  100");
    EXPECT_EQ(f->DcBatchNo->listText(1), "B2#  50");
    type("10");
    enter();
    enter();
    f->DcBatchNo->setSelectedRow(0);
    enter();
    // The batch's MRP, the sale rate its purchase line stores, and its expiry, locked.
    EXPECT_EQ(f->TxtMrp->text(), "45");
    EXPECT_EQ(f->txtrate->text(), "40.18");
    EXPECT_EQ(f->TxtExpMthYear->text(), "05/2026");
    EXPECT_FALSE(f->TxtExpMthYear->isEnabled());
    ASSERT_EQ(focused(), f->txtqty);
    type("5");
    enter();
    ASSERT_EQ(focused(), f->TxtMrp);
    enter();
    // Discount and tax on the amount, as the finish stores them and the bill prints them.
    EXPECT_EQ(f->txtamt->text(), "20.09");
    EXPECT_EQ(f->TxtDisc_amt->text(), "2.01");
    EXPECT_EQ(f->TxtVat_Amt->text(), "1.94");
    EXPECT_EQ(f->TxtNet_amt->text(), "18.08");
    ASSERT_TRUE(f->FrameSave->isVisible());
    ASSERT_EQ(focused(), f->FrameSave->TxtMore);
    EXPECT_EQ(f->FrameSave->TxtMore->text(), "Y");
    enter();
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    EXPECT_EQ(f->TxtGBillAmount->text(), "18.08");
    EXPECT_EQ(f->VsFlex->rows(), 3); // heading, the line, the total row

    line("CRO", "", -1, "3"); // the lone batch is chosen by the item pick
    EXPECT_EQ(f->txtrate->text(), "28.57"); // the batch's sale rate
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

// The bill's type is one of its list: a type typed in other letters is the list's own, any other text is
// refused at the save and nothing is stored.
TEST_F(RetailSale, TheBillTypeIsOneOfItsList)
{
    struct Case {
        const char *typed;
        const char *stored; // nullptr: refused
    };
    const Case cases[] = {{"credit", "Credit"}, {"Cash", "Cash"}, {"x", nullptr}};
    open("P", "Sale Entry");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        msg->clear();
        key(Qt::Key_F2);
        enter();
        ASSERT_EQ(focused(), f->List1);
        f->List1->lineEdit()->selectAll();
        type(c.typed);
        enter();
        ASSERT_EQ(focused(), f->DcDoctor);
        enter();
        type("RAM");
        enter();
        enter();
        line("PARA", "", 0, "2");
        ASSERT_TRUE(f->FrameSave->isVisible());
        f->FrameSave->TxtMore->setText("N");
        QTest::keyClick(f->FrameSave->TxtMore, Qt::Key_Return);
        if (c.stored) {
            EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND type = ?", {c.stored}), 1);
        } else {
            EXPECT_EQ(msg->last(), "Please select cash or credit.");
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
        }
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
    }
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
    // The balance in the loose units the counter sells, as its batch list shows it.
    EXPECT_EQ(msg->last(), "Current balance in selected batch no is :50 Continue anyway?");
    EXPECT_EQ(f->txtqty->text(), "50");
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
    EXPECT_EQ(msg->texts(), (QStringList{"Current balance in selected batch no is :50 Continue anyway?",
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
    EXPECT_EQ(
        count("sale", "SaleKind = 'Retail' AND EntryType = 'E' AND type = 'Estimate' AND batch_no = 'C1'"),
        1);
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

// The ways an operator leaves the batch list without Enter: the batch the list shows chosen is the one
// the line stores, with its expiry, and the one whose stock the line moves.
enum class Leave { Tab, ClickQty, MousePickThenClickQty, DownThenTab };

void leaveBatchList(frmretailsale_1 *f, Leave how, int pickRow)
{
    QWidget *const list = f->DcBatchNo;
    auto clickQty = [f] {
        QTest::mouseClick(f->txtqty, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), f->txtqty);
    };
    switch (how) {
    case Leave::Tab:
    case Leave::DownThenTab:
        if (how == Leave::DownThenTab) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Tab);
        if (QApplication::focusWidget() == f->TxtExpMthYear) QTest::keyClick(f->TxtExpMthYear, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f->txtqty);
        break;
    case Leave::ClickQty:
        clickQty();
        break;
    case Leave::MousePickThenClickQty: {
        f->DcBatchNo->showPopup();
        QAbstractItemView *view = f->DcBatchNo->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(pickRow, 0)).center());
        ASSERT_FALSE(view->isVisible());
        clickQty();
        break;
    }
    }
}

TEST_F(RetailSale, TheLineCarriesTheBatchTheListShowsHoweverTheListIsLeft)
{
    struct Case {
        const char *mode, *search;
        Leave how;
        int pickRow;
        const char *item, *batch, *expiry;
        double stockAfter; // loose units of the batch once the line of 2 is stored
    } cases[] = {
        // The lone batch is chosen by the item pick.
        {"P", "CRO", Leave::Tab, -1, "CROCIN", "C1", "2027-01-28", 58},
        {"P", "CRO", Leave::ClickQty, -1, "CROCIN", "C1", "2027-01-28", 56},
        {"P", "PARA", Leave::MousePickThenClickQty, 1, "PARA 500", "B2", "2026-09-28", 48},
        {"P", "PARA", Leave::DownThenTab, -1, "PARA 500", "B1", "2026-05-28", 98},
        // A return lists the batches bought and brings the strips back into the one it shows.
        {"R", "CRO", Leave::ClickQty, -1, "CROCIN", "C1", "2027-01-28", 58},
        {"R", "PARA", Leave::MousePickThenClickQty, 0, "PARA 500", "B1", "2026-05-28", 100},
        // An estimate (which may become a bill) takes its batch the same way and moves no stock.
        {"E", "CRO", Leave::Tab, -1, "CROCIN", "C1", "2027-01-28", 58},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.search + " " + std::to_string(int(c.how)));
        open(c.mode, c.mode == QString("P")   ? "Sale Entry"
                     : c.mode == QString("R") ? "Sale Return Entry"
                                              : "Estimate Entry");
        startBill("", "RAM");
        ASSERT_EQ(focused(), f->TxtSaltName);
        type(c.search);
        enter();
        enter();
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        leaveBatchList(f, c.how, c.pickRow);
        EXPECT_EQ(f->TxtBatchNo_Mannual->text(), c.batch);
        type("2");
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);
        EXPECT_EQ(
            saleText("SELECT item_nm || ' ' || batch_no || ' ' || coalesce(expiry_dt, 'none') FROM sale "
                     "WHERE SaleKind = 'Retail' ORDER BY AutoNo DESC LIMIT 1"),
            QString("%1 %2 %3").arg(c.item, c.batch, c.expiry));
        EXPECT_EQ(StockMovements::ofBatch(c.item, c.batch).toDouble(), c.stockAfter);
    }
}

// A line of a medicine kept in batches is never stored without one: the save says so and puts the focus
// in the batch list, where the first Down and Enter take a batch.
TEST_F(RetailSale, ALineWithoutABatchOfAMedicineInBatchesIsRefused)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('COTTON','1',10,20,5)");
    for (const char *mode : {"P", "R"}) {
        SCOPED_TRACE(mode);
        msg->clear();
        open(mode, mode == QString("P") ? "Sale Entry" : "Sale Return Entry");
        startBill("", "RAM");
        // Two batches, none chosen: Enter in the list takes none.
        line("PARA", "", -1, "3");
        ASSERT_TRUE(f->FrameSave->isVisible());
        enter();
        EXPECT_EQ(msg->texts(), QStringList{"Batch no can't be blank."});
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
        ASSERT_EQ(focused(), f->DcBatchNo);
        key(Qt::Key_Down);
        enter();
        ASSERT_EQ(focused(), f->txtqty);
        enter();
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        enter();
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND batch_no = 'B1' AND expiry_dt = '2026-05-28'"), 1);
        // A medicine the shop keeps in no batch is sold without one.
        line("COTTON", "", -1, "1");
        key(Qt::Key_Escape);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'COTTON' AND batch_no = ''"), 1);
        EXPECT_EQ(msg->texts().count("Batch no can't be blank."), 1);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
    }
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
    msg->clear();
    key(Qt::Key_F8);
    EXPECT_EQ(msg->texts(), QStringList{"Only the administrator can change a saved bill."});
    EXPECT_TRUE(MdlKorvane::EditMode.isEmpty());
    EXPECT_FALSE(f->cmdsave->isEnabled());
    msg->answer(Answer::Yes);
    key(Qt::Key_F4);
    EXPECT_FALSE(f->cmdedit->isEnabled());
}

// After every save, change and delete of a line the grid reads as one filled afresh from the stored
// lines, row for row in the order they were keyed, with the total row their sums.
TEST_F(RetailSale, GridShowsTheStoredLinesAfterSavesAChangeAndADelete)
{
    open("P", "Sale Entry");
    const BillBook book(BillPlan::retailSale());
    // `roundOff`: the lines' nets as shown miss the bill's total, whose round-off shows as a row of its own.
    auto expectGridAsStored = [&](int lines, bool roundOff) {
        const QList<QSqlRecord> stored = book.lines({f->txtdoc_no->text(), Dates::parseTyped(f->Txtdt->text())});
        ASSERT_EQ(stored.size(), lines);
        BillLinesGrid fresh(RetailSaleConfig::config().grid);
        fresh.fill(stored);
        const int totalRow = lines + 1 + (roundOff ? 1 : 0);
        ASSERT_EQ(f->VsFlex->rows(), totalRow + 1); // headings, the lines, any round-off, the total row
        ASSERT_EQ(fresh.rows(), totalRow + 1);
        for (int r = 1; r < fresh.rows(); ++r)
            for (int c = 0; c < fresh.cols(); ++c)
                EXPECT_EQ(f->VsFlex->textMatrix(r, c), fresh.textMatrix(r, c)) << "row " << r << " column " << c;
        double net = 0;
        for (int r = 1; r <= lines; ++r) {
            EXPECT_EQ(f->VsFlex->keyOf(r), stored[r - 1].value("AutoNo").toLongLong());
            net += stored[r - 1].value("net_amt").toDouble();
        }
        if (roundOff) EXPECT_EQ(f->VsFlex->keyOf(lines + 1), 0);
        EXPECT_TRUE(f->VsFlex->isTotalRow(totalRow));
        EXPECT_EQ(f->VsFlex->textMatrix(totalRow, RetailSaleConfig::ColNet), BillArithmetic::boxText(net));
        EXPECT_EQ(f->TxtGBillAmount->text(), BillArithmetic::boxText(net));
        EXPECT_EQ(f->VsFlex->row(), -1);
    };
    auto pickRow = [&](int row) {
        QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                          f->VsFlex->visualItemRect(f->VsFlex->item(row - 1, RetailSaleConfig::ColItem)).center());
    };
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    enter();
    expectGridAsStored(1, false);
    line("CRO", "", -1, "2");
    enter();
    expectGridAsStored(2, false);
    line("PARA", "10", 1, "3");
    enter();
    expectGridAsStored(3, false);

    // The second line changed: its quantity, then MRP and the More / Save box.
    pickRow(2);
    ASSERT_EQ(f->txtqty->text(), "2");
    f->txtqty->setFocus();
    f->txtqty->selectAll();
    type("4");
    enter();
    ASSERT_EQ(focused(), f->TxtMrp);
    enter();
    enter();
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'CROCIN' AND qty = 4"), 1);
    expectGridAsStored(3, true); // the nets as shown now miss the bill's total by a paisa

    // The first line deleted: the lines under it move up, the total row with them, and the round-off goes.
    pickRow(1);
    msg->answer(Answer::Yes);
    key(Qt::Key_F7);
    expectGridAsStored(2, false);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'PARA 500' AND qty = 5"), 0);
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
    pickBill(1); // the older of the two: the newest heads the list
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

TEST_F(RetailSale, ListFrameHandsAPickedDoctorOrBuyerToItsBoxAndItsXTakesNothing)
{
    exec("INSERT INTO doctor (doctor_name) VALUES ('DR RAO')");
    exec("INSERT INTO masemp (emp_id) VALUES ('RAVI')");
    open("P", "Sale Entry");
    key(Qt::Key_F2);
    auto *list = f->findChild<QGroupBox *>("Frame2");
    auto *doctors = f->findChild<DataList *>("DcList");
    auto *buyers = f->findChild<DataList *>("DcParty");

    key(Qt::Key_F1);
    ASSERT_EQ(focused(), doctors);
    EXPECT_FALSE(buyers->isVisible());
    ASSERT_TRUE(doubleClickRow(doctors, "DR RAO"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(f->DcDoctor->text(), "DR RAO");
    EXPECT_EQ(focused(), f->Dc1Party);

    key(Qt::Key_F9);
    ASSERT_EQ(focused(), buyers);
    EXPECT_FALSE(doctors->isVisible());
    ASSERT_TRUE(doubleClickRow(buyers, "RAVI"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(f->Dc1Party->text(), "RAVI");
    EXPECT_EQ(focused(), f->TxtDisc_per);

    key(Qt::Key_F9);
    ASSERT_TRUE(list->isVisible());
    f->findChild<QPushButton *>("Command2")->click();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(f->Dc1Party->text(), "RAVI");
    EXPECT_EQ(f->DcDoctor->text(), "DR RAO");
    EXPECT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
}

// A line's amount, discount, tax and net as one view of the bill shows them.
struct Figures {
    QString amt, disc, tax, net;
    bool operator==(const Figures &) const = default;
};
void PrintTo(const Figures &f, std::ostream *os)
{
    *os << (QStringList{f.amt, f.disc, f.tax, f.net}.join(" / ")).toStdString();
}

// One bill, one set of figures: the counter's boxes, the lines grid with its totals, the stored lines,
// the printed bill and the bill opened again from the search show the same amounts to the paisa,
// although the line figures shown, each rounded, do not add up to the rounded totals.
TEST_F(RetailSale, CounterStoredPrintedAndReopenedBillAgree)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('DOLO 650','10',30,46.2,12)");
    purchase("DOLO 650", "D1", 10, "10", 46.2, QString(), 41.25);
    registerBillPrintScreens(); // the real print screen, printing into the report recorder
    open("P", "Sale Entry");
    startBill("Dr Rao", "RAM");
    QList<Figures> counter;
    auto boxes = [this] {
        return Figures{f->txtamt->text(), f->TxtDisc_amt->text(), f->TxtVat_Amt->text(),
                       f->TxtNet_amt->text()};
    };
    line("PARA", "10", 0, "5");
    counter << boxes();
    enter();
    line("CRO", "5", -1, "3");
    counter << boxes();
    enter();
    line("DOLO", "7.5", -1, "5");
    counter << boxes();
    EXPECT_EQ(counter, (QList<Figures>{{"20.09", "2.01", "1.94", "18.08"},
                                       {"5.71", "0.29", "0.26", "5.42"},
                                       {"20.62", "1.55", "2.04", "19.07"}}));
    key(Qt::Key_Escape); // the last line, and the finish

    // The grid as the finish left it: each line as the counter showed it, totals of the stored figures.
    auto gridLines = [this] {
        QList<Figures> rows;
        for (int r = 1; r <= 3; ++r)
            rows << Figures{f->VsFlex->textMatrix(r, RetailSaleConfig::ColAmount), QString(),
                            f->VsFlex->textMatrix(r, RetailSaleConfig::ColTaxAmt),
                            f->VsFlex->textMatrix(r, RetailSaleConfig::ColNet)};
        return rows;
    };
    QList<Figures> counterInGrid;
    for (const Figures &c : counter)
        counterInGrid << Figures{c.amt, QString(), c.tax, c.net};
    ASSERT_EQ(f->VsFlex->rows(), 6);
    EXPECT_EQ(gridLines(), counterInGrid);
    // The nets as shown (18.08 + 5.42 + 19.07) miss the bill's total by a paisa: its own row says so.
    EXPECT_EQ(f->VsFlex->textMatrix(4, RetailSaleConfig::ColItem), "Round Off");
    EXPECT_EQ(f->VsFlex->textMatrix(4, RetailSaleConfig::ColNet), "0.01");
    EXPECT_TRUE(f->VsFlex->isTotalRow(5));
    EXPECT_EQ(f->VsFlex->textMatrix(5, RetailSaleConfig::ColNet), "42.58"); // 18.081 + 5.4245 + 19.0735
    EXPECT_EQ(f->VsFlex->textMatrix(5, RetailSaleConfig::ColAmount), "46.42");
    EXPECT_EQ(f->VsFlex->textMatrix(5, RetailSaleConfig::ColTaxAmt), "4.24");

    // The stored lines: what the counter showed, and the totals the grid showed.
    QSqlQuery stored = Sql::exec("SELECT amt, disc_amt, vat_amt, net_amt FROM sale WHERE SaleKind = 'Retail' "
                                 "ORDER BY AutoNo");
    QList<Figures> inSale;
    QList<QVariantList> before;
    while (stored.next()) {
        inSale << Figures{BillArithmetic::boxText(stored.value(0).toDouble()),
                          BillArithmetic::boxText(stored.value(1).toDouble()),
                          BillArithmetic::boxText(stored.value(2).toDouble()),
                          BillArithmetic::boxText(stored.value(3).toDouble())};
        before << QVariantList{stored.value(0), stored.value(1), stored.value(2), stored.value(3)};
    }
    EXPECT_EQ(inSale, counter);
    EXPECT_NEAR(scalar("SELECT net_amt FROM sale WHERE batch_no = 'B1'").toDouble(), 18.081, 1e-9);
    EXPECT_NEAR(scalar("SELECT disc_amt FROM sale WHERE batch_no = 'B1'").toDouble(), 2.009, 1e-9);

    // The printed bill.
    ASSERT_FALSE(reports->jobs.empty());
    const ReportPage page = reports->last().document->page(0);
    auto printed = [&](const char *name) {
        return page.item(name) ? page.item(name)->text() : QString("<none>");
    };
    EXPECT_EQ(printed("Label27"), "42.58");
    EXPECT_EQ(printed("Label4"), "46.42");
    EXPECT_EQ(printed("Label19"), "3.84");
    EXPECT_EQ(printed("LblCGSTAmt"), "2.12");
    QStringList printedAmounts;
    for (const PageItem *i : page.find("Text3"))
        printedAmounts << i->text();
    EXPECT_EQ(printedAmounts, (QStringList{"20.09", "5.71", "20.62"}));

    // Opened again (the load works every line out again) and the bill picked from the search.
    f->cmdclose->click();
    QApplication::processEvents();
    open("P", "Sale Entry");
    key(Qt::Key_F6);
    ASSERT_EQ(focused(), f->FrameSearch->VsSearch);
    enter();
    ASSERT_EQ(f->txtdoc_no->text(), "2");
    EXPECT_EQ(boxes(), counter[0]);
    EXPECT_EQ(gridLines(), counterInGrid);
    EXPECT_EQ(f->TxtGBillAmount->text(), "42.58");
    EXPECT_EQ(f->TxtGDisc->text(), "3.84");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "4.24");
    stored = Sql::exec(
        "SELECT amt, disc_amt, vat_amt, net_amt FROM sale WHERE SaleKind = 'Retail' ORDER BY AutoNo");
    for (const QVariantList &b : before) {
        ASSERT_TRUE(stored.next());
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(stored.value(c).toDouble(), b[c].toDouble()) << c;
    }
}

// Whole amounts and per cents are stored as whole numbers; the finish still works in real numbers.
TEST_F(RetailSale, WholeNumbersAreNotDividedAsWholeNumbers)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('ORS','1',100,121,0)");
    purchase("ORS", "O1", 10, "1", 121, "2027-01-28");
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("ORS", "10", -1, "1");
    EXPECT_EQ(f->TxtDisc_amt->text(), "12.1");
    key(Qt::Key_Escape);
    EXPECT_EQ(saleText("SELECT typeof(amt) || ':' || typeof(disc_per) FROM sale WHERE item_nm = 'ORS'"),
              "integer:integer");
    EXPECT_DOUBLE_EQ(scalar("SELECT disc_amt FROM sale WHERE item_nm = 'ORS'").toDouble(), 12.1);
    EXPECT_DOUBLE_EQ(scalar("SELECT net_amt FROM sale WHERE item_nm = 'ORS'").toDouble(), 108.9);
}

// The screen bills the kind it was opened for. Another menu setting the shared mode meanwhile changes
// nothing; opening the screen again for another kind starts that kind afresh.
TEST_F(RetailSale, TheScreenKeepsTheKindItWasOpenedFor)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    MdlKorvane::EntryMode = "R"; // the sale return or the purchase return menu, meanwhile
    line("PARA", "", 0, "5");
    EXPECT_EQ(f->DcBatchNo->listText(0), "B1#  100"); // the batches in stock, not the ones bought
    key(Qt::Key_Escape);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND EntryType = 'P' AND type = 'Cash'"), 1);
    EXPECT_EQ(count("sale", "EntryType = 'R'"), 0);
    MdlKorvane::EntryMode = "S"; // the wholesale menu
    key(Qt::Key_F6);
    ASSERT_TRUE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->FrameSearch->VsSearch->rows(), 2);
    EXPECT_EQ(f->FrameSearch->VsSearch->textMatrix(1, 1), "2"); // the retail bill, not the wholesale one
    key(Qt::Key_Escape);

    // Opened again for the same kind, the bill on screen stays.
    startBill("", "SITA");
    line("PARA", "", 0, "1");
    enter();
    open("P", "Sale Entry");
    EXPECT_EQ(f->txtdoc_no->text(), "3");
    // Opened for returns: the bill on screen is dropped, the bill types are the return's.
    open("R", "Sale Return Entry");
    EXPECT_TRUE(f->txtdoc_no->text().isEmpty());
    EXPECT_EQ(f->VsFlex->rows(), 1);
    QStringList types;
    for (int i = 0; i < f->List1->count(); ++i)
        types << f->List1->itemText(i);
    EXPECT_EQ(types, (QStringList{"Return", "Cash"}));
    EXPECT_EQ(f->List1->currentText(), "Return");
    MdlKorvane::EntryMode = "P";
    startBill("", "SITA");
    EXPECT_EQ(f->List1->currentText(), "Return");
    line("PARA", "", 0, "1");
    EXPECT_EQ(f->DcBatchNo->listText(0), "B1");
    key(Qt::Key_Escape);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND EntryType = 'R' AND type = 'Return'"), 1);
}

// Lines of the bill being entered are anyone's to delete; a stored bill's lines, the whole stored bill
// and its number, date and party are the administrator's. Anyone else's key is refused with the message.
TEST_F(RetailSale, StoredBillsAreTheAdministratorsToChange)
{
    MdlKorvane::LoginRole = "User";
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    enter();
    line("CRO", "", -1, "2");
    enter();
    ASSERT_EQ(f->VsFlex->rows(), 4);
    QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                      f->VsFlex->visualItemRect(f->VsFlex->item(1, 3)).center());
    msg->answer(Answer::Yes);
    key(Qt::Key_F7);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    key(Qt::Key_F12);
    line("CRO", "", -1, "2");
    key(Qt::Key_Escape); // the bill is finished: a stored bill from here on
    ASSERT_EQ(count("sale", "SaleKind = 'Retail' AND doc_no = '2'"), 2);
    const QString keys = saleText("SELECT group_concat(AutoNo) FROM sale WHERE SaleKind = 'Retail'");

    key(Qt::Key_F6);
    enter();
    ASSERT_EQ(f->txtdoc_no->text(), "2");
    msg->clear();
    key(Qt::Key_F7); // the whole bill
    key(Qt::Key_D, Qt::ControlModifier);
    QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                      f->VsFlex->visualItemRect(f->VsFlex->item(0, 3)).center());
    key(Qt::Key_F7); // one of its lines
    key(Qt::Key_F3); // saving the picked line would replace it
    key(Qt::Key_F11);
    EXPECT_FALSE(f->FrBillNo->isVisible());
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(f->FrBillNo->isVisible());
    // Each of the six keys says why it did nothing.
    EXPECT_EQ(msg->texts(), QStringList(6, "Only the administrator can change a saved bill."));
    EXPECT_EQ(saleText("SELECT group_concat(AutoNo) FROM sale WHERE SaleKind = 'Retail'"), keys);

    // The administrator may.
    MdlKorvane::LoginRole = "Admin";
    msg->answer(Answer::Yes);
    key(Qt::Key_F7);
    EXPECT_EQ(msg->last(), "Are you sure to delete");
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    key(Qt::Key_F11);
    EXPECT_TRUE(f->FrBillNo->isVisible());
}

// A bill loaded from the book is the administrator's: every key and button by which a User could change
// it, add a line to it or renumber it is refused with the one message, and its stored lines stay as
// they were, totals and all. The bill a User begins is the User's own: F12 and the saves go through.
TEST_F(RetailSale, EveryChangeOfAStoredBillByAUserIsRefusedWithTheMessage)
{
    const QString refusal = "Only the administrator can change a saved bill.";
    MdlKorvane::LoginRole = "User";
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "10", 0, "3");
    enter();
    msg->clear();
    key(Qt::Key_F12); // more lines in the bill in hand: the User's own
    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join("|").toStdString();
    line("CRO", "", -1, "7");
    key(Qt::Key_Escape); // finished: a stored bill from here on
    ASSERT_EQ(count("sale", "SaleKind = 'Retail' AND doc_no = '2'"), 2);
    const auto rows = [this] {
        return saleText("SELECT group_concat(AutoNo || ':' || doc_no || ':' || dt || ':' || emp_id || ':' || "
                        "username || ':' || qty || ':' || disc_amt || ':' || vat_amt || ':' || net_amt, ',') "
                        "FROM sale WHERE SaleKind = 'Retail'");
    };
    const QString stored = rows();
    const auto pickLine = [this] {
        QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                          f->VsFlex->visualItemRect(f->VsFlex->item(0, 3)).center());
    };
    struct Case {
        const char *what;
        std::function<void()> press;
    } cases[] = {
        {"F7 on the bill", [&] { key(Qt::Key_F7); }},
        {"Ctrl+D on the bill", [&] { key(Qt::Key_D, Qt::ControlModifier); }},
        {"F7 on a line", [&] { pickLine(), key(Qt::Key_F7); }},
        {"F8", [&] { key(Qt::Key_F8); }},
        {"F11", [&] { key(Qt::Key_F11); }},
        {"Ctrl+B", [&] { key(Qt::Key_B, Qt::ControlModifier); }},
        {"F12", [&] { key(Qt::Key_F12); }},
        {"Ctrl+I", [&] { key(Qt::Key_I, Qt::ControlModifier); }},
        {"Edit More", [&] { QTest::mouseClick(f->Cmdeditmore, Qt::LeftButton); }},
        {"F3 over a picked line", [&] { pickLine(), f->txtqty->setText("9"), key(Qt::Key_F3); }},
        // The load shows the bill's first line in the boxes: saving it would add a copy to the bill.
        {"F3 of the line in the boxes", [&] { key(Qt::Key_F3); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        key(Qt::Key_F6);
        enter();
        ASSERT_EQ(f->txtdoc_no->text(), "2");
        msg->clear();
        c.press();
        EXPECT_EQ(msg->texts(), QStringList{refusal});
        if (!msg->boxes.empty()) EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
        EXPECT_FALSE(f->FrBillNo->isVisible());
        EXPECT_EQ(rows(), stored);
    }

    // The administrator adds a line to the stored bill with F12.
    MdlKorvane::LoginRole = "Admin";
    key(Qt::Key_F6);
    enter();
    msg->clear();
    key(Qt::Key_F12);
    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join("|").toStdString();
    line("PARA", "", 0, "1");
    key(Qt::Key_Escape);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND doc_no = '2'"), 3);
}

TEST_F(RetailSale, TheBillBeingEnteredMayBeDeletedByAnyone)
{
    MdlKorvane::LoginRole = "User";
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    enter();
    msg->answer(Answer::Yes);
    key(Qt::Key_F7); // no line picked: the whole bill in hand
    EXPECT_EQ(msg->texts(), QStringList{"Are you sure to delete"});
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
}

TEST_F(RetailSale, ADeletedLineLeavesTheBoxes)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    enter();
    line("CRO", "", -1, "2");
    key(Qt::Key_Escape);
    key(Qt::Key_F6);
    enter();
    ASSERT_EQ(f->VsFlex->rows(), 4);
    QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                      f->VsFlex->visualItemRect(f->VsFlex->item(1, 3)).center());
    ASSERT_EQ(f->txtqty->text(), "2");
    msg->answer(Answer::Yes);
    key(Qt::Key_F7);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    for (QLineEdit *b :
         {f->TxtSaltName, f->txtqty, f->txtrate, f->txtamt, f->TxtNet_amt, f->TxtBatchNo_Mannual})
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
    EXPECT_TRUE(f->Dc3Item->text().isEmpty());
    EXPECT_TRUE(MdlKorvane::EditMode.isEmpty());
    key(Qt::Key_F3);
    EXPECT_EQ(msg->last(), "Please enter Item / Medicine.");
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
}

TEST_F(RetailSale, APackWithoutUnitsIsRefused)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('GAUZE','10X',10,20,5)");
    purchase("GAUZE", "G1", 10, "10X", 20, "2027-01-28");
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("GAUZE", "", -1, "2");
    EXPECT_EQ(msg->texts(), QStringList{CounterText::NoUnitsText});
    EXPECT_FALSE(f->FrameSave->isVisible());
    key(Qt::Key_F3);
    EXPECT_EQ(msg->last(), CounterText::NoUnitsText);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
}

TEST_F(RetailSale, ABillChangeRefusesAnEmptyParty)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    key(Qt::Key_Escape);
    key(Qt::Key_F6);
    enter();
    key(Qt::Key_F11);
    ASSERT_EQ(focused(), f->FrBillNo->TxtNDt);
    type(QDate::currentDate().toString("ddMMyyyy"));
    f->FrBillNo->TxtNDoc_no->setText("9");
    f->FrBillNo->TxtChangePartyName->clear();
    msg->answer(Answer::Yes);
    f->FrBillNo->Command7->click();
    EXPECT_EQ(msg->last(), "Please enter the new bill no, a valid date and the party.");
    EXPECT_TRUE(f->FrBillNo->isVisible());
    EXPECT_EQ(saleText("SELECT doc_no || emp_id FROM sale WHERE SaleKind = 'Retail'"), "2RAM");
}

// A batch without expiry: Enter brings the focus into the month/year box, and what is typed there is
// the line's expiry.
TEST_F(RetailSale, ExpiryTypedAtTheCounterIsKept)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('ORS','1',15,20,5)");
    purchase("ORS", "O1", 10, "1", 20, QString());
    open("P", "Sale Entry");
    startBill("", "RAM");
    type("ORS");
    enter();
    enter();
    enter();
    enter();
    enter(); // the lone batch, without expiry
    ASSERT_EQ(focused(), f->TxtExpMthYear);
    type("07/27");
    enter();
    EXPECT_EQ(f->TxtExpMthYear->text(), "07/2027");
    ASSERT_EQ(focused(), f->txtqty);
    type("2");
    enter();
    enter();
    key(Qt::Key_Escape);
    EXPECT_EQ(saleText("SELECT expiry_dt FROM sale WHERE item_nm = 'ORS'"), "2027-07-28");
}

// The bill search from the keyboard: the list takes the focus on the newest bill at its head, the arrows
// move, Enter loads the bill, Escape closes the list and gives the focus back.
TEST_F(RetailSale, BillSearchWorksFromTheKeyboard)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    key(Qt::Key_Escape);
    startBill("", "SITA");
    line("PARA", "", 0, "1");
    key(Qt::Key_Escape);

    QWidget *before = focused();
    key(Qt::Key_F6);
    ASSERT_EQ(focused(), f->FrameSearch->VsSearch);
    EXPECT_EQ(f->FrameSearch->VsSearch->highlightRow(), 1);
    EXPECT_EQ(f->FrameSearch->VsSearch->textMatrix(1, 1), "3");
    key(Qt::Key_Escape);
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(focused(), before);
    EXPECT_TRUE(f->txtdoc_no->text().isEmpty());

    key(Qt::Key_F6);
    key(Qt::Key_Down);
    enter();
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->txtdoc_no->text(), "2");
    EXPECT_EQ(f->Dc1Party->text(), "RAM");
    EXPECT_FALSE(msg->texts().contains("Not Found."));
}

// The counter reads every medicine only when the operator looks at the list: not when the screen opens,
// not when a line is saved or a bill finished (both empty the search box); and a medicine picked with
// Enter reads its batches once.
TEST_F(RetailSale, TheItemListIsReadOnlyWhenTheOperatorLooksAtIt)
{
    StatementLog log;
    const QString everyMedicine = "WHERE (:all = 1 OR";
    open("P", "Sale Entry");
    startBill("", "RAM");
    EXPECT_EQ(log.count(everyMedicine), 0);
    log.clear();
    line("PARA", "", 0, "5");
    EXPECT_EQ(log.count("SELECT batch_no, batch_no || '#"), 1) << log.texts.join('\n').toStdString(); // the batch list
    enter(); // More, Y
    line("CRO", "", -1, "2");
    key(Qt::Key_Escape); // the finish
    EXPECT_EQ(log.count(everyMedicine), 0);

    startBill("", "SITA");
    ASSERT_EQ(focused(), f->TxtSaltName);
    enter(); // nothing typed: on to the list, which now lists every medicine
    ASSERT_EQ(focused(), f->Dc3Item);
    EXPECT_EQ(log.count(everyMedicine), 1);
    EXPECT_EQ(f->Dc3Item->listCount(), 2);
}

// Years of bills: the search opens on one page of the newest, and the operator still reaches the oldest
// bill by moving down (or Ctrl+End) and loads it.
TEST_F(RetailSale, BillSearchOverManyBillsOpensOnTheNewestAndReachesTheOldest)
{
    const int bills = BillSearchFrame::PageSize * 2 + 5;
    for (int n = 1; n <= bills; ++n)
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, vat_per, net_amt, "
             "pack, SaleKind) VALUES (?, ?, 'P', 'Cash', 'RAM', 'PARA 500', 1, 45, 4.5, 12, 4.5, '10', 'Retail')",
             {QString::number(100 + n), Dates::toIso(QDate(2024, 1, 1).addDays(n))});
    open("P", "Sale Entry");
    key(Qt::Key_F6);
    FlexGrid *g = f->FrameSearch->VsSearch;
    ASSERT_EQ(focused(), g);
    EXPECT_EQ(g->rows(), BillSearchFrame::PageSize + 1);
    EXPECT_EQ(g->textMatrix(1, 1), QString::number(100 + bills));
    for (int i = 0; i < BillSearchFrame::PageSize + 10; ++i)
        key(Qt::Key_Down);
    EXPECT_GT(g->rows(), BillSearchFrame::PageSize + 1);
    key(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(g->rows(), bills + 1);
    EXPECT_EQ(g->highlightRow(), bills);
    enter();
    EXPECT_EQ(f->txtdoc_no->text(), "101");
    EXPECT_EQ(f->Txtdt->text(), Dates::show(QDate(2024, 1, 2)));
}

// What the program puts into a box is shown whole; the box's length limits typing only.
TEST_F(RetailSale, TextSetByTheProgramIsNeverCut)
{
    const QString longNo = "R-2026-000417"; // 13 characters, from an older book
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, pack, qty, rate, amt, net_amt, "
         "SaleKind) "
         "VALUES (?, ?, 'P', 'Cash', 'RAM', 'PARA 500', '10', 1, 45, 4.5, 4.5, 'Retail')",
         {longNo, Dates::toIso(QDate::currentDate())});
    open("P", "Sale Entry");
    key(Qt::Key_F6);
    enter();
    EXPECT_EQ(f->txtdoc_no->text(), longNo);
    EXPECT_EQ(f->VsFlex->rows(), 3); // the grid found the bill by its whole number
    key(Qt::Key_F11);
    EXPECT_EQ(f->FrBillNo->TxtODoc_no->text(), longNo);
    f->FrBillNo->Command6->click();

    // Typing still stops at twelve characters.
    f->Cmdeditmore->click();
    f->txtdoc_no->setFocus();
    f->txtdoc_no->clear();
    type("12345678901234");
    EXPECT_EQ(f->txtdoc_no->text(), "123456789012");
}

TEST_F(RetailSale, TypedPerCentAndUnderscoreAreOnlyCharacters)
{
    open("P", "Sale Entry");
    key(Qt::Key_F2);
    f->TxtSaltName->setText("%");
    EXPECT_EQ(f->Dc3Item->listCount(), 0);
    f->TxtSaltName->setText("_ARA");
    EXPECT_EQ(f->Dc3Item->listCount(), 0);
    f->TxtSaltName->setText("PARA");
    EXPECT_EQ(f->Dc3Item->listCount(), 1);
}

// The boxes show the figures as the bill does, wide enough to read, and the legends show no "&".
TEST_F(RetailSale, BoxesShowReadableNumbers)
{
    open("P", "Sale Entry");
    startBill("Dr Rao", "RAM");
    line("CRO", "10", -1, "5");
    key(Qt::Key_Escape);
    key(Qt::Key_F6);
    enter();
    // The stored discount and tax carry more decimals (0.952, 0.408); the boxes show the bill's two.
    EXPECT_EQ(f->TxtVat_Amt->text(), "0.41");
    EXPECT_EQ(f->TxtDisc_amt->text(), "0.95");
    for (QLineEdit *b :
         {f->txtdoc_no, f->Txtdt, f->txtpack, f->txtqty, f->TxtMrp, f->txtrate, f->txtamt, f->TxtDisc_per,
          f->TxtDisc_amt, f->TxtVat_Per, f->TxtVat_Amt, f->txtpurchrate, f->TxtNet_amt, f->TxtGBillAmount,
          f->TxtGDisc, f->TxtGTaxAmount, static_cast<QLineEdit *>(f->TxtExpMthYear)}) {
        const int room = b->contentsRect().width() - 8;
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), room) << b->objectName().toStdString();
    }
    for (int c = 0; c < f->VsFlex->cols(); ++c) {
        if (f->VsFlex->colHidden(c) || c == RetailSaleConfig::ColItem || c == RetailSaleConfig::ColParty) continue;
        const int room = f->VsFlex->columnWidth(c) - 8;
        for (int r = 0; r < f->VsFlex->rows(); ++r) {
            const QString t = f->VsFlex->textMatrix(r, c);
            EXPECT_LE(f->VsFlex->fontMetrics().horizontalAdvance(t), room)
                << r << "," << c << " " << t.toStdString();
            if (r >= 1) EXPECT_FALSE(t.endsWith('.')) << r << "," << c; // "60." on the total row
        }
    }
    for (QLabel *l : f->lblFieldLabel) {
        QTextDocument plain;
        plain.setHtml(l->text());
        EXPECT_FALSE(plain.toPlainText().contains('&')) << l->objectName().toStdString();
        EXPECT_NE(l->text(), ".") << l->objectName().toStdString();
    }
}

// A bill moved onto the number and date of another bill would merge the two. The change typed into the
// frame is refused for another retail bill and for the wholesale bill of the same number sequence, the
// frame stays open with what was typed, and no line of any bill moves.
TEST_F(RetailSale, BillChangeTypedOntoAnotherBillChangesNothing)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    key(Qt::Key_Escape);
    startBill("", "SITA");
    line("PARA", "", 0, "1");
    key(Qt::Key_Escape);
    const QString lines = "SELECT group_concat(doc_no || '/' || dt || '/' || emp_id || '/' || SaleKind, ',') "
                          "FROM (SELECT * FROM sale ORDER BY AutoNo)";
    const QString before = saleText(lines);
    ASSERT_EQ(count("sale", "doc_no = '2' AND emp_id = 'RAM'"), 1);
    const QString today = QDate::currentDate().toString("ddMMyyyy");

    key(Qt::Key_F11);
    ASSERT_TRUE(f->FrBillNo->isVisible());
    ASSERT_EQ(focused(), f->FrBillNo->TxtODt);
    type(today);
    f->FrBillNo->TxtODoc_no->setFocus();
    type("2");
    enter();
    EXPECT_EQ(f->FrBillNo->TxtChangePartyName->text(), "RAM");
    enter();
    ASSERT_EQ(focused(), f->FrBillNo->TxtNDoc_no);
    for (const char *taken : {"3", "1"}) {
        SCOPED_TRACE(taken);
        f->FrBillNo->TxtNDoc_no->setFocus();
        f->FrBillNo->TxtNDoc_no->selectAll();
        type(taken);
        enter();
        ASSERT_EQ(focused(), f->FrBillNo->TxtNDt);
        if (f->FrBillNo->TxtNDt->text().trimmed() != Dates::show(QDate::currentDate())) type(today);
        msg->clear();
        msg->answer(Answer::Yes);
        f->FrBillNo->Command7->click();
        EXPECT_EQ(msg->last(), "Another bill has this bill no and date. Nothing changed.");
        EXPECT_TRUE(f->FrBillNo->isVisible());
        EXPECT_EQ(saleText(lines), before);
    }
}

// A discount per cent outside 0 to 100 is refused where it is typed (the box keeps the focus) and again
// when the line is saved with it, on a sale and on a return; nothing is stored until it is put right.
TEST_F(RetailSale, DiscountOutsideZeroToHundredIsRefused)
{
    const struct {
        const char *mode, *caption, *discount;
    } cases[] = {{"P", "Sale Entry", "150"}, {"R", "Sale Return Entry", "-5"}, {"P", "Sale Entry", "100.01"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.discount);
        FormBase::unloadAll();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open(c.mode, c.caption);
        startBill("Dr Rao", "RAM");
        type("PARA");
        enter();
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        type(c.discount);
        enter();
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focused(), f->TxtDisc_per);

        // Put right, the line goes on to the More / Save box; typed wrong again, F3 stores nothing.
        f->TxtDisc_per->selectAll();
        type("10");
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        f->DcBatchNo->setSelectedRow(0);
        enter();
        if (focused() == f->TxtExpMthYear) enter();
        ASSERT_EQ(focused(), f->txtqty);
        type("5");
        enter();
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        msg->clear();
        f->TxtDisc_per->setFocus();
        f->TxtDisc_per->selectAll();
        type(c.discount);
        key(Qt::Key_F3);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focused(), f->TxtDisc_per);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);

        f->TxtDisc_per->selectAll();
        type("10");
        key(Qt::Key_F3);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND disc_per = 10"), 1)
            << msg->texts().join("|").toStdString();
    }
}

// One set of figures for uneven lines, on a sale and on a return: the counter's total boxes and total row,
// the stored lines, the printed bill (whose central and state halves add up to its tax) and the bill
// reopened from the search agree to the paisa. A rate of 10.04 (the batch's sale rate, below its MRP of
// 11.25) holds 1.0757 of tax: each line shows 1.08, and the bill's tax is the sum of its lines' as shown,
// 3.24 for three (the stored figures keep their own places).
TEST_F(RetailSale, UnevenLinesShowOneSetOfFiguresOnSaleAndReturn)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('TENNER','1',9,11.25,12)");
    purchase("TENNER", "T1", 50, "1", 11.25, "2027-05-28", 10.04);
    registerBillPrintScreens(); // the real print screen, printing into the report recorder
    const struct Case {
        const char *mode, *caption;
        int lines;
        const char *net, *tax, *amount, *cgst, *sgst, *returnMark;
        double storedNet, storedTax;
    } cases[] = {
        {"P", "Sale Entry", 3, "30.12", "3.24", "30.12", "1.62", "1.62", "", 30.12, 3.2271428571},
        {"R", "Sale Return Entry", 2, "20.08", "2.16", "20.08", "1.08", "1.08", "(Return)", 20.08,
         2.1514285714},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        FormBase::unloadAll();
        QApplication::processEvents();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        open(c.mode, c.caption);
        startBill("Dr Rao", "RAM");
        for (int i = 0; i < c.lines; ++i) {
            line("TENNER", "", -1, "1");
            EXPECT_EQ(f->TxtVat_Amt->text(), "1.08");
            enter(); // Y: the line is saved, the bill stays open
        }
        const QString docNo = f->txtdoc_no->text();
        const int total = f->VsFlex->rows() - 1;
        ASSERT_TRUE(f->VsFlex->isTotalRow(total));
        EXPECT_EQ(f->TxtGBillAmount->text(), c.net);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->VsFlex->textMatrix(total, RetailSaleConfig::ColNet), c.net);
        EXPECT_EQ(f->VsFlex->textMatrix(total, RetailSaleConfig::ColTaxAmt), c.tax);
        EXPECT_EQ(f->VsFlex->textMatrix(total, RetailSaleConfig::ColAmount), c.amount);
        EXPECT_NEAR(scalar("SELECT sum(net_amt) FROM sale WHERE SaleKind = 'Retail'").toDouble(), c.storedNet,
                    1e-9);
        EXPECT_NEAR(scalar("SELECT sum(vat_amt) FROM sale WHERE SaleKind = 'Retail'").toDouble(), c.storedTax,
                    1e-9);

        // The printed bill: Print, then OK on the print screen.
        reports->clear();
        key(Qt::Key_F5);
        Form33::instance()->Command1->click();
        ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
        const ReportPage page = reports->last().document->page(0);
        auto printed = [&](const char *name) {
            return page.item(name) ? page.item(name)->text().trimmed() : QString("<none>");
        };
        EXPECT_EQ(printed("Label27"), c.net);
        EXPECT_EQ(printed("Label4"), c.amount);
        EXPECT_EQ(printed("LblCGSTAmt"), c.cgst);
        EXPECT_EQ(printed("LblSGSTAmt"), c.sgst);
        EXPECT_EQ(printed("Label15"), c.returnMark);

        // Reopened on a fresh screen from the search.
        FormBase::unloadAll();
        QApplication::processEvents();
        open(c.mode, c.caption);
        key(Qt::Key_F6);
        ASSERT_EQ(focused(), f->FrameSearch->VsSearch);
        enter();
        ASSERT_EQ(f->txtdoc_no->text(), docNo);
        EXPECT_EQ(f->TxtGBillAmount->text(), c.net);
        EXPECT_EQ(f->TxtGTaxAmount->text(), c.tax);
        EXPECT_EQ(f->VsFlex->textMatrix(f->VsFlex->rows() - 1, RetailSaleConfig::ColTaxAmt), c.tax);
    }
}

// The keys that leave the line act from whatever box holds the focus. An empty quantity box keeps the
// focus from Enter and Tab (its own check), never from F2, Ctrl+A, F4, F6 or F12.
TEST_F(RetailSale, TheBillKeysActFromAnEmptyQuantityBox)
{
    open("P", "Sale Entry");
    // A stored bill, for the search to list.
    startBill("", "RAM");
    line("CRO", "", -1, "1");
    key(Qt::Key_Escape);
    ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    auto toEmptyQuantity = [this] {
        type("PARA");
        enter();
        enter();
        enter();
        enter();
        f->DcBatchNo->setSelectedRow(0);
        enter();
        ASSERT_EQ(focused(), f->txtqty);
        ASSERT_TRUE(f->txtqty->text().isEmpty());
    };
    startBill("", "RAM");
    toEmptyQuantity();
    // Its own check: Enter and Tab stay.
    enter();
    EXPECT_EQ(focused(), f->txtqty);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->txtqty);

    const struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers mods;
        std::function<void()> expect;
    } cases[] = {
        {"F2", Qt::Key_F2, Qt::NoModifier,
         [this] {
             EXPECT_EQ(focused(), f->Txtdt);
             EXPECT_TRUE(f->txtqty->text().isEmpty());
             EXPECT_TRUE(f->Dc3Item->text().isEmpty());
         }},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, [this] { EXPECT_EQ(focused(), f->Txtdt); }},
        {"F12", Qt::Key_F12, Qt::NoModifier,
         [this] {
             EXPECT_EQ(focused(), f->TxtSaltName);
             EXPECT_TRUE(f->Dc3Item->text().isEmpty());
         }},
        {"F6", Qt::Key_F6, Qt::NoModifier, [this] { EXPECT_TRUE(f->FrameSearch->isVisible()); }},
        {"F4", Qt::Key_F4, Qt::NoModifier,
         [this] {
             EXPECT_EQ(msg->last(), "Are you Sure to Cancel?");
             EXPECT_FALSE(f->txtqty->isEnabled());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (focused() != f->txtqty) {
            if (f->FrameSearch->isVisible()) key(Qt::Key_Escape);
            startBill("", "RAM");
            toEmptyQuantity();
        }
        msg->clear();
        // Only F4 asks ("Are you Sure to Cancel?").
        if (c.key == Qt::Key_F4) msg->answer(Answer::Yes);
        key(c.key, c.mods);
        c.expect();
        EXPECT_NE(focused(), f->txtqty);
    }
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
}

// An estimate is a bill entered as one (Estimate Entry, whatever its type says) or billed with the type
// "Estimate": its finish shows it on the estimate form, never as a tax bill, with what it comes to after
// its discount (224.00 less 10 %: 201.60) as the net and in words.
TEST_F(RetailSale, AnEstimateOfEitherMarkPrintsOnTheEstimateFormWithItsTotalAfterDiscount)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('EST TONIC','1',150,224,12)");
    exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, EntryType) "
         "VALUES ('EST TONIC','E1',10,'1',224,224,'2027-06-28','2025-01-01','P')");
    registerBillPrintScreens(); // the real print screens, printing into the report recorder
    const struct Case {
        const char *mode, *caption, *type;
    } cases[] = {
        {"E", "Estimate Entry", "Cash"}, // the type list left as it opened
        {"P", "Sale Entry", "Estimate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        FormBase::unloadAll();
        QApplication::processEvents();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        reports->clear();
        msg->clear();
        open(c.mode, c.caption);
        startBill("", "RAM");
        f->List1->setCurrentText(c.type);
        line("EST", "10", -1, "1");
        EXPECT_EQ(f->TxtNet_amt->text(), "201.6");
        key(Qt::Key_Escape);
        EXPECT_EQ(msg->texts(), QStringList{"Entry Saved."});
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND type = ? AND EntryType = ?", {c.type, c.mode}), 1);
        const QString docNo = saleText("SELECT doc_no FROM sale WHERE SaleKind = 'Retail'");

        ASSERT_EQ(reports->jobs.size(), 1u);
        EXPECT_EQ(reports->last().title, "Estimate");
        const ReportPage page = reports->last().document->page(0);
        auto printed = [&](const char *name) {
            return page.item(name) ? page.item(name)->text().trimmed() : QString("<none>");
        };
        EXPECT_EQ(printed("Label36"), docNo);
        EXPECT_EQ(printed("Label4"), "224.00");
        EXPECT_EQ(printed("Label27"), "201.60");
        EXPECT_EQ(printed("Label54"), "(Two Hundreed Two Only.)");
        EXPECT_FALSE(page.text().contains("GST"));

        // The bill print never takes it, by its number and date.
        reports->clear();
        msg->clear();
        Form33 *bill = Form33::instance();
        bill->Text1->setText(docNo);
        bill->MaskEdBox2->setText(Dates::today());
        bill->Command1->click();
        EXPECT_EQ(msg->texts(), QStringList{"Sorry! There is no any records."});
        EXPECT_TRUE(reports->jobs.empty());
    }
}

// Three lines whose tax rounds down each (33.3343, 76.2739, 25.7138): the rows show 33.33 + 76.27 +
// 25.71 = 135.31, and so does every total of the bill's tax, on the counter and on every print, with
// the central and state halves adding up to it. What the customer pays stays 1563.00.
TEST_F(RetailSale, TheBillsTaxIsTheSumOfItsLinesTaxAsShownOnTheCounterAndEveryPrint)
{
    const struct Medicine {
        const char *name;
        double mrp, tax;
    } medicines[] = {{"TAXA ONE", 311.12, 12}, {"TAXB TWO", 711.89, 12}, {"TAXC THREE", 539.99, 5}};
    for (const Medicine &m : medicines) {
        exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES (?,'1',100,?,?)", {m.name, m.mrp, m.tax});
        exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, EntryType) "
             "VALUES (?,'X1',10,'1',?,?,'2027-06-28','2025-01-01','P')",
             {m.name, m.mrp, m.mrp});
    }
    registerBillPrintScreens();
    open("P", "Sale Entry");
    startBill("Dr Rao", "RAM");
    QStringList lineTax;
    for (const char *search : {"TAXA", "TAXB", "TAXC"}) {
        line(search, "", -1, "1");
        lineTax << f->TxtVat_Amt->text();
        enter(); // Y: the bill stays open
    }
    EXPECT_EQ(lineTax, (QStringList{"33.33", "76.27", "25.71"}));
    const QString docNo = f->txtdoc_no->text();
    ASSERT_EQ(f->VsFlex->rows(), 5);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(f->VsFlex->textMatrix(r, RetailSaleConfig::ColTaxAmt), lineTax[r - 1]);
    EXPECT_EQ(f->VsFlex->textMatrix(4, RetailSaleConfig::ColTaxAmt), "135.31");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "135.31");
    EXPECT_EQ(f->VsFlex->textMatrix(4, RetailSaleConfig::ColNet), "1563");
    EXPECT_EQ(f->TxtGBillAmount->text(), "1563");

    auto figure = [](const ReportPage &page, const QString &name) {
        const PageItem *i = page.item(name);
        return i ? i->text().trimmed().toDouble() : -1.0;
    };
    // The GST bill, from Print and OK.
    reports->clear();
    key(Qt::Key_F5);
    Form33::instance()->Command1->click();
    ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
    {
        const ReportPage page = reports->last().document->page(0);
        EXPECT_EQ(page.item("LblCGSTAmt")->text().trimmed(), "67.66");
        EXPECT_EQ(page.item("LblSGSTAmt")->text().trimmed(), "67.65");
        EXPECT_EQ(page.item("Label27")->text().trimmed(), "1563.00");
    }
    // The four-inch slip.
    exec("DELETE FROM Setup WHERE Code = 'BOSP'");
    exec("INSERT INTO Setup (Code, Choice) VALUES ('BOSP', 'Y')");
    reports->clear();
    Form33::instance()->Command1->click();
    ASSERT_EQ(reports->jobs.size(), 1u);
    {
        const ReportPage page = reports->last().document->page(0);
        EXPECT_NEAR(figure(page, "LblCgst") + figure(page, "LblSgst"), 135.31, 1e-9);
        EXPECT_EQ(page.item("LblNet")->text().trimmed(), "1563.00");
    }
    // The earlier bill print: each line's tax, the bill's, and the slab table's halves.
    reports->clear();
    FrmBill_Previous *previous = FrmBill_Previous::instance();
    previous->Text1->setText(docNo);
    previous->MaskEdBox2->setText(Dates::today());
    previous->Command1->click();
    ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
    {
        const ReportPage page = reports->last().document->page(0);
        QStringList printedTax;
        double sum = 0;
        for (const PageItem *i : page.find("TxtSt_amt")) {
            printedTax << i->text().trimmed();
            sum += i->text().trimmed().toDouble();
        }
        EXPECT_EQ(printedTax, lineTax);
        EXPECT_EQ(page.item("Label25")->text().trimmed(), "135.31");
        EXPECT_NEAR(sum, figure(page, "Label25"), 1e-9);
        double halves = 0;
        for (const char *slab : {"0", "5", "12", "18", "28"})
            halves += figure(page, QString("LblCgstA") + slab) + figure(page, QString("LblSgstA") + slab);
        EXPECT_NEAR(halves, 135.31, 1e-9);
    }
}

// Three lines at 40 % off whose nets keep a fraction of a paisa each (18.084, 5.424, 19.074): the rows show
// 18.08 + 5.42 + 19.07 = 42.57 and the bill comes to 42.58, which the total row, the total box and the
// print keep. The paisa between them shows as a "Round Off" row above the total row, so the rows, the
// round-off and the total add up as shown. That row names no line: a click, a double click or F7 on it
// takes nothing into the line boxes, opens no search and deletes nothing.
TEST_F(RetailSale, NetRowsAndTheirRoundOffAddUpToTheBillsTotalAsShown)
{
    const struct Medicine {
        const char *name;
        double mrp;
    } medicines[] = {{"NETA ONE", 30.14}, {"NETB TWO", 9.04}, {"NETC THREE", 31.79}};
    for (const Medicine &m : medicines) {
        exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES (?,'1',5,?,12)", {m.name, m.mrp});
        exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, EntryType) "
             "VALUES (?,'N1',10,'1',?,?,'2027-06-28','2025-01-01','P')",
             {m.name, m.mrp, m.mrp});
    }
    registerBillPrintScreens();
    open("P", "Sale Entry");
    startBill("", "RAM");
    for (const char *search : {"NETA", "NETB", "NETC"}) {
        line(search, "40", -1, "1");
        enter(); // Y: the bill stays open
    }
    ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 3);
    FlexGrid *grid = f->VsFlex;
    ASSERT_EQ(grid->rows(), 6); // heading, three lines, the round-off, the total
    QStringList rows;
    for (int r = 1; r <= 3; ++r)
        rows << grid->textMatrix(r, RetailSaleConfig::ColNet);
    EXPECT_EQ(rows, (QStringList{"18.08", "5.42", "19.07"}));
    EXPECT_EQ(grid->textMatrix(4, RetailSaleConfig::ColItem), "Round Off");
    EXPECT_EQ(grid->textMatrix(4, RetailSaleConfig::ColNet), "0.01");
    EXPECT_EQ(grid->textMatrix(4, RetailSaleConfig::ColAutoNo), "");
    EXPECT_FALSE(grid->isTotalRow(4));
    EXPECT_TRUE(grid->isTotalRow(5));
    EXPECT_EQ(grid->textMatrix(5, RetailSaleConfig::ColNet), "42.58");
    EXPECT_EQ(f->TxtGBillAmount->text(), "42.58");
    double shown = 0;
    for (int r = 1; r <= 4; ++r)
        shown += grid->textMatrix(r, RetailSaleConfig::ColNet).toDouble();
    EXPECT_EQ(BillArithmetic::boxText(shown), grid->textMatrix(5, RetailSaleConfig::ColNet));
    // The other totals stay the sums of their rows.
    EXPECT_EQ(grid->textMatrix(5, RetailSaleConfig::ColQty), "3");

    // The round-off row clicked, double-clicked, then F7 on it: nothing picked, searched or deleted.
    ASSERT_TRUE(f->txtqty->text().isEmpty());
    MdlKorvane::EditMode.clear();
    msg->clear();
    const QPoint roundOff = grid->visualItemRect(grid->item(3, RetailSaleConfig::ColItem)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, roundOff);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, roundOff);
    EXPECT_EQ(grid->row(), 4);
    for (QLineEdit *box : {f->txtqty, f->txtamt, f->TxtNet_amt, f->TxtDisc_per, f->TxtSaltName})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(f->Dc3Item->text().isEmpty());
    EXPECT_TRUE(MdlKorvane::EditMode.isEmpty());
    EXPECT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
    msg->answer(Answer::Yes);
    key(Qt::Key_F7);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 3);
    EXPECT_EQ(grid->rows(), 6);
    // Enter and the arrows on the grid move over the row and pick nothing either.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(f->txtqty->text().isEmpty());
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 3);

    // The printed bill comes to what it did: 42.58.
    reports->clear();
    key(Qt::Key_F5);
    Form33::instance()->Command1->click();
    ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
    EXPECT_EQ(reports->last().document->page(0).item("Label27")->text().trimmed(), "42.58");
}

// A return at the counter goes through the More / Save box as a sale does: Enter in MRP shows it, Y
// stores the line and keeps the bill open for the next, Escape stores the last and finishes the bill
// with "Entry Saved." and its print. A returned quantity brings goods back, so it is held to no batch
// stock: no stock question stands between the clerk and the box, and the quantity keyed is the one
// stored, also where sales are held to the batch's stock.
TEST_F(RetailSale, AReturnGoesThroughMoreSaveToItsFinishAndPrint)
{
    for (const char *restrict : {"N", "Y"}) {
        SCOPED_TRACE(restrict);
        MdlKorvane::RestrictSaleQty = restrict;
        FormBase::unloadAll();
        QApplication::processEvents();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        printed.clear();
        open("R", "Sale Return Entry");
        startBill("", "RAM");
        line("PARA", "", 0, "4");
        EXPECT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
        EXPECT_EQ(f->txtqty->text(), "4");
        ASSERT_TRUE(f->FrameSave->isVisible());
        ASSERT_EQ(focused(), f->FrameSave->TxtMore);
        EXPECT_EQ(f->FrameSave->TxtMore->text(), "Y");
        enter(); // Y: stored, the bill stays open for the next line
        EXPECT_FALSE(f->FrameSave->isVisible());
        EXPECT_EQ(focused(), f->TxtSaltName);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND EntryType = 'R' AND qty = 4"), 1);
        EXPECT_TRUE(printed.isEmpty());

        line("CRO", "", -1, "2");
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape); // the last line, and the finish
        EXPECT_EQ(msg->texts(), QStringList{"Entry Saved."});
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND EntryType = 'R' AND type = 'Return'"), 2);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'CROCIN' AND qty = 2"), 1);
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(f->txtdoc_no->text().isEmpty());
    }
}

// X on the "More / Save " box stores nothing and hands the focus back to the line's box whose step asked
// (the MRP box by Enter, the rate box left by Tab), never to the bill's type: the box shows its figure
// selected, the keys typed next replace it there, and the line saved next is a cash line of the bill's own
// number.
TEST_F(RetailSale, XOnMoreSaveGoesBackToTheBoxThatAsked)
{
    struct Case {
        bool fromRate; // then Ctrl+R into the rate box and Tab out of it (else the box the MRP's Enter opened)
        const char *box;
    };
    const Case cases[] = {{false, "TxtMrp"}, {true, "txtrate"}};
    open("P", "Sale Entry");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        startBill("Dr Rao", "RAM");
        const QString billNo = f->txtdoc_no->text();
        line("PARA", "", 0, "2");
        if (c.fromRate) {
            key(Qt::Key_R, Qt::ControlModifier);
            ASSERT_EQ(focused(), f->txtrate);
            key(Qt::Key_Tab);
        }
        ASSERT_TRUE(f->FrameSave->isVisible());
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        ASSERT_EQ(focused() ? focused()->objectName().toStdString() : std::string(), c.box);
        auto *box = qobject_cast<QLineEdit *>(focused());
        ASSERT_TRUE(box);
        const QString figure = box->text();
        EXPECT_EQ(box->selectedText(), figure);
        type("C");
        EXPECT_EQ(box->text(), "C");
        EXPECT_EQ(f->List1->currentText(), "Cash");
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
        box->setText(figure);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        f->FrameSave->TxtMore->setText("N");
        QTest::keyClick(f->FrameSave->TxtMore, Qt::Key_Return);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND doc_no = :n AND type = 'Cash'", {billNo}), 1);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
    }
}

// After X the operator moves about the line: leaving the MRP or rate box does not ask More / Save again
// at once, so the quantity or the discount can be corrected. The box comes back when the line is entered
// again (Enter in the MRP box) and stores the corrected line.
TEST_F(RetailSale, AfterXTheLineIsOpenToCorrectAndEnterAsksAgain)
{
    struct Case {
        bool fromRate; // the box X went back to: the rate box (left by Tab), else the MRP box
        const char *to; // the line's box clicked next, corrected
        const char *typed;
        const char *stored; // qty / disc_per of the line stored
    };
    const Case cases[] = {{false, "txtqty", "3", "3/0"},
                          {false, "TxtDisc_per", "10", "2/10"},
                          {true, "txtqty", "4", "4/0"},
                          {true, "TxtDisc_per", "5", "2/5"}};
    open("P", "Sale Entry");
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.fromRate ? "rate" : "MRP", c.to).toStdString());
        startBill("Dr Rao", "RAM");
        line("PARA", "", 0, "2");
        if (c.fromRate) {
            key(Qt::Key_R, Qt::ControlModifier);
            key(Qt::Key_Tab);
        }
        ASSERT_TRUE(f->FrameSave->isVisible());
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        auto *to = f->findChild<QLineEdit *>(c.to);
        QTest::mouseClick(to, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        ASSERT_EQ(focused(), to);
        to->selectAll();
        type(c.typed);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
        // The line entered again from its MRP box.
        QTest::mouseClick(f->TxtMrp, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        EXPECT_EQ(focused(), f->FrameSave->TxtMore);
        f->FrameSave->TxtMore->setText("N");
        enter();
        EXPECT_EQ(saleText("SELECT qty || '/' || disc_per FROM sale WHERE SaleKind = 'Retail'"), c.stored);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
    }
}

// After X, a changed figure of the line asks again as its box is left by Tab: the figures shown are new.
// Left by a click into another box, the figures are worked out and the focus is where it was clicked.
TEST_F(RetailSale, AfterXAChangedRateAsksAgainAsItsBoxIsLeft)
{
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "a click into the quantity" : "Tab");
        open("P", "Sale Entry");
        startBill("Dr Rao", "RAM");
        line("PARA", "", 0, "2");
        key(Qt::Key_R, Qt::ControlModifier);
        key(Qt::Key_Tab);
        ASSERT_TRUE(f->FrameSave->isVisible());
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        ASSERT_EQ(focused(), f->txtrate);
        f->txtrate->selectAll();
        type("40");
        if (byClick)
            QTest::mouseClick(f->txtqty, Qt::LeftButton);
        else
            key(Qt::Key_Tab);
        EXPECT_EQ(f->FrameSave->isVisible(), !byClick);
        EXPECT_EQ(focused(), byClick ? static_cast<QWidget *>(f->txtqty) : f->FrameSave->TxtMore);
        EXPECT_EQ(f->txtamt->text(), "8");
        FormBase::unloadAll();
    }
}

// Ctrl+M asks the quantity to order in its own box: Enter there accepts it, as its OK does.
TEST_F(RetailSale, EnterInTheDemandBoxAcceptsTheQuantity)
{
    msg.reset();
    auto *real = new RealBoxesRecorder;
    real->realInput = true;
    msg.reset(real);
    open("P", "Sale Entry");
    key(Qt::Key_F2);
    f->TxtSaltName->setText("PARA");
    QWidget *from = focused();
    {
        KeysForNextDialog keys(Qt::Key_Return, "5");
        key(Qt::Key_M, Qt::ControlModifier);
        EXPECT_TRUE(keys.opened);
        EXPECT_FALSE(keys.stuck);
    }
    EXPECT_EQ(msg->asked, QStringList{"Demand Entry"});
    EXPECT_EQ(msg->last(), "Demand created.");
    EXPECT_EQ(count("DemandEntry", "Item_nm = 'PARA 500' AND Qty = 5"), 1);
    EXPECT_EQ(f->focusWidget(), from); // the counter's focus stayed where it was
}

// An emptied medicine search chooses no medicine on every kind of counter bill: Enter, Enter then loads
// nothing, whatever a search on the way had chosen. A search matching two shows its first match chosen.
TEST_F(RetailSale, AnEmptiedSearchLoadsNoMedicine)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('CROCIN ADV','10',25,40,5)");
    struct Case {
        const char *name;
        std::function<void()> search; // from the search box, which holds the focus
        const char *item;             // the medicine Enter, Enter takes ("" none)
        const char *mrp;
    };
    const Case cases[] = {
        {"typed, emptied by Backspace",
         [this] {
             type("CRO");
             for (int i = 0; i < 3; ++i)
                 key(Qt::Key_Backspace);
         },
         "", ""},
        {"typed, emptied by Shift+Home and Delete",
         [this] {
             type("CRO");
             key(Qt::Key_Home, Qt::ShiftModifier);
             key(Qt::Key_Delete);
         },
         "", ""},
        {"typed and emptied after a saved line",
         [this] {
             line("PARA", "", 0, "1");
             enter(); // Y: stored, back in the emptied search box
             ASSERT_EQ(focused(), f->TxtSaltName);
             type("CRO");
             for (int i = 0; i < 3; ++i)
                 key(Qt::Key_Backspace);
         },
         "", ""},
        {"typed, matching two", [this] { type("CRO"); }, "CROCIN", "30"},
        {"narrowed to one, then to two again",
         [this] {
             type("CROCIN ");
             key(Qt::Key_Backspace);
         },
         "CROCIN", "30"},
        {"nothing typed", [] {}, "", ""},
    };
    for (const char *kind : {"P", "E", "R"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            FormBase::unloadAll();
            QApplication::processEvents();
            open(kind, "Sale Entry");
            startBill("", "RAM");
            ASSERT_EQ(focused(), f->TxtSaltName);
            c.search();
            if (HasFatalFailure()) return;
            ASSERT_TRUE(f->TxtSaltName->text().isEmpty() || *c.item);
            enter();
            ASSERT_EQ(focused(), f->Dc3Item);
            enter();
            EXPECT_EQ(focused(), f->TxtDisc_per);
            const int chosen = f->Dc3Item->selectedRow();
            EXPECT_EQ(chosen >= 0 ? f->Dc3Item->listBound(chosen) : QString(), c.item);
            EXPECT_EQ(f->TxtMrp->text(), c.mrp);
            if (!*c.item) {
                EXPECT_TRUE(f->Dc3Item->text().isEmpty());
                EXPECT_EQ(f->DcBatchNo->listCount(), 0);
            }
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        }
}

// Every way a line or bill leaves the counter takes the More / Save box that asked for the typed line with
// it: a new bill, a cancel answered Yes, another bill taken up from the search, the save that finishes the
// bill, the delete, more lines in the bill, the bill change, a line picked in the grid, the buttons (their
// Alt letters press them) and the Ctrl repeats of the keys. Enter then stores nothing and says nothing.
TEST_F(RetailSale, EveryRouteThatDropsTheLineOrBillTakesTheBox)
{
    auto press = [this](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [this, k, m] { key(k, m); };
    };
    auto click = [this](QPushButton *frmretailsale_1::*button) {
        return [this, button] {
            ASSERT_TRUE((f->*button)->isEnabled());
            (f->*button)->click();
        };
    };
    // The search opened by `opening`, the newest bill (the one on the screen) taken up with Enter.
    auto searchLoad = [this](std::function<void()> opening) {
        return [this, opening] {
            opening();
            ASSERT_TRUE(f->FrameSearch->isVisible());
            ASSERT_EQ(focused(), f->FrameSearch->VsSearch);
            enter();
            ASSERT_FALSE(f->FrameSearch->isVisible());
        };
    };
    auto change = [this](int k, Qt::KeyboardModifiers m) {
        return [this, k, m] {
            const QString day = f->Txtdt->text();
            key(k, m);
            ASSERT_TRUE(f->FrBillNo->isVisible());
            f->FrBillNo->TxtNDoc_no->setText("9");
            f->FrBillNo->TxtNDt->setText(day);
            f->FrBillNo->Command7->click(); // Yes to the question
            ASSERT_EQ(count("sale", "doc_no = '9' AND SaleKind = 'Retail'"), 1)
                << msg->texts().join("|").toStdString();
        };
    };
    using S = frmretailsale_1;
    struct Case {
        const char *route;
        std::function<void()> take;
    };
    const Case cases[] = {
        {"F2", press(Qt::Key_F2)},
        {"Ctrl+A", press(Qt::Key_A, Qt::ControlModifier)},
        {"Add New", click(&S::cmdadd)},
        {"F4", press(Qt::Key_F4)},
        {"Ctrl+C", press(Qt::Key_C, Qt::ControlModifier)},
        // The Cancel button is on once Edit opened the bill on the screen.
        {"Edit, Cancel",
         [this, cancel = click(&S::cmdcan)] {
             key(Qt::Key_F8);
             cancel();
         }},
        {"F6", searchLoad(press(Qt::Key_F6))},
        {"Ctrl+H", searchLoad(press(Qt::Key_H, Qt::ControlModifier))},
        {"Search", searchLoad(click(&S::cmdsearch))},
        {"F3", press(Qt::Key_F3)},
        {"Ctrl+S", press(Qt::Key_S, Qt::ControlModifier)},
        {"F7", press(Qt::Key_F7)},
        {"Ctrl+D", press(Qt::Key_D, Qt::ControlModifier)},
        {"F12", press(Qt::Key_F12)},
        {"Ctrl+I", press(Qt::Key_I, Qt::ControlModifier)},
        {"F11", change(Qt::Key_F11, Qt::NoModifier)},
        {"Ctrl+B", change(Qt::Key_B, Qt::ControlModifier)},
        {"grid line",
         [this] {
             QTest::mouseClick(
                 f->VsFlex->viewport(), Qt::LeftButton, {},
                 f->VsFlex->visualItemRect(f->VsFlex->item(0, RetailSaleConfig::ColItem)).center());
         }},
    };
    open("P", "Sale Entry");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        startBill("", "RAM");
        // One line stored into the bill, the next one typed up to the box.
        line("PARA", "", 0, "1");
        enter();
        ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
        line("CRO", "", -1, "1");
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();

        c.take();
        if (HasFatalFailure()) return;
        EXPECT_FALSE(f->FrameSave->isVisible());
        const int stored = count("sale", "SaleKind = 'Retail'");
        msg->clear();
        enter();
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), stored);
        EXPECT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
    }
}

// The box taken by the line's drop forgets the line X closed it over: the same line typed again asks as
// its MRP box is left, as any new line does.
TEST_F(RetailSale, AfterTheLineIsDroppedTheSameLineTypedAgainAsks)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "2");
    ASSERT_TRUE(f->FrameSave->isVisible());
    QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
    ASSERT_EQ(focused(), f->TxtMrp);
    key(Qt::Key_F12); // the line dropped, the bill kept for more lines
    ASSERT_EQ(focused(), f->TxtSaltName);
    // The same line, its MRP box left by Tab rather than entered.
    type("PARA");
    enter();
    enter();
    enter();
    enter();
    f->DcBatchNo->setSelectedRow(0);
    enter();
    if (focused() == f->TxtExpMthYear) enter();
    ASSERT_EQ(focused(), f->txtqty);
    type("2");
    enter();
    ASSERT_EQ(focused(), f->TxtMrp);
    EXPECT_FALSE(f->FrameSave->isVisible());
    key(Qt::Key_Tab);
    EXPECT_TRUE(f->FrameSave->isVisible());
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
}

// A line picked in the grid and changed is the line the save replaces, whatever the operator touched
// between the pick and the save: the bill type changed with the mouse (leaving the list fills the grid
// again), the list left by Tab, a click on the total row. The bill keeps one line per line, the picked
// one changed, and its old row is gone.
TEST_F(RetailSale, AnEditedLineIsReplacedWhateverWasTouchedBeforeTheSave)
{
    auto clickGridRow = [this](int row) {
        QTest::mouseClick(
            f->VsFlex->viewport(), Qt::LeftButton, {},
            f->VsFlex->visualItemRect(f->VsFlex->item(row - 1, RetailSaleConfig::ColItem)).center());
    };
    struct Case {
        const char *touched;
        std::function<void()> touch;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"the type list, Cash chosen with the mouse",
         [this] {
             QTest::mouseClick(f->List1, Qt::LeftButton);
             ASSERT_EQ(focused(), f->List1);
             f->List1->setCurrentIndex(f->List1->findText("Cash"));
         }},
        {"the type list, left by Tab",
         [this] {
             f->List1->setFocus();
             key(Qt::Key_Tab);
         }},
        {"the total row of the grid", [&] { clickGridRow(f->VsFlex->rows() - 1); }},
    };
    open("P", "Sale Entry");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.touched);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        // An estimate of two lines, finished.
        key(Qt::Key_F2);
        enter();
        ASSERT_EQ(focused(), f->List1);
        f->List1->setCurrentText("Estimate");
        enter();
        enter();
        type("MEERA NAIK");
        enter();
        enter();
        line("PARA", "", 0, "4");
        enter();
        line("CRO", "", -1, "2");
        key(Qt::Key_Escape);
        ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 2);
        const qint64 para =
            scalar("SELECT AutoNo FROM sale WHERE SaleKind = 'Retail' AND item_nm = 'PARA 500'").toLongLong();

        // Taken up again, its first line picked and opened for a change.
        key(Qt::Key_F6);
        QApplication::processEvents();
        pickBill(0);
        ASSERT_EQ(f->VsFlex->keyOf(1), para);
        clickGridRow(1);
        ASSERT_EQ(f->txtqty->text(), "4");
        key(Qt::Key_F8);
        c.touch();
        if (HasFatalFailure()) return;
        QTest::mouseClick(f->txtqty, Qt::LeftButton);
        ASSERT_EQ(focused(), f->txtqty);
        f->txtqty->selectAll();
        type("6");
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);

        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 2);
        EXPECT_EQ(count("sale", "AutoNo = ?", {para}), 0);
        EXPECT_EQ(
            count("sale", "SaleKind = 'Retail' AND item_nm = 'PARA 500' AND qty = 6 AND batch_no = 'B1'"), 1);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'CROCIN' AND qty = 2"), 1);
    }
}

// A line picked in the grid while another is typed brings its own batch, expiry, pack and MRP: the
// save stores the picked line as it was, not with the typed line's batch.
TEST_F(RetailSale, APickedLineIsStoredWithItsOwnBatch)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 1, "3");
    enter();
    ASSERT_EQ(count("sale", "SaleKind = 'Retail' AND batch_no = 'B2'"), 1);
    const qint64 para = scalar("SELECT AutoNo FROM sale WHERE SaleKind = 'Retail'").toLongLong();
    line("CRO", "", -1, "2");
    ASSERT_EQ(f->TxtBatchNo_Mannual->text(), "C1");
    QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                      f->VsFlex->visualItemRect(f->VsFlex->item(0, RetailSaleConfig::ColItem)).center());
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "B2");
    EXPECT_EQ(f->txtpack->text(), "10");
    EXPECT_EQ(f->TxtMrp->text(), "45");
    key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(focused(), f->txtrate);
    enter();
    ASSERT_TRUE(f->FrameSave->isVisible());
    key(Qt::Key_Escape);
    // Saved as it stands, the picked line is that line: nothing is written again.
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    EXPECT_EQ(count("sale", "AutoNo = ?", {para}), 1);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'PARA 500' AND qty = 3 AND batch_no = 'B2' "
                            "AND expiry_dt = '2026-09-28' AND pack = '10'"),
              1);
}

// Every way of starting a new bill empties the line typed so far, and every way of taking up a stored
// bill leaves nothing of the dropped line beside the loaded one (Alt+A and Alt+R press the buttons).
TEST_F(RetailSale, ANewOrLoadedBillLeavesNothingOfTheLineTypedBefore)
{
    struct Case {
        const char *route;
        bool loads;
        std::function<void()> take;
    };
    const Case cases[] = {
        {"F2", false, [this] { key(Qt::Key_F2); }},
        {"Add New", false, [this] { f->cmdadd->click(); }},
        {"F6", true, [this] { key(Qt::Key_F6); }},
        {"Search", true, [this] { f->cmdsearch->click(); }},
    };
    open("P", "Sale Entry");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        startBill("", "RAM");
        line("PARA", "", 0, "5");
        enter();
        // The next line typed up to its More / Save box, then dropped.
        line("CRO", "", -1, "2");
        ASSERT_EQ(f->TxtMrp->text(), "30");
        c.take();
        if (c.loads) {
            QApplication::processEvents();
            ASSERT_TRUE(f->FrameSearch->isVisible());
            pickBill(0);
            ASSERT_EQ(f->txtqty->text(), "5");
            EXPECT_TRUE(f->Dc3Item->text().startsWith("PARA 500")) << f->Dc3Item->text().toStdString();
            EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "B1");
        } else {
            EXPECT_EQ(f->txtqty->text(), "");
            EXPECT_EQ(f->Dc3Item->text(), "");
            EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "");
            EXPECT_EQ(f->txtrate->text(), "");
            EXPECT_EQ(f->VsFlex->rows(), 1);
            EXPECT_EQ(focused(), f->Txtdt);
        }
        EXPECT_EQ(f->TxtSaltName->text(), "");
        // A loaded line shows its own MRP, which its save keeps.
        EXPECT_EQ(f->TxtMrp->text(), c.loads ? "45" : "");
        EXPECT_FALSE(f->FrameSave->isVisible());
    }
}

// F7 after a line was picked deletes that line even when leaving the bill type filled the grid again
// in between; the rest of the bill stays.
TEST_F(RetailSale, F7DeletesThePickedLineAfterTheGridWasFilledAgain)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    enter();
    line("CRO", "", -1, "2");
    enter();
    ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 2);
    QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                      f->VsFlex->visualItemRect(f->VsFlex->item(0, RetailSaleConfig::ColItem)).center());
    ASSERT_EQ(f->txtqty->text(), "5");
    f->List1->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(f->VsFlex->row(), -1);
    msg->answer(Answer::Yes);
    key(Qt::Key_F7);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'CROCIN' AND qty = 2"), 1);
}

// A line taken up again keeps what it was given: F8 over a stored line (clicked in the grid, or the
// first line of a bill taken up, an estimate turned into a bill among them) keeps its batch's MRP, its
// rate (one set with Ctrl+R too) and its tax per cent when the operator only changes the quantity.
TEST_F(RetailSale, AnEditedLineKeepsItsOwnMrpRateAndTax)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('DOLO 650','15',20,30.90,12)");
    purchase("DOLO 650", "D2", 20, "15", 32, "2027-03-28");
    struct Case {
        const char *how;
        bool ctrlRate, clickLine, estimate, enterThrough;
    } cases[] = {
        {"the line clicked, F8", false, true, false, false},
        {"the bill's first line, F8", false, false, false, false},
        {"a rate set with Ctrl+R", true, true, false, false},
        {"a rate set with Ctrl+R, Enter through the boxes", true, false, false, true},
        {"an estimate turned into a cash bill", false, false, true, false},
    };
    open("P", "Sale Entry");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        startBill("", "RAM");
        if (c.estimate) f->List1->setCurrentText("Estimate");
        line("DOLO", "", -1, "6");
        if (c.ctrlRate) {
            key(Qt::Key_R, Qt::ControlModifier);
            ASSERT_EQ(focused(), f->txtrate);
            f->txtrate->selectAll();
            type("30");
            enter();
        }
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);
        const QString sold = "SELECT MRP || ' ' || rate || ' ' || vat_per || ' ' || batch_no FROM sale "
                             "WHERE SaleKind = 'Retail'";
        const QString before = saleText(sold);
        ASSERT_TRUE(before.startsWith("32 ")) << before.toStdString();
        if (c.ctrlRate) ASSERT_EQ(scalar("SELECT rate FROM sale WHERE SaleKind = 'Retail'").toDouble(), 30);

        key(Qt::Key_F6);
        QApplication::processEvents();
        pickBill(0);
        if (c.clickLine)
            QTest::mouseClick(
                f->VsFlex->viewport(), Qt::LeftButton, {},
                f->VsFlex->visualItemRect(f->VsFlex->item(0, RetailSaleConfig::ColItem)).center());
        EXPECT_EQ(f->TxtMrp->text(), "32");
        key(Qt::Key_F8);
        ASSERT_EQ(focused(), f->Dc3Item);
        if (c.estimate) f->List1->setCurrentText("Cash");
        if (c.enterThrough) {
            for (QWidget *box :
                 {static_cast<QWidget *>(f->Dc3Item), static_cast<QWidget *>(f->TxtDisc_per),
                  static_cast<QWidget *>(f->TxtBatchNo_Mannual), static_cast<QWidget *>(f->DcBatchNo)}) {
                ASSERT_EQ(focused(), box);
                enter();
            }
        } else {
            QTest::mouseClick(f->txtqty, Qt::LeftButton);
        }
        ASSERT_EQ(focused(), f->txtqty);
        EXPECT_EQ(f->TxtMrp->text(), "32");
        f->txtqty->selectAll();
        type("8");
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);

        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
        EXPECT_EQ(saleText(sold), before);
        EXPECT_EQ(saleText("SELECT qty || ' ' || type FROM sale WHERE SaleKind = 'Retail'"), "8 Cash");
        if (c.ctrlRate)
            // Rate 30 a strip of 15 (under the batch's MRP of 32), 8 tablets: 16.00.
            EXPECT_EQ(scalar("SELECT net_amt FROM sale WHERE SaleKind = 'Retail'").toDouble(), 16);
    }
}

// The quantity of a line taken up again is weighed against its batch with the line's own quantity put
// back: the question comes only when the batch truly lacks it, and names what the batch holds for it.
TEST_F(RetailSale, AnEditedLinesQuantityIsWeighedWithItsOwnPutBack)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('DOLO 650','15',20,30.90,12)");
    purchase("DOLO 650", "D1", 2, "15", 32, "2027-03-28");
    purchase("DOLO 650", "D2", 20, "15", 32, "2027-03-28"); // 300 tablets
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("DOLO", "", 1, "6");
    key(Qt::Key_Escape);
    ASSERT_EQ(StockMovements::ofBatch("DOLO 650", "D2").toDouble(), 294);

    struct Case {
        const char *qty;
        bool asked;
        const char *after; // the quantity after No
    } cases[] = {{"6", false, "6"}, {"297", false, "297"}, {"301", true, "300"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qty);
        msg->clear();
        key(Qt::Key_F6);
        QApplication::processEvents();
        pickBill(0);
        key(Qt::Key_F8);
        QTest::mouseClick(f->txtqty, Qt::LeftButton);
        ASSERT_EQ(focused(), f->txtqty);
        f->txtqty->selectAll();
        type(c.qty);
        if (c.asked) msg->answer(Answer::No);
        enter();
        EXPECT_EQ(msg->texts(),
                  c.asked ? QStringList{"Current balance in selected batch no is :300 Continue anyway?"}
                          : QStringList{});
        EXPECT_EQ(f->txtqty->text(), c.after);
        msg->clear();
        key(Qt::Key_F4);
    }
}

// A new medicine in the item box takes nothing of the batch of the one before: the batch box, the
// list's text and the expiry are emptied, and the line is refused until a batch of its own is chosen.
TEST_F(RetailSale, ANewMedicineEmptiesTheBatchOfTheOneBefore)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 1, "1"); // B2, expiry 09/2026
    ASSERT_TRUE(f->FrameSave->isVisible());
    QTest::mouseClick(f->TxtSaltName, Qt::LeftButton);
    ASSERT_EQ(focused(), f->TxtSaltName);
    f->TxtSaltName->selectAll();
    type("CROCIN");
    enter();
    ASSERT_EQ(focused(), f->Dc3Item);
    // CROCIN's one batch stands chosen in its list: Up takes the choice away to show the batch emptied.
    enter();
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "");
    EXPECT_EQ(f->TxtExpMthYear->text(), "__/____");
    EXPECT_EQ(f->TxtExpiryDate->text(), "");
    EXPECT_EQ(f->DcBatchNo->text(), "C1#  60");
    f->DcBatchNo->setText(QString());
    QTest::mouseClick(f->txtqty, Qt::LeftButton);
    f->txtqty->selectAll();
    type("3");
    enter();
    enter();
    ASSERT_TRUE(f->FrameSave->isVisible());
    key(Qt::Key_Escape);
    EXPECT_EQ(msg->last(), BatchCheck::BlankText);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
}

// A batch typed by hand is one of the medicine's (in stock for a sale, bought for a return): another is
// refused as a blank one is, and a real one takes its MRP and expiry as a pick does.
TEST_F(RetailSale, ATypedBatchIsOneOfTheMedicinesOrRefused)
{
    struct Case {
        const char *mode, *typed;
        const char *stored; // batch and expiry stored, null: refused
    } cases[] = {
        {"P", "ZZ9", nullptr},
        {"P", "b2", "B2 2026-09-28"},
        {"R", "ZZ9", nullptr},
        {"R", "B1", "B1 2026-05-28"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.typed);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open(c.mode, c.mode == QString("P") ? "Sale Entry" : "Sale Return Entry");
        startBill("", "RAM");
        type("PARA");
        enter();
        enter();
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        type(c.typed);
        QTest::mouseClick(f->txtqty, Qt::LeftButton);
        ASSERT_EQ(focused(), f->txtqty);
        if (c.stored) {
            EXPECT_EQ(f->TxtMrp->text(), "45");
            EXPECT_EQ(f->TxtExpiryDate->text(), Dates::show(Dates::fromIso(QString(c.stored).mid(3))));
        }
        type("2");
        enter();
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);
        if (c.stored) {
            EXPECT_EQ(saleText("SELECT batch_no || ' ' || expiry_dt FROM sale WHERE SaleKind = 'Retail'"),
                      c.stored);
        } else {
            EXPECT_EQ(msg->last(), BatchCheck::unknownText(c.typed));
            EXPECT_EQ(focused(), f->DcBatchNo);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
        }
        FormBase::unloadAll();
    }
}

// A bill taken up shows its first line, which is that line: Enter through its boxes and a save store
// nothing; a changed quantity replaces it. The bill never holds it twice.
TEST_F(RetailSale, ALoadedBillsFirstLineIsThatLine)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    enter();
    line("CRO", "", -1, "2");
    key(Qt::Key_Escape);
    const qint64 para =
        scalar("SELECT AutoNo FROM sale WHERE SaleKind = 'Retail' AND item_nm = 'PARA 500'").toLongLong();
    for (const char *qty : {"5", "7"}) {
        SCOPED_TRACE(qty);
        key(Qt::Key_F6);
        QApplication::processEvents();
        pickBill(0);
        ASSERT_EQ(f->txtqty->text(), "5");
        key(Qt::Key_F8);
        ASSERT_EQ(focused(), f->Dc3Item);
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        enter();
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        enter();
        ASSERT_EQ(focused(), f->txtqty);
        f->txtqty->selectAll();
        type(qty);
        enter();
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 2);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'PARA 500'"), 1);
        EXPECT_EQ(count("sale", "AutoNo = ?", {para}), qty == QString("5") ? 1 : 0);
        EXPECT_EQ(count("sale",
                        "SaleKind = 'Retail' AND item_nm = 'PARA 500' AND qty = ? AND batch_no = 'B1'",
                        {QString(qty).toInt()}),
                  1);
    }
    EXPECT_EQ(StockMovements::ofBatch("PARA 500", "B1").toDouble(), 93);
}

// A line clicked in the grid for a look, then another medicine typed and saved: the save asks before
// the clicked line goes; No adds the new line and keeps the clicked one, Yes replaces it.
TEST_F(RetailSale, AClickedLineIsReplacedByAnotherMedicineOnlyWhenTheOperatorSaysSo)
{
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open("P", "Sale Entry");
        startBill("", "RAM");
        line("PARA", "", 0, "5");
        enter();
        QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                          f->VsFlex->visualItemRect(f->VsFlex->item(0, RetailSaleConfig::ColItem)).center());
        ASSERT_EQ(f->txtqty->text(), "5");
        // Another medicine typed over it with its one batch, and 2 typed over the clicked line's quantity.
        QTest::mouseClick(f->TxtSaltName, Qt::LeftButton);
        f->TxtSaltName->selectAll();
        type("CRO");
        for (int i = 0; i < 5; ++i)
            enter();
        ASSERT_EQ(focused(), f->txtqty);
        f->txtqty->selectAll();
        type("2");
        enter();
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        msg->answer(answer);
        key(Qt::Key_Escape);
        ASSERT_FALSE(msg->texts().isEmpty());
        EXPECT_EQ(msg->texts().first(), PickedLine::questionText("PARA 500", "CROCIN"));
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'CROCIN' AND qty = 2"), 1);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'PARA 500' AND qty = 5"),
                  answer == Answer::Yes ? 0 : 1);
        EXPECT_EQ(StockMovements::ofBatch("PARA 500", "B1").toDouble(), answer == Answer::Yes ? 100 : 95);
        FormBase::unloadAll();
    }
}

// A sale line sells a quantity above 0: 0, letters (made 0), a quantity below 0 and one the bill would
// show as 0 (a ten-millionth of a tablet) are refused with the focus back in the quantity box, and nothing
// is stored.
TEST_F(RetailSale, AQuantityOfZeroOrBelowIsRefused)
{
    open("P", "Sale Entry");
    for (const char *qty : {"0", "abc", "-2", "0.0000001"}) {
        SCOPED_TRACE(qty);
        msg->clear();
        startBill("", "RAM");
        type("CRO");
        enter();
        enter();
        enter();
        enter();
        enter();
        ASSERT_EQ(focused(), f->txtqty);
        type(qty);
        f->TxtMrp->setFocus();
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);
        EXPECT_EQ(msg->last(), SaleQuantity::NotAboveZeroText);
        EXPECT_EQ(focused(), f->txtqty);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);
        key(Qt::Key_F4);
    }
}

// After a bill is taken up (F6) and opened for a change (F8), O. Stock shows the stock of the loaded
// line's medicine, not of the medicine typed before.
TEST_F(RetailSale, TheItemStockIsTheLoadedLinesMedicines)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    key(Qt::Key_Escape);
    startBill("", "RAM");
    type("CRO");
    enter();
    enter();
    ASSERT_EQ(f->lblFieldLabel[14]->text(), "60");
    key(Qt::Key_F6);
    QApplication::processEvents();
    pickBill(0);
    ASSERT_EQ(f->txtqty->text(), "5");
    EXPECT_EQ(f->lblFieldLabel[14]->text(), "45"); // 150 bought, 100 sold wholesale, 5 here
    key(Qt::Key_F8);
    EXPECT_EQ(f->lblFieldLabel[14]->text(), "45");
    QTest::mouseClick(f->txtqty, Qt::LeftButton);
    EXPECT_EQ(f->lblFieldLabel[14]->text(), "45");
}

// A sale return lists the batches the medicine was bought in: a batch that only a return to the supplier
// names (typed on the purchases return by an earlier build) is no batch a buyer brings back.
TEST_F(RetailSale, TheReturnListHoldsTheBatchesBoughtOnly)
{
    exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, expiry_dt, dt, EntryType) "
         "VALUES ('PARA 500', 'P9', -1, '10', 45, '2026-05-28', '2025-02-01', 'R')");
    open("R", "Sale Return Entry");
    startBill("", "RAM");
    type("PARA");
    enter();
    enter();
    QStringList listed;
    for (int r = 0; r < f->DcBatchNo->listCount(); ++r)
        listed << f->DcBatchNo->listBound(r);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"B1", "B2"}));
}

// Edit More on a bill taken up starts the next line empty: a line of the same medicine typed then is a
// new line of the bill, and the shown first line stays as it was.
TEST_F(RetailSale, EditMoreOnALoadedBillAddsANewLine)
{
    open("P", "Sale Entry");
    startBill("", "RAM");
    line("PARA", "", 0, "5");
    key(Qt::Key_Escape);
    // The bill taken up from the keyboard: F6, Enter on the newest bill.
    key(Qt::Key_F6);
    enter();
    ASSERT_EQ(f->txtqty->text(), "5");
    f->Cmdeditmore->click();
    EXPECT_EQ(f->txtqty->text(), "");
    EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "");
    f->TxtSaltName->setFocus();
    line("PARA", "", 1, "3");
    key(Qt::Key_Escape);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'PARA 500' AND batch_no = 'B1' AND qty = 5"), 1);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'PARA 500' AND batch_no = 'B2' AND qty = 3"), 1);
}
