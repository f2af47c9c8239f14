// A chosen batch sells at its own price, whichever way it came into the shop: the sale rate its purchase
// line stores where that is above 0 and within its MRP, else its MRP, never above the MRP. The master's
// figures stand only until a batch is chosen. At the counter (sale, return, estimate) the price holds its
// tax; on Whole Sale Entry the rate box is before tax and starts at the master's wholesale rate, else at
// the batch's MRP less the tax in it. The shop's batches are bought on the purchase screen and imported
// from a supplier's workbook as a shop buys them, and one is an imported line of an earlier make of the
// program, which stored no sale rate.
#include "support/korvanetest.h"

#include "billing/frmpurchwholesale.h"
#include "billing/moresaveframe.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportpage.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "purchase/frmbillimport.h"
#include "purchase/purchasescreens.h"
#include "sale/billprintscreens.h"
#include "sale/form33.h"
#include "sale/frmretailsale_1.h"
#include "sale/salescreens.h"
#include "wholesale/frmsalewholesale.h"
#include "wholesale/wholesalescreens.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace
{
const QDate Bought(2025, 1, 10);

class OwnPrice : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        MdlKorvane::LoginRole = "Admin";
        MdlKorvane::RestrictSaleQty = "N";
        exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
        exec("INSERT INTO party (emp_id, Party_Code) VALUES ('Acme Pharma', 'S01')");
        exec("INSERT INTO masemp (emp_id) VALUES ('ANIL SHETTY')");
        exec("INSERT INTO compmaster (compname) VALUES ('Shree Medicals')");
        // The masters as the shop keeps them, 12 % GST each; the purchases below differ from them.
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, BarCode, WholeSaleRate) "
             "VALUES "
             "('FEBUXO 40', '1X10', 50, 123.45, 123.45, 12, '3004', '6201', NULL),"
             "('PANTOP 40', '1X10', 50, NULL, 85.05, 12, '3004', '6202', NULL),"
             "('DOLO 650', '1X15', 50, 30.90, 30.90, 12, '3004', '', 26.35),"
             "('ZINCOVIT', '1X10', 50, 10, 10, 12, '3004', '', NULL),"
             "('LEVOCET', '1X5', 50, 80, 80, 12, '3004', '', NULL),"
             "('CREPE BANDAGE', '1', 30, 45, 45, 12, '3005', '', NULL)");
        Screens::clear();
        registerPurchaseScreens();
        registerSaleScreens();
        registerWholesaleScreens();
        registerBillPrintScreens();
        Screens::add("frmitemNew", [](const OpenArgs &) {});
        Screens::add("frmemp", [](const OpenArgs &) {});
        buyTheShopsBatches();
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Screens::clear();
        KorvaneTest::TearDown();
    }

    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, k, m);
    }
    static void enter(QWidget *w) { key(w, Qt::Key_Return); }
    static void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }
    static void retype(QLineEdit *w, const QString &text)
    {
        w->setFocus();
        w->selectAll();
        type(w, text);
    }

    // Activity, Import Purchase Bill: FEBUXO 40 FK2 at MRP 120, PANTOP 40 PZ1 at 90 and AZITHRAL 500 AZ1
    // (new to the shop) at 80.
    void importWorkbook()
    {
        const QString path =
            qEnvironmentVariable("KORVANE_SOURCE_DIR") + "/tests/purchase/data/batchprice.xls";
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        Screens::open("FrmBillImport");
        FrmBillImport *imp = FrmBillImport::existing();
        activate(imp);
        msg->answerFile(path);
        imp->CMDFILE->click();
        imp->cmdRefresh->click();
        ASSERT_EQ(msg->last(), "Bill Import has been Done.");
        msg->clear();
        imp->close();
    }

    // One bill of one line keyed on the purchase screen: the MRP and the sale rate typed over the master's
    // where given (empty keeps the master's), the MRP question answered `mrpAnswer`.
    void keyPurchase(const QString &docNo, const QString &item, const QString &batch, const QString &mrp,
                     const QString &saleRate, Msg::Answer mrpAnswer = Msg::Answer::No)
    {
        MdlKorvane::EntryMode = "P";
        Screens::open("FrmPurchWholeSale",
                      OpenArgs{.caption = "Whole Sale Purchase", .listText = "Whole Sale Purchase"});
        FrmPurchWholeSale *p = FrmPurchWholeSale::existing();
        activate(p);
        key(p, Qt::Key_F2);
        enter(p->List1);
        type(p->Txtdt, Bought.toString("dd/MM/yyyy"));
        enter(p->Txtdt);
        type(p->txtdoc_no, docNo);
        enter(p->txtdoc_no);
        p->TxtPartySearch->setFocus();
        type(p->TxtPartySearch, "Acme Pharma");
        p->Dc1Party->setFocus();
        enter(p->Dc1Party);
        p->Text1->setFocus();
        type(p->Text1, item);
        enter(p->Text1);
        if (focused() == p->Dc3Item) enter(p->Dc3Item);
        enter(p->TxtReturninSameBill);
        enter(p->txtdisc_per);
        type(p->txtbatch_no, batch);
        enter(p->txtbatch_no);
        type(p->TxtExpMthYear, "06/30");
        enter(p->TxtExpMthYear);
        if (!mrp.isEmpty()) {
            retype(p->TxtMrp, mrp);
            msg->answer(mrpAnswer); // "MRP has been changed? Do you want to update master also?"
        }
        enter(p->TxtMrp);
        enter(p->txtcase);
        enter(p->TxtDeal_Qty);
        type(p->txtqty, "10");
        enter(p->txtqty);
        if (!saleRate.isEmpty()) retype(p->TxtSRate, saleRate);
        enter(p->TxtSRate);
        enter(p->TxtHSN);
        retype(p->txtrate, "50");
        enter(p->txtrate);
        retype(p->txtst_per, "12");
        enter(p->txtst_per);
        ASSERT_TRUE(p->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
        retype(p->FrameSave->TxtMore, "N");
        enter(p->FrameSave->TxtMore);
        ASSERT_EQ(count("purch", "doc_no = ? AND item_nm = ? AND batch_no = ?", {docNo, item, batch}), 1)
            << msg->texts().join(" | ").toStdString();
        p->close();
        msg->clear();
    }

    void buyTheShopsBatches()
    {
        importWorkbook();
        // The master's sale rate of 123.45 is above the MRP typed: the screen refuses it for the line.
        keyPurchase("K-1", "FEBUXO 40", "FK1", "120", "");
        keyPurchase("K-2", "DOLO 650", "D1", "30.91", "30.91");
        keyPurchase("K-3", "DOLO 650", "D2", "32", "32");
        keyPurchase("K-4", "ZINCOVIT", "ZV1", "", "");
        // A new batch at a dearer MRP, the master's MRP raised to it.
        keyPurchase("K-5", "ZINCOVIT", "ZV2", "11", "", Msg::Answer::Yes);
        ASSERT_DOUBLE_EQ(scalar("SELECT MRP FROM item WHERE item_nm = 'ZINCOVIT'").toDouble(), 11);
        // An imported line as an earlier make of the program stored it: no sale rate.
        exec("INSERT INTO purch (dt, doc_no, party_code, emp_id, item_nm, batch_no, expiry_dt, pack, qty, "
             "rate, "
             "mrp, st_per, Flag, EntryType, DocType, SaleRate) VALUES ('2025-01-10', 'C-0', 'S01', 'Acme "
             "Pharma', 'LEVOCET', 'L0', '2030-06-01', '1X5', 10, 50, 80, 12, 'Import', 'P', 'B', NULL)");
    }

    frmretailsale_1 *openCounter(const QString &mode, const QString &caption)
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MdlKorvane::EntryMode = mode;
        Screens::open("frmretailsale_1", OpenArgs{caption});
        frmretailsale_1 *f = frmretailsale_1::existing();
        activate(f);
        return f;
    }
    // F2, the date, the bill type, no doctor, the buyer: the focus in the search box.
    static void counterHeader(frmretailsale_1 *f)
    {
        key(focused(), Qt::Key_F2);
        ASSERT_EQ(focused(), f->Txtdt);
        enter(focused());
        enter(focused());
        ASSERT_EQ(focused(), f->DcDoctor);
        enter(focused());
        ASSERT_EQ(focused(), f->Dc1Party);
        type(focused(), "ANIL SHETTY");
        enter(focused());
        ASSERT_EQ(focused(), f->TxtBarCode);
        enter(focused());
        ASSERT_EQ(focused(), f->TxtSaltName);
    }
    // From the search box to the discount box: the medicine by Enter.
    static void counterItem(frmretailsale_1 *f, const QString &search)
    {
        ASSERT_EQ(focused(), f->TxtSaltName);
        type(focused(), search);
        enter(focused());
        ASSERT_EQ(focused(), f->Dc3Item);
        enter(focused());
        ASSERT_EQ(focused(), f->TxtDisc_per);
    }
    // From the discount box to the quantity box: the batch chosen in its list (none for a medicine without
    // batches).
    static void counterBatch(frmretailsale_1 *f, const QString &batch)
    {
        enter(focused());
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter(focused());
        ASSERT_EQ(focused(), f->DcBatchNo);
        if (!batch.isEmpty()) {
            int row = -1;
            for (int r = 0; r < f->DcBatchNo->listCount(); ++r)
                if (f->DcBatchNo->listBound(r) == batch) row = r;
            ASSERT_GE(row, 0) << batch.toStdString();
            f->DcBatchNo->setSelectedRow(row);
        }
        enter(focused());
        if (focused() == f->TxtExpMthYear) enter(focused());
        ASSERT_EQ(focused(), f->txtqty);
    }

    FrmSaleWholeSale *openWholesale()
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MdlKorvane::EntryMode = "S";
        Screens::open("FrmSaleWholeSale", OpenArgs{});
        FrmSaleWholeSale *w = FrmSaleWholeSale::existing();
        activate(w);
        w->List1->setFocus();
        enter(w->List1);
        w->Txtdt->selectAll();
        type(w->Txtdt, "01/04/2026");
        enter(w->Txtdt);
        w->TxtPartySearch->selectAll();
        type(w->TxtPartySearch, "ANIL");
        enter(w->TxtPartySearch);
        enter(w->Dc1Party);
        if (focused() == w->txtTpt) {
            enter(w->txtTpt);
            enter(w->Txtlr_no);
            enter(w->Txtlr_dt);
        }
        return w;
    }
    // One wholesale line from the item search to the rate box, the batch picked from its list.
    static void wholesaleToRate(FrmSaleWholeSale *w, const QString &item, const QString &batch,
                                const QString &packs)
    {
        retype(w->Text1, item);
        enter(w->Text1);
        ASSERT_EQ(focused(), w->Dc3Item);
        enter(w->Dc3Item);
        ASSERT_EQ(focused(), w->txtdisc_per);
        enter(w->txtdisc_per);
        enter(w->TxtBatchNo_Mannual);
        ASSERT_EQ(focused(), w->DcBatchNo);
        w->DcBatchNo->setBoundText(batch);
        enter(w->DcBatchNo);
        ASSERT_EQ(focused(), w->txtcase);
        enter(w->txtcase);
        ASSERT_EQ(focused(), w->TxtMrp);
        enter(w->TxtMrp);
        retype(w->txtqty, packs);
        enter(w->txtqty);
        enter(w->TxtDeal_Qty);
        enter(w->TxtSRate);
        ASSERT_EQ(focused(), w->txtrate);
    }
    // From the rate box on: Enter through the rate and the tax, More / Save answered `more`.
    static void wholesaleFromRate(FrmSaleWholeSale *w, const QString &more)
    {
        enter(w->txtrate);
        if (focused() == w->txtst_per) enter(w->txtst_per);
        ASSERT_TRUE(w->FrameSave->isVisible());
        retype(w->FrameSave->TxtMore, more);
        enter(w->FrameSave->TxtMore);
    }
};

// RS Entry, Sale Return and Estimate Entry: each batch, one strip, at its own price under its own MRP, the
// tax inside it; the memo prints what the line stores.
TEST_F(OwnPrice, TheCounterBillsEachBatchAtItsOwnPriceUnderItsOwnMrp)
{
    const struct Sold {
        const char *search, *item, *batch, *cameBy;
        const char *masterRate; // what the item pick shows until a batch is chosen
        const char *qty;        // one strip, in tablets
        const char *price, *tax;
    } sold[] = {
        {"FEBUXO", "FEBUXO 40", "FK1", "keyed, the master's sale rate above its MRP", "123.45", "10", "120",
         "12.86"},
        {"FEBUXO", "FEBUXO 40", "FK2", "imported below the master's MRP", "123.45", "10", "120", "12.86"},
        {"DOLO", "DOLO 650", "D2", "keyed above the master's MRP, sale rate its MRP", "30.9", "15", "32",
         "3.43"},
        {"PANTOP", "PANTOP 40", "PZ1", "imported above the master's MRP", "85.05", "10", "90", "9.64"},
        {"ZINCOVIT", "ZINCOVIT", "ZV1", "keyed before a dearer batch raised the master's MRP", "11", "10",
         "10", "1.07"},
        {"LEVOCET", "LEVOCET", "L0", "imported by an earlier make, without a sale rate", "80", "5", "80",
         "8.57"},
        {"CREPE", "CREPE BANDAGE", "", "never bought in batches: the master's", "45", "1", "45", "4.82"},
    };
    const struct Screen {
        const char *mode, *caption;
    } screens[] = {{"P", "Sale Entry"}, {"R", "Sale Return Entry"}, {"E", "Estimate Entry"}};
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.caption);
        exec("DELETE FROM sale");
        frmretailsale_1 *f = openCounter(s.mode, s.caption);
        counterHeader(f);
        for (const Sold &c : sold) {
            SCOPED_TRACE(c.cameBy);
            counterItem(f, c.search);
            // The master's rate stands until the batch is chosen.
            EXPECT_EQ(f->txtrate->text().toStdString(), c.masterRate);
            counterBatch(f, c.batch);
            EXPECT_EQ(f->TxtMrp->text().toStdString(), c.price);
            EXPECT_EQ(f->txtrate->text().toStdString(), c.price);
            type(focused(), c.qty);
            enter(focused());
            ASSERT_EQ(focused(), f->TxtMrp);
            enter(focused());
            ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
            EXPECT_EQ(f->txtamt->text().toStdString(), c.price);
            EXPECT_EQ(f->TxtVat_Amt->text().toStdString(), c.tax);
            EXPECT_EQ(f->TxtNet_amt->text().toStdString(), c.price);
            key(f->FrameSave->TxtMore, &c == std::end(sold) - 1 ? Qt::Key_Escape : Qt::Key_Return);
        }
        EXPECT_TRUE(msg->saw("Entry Saved.")) << msg->texts().join(" | ").toStdString();
        for (const Sold &c : sold) {
            SCOPED_TRACE(c.cameBy);
            const double price = QString(c.price).toDouble();
            EXPECT_EQ(
                count("sale",
                      "item_nm = ? AND batch_no = ? AND EntryType = ? AND SaleKind = 'Retail' AND rate = ? "
                      "AND MRP = ?",
                      {c.item, c.batch, s.mode, price, price}),
                1);
            EXPECT_NEAR(
                scalar("SELECT net_amt FROM sale WHERE item_nm = ? AND batch_no = ?", {c.item, c.batch})
                    .toDouble(),
                price, 1e-9);
            EXPECT_NEAR(
                scalar("SELECT vat_amt FROM sale WHERE item_nm = ? AND batch_no = ?", {c.item, c.batch})
                    .toDouble(),
                price * 12 / 112, 1e-9);
        }
        if (QString(s.mode) != "P") continue;
        // The cash memo, printed again: each row's MRP and amount are the line's.
        reports->clear();
        const QString docNo = scalar("SELECT doc_no FROM sale WHERE SaleKind = 'Retail' LIMIT 1").toString();
        Form33 *memo = Form33::instance();
        memo->Text1->setText(docNo);
        memo->MaskEdBox2->setText(Dates::today());
        memo->Command1->click();
        ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join(" | ").toStdString();
        const ReportPage page = reports->last().document->page(0);
        QStringList mrps, amounts, expected;
        for (const PageItem *i : page.find("TxtMRP"))
            mrps << i->text().trimmed();
        for (const PageItem *i : page.find("Text3"))
            amounts << i->text().trimmed();
        for (const Sold &c : sold)
            expected << QString::number(QString(c.price).toDouble(), 'f', 2);
        EXPECT_EQ(mrps, expected);
        EXPECT_EQ(amounts, expected);
    }
}

// A rate typed, or set with Ctrl+R, above the batch's MRP is refused with its MRP named, at the rate box
// and at the save; one within it is stored.
TEST_F(OwnPrice, ARateAboveTheBatchsMrpIsRefusedAtTheCounter)
{
    frmretailsale_1 *f = openCounter("P", "Sale Entry");
    counterHeader(f);
    counterItem(f, "FEBUXO");
    counterBatch(f, "FK1");
    type(focused(), "10");
    enter(focused());
    enter(focused());
    ASSERT_TRUE(f->FrameSave->isVisible());
    key(focused(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(focused(), f->txtrate);
    retype(f->txtrate, "123.45");
    msg->clear();
    enter(f->txtrate);
    EXPECT_EQ(msg->texts(), QStringList{"Rate can't be more than the MRP of the batch (120.00)."});
    EXPECT_EQ(focused(), f->txtrate);
    key(focused(), Qt::Key_F3);
    EXPECT_EQ(msg->last(), "Rate can't be more than the MRP of the batch (120.00).");
    EXPECT_EQ(count("sale"), 0);

    retype(f->txtrate, "118");
    enter(f->txtrate);
    ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
    key(f->FrameSave->TxtMore, Qt::Key_Escape);
    EXPECT_EQ(count("sale",
                    "item_nm = 'FEBUXO 40' AND batch_no = 'FK1' AND rate = 118 AND MRP = 120 AND amt = 118"),
              1)
        << msg->texts().join(" | ").toStdString();
}

// A buyer's markup price (the master's purchase rate plus the markup for a licensed or another buyer) is
// that buyer's own price: the batch pick keeps it, but never above the batch's MRP.
TEST_F(OwnPrice, ABuyersMarkupPriceStandsWithTheBatchUnderItsMrp)
{
    exec("UPDATE masemp SET drugs_licen = 'DL-20/21' WHERE emp_id = 'ANIL SHETTY'");
    // p_rate 50 with 10 % for a licensed buyer: 55, within FK1's MRP of 120 and above ZV1's MRP of 10.
    exec("UPDATE item SET P1 = 10, P2 = 20 WHERE item_nm IN ('FEBUXO 40', 'ZINCOVIT')");
    const struct Case {
        const char *search, *batch, *rate;
    } cases[] = {{"FEBUXO", "FK1", "55"}, {"ZINCOVIT", "ZV1", "10"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.batch);
        frmretailsale_1 *f = openCounter("P", "Sale Entry");
        counterHeader(f);
        counterItem(f, c.search);
        EXPECT_EQ(f->txtrate->text().toStdString(), "55");
        counterBatch(f, c.batch);
        EXPECT_EQ(f->txtrate->text().toStdString(), c.rate);
    }
}

// WS Entry: the rate box starts at the master's wholesale rate, else at the batch's MRP less the tax in it,
// and the tax comes on top; the stored lines and the TAX INVOICE show those rates.
TEST_F(OwnPrice, WholeSaleEntryStartsAtTheWholesaleRateElseTheMrpLessItsTax)
{
    const struct Line {
        const char *item, *batch, *cameBy, *packs;
        const char *rate, *amount, *tax, *mrp;
    } lines[] = {
        {"DOLO 650", "D1", "keyed, sale rate its MRP; the master's wholesale rate", "2", "26.35", "52.7",
         "6.32", "30.91"},
        {"AZITHRAL 500", "AZ1", "imported, new to the shop: no wholesale rate", "1", "71.43", "71.43", "8.57",
         "80"},
        {"FEBUXO 40", "FK2", "imported below the master's MRP: no wholesale rate", "1", "107.14", "107.14",
         "12.86", "120"},
    };
    FrmSaleWholeSale *w = openWholesale();
    for (const Line &l : lines) {
        SCOPED_TRACE(l.cameBy);
        wholesaleToRate(w, l.item, l.batch, l.packs);
        EXPECT_EQ(w->txtrate->text().toStdString(), l.rate);
        EXPECT_EQ(w->TxtMrp->text().toStdString(), l.mrp);
        wholesaleFromRate(w, &l == std::end(lines) - 1 ? "N" : "Y");
    }
    EXPECT_FALSE(msg->saw("Rate with tax is more than the MRP of the batch"))
        << msg->texts().join(" | ").toStdString();
    for (const Line &l : lines) {
        SCOPED_TRACE(l.cameBy);
        EXPECT_EQ(
            count("sale",
                  "item_nm = ? AND batch_no = ? AND SaleKind = 'Wholesale' AND rate = ? AND amt = ? AND "
                  "abs(st_amt - ?) < 0.005 AND MRP = ?",
                  {l.item, l.batch, QString(l.rate).toDouble(), QString(l.amount).toDouble(),
                   QString(l.tax).toDouble(), QString(l.mrp).toDouble()}),
            1)
            << msg->texts().join(" | ").toStdString();
    }

    // The TAX INVOICE, printed again: the rows' MRPs, rates before tax and line totals.
    w->txtdoc_no->setText(scalar("SELECT doc_no FROM sale WHERE SaleKind = 'Wholesale' LIMIT 1").toString());
    w->Txtdt->setText("01/04/2026");
    reports->clear();
    key(w, Qt::Key_F1);
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join(" | ").toStdString();
    const ReportPage page = reports->last().document->page(0);
    QStringList mrps, rates, totals;
    for (const PageItem *i : page.find("TxtD6"))
        mrps << i->text().trimmed();
    for (const PageItem *i : page.find("TxtD7"))
        rates << i->text().trimmed();
    for (const PageItem *i : page.find("TxtD13"))
        totals << i->text().trimmed();
    EXPECT_EQ(mrps, (QStringList{"30.91", "80.00", "120.00"}));
    EXPECT_EQ(rates, (QStringList{"26.35", "71.43", "107.14"}));
    // 59.02 + 80.00 + 120.00: no strip above its MRP.
    EXPECT_EQ(totals, (QStringList{"59.02", "80.00", "120.00"}));
    EXPECT_EQ(page.item("netamt") ? page.item("netamt")->text() : QString(), "259.02");
}

// A wholesale rate whose price with tax goes above the batch's MRP (28 + 12 % is 31.36 over 30.91) is asked
// about before the line is stored; No, the default, stores nothing.
TEST_F(OwnPrice, AWholesaleRateAboveTheBatchsMrpIsAskedAboutBeforeTheLineIsStored)
{
    const QString question = "Rate with tax is more than the MRP of the batch (30.91). Save the line anyway?";
    FrmSaleWholeSale *w = openWholesale();
    wholesaleToRate(w, "DOLO 650", "D1", "2");
    retype(w->txtrate, "28");
    wholesaleFromRate(w, "N");
    ASSERT_EQ(msg->last(), question) << msg->texts().join(" | ").toStdString();
    EXPECT_EQ(msg->boxes.back().buttons, Msg::Buttons::YesNoDefaultNo);
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale'"), 0);
    EXPECT_EQ(focused(), w->txtrate);

    msg->clear();
    msg->answer(Msg::Answer::Yes);
    key(w, Qt::Key_F3);
    EXPECT_EQ(msg->texts().first(), question);
    EXPECT_EQ(count("sale", "SaleKind = 'Wholesale' AND batch_no = 'D1' AND rate = 28 AND amt = 56"), 1)
        << msg->texts().join(" | ").toStdString();
}
} // namespace
