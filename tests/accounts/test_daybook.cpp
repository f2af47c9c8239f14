#include "accounts/frmdaybook.h"
#include "accountstest.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/flexgrid.h"

#include <QComboBox>

class DayBook : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO AccountHead (AccountHead, AccountGroup) VALUES ('Electricity', 'Sundry Expenses')");
        exec("INSERT INTO AccountHead (AccountHead, AccountGroup) VALUES ('Rent', 'Sundry Expenses')");
        exec("INSERT INTO masemp (emp_id) VALUES ('Ramesh Traders')");
        exec("INSERT INTO party (emp_id) VALUES ('Cipla Agencies')");
    }
    FrmDayBook *open()
    {
        auto *f = FrmDayBook::instance();
        activate(f);
        msg->clear();
        return f;
    }
    void addVoucher(const QString &iso, const QString &head, const QString &vtype, double amount,
                    const QString &category, const QString &cashBank = "Cash")
    {
        exec("INSERT INTO DayBook (Dt, AccountHead, V_Type, Net_Amount, Remark, category, CashBank, Bank, "
             "ChqNo) "
             "VALUES (?, ?, ?, ?, 'old', ?, ?, '', '')",
             {iso, head, vtype, amount, category, cashBank});
    }
    QString row(const QString &where)
    {
        return scalar("SELECT Dt || '|' || AccountHead || '|' || V_Type || '|' || Net_Amount || '|' || "
                      "ifnull(Remark, '') || '|' || category || '|' || ifnull(CashBank, '') || '|' || "
                      "ifnull(Bank, '') || '|' || ifnull(ChqNo, '') || '|' || ifnull(ChqDt, 'null') FROM "
                      "DayBook "
                      "WHERE " +
                      where)
            .toString();
    }
    // Walks the entry fields with Enter from the voucher type to the save, as the counter does.
    void typeVoucher(FrmDayBook *f, const QString &vtype, const QString &cashBank, const QString &name,
                     const QStringList &bankFields, const QString &amount, const QString &remark)
    {
        f->List1->setFocus(Qt::TabFocusReason);
        if (!vtype.isEmpty()) pickLine(f->List1, vtype);
        enter();
        EXPECT_EQ(focusName(), "LstCashBank");
        if (!cashBank.isEmpty()) pickLine(f->LstCashBank, cashBank);
        enter();
        EXPECT_EQ(focusName(), "dcHead");
        QTest::keyClicks(QApplication::focusWidget(), name);
        enter();
        if (cashBank == "Bank") {
            EXPECT_EQ(focusName(), "LstBank");
            for (const QString &field : bankFields) {
                QTest::keyClicks(QApplication::focusWidget(), field);
                enter();
            }
        }
        EXPECT_EQ(focusName(), "TxtAmount");
        QTest::keyClicks(f->TxtAmount, amount);
        enter();
        QTest::keyClicks(f->TxtRemark, remark);
        enter();
        EXPECT_EQ(focusName(), "Command8");
        enter();
    }
};

TEST_F(DayBook, CashExpenseAndBankReceiptAreBookedFromTheKeyboard)
{
    auto *f = open();
    const QString today = Dates::toIso(QDate::currentDate());
    EXPECT_EQ(f->text2->text(), Dates::today());
    EXPECT_FALSE(f->LstBank->isEnabled());

    typeVoucher(f, "", "Cash", "Electricity", {}, "1500.6", "March bill");
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Data Saved."}));
    EXPECT_EQ(msg->boxes[1].title, "Day Book");
    // Nothing chosen in the type list is a payment; the fraction of a rupee is not kept.
    EXPECT_EQ(row("1 = 1"), today + "|Electricity|Dr|1501|March bill|AccountHead|Cash|||null");
    EXPECT_EQ(f->VsFlex->rows(), 2);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 2), "Electricity");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 4), "1501");
    EXPECT_TRUE(f->TxtAmount->text().isEmpty());
    EXPECT_TRUE(f->dcHead->boundText().isEmpty());
    EXPECT_EQ(focusName(), "List1");

    msg->clear();
    QTest::keyClick(f->List1, Qt::Key_F3);
    EXPECT_EQ(f->headCategory(), "Party");
    typeVoucher(f, "Cr", "Bank", "Ramesh Traders", {"State Bank", "CHQ-00123", "05042024"}, "2000", "");
    EXPECT_EQ(msg->last(), "Data Saved.");
    EXPECT_EQ(row("auto_No = 2"),
              today + "|Ramesh Traders|Cr|2000||Party|Bank|State Bank|CHQ-00123|2024-04-05");
    EXPECT_EQ(f->VsFlex->rows(), 3);
    // The bank typed for the first time is offered next time.
    EXPECT_GE(f->LstBank->findText("State Bank"), 0);
    EXPECT_TRUE(f->LstBank->currentText().isEmpty());
}

TEST_F(DayBook, CashChoiceLocksAndEmptiesTheChequeFields)
{
    auto *f = open();
    pickLine(f->LstCashBank, "Bank");
    enter();
    EXPECT_TRUE(f->TxtChqNo->isEnabled());
    typeInto(f->LstBank, "HDFC");
    typeInto(f->TxtChqNo, "NEFT77");
    typeDate(f->TxtChqDt, "01/02/2024");

    // Bank chosen again keeps what was typed.
    pickLine(f->LstCashBank, "Bank");
    enter();
    EXPECT_EQ(f->TxtChqNo->text(), "NEFT77");

    pickLine(f->LstCashBank, "Cash");
    enter();
    EXPECT_EQ(focusName(), "dcHead");
    for (QWidget *w : {static_cast<QWidget *>(f->LstBank), static_cast<QWidget *>(f->TxtChqNo),
                       static_cast<QWidget *>(f->TxtChqDt)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->LstBank->currentText().isEmpty());
    EXPECT_TRUE(f->TxtChqNo->text().isEmpty());
    EXPECT_EQ(f->TxtChqDt->text(), "__/__/____");
}

TEST_F(DayBook, F6EditUpdatesThePickedVoucherAndKeepsOrTakesItsCategory)
{
    // A supplier's voucher corrected under the buyers' list would move it to a buyer no master holds: that
    // save is refused, and the voucher stays as it was.
    struct Case {
        int listKey; // 0: the account-head list of the opening
        const char *category;
        const char *refusal = nullptr;
    } cases[] = {
        {0, "Vendor"},
        {Qt::Key_F3, "Vendor", "\"Cipla Agencies\" is not in the list of buyers. Choose one from the list."},
        {Qt::Key_F5, "Vendor"},
        {Qt::Key_F4, "Vendor"}};
    for (const Case &c : cases) {
        exec("DELETE FROM DayBook");
        addVoucher("2024-04-05", "Cipla Agencies", "Dr", 700, "Vendor");
        auto *f = open();
        f->text2->setFocus();
        f->text2->setText("05/04/2024");
        f->List1->setFocus(); // leaving the date shows that day
        ASSERT_EQ(f->VsFlex->rows(), 2);
        clickRow(f->VsFlex, 1);
        EXPECT_EQ(f->TxtDoc_no->text(), scalar("SELECT auto_No FROM DayBook").toString());
        EXPECT_EQ(f->dcHead->boundText(), "Cipla Agencies");
        EXPECT_EQ(f->TxtAmount->text(), "700");
        if (c.listKey) QTest::keyClick(f->TxtAmount, Qt::Key(c.listKey));
        QTest::keyClick(f->TxtAmount, Qt::Key_F6);
        f->TxtAmount->setText("650");
        f->Command8->click();
        EXPECT_EQ(msg->last(), c.refusal ? c.refusal : "Data Saved.");
        EXPECT_EQ(count("DayBook"), 1);
        EXPECT_EQ(row("1 = 1"),
                  QString("2024-04-05|Cipla Agencies|Dr|%1|old|").arg(c.refusal ? "700" : "650") +
                      c.category + "|Cash|||null")
            << c.listKey;
        EXPECT_EQ(f->editFlag().isEmpty(), !c.refusal);
        f->unload();
        settle();
    }
}

// A voucher stored as neither cash nor bank, corrected with the keyboard: Enter walks through the
// cash/bank list, which leaves it as it was instead of making it "Cash".
TEST_F(DayBook, AVoucherWithoutCashOrBankStaysSoWhenCorrected)
{
    const QString today = Dates::toIso(QDate::currentDate());
    addVoucher(today, "Rent", "Dr", 700, "AccountHead", "");
    auto *f = open();
    clickRow(f->VsFlex, 1);
    QTest::keyClick(f->List1, Qt::Key_F6);
    f->List1->setFocus(Qt::TabFocusReason);
    enter();
    ASSERT_EQ(focusName(), "LstCashBank");
    enter();
    ASSERT_EQ(focusName(), "dcHead");
    enter();
    ASSERT_EQ(focusName(), "TxtAmount");
    f->TxtAmount->selectAll();
    QTest::keyClicks(f->TxtAmount, "650");
    enter();
    enter();
    ASSERT_EQ(focusName(), "Command8");
    enter();
    EXPECT_EQ(msg->last(), "Data Saved.");
    EXPECT_EQ(row("1 = 1"), today + "|Rent|Dr|650|old|AccountHead||||null");
}

TEST_F(DayBook, APickSavedWithoutF6AddsACopyAndF6WithoutAnEntryIsRefused)
{
    addVoucher(Dates::toIso(QDate::currentDate()), "Rent", "Dr", 5000, "AccountHead");
    auto *f = open();
    clickRow(f->VsFlex, 1);
    f->Command8->click();
    EXPECT_EQ(count("DayBook"), 2);
    EXPECT_EQ(count("DayBook", "AccountHead = 'Rent' AND Net_Amount = 5000"), 2);

    // F6 with no voucher loaded: nothing to update, so nothing is said to be saved.
    msg->clear();
    QTest::keyClick(f->List1, Qt::Key_F6);
    pickLine(f->List1, "Dr");
    typeInto(f->dcHead, "Rent");
    typeInto(f->TxtAmount, "10");
    f->Command8->click();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Please enter proper values."}));
    EXPECT_EQ(f->editFlag(), "Y");
    EXPECT_EQ(f->TxtAmount->text(), "10");
    EXPECT_EQ(count("DayBook", "Net_Amount = 10"), 0);
}

TEST_F(DayBook, RefusedVouchersWriteNothingAndKeepWhatWasTyped)
{
    struct Case {
        const char *name, *vtype, *amount, *date;
    } cases[] = {
        {"", "Dr", "100", nullptr},          {"Rent", "Dr", "12a", nullptr},
        {"Rent", "Dr", "1,000", nullptr},    {"Rent", "Dr", "", nullptr},
        {"Rent", "Dr", "100", "31/02/2024"}, {"Rent", "Dr", "1234567890", nullptr},
    };
    auto *f = open();
    for (const Case &c : cases) {
        msg->clear();
        if (c.date) f->text2->setText(c.date);
        pickLine(f->List1, c.vtype);
        f->dcHead->setBoundText(c.name);
        f->TxtAmount->setText(c.amount);
        f->Command8->click();
        EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Please enter proper values."}))
            << c.name << c.amount;
        EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Information);
        EXPECT_EQ(f->TxtAmount->text(), c.amount);
        EXPECT_EQ(count("DayBook"), 0) << c.amount;
        f->text2->setText(Dates::today());
    }
    // Cancel on the question saves nothing either.
    msg->clear();
    msg->answer(Msg::Answer::Cancel);
    f->TxtAmount->setText("100");
    f->dcHead->setBoundText("Rent");
    f->Command8->click();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?"}));
    EXPECT_EQ(count("DayBook"), 0);
}

TEST_F(DayBook, LongAndQuotedNamesAreStoredWhole)
{
    const QString longName = "Shree Venkateshwara Medical Distributors";
    exec("INSERT INTO masemp (emp_id) VALUES (?)", {longName});
    exec("INSERT INTO AccountHead (AccountHead) VALUES ('D''Souza Repairs')");
    auto *f = open();
    QTest::keyClick(f->text2, Qt::Key_F3);
    pickLine(f->List1, "Cr");
    f->dcHead->setBoundText(longName);
    f->TxtAmount->setText("300");
    f->TxtRemark->setText("part payment, bill 'A-12'");
    f->Command8->click();
    EXPECT_EQ(msg->last(), "Data Saved.");
    EXPECT_EQ(count("DayBook", "AccountHead = ? AND category = 'Party'", {longName}), 1);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 2), longName);

    QTest::keyClick(f->List1, Qt::Key_F4);
    pickLine(f->List1, "Dr");
    f->dcHead->setBoundText("D'Souza Repairs");
    f->TxtAmount->setText("40");
    f->Command8->click();
    EXPECT_EQ(count("DayBook", "AccountHead = 'D''Souza Repairs' AND category = 'AccountHead'"), 1);
}

TEST_F(DayBook, DoubleClickDeletesAfterItsQuestion)
{
    const QString today = Dates::toIso(QDate::currentDate());
    addVoucher(today, "Rent", "Dr", 5000, "AccountHead");
    addVoucher(today, "Electricity", "Dr", 900, "AccountHead");
    auto *f = open();
    ASSERT_EQ(f->VsFlex->rows(), 3);
    const int rent = findRow(f->VsFlex, "Rent", 2);
    msg->answer(Msg::Answer::Cancel);
    clickRow(f->VsFlex, rent, true);
    EXPECT_EQ(msg->last(), "Are You Sure to Delete.");
    EXPECT_EQ(msg->boxes.back().title, "Delete Entry");
    EXPECT_EQ(count("DayBook"), 2);

    clickRow(f->VsFlex, rent, true);
    EXPECT_EQ(count("DayBook"), 1);
    EXPECT_EQ(count("DayBook", "AccountHead = 'Rent'"), 0);
    EXPECT_EQ(f->VsFlex->rows(), 2);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 2), "Electricity");
}

TEST_F(DayBook, LeavingTheDateShowsThatDayAndEmptiesTheFields)
{
    addVoucher("2024-04-05", "Rent", "Dr", 5000, "AccountHead");
    addVoucher("2024-04-06", "Electricity", "Cr", 900, "AccountHead");
    auto *f = open();
    EXPECT_EQ(f->VsFlex->rows(), 1);
    f->TxtAmount->setText("77");
    typeDate(f->text2, "05/04/2024");
    enter();
    EXPECT_EQ(focusName(), "List1");
    ASSERT_EQ(f->VsFlex->rows(), 2);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 1), "05/04/2024");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 2), "Rent");
    EXPECT_TRUE(f->TxtAmount->text().isEmpty());
    EXPECT_EQ(f->text2->text(), "05/04/2024");
}

// A stored voucher is the administrator's to correct or delete: another role's double click and F6 are
// refused with a message and the vouchers stay as they were; the administrator's go through.
TEST_F(DayBook, AUserCannotCorrectOrDeleteAStoredVoucher)
{
    const QString today = Dates::toIso(QDate::currentDate());
    addVoucher(today, "Rent", "Dr", 5000, "AccountHead");
    addVoucher(today, "Electricity", "Dr", 900, "AccountHead");
    const QString before = row("AccountHead = 'Rent'");
    MdlKorvane::LoginRole = "User";
    auto *f = open();
    const int rent = findRow(f->VsFlex, "Rent", 2);
    clickRow(f->VsFlex, rent, true);
    EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved entry."}));
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(count("DayBook"), 2);

    msg->clear();
    clickRow(f->VsFlex, findRow(f->VsFlex, "Rent", 2));
    QTest::keyClick(f->TxtAmount, Qt::Key_F6);
    EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved entry."}));
    EXPECT_TRUE(f->editFlag().isEmpty());
    // A stale mark left from the administrator's turn does not let the save correct the voucher either.
    f->unload();
    settle();
    MdlKorvane::LoginRole = "Admin";
    f = open();
    clickRow(f->VsFlex, findRow(f->VsFlex, "Rent", 2));
    QTest::keyClick(f->TxtAmount, Qt::Key_F6);
    ASSERT_EQ(f->editFlag(), "Y");
    MdlKorvane::LoginRole = "User";
    f->TxtAmount->setText("1");
    msg->clear();
    f->Command8->click();
    EXPECT_EQ(msg->texts(),
              QStringList({"Do you want to save?", "Only the administrator can change a saved entry."}));
    EXPECT_EQ(row("AccountHead = 'Rent'"), before);
    EXPECT_EQ(count("DayBook"), 2);

    MdlKorvane::LoginRole = "Admin";
    msg->clear();
    f->Command8->click();
    EXPECT_EQ(msg->last(), "Data Saved.");
    EXPECT_EQ(count("DayBook", "AccountHead = 'Rent' AND Net_Amount = 1"), 1);
    clickRow(f->VsFlex, findRow(f->VsFlex, "Rent", 2), true);
    EXPECT_EQ(count("DayBook"), 1);
}

// Enter in the type list picks the line it shows; the cash/bank list comes up with nothing chosen, so
// Enter there leaves the voucher neither cash nor bank, and its first Down chooses "Cash".
TEST_F(DayBook, EnterInTheTypeAndCashBankListsPicksTheLineShown)
{
    struct Case {
        int typeDowns, cashBankDowns; // Down presses in each list before Enter
        const char *vtype, *cashBank;
    };
    const Case cases[] = {{0, 0, "Dr", ""}, {0, 1, "Dr", "Cash"}, {1, 2, "Cr", "Bank"}};
    auto *f = open();
    const QString today = Dates::toIso(QDate::currentDate());
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.typeDowns) + " " + std::to_string(c.cashBankDowns));
        msg->clear();
        f->List1->setFocus(Qt::TabFocusReason);
        for (QListWidget *list : {f->List1, f->LstCashBank}) {
            ASSERT_EQ(QApplication::focusWidget(), list);
            // The type list shows "Dr" chosen as the focus comes in; the cash/bank list shows nothing.
            EXPECT_EQ(list->selectedItems().size(), list == f->List1 ? 1 : 0);
            for (int i = 0; i < (list == f->List1 ? c.typeDowns : c.cashBankDowns); ++i)
                QTest::keyClick(list, Qt::Key_Down);
            enter();
        }
        ASSERT_EQ(f->List1->selectedItems().size(), 1);
        EXPECT_EQ(f->List1->selectedItems()[0]->text(), c.vtype);
        const QList<QListWidgetItem *> cashBank = f->LstCashBank->selectedItems();
        EXPECT_EQ(cashBank.isEmpty() ? QString() : cashBank[0]->text(), c.cashBank);
        const bool bank = QString(c.cashBank) == "Bank";
        EXPECT_EQ(f->LstBank->isEnabled(), bank);
        EXPECT_EQ(focusName(), "dcHead");
        QTest::keyClicks(QApplication::focusWidget(), "Rent");
        enter();
        if (bank) {
            for (const char *field : {"State Bank", "CHQ-7", "05042024"}) {
                QTest::keyClicks(QApplication::focusWidget(), field);
                enter();
            }
        }
        ASSERT_EQ(focusName(), "TxtAmount");
        QTest::keyClicks(f->TxtAmount, "250");
        enter();
        enter();
        ASSERT_EQ(focusName(), "Command8");
        enter();
        ASSERT_EQ(msg->last(), "Data Saved.");
        ++saved;
        EXPECT_EQ(row(QString("auto_No = %1").arg(saved)),
                  today + "|Rent|" + c.vtype + "|250||AccountHead|" + c.cashBank +
                      (bank ? "|State Bank|CHQ-7|2024-04-05" : "|||null"));
    }
}

// What a list shows chosen, when that is the row it holds (the row Enter picks and Down moves on from).
QString shown(const QListWidget *list)
{
    QStringList chosen;
    for (const QListWidgetItem *item : list->selectedItems())
        chosen << item->text();
    const QString held = list->currentItem() ? list->currentItem()->text() : QString();
    if (chosen.join(',') == held) return held;
    return "shows [" + chosen.join(',') + "] but holds [" + held + "]";
}

// The type list shows the row it holds as the focus comes in: the operator sees "Dr" and a Down takes
// "Cr"; the cash/bank list shows nothing until a Down chooses "Cash". After a save and after a voucher is
// loaded from the grid they show what they hold again.
TEST_F(DayBook, TheTypeAndCashBankListsShowTheRowTheyHold)
{
    const QString today = Dates::toIso(QDate::currentDate());
    auto *f = open();
    EXPECT_EQ(shown(f->List1), "");
    EXPECT_EQ(shown(f->LstCashBank), "");
    f->text2->setFocus(Qt::TabFocusReason);
    enter();
    ASSERT_EQ(focusName(), "List1");
    EXPECT_EQ(shown(f->List1), "Dr");
    QTest::keyClick(f->List1, Qt::Key_Down);
    EXPECT_EQ(shown(f->List1), "Cr");
    enter();
    ASSERT_EQ(focusName(), "LstCashBank");
    // A voucher may be neither cash nor bank: the list shows nothing chosen until the first Down.
    EXPECT_TRUE(f->LstCashBank->selectedItems().isEmpty());
    QTest::keyClick(f->LstCashBank, Qt::Key_Down);
    EXPECT_EQ(shown(f->LstCashBank), "Cash");
    QTest::keyClick(f->LstCashBank, Qt::Key_Down);
    EXPECT_EQ(shown(f->LstCashBank), "Bank");
    enter();
    QTest::keyClicks(QApplication::focusWidget(), "Rent");
    enter();
    ASSERT_EQ(focusName(), "LstBank");
    for (const char *field : {"State Bank", "CHQ-9", "05042024", "300"}) {
        QTest::keyClicks(QApplication::focusWidget(), field);
        enter();
    }
    enter();
    enter();
    ASSERT_EQ(msg->last(), "Data Saved.");
    EXPECT_EQ(row("1 = 1"), today + "|Rent|Cr|300||AccountHead|Bank|State Bank|CHQ-9|2024-04-05");

    // The save empties the fields and hands the focus to the type list, which shows its first row again.
    ASSERT_EQ(focusName(), "List1");
    EXPECT_EQ(shown(f->List1), "Dr");
    EXPECT_EQ(shown(f->LstCashBank), "");

    // A voucher loaded from the grid shows its own type and cash/bank, and keeps them as the focus comes in.
    clickRow(f->VsFlex, 1);
    EXPECT_EQ(shown(f->List1), "Cr");
    EXPECT_EQ(shown(f->LstCashBank), "Bank");
    f->List1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shown(f->List1), "Cr");
    enter();
    EXPECT_EQ(shown(f->LstCashBank), "Bank");
    QTest::keyClick(f->LstCashBank, Qt::Key_Up);
    EXPECT_EQ(shown(f->LstCashBank), "Cash");
}

// A voucher is stored only under a name of the list in use: Enter on a typed beginning takes the name it
// begins, as the list shows it; a text that begins no name is refused with a message, at Enter and at the
// save, and nothing is stored.
TEST_F(DayBook, AVoucherIsSavedOnlyUnderANameOfTheList)
{
    exec("INSERT INTO AccountHead (AccountHead, AccountGroup) VALUES ('SHOP RENT', 'Sundry Expenses')");
    const QString today = Dates::toIso(QDate::currentDate());
    struct Case {
        int listKey; // 0: the account-head list of the opening
        const char *typed;
        const char *taken; // nullptr: refused
        const char *category;
    } cases[] = {
        {0, "SHOP", "SHOP RENT", "AccountHead"},
        {0, "shop rent", "SHOP RENT", "AccountHead"},
        {0, "elec", "Electricity", "AccountHead"},
        {Qt::Key_F3, "Ram", "Ramesh Traders", "Party"},
        {Qt::Key_F5, "cipla agencies", "Cipla Agencies", "Vendor"},
        {0, "SHOPX", nullptr, "AccountHead"},
        {0, "Cipla", nullptr, "AccountHead"}, // a supplier, not an account head
        {Qt::Key_F3, "Cipla", nullptr, "Party"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        exec("DELETE FROM DayBook");
        auto *f = open();
        if (c.listKey) QTest::keyClick(f->List1, Qt::Key(c.listKey));
        f->List1->setFocus(Qt::TabFocusReason);
        pickLine(f->List1, "Dr");
        enter();
        pickLine(f->LstCashBank, "Cash");
        enter();
        ASSERT_EQ(focusName(), "dcHead");
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        enter();
        if (c.taken) {
            EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
            EXPECT_EQ(f->dcHead->text(), c.taken);
            ASSERT_EQ(focusName(), "TxtAmount");
            QTest::keyClicks(f->TxtAmount, "1200");
            enter();
            enter();
            enter();
            EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Data Saved."}));
            EXPECT_EQ(row("1 = 1"), today + "|" + c.taken + "|Dr|1200||" + c.category + "|Cash|||null");
        } else {
            const QString names = c.listKey == Qt::Key_F3 ? "buyers" : "account heads";
            const QString refusal =
                QString("\"%1\" is not in the list of %2. Choose one from the list.").arg(c.typed, names);
            EXPECT_EQ(msg->texts(), QStringList({refusal}));
            EXPECT_EQ(focusName(), "dcHead");
            EXPECT_EQ(f->dcHead->text(), c.typed);
            // Gone on past it all the same, the save refuses it.
            msg->clear();
            typeInto(f->TxtAmount, "1200");
            f->Command8->click();
            EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", refusal}));
            EXPECT_EQ(focusName(), "dcHead");
            EXPECT_EQ(f->TxtAmount->text(), "1200");
            EXPECT_EQ(count("DayBook"), 0);
        }
        f->unload();
        settle();
    }
}
