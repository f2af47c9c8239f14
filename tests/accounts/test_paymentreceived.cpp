#include "accounts/frmpmtrecd.h"
#include "accountstest.h"
#include "core/appevents.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"

#include <QSignalSpy>

#include <vector>

class PaymentReceived : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
        for (const char *payer : {"Amit Shah", "Beena Rao", "Chetan Medicals"})
            exec("INSERT INTO masparty (emp_id) VALUES (?)", {payer});
    }
    FrmPmtRecd *open()
    {
        auto *f = FrmPmtRecd::instance();
        activate(f);
        msg->clear();
        return f;
    }
    void addPayment(const QString &iso, const QString &payer, double amount, const QString &remark)
    {
        exec("INSERT INTO payrecd (dt, emp_id, net_amt, remark) VALUES (?, ?, ?, ?)",
             {iso, payer, amount, remark});
    }
    QString payments()
    {
        return scalar("SELECT group_concat(dt || '|' || emp_id || '|' || net_amt || '|' || ifnull(remark, "
                      "'') || '|' "
                      "|| ifnull(doc_no, 'null'), ';') FROM (SELECT * FROM payrecd ORDER BY autono)")
            .toString();
    }
};

TEST_F(PaymentReceived, APaymentIsTypedFieldByFieldAndSavedFromTheRemark)
{
    auto *f = open();
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_TRUE(f->Timer1->isActive());
    f->Txtdt->setFocus();
    enter(); // an empty date becomes today
    EXPECT_EQ(f->Txtdt->text(), Dates::today());
    EXPECT_EQ(focusName(), "Dc1Party");
    // The payer list takes the focus with no payer chosen: its first Down chooses the first payer, and
    // Enter takes it.
    EXPECT_EQ(f->Dc1Party->selectedRow(), -1);
    QTest::keyClick(f->Dc1Party, Qt::Key_Down);
    enter();
    EXPECT_EQ(f->Dc1Party->boundText(), "Amit Shah");
    EXPECT_EQ(focusName(), "TxtAmt");
    // No payer chosen and none highlighted: Enter refuses.
    f->Dc1Party->setFocus();
    f->Dc1Party->setText(QString());
    enter();
    EXPECT_EQ(f->ErrorMsg->text(), "Can't be Blank.");
    EXPECT_EQ(focusName(), "Dc1Party");
    QTest::keyClicks(f->Dc1Party, "B");
    EXPECT_EQ(f->Dc1Party->boundText(), "Beena Rao");
    EXPECT_EQ(focusName(), "TxtAmt");
    EXPECT_TRUE(f->ErrorMsg->text().isEmpty());

    for (const char *refused : {"1,000", "12a", ""}) {
        f->TxtAmt->clear();
        QTest::keyClicks(f->TxtAmt, refused);
        enter();
        EXPECT_EQ(f->ErrorMsg->text(), "Please enter correct amount") << refused;
        EXPECT_EQ(focusName(), "TxtAmt");
    }
    f->TxtAmt->clear();
    QTest::keyClicks(f->TxtAmt, "-250.5"); // a refund stays allowed
    enter();
    EXPECT_EQ(focusName(), "TxtRemark");
    QTest::keyClicks(f->TxtRemark, "cheque 'returned'");
    enter();
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(payments(), Dates::toIso(QDate::currentDate()) + "|Beena Rao|-250.5|cheque 'returned'|null");
    ASSERT_EQ(f->VsFlex->rows(), 2);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 1), "Beena Rao");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 2), "-250.5");
    EXPECT_EQ(f->Txtdt->text(), "__/__/____");
    EXPECT_EQ(f->Dc1Party->selectedRow(), -1);

    // A save with the fields emptied is refused in a box.
    QTest::keyClick(f->TxtRemark, Qt::Key_F3);
    EXPECT_EQ(msg->texts(), QStringList({"Can't be Blank."}));
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(count("payrecd"), 1);
}

// The arrows move in the payer list and take no payer; Enter, or a typed letter, takes the payer the list
// shows chosen and moves on to the amount.
TEST_F(PaymentReceived, PayerListArrowsMoveAndEnterOrATypedLetterTakes)
{
    auto *f = open();
    const struct {
        std::vector<Qt::Key> moves;
        const char *typed; // then typed instead of Enter
        const char *payer;
    } cases[] = {
        {{Qt::Key_Down}, nullptr, "Amit Shah"},
        {{Qt::Key_Down, Qt::Key_Down}, nullptr, "Beena Rao"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, nullptr, "Beena Rao"},
        {{Qt::Key_Down, Qt::Key_End}, nullptr, "Chetan Medicals"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Home}, nullptr, "Amit Shah"},
        {{Qt::Key_Down}, "c", "Chetan Medicals"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payer);
        QTest::keyClick(f->Txtdt, Qt::Key_F2);
        enter(); // the date box: today, then the payer list with no payer chosen
        ASSERT_EQ(focusName(), "Dc1Party");
        ASSERT_EQ(f->Dc1Party->selectedRow(), -1);
        for (Qt::Key k : c.moves) {
            QTest::keyClick(f->Dc1Party, k);
            EXPECT_EQ(focusName(), "Dc1Party");
        }
        EXPECT_TRUE(f->ErrorMsg->text().isEmpty());
        if (c.typed)
            QTest::keyClicks(f->Dc1Party, c.typed);
        else
            enter();
        EXPECT_EQ(f->Dc1Party->boundText(), c.payer);
        EXPECT_EQ(focusName(), "TxtAmt");
    }
    // The payer taken is the one stored.
    QTest::keyClicks(f->TxtAmt, "40");
    enter();
    QTest::keyClicks(f->TxtRemark, "cash");
    enter();
    EXPECT_EQ(payments(), Dates::toIso(QDate::currentDate()) + "|Chetan Medicals|40|cash|null");
}

TEST_F(PaymentReceived, SaveRefusesAmountsThatAreNoNumber)
{
    auto *f = open();
    for (const char *refused : {"1,000", "12a", "1e3x"}) {
        msg->clear();
        f->Txtdt->setText("05/04/2024");
        f->Dc1Party->setBoundText("Amit Shah");
        f->TxtAmt->setText(refused);
        QTest::keyClick(f->Txtdt, Qt::Key_F3);
        EXPECT_EQ(msg->texts(), QStringList({"Can't be Blank."})) << refused;
        EXPECT_EQ(count("payrecd"), 0);
        EXPECT_EQ(f->TxtAmt->text(), refused);
    }
}

TEST_F(PaymentReceived, F8UpdatesTheLoadedPaymentAndAStaleSharedModeInsertsAnew)
{
    addPayment("2024-04-05", "Amit Shah", 100, "first");
    addPayment("2024-04-05", "Beena Rao", 200, "second");
    // Another screen left its edit mode set: this screen keeps its own.
    MdlKorvane::EditMode = "Y";
    auto *f = open();
    f->Txtdt->setText("06/04/2024");
    f->Dc1Party->setBoundText("Chetan Medicals");
    f->TxtAmt->setText("50");
    QTest::keyClick(f->Txtdt, Qt::Key_F3);
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(count("payrecd"), 3);
    EXPECT_EQ(count("payrecd", "emp_id = 'Chetan Medicals' AND dt = '2024-04-06'"), 1);

    // Find the fifth, load the second payment, correct it.
    QTest::keyClick(f->Txtdt, Qt::Key_F6);
    typeDate(f->MaskEdBox2, "05/04/2024");
    enter();
    ASSERT_EQ(f->VsFlex->rows(), 3);
    clickRow(f->VsFlex, findRow(f->VsFlex, "Beena Rao", 1));
    EXPECT_EQ(f->TxtRemark->text(), "second");
    QTest::keyClick(f->TxtAmt, Qt::Key_F8);
    EXPECT_EQ(f->editMode(), "Y");
    f->TxtAmt->setText("275");
    f->TxtRemark->setText("corrected");
    QTest::keyClick(f->TxtAmt, Qt::Key_F3);
    EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
    EXPECT_EQ(count("payrecd"), 3);
    EXPECT_EQ(count("payrecd", "emp_id = 'Beena Rao' AND net_amt = 275 AND remark = 'corrected'"), 1);
    EXPECT_TRUE(f->editMode().isEmpty());
    EXPECT_EQ(f->VsFlex->textMatrix(findRow(f->VsFlex, "Beena Rao", 1), 2), "275");
}

TEST_F(PaymentReceived, AnUpdateWithoutALoadedPaymentIsReportedNotPassedOver)
{
    addPayment("2024-04-05", "Amit Shah", 100, "first");
    auto *f = open();
    QTest::keyClick(f->Txtdt, Qt::Key_F8);
    f->Txtdt->setText("05/04/2024");
    f->Dc1Party->setBoundText("Amit Shah");
    f->TxtAmt->setText("900");
    QTest::keyClick(f->Txtdt, Qt::Key_F3);
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(count("ErrorDesc", "FormName = 'Payment Received'"), 1);
    EXPECT_EQ(payments(), "2024-04-05|Amit Shah|100|first|null");
    EXPECT_EQ(f->TxtAmt->text(), "900");
    EXPECT_EQ(f->editMode(), "Y");
}

TEST_F(PaymentReceived, SearchFillsFromTheFirstPaymentAndListsTheDay)
{
    addPayment("2024-04-05", "Amit Shah", 100, "first");
    addPayment("2024-04-05", "Beena Rao", 200, "second");
    auto *f = open();
    struct Case {
        const char *date;
        const char *message;
    } misses[] = {{"31/02/2024", "Enter Date."}, {"07/04/2024", "Not Found."}};
    for (const Case &c : misses) {
        msg->clear();
        QTest::keyClick(f->Txtdt, Qt::Key_F6);
        EXPECT_TRUE(f->FrameSearch->isVisible());
        EXPECT_EQ(focusName(), "MaskEdBox2");
        typeDate(f->MaskEdBox2, c.date);
        enter();
        EXPECT_FALSE(f->FrameSearch->isVisible());
        EXPECT_EQ(msg->texts(), QStringList({c.message}));
        EXPECT_EQ(msg->boxes.back().title, "Payment Received");
    }
    QTest::keyClick(f->Txtdt, Qt::Key_F6);
    QTest::keyClick(f->MaskEdBox2, Qt::Key_Escape);
    EXPECT_FALSE(f->FrameSearch->isVisible());

    msg->clear();
    QTest::keyClick(f->Txtdt, Qt::Key_F6);
    typeDate(f->MaskEdBox2, "05/04/2024");
    enter();
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(f->Txtdt->text(), "05/04/2024");
    EXPECT_EQ(f->Dc1Party->boundText(), "Amit Shah");
    EXPECT_EQ(f->TxtAmt->text(), "100");
    EXPECT_TRUE(f->TxtRemark->text().isEmpty());
    EXPECT_EQ(f->VsFlex->rows(), 3);
}

TEST_F(PaymentReceived, F7DeletesOnlyThePickedLine)
{
    addPayment("2024-04-05", "Amit Shah", 100, "first");
    addPayment("2024-04-05", "Beena Rao", 200, "second");
    auto *f = open();
    // Nothing listed, nothing picked: the question comes, nothing goes.
    QTest::keyClick(f->Txtdt, Qt::Key_F7);
    EXPECT_EQ(msg->texts(), QStringList({"Are you sure want to Delete"}));
    EXPECT_EQ(count("payrecd"), 2);

    QTest::keyClick(f->Txtdt, Qt::Key_F6);
    typeDate(f->MaskEdBox2, "05/04/2024");
    enter();
    clickRow(f->VsFlex, findRow(f->VsFlex, "Beena Rao", 1));
    msg->answer(Msg::Answer::No);
    QTest::keyClick(f->TxtAmt, Qt::Key_F7);
    EXPECT_EQ(count("payrecd"), 2);
    clickRow(f->VsFlex, findRow(f->VsFlex, "Beena Rao", 1));
    QTest::keyClick(f->TxtAmt, Qt::Key_F7);
    EXPECT_EQ(count("payrecd"), 1);
    EXPECT_EQ(count("payrecd", "emp_id = 'Beena Rao'"), 0);
    EXPECT_EQ(f->VsFlex->rows(), 2);
}

// F4 leaves the payment as it is and sets the oldest retail sale screen's buttons back to browsing.
TEST_F(PaymentReceived, F4OnlyAsksTheRetailScreenForItsBrowseButtons)
{
    auto *f = open();
    QSignalSpy asked(&AppEvents::instance(), &AppEvents::saleBrowseButtonsAsked);
    f->Txtdt->setFocus();
    QTest::keyClick(f->Txtdt, Qt::Key_F4);
    EXPECT_EQ(asked.count(), 1);
    EXPECT_TRUE(msg->texts().isEmpty());
    EXPECT_EQ(count("payrecd"), 0);
}

// A stored payment is the administrator's to correct or delete: another role's F7, F8 and an update
// left by a shared edit mode are refused with a message and the payments stay; the administrator's go.
TEST_F(PaymentReceived, AUserCannotCorrectOrDeleteAStoredPayment)
{
    addPayment("2024-04-05", "Amit Shah", 100, "first");
    addPayment("2024-04-05", "Beena Rao", 200, "second");
    const QString before = payments();
    MdlKorvane::LoginRole = "User";
    auto *f = open();
    QTest::keyClick(f->Txtdt, Qt::Key_F6);
    typeDate(f->MaskEdBox2, "05/04/2024");
    enter();
    clickRow(f->VsFlex, findRow(f->VsFlex, "Beena Rao", 1));
    QTest::keyClick(f->TxtAmt, Qt::Key_F7);
    EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved entry."}));
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(payments(), before);

    msg->clear();
    QTest::keyClick(f->TxtAmt, Qt::Key_F8);
    EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved entry."}));
    EXPECT_TRUE(f->editMode().isEmpty());

    // The correction mode set in the administrator's turn does not let the save correct it either.
    MdlKorvane::LoginRole = "Admin";
    QTest::keyClick(f->TxtAmt, Qt::Key_F8);
    ASSERT_EQ(f->editMode(), "Y");
    MdlKorvane::LoginRole = "User";
    f->TxtAmt->setText("1");
    msg->clear();
    QTest::keyClick(f->TxtAmt, Qt::Key_F3);
    EXPECT_EQ(msg->texts(), QStringList({"Only the administrator can change a saved entry."}));
    EXPECT_EQ(payments(), before);

    // A new payment is anyone's.
    QTest::keyClick(f->TxtAmt, Qt::Key_F2);
    f->Txtdt->setText("06/04/2024");
    f->Dc1Party->setBoundText("Chetan Medicals");
    f->TxtAmt->setText("50");
    msg->clear();
    QTest::keyClick(f->TxtAmt, Qt::Key_F3);
    EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
    EXPECT_EQ(count("payrecd"), 3);

    MdlKorvane::LoginRole = "Admin";
    QTest::keyClick(f->Txtdt, Qt::Key_F6);
    typeDate(f->MaskEdBox2, "05/04/2024");
    enter();
    clickRow(f->VsFlex, findRow(f->VsFlex, "Beena Rao", 1));
    QTest::keyClick(f->TxtAmt, Qt::Key_F7);
    EXPECT_EQ(count("payrecd", "emp_id = 'Beena Rao'"), 0);
}
