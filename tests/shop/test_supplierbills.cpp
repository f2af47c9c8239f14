// What the shop owes a supplier is what each of the supplier's bills comes to, however the bill came in:
// keyed on the purchase screen, made of challans mapped into a bill, or imported from the supplier's
// workbook at the invoice's amount; a bill comes in once, and saving one bill changes no other. Each is
// driven through the screens by keys and read back from the stored lines and the supplier ledger
// ("Party Ledger Detailed") and the supplier balances.
#include "../reports/ledgers/ledgerfixture.h"

#include "billing/frmpurchwholesale.h"
#include "billing/moresaveframe.h"
#include "billing/stockmovements.h"
#include "core/mdlkorvane.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/formbase.h"
#include "platform/ui/screens.h"
#include "purchase/frmbillimport.h"
#include "purchase/frmchallanmapping.h"
#include "purchase/purchasescreens.h"
#include "reports/ledgers/form26.h"
#include "reports/ledgers/form31.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

namespace
{
struct Line {
    const char *item, *batch, *qty, *rate, *tax;
};

class SupplierBills : public LedgerReportTest
{
  protected:
    void SetUp() override
    {
        LedgerReportTest::SetUp();
        MdlKorvane::LoginUser = "ravi";
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO party (emp_id, Party_Code) VALUES ('Omkar Distributors', 'O01'), "
             "('Mehta Pharma', 'M01'), ('Zeta Agencies', 'Z01')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, BarCode) VALUES "
             "('DOLO 650', '1X15', 20, 28, 30, 12, '3004', ''),"
             "('CETRIZINE', '1X10', 6, 9, 10, 12, '3004', ''),"
             "('PANTOP 40', '1X10', 96.25, 140, 150, 12, '3004', '7001'),"
             "('AZEE 500', '1X5', 120, 170, 180, 12, '3004', '7002'),"
             "('CALPOL', '1X15', 65, 85, 90, 5, '3004', '7003')");
        exec("INSERT INTO CompanyMaster (Company) VALUES ('Alkem'), ('Cipla'), ('Gsk')");
        registerPurchaseScreens();
        Screens::add("frmitemNew", [](const OpenArgs &) {});
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Screens::clear();
        LedgerReportTest::TearDown();
    }

    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }
    static void enter(QWidget *w) { key(w, Qt::Key_Return); }
    static void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }

    FrmPurchWholeSale *openPurchases(const QString &caption = "Whole Sale Purchase")
    {
        MdlKorvane::EntryMode = "P";
        Screens::open("FrmPurchWholeSale", OpenArgs{.caption = caption, .listText = caption});
        FrmPurchWholeSale *p = FrmPurchWholeSale::existing();
        activate(p);
        return p;
    }
    // A bill (or a challan, by the caption) keyed line by line, Y after each line but the last and
    // Escape after it.
    void keyBill(const QString &caption, const QString &date, const QString &docNo, const QString &party,
                 const QList<Line> &lines)
    {
        FrmPurchWholeSale *p = openPurchases(caption);
        key(p, Qt::Key_F2);
        enter(p->List1);
        type(p->Txtdt, date);
        enter(p->Txtdt);
        type(p->txtdoc_no, docNo);
        enter(p->txtdoc_no);
        p->TxtPartySearch->setFocus();
        type(p->TxtPartySearch, party);
        p->Dc1Party->setFocus();
        enter(p->Dc1Party);
        for (const Line &l : lines) {
            p->Text1->setFocus();
            type(p->Text1, l.item);
            enter(p->Text1);
            if (focused() == p->Dc3Item) enter(p->Dc3Item);
            enter(p->TxtReturninSameBill);
            enter(p->txtdisc_per);
            type(p->txtbatch_no, l.batch);
            enter(p->txtbatch_no);
            type(p->TxtExpMthYear, "06/28");
            enter(p->TxtExpMthYear);
            enter(p->TxtMrp);
            enter(p->txtcase);
            enter(p->TxtDeal_Qty);
            type(p->txtqty, l.qty);
            enter(p->txtqty);
            enter(p->TxtSRate);
            enter(p->TxtHSN);
            p->txtrate->selectAll();
            type(p->txtrate, l.rate);
            enter(p->txtrate);
            p->txtst_per->selectAll();
            type(p->txtst_per, l.tax);
            enter(p->txtst_per);
            ASSERT_TRUE(p->FrameSave->isVisible()) << l.item;
            if (&l == &lines.last()) {
                key(p->FrameSave->TxtMore, Qt::Key_Escape);
            } else {
                p->FrameSave->TxtMore->selectAll();
                type(p->FrameSave->TxtMore, "Y");
                enter(p->FrameSave->TxtMore);
            }
        }
        ASSERT_EQ(count("purch", "doc_no = ? AND emp_id = ?", {docNo, party}), int(lines.size()))
            << msg->texts().join(" | ").toStdString();
    }
    // Activity, Bill Mapping with Challan: the month, the supplier, the bill's date and number, the
    // listed rows of these challans ticked, Save.
    void mapChallans(const QString &party, const QString &billDate, const QString &billNo,
                     const QStringList &challans)
    {
        Screens::open("frmChallanMapping");
        frmChallanMapping *m = frmChallanMapping::existing();
        activate(m);
        typeDate(m, "TxtDtFrom", "01/05/2026");
        enter(m->TxtDtFrom);
        typeDate(m, "TxtDtTo", "31/05/2026");
        enter(m->TxtDtTo);
        pick(m->Dc1Party, party);
        enter(m->Dc1Party);
        typeDate(m, "TxtDoc_dt", billDate);
        enter(m->TxtDoc_dt);
        type(m->TxtDoc_no, billNo);
        enter(m->TxtDoc_no);
        int ticked = 0;
        for (int r = 1; r < m->VsGrid->rows(); ++r)
            if (challans.contains(m->VsGrid->textMatrix(r, frmChallanMapping::ColChNo))) {
                m->VsGrid->setCellChecked(r, frmChallanMapping::ColMark, true);
                ++ticked;
            }
        ASSERT_GT(ticked, 0) << msg->texts().join(" | ").toStdString();
        msg->clear();
        m->cmdok->click();
        ASSERT_EQ(msg->last(), "Done.");
        m->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Activity, Import Purchase Bill: the shop tests' workbook, one of its sheets.
    void importSheet(const QString &sheet)
    {
        const QString path =
            qEnvironmentVariable("KORVANE_SOURCE_DIR") + "/tests/purchase/data/supplierbills.xls";
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        Screens::open("FrmBillImport");
        FrmBillImport *imp = FrmBillImport::existing();
        activate(imp);
        msg->clear();
        msg->answerFile(path);
        imp->CMDFILE->click();
        imp->List1->findItems(sheet, Qt::MatchExactly).value(0)->setSelected(true);
        imp->cmdRefresh->click();
        ASSERT_TRUE(msg->last().startsWith("Bill Import has been Done.")) << msg->last().toStdString();
    }

    // Purchase Reports, Party Ledger Detailed for May: each bill as "number amount", in the ledger's order.
    std::string ledger(const QString &party)
    {
        if (Form26::existing()) Form26::existing()->unload();
        QCoreApplication::processEvents();
        Form26 *f = Form26::instance();
        activate(f);
        typeDate(f, "Text1", "01/05/2026");
        typeDate(f, "Text2", "31/05/2026");
        pick(f->DataList1, party);
        press(f);
        QStringList rows;
        const QStringList numbers = column("TxtDoc_No"), amounts = column("TxtCrAmount");
        for (int i = 0; i < numbers.size(); ++i)
            rows << numbers[i] + " " + amounts.value(i);
        return rows.join(", ").toStdString();
    }
    // Purchase Reports, the supplier balances for May: the supplier's balance.
    QString balance(const QString &party)
    {
        if (Form31::existing()) Form31::existing()->unload();
        QCoreApplication::processEvents();
        runPeriod<Form31>("01/05/2026", "31/05/2026");
        const QStringList parties = column("Txtparty_name"), balances = column("txtbal");
        return balances.value(parties.indexOf(party), "<none>");
    }
};

// Challans of OMKAR mapped into a new bill OB-12, and a challan mapped into OMKAR's bill 101 already
// keyed: each bill is owed in full at once, its total in every one of its lines, with no other purchase
// saved in between.
TEST_F(SupplierBills, AMappedBillIsOwedInFullAtOnce)
{
    const QString omkar = "Omkar Distributors";
    // 3 strips at 20 and 12 %: 67.20; 4 at 6.03: 27.0144; 1 at 39.29: 44.0048; bill 101: 142.016.
    keyBill("Purchase Challan Entry", "02/05/2026", "CH-10", omkar, {{"DOLO", "D1", "3", "20", "12"}});
    keyBill("Purchase Challan Entry", "03/05/2026", "CH-11", omkar, {{"CETRI", "C1", "4", "6.03", "12"}});
    keyBill("Purchase Challan Entry", "04/05/2026", "CH-12", omkar, {{"CETRI", "C2", "1", "39.29", "12"}});
    keyBill("Whole Sale Purchase", "08/05/2026", "101", omkar, {{"AZEE", "A1", "2", "63.40", "12"}});
    FrmPurchWholeSale::existing()->close();
    // Each challan is owed on its own until it is mapped.
    ASSERT_EQ(ledger(omkar), "CH-10 67.00, CH-11 27.00, CH-12 44.00, 101 142.00");

    mapChallans(omkar, "10/05/2026", "OB-12", {"CH-10", "CH-11"});
    mapChallans(omkar, "08/05/2026", "101", {"CH-12"});

    const struct {
        const char *bill;
        int lines;
        double total; // whole rupees, as the purchase screen's save writes it
    } bills[] = {{"OB-12", 2, 94}, {"101", 2, 186}};
    for (const auto &b : bills) {
        SCOPED_TRACE(b.bill);
        EXPECT_EQ(count("purch", "doc_no = ? AND DocType = 'B'", {b.bill}), b.lines);
        EXPECT_EQ(count("purch", "doc_no = ? AND net_amt = ?", {b.bill, b.total}), b.lines);
    }
    EXPECT_EQ(count("purch", "DocType = 'C'"), 0);
    EXPECT_EQ(ledger(omkar), "101 186.00, OB-12 94.00");
    EXPECT_EQ(label("LblCrTtl"), "280.00");
    EXPECT_EQ(balance(omkar), "280.00");
}

// An imported bill keeps the invoice's amount (2153.20, and 409.50 twice) through the recompute of the
// purchase screen's opening, whether it looks at every line (its first opening) or at the bills written
// since its last (an opening after the import), and through the save of another supplier's bill.
struct Opening {
    const char *what;
    bool openedBeforeTheImport;
};
void PrintTo(const Opening &o, std::ostream *out)
{
    *out << o.what;
}
class ImportedBillTotals : public SupplierBills, public ::testing::WithParamInterface<Opening>
{
};

TEST_P(ImportedBillTotals, AnImportedBillKeepsTheInvoicesAmount)
{
    const QString mehta = "Mehta Pharma";
    if (GetParam().openedBeforeTheImport) {
        openPurchases()->close();
        ASSERT_GT(count("BillRecheckMark"), 0);
    }
    importSheet("Bills");
    const std::string invoiced = "IB-1 2153.20, IB-2 409.50, IB-3 409.50";
    ASSERT_EQ(ledger(mehta), invoiced);

    keyBill("Whole Sale Purchase", "06/05/2026", "Z-7", "Zeta Agencies", {{"CALPOL", "Z1", "3", "65", "5"}});
    FrmPurchWholeSale::existing()->close();
    openPurchases()->close(); // and the next opening

    const struct {
        const char *bill;
        double total;
    } bills[] = {{"IB-1", 2153.2}, {"IB-2", 409.5}, {"IB-3", 409.5}, {"Z-7", 205}};
    for (const auto &b : bills)
        EXPECT_EQ(count("purch", "doc_no = ? AND abs(net_amt - ?) > 0.001", {b.bill, b.total}), 0) << b.bill;
    EXPECT_EQ(ledger(mehta), invoiced);
    EXPECT_EQ(label("LblCrTtl"), "2972.20");
    EXPECT_EQ(balance(mehta), "2972.20");
    EXPECT_EQ(balance("Zeta Agencies"), "205.00");
}

INSTANTIATE_TEST_SUITE_P(Openings, ImportedBillTotals,
                         ::testing::Values(Opening{"first opening", false},
                                           Opening{"opening after the import", true}),
                         [](const auto &info) {
                             return info.param.openedBeforeTheImport ? "After" : "First";
                         });

// A bill keyed on the purchase screen and then found in the supplier's workbook is not stored again: the
// import names it and stores nothing of it (no line, no medicine, no maker of its own); the workbook's
// other bills, one of the same number a day later and one of another supplier the same day, go in.
TEST_F(SupplierBills, ABillKeyedAndThenImportedIsStoredOnce)
{
    // The supplier's second line names the shop's PANTOP 40 otherwise: the operator keyed it as such.
    keyBill("Whole Sale Purchase", "06/05/2026", "K-1", "Mehta Pharma",
            {{"PANTOP", "P1", "2", "96.25", "12"}, {"PANTOP", "P2", "2", "96.25", "12"}});
    FrmPurchWholeSale::existing()->close();
    const int items = count("item"), makers = count("CompanyMaster");

    importSheet("Keyed");
    EXPECT_EQ(msg->last(),
              "Bill Import has been Done.\n"
              "Bill K-1 of 06/05/2026 from Mehta Pharma is entered already: not imported again.");
    const struct {
        const char *date, *party;
        int keyed, imported;
    } bills[] = {{"2026-05-06", "Mehta Pharma", 2, 0},
                 {"2026-05-07", "Mehta Pharma", 0, 1},
                 {"2026-05-06", "Zeta Agencies", 0, 1}};
    for (const auto &b : bills) {
        SCOPED_TRACE(std::string(b.date) + " " + b.party);
        const QVariantList bill{b.date, b.party};
        EXPECT_EQ(count("purch", "doc_no = 'K-1' AND dt = ? AND emp_id = ? AND Flag IS NULL", bill), b.keyed);
        EXPECT_EQ(count("purch", "doc_no = 'K-1' AND dt = ? AND emp_id = ? AND Flag = 'Import'", bill),
                  b.imported);
    }
    EXPECT_EQ(count("item"), items);
    EXPECT_EQ(count("CompanyMaster"), makers);
    // Four strips of ten keyed, two imported a day later, two from the other supplier: 80 tablets.
    EXPECT_DOUBLE_EQ(StockMovements::ofItem("PANTOP 40").toDouble(), 80);
    // 431.20 keyed, to whole rupees; 215.60 imported.
    EXPECT_EQ(ledger("Mehta Pharma"), "K-1 431.00, K-1 215.60");

    // Imported again, every bill of the sheet is named and nothing changes.
    const int lines = count("purch");
    importSheet("Keyed");
    EXPECT_EQ(msg->last(),
              "Bill Import has been Done.\n"
              "Bill K-1 of 06/05/2026 from Mehta Pharma is entered already: not imported again.\n"
              "Bill K-1 of 07/05/2026 from Mehta Pharma is entered already: not imported again.\n"
              "Bill K-1 of 06/05/2026 from Zeta Agencies is entered already: not imported again.");
    EXPECT_EQ(count("purch"), lines);
}
} // namespace
