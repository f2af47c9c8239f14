// A sample or return bill finished on the live purchase screen leaves its kind in the oldest purchase
// screen's type list, loading that screen unseen, while the bill itself is stored whole.
#include "frmpurchfixture.h"

#include "billing/frmpurchwholesale.h"

#include <QGroupBox>

using namespace MdlKorvane;

class FrmPurchHandOver : public FrmPurchTest
{
  protected:
    // One line typed on the live purchase screen, opened for this kind of entry; "N" finishes the bill.
    FrmPurchWholeSale *liveBill(const QString &mode, const QString &caption, const QString &docNo)
    {
        EntryMode = mode;
        Screens::open("FrmPurchWholeSale", OpenArgs{.caption = caption});
        FrmPurchWholeSale *p = FrmPurchWholeSale::existing();
        activate(p);
        key(p, Qt::Key_F2);
        enter(p->List1);
        type(p->Txtdt, "10/04/2026");
        enter(p->Txtdt);
        type(p->txtdoc_no, docNo);
        enter(p->txtdoc_no);
        p->Dc1Party->setBoundText("Acme Pharma");
        enter(p->Dc1Party);
        p->Text1->setFocus();
        type(p->Text1, "Dolonex");
        enter(p->Text1);
        p->TxtExpMthYear->setFocus();
        type(p->TxtExpMthYear, "03/27");
        p->txtqty->setFocus();
        type(p->txtqty, "4");
        p->txtst_per->setFocus();
        p->txtst_per->selectAll();
        type(p->txtst_per, "12");
        enter(p->txtst_per);
        EXPECT_TRUE(p->FrameSave->isVisible());
        p->FrameSave->TxtMore->selectAll();
        type(p->FrameSave->TxtMore, "N");
        enter(p->FrameSave->TxtMore);
        return p;
    }
};

TEST_F(FrmPurchHandOver, SampleBillOnTheLiveScreenSelectsSampleUnseen)
{
    ASSERT_FALSE(frmpurch::isLoaded());
    FrmPurchWholeSale *p = liveBill("S", "Sample Entry", "S-1");
    // The caller's bill is stored whole and its screen finished it as always.
    EXPECT_EQ(count("purch", "doc_no = 'S-1' AND EntryType = 'S' AND qty = 4 AND item_nm = 'Dolonex'"), 1);
    EXPECT_EQ(p->txtdoc_no->text(), "");
    EXPECT_FALSE(p->txtqty->isEnabled());
    EXPECT_TRUE(p->FrameRound->isVisible());
    EXPECT_EQ(focus(), p->TxtSplDisc); // the caller goes on with its round-off
    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join("|").toStdString();

    ASSERT_TRUE(frmpurch::isLoaded());
    frmpurch *hidden = frmpurch::existing();
    EXPECT_FALSE(hidden->isVisible());
    ASSERT_EQ(hidden->List1->selectedItems().size(), 1);
    EXPECT_EQ(hidden->List1->selectedItems().first()->text(), "Sample");

    // Shown later from its menu item, the screen still shows the kind.
    open();
    EXPECT_EQ(f, hidden);
    EXPECT_EQ(typeList(), "Sample");
}

TEST_F(FrmPurchHandOver, ReturnBillReachesTheOpenScreenAndAPurchaseBillNothing)
{
    open();
    const QString opened = typeList();
    liveBill("P", "Whole Sale Purchase", "P-1");
    EXPECT_EQ(typeList(), opened);
    liveBill("R", "Purchase Return Entry", "R-1");
    EXPECT_EQ(typeList(), "Return");
    EXPECT_EQ(count("purch", "doc_no = 'R-1' AND EntryType = 'R'"), 1);
    // A bill finished here proposes the type of the entry running when it is finished, whatever the
    // menu opened the screen for; its lines stay purchase lines.
    activate(f);
    header("11/04/2026", "INV-8", "Zeta Distributors");
    line("Crocin", "1", "10", "5");
    more("N");
    EXPECT_EQ(typeList(), "Return");
    EXPECT_EQ(count("purch", "doc_no = 'INV-8' AND EntryType = 'P'"), 1);
    EntryMode = "P";
    header("12/04/2026", "INV-9", "Zeta Distributors");
    line("Crocin", "1", "10", "5");
    more("N");
    // No type proposed: the list holds the type an empty list becomes, shown chosen as it has the focus.
    EXPECT_EQ(focus(), f->List1);
    EXPECT_EQ(typeList(), "Credit");
}
