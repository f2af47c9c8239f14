#include "purchase/purchbillsearchframe.h"
#include "purchase/frmpurchwholesale.h"
#include "purchase/purchmoresaveframe.h"
#include "purchase/purchasescreens.h"
#include "support/korvanetest.h"

#include "core/appevents.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace MdlKorvane;

class PurchaseScreen : public KorvaneTest {
protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma'), ('Zeta Distributors')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, BarCode) VALUES "
             "('Paracetamol', '10', 25.5, 30, 35, 12, '3004', '8901'),"
             "('Dolo 650', '15', 20, 25, 28, 12, '0401', ''),"
             "('Crocin', '10', 10, 12, 14, 5, '3004', '8902')");
        Screens::clear();
        registerPurchaseScreens();
    }

    FrmPurchWholeSale *open(const QString &mode, const QString &caption, const QString &listText)
    {
        EntryMode = mode;
        Screens::open("FrmPurchWholeSale", OpenArgs{.caption = caption, .listText = listText});
        f = FrmPurchWholeSale::existing();
        activate(f);
        return f;
    }
    void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
    void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }
    void enter(QWidget *w) { key(w, Qt::Key_Return); }
    QWidget *focus() const { return QApplication::focusWidget(); }

    // Types a bill header: F2, Type list, date, number, supplier.
    void header(const QString &date, const QString &docNo, const QString &party)
    {
        key(f, Qt::Key_F2);
        enter(f->List1);
        type(f->Txtdt, date);
        enter(f->Txtdt);
        type(f->txtdoc_no, docNo);
        enter(f->txtdoc_no);
        f->TxtPartySearch->setFocus();
        f->TxtPartySearch->selectAll();
        type(f->TxtPartySearch, party);
        f->Dc1Party->setFocus();
        enter(f->Dc1Party);
    }
    // Types one line from the item search to the tax box; the "More / Save " box is then open.
    void lineEntry(const QString &item, const QString &qty, const QString &rate, const QString &disc,
                   const QString &tax, const QString &expiry = "03/27", const QString &batch = "B1")
    {
        f->Text1->setFocus();
        type(f->Text1, item);
        enter(f->Text1);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        enter(f->TxtReturninSameBill);
        type(f->txtdisc_per, disc);
        enter(f->txtdisc_per);
        type(f->txtbatch_no, batch);
        enter(f->txtbatch_no);
        type(f->TxtExpMthYear, expiry);
        enter(f->TxtExpMthYear);
        enter(f->TxtMrp);
        enter(f->txtcase);
        type(f->TxtDeal_Qty, "1");
        enter(f->TxtDeal_Qty);
        type(f->txtqty, qty);
        enter(f->txtqty);
        enter(f->TxtSRate);
        enter(f->TxtHSN);
        f->txtrate->selectAll();
        type(f->txtrate, rate);
        enter(f->txtrate);
        f->txtst_per->selectAll();
        type(f->txtst_per, tax);
        enter(f->txtst_per);
    }
    void more(const QString &answer)
    {
        ASSERT_TRUE(f->FrameSave->isVisible());
        f->FrameSave->findChild<QLineEdit *>("TxtMore")->selectAll();
        type(f->FrameSave->findChild<QLineEdit *>("TxtMore"), answer);
        enter(f->FrameSave->findChild<QLineEdit *>("TxtMore"));
    }

    FrmPurchWholeSale *f = nullptr;
};

TEST_F(PurchaseScreen, ThreeLineBillWithFreeQuantityDiscountAndGst)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    EXPECT_EQ(f->docKind(), "B");
    EXPECT_TRUE(f->List1->selectedItems().isEmpty());
    header("01/04/2026", "INV-7", "Acme Pharma");
    EXPECT_EQ(f->List1->selectedItems().value(0)->text(), "Cash");
    lineEntry("Paracetamol", "10", "25.50", "10", "12");
    EXPECT_EQ(f->TxtAmt->text(), "255");
    EXPECT_EQ(f->TxtDisc_Amt->text(), "25.5");
    EXPECT_EQ(f->txtTaxamt->text(), "27.54");
    EXPECT_EQ(f->txtnet_amt->text(), "257");
    more("y");
    EXPECT_EQ(f->txtdoc_no->text(), "INV-7"); // Y keeps the bill open
    lineEntry("Crocin", "2", "10", "0", "5");
    more("Y");
    lineEntry("Dolo", "1", "20", "0", "12");
    more("N");

    EXPECT_EQ(count("purch"), 3);
    EXPECT_EQ(scalar("SELECT StockQty FROM purch WHERE item_nm = 'Paracetamol'").toDouble(), 100);
    EXPECT_EQ(scalar("SELECT deal FROM purch WHERE item_nm = 'Paracetamol'").toDouble(), 1);
    EXPECT_EQ(scalar("SELECT expiry_dt FROM purch WHERE item_nm = 'Paracetamol'").toString(), "2027-03-28");
    EXPECT_EQ(scalar("SELECT DocType FROM purch WHERE item_nm = 'Paracetamol'").toString(), "B");
    // 257.04 + 21 + 22.4 = 300.44, whole rupees in every line
    EXPECT_EQ(count("purch", "net_amt = 300"), 3);
    EXPECT_EQ(f->txtfamt->text(), "300");
    EXPECT_TRUE(f->FrameRound->isVisible());
    EXPECT_EQ(f->LblRound->text(), "300");
    EXPECT_FALSE(f->txtdoc_no->isEnabled()); // finished: fields off

    type(f->TxtSplDisc, "10");
    enter(f->TxtSplDisc);
    type(f->TxtRound, "0.5");
    enter(f->TxtRound);
    EXPECT_FALSE(f->FrameRound->isVisible());
    EXPECT_EQ(scalar("SELECT Amt FROM PurchRound WHERE doc_no = 'INV-7' AND emp_id = 'Acme Pharma'").toDouble(), 0.5);
    EXPECT_EQ(scalar("SELECT Amt FROM PurchSplDisc WHERE doc_no = 'INV-7'").toDouble(), 10);
    EXPECT_EQ(count("PurchRound"), 1);
    EXPECT_EQ(f->LblSplDisc->text(), "10.00");
    EXPECT_EQ(f->LblRAmt->text(), ".50");
    EXPECT_EQ(f->LblBAmtAfterRound->text(), "290.50");

    key(f, Qt::Key_A, Qt::ControlModifier); // Ctrl+A keeps the labels
    EXPECT_EQ(f->LblRAmt->text(), ".50");
    key(f, Qt::Key_F2); // F2 blanks them
    EXPECT_EQ(f->LblRAmt->text(), "");
}

TEST_F(PurchaseScreen, ChallanReturnAndSampleKinds)
{
    open("P", "Purchase Challan Entry", "Purchase Challan Entry");
    EXPECT_EQ(f->docKind(), "C");
    header("01/04/2026", "CH-1", "Acme Pharma");
    lineEntry("Paracetamol", "1", "10", "0", "12");
    more("N");
    EXPECT_EQ(scalar("SELECT DocType || EntryType FROM purch").toString(), "CP");

    // A return while the screen is open takes the new kind and drops the bill on screen.
    open("R", "Purchase Return Entry", "");
    EXPECT_EQ(f->entryKind(), "R");
    ASSERT_EQ(f->List1->count(), 1);
    EXPECT_EQ(f->List1->selectedItems().value(0)->text(), "Return");
    header("02/04/2026", "RT-1", "Acme Pharma");
    f->TxtReturninSameBill->setText("");
    lineEntry("Paracetamol", "2", "10", "0", "12");
    more("N");
    EXPECT_EQ(scalar("SELECT EntryType || DocType || type FROM purch WHERE doc_no = 'RT-1'").toString(), "RBReturn");

    open("S", "Sample Entry", "Sample");
    EXPECT_EQ(f->entryKind(), "S");
    header("03/04/2026", "S-1", "Zeta Distributors");
    lineEntry("Crocin", "1", "40", "0", "0");
    more("Y");
    lineEntry("Crocin", "1", "60", "0", "0");
    more("N");
    EXPECT_EQ(scalar("SELECT group_concat(net_amt) FROM purch WHERE EntryType = 'S'").toString(), "40,60")
        << msg->texts().join("|").toStdString();
    EXPECT_EQ(f->LblRound->text(), "100");
}

TEST_F(PurchaseScreen, ReturnLineInsideABillIsNegativeAndKeepsItsTax)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "INV-9", "Acme Pharma");
    type(f->TxtReturninSameBill, "r");
    lineEntry("Crocin", "5", "10", "0", "0");
    EXPECT_EQ(f->txtqty->text(), "-5");
    EXPECT_EQ(f->TxtAmt->text(), "-50");
    more("N");
    EXPECT_EQ(scalar("SELECT qty FROM purch").toDouble(), -5);
    EXPECT_EQ(scalar("SELECT amt FROM purch").toDouble(), -50);
    EXPECT_EQ(f->TxtReturninSameBill->text(), "R"); // the flag stays for the next lines
}

TEST_F(PurchaseScreen, ExpiryTypedAsMonthAndYear)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    struct Case {
        const char *typed, *stored;
    } cases[] = {{"03/27", "2027-03-28"}, {"03/2027", "2027-03-28"}, {"", "2059-01-01"}, {"13/2027", "2059-01-01"}};
    int n = 0;
    for (const auto &c : cases) {
        header("01/04/2026", QString("E-%1").arg(++n), "Acme Pharma");
        lineEntry("Crocin", "1", "10", "0", "5", c.typed);
        more("N");
        EXPECT_EQ(scalar("SELECT expiry_dt FROM purch WHERE doc_no = ?", {QString("E-%1").arg(n)}).toString(), c.stored)
            << c.typed;
        f->FrameRound->hide();
    }
}

TEST_F(PurchaseScreen, DuplicateBillWarningAndMasterQuestions)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "D-1", "Acme Pharma");
    lineEntry("Paracetamol", "1", "25.5", "0", "12");
    more("N");
    msg->clear();
    header("01/04/2026", "D-1", "Acme Pharma");
    EXPECT_TRUE(msg->saw("Duplicate Bill."));
    EXPECT_EQ(msg->boxes.back().title, "Whole Sale Purchase");
    msg->clear();
    header("01/04/2026", "D-1", "Zeta Distributors"); // another supplier's bill of the same number
    EXPECT_FALSE(msg->saw("Duplicate Bill."));

    // A changed rate asks once; Yes writes the master. A changed HSN is kept as text.
    msg->clear();
    msg->answer(Msg::Answer::Yes);
    f->TxtHSN->setText("");
    lineEntry("Dolo", "1", "22", "0", "12");
    EXPECT_EQ(msg->texts().count("Rate has been changed? Do you want to update master also?"), 1);
    EXPECT_EQ(scalar("SELECT p_rate FROM item WHERE item_nm = 'Dolo 650'").toDouble(), 22);
    more("N");

    msg->clear();
    header("02/04/2026", "D-2", "Acme Pharma");
    f->Text1->setFocus();
    type(f->Text1, "Crocin");
    enter(f->Text1);
    enter(f->TxtReturninSameBill);
    f->TxtHSN->setFocus();
    f->TxtHSN->setText("0401");
    msg->answer(Msg::Answer::Yes);
    enter(f->TxtHSN);
    EXPECT_EQ(scalar("SELECT HSN FROM item WHERE item_nm = 'Crocin'").toString(), "0401");
    EXPECT_EQ(msg->texts().count("HSN has been changed? Do you want to update master also?"), 1);
}

TEST_F(PurchaseScreen, SearchReloadLineEditAndDelete)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "77", "Acme Pharma");
    lineEntry("Paracetamol", "10", "25.50", "10", "12");
    more("Y");
    lineEntry("Crocin", "1", "10", "0", "0");
    more("N");
    header("01/04/2026", "77", "Zeta Distributors");
    lineEntry("Crocin", "3", "10", "0", "0");
    more("N");
    f->FrameRound->hide();

    key(f, Qt::Key_F6);
    auto *search = f->FrameSearch->findChild<FlexGrid *>("VsSearch");
    ASSERT_TRUE(f->FrameSearch->isVisible());
    ASSERT_EQ(search->rows(), 3);
    EXPECT_EQ(search->textMatrix(1, 2), "Acme Pharma");
    emit search->rowDoubleClicked(1);
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->txtdoc_no->text(), "77");
    EXPECT_EQ(f->Dc1Party->boundText(), "Acme Pharma");
    EXPECT_EQ(f->TxtGBillAmount->text(), "267");
    EXPECT_EQ(f->VsFlex->rows(), 4); // headings, two lines, the total row
    EXPECT_EQ(f->VsFlex->textMatrix(1, 15), "257");
    EXPECT_EQ(EditMode, "Y");

    // Pick the Crocin line, change its quantity, save: the line is replaced, not doubled.
    emit f->VsFlex->rowPicked(2);
    EXPECT_EQ(f->txtqty->text(), "1");
    emit f->VsFlex->rowDoubleClicked(2);
    EXPECT_TRUE(f->txtqty->isEnabled());
    f->txtqty->setText("4");
    key(f, Qt::Key_F3);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma'"), 2);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma' AND net_amt = 297"), 2);
    EXPECT_EQ(count("purch", "emp_id = 'Zeta Distributors' AND net_amt = 30"), 1);
    f->FrameRound->hide();

    // Delete a line of the reloaded bill.
    key(f, Qt::Key_F6);
    emit search->rowDoubleClicked(1);
    f->VsFlex->setRow(1);
    msg->answer(Msg::Answer::Yes);
    key(f, Qt::Key_F7);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma'"), 1);
    EXPECT_EQ(scalar("SELECT net_amt FROM purch WHERE emp_id = 'Acme Pharma'").toDouble(), 40);
}

TEST_F(PurchaseScreen, PurchBillChangeFrame)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "50", "Acme Pharma");
    lineEntry("Crocin", "1", "10", "0", "0");
    more("N");
    f->FrameRound->hide();
    key(f, Qt::Key_F6);
    emit f->FrameSearch->findChild<FlexGrid *>("VsSearch")->rowDoubleClicked(1);

    key(f, Qt::Key_F9);
    auto *frame = f->findChild<QGroupBox *>("FrBillNo");
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->findChild<QLineEdit *>("TxtODoc_no")->text(), "50");
    EXPECT_EQ(frame->findChild<DataList *>("DataList1")->boundText(), "Acme Pharma");
    EXPECT_EQ(focus(), frame->findChild<QWidget *>("TxtNDt"));

    // An empty new number is refused and nothing is written.
    msg->answer(Msg::Answer::Yes);
    frame->findChild<QPushButton *>("Command7")->click();
    EXPECT_EQ(count("purch", "doc_no = '50'"), 1);
    EXPECT_TRUE(frame->isVisible());

    frame->findChild<QLineEdit *>("TxtNDoc_no")->setText("51");
    static_cast<MaskedBox *>(frame->findChild<QLineEdit *>("TxtNDt"))->setText("05/04/2026");
    frame->findChild<DataList *>("DataList1")->setBoundText("Zeta Distributors");
    msg->answer(Msg::Answer::Yes);
    frame->findChild<QPushButton *>("Command7")->click();
    EXPECT_TRUE(msg->saw("Data changed."));
    EXPECT_EQ(count("purch", "doc_no = '51' AND dt = '2026-04-05' AND emp_id = 'Zeta Distributors'"), 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(f->txtdoc_no->isEnabled());
}

TEST_F(PurchaseScreen, ItemMasterHandsTheSavedNameBackAndBarcodeFillsTheLine)
{
    QStringList opened;
    Screens::add("frmitemNew", [&](const OpenArgs &a) { opened << (a.modal ? "modal" : "modeless"); });
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "I-1", "Acme Pharma");
    key(f, Qt::Key_F8);
    key(f, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(opened, (QStringList{"modal", "modeless"}));
    EXPECT_EQ(ItemMasterCaller, "Purch");
    exec("INSERT INTO item (item_nm, pack) VALUES ('Dolo 500', '10')");
    emit AppEvents::instance().itemSavedForPurchase("Dolo 500");
    EXPECT_EQ(f->Text1->text(), "Dolo 500");
    EXPECT_EQ(f->Dc3Item->boundText(), "Dolo 500"); // chosen although "Dolo 500" sorts before "Dolo 650"

    f->TxtBarCode->setFocus();
    type(f->TxtBarCode, "8902");
    EXPECT_EQ(f->Dc3Item->boundText(), "Crocin");
    EXPECT_EQ(f->txtrate->text(), "10");
    EXPECT_EQ(focus(), f->txtdisc_per);
}
