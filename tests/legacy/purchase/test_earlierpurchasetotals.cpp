#include "earlierpurchasefixture.h"

#include "billing/billchangeframe.h"
#include "billing/billsearchframe.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"

#include <QGroupBox>

using namespace MdlKorvane;

TEST_F(EarlierPurchase, LineArithmeticInTheBoxesAndInTheStoredLine)
{
    const struct {
        const char *qty, *rate, *disc, *tax;
        const char *amt, *discAmt, *taxAmt;
        const char *shownNet;  // the line's net box: its figures to the paisa
        const char *net;       // the bill's total every line stores, in whole rupees
        const char *storedTax; // as the bill's recompute keeps it, unrounded
    } cases[] = {
        {"10", "12.5", "10", "12", "125", "12.5", "13.5", "126", "126", "13.5"},
        {"2", "10.5", "10", "12", "21", "2.1", "2.27", "21.17", "21", "2.268"},
        {"1", "100.5", "0", "0", "100.5", "0", "0", "100.5", "100", "0"}, // half to the even rupee
        {"1", "101.5", "0", "0", "101.5", "0", "0", "101.5", "102", "0"},
    };
    open("P");
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.qty, c.rate).toStdString());
        const QString docNo = QString("A-%1").arg(++n);
        header("01/04/2026", docNo, "Acme Pharma");
        line("Crocin", c.qty, c.rate, c.disc, c.tax);
        EXPECT_EQ(f->TxtAmt->text(), c.amt);
        EXPECT_EQ(f->TxtDisc_Amt->text(), c.discAmt);
        EXPECT_EQ(f->txtTaxamt->text(), c.taxAmt);
        EXPECT_EQ(f->txtnet_amt->text(), c.shownNet);
        more("N");
        f->Command8->click();
        const QString stored =
            scalar("SELECT amt || '/' || disc_amt || '/' || st_amt || '/' || net_amt || '/' || "
                   "StockQty FROM purch WHERE doc_no = ?",
                   {docNo})
                .toString();
        EXPECT_EQ(stored.toStdString(), QString("%1/%2/%3/%4/%5")
                                            .arg(c.amt, c.discAmt, c.storedTax, c.net)
                                            .arg(QString::number(10 * QString(c.qty).toDouble()))
                                            .toStdString());
    }
}

// Two lines of 50.25 (or 50.75) make a bill of 100.5 (101.5): a purchase bill carries it in whole
// rupees, half to the even rupee, a return bill exactly.
TEST_F(EarlierPurchase, PurchaseBillTotalsInWholeRupeesReturnBillTotalsExact)
{
    const struct {
        const char *mode;
        const char *rate;
        double total;
    } cases[] = {
        {"P", "50.25", 100},
        {"P", "50.75", 102},
        {"R", "50.25", 100.5},
        {"R", "50.75", 101.5},
    };
    open("P");
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.mode, c.rate).toStdString());
        reopen(c.mode);
        exec("DELETE FROM purch");
        header("01/04/2026", "T-1", "Acme Pharma");
        line("Crocin", "1", c.rate, "0", "0");
        more("Y");
        line("Crocin", "1", c.rate, "0", "0");
        more("Y");
        EXPECT_EQ(f->TxtGBillAmount->text(), QString::number(c.total));
        EXPECT_EQ(count("purch", "EntryType = ? AND abs(net_amt - ?) < 0.0001", {c.mode, c.total}), 2);
    }
}

TEST_F(EarlierPurchase, TwoSuppliersSharingABillNumberKeepTheirOwnTotals)
{
    open("P");
    bill("01/04/2026", "77", "Acme Pharma", "Crocin", "10", "10");
    bill("01/04/2026", "77", "Zeta Distributors", "Crocin", "5", "10");
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma' AND net_amt = 100"), 1);
    EXPECT_EQ(count("purch", "emp_id = 'Zeta Distributors' AND net_amt = 50"), 1);

    // A line added to one of them changes that bill's total only, also after the screen opens again.
    reopen("P");
    header("01/04/2026", "77", "Zeta Distributors");
    line("Crocin", "1", "10", "0", "0");
    more("Y");
    EXPECT_EQ(f->TxtGBillAmount->text(), "60");
    EXPECT_EQ(count("purch", "emp_id = 'Zeta Distributors' AND net_amt = 60"), 2);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma' AND net_amt = 100"), 1);
}

TEST_F(EarlierPurchase, ANewLineAfterAPickKeepsThePickedRowAndASavedPickReplacesIt)
{
    open("P");
    header("01/04/2026", "P-1", "Acme Pharma");
    line("Crocin", "1", "10", "0", "0");
    more("Y");
    line("Dolo", "2", "20", "0", "0");
    more("Y");
    const qint64 crocin = scalar("SELECT AutoNo FROM purch WHERE item_nm = 'Crocin'").toLongLong();

    // The picked line's number leaves with the line boxes: a new line is added beside it.
    emit f->VsFlex->rowPicked(1);
    EXPECT_EQ(f->TxtAutoNo->text(), QString::number(crocin));
    EXPECT_EQ(EditMode, "Y");
    key(f, Qt::Key_F12);
    EXPECT_EQ(f->TxtAutoNo->text(), "");
    EXPECT_EQ(focus(), f->Dc3Item);
    line("Paracetamol", "1", "30", "0", "0");
    more("Y");
    EXPECT_EQ(count("purch"), 3);
    EXPECT_EQ(count("purch", "AutoNo = ?", {crocin}), 1);
    EXPECT_EQ(count("purch", "net_amt = 80"), 3);

    // A picked line saved again is replaced, never doubled.
    emit f->VsFlex->rowPicked(1);
    EXPECT_EQ(f->txtqty->text(), "1");
    f->txtqty->setFocus();
    f->txtqty->selectAll();
    type(f->txtqty, "3");
    key(f, Qt::Key_F3);
    EXPECT_EQ(count("purch"), 3);
    EXPECT_EQ(count("purch", "item_nm = 'Crocin' AND qty = 3"), 1);
    EXPECT_EQ(count("purch", "net_amt = 100"), 3);
}

TEST_F(EarlierPurchase, SampleBillsShowWhatTheirLinesComeTo)
{
    open("S");
    header("03/04/2026", "S-1", "Zeta Distributors");
    line("Crocin", "1", "40", "0", "0");
    more("Y");
    EXPECT_EQ(f->TxtGBillAmount->text(), "40");
    line("Crocin", "1", "60", "0", "5");
    more("Y");
    EXPECT_EQ(f->TxtGBillAmount->text(), "103");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "3");
    line("Dolo", "1", "10", "0", "0");
    more("N");
    // Each sample line keeps its own net; the bill's is their sum.
    EXPECT_EQ(scalar("SELECT group_concat(net_amt) FROM purch").toString(), "40,63,10");
    EXPECT_EQ(f->LblRound->text(), "113");
    f->Command8->click();

    key(f, Qt::Key_F6);
    emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
    EXPECT_EQ(f->TxtGBillAmount->text(), "113");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "3");
    EXPECT_EQ(f->VsFlex->rows(), 5);
}

TEST_F(EarlierPurchase, KeysOfTheScreen)
{
    open("P");
    header("01/04/2026", "K-1", "Acme Pharma");
    line("Crocin", "1", "10", "0", "0");
    more("Y");
    line("Dolo", "2", "20", "0", "0");
    more("Y");

    // F7 asks first; No keeps the line.
    f->VsFlex->setRow(1);
    msg->clear();
    msg->answer(Msg::Answer::No);
    key(f, Qt::Key_F7);
    EXPECT_EQ(msg->texts(), QStringList{"Are you sure want to Delete"});
    EXPECT_EQ(msg->boxes.back().title, "Quarn Korvane 1.1");
    EXPECT_EQ(count("purch"), 2);
    // Ctrl+D and Yes delete it; the grid and the bill's total follow.
    f->VsFlex->setRow(1);
    msg->answer(Msg::Answer::Yes);
    key(f, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(count("purch"), 1);
    EXPECT_EQ(scalar("SELECT item_nm || '/' || net_amt FROM purch").toString(), "Dolo 650/40");
    EXPECT_EQ(f->VsFlex->rows(), 3);
    EXPECT_EQ(f->TxtGBillAmount->text(), "40");

    // Ctrl+I and F12 begin another line of the bill; F4 switches the fields off and empties nothing.
    key(f, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(focus(), f->Text1);
    key(f, Qt::Key_F12);
    EXPECT_EQ(focus(), f->Dc3Item);
    EXPECT_EQ(EditMode, "");
    key(f, Qt::Key_F4);
    EXPECT_FALSE(f->Text1->isEnabled());
    EXPECT_FALSE(f->txtdoc_no->isEnabled());
    EXPECT_EQ(f->txtdoc_no->text(), "K-1");

    // F9 and Ctrl+B open the bill change frame with the bill on the screen.
    for (const auto &[k, m] : {std::pair{Qt::Key_F9, Qt::KeyboardModifiers(Qt::NoModifier)},
                               std::pair{Qt::Key_B, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        key(f, k, m);
        ASSERT_TRUE(f->FrBillNo->isVisible());
        EXPECT_EQ(f->FrBillNo->TxtODoc_no->text(), "K-1");
        EXPECT_EQ(f->FrBillNo->TxtODt->text(), "01/04/2026");
        EXPECT_EQ(f->FrBillNo->DataList1->boundText(), "Acme Pharma");
        f->FrBillNo->Command6->click();
        EXPECT_FALSE(f->FrBillNo->isVisible());
    }

    // F1 does nothing; F2 starts an empty bill.
    msg->clear();
    key(f, Qt::Key_F1);
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(reports->jobs.size(), 0u);
    key(f, Qt::Key_F2);
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_EQ(focus(), f->List1);
}

TEST_F(EarlierPurchase, FunctionKeysActWhateverShiftCtrlOrAltIsHeld)
{
    QStringList opened;
    Screens::add("frmitemNew", [&](const OpenArgs &a) { opened << (a.modal ? "modal" : "modeless"); });
    open("P");
    const Qt::KeyboardModifiers held[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                          Qt::ControlModifier | Qt::ShiftModifier};
    int bills = 0;
    for (const Qt::KeyboardModifiers m : held) {
        SCOPED_TRACE(m.toInt());
        // F2 begins a bill; F3 saves its line and finishes it.
        key(f, Qt::Key_F2, m);
        EXPECT_EQ(focus(), f->List1);
        EXPECT_TRUE(f->txtdoc_no->isEnabled());
        header("01/04/2026", QString("M-%1").arg(++bills), "Acme Pharma");
        line("Crocin", "1", "10", "0", "0");
        f->FrameSave->hide();
        key(f->txtst_per, Qt::Key_F3, m);
        EXPECT_EQ(count("purch"), bills);
        EXPECT_TRUE(f->FrameRound->isVisible());
        f->Command8->click();

        // F12 opens a line, F4 closes the fields, F9 opens the bill change, F6 the search, F7 asks.
        key(f, Qt::Key_F12, m);
        EXPECT_EQ(focus(), f->Dc3Item);
        key(f, Qt::Key_F4, m);
        EXPECT_FALSE(f->Text1->isEnabled());
        key(f, Qt::Key_F9, m);
        EXPECT_TRUE(f->FrBillNo->isVisible());
        f->FrBillNo->Command6->click();
        key(f, Qt::Key_F6, m);
        EXPECT_TRUE(f->FrameSearch->isVisible());
        f->FrameSearch->hide();
        msg->clear();
        msg->answer(Msg::Answer::No);
        key(f, Qt::Key_F7, m);
        EXPECT_EQ(msg->texts(), QStringList{"Are you sure want to Delete"});
        // F8 waits for the item master.
        opened.clear();
        key(f, Qt::Key_F8, m);
        EXPECT_EQ(opened, QStringList{"modal"});
    }
}

TEST_F(EarlierPurchase, NewBillPutsTheFocusInTheTypeListWhereverItWas)
{
    open("P");
    key(f, Qt::Key_F2);
    ASSERT_EQ(focus(), f->List1);
    // On the form itself (leaving the Type list puts the focus in the date box).
    f->setFocus();
    key(f, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    // In a half-typed date: no date is proposed for the new bill.
    enter(f->List1);
    ASSERT_EQ(focus(), f->Txtdt);
    type(f->Txtdt, "0104");
    key(f->Txtdt, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    EXPECT_TRUE(f->Txtdt->isBlank()) << f->Txtdt->text().toStdString();
    // In the item search of a typed header.
    header("01/04/2026", "K-7", "Acme Pharma");
    f->Text1->setFocus();
    key(f->Text1, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    EXPECT_TRUE(f->Txtdt->isBlank()) << f->Txtdt->text().toStdString();
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_TRUE(msg->boxes.empty());
}
