// One medicine through every kind of line the shop writes, and every screen, report, dashboard list and
// export that shows its stock: each shows the one figure, in the unit it names.
#include "support/korvanetest.h"

#include "billing/billbook.h"
#include "billing/moresaveframe.h"
#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "legacy/sale/legacyretailsale.h"
#include "legacy/sale/legacysalescreens.h"
#include "legacy/wholesale/oldestwholesalestore.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "purchase/challanmapping.h"
#include "billing/billline.h"
#include "billing/purchasestore.h"
#include "reports/stock/form30.h"
#include "reports/stock/form32.h"
#include "reports/stock/form40.h"
#include "reports/stock/frmsearchstock_1.h"
#include "reports/stock/registerstockreports.h"
#include "sale/frmretailsale_1.h"
#include "sale/salebillstore.h"
#include "sale/salescreens.h"
#include "shell/frmchild.h"
#include "shell/dashboardlists.h"
#include "shell/frmchild_previos.h"
#include "wholesale/frmsalewholesale.h"
#include "wholesale/wholesalescreens.h"
#include "wholesale/wholesalestore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using Msg::Answer;

namespace
{
const QDate Today = QDate::currentDate();
const QDate Earlier = Today.addDays(-5);
const QString Item = QStringLiteral("PARA 500");

class OneStock : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        MdlKorvane::LoginRole = "Admin";
        MdlKorvane::RestrictSaleQty = "N";
        exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
        // Ten tablets a strip; the minimum level keeps it on the minimum lists.
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, WholeSaleRate, HSN, Company, "
             "ope_bal, min_stk) VALUES (?, '10X10', 20, 30, 35, 12, 25, '3004', 'Acme', 0, 500)",
             {Item});
        exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic'), ('RAM')");
        Screens::clear();
        registerSaleScreens();
        registerWholesaleScreens();
        registerLegacySaleScreens();
        registerStockReportScreens();
        Screens::add("Form33", [](const OpenArgs &) {});
        Screens::add("frmitemNew", [](const OpenArgs &) {});
        Screens::add("frmemp", [](const OpenArgs &) {});
    }
    void TearDown() override
    {
        closeScreens();
        Screens::clear();
        KorvaneTest::TearDown();
    }
    static void closeScreens()
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // --- the lines, written by the code each screen saves them with -----------------------------------

    // Each batch's expiry, which every screen stores on the lines of the batch.
    static QDate expiryOf(const QString &batch)
    {
        return batch == "B1" ? Today.addDays(20) : Today.addDays(100);
    }
    BillLine purchaseLine(const QString &docNo, const QString &kind, const QString &docType,
                          const QString &batch, double packs, double free, const QDate &dt)
    {
        BillLine l;
        l.dt = dt;
        l.docNo = docNo;
        l.type = kind == "R" ? "Return" : "Credit";
        l.party = "Sun Pharma";
        l.item = Item;
        l.qty = packs;
        l.deal = free;
        l.rate = 20;
        l.amt = 20 * packs;
        l.batchNo = batch;
        l.expiry = expiryOf(batch);
        l.entryType = kind;
        l.docType = docType;
        l.pack = "10X10";
        l.mrp = 35;
        l.lrDt = Dates::blankTransportDate();
        return l;
    }
    void purchase(const QString &docNo, const QString &kind, const QString &docType, const QString &batch,
                  double packs, double free, const QDate &dt = Earlier)
    {
        PurchaseStore().saveLine(purchaseLine(docNo, kind, docType, batch, packs, free, dt), 0);
    }
    void retail(const QString &docNo, const QString &kind, const QString &batch, double tablets)
    {
        SaleBillStore::Line l;
        l.username = "counter";
        l.docNo = docNo;
        l.type = kind == "E" ? "Estimate" : kind == "R" ? "Return" : "Cash";
        l.buyer = "RAM";
        l.item = Item;
        l.batch = batch;
        l.expiryText = expiryOf(batch).toString("dd/MM/yyyy");
        l.pack = "10X10";
        l.entryType = kind;
        l.date = Today;
        l.qty = tablets;
        l.rate = 30;
        l.amt = 3 * tablets;
        SaleBillStore(BillBook(BillPlan::retailSale())).saveLine(l);
    }
    void wholesale(const QString &docNo, const QString &kind, const QString &batch, double packs, double free)
    {
        BillLine l = purchaseLine(docNo, kind, "B", batch, packs, free, Today);
        l.party = "City Clinic";
        l.rate = 25;
        l.amt = 25 * packs;
        WholesaleStore().saveLine(l, "3004", "Acme", 0);
    }
    void oldestWholesale(const QString &docNo, const QString &kind, const QString &batch, double packs)
    {
        OldestWholesaleStore::Line l;
        l.docNo = docNo;
        l.dt = Today;
        l.party = "City Clinic";
        l.item = Item;
        l.pack = "10X10";
        l.batch = batch;
        l.expiry = expiryOf(batch);
        l.qty = packs;
        l.rate = 25;
        l.amt = 25 * packs;
        l.kind = kind;
        OldestWholesaleStore().save(l, 0, true);
    }

    // Every kind of line, worked by hand in tablets (ten a strip):
    //   opening stock 20
    //   purchase bill, B1: 10 strips + 2 free                  +120
    //   challan, B2: 5 strips, then mapped into a bill          +50 (once)
    //   purchase return, B1: 1 strip                            -10
    //   sample, B1: 3 strips                                      0
    //   counter sale, B1: 15 tablets                            -15
    //   estimate, B1: 4 tablets                                   0
    //   counter return, B1: 5 tablets                            +5
    //   wholesale sale, B1: 3 strips + 1 free                   -40
    //   wholesale return, B1: 1 strip                           +10
    //   oldest wholesale table's sale, B2: 2 strips             -20
    // B1 70 (7 strips), B2 30 (3 strips), the medicine 120 (12 strips).
    void tradeEveryKindOfLine()
    {
        exec("UPDATE item SET ope_bal = 20");
        purchase("INV-1", "P", "B", "B1", 10, 2);
        purchase("CH-1", "P", "C", "B2", 5, 0);
        ChallanMapping::convert("Sun Pharma", Earlier, Earlier, {{"CH-1", Earlier}}, "INV-2", Earlier);
        purchase("RET-1", "R", "B", "B1", 1, 0);
        purchase("SMP-1", "S", "B", "B1", 3, 0);
        retail("1", "P", "B1", 15);
        retail("2", "E", "B1", 4);
        retail("3", "R", "B1", 5);
        wholesale("4", "S", "B1", 3, 1);
        wholesale("5", "R", "B1", 1, 0);
        oldestWholesale("6", "P", "B2", 2);
    }

    // --- the screens, driven by keys ------------------------------------------------------------------

    QWidget *focused() const { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), Qt::Key(k), m); }
    void enter() { key(Qt::Key_Return); }
    void type(const QString &text) { QTest::keyClicks(focused(), text); }

    struct Shown {
        QString itemStock;
        QStringList batches;
    };
    template <class List> static QStringList rows(List *list)
    {
        QStringList out;
        for (int i = 0; i < list->listCount(); ++i)
            out << list->listText(i);
        return out;
    }

    // The counter: a new bill, the medicine picked by its name; the focus then stands in the discount box.
    frmretailsale_1 *counterPick(const QString &mode = "P", const QString &caption = "Sale Entry")
    {
        MdlKorvane::EntryMode = mode;
        Screens::open("frmretailsale_1", OpenArgs{caption});
        frmretailsale_1 *f = frmretailsale_1::existing();
        activate(f);
        key(Qt::Key_F2);
        enter(); // date
        enter(); // bill type
        enter(); // doctor
        type("RAM");
        enter();
        enter(); // bar code
        EXPECT_EQ(focused(), f->TxtSaltName);
        type("PARA");
        enter();
        enter();
        return f;
    }
    Shown counter()
    {
        frmretailsale_1 *f = counterPick();
        Shown s{f->lblFieldLabel[14]->text(), rows(f->DcBatchNo)};
        closeScreens();
        return s;
    }
    // A counter bill of one line of the first batch, finished with Escape.
    void counterBill(const QString &mode, const QString &caption, const QString &tablets)
    {
        frmretailsale_1 *f = counterPick(mode, caption);
        enter(); // discount
        enter(); // batch typed by hand
        ASSERT_EQ(focused(), f->DcBatchNo);
        f->DcBatchNo->setSelectedRow(0);
        enter();
        if (focused() == f->TxtExpMthYear) enter();
        ASSERT_EQ(focused(), f->txtqty);
        type(tablets);
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Escape);
        closeScreens();
    }

    // The wholesale screen (the live one or its earlier copy): a new bill, the medicine picked by its
    // name; the focus then stands in the discount box.
    FrmSaleWholeSale *wholesalePick(const QString &name = "FrmSaleWholeSale")
    {
        MdlKorvane::EntryMode = "S";
        Screens::open(name, OpenArgs{});
        FrmSaleWholeSale *f = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) f = qobject_cast<FrmSaleWholeSale *>(w);
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        activate(f);
        f->List1->setFocus();
        enter();
        type(Today.toString("dd/MM/yyyy"));
        enter();
        f->TxtPartySearch->selectAll();
        type("City");
        enter();
        enter();
        if (focused() == f->txtTpt) {
            enter();
            enter();
            enter();
        }
        f->Text1->setFocus();
        f->Text1->selectAll();
        type("PARA");
        enter();
        enter();
        return f;
    }
    Shown wholesaleScreen(const QString &name = "FrmSaleWholeSale")
    {
        FrmSaleWholeSale *f = wholesalePick(name);
        if (!f) return {};
        Shown s{f->lblItemStock->text(), rows(f->DcBatchNo)};
        closeScreens();
        return s;
    }
    // A wholesale bill of one line of the first batch, finished with "N".
    void wholesaleBill(const QString &strips)
    {
        FrmSaleWholeSale *f = wholesalePick();
        ASSERT_TRUE(f);
        enter(); // discount
        enter(); // batch typed by hand
        ASSERT_EQ(focused(), f->DcBatchNo);
        f->DcBatchNo->setSelectedRow(0);
        enter();
        enter(); // expiry, or cases when the batch gives the expiry
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        f->txtqty->selectAll();
        type(strips);
        enter();
        ASSERT_EQ(focused(), f->TxtDeal_Qty);
        enter();
        enter();
        enter();
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible());
        auto *more = f->FrameSave->findChild<QLineEdit *>("TxtMore");
        more->selectAll();
        type("N");
        enter();
        closeScreens();
    }

    // An earlier retail screen: the item label and the batch list once the medicine is picked.
    LegacyRetailSale *legacy(const QString &name)
    {
        MdlKorvane::EntryMode = "P";
        Screens::open(name);
        LegacyRetailSale *f = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) f = qobject_cast<LegacyRetailSale *>(w);
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        activate(f);
        key(Qt::Key_F2);
        if (name == "frmretailsale") {
            // The oldest screen picks the medicine by its shown text in the item list.
            f->Dc3Item->setEnabled(true);
            f->Dc3Item->setFocus();
            type(Item + "-10X10");
            enter();
            return f;
        }
        f->TxtSaltName->setEnabled(true);
        f->TxtSaltName->setFocus();
        type("PARA");
        enter();
        EXPECT_EQ(focused(), f->Dc3Item);
        enter();
        return f;
    }

    // --- the reports ----------------------------------------------------------------------------------

    QStringList column(const QString &field) const
    {
        QStringList out;
        if (reports->jobs.empty()) return out;
        const ReportDocument &doc = *reports->last().document;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto *i : doc.page(p).find(field))
                out << i->text();
        return out;
    }
    template <class Screen> void press(Screen *f)
    {
        activate(f);
        auto *date = f->template findChild<MaskedBox *>("Text2");
        date->clear();
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, Today.toString("ddMMyyyy"));
        if (auto *c = f->template findChild<QCheckBox *>("ChkExport")) c->setChecked(false);
        QTest::mouseClick(f->template findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    // A stock list's rows for the medicine: "<extra column> <balance>" (the balance alone without one).
    QStringList stockList(const QString &caption, int expiryDays = 0)
    {
        reports->clear();
        OpenArgs args{caption, {}, false, {}};
        if (expiryDays) args.extra.insert(OpenKeys::ExpiryOptions, true);
        Screens::open("Form30", args);
        Form30 *f = Form30::instance();
        if (expiryDays) f->selectExpiryDays(expiryDays);
        press(f);
        const QStringList names = column("Text1"), balances = column("TxtBalance");
        const QStringList extras = column("TxtExtra");
        QStringList out;
        for (int r = 0; r < names.size(); ++r)
            if (names[r] == Item) out << (extras.isEmpty() ? balances[r] : extras[r] + " " + balances[r]);
        out.sort();
        return out;
    }
    template <class Screen> QString scratchBalance()
    {
        reports->clear();
        press(Screen::instance());
        const QStringList names = column("Text1"), balances = column("TxtBalance");
        const int r = names.indexOf(Item);
        return r < 0 ? QStringLiteral("none") : balances[r];
    }
    QString stockSearch()
    {
        Screens::open("FrmSearchStock_1");
        FrmSearchStock_1 *f = FrmSearchStock_1::instance();
        activate(f);
        f->TxtSaltName->setFocus();
        QTest::keyClicks(f->TxtSaltName, "PARA");
        QTest::keyClick(f->TxtSaltName, Qt::Key_Return);
        QTest::keyClick(f->Dc3Item, Qt::Key_Return);
        const QString shown = f->findChild<QLabel *>("lblFieldLabel14")->text();
        closeScreens();
        return shown;
    }
};

} // namespace

// The day of trading that showed four figures for one medicine: 10 strips bought, 15 tablets sold at
// the counter and 5 returned there, then 3 strips sold wholesale. The counter, the wholesale screen
// and the item stock list show 90 tablets before the wholesale sale and 60 after it.
TEST_F(OneStock, CounterAndWholesaleSalesByKeysLeaveOneFigure)
{
    purchase("INV-9", "P", "B", "B1", 10, 0);
    counterBill("P", "Sale Entry", "15");
    counterBill("R", "Sale Return Entry", "5");
    ASSERT_EQ(count("sale", "SaleKind = 'Retail' AND EntryType = 'P' AND qty = 15"), 1)
        << msg->texts().join("|").toStdString();
    ASSERT_EQ(count("sale", "SaleKind = 'Retail' AND EntryType = 'R' AND qty = 5"), 1);

    Shown c = counter();
    EXPECT_EQ(c.itemStock, "90");
    EXPECT_EQ(c.batches, QStringList{"B1#  90"});
    Shown w = wholesaleScreen();
    EXPECT_EQ(w.itemStock, "Item Stock: 9");
    EXPECT_EQ(w.batches, QStringList{"B1#  9#  35"});
    EXPECT_EQ(stockList("Item Stock"), QStringList{"90.00"});

    wholesaleBill("3");
    ASSERT_EQ(count("sale", "SaleKind = 'Wholesale' AND EntryType = 'S' AND qty = 3"), 1)
        << msg->texts().join("|").toStdString();

    c = counter();
    EXPECT_EQ(c.itemStock, "60");
    EXPECT_EQ(c.batches, QStringList{"B1#  60"});
    w = wholesaleScreen();
    EXPECT_EQ(w.itemStock, "Item Stock: 6");
    EXPECT_EQ(w.batches, QStringList{"B1#  6#  35"});
    EXPECT_EQ(stockList("Item Stock"), QStringList{"60.00"});
    EXPECT_EQ(stockSearch(), "60");
    EXPECT_DOUBLE_EQ(StockMovements::keptOfItem(Item).toDouble(), 60);
}

TEST_F(OneStock, EveryScreenShowsTheStockOfEveryKindOfLine)
{
    tradeEveryKindOfLine();
    ASSERT_EQ(count("purch", "doc_no = 'INV-2' AND DocType = 'B' AND ChNo = 'CH-1'"), 1);
    ASSERT_EQ(count("WholeSale"), 1);

    // The figure itself, and the kept batch stock.
    EXPECT_DOUBLE_EQ(StockMovements::ofItem(Item, Today).toDouble(), 120);
    EXPECT_DOUBLE_EQ(StockMovements::ofBatch(Item, "B1", Today).toDouble(), 70);
    EXPECT_DOUBLE_EQ(StockMovements::ofBatch(Item, "B2", Today).toDouble(), 30);
    EXPECT_DOUBLE_EQ(StockMovements::keptOfItem(Item).toDouble(), 120);

    // The counter and "Retail Sale New": tablets.
    const Shown c = counter();
    EXPECT_EQ(c.itemStock, "120");
    EXPECT_EQ(c.batches, (QStringList{"B1#  70", "B2#  30"}));
    if (LegacyRetailSale *f = legacy("frmretailsale_new")) {
        EXPECT_EQ(f->lblFieldLabel[14]->text(), "120");
        EXPECT_EQ(rows(f->DcBatchNo), (QStringList{"B1#  70", "B2#  30"}));
        closeScreens();
    }
    // The oldest and the second-generation screens sell strips: their batch lists name the batches in
    // stock.
    for (const char *name : {"frmretailsale", "frmretailsale_1Previous"}) {
        SCOPED_TRACE(name);
        if (LegacyRetailSale *f = legacy(name)) {
            EXPECT_EQ(f->lblFieldLabel[14]->text(), "120");
            EXPECT_EQ(rows(f->DcBatchNo), (QStringList{"B1", "B2"}));
            closeScreens();
        }
    }

    // The wholesale screens: strips.
    const Shown w = wholesaleScreen();
    EXPECT_EQ(w.itemStock, "Item Stock: 12");
    EXPECT_EQ(w.batches, (QStringList{"B1#  7#  35", "B2#  3#  35"}));
    // The oldest wholesale screen lists the batches in stock by their number.
    QSqlQuery oldest = OldestWholesaleStore().batches(Item);
    QStringList oldestBatches;
    while (oldest.next())
        oldestBatches << oldest.value(0).toString();
    EXPECT_EQ(oldestBatches, (QStringList{"B1", "B2"}));

    // The stock search and every stock report: tablets.
    EXPECT_EQ(stockSearch(), "120");
    EXPECT_EQ(stockList("Item Stock"), QStringList{"120.00"});
    // 10 + 2 free + 5 strips bought, 1 returned; 15 - 5 tablets, 3 + 1 free - 1 and 2 strips sold:
    // 20 + 160 - 60 = 120.
    EXPECT_EQ(column("TxtPurch"), QStringList{"160.00"});
    EXPECT_EQ(column("TxtSale"), QStringList{"60.00"});
    EXPECT_EQ(column("TxtValue"), QStringList{"420.00"}); // at the MRP of a tablet, 3.50
    EXPECT_EQ(stockList("Minimum Item Stock Level Statement"), QStringList{"120.00"});
    // The opening stock stands for the medicine, in a row of no batch.
    EXPECT_EQ(stockList("Item Stock (Batch wise)"), (QStringList{" 20.00", "B1 70.00", "B2 30.00"}));
    const QString b1Expiry = expiryOf("B1").toString("dd/MM/yyyy");
    const QString b2Expiry = expiryOf("B2").toString("dd/MM/yyyy");
    EXPECT_EQ(stockList("Item Stock (Expiry Date wise)", 30), QStringList{b1Expiry + " 70.00"});
    // stockList sorts its rows as text, so the expected rows are sorted the same way: "dd/MM/yyyy"
    // dates sort by day first, and the two expiries fall either way round depending on today.
    QStringList bothExpiries{b1Expiry + " 70.00", b2Expiry + " 30.00"};
    bothExpiries.sort();
    EXPECT_EQ(stockList("Item Stock (Expiry Date wise)", 120), bothExpiries);
    EXPECT_EQ(scratchBalance<Form40>(), "120.00");
    EXPECT_EQ(scratchBalance<Form32>(), "120.00");

    // The dashboard's running lists and its spreadsheet of the minimum list.
    FrmChild *dash = FrmChild::instance();
    dash->Timer1->stop();
    dash->Timer2->stop();
    dash->LoadTickers();
    EXPECT_EQ(dash->ExpiryTickerText, Item + " Qty. - 70, ");
    EXPECT_EQ(MdlKorvane::TickerText, Item + " Qty. - 120, ");
    msg->opened.clear();
    DashboardLists::run(DashboardLists::List::Minimum, DashboardLists::Use::Export);
    ASSERT_EQ(msg->opened.size(), 1) << msg->texts().join("|").toStdString();
    const auto cells = readXlsxCells(msg->opened[0]);
    EXPECT_EQ(cells.at("A1"), "aqty");
    EXPECT_EQ(cells.at("C4"), Item);
    EXPECT_EQ(cells.at("A4"), "120");
}

TEST_F(OneStock, QuantityChecksHoldASaleToTheBatchsStock)
{
    tradeEveryKindOfLine();
    // The counter: tablets.
    frmretailsale_1 *f = counterPick();
    enter();
    enter();
    f->DcBatchNo->setSelectedRow(0);
    enter();
    if (focused() == f->TxtExpMthYear) enter();
    ASSERT_EQ(focused(), f->txtqty);
    type("71");
    msg->answer(Answer::No);
    enter();
    EXPECT_EQ(msg->last(), "Current balance in selected batch no is :70 Continue anyway?");
    EXPECT_EQ(f->txtqty->text(), "70");
    closeScreens();

    // The wholesale screen: strips, against the batch's 7 strips.
    MdlKorvane::RestrictSaleQty = "Y";
    for (const auto &[strips, refused] : {std::pair{"8", true}, std::pair{"7", false}}) {
        msg->clear();
        FrmSaleWholeSale *w = wholesalePick();
        ASSERT_TRUE(w);
        enter();
        enter();
        w->DcBatchNo->setSelectedRow(0);
        enter();
        enter();
        ASSERT_EQ(focused(), w->TxtMrp);
        enter();
        w->txtqty->selectAll();
        type(strips);
        enter();
        EXPECT_EQ(msg->saw("Not in stock as per selectd batch."), refused) << strips;
        closeScreens();
    }
}
