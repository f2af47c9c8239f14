#include "purchase/frmbillimport.h"
#include "purchase/purchasebillimport.h"
#include "purchase/purchasescreens.h"
#include "support/korvanetest.h"

#include "billing/frmpurchwholesale.h"
#include "billing/moresaveframe.h"
#include "billing/stockmovements.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace
{
QString fixture(const QString &name = "billimport.xls")
{
    return qEnvironmentVariable("KORVANE_SOURCE_DIR") + "/tests/purchase/data/" + name;
}
} // namespace

class BillImport : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        exec("INSERT INTO party (emp_id, Party_Code) VALUES ('Acme Pharma', 'S01'), ('Zeta Distributors', "
             "'S02')");
        exec("INSERT INTO item (item_nm, pack, BarCode, MRP) VALUES ('Paracetamol', '10', '8901', 30),"
             "('Crocin', '10', '8902', 14), ('Dolo 650', '15', '', 28)");
        exec("INSERT INTO CompanyMaster (Company) VALUES ('Acme Labs')");
        // Bill A-100 of supplier S01 is in the books already.
        exec("INSERT INTO purch (doc_no, dt, party_code, emp_id, item_nm, qty, EntryType, DocType) "
             "VALUES ('A-100', '2026-11-01', 'S01', 'Acme Pharma', 'Crocin', 20, 'P', 'B')");
        Screens::clear();
        registerPurchaseScreens();
        ASSERT_TRUE(QFile::exists(fixture())) << fixture().toStdString();
    }

    FrmBillImport *open()
    {
        Screens::open("FrmBillImport");
        f = FrmBillImport::existing();
        activate(f);
        return f;
    }
    void pick(const QString &path)
    {
        msg->answerFile(path);
        f->CMDFILE->click();
    }
    void importSheet(const QString &sheet = QString())
    {
        f->List1->clearSelection();
        if (!sheet.isEmpty()) f->List1->findItems(sheet, Qt::MatchExactly).value(0)->setSelected(true);
        f->cmdRefresh->click();
    }
    // Everything the import may write, as one text, to compare before and after.
    std::string snapshot()
    {
        QString s;
        for (const char *sql :
             {"SELECT group_concat(doc_no || '|' || coalesce(item_nm, '') || '|' || "
              "coalesce(emp_id, ''), ';') FROM purch",
              "SELECT group_concat(item_nm || '|' || coalesce(BarCode, ''), ';') FROM item",
              "SELECT group_concat(Company, ';') FROM CompanyMaster", "SELECT count(*) FROM BillImport"})
            s += scalar(sql).toString() + "\n";
        return s.toStdString();
    }

    FrmBillImport *f = nullptr;
};

TEST_F(BillImport, PickingTheFileListsItsSheets)
{
    open();
    EXPECT_FALSE(f->cmdRefresh->isEnabled());
    msg->answerFile(QString()); // cancelled
    f->CMDFILE->click();
    EXPECT_TRUE(f->XLSTXT->text().isEmpty());
    EXPECT_FALSE(f->cmdRefresh->isEnabled());
    pick(fixture());
    EXPECT_EQ(msg->asked.last(), "Select a XLS file to Import");
    EXPECT_EQ(f->XLSTXT->text(), fixture());
    ASSERT_EQ(f->List1->count(), 3);
    EXPECT_EQ(f->List1->item(0)->text(), "Bills");
    EXPECT_TRUE(f->List1->isVisible());
    EXPECT_TRUE(f->cmdRefresh->isEnabled());
}

TEST_F(BillImport, ImportsTheNewBillsOfTheFirstSheet)
{
    open();
    pick(fixture());
    importSheet(); // no sheet picked: the first
    ASSERT_EQ(msg->boxes.size(), 1u) << msg->last().toStdString();
    EXPECT_EQ(msg->boxes[0].title, "Purchase Bill Import");
    // One bill's supplier code is in no supplier's record, and one bill is in the books already: the
    // closing message says so.
    EXPECT_EQ(msg->last(),
              "Bill Import has been Done.\n"
              "1 bill(s) have no supplier: their supplier code is in no supplier's record.\n"
              "Bill A-100 of 01/11/2026 from Acme Pharma is entered already: not imported again.");
    EXPECT_EQ(f->LblCount->text(), "6 of 6");
    EXPECT_EQ(f->LblItemCreated->text(), "New Item Created: 1");
    EXPECT_EQ(f->LblCompanyCreated->text(), "New Company Created: 2");
    EXPECT_EQ(count("BillImport"), 6);

    // Bill A-100 was there already: no line of it is added.
    EXPECT_EQ(count("purch", "doc_no = 'A-100'"), 1);
    EXPECT_EQ(count("purch", "Flag = 'Import'"), 5);
    EXPECT_EQ(count("purch", "Flag = 'Import' AND EntryType = 'P' AND DocType = 'B'"), 5);

    struct Line {
        const char *doc, *barcode, *item, *pack, *party;
    } lines[] = {
        {"A-101", "8901", "Paracetamol", "10", "Acme Pharma"},
        {"A-101", "7777", "Azithral 500", "3 Tab", "Acme Pharma"},
        {"A-101", "", "", "", "Acme Pharma"},         // no barcode: no medicine
        {"Z-9", "7777", "Azithral 500", "3 Tab", ""}, // unknown supplier code: no supplier
        {"Z-9", "5555", "Crocin", "10", ""},          // new barcode of a known name: that medicine
    };
    QSqlQuery q =
        Sql::exec("SELECT doc_no, barcode, coalesce(item_nm, ''), coalesce(pack, ''), coalesce(emp_id, '') "
                  "FROM purch WHERE Flag = 'Import' ORDER BY AutoNo");
    for (const Line &l : lines) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), l.doc);
        EXPECT_EQ(q.value(1).toString(), l.barcode);
        EXPECT_EQ(q.value(2).toString(), l.item) << l.barcode;
        EXPECT_EQ(q.value(3).toString(), l.pack) << l.barcode;
        EXPECT_EQ(q.value(4).toString(), l.party) << l.barcode;
    }

    // The first line's figures: date, tax as the sum of both halves, discount worked out, free goods left
    // out.
    QSqlQuery first =
        Sql::exec("SELECT dt, expiry_dt, qty, rate, mrp, disc_per, disc_amt, amt, net_amt, st_per, "
                  "st_amt, HSN, party_code, comp_name, batch_no, deal FROM purch "
                  "WHERE Flag = 'Import' AND barcode = '8901'");
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value("dt").toString(), "2026-11-05");
    EXPECT_EQ(first.value("expiry_dt").toString(), "2028-03-01");
    EXPECT_DOUBLE_EQ(first.value("qty").toDouble(), 10);
    EXPECT_DOUBLE_EQ(first.value("rate").toDouble(), 20);
    EXPECT_DOUBLE_EQ(first.value("disc_amt").toDouble(), 20);
    EXPECT_DOUBLE_EQ(first.value("net_amt").toDouble(), 1019);
    EXPECT_DOUBLE_EQ(first.value("st_per").toDouble(), 12);
    EXPECT_DOUBLE_EQ(first.value("st_amt").toDouble(), 21.6);
    EXPECT_EQ(first.value("HSN").toString(), "3004");
    EXPECT_EQ(first.value("comp_name").toString(), "Acme Labs");
    // "Batch" is not "BATCH": the column is ignored.
    EXPECT_TRUE(first.value("batch_no").isNull());
    EXPECT_TRUE(first.value("deal").isNull());
    EXPECT_EQ(scalar("SELECT DEAL FROM BillImport WHERE BarCode = '8901'").toString(), "1");
    // An expiry written as month and year.
    EXPECT_EQ(scalar("SELECT expiry_dt FROM purch WHERE doc_no = 'A-101' AND barcode = '7777'").toString(),
              "2027-06-28");

    // The new medicine once, with its barcode, pack, MRP as sale rate and company; no second "Crocin".
    EXPECT_EQ(count("item", "item_nm = 'Azithral 500'"), 1);
    EXPECT_EQ(count("item", "item_nm = 'Azithral 500' AND BarCode = '7777' AND pack = '3 Tab' AND MRP = 120 "
                            "AND s_rate = 120 AND Company = 'Alembic' AND HSN = '3004'"),
              1);
    EXPECT_EQ(count("item", "item_nm = 'Crocin'"), 1);
    EXPECT_EQ(count("item", "item_nm = 'Cotton Roll'"), 0);
    EXPECT_EQ(count("item"), 4);
    EXPECT_EQ(
        scalar("SELECT group_concat(Company, ',') FROM (SELECT Company FROM CompanyMaster ORDER BY AutoNo)")
            .toString(),
        "Acme Labs,Alembic,Glaxo");
}

TEST_F(BillImport, ImportingTheSameFileAgainAddsNothing)
{
    open();
    pick(fixture());
    importSheet("Bills");
    const std::string after = snapshot();
    msg->clear();
    importSheet("Bills");
    EXPECT_EQ(snapshot(), after);
    EXPECT_EQ(f->LblItemCreated->text(), "New Item Created: 0");
    EXPECT_EQ(f->LblCompanyCreated->text(), "New Company Created: 0");
    // Every bill of the sheet is named as entered already; one known only by its supplier code.
    EXPECT_EQ(msg->last(),
              "Bill Import has been Done.\n"
              "1 bill(s) have no supplier: their supplier code is in no supplier's record.\n"
              "Bill A-101 of 05/11/2026 from Acme Pharma is entered already: not imported again.\n"
              "Bill A-100 of 01/11/2026 from Acme Pharma is entered already: not imported again.\n"
              "Bill Z-9 of 07/11/2026 from S99 is entered already: not imported again.");
    // Once the supplier is known, the next import fills the name in.
    exec("INSERT INTO party (emp_id, Party_Code) VALUES ('New Traders', 'S99')");
    msg->clear();
    importSheet("Bills");
    EXPECT_EQ(msg->last(),
              "Bill Import has been Done.\n"
              "Bill A-101 of 05/11/2026 from Acme Pharma is entered already: not imported again.\n"
              "Bill A-100 of 01/11/2026 from Acme Pharma is entered already: not imported again.\n"
              "Bill Z-9 of 07/11/2026 from New Traders is entered already: not imported again.");
    EXPECT_EQ(count("purch", "doc_no = 'Z-9' AND emp_id = 'New Traders'"), 2);
    EXPECT_EQ(count("purch", "Flag = 'Import'"), 5);
}

// A month's workbook imported again names the first ten bills it leaves out and counts the rest.
TEST_F(BillImport, AWorkbookImportedAgainNamesTenBillsAndCountsTheRest)
{
    exec("INSERT INTO party (emp_id, Party_Code) VALUES ('Mehta Pharma', 'M01')");
    open();
    pick(fixture("supplierbills.xls"));
    importSheet("Month");
    ASSERT_EQ(msg->last(), "Bill Import has been Done.");
    ASSERT_EQ(count("purch", "doc_no LIKE 'M-%'"), 12);
    msg->clear();
    importSheet("Month");
    QStringList expected{"Bill Import has been Done."};
    for (int n = 1; n <= 10; ++n)
        expected << QStringLiteral(
                        "Bill M-%1 of %2/05/2026 from Mehta Pharma is entered already: not imported "
                        "again.")
                        .arg(n)
                        .arg(n, 2, 10, QLatin1Char('0'));
    expected << "2 more bill(s) are entered already: not imported again.";
    EXPECT_EQ(msg->last().toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(count("purch", "doc_no LIKE 'M-%'"), 12);
}

TEST_F(BillImport, AFailureLeavesTheDatabaseAsItWas)
{
    // A first import, so the staged lines of the last good import are there to keep.
    open();
    pick(fixture());
    importSheet("Bills");
    exec("DELETE FROM purch WHERE Flag = 'Import'");
    const std::string before = snapshot();

    struct Case {
        QString sheet;
        QString says; // part of the message
    } cases[] = {
        {"Damaged", "billimport.xls, sheet Damaged, row 3, column QTY: \"ten\" is no number."},
        {"Notes", "billimport.xls, sheet Notes: no column heading is one of the headings"},
    };
    for (const Case &c : cases) {
        msg->clear();
        importSheet(c.sheet);
        ASSERT_EQ(msg->boxes.size(), 1u) << c.sheet.toStdString();
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
        EXPECT_TRUE(msg->last().contains(c.says)) << msg->last().toStdString();
        EXPECT_EQ(snapshot(), before) << c.sheet.toStdString();
    }

    // A damaged workbook: the first part of the fixture only.
    QFile whole(fixture());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut = dataDir() + "/cut.xls";
    QFile part(cut);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(whole.read(whole.size() / 2));
    part.close();
    msg->clear();
    f->XLSTXT->setText(cut);
    importSheet();
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(msg->last().startsWith("cut.xls")) << msg->last().toStdString();
    EXPECT_EQ(snapshot(), before);
}

// A medicine new to the shop takes the pack the sheet writes and its line's tax, so the stock counts its
// tablets and the counter bills its tax; a medicine the master holds keeps its own pack and tax.
TEST_F(BillImport, NewMedicinesTakeTheSheetsPackAndTax)
{
    exec("INSERT INTO item (item_nm, pack, BarCode, MRP, vat_per) VALUES ('Pan 40', '1X15', '6003', 40, 12)");
    open();
    pick(fixture("newmedicines.xls"));
    importSheet();
    ASSERT_TRUE(msg->last().startsWith("Bill Import has been Done.")) << msg->last().toStdString();
    EXPECT_EQ(f->LblItemCreated->text(), "New Item Created: 2");

    struct Case {
        const char *barcode, *item, *pack;
        double taxPer, stock; // stock in tablets
    } cases[] = {
        {"6001", "AZITHRAL 500", "1X5", 12, 50}, // 10 strips of 5
        {"6002", "SHELCAL 500", "1*15", 5, 60},  // 4 strips of 15
        {"6003", "Pan 40", "1X15", 12, 45},      // known: its own pack (not "10") and tax (not 18)
    };
    for (const Case &c : cases) {
        ASSERT_EQ(count("item", "BarCode = ?", {c.barcode}), 1) << c.barcode;
        EXPECT_EQ(scalar("SELECT item_nm FROM item WHERE BarCode = ?", {c.barcode}).toString(), c.item);
        EXPECT_EQ(scalar("SELECT pack FROM item WHERE BarCode = ?", {c.barcode}).toString(), c.pack);
        EXPECT_DOUBLE_EQ(scalar("SELECT vat_per FROM item WHERE BarCode = ?", {c.barcode}).toDouble(),
                         c.taxPer)
            << c.barcode;
        EXPECT_EQ(
            scalar("SELECT pack FROM purch WHERE Flag = 'Import' AND barcode = ?", {c.barcode}).toString(),
            c.pack)
            << c.barcode;
        EXPECT_DOUBLE_EQ(StockMovements::ofItem(c.item).toDouble(), c.stock) << c.barcode;
    }
}

// Each imported line carries the sale rate the purchase screen stores with a line of its medicine: the
// master's sale rate, the MRP for a medicine the import adds, none above the line's MRP, and nothing for a
// line without a medicine.
TEST_F(BillImport, LinesCarryTheSaleRateThePurchaseScreenStores)
{
    exec("UPDATE item SET s_rate = 25 WHERE item_nm = 'Paracetamol'");
    exec("UPDATE item SET s_rate = 20 WHERE item_nm = 'Crocin'"); // above the line's MRP of 14
    open();
    pick(fixture());
    importSheet("Bills");
    ASSERT_TRUE(msg->last().startsWith("Bill Import has been Done.")) << msg->last().toStdString();

    struct Case {
        const char *doc, *barcode;
        QVariant saleRate;
    } cases[] = {
        {"A-101", "8901", 25.0}, {"A-101", "7777", 120.0},  {"Z-9", "7777", 120.0},
        {"Z-9", "5555", 0.0},    {"A-101", "", QVariant()},
    };
    for (const Case &c : cases) {
        const QVariant stored =
            scalar("SELECT SaleRate FROM purch WHERE Flag = 'Import' AND doc_no = ? AND barcode = ?",
                   {c.doc, c.barcode});
        EXPECT_EQ(stored.isNull(), c.saleRate.isNull()) << c.doc << " " << c.barcode;
        if (!c.saleRate.isNull()) EXPECT_DOUBLE_EQ(stored.toDouble(), c.saleRate.toDouble()) << c.barcode;
    }
}

// A sheet that lacks a column of the bill's key (its number, date and supplier code) makes no bill: it is
// refused, naming what is missing, as a sheet with none of the headings is, and nothing is stored (its
// three medicines and three makers are new to the shop).
TEST_F(BillImport, ASheetWithoutTheBillsNumberDateOrSupplierCodeIsRefused)
{
    open();
    pick(fixture("billnumbers.xls"));
    const std::string before = snapshot();
    const struct {
        const char *sheet, *says;
    } cases[] = {
        {"NoBillNo", "billnumbers.xls, sheet NoBillNo: no column heading is \"BILL NO.\"; a supplier's bill "
                     "cannot be imported without it."},
        {"NoDate",
         "billnumbers.xls, sheet NoDate: no column heading is \"DATE\"; a supplier's bill cannot be "
         "imported without it."},
        {"NoSuppCode", "billnumbers.xls, sheet NoSuppCode: no column heading is \"SUPPCODE\"; a supplier's "
                       "bill cannot be imported without it."},
        {"NoKey",
         "billnumbers.xls, sheet NoKey: no column heading is \"BILL NO.\", \"DATE\" or \"SUPPCODE\"; "
         "a supplier's bill cannot be imported without them."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sheet);
        msg->clear();
        importSheet(c.sheet);
        ASSERT_EQ(msg->boxes.size(), 1u);
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
        EXPECT_EQ(msg->last().toStdString(), c.says);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(f->LblItemCreated->text(), "New Item Created:");
    }
}

// Bill G-2 of 04/04/2026 from Acme Supplies, 13 strips of AMOXY 500, is in the books with its number
// spelt as the operator typed it, a blank before or after it included; then the supplier's workbook
// holding G-2 is imported. The bill is left out and named, whatever the spelling, and its stock stays at
// 13 strips. The sheet's other bill, G-3, which the sheet writes with a trailing blank, goes in as G-3.
struct Keying {
    const char *name;
    const char *docNo;
    bool byKeys; // keyed on Purchase Entry; else stored as an earlier build stored it, the blank included
};
void PrintTo(const Keying &k, std::ostream *out)
{
    *out << k.name;
}

class BillKeyedThenImported : public BillImport, public ::testing::WithParamInterface<Keying>
{
  protected:
    void SetUp() override
    {
        BillImport::SetUp();
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO party (emp_id, Party_Code) VALUES ('Acme Supplies', 'A01')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, BarCode) VALUES "
             "('AMOXY 500', '1X10', 50, 75, 80, 12, '3004', '8301')");
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BillImport::TearDown();
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    static void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }

    // Purchase Entry: the bill's header and its one line, 13 strips at 50 and 12 %, then Escape.
    void keyBill(const QString &docNo)
    {
        MdlKorvane::EntryMode = "P";
        Screens::open("FrmPurchWholeSale",
                      OpenArgs{.caption = "Whole Sale Purchase", .listText = "Whole Sale Purchase"});
        FrmPurchWholeSale *p = FrmPurchWholeSale::existing();
        activate(p);
        QTest::keyClick(p, Qt::Key_F2);
        enter(p->List1);
        type(p->Txtdt, "04/04/2026");
        enter(p->Txtdt);
        type(p->txtdoc_no, docNo);
        enter(p->txtdoc_no);
        p->TxtPartySearch->setFocus();
        type(p->TxtPartySearch, "Acme Supplies");
        p->Dc1Party->setFocus();
        enter(p->Dc1Party);
        p->Text1->setFocus();
        type(p->Text1, "AMOXY");
        enter(p->Text1);
        if (QApplication::focusWidget() == p->Dc3Item) enter(p->Dc3Item);
        enter(p->TxtReturninSameBill);
        enter(p->txtdisc_per);
        type(p->txtbatch_no, "AX1");
        enter(p->txtbatch_no);
        type(p->TxtExpMthYear, "03/28");
        enter(p->TxtExpMthYear);
        enter(p->TxtMrp);
        enter(p->txtcase);
        enter(p->TxtDeal_Qty);
        type(p->txtqty, "13");
        enter(p->txtqty);
        enter(p->TxtSRate);
        enter(p->TxtHSN);
        p->txtrate->selectAll();
        type(p->txtrate, "50");
        enter(p->txtrate);
        p->txtst_per->selectAll();
        type(p->txtst_per, "12");
        enter(p->txtst_per);
        ASSERT_TRUE(p->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
        QTest::keyClick(p->FrameSave->TxtMore, Qt::Key_Escape);
        p->close();
    }
};

TEST_P(BillKeyedThenImported, TheBillIsLeftOutAndNamed)
{
    const Keying &k = GetParam();
    if (k.byKeys) {
        keyBill(k.docNo);
        // Stored without the blank.
        EXPECT_EQ(scalar("SELECT group_concat('[' || doc_no || ']') FROM purch WHERE item_nm = 'AMOXY 500'")
                      .toString(),
                  "[" + QString(k.docNo).trimmed() + "]");
    } else {
        exec(
            "INSERT INTO purch (doc_no, dt, emp_id, item_nm, batch_no, qty, rate, pack, StockQty, EntryType, "
            "DocType) VALUES (?, '2026-04-04', 'Acme Supplies', 'AMOXY 500', 'AX1', 13, 50, '1X10', 130, "
            "'P', "
            "'B')",
            {k.docNo});
    }
    ASSERT_EQ(count("purch", "item_nm = 'AMOXY 500'"), 1);
    ASSERT_DOUBLE_EQ(StockMovements::ofItem("AMOXY 500").toDouble(), 130);

    open();
    pick(fixture("billnumbers.xls"));
    importSheet("Acme");
    EXPECT_EQ(msg->last().toStdString(),
              "Bill Import has been Done.\n"
              "Bill G-2 of 04/04/2026 from Acme Supplies is entered already: not imported again.");
    EXPECT_EQ(count("purch", "item_nm = 'AMOXY 500'"), 1);
    EXPECT_DOUBLE_EQ(StockMovements::ofItem("AMOXY 500").toDouble(), 130); // 13 strips of ten
    EXPECT_EQ(count("purch", "Flag = 'Import'"), 1);
    EXPECT_EQ(scalar("SELECT '[' || doc_no || ']' FROM purch WHERE Flag = 'Import'").toString(), "[G-3]");

    // Imported again, both bills are named and nothing is added.
    msg->clear();
    importSheet("Acme");
    EXPECT_EQ(msg->last().toStdString(),
              "Bill Import has been Done.\n"
              "Bill G-2 of 04/04/2026 from Acme Supplies is entered already: not imported again.\n"
              "Bill G-3 of 04/04/2026 from Acme Supplies is entered already: not imported again.");
    EXPECT_EQ(count("purch"), 3); // A-100 of the fixture, G-2 and G-3
    EXPECT_DOUBLE_EQ(StockMovements::ofItem("AMOXY 500").toDouble(), 130);
}

INSTANTIATE_TEST_SUITE_P(Spellings, BillKeyedThenImported,
                         ::testing::Values(Keying{"TrailingBlankByKeys", "G-2 ", true},
                                           Keying{"LeadingBlankByKeys", " G-2", true},
                                           Keying{"OtherCaseByKeys", "g-2", true},
                                           Keying{"TrailingBlankStoredEarlier", "G-2 ", false},
                                           Keying{"LeadingBlankStoredEarlier", " G-2", false},
                                           Keying{"BothBlanksStoredEarlier", " G-2  ", false}),
                         [](const auto &info) { return std::string(info.param.name); });
