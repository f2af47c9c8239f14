// A batch sells at the counter at its MRP whichever way it came into the shop: imported from a supplier's
// workbook (a medicine new to the shop, or one the master holds with or without a sale rate), keyed on the
// purchase screen, or keyed as a challan and mapped into a bill. One strip of MRP 80 at 12 % GST bills
// 80.00 with 8.57 tax inside it.
#include "support/korvanetest.h"

#include "billing/frmpurchwholesale.h"
#include "billing/moresaveframe.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "purchase/challanmapping.h"
#include "purchase/frmbillimport.h"
#include "purchase/purchasescreens.h"
#include "sale/frmretailsale_1.h"
#include "sale/salescreens.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <iterator>

namespace
{
const QDate Bought(2025, 1, 10);

class ImportedBatch : public KorvaneTest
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
        // Strips of five at MRP 80 and 12 % GST. The workbook brings AZITHRAL 500 as a new medicine and
        // CETRIZINE and LEVOCET by their barcodes; the last two come in through the purchase screen.
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, BarCode) VALUES "
             "('CETRIZINE', '1X5', 50, 80, 80, 12, '3004', '6102'),"
             "('LEVOCET', '1X5', 50, NULL, 80, 12, '3004', '6103'),"
             "('ZEROMAX', '1X5', 50, 80, 80, 12, '3004', ''),"
             "('MONTEK LC', '1X5', 50, 80, 80, 12, '3004', '')");
        exec("INSERT INTO masemp (emp_id) VALUES ('ANIL SHETTY')");
        Screens::clear();
        registerPurchaseScreens();
        registerSaleScreens();
        Screens::add("Form33", [](const OpenArgs &) {});
        Screens::add("frmitemNew", [](const OpenArgs &) {});
        Screens::add("frmemp", [](const OpenArgs &) {});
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

    // Activity, Import Purchase Bill: the workbook picked and imported.
    void importWorkbook()
    {
        const QString path =
            qEnvironmentVariable("KORVANE_SOURCE_DIR") + "/tests/purchase/data/countersale.xls";
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        Screens::open("FrmBillImport");
        FrmBillImport *imp = FrmBillImport::existing();
        activate(imp);
        msg->answerFile(path);
        imp->CMDFILE->click();
        imp->cmdRefresh->click();
        ASSERT_EQ(msg->last(), "Bill Import has been Done.");
        msg->clear();
    }

    // One bill of one line keyed on the purchase screen (a bill or a challan, by the caption), the MRP
    // and sale rate as the medicine's master gives them.
    void keyPurchase(const QString &caption, const QString &docNo, const QString &item, const QString &batch)
    {
        MdlKorvane::EntryMode = "P";
        Screens::open("FrmPurchWholeSale", OpenArgs{.caption = caption, .listText = caption});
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
        enter(p->TxtMrp);
        enter(p->txtcase);
        enter(p->TxtDeal_Qty);
        type(p->txtqty, "10");
        enter(p->txtqty);
        enter(p->TxtSRate);
        enter(p->TxtHSN);
        p->txtrate->selectAll();
        type(p->txtrate, "50");
        enter(p->txtrate);
        p->txtst_per->selectAll();
        type(p->txtst_per, "12");
        enter(p->txtst_per);
        auto *more = p->FrameSave->findChild<QLineEdit *>("TxtMore");
        ASSERT_TRUE(p->FrameSave->isVisible());
        more->selectAll();
        type(more, "N");
        enter(more);
        ASSERT_EQ(count("purch", "doc_no = ? AND item_nm = ? AND batch_no = ?", {docNo, item, batch}), 1)
            << msg->texts().join(" | ").toStdString();
        FrmPurchWholeSale::existing()->close();
    }

    frmretailsale_1 *openCounter()
    {
        MdlKorvane::EntryMode = "P";
        Screens::open("frmretailsale_1", OpenArgs{"Sale Entry"});
        frmretailsale_1 *f = frmretailsale_1::existing();
        activate(f);
        return f;
    }
};

TEST_F(ImportedBatch, EveryBatchSellsAtItsMrpWhicheverWayItCameIn)
{
    importWorkbook();
    keyPurchase("Whole Sale Purchase", "K-1", "ZEROMAX", "K1");
    keyPurchase("Purchase Challan Entry", "CH-1", "MONTEK LC", "M1");
    ChallanMapping::convert("Acme Pharma", Bought, Bought, {{"CH-1", Bought}}, "B-9", Bought);

    struct Case {
        const char *search, *item, *batch, *cameBy;
    } cases[] = {
        {"AZITH", "AZITHRAL 500", "Z1", "imported, new to the shop"},
        {"CETRI", "CETRIZINE", "CZ1", "imported, in the master with a sale rate"},
        {"LEVOC", "LEVOCET", "L1", "imported, in the master without a sale rate"},
        {"ZEROM", "ZEROMAX", "K1", "keyed on the purchase screen"},
        {"MONTE", "MONTEK LC", "M1", "keyed as a challan, mapped into a bill"},
    };

    // RS Entry, F2, Enter x3, the buyer, Enter, Enter; then each medicine, its batch and 5 tablets.
    frmretailsale_1 *f = openCounter();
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cameBy);
        ASSERT_EQ(focused(), f->TxtSaltName);
        type(focused(), c.search);
        enter(focused());
        ASSERT_EQ(focused(), f->Dc3Item);
        enter(focused());
        ASSERT_EQ(focused(), f->TxtDisc_per);
        enter(focused());
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter(focused());
        ASSERT_EQ(focused(), f->DcBatchNo);
        ASSERT_EQ(f->DcBatchNo->listCount(), 1);
        EXPECT_EQ(f->DcBatchNo->listText(0), QString(c.batch) + "#  50");
        enter(focused());
        ASSERT_EQ(focused(), f->txtqty);
        type(focused(), "5");
        enter(focused());
        ASSERT_EQ(focused(), f->TxtMrp);
        enter(focused());
        // One strip: the MRP is the price, the tax inside it.
        EXPECT_EQ(f->TxtMrp->text().toStdString(), "80");
        EXPECT_EQ(f->txtrate->text().toStdString(), "80");
        EXPECT_EQ(f->txtamt->text().toStdString(), "80");
        EXPECT_EQ(f->TxtVat_Amt->text().toStdString(), "8.57");
        EXPECT_EQ(f->TxtNet_amt->text().toStdString(), "80");
        ASSERT_TRUE(f->FrameSave->isVisible());
        // Y and Enter for the next line; Escape after the last saves the bill.
        key(f->FrameSave->TxtMore, &c == std::end(cases) - 1 ? Qt::Key_Escape : Qt::Key_Return);
    }
    EXPECT_TRUE(msg->saw("Entry Saved.")) << msg->texts().join(" | ").toStdString();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.cameBy);
        EXPECT_EQ(count("sale", "item_nm = ? AND batch_no = ? AND qty = 5 AND rate = 80 AND MRP = 80",
                        {c.item, c.batch}),
                  1);
        EXPECT_NEAR(scalar("SELECT net_amt FROM sale WHERE item_nm = ?", {c.item}).toDouble(), 80, 1e-9);
        EXPECT_NEAR(scalar("SELECT vat_amt FROM sale WHERE item_nm = ?", {c.item}).toDouble(),
                    80.0 * 12 / 112, 1e-9);
    }
}
} // namespace
