// The oldest purchase screen's stored bills: the search, loading a bill, taking a line back to change
// it, and deleting lines.
#include "frmpurchfixture.h"

#include "billing/pickedline.h"

using namespace MdlKorvane;

class FrmPurchBills : public FrmPurchTest
{
  protected:
    // Two lines of Acme's INV-1 and one of Zeta's bill with the same number and date, typed on the screen.
    void twoSuppliersOneNumber()
    {
        open();
        header("01/04/2026", "INV-1", "Acme Pharma");
        line("Crocin", "3", "10.10", "5");
        more("Y");
        line("Dolonex", "1", "30", "12", "28/03/2027", "DX1");
        more("N");
        header("01/04/2026", "INV-1", "Zeta Distributors");
        line("Dolo 650", "2", "20", "12");
        more("N");
        ASSERT_EQ(count("purch"), 3);
    }
};

TEST_F(FrmPurchBills, SearchListsNothingWithoutBills)
{
    open();
    search();
    EXPECT_EQ(msg->last(), "Nothing to search. No bill found.");
    EXPECT_EQ(msg->boxes.back().title, "Purchase Entry");
}

// Each supplier's bill keeps its own lines and totals, though both share a number and date.
TEST_F(FrmPurchBills, LoadsThePickedSuppliersBillOnly)
{
    twoSuppliersOneNumber();
    search();
    ASSERT_TRUE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->FrameSearch->VsSearch->rows(), 3);
    pickBill("Acme Pharma");
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(f->txtdoc_no->text(), "INV-1");
    EXPECT_EQ(f->Txtdt->text(), "01/04/2026");
    EXPECT_EQ(f->Dc1Party->boundText(), "Acme Pharma");
    EXPECT_EQ(typeList(), "Credit");
    // The first line in the fields, with its own figures.
    EXPECT_EQ(f->Dc3Item->boundText(), "Crocin");
    EXPECT_EQ(f->TxtAmt->text(), "30.3");
    EXPECT_EQ(f->txtTaxamt->text(), "1.515");
    EXPECT_EQ(f->txtnet_amt->text(), "31.815");
    EXPECT_EQ(f->TxtAutoNo->text(), "");
    ASSERT_EQ(f->VsFlex->rows(), 3);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 0), "01/04/2026");
    EXPECT_EQ(f->VsFlex->textMatrix(2, 3), "Dolonex");
    EXPECT_EQ(f->VsFlex->textMatrix(2, 5), "28/03/2027");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 8), "30.3");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 10), "1.515");
    // 31.815 + 33.6 = 65.415, whole rupees; tax 1.515 + 3.6
    EXPECT_EQ(f->TxtGBillAmount->text(), "65");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "5.12");
    EXPECT_EQ(f->TxtGDisc->text(), "0");

    // A line picked from the grid is forgotten when another bill is loaded.
    pickRow("Dolonex");
    EXPECT_NE(f->TxtAutoNo->text(), "");
    search();
    pickBill("Zeta Distributors");
    EXPECT_EQ(f->TxtAutoNo->text(), "");
    EXPECT_EQ(f->VsFlex->rows(), 2);
    EXPECT_EQ(f->TxtGBillAmount->text(), "45"); // 40 + 4.8
}

// A line taken back from the grid and stored again replaces itself, by F3 or by Y; TxtAutoNo is the
// grid's alone.
TEST_F(FrmPurchBills, EditedLineReplacesItself)
{
    twoSuppliersOneNumber();
    search();
    pickBill("Acme Pharma");
    type(f->TxtAutoNo, "1");
    EXPECT_EQ(f->TxtAutoNo->text(), "");

    pickRow("Dolonex");
    EXPECT_EQ(f->TxtAutoNo->text(), scalar("SELECT AutoNo FROM purch WHERE item_nm = 'Dolonex'").toString());
    EXPECT_EQ(f->txtbatch_no->text(), "DX1");
    EXPECT_EQ(EditMode, "");
    key(f, Qt::Key_F8);
    EXPECT_EQ(EditMode, "Y");
    f->txtqty->setFocus();
    f->txtqty->selectAll();
    type(f->txtqty, "2");
    enter(f->txtqty);
    enter(f->txtrate);
    enter(f->txtst_per);
    more("Y"); // Y during an edit stores the line in place, no second copy
    EXPECT_EQ(count("purch", "doc_no = 'INV-1' AND emp_id = 'Acme Pharma'"), 2);
    EXPECT_EQ(count("purch", "item_nm = 'Dolonex' AND qty = 2"), 1);
    EXPECT_EQ(f->TxtAutoNo->text(), "");
    // 31.815 + 67.2
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma' AND net_amt = 99"), 2);

    pickRow("Crocin");
    key(f, Qt::Key_F8);
    f->txtrate->setFocus();
    f->txtrate->selectAll();
    type(f->txtrate, "11");
    enter(f->txtrate);
    enter(f->txtst_per);
    key(f->FrameSave->TxtMore, Qt::Key_Escape);
    EXPECT_EQ(count("purch", "doc_no = 'INV-1' AND emp_id = 'Acme Pharma'"), 2);
    EXPECT_EQ(count("purch", "item_nm = 'Crocin' AND rate = 11"), 1);
    EXPECT_EQ(count("purch", "emp_id = 'Zeta Distributors' AND qty = 2 AND net_amt = 45"), 1);
}

// Acme's INV-1 taken up and its Dolonex line (DX1, 1 at 30) picked and taken up with F8: the medicine
// searched again, DX2 over its batch and 4 typed as keys over the quantity the box shows, every question
// left to Enter, store one Dolonex line of DX2, 4. Taken up again, another medicine (Dolo 650) asks, and
// Enter's Yes puts it in the line's place. A line only picked, with no F8, is a pattern for a new line.
TEST_F(FrmPurchBills, ALineTakenUpWithEditIsTheLineTheSaveReplaces)
{
    twoSuppliersOneNumber();
    search();
    pickBill("Acme Pharma");
    const auto takeUp = [this](const QString &item, const QString &batch, const QString &qty) {
        pickRow("Dolonex");
        key(f, Qt::Key_F8);
        // The bill taken up: its header's steps walk the focus on, and Enter goes on to the item search.
        for (int i = 0; i < 3 && focus() != f->Text1; ++i)
            enter(focus());
        ASSERT_EQ(focus(), f->Text1) << (focus() ? focus()->objectName().toStdString() : "none");
        f->Text1->selectAll();
        type(f->Text1, item);
        enter(f->Text1);
        ASSERT_EQ(focus(), f->txtbatch_no);
        f->txtbatch_no->selectAll();
        type(f->txtbatch_no, batch);
        enter(f->txtbatch_no);
        enter(f->TxtExpiryDt);
        ASSERT_EQ(focus(), f->txtqty);
        EXPECT_FALSE(f->txtqty->text().isEmpty());
        type(f->txtqty, qty);
        EXPECT_EQ(f->txtqty->text(), qty);
        enter(f->txtqty);
        enter(f->txtrate);
        enter(f->txtst_per);
        msg->clear();
        more("Y");
    };
    takeUp("Dolonex", "DX2", "4");
    EXPECT_EQ(msg->texts(), QStringList{});
    EXPECT_EQ(count("purch", "item_nm = 'Dolonex'"), 1);
    EXPECT_EQ(count("purch", "item_nm = 'Dolonex' AND batch_no = 'DX2' AND qty = 4 AND rate = 30"), 1);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma'"), 2);

    takeUp("Dolo 650", "D6", "2");
    ASSERT_EQ(msg->texts(), QStringList{PickedLine::questionText("Dolonex", "Dolo 650")});
    EXPECT_EQ(msg->boxes.back().buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(count("purch", "item_nm = 'Dolonex'"), 0);
    EXPECT_EQ(
        count("purch", "emp_id = 'Acme Pharma' AND item_nm = 'Dolo 650' AND batch_no = 'D6' AND qty = 2"), 1);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma'"), 2);

    pickRow("Crocin");
    f->txtqty->setFocus();
    type(f->txtqty, "7");
    EXPECT_EQ(f->txtqty->text(), "7");
    enter(f->txtqty);
    enter(f->txtrate);
    enter(f->txtst_per);
    msg->clear();
    more("Y");
    EXPECT_EQ(msg->texts(), QStringList{});
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma' AND item_nm = 'Crocin'"), 2);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma' AND item_nm = 'Crocin' AND qty = 7"), 1);
}

TEST_F(FrmPurchBills, DeletingLinesKeepsTheBillTotalAndClearsTheScreen)
{
    twoSuppliersOneNumber();
    search();
    pickBill("Acme Pharma");
    msg->answer(Msg::Answer::No);
    pickRow("Dolonex");
    key(f, Qt::Key_F7);
    EXPECT_EQ(msg->last(), "Are you sure want to Delete");
    EXPECT_EQ(count("purch"), 3);

    key(f, Qt::Key_F7); // Yes
    EXPECT_EQ(count("purch", "item_nm = 'Dolonex'"), 0);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma' AND net_amt = 32"), 1);
    EXPECT_EQ(f->VsFlex->rows(), 2);
    EXPECT_EQ(f->TxtGBillAmount->text(), "32");
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_EQ(f->Dc3Item->boundText(), "");
    EXPECT_EQ(f->TxtAutoNo->text(), "");

    // The last line of the bill: the grid keeps its headings alone and no totals.
    pickRow("Crocin");
    key(f, Qt::Key_F7);
    EXPECT_EQ(count("purch", "emp_id = 'Acme Pharma'"), 0);
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_EQ(f->TxtGBillAmount->text(), "");
    EXPECT_EQ(count("purch"), 1);
}

// A stored purchase bill is the administrator's: another role's F7 on a picked line, its save over one
// and its save of a new line into the bill are refused with the message, the lines as they were. A line of
// the bill being typed now is anyone's to delete; the administrator's F7 deletes a stored one.
TEST_F(FrmPurchBills, AStoredBillIsTheAdministratorsToChange)
{
    const QString refusal = "Only the administrator can change a saved bill.";
    twoSuppliersOneNumber();
    const auto lines = [this] {
        return scalar("SELECT group_concat(AutoNo || ':' || item_nm || ':' || qty, ',') FROM purch")
            .toString();
    };
    const QString stored = lines();
    LoginRole = "User";
    search();
    pickBill("Acme Pharma");
    // The load shows the bill's first line in the fields: saving it would add a copy to the stored bill
    // and rewrite its total.
    msg->clear();
    key(f, Qt::Key_F3);
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(lines(), stored);

    pickRow("Dolonex");
    msg->clear();
    key(f, Qt::Key_F7);
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_EQ(lines(), stored);

    key(f, Qt::Key_F8);
    f->txtqty->setFocus();
    f->txtqty->selectAll();
    type(f->txtqty, "2");
    msg->clear();
    key(f, Qt::Key_F3);
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(lines(), stored);

    // The bill typed now: its line may be taken back by anyone until the bill is finished.
    header("02/04/2026", "INV-2", "Zeta Distributors");
    line("Crocin", "1", "10", "5");
    more("Y");
    pickRow("Crocin");
    msg->clear();
    key(f, Qt::Key_F7);
    EXPECT_EQ(msg->texts(), QStringList{"Are you sure want to Delete"});
    EXPECT_EQ(count("purch", "doc_no = 'INV-2'"), 0);
    EXPECT_EQ(lines(), stored);

    LoginRole = "Admin";
    search();
    pickBill("Acme Pharma");
    pickRow("Dolonex");
    key(f, Qt::Key_F7);
    EXPECT_EQ(count("purch", "item_nm = 'Dolonex'"), 0);
}
