// The data lists of the shop's screens take only what the operator chose: a list the operator did not
// narrow comes up with no row chosen, Enter there does what the screen does for no choice, and the first
// Down chooses the first row; a list narrowed by a search shows its first match chosen and Enter takes it.
#include "support/korvanetest.h"

#include "billing/frmpurchwholesale.h"
#include "core/mdlkorvane.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportpage.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "purchase/frmchallanmapping.h"
#include "purchase/frmdemandentry.h"
#include "purchase/purchasescreens.h"
#include "reports/ledgers/form39.h"
#include "reports/ledgers/registerledgerreports.h"
#include "sale/frmretailsale_1.h"
#include "sale/salescreens.h"
#include "wholesale/frmsalewholesale.h"
#include "wholesale/wholesalescreens.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace
{

class ListChoice : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        MdlKorvane::LoginRole = "Admin";
        MdlKorvane::RestrictSaleQty = "N";
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company, WholeSaleRate) "
             "VALUES "
             "('Paracetamol', '10', 20, 30, 35, 12, '3004', 'Acme Labs', 25.5),"
             "('Crocin', '10', 8, 12, 14, 5, '3003', 'Gsk', 10),"
             "('Calpol', '15', 9, 13, 15, 5, '3003', 'Gsk', 11)");
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma'), ('Zeta Distributors')");
        exec("INSERT INTO masemp (emp_id) VALUES ('ANIL SHETTY'), ('BINA RAO'), ('City Clinic')");
        // Two batches of one bill from the first supplier, a bill from the second, and a challan.
        const char *bought[][6] = {{"2026-03-01", "P1", "Acme Pharma", "Paracetamol", "B1", "B"},
                                   {"2026-03-01", "P1", "Acme Pharma", "Paracetamol", "B2", "B"},
                                   {"2026-03-05", "Z1", "Zeta Distributors", "Crocin", "Z9", "B"},
                                   {"2026-11-02", "C-1", "Acme Pharma", "Crocin", "C9", "C"}};
        const double packs[] = {5, 2, 3, 4}, amounts[] = {100, 40, 30, 40};
        const char *expiries[] = {"2027-05-28", "2027-08-28", "2027-01-28", "2027-01-28"};
        for (int i = 0; i < 4; ++i)
            exec("INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, DocType, expiry_dt, qty, amt, "
                 "pack, "
                 "rate, mrp, EntryType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '10', 20, 35, 'P')",
                 {bought[i][0], bought[i][1], bought[i][2], bought[i][3], bought[i][4], bought[i][5],
                  expiries[i], packs[i], amounts[i]});
        Screens::clear();
        registerSaleScreens();
        registerPurchaseScreens();
        registerWholesaleScreens();
        registerLedgerReportScreens();
        Screens::add("Form33", [](const OpenArgs &) {});
        Screens::add("frmitemNew", [](const OpenArgs &) {});
        Screens::add("frmemp", [](const OpenArgs &) {});
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        Screens::clear();
        KorvaneTest::TearDown();
    }

    static QWidget *focus() { return QApplication::focusWidget(); }
    static void key(QWidget *w, int k) { QTest::keyClick(w, Qt::Key(k)); }
    static void enter(QWidget *w) { key(w, Qt::Key_Return); }
    static void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }
    static void typeDate(MaskedBox *b, const QString &date)
    {
        b->clear();
        b->setFocus();
        b->setCursorPosition(0);
        QTest::keyClicks(b, QString(date).remove('/'));
    }
    template <class Screen> static Screen *shown(const char *name, OpenArgs args = {})
    {
        Screens::open(name, args);
        Screen *f = Screen::existing();
        activate(f);
        return f;
    }

    // The counter: a bill begun and walked with Enter to an empty buyer box; Enter opens the buyer list.
    DataList *counterBuyers()
    {
        MdlKorvane::EntryMode = "P";
        counter = shown<frmretailsale_1>("frmretailsale_1", OpenArgs{"Sale Entry"});
        key(counter, Qt::Key_F2);
        enter(counter->Txtdt);
        enter(counter->List1);
        type(counter->DcDoctor, "Dr Rao");
        enter(counter->DcDoctor);
        EXPECT_EQ(focus(), counter->Dc1Party);
        enter(counter->Dc1Party);
        return counter->Dc1PartyList;
    }
    // The purchases statement: its period typed, the focus on its supplier list.
    DataList *statementSuppliers()
    {
        statement = Form39::instance();
        activate(statement);
        typeDate(statement->findChild<MaskedBox *>("Text1"), "01/03/2026");
        typeDate(statement->findChild<MaskedBox *>("Text2"), "31/03/2026");
        statement->Dc1Party->setFocus(Qt::TabFocusReason);
        return statement->Dc1Party;
    }
    // Demand entry: Enter on the empty search goes to the whole item list.
    DataList *demandItems()
    {
        demand = shown<FrmDemandEntry>("FrmDemandEntry");
        demand->txtitem_nm->setFocus();
        enter(demand->txtitem_nm);
        return demand->Dc3Item;
    }
    // Bill mapping with challan: the period typed, Enter on to the supplier list.
    DataList *challanSuppliers()
    {
        challan = shown<frmChallanMapping>("frmChallanMapping");
        typeDate(challan->TxtDtFrom, "01/11/2026");
        enter(challan->TxtDtFrom);
        typeDate(challan->TxtDtTo, "30/11/2026");
        enter(challan->TxtDtTo);
        return challan->Dc1Party;
    }
    // The rest of bill mapping after the supplier list: bill date and number, then Save.
    void mapChallans()
    {
        EXPECT_EQ(focus(), challan->TxtDoc_dt);
        typeDate(challan->TxtDoc_dt, "10/11/2026");
        enter(challan->TxtDoc_dt);
        type(challan->TxtDoc_no, "INV-7");
        enter(challan->TxtDoc_no);
        challan->cmdok->click();
    }
    // The wholesale bill: header with a buyer found by its search, a medicine, on to the batch list.
    DataList *wholesaleBatches()
    {
        MdlKorvane::EntryMode = "S";
        wholesale = shown<FrmSaleWholeSale>("FrmSaleWholeSale");
        wholesale->List1->setFocus();
        enter(wholesale->List1);
        type(wholesale->Txtdt, "01/04/2026");
        enter(wholesale->Txtdt);
        wholesale->TxtPartySearch->selectAll();
        type(wholesale->TxtPartySearch, "City");
        enter(wholesale->TxtPartySearch);
        enter(wholesale->Dc1Party);
        type(wholesale->txtTpt, "Blue Dart");
        enter(wholesale->txtTpt);
        enter(wholesale->Txtlr_no);
        enter(wholesale->Txtlr_dt);
        wholesale->Text1->setFocus();
        type(wholesale->Text1, "Paracetamol");
        enter(wholesale->Text1);
        enter(wholesale->Dc3Item);
        enter(wholesale->txtdisc_per);
        enter(wholesale->TxtBatchNo_Mannual);
        return wholesale->DcBatchNo;
    }
    // The purchase bill: header typed up to the supplier search, left empty; Enter on to the list.
    DataList *purchaseSuppliers()
    {
        MdlKorvane::EntryMode = "P";
        purchase = shown<FrmPurchWholeSale>("FrmPurchWholeSale", OpenArgs{.caption = "Whole Sale Purchase",
                                                                          .listText = "Whole Sale Purchase"});
        key(purchase, Qt::Key_F2);
        enter(purchase->List1);
        type(purchase->Txtdt, "01/04/2026");
        enter(purchase->Txtdt);
        type(purchase->txtdoc_no, "INV-1");
        enter(purchase->txtdoc_no);
        EXPECT_EQ(focus(), purchase->TxtPartySearch);
        enter(purchase->TxtPartySearch);
        return purchase->Dc1Party;
    }

    frmretailsale_1 *counter = nullptr;
    Form39 *statement = nullptr;
    FrmDemandEntry *demand = nullptr;
    frmChallanMapping *challan = nullptr;
    FrmSaleWholeSale *wholesale = nullptr;
    FrmPurchWholeSale *purchase = nullptr;
};

// The purchases statement's rows and its purchase amount total.
QString statementShows(const ReportRecorder &reports)
{
    if (reports.jobs.empty()) return QStringLiteral("<nothing shown>");
    const ReportDocument &doc = *reports.last().document;
    QStringList bills;
    QString total;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const auto *i : doc.page(p).find(QStringLiteral("txtbill_no")))
            bills << i->text();
        if (const auto *t = doc.page(p).item(QStringLiteral("Label28"))) total = t->text();
    }
    return bills.join(' ') + " = " + total;
}

} // namespace

// Each list as it comes up (not narrowed): nothing chosen. Enter then does what the screen does for no
// choice; the first Down chooses the first row, which Enter takes.
TEST_F(ListChoice, AListNotNarrowedTakesNothingOnEnterAndItsFirstRowOnTheFirstDown)
{
    struct Case {
        const char *list;
        std::function<DataList *()> open;
        std::function<void()> afterEnter, afterDownEnter;
    };
    const Case cases[] = {
        {"counter's buyers", [this] { return counterBuyers(); },
         [this] {
             // No buyer taken: the line's save asks for one, and nothing is stored.
             EXPECT_EQ(counter->Dc1Party->text(), "");
             EXPECT_EQ(focus(), counter->TxtBarCode);
             key(counter, Qt::Key_F3);
             EXPECT_EQ(msg->last(), "Please enter party name.");
             EXPECT_EQ(count("sale", "EntryType = 'P'"), 0);
         },
         [this] {
             EXPECT_EQ(counter->Dc1Party->text(), "ANIL SHETTY");
             EXPECT_EQ(focus(), counter->TxtBarCode);
         }},
        {"purchases statement's suppliers", [this] { return statementSuppliers(); },
         [this] {
             // No supplier: every supplier's lines.
             QTest::mouseClick(statement->findChild<QPushButton *>("Command1"), Qt::LeftButton);
             EXPECT_EQ(statementShows(*reports), "P1 P1 Z1 = 170.00");
         },
         [this] {
             QTest::mouseClick(statement->findChild<QPushButton *>("Command1"), Qt::LeftButton);
             EXPECT_EQ(statementShows(*reports), "P1 P1 = 140.00");
         }},
        {"demand entry's items", [this] { return demandItems(); },
         [this] {
             EXPECT_EQ(focus(), demand->Text1);
             type(demand->Text1, "5");
             enter(demand->Text1);
             EXPECT_EQ(msg->last(), "Please enter proper value.");
             EXPECT_EQ(count("DemandEntry"), 0);
         },
         [this] {
             type(demand->Text1, "5");
             enter(demand->Text1);
             EXPECT_EQ(scalar("SELECT group_concat(Item_nm) FROM DemandEntry").toString(), "Calpol");
         }},
        {"bill mapping's suppliers", [this] { return challanSuppliers(); },
         [this] {
             mapChallans();
             EXPECT_EQ(msg->last(), "Please enter proper values.");
             EXPECT_EQ(count("purch", "DocType = 'C'"), 1);
         },
         [this] {
             EXPECT_EQ(challan->Dc1Party->boundText(), "Acme Pharma");
             mapChallans();
             EXPECT_EQ(msg->last(), "Select challan."); // the supplier's challan listed, none ticked
         }},
        {"wholesale batches", [this] { return wholesaleBatches(); },
         [this] {
             // No batch: the line keeps what the medicine gave it.
             EXPECT_EQ(wholesale->TxtBatchNo_Mannual->text(), "");
             EXPECT_TRUE(MaskedBox::isBlankText(wholesale->TxtExpiryDt->text()));
         },
         [this] {
             EXPECT_EQ(wholesale->TxtBatchNo_Mannual->text(), "B1");
             EXPECT_EQ(wholesale->TxtExpiryDt->text(), "28/05/2027");
             EXPECT_EQ(focus(), wholesale->txtcase);
         }},
        {"purchase suppliers", [this] { return purchaseSuppliers(); },
         [this] {
             EXPECT_EQ(purchase->Dc1Party->boundText(), "");
             EXPECT_EQ(purchase->ErrorMsg->text(), "Can't be Blank.");
         },
         [this] {
             EXPECT_EQ(purchase->Dc1Party->boundText(), "Acme Pharma");
             EXPECT_EQ(purchase->TxtPartySearch->text(), "Acme Pharma");
             EXPECT_EQ(focus(), purchase->TxtBarCode);
         }},
    };
    for (const Case &c : cases) {
        for (const bool down : {false, true}) {
            SCOPED_TRACE(std::string(c.list) + (down ? ", Down then Enter" : ", Enter"));
            msg->clear();
            reports->clear();
            DataList *list = c.open();
            ASSERT_EQ(focus(), list);
            // Nothing chosen and no row marked: the list shows no row it would take.
            EXPECT_EQ(list->selectedRow(), -1);
            EXPECT_FALSE(list->currentIndex().isValid());
            if (down) {
                key(list, Qt::Key_Down);
                EXPECT_EQ(list->selectedRow(), 0);
            }
            enter(list);
            (down ? c.afterDownEnter : c.afterEnter)();
            FormBase::unloadAll();
        }
    }
}

// A list narrowed by its search shows the first match chosen, and Enter takes it; the counter's item
// search takes its first match with Enter, Enter.
TEST_F(ListChoice, ANarrowedListShowsItsFirstMatchChosenAndEnterTakesIt)
{
    counterBuyers();
    enter(counter->Dc1PartyList); // no buyer yet
    counter->Dc1Party->setText("RAM");
    counter->TxtSaltName->setFocus();
    type(counter->TxtSaltName, "C");
    enter(counter->TxtSaltName);
    ASSERT_EQ(focus(), counter->Dc3Item);
    enter(counter->Dc3Item);
    EXPECT_EQ(counter->Dc3Item->boundText(), "Calpol");
    EXPECT_EQ(counter->txtpack->text(), "15");
    FormBase::unloadAll();

    DataList *suppliers = purchaseSuppliers();
    purchase->TxtPartySearch->setFocus();
    type(purchase->TxtPartySearch, "a"); // both suppliers' names hold an "a"
    ASSERT_EQ(suppliers->listCount(), 2);
    EXPECT_EQ(suppliers->selectedRow(), 0);
    enter(purchase->TxtPartySearch);
    enter(suppliers);
    EXPECT_EQ(purchase->Dc1Party->boundText(), "Acme Pharma");
    FormBase::unloadAll();

    demandItems();
    demand->txtitem_nm->setFocus();
    type(demand->txtitem_nm, "C");
    ASSERT_EQ(demand->Dc3Item->listCount(), 2);
    EXPECT_EQ(demand->Dc3Item->boundText(), "Calpol");
    enter(demand->txtitem_nm);
    enter(demand->Dc3Item);
    type(demand->Text1, "3");
    enter(demand->Text1);
    EXPECT_EQ(scalar("SELECT Qty FROM DemandEntry WHERE Item_nm = 'Calpol'").toInt(), 3);
}
