/*
 * Drives the supplier and buyer master screens by button and keyboard: walking the records,
 * adding, editing, cancelling and deleting, with the table and the messages checked after each
 * step. Both screens are used through RecordMaster, whose boxes are found by name and whose
 * buttons are enabled according to whether a record is being browsed or edited. Answers to
 * questions are queued before the click that asks them. Rows are mostly seeded before a screen
 * opens, and a screen is unloaded before it is opened again on other rows.
 */
#include "masters/frmbuyernamecorrection.h"
#include "masters/frmemp.h"
#include "masters/frmparty.h"
#include "platform/ui/multilinebox.h"
#include "masters/registermasters.h"
#include "masterstest.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/recordcursor.h"
#include "platform/ui/screens.h"

#include <QLineEdit>

class RecordMasters : public KorvaneTest
{
  protected:
    // Clears the messages after activating, so anything said while the screen opens is lost here.
    // The test of empty lists opens its screens by another way for that reason.
    template <class Screen> Screen *open()
    {
        auto *f = Screen::instance();
        activate(f);
        msg->clear();
        return f;
    }
    // Gives null when the box is not a QLineEdit, so it suits single-line boxes only.
    static QLineEdit *line(RecordMaster *f, const char *name)
    {
        return qobject_cast<QLineEdit *>(f->box(name));
    }
    static void type(RecordMaster *f, const char *name, const QString &text) { typeInto(f->box(name), text); }
    void addParty(const QString &name, const QString &detail = "addr")
    {
        exec("INSERT INTO party (emp_id, detail) VALUES (?, ?)", {name, detail});
    }
};

TEST_F(RecordMasters, SupplierWalkStopsAtBothEndsWithOneMessageEach)
{
    addParty("Cipla Agencies");
    addParty("Alpha Pharma");
    addParty("Bharat Distributors");
    auto *f = open<FrmParty>();
    EXPECT_EQ(f->text("txtemp_ID"), "Bharat Distributors"); // the last in the table's own order
    EXPECT_FALSE(f->box("txtemp_ID")->isEnabled());
    // Three suppliers and the heading row; an empty list accordingly has one row.
    EXPECT_EQ(f->DG1->rows(), 4);

    // The walk has one silent place beyond each end. The first click leaves the last record for
    // it, and only a click made from there brings the message.
    f->Command5->click(); // past the last record, silently
    EXPECT_TRUE(msg->boxes.empty());
    f->Command5->click();
    EXPECT_EQ(msg->texts(), QStringList({"End of File."}));
    // One step back from beyond the end lands on the last record again, not on the one before it.
    f->Command4->click();
    EXPECT_EQ(f->text("txtemp_ID"), "Bharat Distributors");
    f->Command4->click();
    f->Command4->click();
    EXPECT_EQ(f->text("txtemp_ID"), "Cipla Agencies");
    // Moves before the first record without a word, so the End of File message is still the only
    // one.
    f->Command4->click();
    EXPECT_EQ(msg->boxes.size(), 1u);
    f->Command4->click();
    EXPECT_EQ(msg->last(), "Start of File.");
    EXPECT_EQ(msg->boxes.back().title, "Quarn Korvane 1.1");
    // No record is current here, so Delete has nothing to work on: it reports that and all three
    // suppliers stay.
    f->Command3->click();
    EXPECT_EQ(msg->last(), "End of File or Start of file.");
    EXPECT_EQ(count("party"), 3);
}

TEST_F(RecordMasters, SupplierSaveReplacesByNameInOneStep)
{
    addParty("Zenith Traders", "old address");
    auto *f = open<FrmParty>();
    // click() on a disabled button does nothing in Qt, so no message means that Save is off while
    // browsing.
    f->Command7->click(); // disabled in the browse state
    EXPECT_TRUE(msg->boxes.empty());

    f->Command1->click();
    EXPECT_TRUE(f->box("txtemp_ID")->hasFocus());
    EXPECT_FALSE(f->Command1->isEnabled());
    EXPECT_TRUE(f->Command7->isEnabled());
    // Save with an empty name is refused, and the screen stays in its editing state so that the
    // name can still be typed.
    f->Command7->click();
    EXPECT_EQ(msg->texts(), QStringList({"Unable to Save."}));
    EXPECT_TRUE(f->Command7->isEnabled());

    msg->clear();
    f->box("txtemp_ID")->setFocus();
    // The name already in the table, typed as a new record: saving has to replace the row with the
    // old address, not add a second.
    QTest::keyClicks(f->box("txtemp_ID"), "Zenith Traders");
    enter();
    QTest::keyClicks(QApplication::focusWidget(), "Z01");
    enter();
    enter(); // detail left empty: it becomes "..."
    EXPECT_EQ(f->text("txtdetail"), "...");
    QTest::keyClicks(QApplication::focusWidget(), "Pune");
    enter();
    enter();
    QTest::keyClicks(QApplication::focusWidget(), "TIN-0123456789-ABCDEFGH"); // 23 typed, 20 kept
    // The box keeps four characters, so "90 days" is stored as "90 d".
    type(f, "TxtExpiryDays", "90 days");
    f->Command7->click();
    EXPECT_TRUE(msg->boxes.empty());
    ASSERT_EQ(count("party", "emp_id = 'Zenith Traders'"), 1);
    // In SQL, joining a null with || gives null, so one column left null would empty the whole
    // text and fail the comparison.
    EXPECT_EQ(
        scalar("SELECT Party_Code || '|' || detail || '|' || City || '|' || TinNo || '|' || ExpiryDays FROM "
               "party")
            .toString()
            .toStdString(),
        "Z01|...|Pune|TIN-0123456789-ABCDE|90 d");
    EXPECT_FALSE(f->box("txtemp_ID")->isEnabled());
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_EQ(f->text("txtemp_ID"), "Zenith Traders");

    // Cancel drops what was typed.
    addParty("Alpha Pharma");
    f->Command1->click();
    type(f, "txtemp_ID", "Never Saved");
    // The one queued No is used up by the first Cancel, which leaves the editing state on. The
    // second Cancel finds no queued answer and goes through.
    msg->answer(Msg::Answer::No);
    f->Command9->click();
    EXPECT_TRUE(f->Command9->isEnabled());
    f->Command9->click();
    // The replaced supplier and the one added just before; the name typed and cancelled is not
    // among them.
    EXPECT_EQ(count("party"), 2);
    EXPECT_EQ(count("party", "emp_id = 'Never Saved'"), 0);
    EXPECT_TRUE(f->Command1->isEnabled());
}

TEST_F(RecordMasters, SupplierWithLinesCannotBeDeleted)
{
    struct Case {
        const char *table;
        const char *refusal;
    } cases[] = {{"purch", "Can't be Deleted. Delete entry from purchase first."},
                 {"sale", "Can't be Deleted. Delete entry from sale first."},
                 {"WholeSale", "Can't be Deleted. Delete entry from whole sale first."}};
    for (const Case &c : cases) {
        // Each round starts from a single supplier, with a line in just one of the three tables,
        // so the refusal has to name that table.
        exec("DELETE FROM party");
        addParty("Mehta & Sons");
        exec(QString("INSERT INTO %1 (emp_id) VALUES ('Mehta & Sons')").arg(c.table));
        auto *f = open<FrmParty>();
        f->Command3->click();
        // The refusal stands alone: the question whether to delete is not asked while lines exist.
        EXPECT_EQ(msg->texts(), QStringList({c.refusal})) << c.table;
        EXPECT_EQ(count("party"), 1);
        exec(QString("DELETE FROM %1").arg(c.table));
        // Unloaded so that the next round opens the screen on the rows it has just written.
        f->unload();
        settle();
    }
    // The supplier of the last round is still there and its lines are gone, so deleting is now a
    // matter of the answer alone.
    auto *f = open<FrmParty>();
    msg->answer(Msg::Answer::No);
    f->Command3->click();
    EXPECT_EQ(count("party"), 1);
    f->Command3->click();
    // One question for each click, and the report of the deletion only after the second, where No
    // was no longer queued.
    EXPECT_EQ(msg->texts(), QStringList({"Are you sure want to Delete.", "Are you sure want to Delete.",
                                         "Record Deleted."}));
    EXPECT_EQ(count("party"), 0);
}

TEST_F(RecordMasters, BuyerWithQuotesSavesListsRenamesAndDeletes)
{
    const QString name = "Shree \"Om\" Medicos";
    exec("INSERT INTO masemp (emp_id) VALUES ('Walk-in')");
    registerMastersScreens();
    // Opened by its registered name, which works only after registerMastersScreens(); existing()
    // then fetches the screen that this opened.
    ASSERT_TRUE(Screens::open("frmemp"));
    auto *f = frmemp::existing();
    ASSERT_TRUE(f);
    activate(f);
    EXPECT_EQ(f->caption(), "Buyer Master ");
    f->Command1->click();
    QTest::keyClicks(f->box("txtemp_ID"), name);
    enter();
    EXPECT_TRUE(f->box("txtdetail")->hasFocus());
    QTest::keyClicks(f->box("txtdetail"), "Shop 4, O'Neil Market");
    // Enter moves through the boxes in this order. The names are checked one by one so that a
    // failure shows the box where the order broke.
    for (const char *next : {"TxtCity", "TxtMobile", "TxtTinNo", "TxtTelno", "Textdrugs_licen", "TextE_mail",
                             "TxtGstNo", "TxtPan"}) {
        enter();
        ASSERT_EQ(QApplication::focusWidget()->objectName(), next);
    }
    // Typed in small letters and stored in capitals. It is the last box, so Enter here saves the
    // record without a click on Save.
    QTest::keyClicks(f->box("TxtPan"), "abcde1234f");
    enter(); // capitals, then saved
    EXPECT_FALSE(msg->saw("Duplicate Entry."));
    ASSERT_EQ(count("masemp", "emp_id = ?", {name}), 1);
    EXPECT_EQ(scalar("SELECT PAN || '|' || detail FROM masemp WHERE emp_id = ?", {name}).toString(),
              "ABCDE1234F|Shop 4, O'Neil Market");
    EXPECT_FALSE(f->box("txtemp_ID")->isEnabled());
    EXPECT_EQ(f->text("txtemp_ID"), name); // the last row in the table's order
    // Row 0 is the heading, so a buyer who is listed is found at a row above 0.
    EXPECT_GT(findRow(f->DG1, name), 0);

    // The same name again is caught by Enter.
    msg->clear();
    f->Command1->click();
    QTest::keyClicks(f->box("txtemp_ID"), name);
    enter();
    // Lets pending events run, so that a message put off until after the key press has been shown
    // before the texts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(msg->texts(), QStringList({"Duplicate Entry."}));
    EXPECT_TRUE(f->box("txtemp_ID")->hasFocus());
    EXPECT_EQ(f->duplicateFlag(), "Y");
    // Answers the question Cancel asks, so the second entry of the name is dropped and the table
    // keeps one.
    msg->answer(Msg::Answer::Yes);
    f->Command9->click();
    EXPECT_EQ(count("masemp", "emp_id = ?", {name}), 1);

    // Renamed everywhere by the buyer name correction.
    exec("INSERT INTO sale (emp_id, item_nm) VALUES (?, 'CROCIN')", {name});
    auto *tool = FrmBuyerNameCorrection::instance();
    activate(tool);
    typeInto(tool->dc1, name);
    typeInto(tool->Text1, "Shree \"Om\" Medical");
    tool->Command1->click();
    EXPECT_EQ(count("masemp", "emp_id = 'Shree \"Om\" Medical'"), 1);
    EXPECT_EQ(count("sale", "emp_id = 'Shree \"Om\" Medical'"), 1);

    // A buyer with bills stays; without, it goes.
    f = open<frmemp>();
    // The tool changed the table while this screen held its own cursor, so the rows are read
    // again. The renamed buyer was inserted after the first one and is therefore last.
    f->Adodc1->requery();
    f->Adodc1->moveLast();
    ASSERT_EQ(f->text("txtemp_ID"), "Shree \"Om\" Medical");
    // The bill was renamed together with the buyer, so it still blocks the deletion under the new
    // name.
    f->Command3->click();
    EXPECT_EQ(msg->texts(), QStringList({"Can't be Deleted. Delete entry from sale first."}));
    exec("DELETE FROM sale");
    msg->clear();
    f->Command3->click();
    EXPECT_EQ(msg->texts(), QStringList({"Are you sure want to Delete.", "Record Deleted."}));
    // The buyer seeded at the start is the one left.
    EXPECT_EQ(count("masemp"), 1);
}

TEST_F(RecordMasters, BuyerEditKeepsItsRowAndNameLeaveChecksAgain)
{
    exec("INSERT INTO masemp (emp_id, City) VALUES ('Ramesh', 'Nagpur')");
    auto *f = open<frmemp>();
    f->Command6->click();
    EXPECT_TRUE(f->box("txtemp_ID")->hasFocus());
    enter(); // the unchanged name counts as taken
    QCoreApplication::processEvents();
    EXPECT_EQ(msg->texts(), QStringList({"Duplicate Entry."}));
    // Set directly, without typing or moving the focus. The message about the duplicate does not
    // stop Save here: the edited row is written back, and the count of one shows that no second
    // row was made.
    line(f, "TxtCity")->setText("Pune");
    f->Command7->click();
    EXPECT_EQ(count("masemp"), 1);
    EXPECT_EQ(scalar("SELECT City FROM masemp").toString(), "Pune");

    // An empty name left with the mouse is reported; Save refuses it.
    msg->clear();
    f->Command1->click();
    // The name box is left without Enter, so the check has to come from the loss of focus.
    f->box("txtdetail")->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(msg->texts(), QStringList({"Can't be blank."}));
    f->Command7->click();
    EXPECT_EQ(msg->last(), "Unable to Save.");
    EXPECT_EQ(count("masemp"), 1);
}

TEST_F(RecordMasters, EmptyListsOpenQuietlyReadyForAddNew)
{
    registerMastersScreens();
    struct Case {
        const char *screen, *table;
        // The two screens are different classes; wrapping existing() this way gives both as
        // RecordMaster, so one loop can serve them.
        std::function<RecordMaster *()> existing;
    } cases[] = {{"FrmParty", "party", [] { return FrmParty::existing(); }},
                 {"frmemp", "masemp", [] { return frmemp::existing(); }}};
    for (const Case &c : cases) {
        // Adds the screen's name to any failure inside the loop, where the line alone would not
        // tell which case failed.
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(Screens::open(c.screen)); // as the menu opens it: nothing cleared after
        RecordMaster *f = c.existing();
        ASSERT_TRUE(f);
        activate(f);
        EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join(" | ").toStdString();
        EXPECT_EQ(f->text("txtemp_ID"), "");
        EXPECT_EQ(f->DG1->rows(), 1);
        EXPECT_TRUE(f->Command1->isEnabled());

        // Add New, then Cancel, on the empty list.
        f->Command1->click();
        msg->answer(Msg::Answer::Yes);
        f->Command9->click();
        // Cancel asks its question and nothing more, though there is no record to go back to: no
        // end-of-file message may follow.
        EXPECT_EQ(msg->texts(), QStringList({"Are you Sure to Cancel?"}));
        EXPECT_TRUE(f->Command1->isEnabled());

        // The first record of a new shop.
        msg->clear();
        f->Command1->click();
        // The name is the only box filled, which is enough for Save to write the record.
        QTest::keyClicks(f->box("txtemp_ID"), "First Name");
        f->Command7->click();
        EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join(" | ").toStdString();
        EXPECT_EQ(count(c.table), 1);
        EXPECT_EQ(f->text("txtemp_ID"), "First Name");
        // Closes this screen before the next case opens the other, and the messages are cleared
        // below because that case starts by expecting none.
        f->unload();
        settle();
        msg->clear();
    }
}
