#include "accounts/frmpay.h"
#include "accounts/frmpayrecd.h"
#include "accounts/paymentroutines.h"
#include "accountstest.h"
#include "core/appevents.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/recordcursor.h"

#include <QSignalSpy>
#include <functional>

class PaymentRecords : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO party (emp_id) VALUES ('Cipla Agencies')");
        exec("INSERT INTO party (emp_id) VALUES ('Zenith Traders')");
    }
    template <class Screen> Screen *open()
    {
        auto *f = Screen::instance();
        activate(f);
        msg->clear();
        return f;
    }
    void addPay(const QString &iso, const QString &party, double amount)
    {
        exec("INSERT INTO pay (dt, emp_id, net_amt) VALUES (?, ?, ?)", {iso, party, amount});
    }
    static bool browsing(PaymentRecordScreen *f)
    {
        return f->cmdadd->isEnabled() && f->cmdnext->isEnabled() && !f->cmdsave->isEnabled() &&
               !f->Txtdt->isEnabled();
    }
};

TEST_F(PaymentRecords, AnEmptyBookSaysSoAndTakesItsFirstPayment)
{
    auto *f = open<frmpay>();
    EXPECT_TRUE(browsing(f));
    EXPECT_EQ(f->Txtdt->text(), "__/__/____");
    f->cmddel->click();
    f->cmdnext->click();
    f->cmdprev->click();
    EXPECT_EQ(msg->texts(), QStringList({"End of File or Start of file.", "End of File.", "Start of File."}));
    EXPECT_EQ(msg->boxes[1].title, "Quarn Korvane 1.1");

    msg->clear();
    f->cmdadd->click();
    EXPECT_FALSE(browsing(f));
    EXPECT_EQ(focusName(), "Txtdt");
    QTest::keyClicks(f->Txtdt, "05042024");
    QTest::keyClick(f->Txtdt, Qt::Key_Tab);
    EXPECT_EQ(focusName(), "DC1party");
    QTest::keyClicks(QApplication::focusWidget(), "Zenith Traders");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(f->txtnet_amt, "1200");
    f->cmdsave->click();
    EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
    EXPECT_TRUE(browsing(f));
    EXPECT_EQ(scalar("SELECT dt || '|' || emp_id || '|' || net_amt FROM pay").toString(),
              "2024-04-05|Zenith Traders|1200");
}

TEST_F(PaymentRecords, NextPastTheEndShowsNothingThenComesBackWithTheMessage)
{
    addPay("2024-04-01", "Cipla Agencies", 100);
    addPay("2024-04-02", "Zenith Traders", 200);
    auto *f = open<frmpay>();
    EXPECT_EQ(f->txtnet_amt->text(), "100"); // the first record
    f->cmdnext->click();
    EXPECT_EQ(f->txtnet_amt->text(), "200");
    f->cmdnext->click();
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_TRUE(f->txtnet_amt->text().isEmpty());
    f->cmdnext->click();
    EXPECT_EQ(msg->texts(), QStringList({"End of File."}));
    EXPECT_EQ(f->txtnet_amt->text(), "200");

    msg->clear();
    f->cmdprev->click();
    f->cmdprev->click();
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_TRUE(f->txtnet_amt->text().isEmpty());
    f->cmdprev->click();
    EXPECT_EQ(msg->texts(), QStringList({"Start of File."}));
    EXPECT_EQ(f->txtnet_amt->text(), "100");
}

TEST_F(PaymentRecords, AddNewStartsWithTheDateShownAndCancelDropsIt)
{
    addPay("2024-04-05", "Cipla Agencies", 100);
    auto *f = open<frmpay>();
    f->cmdadd->click();
    EXPECT_EQ(f->Txtdt->text(), "05/04/2024");
    EXPECT_TRUE(f->txtnet_amt->text().isEmpty());
    f->DC1party->setBoundText("Zenith Traders");
    f->txtnet_amt->setText("75");

    msg->answer(Msg::Answer::No);
    f->cmdcan->click();
    EXPECT_EQ(msg->texts(), QStringList({"Are you Sure to Cancel?"}));
    EXPECT_FALSE(browsing(f));
    EXPECT_EQ(f->txtnet_amt->text(), "75");

    f->cmdcan->click();
    EXPECT_TRUE(browsing(f));
    EXPECT_EQ(count("pay"), 1);
    EXPECT_EQ(f->txtnet_amt->text(), "100");

    f->cmdadd->click();
    f->DC1party->setBoundText("Zenith Traders");
    f->txtnet_amt->setText("75");
    f->cmdsave->click();
    EXPECT_EQ(count("pay", "dt = '2024-04-05' AND emp_id = 'Zenith Traders' AND net_amt = 75"), 1);
}

// A stored payment is the administrator's to correct or delete, on both screens: another role finds
// Edit and Delete withheld in every browse state, and a press that reaches them all the same (another
// routine may have switched them on) is refused with a message, the payments untouched. Adding a new
// payment stays open to every role.
TEST_F(PaymentRecords, OnlyTheAdministratorMayCorrectOrDelete)
{
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, SaleKind) "
         "VALUES ('41', '2024-04-01', 'P', 'Credit', 'Meera', 'TENS', 1, 'Retail')");
    struct Screen {
        const char *table;
        std::function<PaymentRecordScreen *()> open;
    } screens[] = {{"pay", [this] { return open<frmpay>(); }},
                   {"payrecd", [this] { return open<frmpayrecd>(); }}};
    for (const Screen &sc : screens) {
        SCOPED_TRACE(sc.table);
        const QString table = sc.table;
        exec("DELETE FROM " + table);
        exec("INSERT INTO " + table + " (dt, emp_id, net_amt) VALUES ('2024-04-01', 'Cipla Agencies', 100)");
        exec("INSERT INTO " + table + " (dt, emp_id, net_amt) VALUES ('2024-04-02', 'Zenith Traders', 200)");
        const auto stored = [&] {
            return scalar("SELECT group_concat(dt || '|' || emp_id || '|' || net_amt, ';') FROM " + table)
                .toString();
        };
        const QString before = stored();
        MdlKorvane::LoginRole = "User";
        auto *f = sc.open();
        EXPECT_FALSE(f->cmdedit->isEnabled());
        EXPECT_FALSE(f->cmddel->isEnabled());
        f->cmdedit->setEnabled(true);
        f->cmdedit->click();
        EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved entry."}));
        EXPECT_TRUE(browsing(f));
        EXPECT_TRUE(MdlKorvane::EditMode.isEmpty());
        msg->clear();
        f->cmddel->setEnabled(true);
        f->cmddel->click();
        EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved entry."}));
        EXPECT_EQ(stored(), before);
        // A change typed into a stored payment by other means is never written.
        msg->clear();
        f->txtnet_amt->setText("5");
        f->cmdnext->click();
        ASSERT_EQ(msg->boxes.size(), 1u);
        EXPECT_TRUE(msg->last().contains("Only the administrator can change a saved entry."))
            << msg->last().toStdString();
        EXPECT_EQ(stored(), before);
        f->Adodc1->open();
        // A new payment is anyone's; the states keep Edit and Delete withheld.
        f->cmdadd->click();
        f->Txtdt->setText("05/04/2024");
        if (f->Txtdoc_no)
            f->Txtdoc_no->setText("41");
        else
            f->DC1party->setBoundText("Zenith Traders");
        f->Adodc1->setValue("emp_id", "Zenith Traders");
        f->txtnet_amt->setText("75");
        msg->clear();
        f->cmdsave->click();
        EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
        EXPECT_EQ(count(table, "net_amt = 75"), 1);
        EXPECT_FALSE(f->cmdedit->isEnabled());
        EXPECT_FALSE(f->cmddel->isEnabled());
        f->cmdadd->click();
        f->cmdcan->click();
        EXPECT_FALSE(f->cmdedit->isEnabled());
        EXPECT_FALSE(f->cmddel->isEnabled());
        f->unload();
        settle();

        MdlKorvane::LoginRole = "admin";
        f = sc.open();
        ASSERT_TRUE(f->cmddel->isEnabled());
        ASSERT_TRUE(f->cmdedit->isEnabled());
        msg->answer(Msg::Answer::No);
        f->cmddel->click();
        EXPECT_EQ(count(table), 3);
        f->cmddel->click();
        EXPECT_EQ(msg->texts(), QStringList({"Are you sure want to Delete", "Are you sure want to Delete",
                                             "Record Deleted"}));
        EXPECT_EQ(count(table), 2);
        f->cmdedit->click();
        EXPECT_EQ(MdlKorvane::EditMode, "Y");
        f->txtnet_amt->setText("250");
        f->cmdsave->click();
        EXPECT_EQ(count(table, "net_amt = 250"), 1);
        f->cmddel->click();
        f->cmddel->click();
        EXPECT_EQ(count(table), 0);
        EXPECT_FALSE(f->Adodc1->hasCurrent());
        f->unload();
        settle();
        msg->clear();
    }
}

TEST_F(PaymentRecords, ChecksKeepTheFocusAndRefuseABadAmount)
{
    auto *f = open<frmpay>();
    struct Case {
        const char *typed;
        const char *message;
    } dates[] = {{"", "Can't be Blank."}, {"31022024", "Invalid Input."}};
    f->cmdadd->click();
    for (const Case &c : dates) {
        msg->clear();
        typeDate(f->Txtdt, c.typed);
        QTest::keyClick(f->Txtdt, Qt::Key_Tab);
        EXPECT_EQ(msg->texts(), QStringList({c.message})) << c.typed;
        EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
        EXPECT_EQ(focusName(), "Txtdt");
    }
    msg->clear();
    f->Txtdt->setText("05/04/2024");
    f->DC1party->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(msg->texts(), QStringList({"Can't be Blank."}));
    EXPECT_EQ(focusName(), "DC1party");

    msg->clear();
    f->DC1party->setBoundText("Cipla Agencies");
    for (const char *amount : {"12a", "1,000", ""}) {
        msg->clear();
        f->txtnet_amt->setText(amount);
        f->cmdsave->click();
        EXPECT_EQ(msg->texts(), QStringList({"Invalid Input."})) << amount;
        EXPECT_FALSE(browsing(f));
        EXPECT_EQ(count("pay"), 0);
    }
    f->txtnet_amt->setText("-40");
    f->cmdsave->click();
    EXPECT_EQ(count("pay", "net_amt = -40"), 1);
}

TEST_F(PaymentRecords, TheReceiveBookFindsTheBuyerOfACreditBill)
{
    for (int i = 0; i < 3; ++i)
        exec("INSERT INTO sale (doc_no, emp_id, type, item_nm) VALUES ('C9', 'Ramesh Traders', 'Credit', ?)",
             {QString("Item %1").arg(i)});
    exec("INSERT INTO sale (doc_no, emp_id, type) VALUES ('B7', 'Walk-in', 'Cash')");
    auto *f = open<frmpayrecd>();
    EXPECT_FALSE(f->DC1party->isEnabled());
    f->cmdadd->click();
    EXPECT_FALSE(f->DC1party->isEnabled());
    EXPECT_TRUE(f->Txtdoc_no->isEnabled());
    f->Txtdt->setText("05/04/2024");
    for (const char *bill : {"B7", "", "C9' OR '1'='1"}) {
        msg->clear();
        f->Txtdoc_no->setText(bill);
        f->Txtdoc_no->setFocus();
        QTest::keyClick(f->Txtdoc_no, Qt::Key_Tab);
        EXPECT_EQ(msg->texts(), QStringList({"Sorry Bill No. Not Found."})) << bill;
        EXPECT_EQ(focusName(), "Txtdoc_no");
    }
    msg->clear();
    f->Txtdoc_no->setText("C9");
    QTest::keyClick(f->Txtdoc_no, Qt::Key_Tab);
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(f->DC1party->boundText(), "Ramesh Traders");
    EXPECT_EQ(f->DC1party->listCount(), 3);
    f->txtnet_amt->setText("450");
    f->cmdsave->click();
    EXPECT_EQ(scalar("SELECT dt || '|' || doc_no || '|' || emp_id || '|' || net_amt FROM payrecd").toString(),
              "2024-04-05|C9|Ramesh Traders|450");
}

TEST_F(PaymentRecords, TheSwitchRoutinesLoadTheirScreen)
{
    ASSERT_FALSE(frmpay::isLoaded());
    PayEditButtons();
    PayFieldsOn();
    ASSERT_TRUE(frmpay::isLoaded());
    EXPECT_TRUE(frmpay::existing()->cmdsave->isEnabled());
    EXPECT_TRUE(frmpay::existing()->DC1party->isEnabled());
    PayRecdFieldsOn();
    EXPECT_FALSE(frmpayrecd::existing()->DC1party->isEnabled());
    EXPECT_TRUE(frmpayrecd::existing()->Txtdoc_no->isEnabled());
    PayRecdFieldsOff();
    PayRecdBrowseButtons();
    EXPECT_FALSE(frmpayrecd::existing()->Txtdoc_no->isEnabled());
    EXPECT_FALSE(frmpayrecd::existing()->cmdsave->isEnabled());
}

// Cancel (answered Yes), Next and Previous on either payment book switch the oldest retail sale screen's
// fields off; a cancel answered No does not.
TEST_F(PaymentRecords, CancelNextAndPreviousSwitchTheRetailScreensFieldsOff)
{
    addPay("2024-04-05", "Cipla Agencies", 100);
    addPay("2024-04-06", "Zenith Traders", 50);
    const auto check = [this](PaymentRecordScreen *f) {
        QSignalSpy asked(&AppEvents::instance(), &AppEvents::saleFieldsOffAsked);
        f->cmdprev->click();
        f->cmdnext->click();
        EXPECT_EQ(asked.count(), 2);
        f->cmdadd->click();
        msg->answer(Msg::Answer::No);
        f->cmdcan->click();
        EXPECT_EQ(asked.count(), 2);
        msg->answer(Msg::Answer::Yes);
        f->cmdcan->click();
        EXPECT_EQ(asked.count(), 3);
    };
    check(open<frmpay>());
    exec("INSERT INTO payrecd (dt, emp_id, net_amt) VALUES ('2024-04-05', 'Cipla Agencies', 10)");
    check(open<frmpayrecd>());
}

// Another role's change typed into a stored payment (its boxes switched on by a routine of another screen)
// is refused at whichever button would write it with the plain refusal, as every screen says it, never
// inside the error box; the payment stays as it was.
TEST_F(PaymentRecords, AUsersWriteOfAStoredPaymentIsRefusedPlainly)
{
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, SaleKind) "
         "VALUES ('41', '2024-04-01', 'P', 'Credit', 'Meera', 'TENS', 1, 'Retail')");
    struct Screen {
        const char *table;
        std::function<PaymentRecordScreen *()> open;
        void (*fieldsOn)();
        void (*editButtons)();
    } screens[] = {{"pay", [this] { return open<frmpay>(); }, PayFieldsOn, PayEditButtons},
                   {"payrecd", [this] { return open<frmpayrecd>(); }, PayRecdFieldsOn, PayRecdEditButtons}};
    const char *buttons[] = {"cmdnext", "cmdprev", "cmdsave", "cmdclose"};
    for (const Screen &sc : screens) {
        const QString table = sc.table;
        exec("DELETE FROM " + table);
        exec("INSERT INTO " + table + " (dt, emp_id, net_amt) VALUES ('2024-04-01', 'Cipla Agencies', 100)");
        exec("INSERT INTO " + table + " (dt, emp_id, net_amt) VALUES ('2024-04-02', 'Zenith Traders', 200)");
        const QString before =
            scalar("SELECT group_concat(dt || '|' || emp_id || '|' || net_amt, ';') FROM " + table)
                .toString();
        for (const char *button : buttons) {
            SCOPED_TRACE(std::string(sc.table) + " " + button);
            MdlKorvane::LoginRole = "User";
            PaymentRecordScreen *f = sc.open();
            sc.fieldsOn();
            if (QString(button) == "cmdsave") sc.editButtons();
            auto *pressed = f->findChild<QPushButton *>(button);
            ASSERT_TRUE(pressed && pressed->isEnabled());
            f->txtnet_amt->setFocus();
            f->txtnet_amt->selectAll();
            QTest::keyClicks(f->txtnet_amt, "5");
            msg->clear();
            pressed->click();
            EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved entry."}));
            ASSERT_EQ(msg->boxes.size(), 1u);
            EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
            EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
            EXPECT_EQ(scalar("SELECT group_concat(dt || '|' || emp_id || '|' || net_amt, ';') FROM " + table)
                          .toString(),
                      before);
            f->unload();
            settle();
        }
    }
}

// A payment is stored only under a supplier of the list: a typed beginning takes the supplier it begins as
// the list shows it; a name that begins none keeps the focus with a message and nothing is stored.
TEST_F(PaymentRecords, APaymentIsIssuedOnlyToASupplierOfTheList)
{
    auto *f = open<frmpay>();
    f->cmdadd->click();
    QTest::keyClicks(f->Txtdt, "05042024");
    QTest::keyClick(f->Txtdt, Qt::Key_Tab);
    ASSERT_EQ(focusName(), "DC1party");
    QTest::keyClicks(QApplication::focusWidget(), "zen");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
    EXPECT_EQ(f->DC1party->text(), "Zenith Traders");
    QTest::keyClicks(f->txtnet_amt, "1200");
    f->cmdsave->click();
    EXPECT_EQ(scalar("SELECT group_concat(emp_id || '|' || net_amt) FROM pay").toString(),
              "Zenith Traders|1200");

    const QString refusal = "\"Apex Pharma\" is not in the list of suppliers. Choose one from the list.";
    f->cmdadd->click();
    QTest::keyClick(f->Txtdt, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Apex Pharma");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(msg->texts(), QStringList({refusal}));
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(focusName(), "DC1party");
    // Save pressed with the name still in the box: the press that leaves the box does nothing, the next
    // one is refused; nothing is stored.
    msg->clear();
    f->txtnet_amt->setText("300");
    f->cmdsave->click();
    EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
    f->cmdsave->click();
    EXPECT_EQ(msg->texts(), QStringList({refusal}));
    EXPECT_EQ(count("pay"), 1);
}
