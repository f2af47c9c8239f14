// Every report that shows a quantity counts one unit: a wholesale line of 2 strips of 10 is 20 tablets
// on each of them, whichever folder the report lives in and whichever wholesale book sold the strips. And
// a pack that names no units is one unit on every report that values the stock.
#include "support/korvanetest.h"

#include "billing/billline.h"
#include "billing/purchasestore.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "legacy/wholesale/oldestwholesalestore.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/ledgers/form34.h"
#include "reports/ledgers/form41.h"
#include "reports/ledgers/registerledgerreports.h"
#include "reports/stock/form30.h"
#include "reports/stock/form32.h"
#include "reports/stock/form36.h"
#include "reports/stock/form40.h"
#include "reports/stock/frmitemmovement.h"
#include "reports/stock/frmschedulereport.h"
#include "reports/stock/frmsearchstock_1.h"
#include "reports/stock/registerstockreports.h"
#include "shell/dashboardlists.h"
#include "wholesale/wholesalestore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace
{
const QDate Today = QDate::currentDate();
const QDate Earlier = Today.addDays(-5);
// Sold on the wholesale screen, a drug of schedule H1.
const QString WholesaleItem = QStringLiteral("ALPRAX 0.5");
// Sold on the oldest wholesale table.
const QString OldestItem = QStringLiteral("CODIN SYRUP");

class LooseQuantities : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        MdlKorvane::LoginRole = "Admin";
        // Ten tablets a strip; the minimum level keeps them on the minimum lists.
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company, ope_bal, min_stk, "
             "DSch) VALUES (?, '1X10', 30, 40, 40, 12, '3004', 'Acme', 0, 500, 'H1'), "
             "(?, '1X10', 30, 40, 40, 12, '3004', 'Acme', 0, 500, '')",
             {WholesaleItem, OldestItem});
        exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic')");
        Screens::clear();
        registerStockReportScreens();
        registerLedgerReportScreens();
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        Screens::clear();
        KorvaneTest::TearDown();
    }

    // --- the lines, written by the code the screens save them with -----------------------------------

    static BillLine line(const QString &item, const QString &docNo, const QString &kind, double strips,
                         const QDate &dt)
    {
        BillLine l;
        l.dt = dt;
        l.docNo = docNo;
        l.type = "Credit";
        l.item = item;
        l.qty = strips;
        l.rate = 30;
        l.amt = 30 * strips;
        l.batchNo = "B1";
        l.expiry = Today.addDays(20);
        l.entryType = kind;
        l.pack = "1X10";
        l.mrp = 40;
        l.lrDt = Dates::blankTransportDate();
        return l;
    }
    // 5 strips bought of each medicine; 2 strips of each sold wholesale, one on the wholesale screen and
    // one on the oldest wholesale table. Each has 30 tablets left.
    void trade()
    {
        for (const QString &item : {WholesaleItem, OldestItem}) {
            BillLine p = line(item, "INV-" + item.left(3), "P", 5, Earlier);
            p.party = "Sun Pharma";
            p.docType = "B";
            PurchaseStore().saveLine(p, 0);
        }
        BillLine w = line(WholesaleItem, "7", "S", 2, Today);
        w.party = "City Clinic";
        WholesaleStore().saveLine(w, "3004", "Acme", 0);
        OldestWholesaleStore::Line o;
        o.docNo = "8";
        o.dt = Today;
        o.party = "City Clinic";
        o.item = OldestItem;
        o.pack = "1X10";
        o.batch = "B1";
        o.expiry = Today.addDays(20);
        o.qty = 2;
        o.rate = 30;
        o.amt = 60;
        o.kind = "P";
        OldestWholesaleStore().save(o, 0, true);
    }

    // --- the reports, driven as the operator does -----------------------------------------------------

    static void typeDate(QWidget *screen, const char *box, const QDate &date)
    {
        auto *b = screen->findChild<MaskedBox *>(box);
        b->clear();
        b->setFocus();
        b->setCursorPosition(0);
        QTest::keyClicks(b, date.toString("ddMMyyyy"));
    }
    static void press(QWidget *screen)
    {
        QTest::mouseClick(screen->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    // The figure in `field` on the row whose `nameField` is `item`, on the last page shown.
    QString figure(const QString &nameField, const QString &field, const QString &item) const
    {
        if (reports->jobs.empty()) return "no page: " + msg->texts().join("|");
        const ReportDocument &doc = *reports->last().document;
        QStringList names, figures;
        for (int p = 0; p < doc.pageCount(); ++p) {
            for (const auto *i : doc.page(p).find(nameField))
                names << i->text();
            for (const auto *i : doc.page(p).find(field))
                figures << i->text();
        }
        const int r = int(names.indexOf(item));
        return r < 0 || r >= figures.size() ? QStringLiteral("no row") : figures[r];
    }
    // A stock list of the item stock screen (`days`: the expiry window of the expiry list).
    QString stockList(const QString &caption, const QString &field, const QString &item, int days = 0)
    {
        reports->clear();
        OpenArgs args{caption, {}, false, {}};
        if (days) args.extra.insert(OpenKeys::ExpiryOptions, true);
        Screens::open("Form30", args);
        Form30 *f = Form30::instance();
        activate(f);
        if (days) f->selectExpiryDays(days);
        typeDate(f, "Text2", Today);
        f->findChild<QCheckBox *>("ChkExport")->setChecked(false);
        press(f);
        return figure("Text1", field, item);
    }
    // The figure of `field` on the row of `item` in a spreadsheet handed over.
    static QString sheetFigure(const QString &path, const QString &field, const QString &item)
    {
        const auto cells = readXlsxCells(path);
        QString column, name;
        for (char c = 'A'; c <= 'Z'; ++c) {
            const auto head = cells.find(QString(QChar(c)) + "1");
            if (head == cells.end()) continue;
            if (head->second == field) column = QChar(c);
            if (head->second == "item_nm") name = QChar(c);
        }
        for (int r = 4; r < 100; ++r) {
            const auto n = cells.find(name + QString::number(r));
            if (n != cells.end() && n->second == item) {
                const auto v = cells.find(column + QString::number(r));
                return v == cells.end() ? QString() : v->second;
            }
        }
        return "no row";
    }
    QString itemStockSheet(const QString &field, const QString &item)
    {
        msg->opened.clear();
        Screens::open("Form30", OpenArgs{"Item Stock", {}, false, {}});
        Form30 *f = Form30::instance();
        activate(f);
        typeDate(f, "Text2", Today);
        f->findChild<QCheckBox *>("ChkExport")->setChecked(true);
        press(f);
        for (int i = 0; i < 500 && msg->opened.isEmpty(); ++i)
            QTest::qWait(10);
        return msg->opened.isEmpty() ? "no sheet" : sheetFigure(msg->opened.last(), field, item);
    }
    QString dashboardSheet(const QString &field, const QString &item,
                           DashboardLists::List list = DashboardLists::List::Minimum)
    {
        msg->opened.clear();
        DashboardLists::run(list, DashboardLists::Use::Export);
        return msg->opened.isEmpty() ? "no sheet" : sheetFigure(msg->opened.last(), field, item);
    }
    // The running text of the earlier dashboard's minimum list: the medicine's figure in it.
    static QString tickerFigure(const QString &item)
    {
        DashboardLists::run(DashboardLists::List::Minimum, DashboardLists::Use::Ticker);
        const QString head = item + " Qty. - ";
        const qsizetype at = MdlKorvane::TickerText.indexOf(head);
        if (at < 0) return "not in " + MdlKorvane::TickerText;
        const qsizetype from = at + head.size();
        return MdlKorvane::TickerText.mid(from, MdlKorvane::TickerText.indexOf(',', from) - from);
    }
    template <class Scratch> QString scratchBalance(const QString &item)
    {
        reports->clear();
        Scratch *f = Scratch::instance();
        activate(f);
        typeDate(f, "Text2", Today);
        press(f);
        return figure("Text1", "TxtBalance", item);
    }
    QString searchStock(const QString &item)
    {
        Screens::open("FrmSearchStock_1");
        FrmSearchStock_1 *f = FrmSearchStock_1::instance();
        activate(f);
        f->TxtSaltName->setFocus();
        QTest::keyClicks(f->TxtSaltName, item.left(4));
        QTest::keyClick(f->TxtSaltName, Qt::Key_Return);
        QTest::keyClick(f->Dc3Item, Qt::Key_Return);
        return f->findChild<QLabel *>("lblFieldLabel14")->text();
    }
    // A report of a period (the last month) on its own screen.
    template <class Report>
    QString periodReport(const char *nameField, const char *field, const QString &item,
                         const QString &caption = QString())
    {
        reports->clear();
        Report *f = Report::instance();
        if (!caption.isEmpty()) f->setCaption(caption);
        activate(f);
        typeDate(f, "Text1", Today.addDays(-30));
        typeDate(f, "Text2", Today);
        press(f);
        return figure(nameField, field, item);
    }
};

} // namespace

// Each report's figure for the medicines: 20 where it shows what was sold (2 strips of 10), 30 where it
// shows what is left (5 strips bought less the 20 tablets). Packs added to tablets would show 2 and 48.
TEST_F(LooseQuantities, EveryReportShowsAWholesaleLineOfTwoStripsOfTenAsTwentyTablets)
{
    trade();
    ASSERT_EQ(count("sale", "SaleKind = 'Wholesale' AND EntryType = 'S' AND qty = 2"), 1)
        << msg->texts().join("|").toStdString();
    ASSERT_EQ(count("WholeSale", "entrytype = 'P' AND qty = 2"), 1);

    const struct {
        const char *report;
        std::function<QString()> shown;
        const char *expected;
    } rows[] = {
        // The stock reports, their spreadsheet and the dashboard's.
        {"Item Stock, Sale", [&] { return stockList("Item Stock", "TxtSale", WholesaleItem); }, "20.00"},
        {"Item Stock, Balance", [&] { return stockList("Item Stock", "TxtBalance", WholesaleItem); },
         "30.00"},
        {"Item Stock, Sale (oldest table)", [&] { return stockList("Item Stock", "TxtSale", OldestItem); },
         "20.00"},
        {"Item Stock, Balance (oldest table)",
         [&] { return stockList("Item Stock", "TxtBalance", OldestItem); }, "30.00"},
        {"Minimum stock, Sale",
         [&] { return stockList("Minimum Item Stock Level Statement", "TxtSale", WholesaleItem); }, "20.00"},
        {"Minimum stock, Balance",
         [&] { return stockList("Minimum Item Stock Level Statement", "TxtBalance", WholesaleItem); },
         "30.00"},
        {"Item Stock (Batch wise)",
         [&] { return stockList("Item Stock (Batch wise)", "TxtBalance", WholesaleItem); }, "30.00"},
        {"Item Stock (Expiry Date wise)",
         [&] { return stockList("Item Stock (Expiry Date wise)", "TxtBalance", WholesaleItem, 30); },
         "30.00"},
        {"Item Stock spreadsheet, SaleQty", [&] { return itemStockSheet("SaleQty", WholesaleItem); }, "20"},
        {"Item Stock spreadsheet, aqty", [&] { return itemStockSheet("aqty", WholesaleItem); }, "30"},
        {"dashboard's minimum spreadsheet, SaleQty", [&] { return dashboardSheet("SaleQty", WholesaleItem); },
         "20"},
        {"dashboard's expiry spreadsheet, aqty",
         [&] { return dashboardSheet("aqty", WholesaleItem, DashboardLists::List::Expiry); }, "30"},
        {"dashboard's running text", [&] { return tickerFigure(WholesaleItem); }, "30"},
        {"Shop Stock", [&] { return scratchBalance<Form40>(WholesaleItem); }, "30.00"},
        {"earlier minimum stock", [&] { return scratchBalance<Form32>(WholesaleItem); }, "30.00"},
        {"Search Stock", [&] { return searchStock(WholesaleItem); }, "30"},
        // What sold, and the drug inspector's register.
        {"Item Movement", [&] { return periodReport<FrmItemMovement>("TxtItem", "TxtQty", WholesaleItem); },
         "20.00"},
        {"Item Movement (oldest table)",
         [&] { return periodReport<FrmItemMovement>("TxtItem", "TxtQty", OldestItem); }, "20.00"},
        {"Schedule register",
         [&] { return periodReport<FrmScheduleReport>("Txtitem_nm", "TxtQty", WholesaleItem); }, "20.00"},
        // The wholesale statements, which list the oldest wholesale table's lines. These two wait for the
        // ledger statements to count loose units: until they do, they show the line's 2 strips.
        {"Whole Sale Statement Detail (waits for the ledger statements)",
         [&] { return periodReport<Form34>("Text5", "Text1", OldestItem, "Whole Sale Statement Detail"); },
         "20"},
        {"Whole Sale Statement Consolidate (waits for the ledger statements)",
         [&] {
             return periodReport<Form41>("Text5", "Text1", OldestItem, "Whole Sale Statement Consolidate");
         },
         "20"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.shown().toStdString(), std::string(row.expected)) << row.report;
}

// A pack that names no units ("BOTTLE") is one unit of its own: 5 bottles at 40.00 are worth 200.00 on
// the item stock list (at the MRP), the shop stock (at the purchase rate) and the item master list (its
// opening stock at the purchase rate), whatever value the master held before.
TEST_F(LooseQuantities, APackThatNamesNoUnitsIsOneUnitOnEveryStockValue)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, ope_bal, stkvalue) "
         "VALUES ('GRIPE WATER', 'BOTTLE', 40, 40, 5, 7)");
    EXPECT_EQ(stockList("Item Stock", "TxtValue", "GRIPE WATER").toStdString(), "200.00");
    reports->clear();
    Form40 *shop = Form40::instance();
    activate(shop);
    typeDate(shop, "Text2", Today);
    press(shop);
    EXPECT_EQ(figure("Text1", "TxtValue", "GRIPE WATER").toStdString(), "200.00");
    reports->clear();
    Form36 *master = Form36::instance();
    activate(master);
    press(master);
    EXPECT_EQ(figure("Text1", "txtstkvalue", "GRIPE WATER").toStdString(), "200.00");
}
