#include "earlierpurchasefixture.h"

#include "billing/billchangeframe.h"
#include "billing/billsearchframe.h"
#include "core/appevents.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using namespace MdlKorvane;

TEST_F(EarlierPurchase, OpensWithItsOwnBoxesFieldsOffAndFramesHidden)
{
    open("P");
    EXPECT_EQ(f->objectName(), "FrmPurchWholeSale081017");
    EXPECT_EQ(f->caption(), "--");
    // No bar code box, and a round-off frame that asks for the rounding amount alone.
    EXPECT_FALSE(f->TxtBarCode->isVisible());
    EXPECT_FALSE(f->TxtSplDisc->isVisibleTo(f->FrameRound));
    EXPECT_FALSE(f->LblSplDisc->isVisible());
    QStringList captions;
    for (const QLabel *l : f->findChildren<QLabel *>())
        if (l->isVisible()) captions << l->text();
    EXPECT_TRUE(captions.contains("Bill amount after round:"));
    EXPECT_TRUE(captions.contains("Round Amount (+ -):"));
    EXPECT_FALSE(captions.contains("Final Bill Amount:"));
    EXPECT_FALSE(captions.contains("Bar Code"));

    ASSERT_EQ(f->VsFlex->cols(), 16);
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_EQ(f->VsFlex->textMatrix(0, 3), "item Name");
    EXPECT_EQ(f->VsFlex->textMatrix(0, 15), "Net Amt");
    EXPECT_TRUE(f->VsFlex->colHidden(2));
    EXPECT_TRUE(f->VsFlex->colHidden(13));

    for (QWidget *frame : {static_cast<QWidget *>(f->FrameRound), static_cast<QWidget *>(f->FrBillNo),
                           static_cast<QWidget *>(f->FrameSearch), static_cast<QWidget *>(f->FrameSave)})
        EXPECT_FALSE(frame->isVisible()) << frame->objectName().toStdString();
    for (QWidget *w : {static_cast<QWidget *>(f->txtdoc_no), static_cast<QWidget *>(f->Txtdt),
                       static_cast<QWidget *>(f->Text1), static_cast<QWidget *>(f->txtqty)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    key(f, Qt::Key_F2);
    for (QWidget *w : {static_cast<QWidget *>(f->txtdoc_no), static_cast<QWidget *>(f->Txtdt),
                       static_cast<QWidget *>(f->Text1), static_cast<QWidget *>(f->txtqty),
                       static_cast<QWidget *>(f->TxtHSN), static_cast<QWidget *>(f->TxtPack)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->TxtAmt->isEnabled());
    EXPECT_EQ(focus(), f->List1);
}

TEST_F(EarlierPurchase, KindIsFixedWhenTheScreenLoadsAndDocumentKindFollowsTheCaption)
{
    const struct {
        const char *mode;
        const char *caption;
        const char *kind;
        const char *docKind;
    } cases[] = {
        {"P", "", "P", "B"},
        {"E", "", "P", "B"},
        {"", "Purchase Challan Entry", "P", "C"},
        {"R", "", "R", "B"},
        {"S", "purchase CHALLAN", "S", "C"},
    };
    open("P");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EntryMode = c.mode;
        Screens::open("FrmPurchWholeSale081017", OpenArgs{.caption = c.caption});
        f = FrmPurchWholeSale081017::existing();
        activate(f);
        EXPECT_EQ(f->entryKind(), c.kind);
        EXPECT_EQ(f->docKind(), c.docKind);
        bill("01/04/2026", QString("K-%1").arg(c.kind), "Acme Pharma", "Crocin", "1", "10");
        EXPECT_EQ(scalar("SELECT EntryType || DocType FROM purch ORDER BY AutoNo DESC LIMIT 1").toString(),
                  QString(c.kind) + c.docKind);
        exec("DELETE FROM purch");
    }
}

TEST_F(EarlierPurchase, SupplierCheckSaysBlankReportsADuplicateAndMovesToTheItemSearch)
{
    open("P");
    bill("01/04/2026", "D-1", "Acme Pharma", "Crocin", "1", "10");

    // No supplier chosen: the message, and the list keeps the focus.
    key(f, Qt::Key_F2);
    enter(f->List1);
    type(f->Txtdt, "01/04/2026");
    enter(f->Txtdt);
    type(f->txtdoc_no, "D-1");
    enter(f->txtdoc_no);
    EXPECT_EQ(focus(), f->TxtPartySearch);
    enter(f->TxtPartySearch);
    EXPECT_EQ(focus(), f->Dc1Party);
    f->Dc1Party->setText(QString());
    enter(f->Dc1Party);
    EXPECT_EQ(f->ErrorMsg->text(), "Can't be Blank.");
    EXPECT_EQ(focus(), f->Dc1Party);

    // The same supplier, date and number: reported, not refused; the line begins at the item search.
    msg->clear();
    f->TxtPartySearch->setFocus();
    type(f->TxtPartySearch, "Acme");
    f->Dc1Party->setFocus();
    enter(f->Dc1Party);
    ASSERT_TRUE(msg->saw("Duplicate Bill."));
    EXPECT_EQ(msg->boxes.back().title, "--");
    EXPECT_EQ(focus(), f->Text1);

    // Another supplier's bill of that number is no duplicate; a letter typed in the list checks too.
    msg->clear();
    f->TxtPartySearch->setFocus();
    f->TxtPartySearch->selectAll();
    type(f->TxtPartySearch, "Zeta");
    f->Dc1Party->setFocus();
    type(f->Dc1Party, "z");
    EXPECT_FALSE(msg->saw("Duplicate Bill."));
    EXPECT_EQ(focus(), f->Text1);
    EXPECT_EQ(f->ErrorMsg->text(), "");
}

TEST_F(EarlierPurchase, ItemPickFillsTheLineFromTheMedicineMaster)
{
    open("P");
    header("01/04/2026", "I-1", "Acme Pharma");
    const struct {
        const char *search;
        bool throughList;
        const char *item, *pack, *rate, *tax, *mrp, *saleRate, *hsn;
    } cases[] = {
        {"Dolo", false, "Dolo 650", "15", "20", "12", "28", "25", "0401"},
        {"o", true, "Crocin", "10", "10", "5", "14", "12", "3004"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search);
        key(f, Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(focus(), f->Text1);
        type(f->Text1, c.search);
        enter(f->Text1);
        if (c.throughList) {
            EXPECT_EQ(focus(), f->Dc3Item);
            enter(f->Dc3Item);
        }
        EXPECT_EQ(focus(), f->TxtReturninSameBill);
        EXPECT_EQ(f->Dc3Item->boundText(), c.item);
        EXPECT_EQ(f->TxtPack->text(), c.pack);
        EXPECT_EQ(f->txtrate->text(), c.rate);
        EXPECT_EQ(f->txtst_per->text(), c.tax);
        EXPECT_EQ(f->TxtMrp->text(), c.mrp);
        EXPECT_EQ(f->TxtSRate->text(), c.saleRate);
        EXPECT_EQ(f->TxtHSN->text(), c.hsn);
    }
}

TEST_F(EarlierPurchase, MoreKeepsTheBillOpenAndNoFinishesItWithTheRoundOffFrame)
{
    open("P");
    header("01/04/2026", "M-1", "Acme Pharma");
    line("Paracetamol", "10", "25.50", "10", "12");
    more("y");
    EXPECT_EQ(f->txtdoc_no->text(), "M-1");
    EXPECT_EQ(f->Dc1Party->boundText(), "Acme Pharma");
    EXPECT_EQ(f->Txtdt->text(), "01/04/2026");
    for (QLineEdit *e : {f->Text1, f->txtqty, f->txtrate, f->txtst_per, f->TxtAmt, f->TxtAutoNo, f->TxtPack})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_EQ(focus(), f->Text1);
    // Headings, the line of 257.04, its round-off to the bill's 257 and the total row.
    EXPECT_EQ(f->VsFlex->rows(), 4);
    EXPECT_EQ(f->VsFlex->textMatrix(2, 15), "-0.04");

    line("Crocin", "2", "10", "0", "5");
    more("N");
    EXPECT_EQ(count("purch", "doc_no = 'M-1' AND emp_id = 'Acme Pharma' AND EntryType = 'P' AND "
                             "type = 'Cash' AND DocType = 'B'"),
              2);
    // 257.04 + 21 = 278.04, in whole rupees in both lines
    EXPECT_EQ(count("purch", "net_amt = 278"), 2);
    EXPECT_EQ(scalar("SELECT StockQty FROM purch WHERE item_nm = 'Paracetamol'").toDouble(), 100);
    EXPECT_EQ(scalar("SELECT expiry_dt FROM purch WHERE item_nm = 'Crocin'").toString(), "2027-03-28");
    EXPECT_EQ(f->txtfamt->text(), "278");
    EXPECT_TRUE(f->FrameRound->isVisible());
    EXPECT_EQ(f->LblRound->text(), "278");
    EXPECT_EQ(focus(), f->TxtRound);
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_FALSE(f->txtdoc_no->isEnabled());
    EXPECT_EQ(EditMode, "");
}

TEST_F(EarlierPurchase, ARefusedLineSaysCantBeBlankAndStoresNothing)
{
    open("P");
    const struct {
        const char *what;
        std::function<void()> spoil;
    } cases[] = {
        {"no item", [this] { f->Dc3Item->setText(QString()); }},
        {"no supplier", [this] { f->Dc1Party->setText(QString()); }},
        {"no bill number", [this] { f->txtdoc_no->clear(); }},
        {"a rate of letters", [this] { f->txtrate->setText("ab"); }},
        {"no quantity", [this] { f->txtqty->clear(); }},
        {"no bill date", [this] { f->Txtdt->clear(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        header("01/04/2026", "X-1", "Acme Pharma");
        line("Crocin", "1", "10", "0", "5");
        f->FrameSave->findChild<QPushButton *>("Command3")->click();
        EXPECT_FALSE(f->FrameSave->isVisible());
        c.spoil();
        msg->clear();
        key(f, Qt::Key_F3);
        ASSERT_EQ(msg->texts(), QStringList{"Can't be Blank."});
        EXPECT_EQ(msg->boxes.back().title, "Quarn Korvane 1.1");
        EXPECT_EQ(count("purch"), 0);
        EXPECT_FALSE(f->FrameRound->isVisible());
    }
}

TEST_F(EarlierPurchase, FinishedSampleAndReturnBillsHandTheirKindToTheOldestPurchaseScreen)
{
    const struct {
        const char *mode;
        QStringList handed;
    } cases[] = {{"P", {}}, {"S", {"Sample"}}, {"R", {"Return"}}};
    open("P");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        reopen(c.mode);
        QSignalSpy spy(&AppEvents::instance(), &AppEvents::earlierPurchaseListTextAsked);
        header("01/04/2026", "H-1", "Acme Pharma");
        line("Crocin", "1", "10", "0", "5");
        more("Y");
        EXPECT_EQ(spy.count(), 0); // only a finished bill hands it over
        line("Crocin", "1", "10", "0", "5");
        more("N");
        QStringList handed;
        for (const auto &args : spy)
            handed << args.at(0).toString();
        EXPECT_EQ(handed, c.handed);
    }
}

TEST_F(EarlierPurchase, BillSearchListsTheBillsOfTheScreensKindAndLoadsOne)
{
    open("P");
    bill("01/04/2026", "77", "Acme Pharma", "Paracetamol", "10", "25.50", "12");
    bill("01/04/2026", "77", "Zeta Distributors", "Crocin", "3", "10");
    exec("INSERT INTO purch (doc_no, dt, emp_id, item_nm, qty, rate, amt, net_amt, EntryType) "
         "VALUES ('R-1', '2026-04-02', 'Acme Pharma', 'Crocin', 1, 10, 10, 10, 'R')");

    key(f, Qt::Key_F6);
    FlexGrid *list = f->FrameSearch->VsSearch;
    ASSERT_TRUE(f->FrameSearch->isVisible());
    ASSERT_EQ(list->rows(), 3); // headings and the two suppliers' bills, never the return
    EXPECT_FALSE(f->txtdoc_no->isEnabled());
    int acme = list->textMatrix(1, 2) == "Acme Pharma" ? 1 : 2;
    emit list->rowDoubleClicked(acme);
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->txtdoc_no->text(), "77");
    EXPECT_EQ(f->Txtdt->text(), "01/04/2026");
    EXPECT_EQ(f->Dc1Party->boundText(), "Acme Pharma");
    EXPECT_EQ(EditMode, "Y");
    EXPECT_EQ(f->VsFlex->rows(), 4); // headings, the line, its round-off and the total row
    EXPECT_EQ(f->VsFlex->textMatrix(1, 3), "Paracetamol");
    EXPECT_EQ(f->VsFlex->textMatrix(2, 15), "0.4");
    EXPECT_EQ(f->TxtGBillAmount->text(), "286"); // 255 + 30.6

    // A return screen finds no purchase bill: the message, and the frame hides again.
    reopen("R");
    exec("DELETE FROM purch WHERE EntryType = 'R'");
    msg->clear();
    key(f, Qt::Key_F6);
    EXPECT_EQ(msg->texts(), QStringList{"Nothing to search. No bill found."});
    EXPECT_FALSE(f->FrameSearch->isVisible());
}
