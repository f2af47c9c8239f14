#include "billing/batchcheck.h"
#include "billing/billchangeframe.h"
#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "billing/discountcheck.h"
#include "billing/frmpurchwholesale.h"
#include "billing/moresaveframe.h"
#include "billing/stockmovements.h"
#include "masters/frmitemnew.h"
#include "masters/registermasters.h"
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
#include <QTextDocumentFragment>
#include <QTimer>

#include <functional>

using namespace MdlKorvane;

// Every shown cell of a grid can be read whole: no date or amount is cut by its column.
void expectCellsReadable(const FlexGrid *grid)
{
    for (int c = 0; c < grid->cols(); ++c) {
        if (grid->colHidden(c)) continue;
        for (int r = 0; r < grid->rows(); ++r) {
            const QString text = grid->textMatrix(r, c);
            EXPECT_LT(grid->fontMetrics().horizontalAdvance(text), grid->columnWidth(c))
                << grid->objectName().toStdString() << " row " << r << ": " << text.toStdString();
        }
    }
}

class PurchaseScreen : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        LoginRole = "Admin";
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

    // Every row of the medicine list, as shown.
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < f->Dc3Item->listCount(); ++r)
            out << f->Dc3Item->listText(r);
        return out;
    }

    FrmPurchWholeSale *f = nullptr;
};

TEST_F(PurchaseScreen, ThreeLineBillWithFreeQuantityDiscountAndGst)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    EXPECT_EQ(f->docKind(), "B");
    // The opener's text is no type: the list holds the type an empty list becomes, the row Enter picks,
    // and with the focus in it shows that type chosen.
    ASSERT_EQ(focus(), f->List1);
    ASSERT_EQ(f->List1->selectedItems().size(), 1);
    EXPECT_EQ(f->List1->selectedItems()[0], f->List1->currentItem());
    EXPECT_EQ(f->List1->currentItem()->text(), "Cash");
    header("01/04/2026", "INV-7", "Acme Pharma");
    EXPECT_EQ(f->List1->selectedItems().value(0)->text(), "Cash");
    lineEntry("Paracetamol", "10", "25.50", "10", "12");
    EXPECT_EQ(f->TxtAmt->text(), "255");
    EXPECT_EQ(f->TxtDisc_Amt->text(), "25.5");
    EXPECT_EQ(f->txtTaxamt->text(), "27.54");
    EXPECT_EQ(f->txtnet_amt->text(), "257.04");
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
    EXPECT_EQ(
        scalar("SELECT Amt FROM PurchRound WHERE doc_no = 'INV-7' AND emp_id = 'Acme Pharma'").toDouble(),
        0.5);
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

    // A return while the screen is open takes the new kind and drops the bill on screen: no line of the
    // return is saved as a purchase, nor into the challan left open.
    header("01/04/2026", "CH-2", "Acme Pharma");
    lineEntry("Paracetamol", "1", "10", "0", "12");
    more("Y");
    open("R", "Purchase Return Entry", "");
    EXPECT_EQ(f->entryKind(), "R");
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_FALSE(f->Text1->isEnabled());
    ASSERT_EQ(f->List1->count(), 1);
    EXPECT_EQ(f->List1->selectedItems().value(0)->text(), "Return");
    header("02/04/2026", "RT-1", "Acme Pharma");
    f->TxtReturninSameBill->setText("");
    lineEntry("Paracetamol", "2", "10", "0", "12");
    more("N");
    EXPECT_EQ(scalar("SELECT EntryType || DocType || type FROM purch WHERE doc_no = 'RT-1'").toString(),
              "RBReturn");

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

// A purchase return of a medicine kept in batches names the batch it sends back: a blank batch is refused
// with the focus in the batch box, and the strips then leave that batch's stock.
TEST_F(PurchaseScreen, ReturnWithoutABatchOfAMedicineInBatchesIsRefused)
{
    exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, expiry_dt, dt, EntryType) "
         "VALUES ('Paracetamol', 'B1', 10, '10', 35, '2027-03-28', '2026-01-01', 'P')");
    open("R", "Purchase Return Entry", "");
    header("02/04/2026", "RT-1", "Acme Pharma");
    lineEntry("Paracetamol", "2", "10", "0", "12", "", "");
    more("N");
    EXPECT_EQ(msg->last(), "Batch no can't be blank.");
    EXPECT_EQ(count("purch", "EntryType = 'R'"), 0);
    ASSERT_EQ(focus(), f->txtbatch_no);

    // The batch typed, the line goes on to the More / Save box again and is stored with it.
    type(f->txtbatch_no, "B1");
    enter(f->txtbatch_no);
    enter(f->TxtExpMthYear);
    enter(f->TxtMrp);
    enter(f->txtcase);
    enter(f->TxtDeal_Qty);
    enter(f->txtqty);
    enter(f->TxtSRate);
    enter(f->TxtHSN);
    enter(f->txtrate);
    enter(f->txtst_per);
    more("Y");
    EXPECT_EQ(scalar("SELECT batch_no || ' ' || qty FROM purch WHERE EntryType = 'R'").toString(), "B1 2");
    // 100 bought; two strips of ten and the free one sent back.
    EXPECT_EQ(StockMovements::ofBatch("Paracetamol", "B1").toDouble(), 70);

    // A medicine the shop holds in no batch is returned without one.
    msg->clear();
    lineEntry("Crocin", "1", "10", "0", "5", "", "");
    more("N");
    EXPECT_FALSE(msg->saw("Batch no can't be blank."));
    EXPECT_EQ(count("purch", "EntryType = 'R' AND item_nm = 'Crocin' AND batch_no = ''"), 1);
}

TEST_F(PurchaseScreen, ExpiryTypedAsMonthAndYear)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    struct Case {
        const char *typed, *stored;
    } cases[] = {
        {"03/27", "2027-03-28"}, {"03/2027", "2027-03-28"}, {"", "2059-01-01"}, {"13/2027", "2059-01-01"}};
    int n = 0;
    for (const auto &c : cases) {
        header("01/04/2026", QString("E-%1").arg(++n), "Acme Pharma");
        lineEntry("Crocin", "1", "10", "0", "5", c.typed);
        more("N");
        EXPECT_EQ(scalar("SELECT expiry_dt FROM purch WHERE doc_no = ?", {QString("E-%1").arg(n)}).toString(),
                  c.stored)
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

    // A changed rate asks once; Yes writes the master. A changed HSN is kept as text. Batch B1 is
    // Paracetamol's, so the batch question comes first: both are answered Yes.
    msg->clear();
    msg->answer(Msg::Answer::Yes); // move batch B1
    msg->answer(Msg::Answer::Yes); // update the master's rate
    f->TxtHSN->setText("");
    lineEntry("Dolo", "1", "22", "0", "12");
    EXPECT_EQ(msg->texts().value(0), "Batch no already used in other medicine. Sure to move with batchno?");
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
    EXPECT_EQ(search->textMatrix(2, 2), "Acme Pharma"); // same date and number: by supplier, newest first
    emit search->rowDoubleClicked(2);
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->txtdoc_no->text(), "77");
    EXPECT_EQ(f->Dc1Party->boundText(), "Acme Pharma");
    EXPECT_EQ(f->TxtGBillAmount->text(), "267");
    EXPECT_EQ(f->VsFlex->rows(), 5); // headings, two lines, the round-off, the total row
    EXPECT_EQ(f->VsFlex->textMatrix(1, 15), "257.04");
    EXPECT_EQ(f->VsFlex->textMatrix(3, 15), "-0.04");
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
    emit search->rowDoubleClicked(2);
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
    // The bill is off the screen: header, lines and totals.
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_EQ(f->Dc1Party->boundText(), "");
    EXPECT_EQ(f->VsFlex->rows(), 1);
    for (QLineEdit *total : {f->TxtGBillAmount, f->TxtGDisc, f->TxtGTaxAmount})
        EXPECT_EQ(total->text(), "") << total->objectName().toStdString();
}

// A supplier's bill moved onto the number and date of another bill of the same supplier would merge
// the two: refused, the frame stays open and no line or round-off row moves. Another supplier may
// carry the same number and date.
TEST_F(PurchaseScreen, BillChangeTypedOntoAnotherBillOfTheSupplierIsRefused)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    for (const char *no : {"60", "61"}) {
        header("01/04/2026", no, "Acme Pharma");
        lineEntry("Crocin", "1", "10", "0", "0");
        more("N");
        enter(f->TxtSplDisc);
        enter(f->TxtRound);
    }
    const QString rows =
        "SELECT group_concat(doc_no || '/' || dt || '/' || emp_id, ',') FROM "
        "(SELECT doc_no, dt, emp_id FROM purch UNION ALL SELECT doc_no, Dt, emp_id FROM PurchRound "
        "ORDER BY 1, 3)";
    const QString before = scalar(rows).toString();
    ASSERT_EQ(count("PurchRound", "doc_no = '60'"), 1);

    key(f, Qt::Key_F9);
    auto *frame = f->FrBillNo;
    ASSERT_TRUE(frame->isVisible());
    ASSERT_EQ(focus(), frame->TxtODt);
    type(frame->TxtODt, "01042026");
    frame->TxtODoc_no->setFocus();
    type(frame->TxtODoc_no, "60");
    enter(frame->TxtODoc_no);
    EXPECT_EQ(frame->DataList1->boundText(), "Acme Pharma");
    frame->TxtNDoc_no->setFocus();
    type(frame->TxtNDoc_no, "61");
    frame->TxtNDt->setFocus();
    type(frame->TxtNDt, "01042026");

    const struct {
        const char *party;
        const char *said;
        bool open;
    } cases[] = {
        {"Acme Pharma", "Another bill has this bill no and date. Nothing changed.", true},
        {"Zeta Distributors", "Data changed.", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.party);
        frame->DataList1->setBoundText(c.party);
        msg->clear();
        msg->answer(Msg::Answer::Yes);
        frame->Command7->click();
        EXPECT_EQ(msg->last(), c.said);
        EXPECT_EQ(frame->isVisible(), c.open);
        if (c.open) EXPECT_EQ(scalar(rows).toString(), before);
    }
    EXPECT_EQ(count("purch", "doc_no = '61' AND emp_id = 'Zeta Distributors'"), 1);
    EXPECT_EQ(count("PurchRound", "doc_no = '61' AND emp_id = 'Zeta Distributors'"), 1);
    EXPECT_EQ(count("purch", "doc_no = '61' AND emp_id = 'Acme Pharma'"), 1);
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
    EXPECT_EQ(ItemMasterCaller, ItemMasterCall::Purchase);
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

// F8 waits for the item master. However it closes (a medicine saved and no more wanted, or F5 without a
// save), the focus is back in the item search, and the bill keeps the type the operator chose: the Enter
// that follows goes to the search, never to the Type list.
TEST_F(PurchaseScreen, ItemMasterClosedPutsTheFocusInTheItemSearchAndKeepsTheType)
{
    registerMastersScreens();
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    const struct {
        const char *bill;
        bool saves; // a new medicine saved, else the master closed with F5
        const char *item;
    } cases[] = {{"PB-3", true, "PANTOP 40"}, {"PB-4", false, "Crocin"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bill);
        key(focus() ? focus() : f, Qt::Key_F2);
        ASSERT_EQ(focus(), f->List1);
        key(f->List1, Qt::Key_Down);
        ASSERT_EQ(f->List1->selectedItems().value(0)->text(), "Credit");
        enter(f->List1);
        type(f->Txtdt, "01/04/2026");
        enter(f->Txtdt);
        type(f->txtdoc_no, c.bill);
        enter(f->txtdoc_no);
        type(f->TxtPartySearch, "Acme");
        enter(f->TxtPartySearch);
        enter(f->Dc1Party);
        ASSERT_EQ(f->Dc1Party->boundText(), "Acme Pharma");
        key(focus(), Qt::Key_Tab);

        // The master is driven while the purchase screen waits for it; should it stay up, it is closed.
        bool drove = false;
        QTimer::singleShot(0, [&] {
            auto *m = frmitemNew::existing();
            if (!m || !m->isVisible()) return;
            drove = true;
            if (c.saves) {
                m->txtitem_nm->setFocus(Qt::MouseFocusReason);
                type(m->txtitem_nm, c.item);
                m->txtpack->setFocus(Qt::MouseFocusReason);
                type(m->txtpack, "10");
                msg->answer(Msg::Answer::Yes); // save
                msg->answer(Msg::Answer::No);  // no more medicines
                QTest::keyClick(m->txtitem_nm, Qt::Key_F3);
            } else {
                QTest::keyClick(m->txtitem_nm, Qt::Key_F5);
            }
        });
        bool forced = false;
        QTimer::singleShot(3000, [&forced] {
            if (auto *m = frmitemNew::existing(); m && m->isVisible()) {
                forced = true;
                m->close();
            }
        });
        key(focus(), Qt::Key_F8);
        ASSERT_TRUE(drove);
        EXPECT_FALSE(forced);
        EXPECT_FALSE(frmitemNew::existing() && frmitemNew::existing()->isVisible());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), f);
        ASSERT_EQ(focus(), f->Text1);
        EXPECT_EQ(f->List1->selectedItems().value(0)->text(), "Credit");
        if (c.saves) EXPECT_EQ(f->Text1->text(), c.item);

        // The line is typed on from the search the focus is in.
        if (!c.saves) type(focus(), c.item);
        QWidget *search = focus();
        enter(search);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        EXPECT_EQ(f->Dc3Item->boundText(), c.item);
        EXPECT_EQ(f->List1->selectedItems().value(0)->text(), "Credit");
        lineEntry(QString(), "4", "10", "0", "12");
        more("N");
        f->FrameRound->hide();
        EXPECT_EQ(scalar("SELECT group_concat(type) FROM purch WHERE doc_no = ?", {c.bill}).toString(),
                  "Credit");
    }
}

TEST_F(PurchaseScreen, WholeNumberLineShowsAndStoresItsPaisa)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "W-1", "Acme Pharma");
    lineEntry("Crocin", "12", "55", "0", "12");
    EXPECT_EQ(f->txtTaxamt->text(), "79.2");
    more("Y");
    lineEntry("Dolo", "1", "55", "0", "12");
    EXPECT_EQ(f->txtTaxamt->text(), "6.6");
    EXPECT_EQ(f->txtnet_amt->text(), "61.6");
    more("N");
    EXPECT_NEAR(scalar("SELECT st_amt FROM purch WHERE item_nm = 'Crocin'").toDouble(), 79.2, 1e-9);
    EXPECT_NEAR(scalar("SELECT st_amt FROM purch WHERE item_nm = 'Dolo 650'").toDouble(), 6.6, 1e-9);
    EXPECT_EQ(count("purch", "net_amt = 801"), 2); // 739.2 + 61.6, in whole rupees
    EXPECT_EQ(f->LblRound->text(), "801");

    // Opening the screen again keeps the paisa of the lines and the bill's total as its save wrote it.
    f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    EXPECT_NEAR(scalar("SELECT st_amt FROM purch WHERE item_nm = 'Dolo 650'").toDouble(), 6.6, 1e-9);
    EXPECT_EQ(count("purch", "net_amt = 801"), 2);
}

TEST_F(PurchaseScreen, PackCaseAndFreeQuantityAreNeverCutToTheirBoxes)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES ('Amoxy Syrup', '100', 40, 60, 12),"
         "('Cetirizine', '1X10', 8, 12, 12)");
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "PK-1", "Acme Pharma");
    lineEntry("Amoxy", "2", "40", "0", "12");
    EXPECT_EQ(f->TxtPack->text(), "100");
    more("Y");
    f->Text1->setFocus();
    type(f->Text1, "Cetirizine");
    enter(f->Text1);
    EXPECT_EQ(f->TxtPack->text(), "1X10");
    // Leaving the pack box writes nothing back when the pack is the master's.
    f->TxtPack->setFocus();
    key(f->TxtPack, Qt::Key_Tab);
    EXPECT_EQ(scalar("SELECT pack FROM item WHERE item_nm = 'Cetirizine'").toString(), "1X10");
    f->TxtPack->setFocus();
    f->TxtPack->selectAll();
    type(f->TxtPack, "123"); // typing is still held to the box's length
    EXPECT_EQ(f->TxtPack->text(), "12");
    f->TxtPack->setText("1X10");

    EXPECT_EQ(scalar("SELECT pack FROM item WHERE item_nm = 'Amoxy Syrup'").toString(), "100");
    EXPECT_EQ(scalar("SELECT pack || ' ' || StockQty FROM purch WHERE item_nm = 'Amoxy Syrup'").toString(),
              "100 200");

    // A stored line whose free quantity and cases are longer than their boxes comes back whole and is
    // saved again whole.
    exec("UPDATE purch SET deal = 120, [case] = '100' WHERE item_nm = 'Amoxy Syrup'");
    key(f, Qt::Key_F6);
    emit f->FrameSearch->findChild<FlexGrid *>("VsSearch")->rowDoubleClicked(1);
    emit f->VsFlex->rowPicked(1);
    EXPECT_EQ(f->TxtPack->text(), "100");
    EXPECT_EQ(f->TxtDeal_Qty->text(), "120");
    EXPECT_EQ(f->txtcase->text(), "100");
    emit f->VsFlex->rowDoubleClicked(1);
    f->TxtPack->setFocus();
    key(f->TxtPack, Qt::Key_Tab);
    key(f, Qt::Key_F3);
    EXPECT_EQ(scalar("SELECT pack FROM item WHERE item_nm = 'Amoxy Syrup'").toString(), "100");
    EXPECT_EQ(count("purch", "item_nm = 'Amoxy Syrup'"), 1);
    EXPECT_EQ(scalar("SELECT pack || ' ' || StockQty || ' ' || deal || ' ' || [case] FROM purch "
                     "WHERE item_nm = 'Amoxy Syrup'")
                  .toString(),
              "100 200 120 100");
}

TEST_F(PurchaseScreen, RoundOffTypedOverTheZeroAndRefusedWhenNotANumber)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "RO-1", "Acme Pharma");
    lineEntry("Crocin", "100", "10", "0", "0");
    more("N");
    ASSERT_TRUE(f->FrameRound->isVisible());
    EXPECT_EQ(focus(), f->TxtSplDisc);

    // Each box entered has its text selected, so what is typed replaces the "0" standing there.
    type(f->TxtSplDisc, "5");
    enter(f->TxtSplDisc);
    EXPECT_EQ(focus(), f->TxtRound);
    type(f->TxtRound, "-0.5");
    enter(f->TxtRound);
    EXPECT_FALSE(f->FrameRound->isVisible());
    EXPECT_EQ(scalar("SELECT Amt FROM PurchRound WHERE doc_no = 'RO-1'").toDouble(), -0.5);
    EXPECT_EQ(scalar("SELECT Amt FROM PurchSplDisc WHERE doc_no = 'RO-1'").toDouble(), 5);
    EXPECT_EQ(f->LblBAmtAfterRound->text(), "994.50");

    // A text that is no number is refused with a message and stores nothing; the frame stays open on
    // that box with the text selected. An empty box is no amount.
    header("02/04/2026", "RO-2", "Acme Pharma");
    lineEntry("Crocin", "10", "10", "0", "0");
    more("N");
    type(f->TxtSplDisc, "1,5");
    key(f->TxtSplDisc, Qt::Key_Escape);
    EXPECT_TRUE(msg->saw("Other Discount Amount must be a number."));
    EXPECT_EQ(count("PurchSplDisc", "doc_no = 'RO-2'"), 0);
    EXPECT_TRUE(f->FrameRound->isVisible());
    EXPECT_EQ(focus(), f->TxtSplDisc);
    type(f->TxtSplDisc, "2.5");
    enter(f->TxtSplDisc);
    type(f->TxtRound, "0-0.5");
    enter(f->TxtRound);
    EXPECT_TRUE(msg->saw("Rounding Amount must be a number."));
    EXPECT_EQ(count("PurchRound", "doc_no = 'RO-2'"), 0);
    EXPECT_TRUE(f->FrameRound->isVisible());
    EXPECT_EQ(focus(), f->TxtRound);
    f->TxtRound->selectAll();
    key(f->TxtRound, Qt::Key_Delete);
    key(f->TxtRound, Qt::Key_Escape);
    EXPECT_FALSE(f->FrameRound->isVisible());
    EXPECT_EQ(scalar("SELECT Amt FROM PurchSplDisc WHERE doc_no = 'RO-2'").toDouble(), 2.5);
    EXPECT_EQ(scalar("SELECT Amt FROM PurchRound WHERE doc_no = 'RO-2'").toDouble(), 0);
}

TEST_F(PurchaseScreen, PopUpFramesShowWithTheirBoxesInsideTheWindow)
{
    // The frame stands inside the screen, over everything else, and each of its boxes has the room
    // it needs and is not covered.
    auto check = [this](QWidget *frame) {
        SCOPED_TRACE(frame->objectName().toStdString());
        ASSERT_TRUE(frame->isVisible());
        EXPECT_TRUE(f->rect().contains(frame->geometry()));
        const auto boxes = frame->findChildren<QWidget *>();
        ASSERT_FALSE(boxes.isEmpty());
        for (QWidget *w : boxes) {
            if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QPushButton *>(w) &&
                !qobject_cast<FlexGrid *>(w) && !qobject_cast<DataList *>(w))
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(frame->rect().contains(w->geometry()));
            EXPECT_GE(w->height(), w->minimumSizeHint().height());
            EXPECT_GE(w->width(), std::min(w->minimumSizeHint().width(), 30));
            QWidget *top = f->childAt(w->mapTo(f, w->rect().center()));
            EXPECT_TRUE(top == w || w->isAncestorOf(top));
        }
    };
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "F-1", "Acme Pharma");
    lineEntry("Crocin", "1", "10", "0", "0");
    check(f->FrameSave);
    more("N");
    check(f->FrameRound);
    enter(f->TxtSplDisc);
    enter(f->TxtRound);
    key(f, Qt::Key_F6);
    check(f->FrameSearch);
    emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
    key(f, Qt::Key_F9);
    check(f->FrBillNo);
}

TEST_F(PurchaseScreen, AnswerYGoesToTheItemSearchAndTheBillInHandIsNoDuplicate)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "Y-1", "Acme Pharma");
    lineEntry("Crocin", "1", "10", "0", "0");
    more("Y");
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(focus(), f->Text1);

    // Enter through the header of the bill in hand.
    msg->clear();
    f->Txtdt->setFocus();
    enter(f->Txtdt);
    enter(f->txtdoc_no);
    EXPECT_EQ(focus(), f->TxtPartySearch);
    enter(f->TxtPartySearch);
    EXPECT_EQ(focus(), f->Dc1Party);
    enter(f->Dc1Party);
    EXPECT_FALSE(msg->saw("Duplicate Bill.")) << msg->texts().join("|").toStdString();
    lineEntry("Dolo", "1", "20", "0", "0");
    more("N");
    EXPECT_EQ(count("purch", "doc_no = 'Y-1'"), 2);

    // The same number typed for a new bill is a duplicate.
    msg->clear();
    header("01/04/2026", "Y-1", "Acme Pharma");
    EXPECT_TRUE(msg->saw("Duplicate Bill."));
}

// X on the "More / Save " box stores nothing and hands the focus back to the tax box the line ended in:
// what is typed next goes into the line, never into the bill's date or number, and the line saved next
// carries the bill's own date and number.
TEST_F(PurchaseScreen, XOnMoreSaveGoesBackToTheLineAndLeavesTheBillAlone)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("12/12/2025", "X-12", "Acme Pharma");
    lineEntry("Crocin", "2", "10", "0", "0");
    ASSERT_TRUE(f->FrameSave->isVisible());
    QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(count("purch"), 0);
    ASSERT_EQ(focus() ? focus()->objectName().toStdString() : std::string(), "txtst_per");

    type(focus(), "5");
    EXPECT_EQ(f->txtst_per->text(), "5");
    EXPECT_EQ(f->Txtdt->text(), "12/12/2025");
    EXPECT_EQ(f->txtdoc_no->text(), "X-12");
    enter(focus());
    more("N");
    EXPECT_EQ(count("purch"), 1);
    EXPECT_EQ(count("purch", "dt = '2025-12-12' AND doc_no = 'X-12' AND item_nm = 'Crocin' AND st_per = 5"),
              1);
}

TEST_F(PurchaseScreen, LineSavedWithAnEmptyTypeIsACashLine)
{
    // Lines written by the bill import carry no payment kind.
    exec(
        "INSERT INTO purch (dt, doc_no, emp_id, EntryType, DocType, type, item_nm, qty, rate, amt, disc_per, "
        "disc_amt, st_per, st_amt, pack) "
        "VALUES ('2026-04-01', 'IMP-1', 'Acme Pharma', 'P', 'B', '', 'Crocin', 1, 10, 10, 0, 0, 0, 0, '10')");
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    key(f, Qt::Key_F6);
    emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
    EXPECT_TRUE(f->List1->selectedItems().isEmpty());
    key(f, Qt::Key_F12);
    lineEntry("Dolo", "1", "20", "0", "0");
    more("N");
    EXPECT_EQ(count("purch", "doc_no = 'IMP-1'"), 2);
    EXPECT_EQ(count("purch", "doc_no = 'IMP-1' AND type = 'Cash'"), 2);
}

TEST_F(PurchaseScreen, BillSearchListWorksFromTheKeyboard)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    for (const char *no : {"K-1", "K-2"}) {
        header("01/04/2026", no, "Acme Pharma");
        lineEntry("Crocin", "1", "10", "0", "0");
        more("N");
        enter(f->TxtSplDisc);
        enter(f->TxtRound);
    }
    FlexGrid *list = f->FrameSearch->VsSearch;
    key(f, Qt::Key_F6);
    ASSERT_TRUE(f->FrameSearch->isVisible());
    EXPECT_EQ(focus(), list);
    key(list, Qt::Key_Escape);
    EXPECT_FALSE(f->FrameSearch->isVisible());

    key(f, Qt::Key_F6);
    EXPECT_EQ(focus(), list);
    expectCellsReadable(list);
    EXPECT_EQ(list->highlightRow(), 1);
    EXPECT_EQ(list->textMatrix(1, 1), "K-2"); // the newest first
    key(list, Qt::Key_Down);
    enter(list);
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->txtdoc_no->text(), "K-1");
    EXPECT_EQ(f->VsFlex->rows(), 3);
}

TEST_F(PurchaseScreen, OnlyTheAdministratorChangesAStoredBill)
{
    const QString refusal = "Only the administrator can change a saved bill.";
    LoginRole = "User";
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "U-1", "Acme Pharma");
    lineEntry("Crocin", "1", "10.04", "0", "12");
    more("Y");
    lineEntry("Dolo", "1", "20", "0", "0");
    more("Y");

    // A line of the bill being entered now is the operator's own to delete, and more lines go into it.
    f->VsFlex->setRow(1);
    msg->clear();
    msg->answer(Msg::Answer::Yes);
    key(f, Qt::Key_F7);
    EXPECT_TRUE(msg->saw("Are you sure want to Delete"));
    EXPECT_EQ(count("purch", "doc_no = 'U-1'"), 1);
    msg->clear();
    key(f, Qt::Key_F12);
    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join("|").toStdString();
    lineEntry("Paracetamol", "3", "10.04", "0", "12");
    more("N");
    enter(f->TxtSplDisc);
    enter(f->TxtRound);
    ASSERT_EQ(count("purch", "doc_no = 'U-1'"), 2);

    // Once finished the bill is a stored bill: every key that would change it, add to it or renumber it
    // is refused with the message, and its lines, bill total and all, stay as they were.
    const auto rows = [this] {
        return scalar("SELECT group_concat(AutoNo || ':' || doc_no || ':' || dt || ':' || emp_id || ':' || "
                      "username || ':' || qty || ':' || st_amt || ':' || net_amt, ',') FROM purch")
            .toString();
    };
    const QString stored = rows();
    const auto pickLine = [this] {
        f->VsFlex->setFocus();
        f->VsFlex->setHighlightRow(1);
        enter(f->VsFlex);
    };
    struct Case {
        const char *what;
        std::function<void()> press;
    } cases[] = {
        {"F7", [&] { f->VsFlex->setRow(1), key(f, Qt::Key_F7); }},
        {"Ctrl+D", [&] { f->VsFlex->setRow(1), key(f, Qt::Key_D, Qt::ControlModifier); }},
        {"F9", [&] { key(f, Qt::Key_F9); }},
        {"Ctrl+B", [&] { key(f, Qt::Key_B, Qt::ControlModifier); }},
        {"F12", [&] { key(f, Qt::Key_F12); }},
        {"Ctrl+I", [&] { key(f, Qt::Key_I, Qt::ControlModifier); }},
        {"F3 over a picked line", [&] { pickLine(), f->txtqty->setText("9"), key(f, Qt::Key_F3); }},
        // A double click on the grid opens the fields without F12; the line typed then is a new line of
        // the stored bill.
        {"a line typed after a double click",
         [&] {
             emit f->VsFlex->rowDoubleClicked(1);
             lineEntry("Crocin", "3", "10", "0", "0");
             msg->clear();
             more("N");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        key(f, Qt::Key_F6);
        emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
        ASSERT_EQ(f->txtdoc_no->text(), "U-1");
        msg->clear();
        c.press();
        EXPECT_EQ(msg->texts(), QStringList{refusal});
        if (!msg->boxes.empty()) EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
        EXPECT_FALSE(f->FrBillNo->isVisible());
        EXPECT_EQ(rows(), stored);
    }

    // A new bill typed under the stored bill's number would put its line into the stored bill and
    // rewrite that bill's total: the save is refused and nothing is written.
    header("01/04/2026", "U-1", "Acme Pharma");
    lineEntry("Crocin", "3", "10", "0", "0");
    msg->clear();
    more("Y");
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(rows(), stored);

    // The administrator may: a line deleted, more lines added with F12, the bill change opened.
    LoginRole = "Admin";
    key(f, Qt::Key_F6);
    emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
    f->VsFlex->setRow(1);
    msg->answer(Msg::Answer::Yes);
    key(f, Qt::Key_F7);
    EXPECT_EQ(count("purch", "doc_no = 'U-1'"), 1);
    key(f, Qt::Key_F6);
    emit f->FrameSearch->VsSearch->rowDoubleClicked(1);
    msg->clear();
    key(f, Qt::Key_F12);
    EXPECT_FALSE(msg->saw(refusal));
    lineEntry("Crocin", "2", "10", "0", "0");
    more("N");
    EXPECT_EQ(count("purch", "doc_no = 'U-1'"), 2);
    enter(f->TxtSplDisc);
    enter(f->TxtRound);
    key(f, Qt::Key_F9);
    EXPECT_TRUE(f->FrBillNo->isVisible());
}

// A line picked from the grid whose MRP is corrected, then saved with F3, stores the sale rate a purchase
// line may carry for that MRP: the sale rate in its box (the master's 30), none when it is now above the
// MRP, though the sale-rate box was not left again; the counter never sells the batch above its MRP.
TEST_F(PurchaseScreen, ALineNeverStoresASaleRateAboveItsMrp)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    const struct {
        const char *bill, *mrp;
        double saleRate;
    } cases[] = {{"SR-1", "35", 30}, {"SR-2", "28", 0}, {"SR-3", "0", 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bill);
        header("01/04/2026", c.bill, "Acme Pharma");
        lineEntry("Paracetamol", "2", "25.50", "0", "12");
        more("Y");
        QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                          f->VsFlex->visualRect(f->VsFlex->model()->index(0, 3)).center());
        ASSERT_EQ(f->TxtSRate->text(), "30");
        f->TxtMrp->setFocus();
        f->TxtMrp->selectAll();
        type(f->TxtMrp, c.mrp);
        key(f, Qt::Key_F3);
        ASSERT_EQ(count("purch", "doc_no = ?", {c.bill}), 1);
        EXPECT_DOUBLE_EQ(scalar("SELECT mrp FROM purch WHERE doc_no = ?", {c.bill}).toDouble(),
                         QString(c.mrp).toDouble());
        EXPECT_DOUBLE_EQ(scalar("SELECT SaleRate FROM purch WHERE doc_no = ?", {c.bill}).toDouble(),
                         c.saleRate);
    }
}

TEST_F(PurchaseScreen, DeletedLineLeavesTheBoxesAndCannotBeSavedAgain)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "DL-1", "Acme Pharma");
    lineEntry("Crocin", "1", "10", "0", "0");
    more("Y");
    lineEntry("Dolo", "2", "20", "0", "0");
    more("Y");
    f->VsFlex->setFocus();
    f->VsFlex->setHighlightRow(2);
    enter(f->VsFlex);
    EXPECT_EQ(f->txtqty->text(), "2");
    msg->answer(Msg::Answer::Yes);
    key(f, Qt::Key_F7);
    EXPECT_EQ(count("purch", "doc_no = 'DL-1'"), 1);
    for (QLineEdit *box : {f->txtqty, f->txtrate, f->TxtAmt, f->txtnet_amt, f->TxtPack, f->TxtAutoNo})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(f->Dc3Item->text().isEmpty());
    key(f, Qt::Key_F3);
    EXPECT_TRUE(msg->saw("Can't be Blank."));
    EXPECT_EQ(count("purch", "doc_no = 'DL-1'"), 1);
    EXPECT_EQ(count("purch", "item_nm = 'Dolo 650'"), 0);
}

TEST_F(PurchaseScreen, PerCentAndUnderscoreAreSearchedAsTyped)
{
    exec("INSERT INTO item (item_nm, pack) VALUES ('Dextrose 5%', '1'), ('Zinc_Oxide', '1')");
    exec("INSERT INTO party (emp_id) VALUES ('A_One Traders')");
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    key(f, Qt::Key_F2);
    struct Case {
        const char *typed;
        QStringList items;
    } cases[] = {
        {"%", {"Dextrose 5%"}}, {"_", {"Zinc_Oxide"}}, {"c_o", {"Zinc_Oxide"}}, {"5%", {"Dextrose 5%"}}};
    for (const auto &c : cases) {
        f->Text1->setText(c.typed);
        QStringList listed;
        for (int i = 0; i < f->Dc3Item->listCount(); ++i)
            listed << f->Dc3Item->listBound(i);
        EXPECT_EQ(listed, c.items) << c.typed;
    }
    f->TxtPartySearch->setText("%");
    EXPECT_EQ(f->Dc1Party->listCount(), 0);
    f->TxtPartySearch->setText("_");
    ASSERT_EQ(f->Dc1Party->listCount(), 1);
    EXPECT_EQ(f->Dc1Party->boundText(), "A_One Traders");
}

TEST_F(PurchaseScreen, NumbersReadableAndKeyLegendsWithoutAmpersand)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    for (QLabel *l : f->findChildren<QLabel *>()) {
        const QString shown = l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())
                                  ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                                  : l->text();
        EXPECT_FALSE(shown.contains('&')) << shown.toStdString();
    }

    // Each box is wide enough for the longest figure it is meant to show, also in the smallest window.
    f->resize(f->minimumSizeHint());
    f->layout()->activate();
    const std::pair<QLineEdit *, const char *> widest[] = {
        {f->txtdoc_no, "INV/2026/1234"}, {f->txtdisc_per, "12.50"},
        {f->txtbatch_no, "BX2026A12"},   {f->TxtPack, "1X10"},
        {f->TxtMrp, "12345.67"},         {f->txtcase, "99"},
        {f->TxtDeal_Qty, "99"},          {f->txtqty, "-12345"},
        {f->TxtSRate, "12345.67"},       {f->TxtHSN, "30049099"},
        {f->txtrate, "12345.67"},        {f->txtst_per, "28"},
        {f->TxtAmt, "-1234567.89"},      {f->TxtDisc_Amt, "123456.78"},
        {f->txtTaxamt, "123456.78"},     {f->txtnet_amt, "-1234568"},
        {f->txtfamt, "12345678"},        {f->TxtGDisc, "123456.78"},
        {f->TxtGTaxAmount, "123456.78"}, {f->TxtGBillAmount, "12345678.9"}};
    for (const auto &[box, text] : widest)
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) + 12)
            << box->objectName().toStdString();

    f->resize(1340, 720);
    f->layout()->activate();

    // Amounts worked out in the database show to the paisa in the grid and the boxes of a picked line;
    // the total row never shows a bare point.
    header("01/04/2026", "N-1", "Acme Pharma");
    lineEntry("Crocin", "5", "40.18", "10", "12");
    more("Y");
    lineEntry("Dolo", "1", "20", "0", "0");
    more("Y");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 10), "200.9");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 12), "21.7");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 14), "20.09");
    const int total = f->VsFlex->totalRow();
    ASSERT_GT(total, 0);
    EXPECT_EQ(f->VsFlex->textMatrix(total, 10), "220.90");
    EXPECT_EQ(f->VsFlex->textMatrix(total, 14), "20.09");
    EXPECT_EQ(f->VsFlex->textMatrix(total, 12), "21.70");
    expectCellsReadable(f->VsFlex);
    emit f->VsFlex->rowPicked(1);
    EXPECT_EQ(f->TxtAmt->text(), "200.9");
    EXPECT_EQ(f->txtTaxamt->text(), "21.7");
}

// The medicine search emptied (by the operator, or by the screen after a saved line) narrows nothing: the
// whole list shows no medicine chosen, and Enter, Enter takes none into the line (the list begins with
// Crocin, which it used to load). The first Down in the list chooses its first medicine, which Enter takes.
TEST_F(PurchaseScreen, AnEmptiedItemSearchChoosesNoMedicineUntilTheFirstDown)
{
    struct Case {
        const char *how;
        std::function<void()> empty; // leaves the item search empty, the focus in it
    };
    const Case cases[] = {
        {"typed and emptied",
         [this] {
             f->Text1->setFocus();
             type(f->Text1, "Dol");
             ASSERT_EQ(f->Dc3Item->boundText(), "Dolo 650");
             for (int i = 0; i < 3; ++i)
                 key(f->Text1, Qt::Key_Backspace);
         }},
        {"emptied after a saved line",
         [this] {
             lineEntry("Dolo", "1", "20", "0", "0");
             more("Y");
             ASSERT_EQ(count("purch", "item_nm = 'Dolo 650'"), 1);
         }},
    };
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        header("01/04/2026", QString("E-%1").arg(++n), "Acme Pharma");
        c.empty();
        ASSERT_EQ(focus(), f->Text1);
        EXPECT_EQ(f->Text1->text(), "");
        EXPECT_EQ(f->Dc3Item->listCount(), 3);
        EXPECT_EQ(f->Dc3Item->selectedRow(), -1);
        enter(f->Text1);
        ASSERT_EQ(focus(), f->Dc3Item);
        enter(f->Dc3Item);
        EXPECT_EQ(f->Dc3Item->boundText(), "");
        EXPECT_EQ(f->Text1->text(), "");
        EXPECT_EQ(f->TxtPack->text(), "");
        EXPECT_EQ(f->TxtHSN->text(), "");

        f->Text1->setFocus();
        enter(f->Text1);
        if (focus() != f->Dc3Item) {
            ADD_FAILURE() << "Enter in the item search did not go to the list";
            continue;
        }
        key(f->Dc3Item, Qt::Key_Down);
        EXPECT_EQ(f->Dc3Item->boundText(), "Crocin");
        enter(f->Dc3Item);
        EXPECT_EQ(f->Text1->text(), "Crocin");
        EXPECT_EQ(f->TxtPack->text(), "10");
        EXPECT_EQ(f->TxtHSN->text(), "3004");
    }
}

// With only the shop's own medicines listed, the list after a saved line holds each medicine as the master
// has it now: one made the shop's own, or given another pack, since the list was first read shows so.
TEST_F(PurchaseScreen, OwnMedicineListAfterASavedLineFollowsTheMaster)
{
    exec("UPDATE item SET myitem = CASE WHEN item_nm = 'Crocin' THEN 'N' ELSE 'Y' END");
    ItemFilter = " and myitem = 'Y' ";
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    EXPECT_EQ(listed(), QStringList({"Dolo 650-15", "Paracetamol-10"}));
    header("01/04/2026", "M-1", "Acme Pharma");
    lineEntry("Paracetamol", "1", "10", "0", "0");
    more("Y");
    EXPECT_EQ(f->Text1->text(), "");
    EXPECT_EQ(listed(), QStringList({"Dolo 650-15", "Paracetamol-10"}));

    exec("UPDATE item SET myitem = 'Y' WHERE item_nm = 'Crocin'");
    exec("UPDATE item SET pack = '10' WHERE item_nm = 'Dolo 650'");
    lineEntry("Dolo", "1", "20", "0", "0");
    more("Y");
    ASSERT_EQ(count("purch", "doc_no = 'M-1'"), 2) << msg->texts().join("|").toStdString();
    EXPECT_EQ(listed(), QStringList({"Crocin-10", "Dolo 650-10", "Paracetamol-10"}));
    type(f->Text1, "para");
    EXPECT_EQ(listed(), QStringList{"Paracetamol-10"});
}

// A discount per cent outside 0 to 100 is refused where it is typed (the box keeps the focus) and again
// when the line is saved with it; nothing is stored until it is put right.
TEST_F(PurchaseScreen, DiscountOutsideZeroToHundredIsRefused)
{
    const struct {
        const char *mode, *caption, *discount;
    } cases[] = {{"P", "Whole Sale Purchase", "150"}, {"R", "Purchase Return Entry", "-0.5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.discount);
        FormBase::unloadAll();
        exec("DELETE FROM purch");
        msg->clear();
        open(c.mode, c.caption, c.caption);
        header("01/04/2026", "INV-9", "Acme Pharma");
        f->Text1->setFocus();
        type(f->Text1, "Paracetamol");
        enter(f->Text1);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        enter(f->TxtReturninSameBill);
        ASSERT_EQ(focus(), f->txtdisc_per);
        type(f->txtdisc_per, c.discount);
        enter(f->txtdisc_per);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->txtdisc_per);

        // A whole line with a fair discount, then the discount typed wrong again and F3: nothing stored.
        f->Text1->clear();
        f->txtdisc_per->clear();
        lineEntry("Paracetamol", "10", "25.50", "10", "12");
        ASSERT_TRUE(f->FrameSave->isVisible());
        msg->clear();
        f->txtdisc_per->setFocus();
        f->txtdisc_per->selectAll();
        type(f->txtdisc_per, c.discount);
        key(f->txtdisc_per, Qt::Key_F3);
        EXPECT_EQ(msg->last(), DiscountCheck::RefusedText);
        EXPECT_EQ(focus(), f->txtdisc_per);
        EXPECT_EQ(count("purch"), 0);

        f->txtdisc_per->selectAll();
        type(f->txtdisc_per, "10");
        key(f->txtdisc_per, Qt::Key_F3);
        EXPECT_EQ(count("purch", "disc_per = 10"), 1) << msg->texts().join("|").toStdString();
    }
}

// Every money column of the lines grid adds up as shown: the cells above the total row (the lines and a
// round-off row, if any), each read as it stands, come to the total row's figure to the paisa.
void expectGridAddsUpAsShown(const FlexGrid *grid, const QList<int> &columns, const std::string &label)
{
    const int total = grid->totalRow();
    ASSERT_GT(total, 1) << label;
    for (int c : columns) {
        double sum = 0;
        for (int r = 1; r < total; ++r)
            sum += grid->textMatrix(r, c).toDouble();
        const double shown = QString(grid->textMatrix(total, c)).remove(',').toDouble();
        EXPECT_NEAR(sum, shown, 0.001) << label << " column " << c;
    }
}

TEST_F(PurchaseScreen, GridRowsShowThePaisaAndAWholeRupeeTotalItsRoundOff)
{
    // Lines given as quantity and rate, without discount; the Net Amt of each row, the round-off row
    // ("" when there is none) and the total row as the grid shows them.
    struct Case {
        const char *name;
        QList<std::tuple<const char *, const char *, const char *, const char *>>
            lines; // item, qty, rate, tax
        QStringList rowNets;
        QString roundOff, total;
    } cases[] = {
        {"two lines of 100.50",
         {{"Crocin", "1", "100.50", "0"}, {"Dolo", "1", "100.50", "0"}},
         {"100.5", "100.5"},
         "",
         "201.00"},
        {"100.25 and 100.50 come to 201 in whole rupees",
         {{"Crocin", "1", "100.25", "0"}, {"Dolo", "1", "100.50", "0"}},
         {"100.25", "100.5"},
         "0.25",
         "201.00"},
        {"amounts past the paisa with tax",
         {{"Crocin", "3", "33.335", "12"}, {"Dolo", "3", "33.335", "12"}, {"Paracetamol", "7", "1.005", "5"}},
         {"112", "112", "7.39"},
         "-0.39",
         "231.00"},
    };
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    int n = 0;
    for (const Case &c : cases) {
        const QString docNo = QString("G-%1").arg(++n);
        header("01/04/2026", docNo, "Acme Pharma");
        for (int i = 0; i < c.lines.size(); ++i) {
            const auto &[item, qty, rate, tax] = c.lines[i];
            lineEntry(item, qty, rate, "0", tax);
            more(i + 1 < c.lines.size() ? "Y" : "N");
        }
        f->FrameRound->hide();
        // The bill again from the search, as the shop looks at it later.
        key(f, Qt::Key_F6);
        auto *search = f->FrameSearch->findChild<FlexGrid *>("VsSearch");
        for (int r = 1; r < search->rows(); ++r)
            if (search->textMatrix(r, 1) == docNo) emit search->rowDoubleClicked(r);
        ASSERT_EQ(f->txtdoc_no->text(), docNo) << c.name;
        const BillLinesGrid *grid = f->VsFlex;
        const int lines = int(c.lines.size());
        for (int r = 0; r < lines; ++r)
            EXPECT_EQ(grid->textMatrix(r + 1, 15), c.rowNets[r]) << c.name << " row " << r + 1;
        if (c.roundOff.isEmpty()) {
            EXPECT_EQ(grid->totalRow(), lines + 1) << c.name;
        } else {
            ASSERT_EQ(grid->totalRow(), lines + 2) << c.name;
            EXPECT_EQ(grid->textMatrix(lines + 1, 3), "Round Off") << c.name;
            EXPECT_EQ(grid->textMatrix(lines + 1, 15), c.roundOff) << c.name;
            EXPECT_EQ(grid->keyOf(lines + 1), 0) << c.name; // a click on it picks no line
        }
        EXPECT_EQ(grid->textMatrix(grid->totalRow(), 15), c.total) << c.name;
        EXPECT_EQ(f->TxtGBillAmount->text() + ".00", c.total) << c.name;
        expectGridAddsUpAsShown(grid, {10, 12, 14, 15}, c.name);
    }
}

TEST_F(PurchaseScreen, LineNetAmountBoxShowsThePaisaOfItsFigures)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "N-1", "Acme Pharma");
    lineEntry("Crocin", "4", "110", "0", "12");
    EXPECT_EQ(f->TxtAmt->text(), "440");
    EXPECT_EQ(f->txtTaxamt->text(), "52.8");
    EXPECT_EQ(f->txtnet_amt->text(), "492.8");
    more("N");
    // The bill's total goes to whole rupees in its lines.
    EXPECT_EQ(count("purch", "net_amt = 493"), 1);
    f->FrameRound->hide();
    EXPECT_EQ(f->VsFlex->textMatrix(1, 15), "492.8");
    EXPECT_EQ(f->VsFlex->textMatrix(2, 15), "0.2");
    EXPECT_EQ(f->VsFlex->textMatrix(3, 15), "493.00");
    // The line picked from the grid shows its own net, not the bill's total.
    emit f->VsFlex->rowPicked(1);
    EXPECT_EQ(f->txtnet_amt->text(), "492.8");

    // A sample line keeps its net in whole rupees as before; its box shows the paisa.
    open("S", "Sample Entry", "Sample");
    header("02/04/2026", "S-9", "Acme Pharma");
    lineEntry("Crocin", "4", "110", "0", "12");
    EXPECT_EQ(f->txtnet_amt->text(), "492.8");
    more("N");
    EXPECT_EQ(scalar("SELECT net_amt FROM purch WHERE doc_no = 'S-9'").toDouble(), 493);
}

TEST_F(PurchaseScreen, NewBillEmptiesTheSupplierSearchAndItStandsInTheTabAndEnterOrder)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "INV-1", "Zeta");
    EXPECT_EQ(f->TxtPartySearch->text(), "Zeta Distributors");
    lineEntry("Crocin", "1", "10.25", "0", "5");
    more("N");
    f->FrameRound->hide();
    open("P", "Purchase Challan Entry", "Purchase Challan Entry");

    // F2: the search is empty and the list offers every supplier, none chosen.
    key(f, Qt::Key_F2);
    EXPECT_EQ(f->TxtPartySearch->text(), "");
    EXPECT_EQ(f->Dc1Party->listCount(), 2);
    EXPECT_EQ(f->Dc1Party->boundText(), "");

    // Enter walks from the bill number into the search, then into the list it narrowed.
    enter(f->List1);
    type(f->Txtdt, "02/04/2026");
    enter(f->Txtdt);
    ASSERT_EQ(focus(), f->txtdoc_no);
    type(f->txtdoc_no, "CH-5");
    enter(f->txtdoc_no);
    EXPECT_EQ(focus(), f->TxtPartySearch);
    type(f->TxtPartySearch, "Acme");
    enter(f->TxtPartySearch);
    EXPECT_EQ(focus(), f->Dc1Party);
    EXPECT_EQ(f->Dc1Party->boundText(), "Acme Pharma");
    enter(f->Dc1Party);
    lineEntry("Crocin", "1", "10.25", "0", "5");
    more("N");
    EXPECT_EQ(scalar("SELECT emp_id || DocType FROM purch WHERE doc_no = 'CH-5'").toString(), "Acme PharmaC");
    f->FrameRound->hide();

    // Tab does the same.
    key(f, Qt::Key_F2);
    EXPECT_EQ(f->TxtPartySearch->text(), "");
    enter(f->List1);
    type(f->Txtdt, "03/04/2026");
    enter(f->Txtdt);
    ASSERT_EQ(focus(), f->txtdoc_no);
    type(f->txtdoc_no, "CH-6");
    key(f->txtdoc_no, Qt::Key_Tab);
    EXPECT_EQ(focus(), f->TxtPartySearch);
    key(f->TxtPartySearch, Qt::Key_Tab);
    EXPECT_EQ(focus(), f->Dc1Party);
}

// Most bills need no form: passing through the Form Req. list by Tab or Enter keeps it empty on every
// line of the bill; an arrow chooses the form shown. (A line at rate 0 asks no "More / Save ", so the
// Tab goes on from the tax box to the HSN box and the list.)
TEST_F(PurchaseScreen, FormReqListPassedThroughStaysEmpty)
{
    struct Case {
        Qt::Key key; // pressed in the list before the line is saved; Tab or Enter only leaves it
        const char *formReq;
    };
    const Case cases[] = {{Qt::Key_Tab, ""}, {Qt::Key_Return, ""}, {Qt::Key_Down, "C Form"}};
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    int n = 0;
    for (const Case &c : cases) {
        const QString docNo = QString("F-%1").arg(++n);
        SCOPED_TRACE(docNo.toStdString());
        header("01/04/2026", docNo, "Acme Pharma");
        lineEntry("Crocin", "2", "0", "0", "0");
        ASSERT_FALSE(f->FrameSave->isVisible());
        key(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), f->TxtHSN);
        key(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), f->List2);
        EXPECT_TRUE(f->List2->selectedItems().isEmpty());
        key(f->List2, c.key);
        key(f, Qt::Key_F3);
        EXPECT_EQ(scalar("SELECT form_req FROM purch WHERE doc_no = :d", {docNo}).toString(), c.formReq);
    }
    EXPECT_EQ(count("purch"), 3);
}

// The "More / Save " box asks for the line on the screen. Once that line or its bill is gone (F3 saved
// it and finished the bill, F2 began the next bill, F4 gave the entry up, F6 went to the search) the box
// is gone too: it never stands over the next bill, where its keys would store a line nobody typed.
TEST_F(PurchaseScreen, MoreSaveHidesWhenItsLineOrBillIsGone)
{
    struct Case {
        const char *name;
        Qt::Key key;
        int saved;
    } cases[] = {{"F3", Qt::Key_F3, 1}, {"F2", Qt::Key_F2, 0}, {"F4", Qt::Key_F4, 0}, {"F6", Qt::Key_F6, 0}};
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM purch");
        header("01/04/2026", QString("M-%1").arg(++n), "Acme Pharma");
        lineEntry("Crocin", "1", "10", "0", "5");
        ASSERT_TRUE(f->FrameSave->isVisible());
        ASSERT_EQ(focus(), f->FrameSave->TxtMore);
        key(focus(), c.key);
        EXPECT_FALSE(f->FrameSave->isVisible());
        EXPECT_EQ(count("purch"), c.saved);
        f->FrameRound->hide();
        f->FrameSearch->hide();
    }
    // After F2 the next bill is typed from its Type list, with no box over it.
    header("02/04/2026", "M-9", "Acme Pharma");
    EXPECT_FALSE(f->FrameSave->isVisible());
}

// X on the "More / Save " box hands the focus back to the tax box; from there the operator moves about
// the line without the box coming back at once, corrects it, and Enter in the tax box asks again.
TEST_F(PurchaseScreen, AfterXTheLineIsOpenToCorrectAndEnterInTheTaxBoxAsksAgain)
{
    open("P", "Whole Sale Purchase", "Whole Sale Purchase");
    header("01/04/2026", "X-1", "Acme Pharma");
    lineEntry("Crocin", "1", "10", "0", "5");
    ASSERT_TRUE(f->FrameSave->isVisible());
    QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
    ASSERT_EQ(focus(), f->txtst_per);
    QTest::mouseClick(f->txtqty, Qt::LeftButton);
    EXPECT_FALSE(f->FrameSave->isVisible());
    ASSERT_EQ(focus(), f->txtqty);
    f->txtqty->selectAll();
    type(f->txtqty, "3");
    // On through the line with Enter, as it was typed.
    enter(f->txtqty);
    enter(f->TxtSRate);
    enter(f->TxtHSN);
    enter(f->txtrate);
    ASSERT_EQ(focus(), f->txtst_per);
    EXPECT_FALSE(f->FrameSave->isVisible());
    enter(f->txtst_per);
    ASSERT_TRUE(f->FrameSave->isVisible());
    EXPECT_EQ(focus(), f->FrameSave->TxtMore);
    more("N");
    EXPECT_EQ(scalar("SELECT qty || '/' || amt FROM purch WHERE doc_no = 'X-1'").toString(), "3/30");
}

// A purchases return sends back a batch the shop holds of the medicine: a batch typed that is none of
// them is refused as a blank one is, nothing stored, so it never turns up in the counter's return list.
TEST_F(PurchaseScreen, AReturnOfABatchTheShopDoesNotHoldIsRefused)
{
    exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, expiry_dt, dt, EntryType) "
         "VALUES ('Paracetamol', 'B1', 10, '10', 35, '2027-03-28', '2026-01-01', 'P')");
    open("R", "Purchase Return Entry", "");
    header("02/04/2026", "RT-1", "Acme Pharma");
    lineEntry("Paracetamol", "2", "10", "0", "12", "", "P9");
    more("N");
    EXPECT_EQ(msg->last(), BatchCheck::unknownText("P9"));
    EXPECT_EQ(focus(), f->txtbatch_no);
    EXPECT_EQ(count("purch", "EntryType = 'R'"), 0);
    EXPECT_EQ(count("purch", "batch_no = 'P9'"), 0);
}
