#include "earlierpurchasefixture.h"

#include "billing/billchangeframe.h"
#include "billing/billsearchframe.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"

#include <QGroupBox>
#include <QPushButton>

using namespace MdlKorvane;

// Paracetamol's master: p_rate 25.5, s_rate 30, MRP 35, vat_per 12, HSN 3004.
TEST_F(EarlierPurchase, ChangedValuesOfferToUpdateTheMedicineMaster)
{
    const struct {
        const char *box;
        const char *typed;
        const char *question;
        std::optional<Msg::Answer> answer; // none: Enter, the box's default
        const char *master; // the item's MRP, p_rate, vat_per and HSN after the answer
        double saleRate;
    } cases[] = {
        {"TxtMrp", "120", "MRP has been changed? Do you want to update master also?", Msg::Answer::Yes,
         "120/25.5/12/3004", 107.142857},
        {"TxtSRate", "32", "Sale Rate has been changed? Do you want to update master also?", Msg::Answer::Yes,
         "35/25.5/12/3004", 32},
        {"TxtHSN", "30049099", "HSN has been changed? Do you want to update master also?", Msg::Answer::Yes,
         "35/25.5/12/30049099", 30},
        {"txtrate", "26", "Rate has been changed? Do you want to update master also?", Msg::Answer::Yes,
         "35/26/12/3004", 30},
        {"txtst_per", "18", "Tax has been changed? Do you want to update master also?", Msg::Answer::Yes,
         "35/25.5/18/3004", 30},
        {"TxtMrp", "40", "MRP has been changed? Do you want to update master also?", Msg::Answer::No,
         "35/25.5/12/3004", 30},
        {"txtrate", "0", nullptr, std::nullopt, "35/25.5/12/3004", 30}, // a rate of 0 never asks
        // Enter answers No: a stray Enter never writes the master.
        {"TxtMrp", "3", "MRP has been changed? Do you want to update master also?", std::nullopt,
         "35/25.5/12/3004", 30},
        {"TxtSRate", "4", "Sale Rate has been changed? Do you want to update master also?", std::nullopt,
         "35/25.5/12/3004", 30},
        {"TxtHSN", "3006", "HSN has been changed? Do you want to update master also?", std::nullopt,
         "35/25.5/12/3004", 30},
        {"txtrate", "5", "Rate has been changed? Do you want to update master also?", std::nullopt,
         "35/25.5/12/3004", 30},
        {"txtst_per", "5", "Tax has been changed? Do you want to update master also?", std::nullopt,
         "35/25.5/12/3004", 30},
    };
    const QString master =
        "SELECT MRP || '/' || p_rate || '/' || vat_per || '/' || HSN FROM item WHERE item_nm = 'Paracetamol'";
    open("P");
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.box, c.typed).toStdString());
        exec("UPDATE item SET MRP = 35, s_rate = 30, p_rate = 25.5, vat_per = 12, HSN = '3004' "
             "WHERE item_nm = 'Paracetamol'");
        header("01/04/2026", "Q-1", "Acme Pharma");
        f->Text1->setFocus();
        type(f->Text1, "Para");
        enter(f->Text1);
        f->txtqty->setText("1");
        auto *box = f->findChild<QLineEdit *>(c.box);
        box->setFocus();
        box->selectAll();
        type(box, c.typed);
        msg->clear();
        if (c.answer) msg->answer(*c.answer); // else unscripted: answered as Enter answers it
        enter(box);
        EXPECT_EQ(msg->texts().count(c.question), c.question ? 1 : 0) << msg->texts().join("|").toStdString();
        if (c.question) EXPECT_EQ(msg->boxes.front().title, "--");
        if (c.question) EXPECT_EQ(msg->boxes.front().buttons, Msg::Buttons::YesNoDefaultNo);
        EXPECT_EQ(scalar(master).toString().toStdString(), c.master);
        EXPECT_NEAR(scalar("SELECT s_rate FROM item WHERE item_nm = 'Paracetamol'").toDouble(), c.saleRate,
                    1e-6);
        f->FrameSave->hide();
    }
}

TEST_F(EarlierPurchase, SaleRateAboveTheMrpIsRefused)
{
    const struct {
        const char *mrp, *saleRate;
        bool refused;
    } cases[] = {{"50", "60", true}, {"50", "50", false}, {"", "60", false}};
    open("P");
    header("01/04/2026", "Q-2", "Acme Pharma");
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.mrp, c.saleRate).toStdString());
        f->TxtMrp->setText(c.mrp);
        f->TxtSRate->setFocus();
        f->TxtSRate->selectAll();
        type(f->TxtSRate, c.saleRate);
        msg->clear();
        msg->answer(Msg::Answer::No);
        f->TxtHSN->setFocus();
        EXPECT_EQ(msg->saw("Sale rate is greater then MRP. Please enter correct sale rate."), c.refused);
        EXPECT_EQ(f->TxtSRate->text(), c.refused ? "0" : c.saleRate);
    }
}

TEST_F(EarlierPurchase, RoundOffOfAFinishedBillIsStoredAloneAndReplacedByTheNext)
{
    open("P");
    header("01/04/2026", "R-1", "Acme Pharma");
    line("Crocin", "100", "10", "0", "0");
    more("N");
    ASSERT_TRUE(f->FrameRound->isVisible());
    EXPECT_EQ(f->LblRound->text(), "1000");
    EXPECT_EQ(focus(), f->TxtRound);
    f->TxtRound->selectAll();
    type(f->TxtRound, "-0.4");
    enter(f->TxtRound);
    EXPECT_FALSE(f->FrameRound->isVisible());
    EXPECT_EQ(scalar("SELECT doc_no || '/' || Dt || '/' || emp_id || '/' || Amt FROM PurchRound").toString(),
              "R-1/2026-04-01/Acme Pharma/-0.4");
    EXPECT_EQ(count("PurchSplDisc"), 0); // this screen gives no special discount
    EXPECT_EQ(f->LblRAmt->text(), "-.40");
    EXPECT_EQ(f->LblBAmtAfterRound->text(), "999.60");

    // The same bill finished again: Escape stores the new round-off in place of the old one.
    exec("INSERT INTO PurchSplDisc (doc_no, Dt, emp_id, Amt) VALUES ('R-1', '2026-04-01', 'Acme Pharma', 7)");
    key(f, Qt::Key_F6);
    emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
    emit f->VsFlex->rowPicked(1);
    emit f->VsFlex->rowDoubleClicked(1);
    key(f, Qt::Key_F3);
    ASSERT_TRUE(f->FrameRound->isVisible());
    f->TxtRound->selectAll();
    type(f->TxtRound, "0.6");
    key(f->TxtRound, Qt::Key_Escape);
    EXPECT_FALSE(f->FrameRound->isVisible());
    EXPECT_EQ(count("PurchRound"), 1);
    EXPECT_EQ(scalar("SELECT Amt FROM PurchRound").toDouble(), 0.6);
    EXPECT_EQ(scalar("SELECT Amt FROM PurchSplDisc").toDouble(), 7); // left as the live screen gave it
    EXPECT_EQ(f->LblBAmtAfterRound->text(), "1000.60");

    // X closes the frame and stores nothing.
    bill("02/04/2026", "R-2", "Acme Pharma", "Crocin", "1", "10");
    EXPECT_FALSE(f->FrameRound->isVisible());
    EXPECT_EQ(count("PurchRound"), 1);
    EXPECT_EQ(f->LblRAmt->text(), ".60");
}

TEST_F(EarlierPurchase, AReturnLineInsideTheBillIsNegativeWithoutTaxAndTheMarkStays)
{
    open("P");
    header("01/04/2026", "RB-1", "Acme Pharma");
    line("Crocin", "10", "100", "0", "0");
    more("Y");
    // Paracetamol carries 12 % tax; the return mark empties it.
    line("Paracetamol", "5", "10", "0", "", "r");
    EXPECT_EQ(f->TxtReturninSameBill->text(), "R");
    EXPECT_EQ(f->txtqty->text(), "-5");
    EXPECT_EQ(f->txtst_per->text(), "0");
    EXPECT_EQ(f->TxtAmt->text(), "-50");
    more("Y");
    EXPECT_EQ(
        scalar("SELECT qty || '/' || amt || '/' || st_per || '/' || st_amt || '/' || EntryType FROM purch "
               "WHERE item_nm = 'Paracetamol'")
            .toString(),
        "-5/-50/0/0/P");
    EXPECT_EQ(count("purch", "net_amt = 950"), 2);

    // The next line is a return too until the mark is deleted; Backspace only moves on.
    EXPECT_EQ(f->TxtReturninSameBill->text(), "R");
    f->TxtReturninSameBill->setFocus();
    key(f->TxtReturninSameBill, Qt::Key_Backspace);
    EXPECT_EQ(focus(), f->txtdisc_per);
    EXPECT_EQ(f->TxtReturninSameBill->text(), "R");
    line("Crocin", "1", "10", "0", "0");
    more("Y");
    EXPECT_EQ(count("purch", "item_nm = 'Crocin' AND qty = -1"), 1);
    f->TxtReturninSameBill->setFocus();
    key(f->TxtReturninSameBill, Qt::Key_Delete);
    EXPECT_EQ(f->TxtReturninSameBill->text(), "");
    line("Crocin", "2", "10", "0", "0");
    more("N");
    EXPECT_EQ(count("purch", "item_nm = 'Crocin' AND qty = 2"), 1);
    EXPECT_EQ(count("purch", "net_amt = 960"), 4); // 1000 - 50 - 10 + 20
}

TEST_F(EarlierPurchase, BillChangeCarriesTheRoundOffRowAndSaysWhenNothingMatched)
{
    open("P");
    header("01/04/2026", "60", "Acme Pharma");
    line("Crocin", "1", "10", "0", "0");
    more("N");
    f->TxtRound->selectAll();
    type(f->TxtRound, "0.5");
    enter(f->TxtRound);
    bill("01/04/2026", "60", "Zeta Distributors", "Crocin", "2", "10");

    key(f, Qt::Key_F9);
    BillChangeFrame *frame = f->FrBillNo;
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(focus(), frame->TxtODt);
    type(frame->TxtODt, "01042026");
    frame->TxtODoc_no->setFocus();
    type(frame->TxtODoc_no, "99");
    msg->clear();
    enter(frame->TxtODoc_no);
    EXPECT_EQ(msg->texts(), QStringList{"Invalid bill no and date please check."});
    frame->TxtNDoc_no->setFocus();
    type(frame->TxtNDoc_no, "61");
    frame->TxtNDt->setFocus();
    type(frame->TxtNDt, "05042026");
    frame->DataList1->setBoundText("Acme Pharma");
    const QString rows =
        "SELECT group_concat(doc_no || '/' || dt || '/' || emp_id, ',') FROM "
        "(SELECT doc_no, dt, emp_id FROM purch UNION ALL SELECT doc_no, Dt, emp_id FROM PurchRound "
        "ORDER BY 1, 3)";
    const QString before = scalar(rows).toString();
    msg->clear();
    msg->answer(Msg::Answer::Yes);
    frame->Command7->click();
    EXPECT_EQ(msg->last(), "Invalid bill no and date please check.");
    EXPECT_FALSE(msg->saw("Data changed."));
    EXPECT_EQ(scalar(rows).toString(), before);

    // The Acme bill moves with its round-off row; the Zeta bill of that number stays.
    frame->TxtODoc_no->setFocus();
    frame->TxtODoc_no->selectAll();
    type(frame->TxtODoc_no, "60");
    enter(frame->TxtODoc_no);
    frame->DataList1->setBoundText("Acme Pharma");
    msg->clear();
    msg->answer(Msg::Answer::Yes);
    frame->Command7->click();
    EXPECT_TRUE(msg->saw("Data changed."));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(count("purch", "doc_no = '61' AND dt = '2026-04-05' AND emp_id = 'Acme Pharma'"), 1);
    EXPECT_EQ(
        count("PurchRound", "doc_no = '61' AND Dt = '2026-04-05' AND emp_id = 'Acme Pharma' AND Amt = 0.5"),
        1);
    EXPECT_EQ(count("PurchRound"), 1);
    EXPECT_EQ(count("purch", "doc_no = '60' AND emp_id = 'Zeta Distributors'"), 1);
    EXPECT_FALSE(f->txtdoc_no->isEnabled());
    EXPECT_EQ(f->txtdoc_no->text(), "");
}
