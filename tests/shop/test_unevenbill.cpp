// One counter bill whose lines keep fractions of a paisa, billed by keys, then printed on every retail
// bill form and taken by every tax register and both GSTR-1 workbooks: every one of them shows the bill's
// one total, and each printed form's total less its discount is its net.
#include "../gst/gsttest.h"

#include "core/sql.h"
#include "gst/frmgstr1.h"
#include "gst/frmgstrb2cs.h"
#include "gst/frmgstreport.h"
#include "gst/frmtax.h"
#include "platform/report/reportpage.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "platform/ui/screens.h"
#include "sale/billprintscreens.h"
#include "sale/billreprintdialog.h"
#include "sale/form33.h"
#include "sale/frmbill_previous.h"
#include "sale/frmretailsale_1.h"
#include "sale/salescreens.h"

#include <QApplication>

namespace
{
const QDate Today = QDate::currentDate();

// CALCIUM 500 (12 %) and CALCIUM D3 (5 %), 94.50 a strip of ten, so 9.45 a tablet. The bill: 5 tablets of
// CALCIUM 500 at 6 % off (47.25, 2.835 off, 44.415 net, 4.75875 tax), 7 of CALCIUM D3 at 10 % off (66.15,
// 6.615 off, 59.535 net, 2.835 tax) and 5 more of CALCIUM 500 from its other batch as the first. It comes
// to 148.365, so 148.36, of 160.65: the discount printed is 12.29, where the lines' discounts added up and
// rounded print 12.28. Its tax is 4.76 + 2.84 + 4.76 = 12.36. At 12 % its nets are 88.83 (9.52 tax), at
// 5 % 59.535, to the paisa 59.54, a paisa more than the bill comes to with the 88.83: that rate, whose
// rounding moved its net up, gives the paisa back, so 56.69 taxable at 5 % and 79.31 at 12 % (each line's
// taxable value to the paisa gave 79.32 and 56.70, 148.38 in all).
class UnevenCounterBill : public GstTest
{
  protected:
    void SetUp() override
    {
        GstTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        MdlKorvane::LoginRole = "Admin";
        MdlKorvane::RestrictSaleQty = "N";
        for (const char *code : {"GSTRETB", "BOSP", "PRBNP", "PRINT2C", "PRINT3C"})
            setOption(code, code == QLatin1String("GSTRETB") ? "Y" : "N");
        exec("INSERT INTO compmaster (compname, address1, mobileno, Territory) VALUES ('Shree Medicals', "
             "'12 Station Road', '9822012345', '27-Maharashtra')");
        exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per, HSN, Company, ope_bal) VALUES "
             "('CALCIUM 500', '1X10', 60, 94.5, 12, '3004', 'Acme', 0), "
             "('CALCIUM D3', '1X10', 60, 94.5, 5, '3004', 'Acme', 0)");
        for (const auto &[item, batch] : {std::pair{"CALCIUM 500", "C1"}, {"CALCIUM 500", "C2"}, {"CALCIUM D3", "D1"}})
            exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, EntryType) "
                 "VALUES (?, ?, 10, '1X10', 94.5, 94.5, '2028-01-28', '2025-01-01', 'P')",
                 {item, batch});
        buyer("RAM", QVariant());
        registerSaleScreens();
        registerBillPrintScreens();
        Screens::add("frmitemNew", [](const OpenArgs &) {});
        Screens::add("frmemp", [](const OpenArgs &) {});
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Screens::clear();
        GstTest::TearDown();
    }
    void setOption(const QString &code, const QString &choice)
    {
        exec("DELETE FROM Setup WHERE Code = ?", {code});
        exec("INSERT INTO Setup (Code, Choice) VALUES (?, ?)", {code, choice});
    }

    QWidget *focused() const { return QApplication::focusWidget(); }
    void key(int k) { QTest::keyClick(focused(), Qt::Key(k)); }
    void enter() { key(Qt::Key_Return); }
    void type(const QString &text) { QTest::keyClicks(focused(), text); }

    // One line from the search box on: medicine, discount, batch (row of the list; -1: the one chosen),
    // tablets, then MRP; leaves the More / Save box open.
    void line(const QString &search, const QString &disc, int batchRow, const QString &tablets)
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
        type(tablets);
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
    }
    // The bill at the counter: F2, the header walked with Enter, three lines, Escape to finish.
    void billAtTheCounter()
    {
        MdlKorvane::EntryMode = "P";
        Screens::open("frmretailsale_1", OpenArgs{"Sale Entry"});
        f = frmretailsale_1::existing();
        activate(f);
        key(Qt::Key_F2);
        enter(); // date
        enter(); // bill type
        type("Dr Rao");
        enter();
        type("RAM");
        enter();
        enter(); // bar code
        line("CALCIUM 5", "6", 0, "5");
        enter(); // Y: saved, the bill stays open
        line("CALCIUM D", "10", -1, "7");
        enter();
        line("CALCIUM 5", "6", 1, "5");
        docNo = f->txtdoc_no->text();
        key(Qt::Key_Escape); // saved, and the bill finished
    }

    // The page a print screen's OK left in the report recorder: "total - discount = net".
    QString printedFigures()
    {
        if (reports->jobs.empty()) return QStringLiteral("<nothing printed>");
        const ReportPage page = reports->last().document->page(0);
        auto text = [&](const char *name) {
            return page.item(name) ? page.item(name)->text().trimmed() : QStringLiteral("<none>");
        };
        if (page.item("LblNet")) return text("LblTotal") + " - " + text("LblDisc") + " = " + text("LblNet");
        return text("Label4") + " - " + text("Label19") + " = " + text("Label27");
    }
    // A print screen as the operator uses it: the bill's number, Enter, its date, Enter.
    QString printOn(BillReprintDialog *print)
    {
        reports->clear();
        activate(print);
        print->Text1->setFocus();
        print->Text1->clear();
        QTest::keyClicks(print->Text1, docNo);
        QTest::keyClick(print->Text1, Qt::Key_Return);
        typeDate(print, "MaskEdBox2", Today.toString("dd/MM/yyyy"));
        QTest::keyClick(print->MaskEdBox2, Qt::Key_Return);
        return printedFigures();
    }
    // The counter's Print shows the print screen; the earlier print screen is opened by its name.
    QString printFromTheCounter()
    {
        activate(f);
        f->setFocus();
        QTest::keyClick(f, Qt::Key_F5);
        EXPECT_TRUE(Form33::instance()->isVisible());
        return printOn(Form33::instance());
    }
    QString printFromTheEarlierScreen() { return printOn(FrmBill_Previous::instance()); }

    frmretailsale_1 *f = nullptr;
    QString docNo;
};
} // namespace

TEST_F(UnevenCounterBill, EveryPrintedFormEveryRegisterAndBothWorkbooksShowTheBillsOneTotal)
{
    billAtTheCounter();
    ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 3) << msg->texts().join("|").toStdString();
    const std::string bill = "160.65 - 12.29 = 148.36";

    // The finish printed the GST bill.
    ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
    EXPECT_EQ(printedFigures().toStdString(), bill);
    // Every form the print screens fill, as the operator prints it again.
    const struct {
        const char *gst, *slip;
        bool earlierScreen;
        const char *form;
    } forms[] = {
        {"Y", "N", false, "the GST bill"},
        {"N", "N", false, "the bill without GST"},
        {"Y", "Y", false, "the slip"},
        {"Y", "N", true, "the earlier screen's GST bill"},
        {"N", "N", true, "the earlier screen's bill without GST"},
    };
    for (const auto &c : forms) {
        SCOPED_TRACE(c.form);
        setOption("GSTRETB", c.gst);
        setOption("BOSP", c.slip);
        EXPECT_EQ((c.earlierScreen ? printFromTheEarlierScreen() : printFromTheCounter()).toStdString(), bill)
            << msg->texts().join("|").toStdString();
    }

    // The retail register at each rate, both screens: each bill row's taxable value and tax.
    const QString today = Today.toString("dd/MM/yyyy");
    QStringList shown;
    for (const char *rate : {"5", "12"}) {
        reports->clear();
        Screens::open("FrmGstReport", OpenArgs{"Tax Report (Retail Sale)"});
        FrmGstReport *g = FrmGstReport::instance();
        activate(g);
        typeDate(g, "Text1", today);
        typeDate(g, "Text2", today);
        typeText(g, "TxtStPer", rate);
        press(g);
        shown << rows("SELECT st_per, sumamt, stamt1, TotalAmt FROM GSTReport");
        EXPECT_EQ(column("TxtAmt").join(' ').toStdString(), rate == QLatin1String("5") ? "56.69" : "79.31");

        reports->clear();
        Screens::open("FrmTax", OpenArgs{"Tax Report (Retail Sale)"});
        FrmTax *t = FrmTax::instance();
        activate(t);
        typeDate(t, "Text1", today);
        typeDate(t, "Text2", today);
        typeText(t, "TxtStPer", rate);
        press(t);
        EXPECT_EQ(column("TxtPurchAmt").join(' ').toStdString(), rate == QLatin1String("5") ? "56.69" : "79.31");
    }
    EXPECT_EQ(shown.join(' ').toStdString(), "5|56.69|2.84|59.53 12|79.31|9.52|88.83");

    // The consumers' workbook: the bill's value, its taxable value at each rate and its tax.
    Screens::open("FrmGstrB2CS");
    FrmGstrB2CS *b2cs = FrmGstrB2CS::instance();
    activate(b2cs);
    typeDate(b2cs, "Text1", today);
    typeDate(b2cs, "Text2", today);
    press(b2cs);
    const auto cells = readXlsxCells(dataDir() + "/GSTR/XlsGSTR1B2CSmall1.xlsx");
    EXPECT_EQ(cells.at("C3").toStdString(), "148.36");
    EXPECT_EQ(cells.at("D3").toStdString(), "136");
    EXPECT_EQ(cells.at("F3").toStdString(), "12.36");
    EXPECT_EQ((cells.at("C6") + " " + cells.at("D6")).toStdString(), "5 56.69");
    EXPECT_EQ((cells.at("C7") + " " + cells.at("D7")).toStdString(), "12 79.31");
}
