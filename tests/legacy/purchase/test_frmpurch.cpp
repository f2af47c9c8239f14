// The oldest purchase screen: line entry, the tax added on top, the More / Save box and the line save.
#include "frmpurchfixture.h"

#include "billing/frmpurchwholesale.h"

#include <functional>

using namespace MdlKorvane;

TEST_F(FrmPurchTest, LineFiguresWithTheTaxOnTopAndABillOfTwoLines)
{
    open();
    EXPECT_EQ(f->caption(), "Purchase Entry");
    header("01/04/2026", "INV-7", "Acme Pharma");
    EXPECT_EQ(typeList(), "Credit"); // an empty type becomes Credit
    EXPECT_EQ(focus(), f->Text1);

    line("Croc", "3", "10.10", "5");
    EXPECT_EQ(f->TxtAmt->text(), "30.3");
    EXPECT_EQ(f->txtTaxamt->text(), "1.515");
    EXPECT_EQ(f->txtnet_amt->text(), "31.815");
    EXPECT_EQ(focus(), f->FrameSave->TxtMore);
    more("y"); // "y" answers as "Y": stored, and the bill stays open
    EXPECT_EQ(f->FrameSave->TxtMore->text(), "Y");
    EXPECT_FALSE(f->FrameSave->isVisible());
    ASSERT_EQ(count("purch"), 1);
    EXPECT_EQ(f->txtdoc_no->text(), "INV-7");
    EXPECT_EQ(f->Dc1Party->boundText(), "Acme Pharma");
    EXPECT_EQ(f->txtqty->text(), "");
    EXPECT_EQ(focus(), f->Text1);
    EXPECT_EQ(f->txtfamt->text(), "32");

    line("Dolo 650", "2", "12.5", ""); // an empty tax per cent is none
    EXPECT_EQ(f->txtst_per->text(), "0");
    EXPECT_EQ(f->txtTaxamt->text(), "0");
    EXPECT_EQ(f->txtnet_amt->text(), "25");
    more("N");

    ASSERT_EQ(count("purch"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT amt FROM purch WHERE item_nm = 'Crocin'").toDouble(), 30.3);
    EXPECT_DOUBLE_EQ(scalar("SELECT st_amt FROM purch WHERE item_nm = 'Crocin'").toDouble(), 1.515);
    EXPECT_EQ(
        scalar("SELECT st_per || '|' || qty || '|' || rate || '|' || expiry_dt || '|' || batch_no || '|' || "
               "EntryType || '|' || type || '|' || username || '|' || dt || '|' || emp_id "
               "FROM purch WHERE item_nm = 'Crocin'")
            .toString(),
        "5|3|10.1|2027-03-28|B1|P|Credit|ravi|2026-04-01|Acme Pharma");
    // Every line of a purchase bill holds the bill's total in whole rupees: 31.815 + 25.
    EXPECT_EQ(count("purch", "net_amt = 57 AND disc_amt = 0"), 2);
    // The finished bill: the screen is cleared and shows the bill's total.
    EXPECT_EQ(f->txtdoc_no->text(), "");
    EXPECT_TRUE(f->Txtdt->isBlank());
    EXPECT_EQ(f->Dc1Party->text(), "");
    // The type list holds the type an empty list becomes; back in the list, it shows that type chosen.
    EXPECT_EQ(focus(), f->List1);
    EXPECT_EQ(typeList(), "Credit");
    EXPECT_EQ(f->List1->currentItem(), f->List1->selectedItems().value(0));
    EXPECT_EQ(f->txtfamt->text(), "57");
    EXPECT_EQ(f->VsFlex->rows(), 3);
    EXPECT_EQ(f->TxtGBillAmount->text(), "57");
    EXPECT_EQ(f->TxtGTaxAmount->text(), "1.52");
    EXPECT_EQ(f->TxtGDisc->text(), "0");
}

// What each field says when it is left wrong, and where the focus goes.
TEST_F(FrmPurchTest, FieldMessagesAndWhereTheFocusStays)
{
    open();
    header("01/04/2026", "INV-1", "Acme Pharma");
    struct Case {
        const char *field;
        const char *typed;
        const char *message;
        const char *focusAfter;
    };
    const Case cases[] = {
        {"txtdoc_no", "", "Bill no can't be blank.", "txtdoc_no"},
        {"txtqty", "abc", "Invalid Input.", "txtqty"},
        {"txtrate", "x", "Please enter correct rate", "txtrate"},
        {"TxtExpiryDt", "31/02/2027", "Please enter correct expiry date.", "txtqty"},
        {"TxtExpiryDt", "28/02/2027", "", "txtqty"},
        {"txtqty", "4", "", "txtrate"},
    };
    for (const Case &c : cases) {
        auto *box = f->findChild<QLineEdit *>(c.field);
        if (auto *m = qobject_cast<MaskedBox *>(box))
            m->clear();
        else
            box->clear();
        box->setFocus();
        type(box, c.typed);
        enter(box);
        EXPECT_EQ(f->ErrorMsg->text(), c.message) << c.field << " " << c.typed;
        EXPECT_EQ(focus()->objectName(), c.focusAfter) << c.field << " " << c.typed;
    }

    // A bill date that is no date becomes today's.
    f->Txtdt->setFocus();
    f->Txtdt->clear();
    enter(f->Txtdt);
    EXPECT_EQ(f->Txtdt->text(), QDate::currentDate().toString("dd/MM/yyyy"));

    // No supplier chosen, and none highlighted (a list highlights its first row as it takes the focus,
    // and Enter would pick that one).
    f->Dc1Party->setFocus();
    f->Dc1Party->setText(QString());
    enter(f->Dc1Party);
    EXPECT_EQ(f->ErrorMsg->text(), "Can't be Blank.");
    EXPECT_EQ(focus(), f->Dc1Party);
}

// The save refuses a line that lacks its bill, supplier, medicine, figures or dates; nothing is stored.
TEST_F(FrmPurchTest, SaveRefusesAnIncompleteLine)
{
    open();
    struct Case {
        const char *what;
        std::function<void(frmpurch *)> spoil;
    };
    const Case cases[] = {
        {"bill no", [](frmpurch *f) { f->txtdoc_no->clear(); }},
        {"supplier", [](frmpurch *f) { f->Dc1Party->setText(QString()); }},
        {"medicine", [](frmpurch *f) { f->Dc3Item->setBoundText(QString()); }},
        {"quantity", [](frmpurch *f) { f->txtqty->setText("two"); }},
        {"rate", [](frmpurch *f) { f->txtrate->clear(); }},
        {"tax", [](frmpurch *f) { f->txtst_per->clear(); }},
        {"expiry", [](frmpurch *f) { f->TxtExpiryDt->clear(); }},
        {"bill date", [](frmpurch *f) { f->Txtdt->setText("31/02/2026"); }},
    };
    for (const Case &c : cases) {
        header("01/04/2026", "INV-2", "Zeta Distributors");
        line("Dolonex", "1", "30", "12");
        f->FrameSave->Command3->click(); // X: the box closes, nothing is stored
        c.spoil(f);
        msg->clear();
        key(f, Qt::Key_F3);
        EXPECT_EQ(count("purch"), 0) << c.what;
        exec("DELETE FROM purch");
        EXPECT_EQ(msg->boxes.size(), 1u) << c.what;
        if (msg->boxes.size() != 1) continue;
        EXPECT_EQ(msg->boxes[0].text, "Can't be Blank.") << c.what;
        EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1") << c.what;
        EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical) << c.what;
    }
}

TEST_F(FrmPurchTest, EscapeStoresAndFinishesAnyOtherAnswerWaits)
{
    open();
    header("02/04/2026", "INV-3", "Acme Pharma");
    line("Dolonex", "2", "30", "12");
    more("Q"); // neither Y nor N: the box stays open and nothing is stored
    EXPECT_TRUE(f->FrameSave->isVisible());
    EXPECT_EQ(count("purch"), 0);
    key(f->FrameSave->TxtMore, Qt::Key_Escape);
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(count("purch", "qty = 2 AND net_amt = 67"), 1); // 60 + 7.2, whole rupees
    EXPECT_EQ(f->txtdoc_no->text(), "");
}

// Return and Sample are payment kinds of this screen's bills: the lines stay purchase lines ("P"),
// quantities as typed.
TEST_F(FrmPurchTest, ReturnAndSampleTypesStoreKindP)
{
    open();
    for (const char *type : {"Return", "Sample"}) {
        header("03/04/2026", QString("T-%1").arg(type), "Acme Pharma", type);
        EXPECT_EQ(typeList(), type);
        line("Crocin", "-2", "10", "5");
        more("N");
        EXPECT_EQ(scalar("SELECT EntryType || '|' || qty FROM purch WHERE type = ?", {type}).toString(),
                  "P|-2")
            << type;
    }
}

// Bills are the supplier's: the same number and date from another supplier is no duplicate, and the
// bill in hand is no duplicate of itself.
TEST_F(FrmPurchTest, DuplicateBillIsTheSameSuppliersNumberAndDate)
{
    exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, item_nm, qty, rate, amt, disc_per, disc_amt, "
         "st_per, "
         "st_amt, net_amt) VALUES ('INV-9', '2026-04-05', 'Acme Pharma', 'P', 'Crocin', 1, 10, 10, 0, 0, 0, "
         "0, 10)");
    open();
    header("05/04/2026", "INV-9", "Zeta Distributors");
    EXPECT_EQ(f->ErrorMsg->text(), "");
    EXPECT_EQ(focus(), f->Text1);
    line("Crocin", "1", "10", "0");
    more("Y");
    f->Dc1Party->setFocus();
    enter(f->Dc1Party); // back in the supplier list of the bill in hand
    EXPECT_EQ(f->ErrorMsg->text(), "");
    EXPECT_EQ(focus(), f->Text1);

    header("05/04/2026", "INV-9", "Acme Pharma");
    EXPECT_EQ(f->ErrorMsg->text(), "Duplicate Bill.");
    EXPECT_EQ(focus(), f->Dc1Party);
    line("Dolo 650", "1", "20", "0"); // the line can still be stored
    more("N");
    EXPECT_EQ(count("purch", "doc_no = 'INV-9' AND emp_id = 'Acme Pharma'"), 2);
}

TEST_F(FrmPurchTest, ItemSearchAndALetterInTheSupplierList)
{
    open();
    key(f, Qt::Key_F2);
    f->Text1->setFocus();
    type(f->Text1, "Dolo");
    EXPECT_EQ(f->Dc3Item->listCount(), 2);
    EXPECT_EQ(f->Dc3Item->boundText(), "Dolo 650"); // the first match is chosen
    f->Text1->clear();
    type(f->Text1, "zzz"); // nothing matches: every medicine, none chosen
    EXPECT_EQ(f->Dc3Item->listCount(), 3);
    EXPECT_EQ(f->Dc3Item->boundText(), "");

    // A letter picks the supplier it begins and runs the check at once.
    f->Txtdt->setText("06/04/2026");
    f->txtdoc_no->setText("INV-4");
    f->Dc1Party->setFocus();
    type(f->Dc1Party, "z");
    EXPECT_EQ(f->Dc1Party->boundText(), "Zeta Distributors");
    EXPECT_EQ(focus(), f->Text1);
}

// The item search emptied by the operator narrows nothing: the whole list shows no medicine chosen, and
// Enter, Enter takes none (the list begins with Crocin, which it used to take). The first Down in the
// list chooses its first medicine, and Enter brings its pack and purchase rate.
TEST_F(FrmPurchTest, AnEmptiedItemSearchChoosesNoMedicineUntilTheFirstDown)
{
    struct Case {
        const char *typed;
        std::function<void()> empty;
    };
    const Case cases[] = {
        {"Dolo",
         [this] {
             for (int i = 0; i < 4; ++i)
                 key(f->Text1, Qt::Key_Backspace);
         }},
        {"Crocin",
         [this] {
             key(f->Text1, Qt::Key_End);
             QTest::keyClick(f->Text1, Qt::Key_Home, Qt::ShiftModifier);
             key(f->Text1, Qt::Key_Delete);
         }},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        header("09/04/2026", QString("E-%1").arg(c.typed), "Acme Pharma");
        ASSERT_EQ(focus(), f->Text1);
        type(f->Text1, c.typed);
        ASSERT_EQ(f->Dc3Item->selectedRow(), 0); // the typed search shows its first match chosen
        c.empty();
        EXPECT_EQ(f->Text1->text(), "");
        EXPECT_EQ(f->Dc3Item->listCount(), 3);
        EXPECT_EQ(f->Dc3Item->selectedRow(), -1);
        const QString pack = f->txtpack->text(); // what the line's pack box held before
        enter(f->Text1);
        ASSERT_EQ(focus(), f->Dc3Item);
        enter(f->Dc3Item);
        EXPECT_EQ(f->Dc3Item->boundText(), "");
        EXPECT_EQ(f->txtpack->text(), pack);
        EXPECT_EQ(f->txtrate->text(), "");
        EXPECT_EQ(focus(), f->Dc3Item);

        key(f->Dc3Item, Qt::Key_Down);
        EXPECT_EQ(f->Dc3Item->boundText(), "Crocin");
        enter(f->Dc3Item);
        EXPECT_EQ(f->txtpack->text(), "10");
        EXPECT_EQ(f->txtrate->text(), "10.1");
        EXPECT_EQ(focus(), f->txtbatch_no);
    }
}

// X on the "More / Save " box hands the focus back to the tax box. From there the operator moves about the
// line without the box coming back as the tax box is left; Enter in it asks again, and so does leaving it
// after a value of the line changed. The line stored holds what was corrected.
TEST_F(FrmPurchTest, AfterXTheLineIsOpenToCorrectAndEnterOrAChangedValueAsksAgain)
{
    struct Case {
        const char *box; // the line's box clicked after X and typed over
        const char *typed;
        const char *stored; // qty|rate|st_per of the line stored
    };
    const Case cases[] = {
        {"txtqty", "3", "3|10|5"}, {"txtrate", "12", "2|12|5"}, {"txtst_per", "12", "2|10|12"}};
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        exec("DELETE FROM purch");
        header("10/04/2026", QString("X-%1").arg(c.box), "Acme Pharma");
        line("Crocin", "2", "10", "5");
        ASSERT_TRUE(f->FrameSave->isVisible());
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        ASSERT_EQ(focus(), f->txtst_per);

        // Leaving the tax box over the line X closed the box on asks nothing.
        QTest::mouseClick(f->Text1, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        EXPECT_EQ(focus(), f->Text1);
        EXPECT_EQ(count("purch"), 0);
        // Enter in the tax box asks again over the same line.
        QTest::mouseClick(f->txtst_per, Qt::LeftButton);
        ASSERT_EQ(focus(), f->txtst_per);
        EXPECT_FALSE(f->FrameSave->isVisible());
        enter(f->txtst_per);
        ASSERT_TRUE(f->FrameSave->isVisible());
        EXPECT_EQ(focus(), f->FrameSave->TxtMore);

        // After X again, a line box corrected and the line walked on by Enter to the tax box: leaving it over
        // the changed line asks.
        QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        auto *box = f->findChild<QLineEdit *>(c.box);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(f->FrameSave->isVisible());
        ASSERT_EQ(focus(), box);
        box->selectAll();
        type(box, c.typed);
        for (QWidget *w = box; w != f->txtst_per && (w == f->txtqty || w == f->txtrate); w = focus())
            enter(w);
        ASSERT_EQ(focus(), f->txtst_per);
        EXPECT_FALSE(f->FrameSave->isVisible());
        QTest::mouseClick(f->Text1, Qt::LeftButton);
        ASSERT_TRUE(f->FrameSave->isVisible());
        EXPECT_EQ(focus(), f->FrameSave->TxtMore);
        more("Y");
        EXPECT_EQ(scalar("SELECT qty || '|' || rate || '|' || st_per FROM purch").toString(), c.stored);
    }
}

// The line More / Save asks about goes, and the box with it, whatever takes it: a new bill, the line stored
// by F3 (the bill finished), the bill search, a line deleted, a stored bill taken up or a stored line picked
// from the grid into the boxes. The Enter that follows stores nothing and says nothing (the box would store
// an empty line, or the picked one a second time). What X remembered of the line goes too: the same line
// typed again asks when the tax box is left.
TEST_F(FrmPurchTest, MoreSaveGoesWithTheLineItAskedFor)
{
    struct Case {
        const char *route;
        std::function<void()> take;
        bool searchFirst = false; // the bill search open while the line is typed
    };
    const Case cases[] = {
        {"F2", [this] { key(focus(), Qt::Key_F2); }},
        {"Ctrl+F2", [this] { QTest::keyClick(focus(), Qt::Key_F2, Qt::ControlModifier); }},
        {"F3", [this] { key(focus(), Qt::Key_F3); }},
        {"F6", [this] { key(focus(), Qt::Key_F6); }},
        {"F7", [this] { key(focus(), Qt::Key_F7); }}, // answered Yes
        {"grid click", [this] { pickRow("Crocin"); }},
        {"bill taken up", [this] { pickBill("Acme Pharma"); }, true},
    };
    const auto lines = [this] {
        return scalar("SELECT group_concat(AutoNo || ':' || item_nm || ':' || qty, ',') FROM purch")
            .toString();
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        for (const bool closedByX : {false, true}) {
            SCOPED_TRACE(closedByX ? "closed by X first" : "asking");
            exec("DELETE FROM purch");
            if (f->FrameSearch->isVisible()) key(f->FrameSearch->VsSearch, Qt::Key_Escape);
            // A bill with a stored line of 2 strips, open for more; then a line of 3 strips asked about.
            header("10/04/2026", "MS-1", "Acme Pharma");
            line("Crocin", "2", "10", "5");
            more("Y");
            if (c.searchFirst) {
                search();
                ASSERT_TRUE(f->FrameSearch->isVisible());
                header("11/04/2026", "MS-2", "Acme Pharma");
            }
            line("Dolonex", "3", "30", "12");
            ASSERT_TRUE(f->FrameSave->isVisible());
            if (closedByX) {
                // X, then out of the tax box over the same line: not asked.
                QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
                QTest::mouseClick(f->Text1, Qt::LeftButton);
                ASSERT_FALSE(f->FrameSave->isVisible());
            }

            c.take();
            EXPECT_FALSE(f->FrameSave->isVisible());
            if (closedByX) {
                // The same line typed again and the tax box left: asked about.
                lineToTax("Dolonex", "3", "30", "12");
                QTest::mouseClick(f->Text1, Qt::LeftButton);
                EXPECT_TRUE(f->FrameSave->isVisible());
                continue;
            }
            const QString stored = lines();
            msg->clear();
            // The operator's next Enter: on the box if it still asks, else wherever the focus is.
            QWidget *next = f->FrameSave->isVisible() ? f->FrameSave->TxtMore : focus();
            enter(next ? next : f);
            EXPECT_EQ(lines(), stored);
            EXPECT_EQ(msg->texts(), QStringList{});
        }
    }
}

// F2 and F8 switch the live purchase screen's fields on, F4 off; this screen's own fields stay as they are.
TEST_F(FrmPurchTest, KeysSwitchTheLivePurchaseScreensFields)
{
    open();
    header("07/04/2026", "INV-5", "Acme Pharma");
    ASSERT_TRUE(FrmPurchWholeSale::isLoaded());
    EXPECT_FALSE(FrmPurchWholeSale::existing()->isVisible());
    EXPECT_TRUE(FrmPurchWholeSale::existing()->txtqty->isEnabled());
    key(f, Qt::Key_F4);
    EXPECT_FALSE(FrmPurchWholeSale::existing()->txtqty->isEnabled());
    EXPECT_TRUE(f->txtqty->isEnabled());
    EXPECT_EQ(f->txtdoc_no->text(), "INV-5");
    key(f, Qt::Key_F8);
    EXPECT_EQ(EditMode, "Y");
    EXPECT_TRUE(FrmPurchWholeSale::existing()->txtqty->isEnabled());
    EXPECT_EQ(focus(), f->Text1);
}

// Enter in the item search goes to the list, whose pick brings the medicine's pack and purchase rate;
// with a single match, already chosen, it goes straight on to the batch and the pack and rate boxes keep
// what they held. The stored line is the chosen medicine's, with its own pack, at the rate typed.
TEST_F(FrmPurchTest, EnterOnTheOnlyMatchGoesOnToTheBatchWithoutAPick)
{
    open();
    header("08/04/2026", "INV-6", "Acme Pharma");
    ASSERT_EQ(focus(), f->Text1);
    type(f->Text1, "Dolo");
    enter(f->Text1);
    ASSERT_EQ(focus(), f->Dc3Item);
    enter(f->Dc3Item);
    EXPECT_EQ(focus(), f->txtbatch_no);
    EXPECT_EQ(f->txtpack->text(), "15");
    EXPECT_EQ(f->txtrate->text(), "20");
    type(f->txtbatch_no, "D1");
    enter(f->txtbatch_no);
    type(f->TxtExpiryDt, "28/03/2027");
    enter(f->TxtExpiryDt);
    type(f->txtqty, "1");
    enter(f->txtqty);
    enter(f->txtrate);
    type(f->txtst_per, "0");
    enter(f->txtst_per);
    more("Y");
    ASSERT_EQ(focus(), f->Text1);
    EXPECT_EQ(f->txtrate->text(), "");

    f->Text1->selectAll();
    type(f->Text1, "Croc");
    enter(f->Text1);
    EXPECT_EQ(focus(), f->txtbatch_no);
    EXPECT_EQ(f->Dc3Item->boundText(), "Crocin");
    EXPECT_EQ(f->txtpack->text(), "15");
    EXPECT_EQ(f->txtrate->text(), "");

    type(f->txtbatch_no, "C7");
    enter(f->txtbatch_no);
    type(f->TxtExpiryDt, "28/03/2027");
    enter(f->TxtExpiryDt);
    type(f->txtqty, "2");
    enter(f->txtqty);
    type(f->txtrate, "11");
    enter(f->txtrate);
    type(f->txtst_per, "0");
    enter(f->txtst_per);
    more("N");
    EXPECT_EQ(
        scalar("SELECT pack || '|' || rate || '|' || qty FROM purch WHERE item_nm = 'Crocin'").toString(),
        "10|11|2");
}

// Shift, Ctrl and Alt held with a function key leave it the key alone: a new bill, a cancel, an edit.
TEST_F(FrmPurchTest, ShiftCtrlOrAltWithAFunctionKeyActsAsTheKey)
{
    open();
    const Qt::KeyboardModifiers held[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier, Qt::AltModifier};
    for (Qt::KeyboardModifiers m : held) {
        SCOPED_TRACE(int(m));
        f->txtdoc_no->setText("INV-3");
        EditMode = "Y";
        QTest::keyClick(f, Qt::Key_F2, m);
        EXPECT_EQ(EditMode, "");
        EXPECT_EQ(f->txtdoc_no->text(), "");
        ASSERT_TRUE(FrmPurchWholeSale::isLoaded());
        EXPECT_TRUE(FrmPurchWholeSale::existing()->txtqty->isEnabled());
        QTest::keyClick(f, Qt::Key_F4, m);
        EXPECT_FALSE(FrmPurchWholeSale::existing()->txtqty->isEnabled());
        QTest::keyClick(f, Qt::Key_F8, m);
        EXPECT_EQ(EditMode, "Y");
        EXPECT_TRUE(FrmPurchWholeSale::existing()->txtqty->isEnabled());
    }
}

// F2 starts the bill in the type list wherever the focus is: on the form itself, or in a field whose own
// step would move it on (the date box left empty puts today in and goes to the bill number).
TEST_F(FrmPurchTest, NewBillKeyPutsTheFocusInTheTypeList)
{
    open();
    if (focus()) focus()->clearFocus();
    key(f, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    enter(f->List1);
    ASSERT_EQ(focus(), f->Txtdt);
    key(f, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    EXPECT_TRUE(f->Txtdt->isBlank());
}

// F2 begins a bill that shows nothing of the last one: no item search (every medicine listed, none
// chosen), no pack, and no totals over the emptied grid.
TEST_F(FrmPurchTest, NewBillShowsNoSearchOrTotalsOfTheLastBill)
{
    open();
    header("01/04/2026", "INV-7", "Acme Pharma");
    line("Croc", "3", "10.10", "5");
    more("N");
    ASSERT_EQ(count("purch"), 1);
    ASSERT_EQ(f->Text1->text(), "Croc");
    ASSERT_EQ(f->TxtGBillAmount->text(), "32");
    key(f, Qt::Key_F2);
    EXPECT_EQ(focus(), f->List1);
    EXPECT_EQ(f->Text1->text(), "");
    EXPECT_EQ(f->Dc3Item->listCount(), 3);
    EXPECT_EQ(f->Dc3Item->boundText(), "");
    EXPECT_EQ(f->txtpack->text(), "");
    EXPECT_EQ(f->txtfamt->text(), "");
    EXPECT_EQ(f->VsFlex->rows(), 1);
    for (QLineEdit *total : {f->TxtGBillAmount, f->TxtGDisc, f->TxtGTaxAmount})
        EXPECT_EQ(total->text(), "") << total->objectName().toStdString();
}
