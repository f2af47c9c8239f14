/*
 * Exercises the earlier item master, a screen that stands on one record of the item table and
 * moves between browsing, adding and editing. Its buttons are checked by what they enable, say and
 * write, and the table is read back to see what was stored. A helper opens the screen under a
 * login role, which decides whether Delete is available. The search screen narrows the same record
 * set, and Cancel widens it again.
 */
#include "masters/frmitem.h"
#include "masters/frmsearch1.h"
#include "masters/registermasters.h"
#include "masterstest.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/recordcursor.h"
#include "platform/ui/screens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace
{

class EarlierItemMaster : public KorvaneTest
{
  protected:
    // Without a rate the column is stored as NULL, since a default QVariant is null.
    void addItem(const QString &name, const QVariant &rate = QVariant())
    {
        exec("INSERT INTO item (item_nm, p_rate) VALUES (?, ?)", {name, rate});
    }
    // The role is set before the screen is made, because the Delete button depends on it from the
    // start. Messages from opening are dropped, so a test counts just those of its own steps.
    frmitem *open(const QString &role = "Admin")
    {
        MdlKorvane::LoginRole = role;
        frmitem *f = frmitem::instance();
        activate(f);
        msg->clear();
        return f;
    }
    // Leaves a box the way Tab does, and lets a focus put back by the screen settle.
    static void leave(QWidget *box)
    {
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(EarlierItemMaster, OnlyTheAdministratorMayDeleteInEitherState)
{
    addItem("Crocin");
    // The role is compared without regard to case but not trimmed: "ADMIN" may delete, " Admin"
    // may not.
    struct Case {
        const char *role;
        bool deletes;
    } cases[] = {{"Admin", true}, {"ADMIN", true}, {"User", false}, {"", false}, {" Admin", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.role);
        frmitem *f = open(c.role);
        EXPECT_EQ(f->Command3->isEnabled(), c.deletes);
        f->Command1->click(); // Add New
        EXPECT_TRUE(f->Command7->isEnabled());
        // Asked again after each button, because going from one state to another sets the buttons
        // anew and could switch Delete back on for everyone.
        EXPECT_EQ(f->Command3->isEnabled(), c.deletes);
        // Cancel asks before it drops the entry, so its answer is queued first.
        msg->answer(Msg::Answer::Yes);
        f->Command9->click(); // Cancel
        EXPECT_TRUE(f->Command1->isEnabled());
        EXPECT_EQ(f->Command3->isEnabled(), c.deletes);
        f->Command6->click(); // Edit
        EXPECT_EQ(f->Command3->isEnabled(), c.deletes);
        f->Command7->click(); // Save
        EXPECT_EQ(f->Command3->isEnabled(), c.deletes);
        // The round may say one thing at most, which leaves room for the question of Cancel but
        // not for a refusal by Save.
        EXPECT_TRUE(msg->boxes.size() <= 1u) << msg->texts().join("|").toStdString();
        f->unload();
        // The unloaded screen has to be really gone, or the next role would meet the old instance.
        settle();
    }
    EXPECT_EQ(count("item"), 1);
}

TEST_F(EarlierItemMaster, NameCheckRefusesBlankAndTakenNamesInAddAndEdit)
{
    addItem("Crocin");
    addItem("Dolo 650");
    frmitem *f = open();
    EXPECT_EQ(f->txtitem_nm->text(), "Dolo 650"); // opens on the last medicine
    EXPECT_FALSE(f->txtitem_nm->isEnabled());

    struct Case {
        bool edit;
        const char *typed;   // replaces the name
        const char *refusal; // empty: passes
    } cases[] = {
        {false, "", "Can't be Blank."},
        {false, "crocin", "Duplicate Item."},
        {false, "Calpol", ""},
        {true, "Dolo 650", ""},              // its own name
        {true, "DOLO 650", ""},              // its own name in another case
        {true, "Crocin", "Duplicate Item."}, // another medicine's name
        {true, "", "Can't be Blank."},
        {true, "Dolo 500", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.edit ? "edit " : "add ") + c.typed);
        msg->clear();
        (c.edit ? f->Command6 : f->Command1)->click();
        ASSERT_TRUE(f->txtitem_nm->hasFocus());
        // The flag tells the name check whether the record's own name counts as taken: "Dolo 650"
        // passes in edit, while "crocin" is refused in add.
        EXPECT_EQ(f->EditFlag, c.edit ? "Y" : "");
        f->txtitem_nm->clear();
        // An empty text types nothing, so the cleared box itself is the blank case.
        QTest::keyClicks(f->txtitem_nm, c.typed);
        leave(f->txtitem_nm);
        if (*c.refusal) {
            ASSERT_EQ(msg->boxes.size(), 1u);
            EXPECT_EQ(msg->boxes[0].text, c.refusal);
            EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
            EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
            EXPECT_TRUE(f->txtitem_nm->hasFocus());
            // Save refuses it too, and writes nothing.
            msg->clear();
            // Leaving the box is not the only guard; Save repeats the check and stays enabled for
            // another try.
            f->Command7->click();
            EXPECT_EQ(msg->texts(), QStringList{c.refusal});
            EXPECT_TRUE(f->Command7->isEnabled());
        } else {
            EXPECT_TRUE(msg->boxes.empty());
        }
        msg->answer(Msg::Answer::Yes);
        // Cancelling returns to the last medicine unchanged, so the edit cases all start from
        // "Dolo 650" and the table still holds two rows at the end.
        f->Command9->click();
    }
    EXPECT_EQ(count("item"), 2);
    EXPECT_EQ(count("item", "item_nm = 'Crocin'"), 1);
}

TEST_F(EarlierItemMaster, AddNewSavesTheMedicineAndEmptyNumbersBecomeZero)
{
    frmitem *f = open(); // an empty table opens without an error
    EXPECT_TRUE(msg->boxes.empty());
    f->Command1->click();
    QTest::keyClicks(f->txtitem_nm, "Azee 500");
    leave(f->txtitem_nm);
    for (QLineEdit *number : {f->txtmin_stk, f->txtope_bal, f->txtp_rate, f->txts_rate}) {
        SCOPED_TRACE(number->objectName().toStdString());
        number->setFocus();
        // Blanks alone count as empty, and leaving the box turns them into "0".
        QTest::keyClicks(number, "   ");
        leave(number);
        EXPECT_EQ(number->text(), "0");
    }
    f->txtpack->setFocus();
    QTest::keyClicks(f->txtpack, "10 TAB");
    leave(f->txtpack);
    EXPECT_EQ(f->TXTRe_order->text(), ""); // not a checked number box
    typeInto(f->Combo1, "Azithromycin");
    f->Command7->click();
    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join("|").toStdString();
    ASSERT_EQ(count("item"), 1);
    // In SQL, joining with || gives NULL as soon as one part is NULL, so this also shows that none
    // of these columns was left without a value.
    EXPECT_EQ(scalar("SELECT item_nm || '|' || pack || '|' || p_rate || '|' || min_stk || '|' || SaltName "
                     "FROM item")
                  .toString(),
              "Azee 500|10 TAB|0|0|Azithromycin");
    EXPECT_FALSE(f->txtitem_nm->isEnabled());
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_FALSE(f->Command7->isEnabled());
    // The headings and the one new medicine, so the grid was read again after the save.
    EXPECT_EQ(f->DG1->rows(), 2);
}

TEST_F(EarlierItemMaster, WalkDeletesAnyRecordButNotBeyondTheEnds)
{
    addItem("Alpha");
    addItem("Beta");
    addItem("Gamma");
    frmitem *f = open();
    // The screen opens on Gamma, the last by name; two steps back reach Alpha.
    f->Command4->click();
    f->Command4->click();
    EXPECT_EQ(f->txtitem_nm->text(), "Alpha");
    f->Command4->click(); // before the first, silently
    EXPECT_TRUE(msg->boxes.empty());
    // The position is now before the first record, where there is nothing to delete, so the
    // refusal comes in place of the question.
    f->Command3->click();
    EXPECT_EQ(msg->texts(), QStringList{"End of File or Start of file."});
    // The step that runs off the start is silent; the next one, from there, is answered.
    f->Command4->click();
    EXPECT_EQ(msg->last(), "Start of File.");
    EXPECT_EQ(msg->boxes.back().title, "Quarn Korvane 1.1");

    // The first medicine can be deleted.
    msg->clear();
    f->Command5->click();
    EXPECT_EQ(f->txtitem_nm->text(), "Alpha");
    // Only the first question is answered No. The second delete has no queued answer and gets Yes,
    // which is why the question appears twice before the record goes.
    msg->answer(Msg::Answer::No);
    f->Command3->click();
    EXPECT_EQ(count("item"), 3);
    f->Command3->click();
    EXPECT_EQ(msg->texts(), QStringList({"Are you sure want to Delete.", "Are you sure want to Delete.",
                                         "Record Deleted."}));
    EXPECT_EQ(count("item", "item_nm = 'Alpha'"), 0);
    EXPECT_EQ(f->txtitem_nm->text(), ""); // the deleted medicine leaves the boxes
    // The position stays where Alpha was, so one step forward lands on Beta.
    f->Command5->click();
    EXPECT_EQ(f->txtitem_nm->text(), "Beta");
}

TEST_F(EarlierItemMaster, SaltTypedWhileBrowsingIsWrittenByClose)
{
    addItem("Crocin");
    frmitem *f = open("User");
    EXPECT_FALSE(f->txtitem_nm->isEnabled());
    EXPECT_TRUE(f->Combo1->isEnabled());
    EXPECT_TRUE(f->Text1->isEnabled());
    // These two boxes stay open without Edit, even for a role that may not delete, and what is
    // typed in them belongs to the current record.
    typeInto(f->Combo1, "Paracetamol");
    typeInto(f->Text1, "12");
    f->Command2->click();
    // Close writes the record on its way out, so the table is read after the screen has gone.
    settle();
    EXPECT_FALSE(frmitem::isLoaded());
    EXPECT_EQ(scalar("SELECT SaltName || '|' || vatpercentage FROM item").toString(), "Paracetamol|12");
}

TEST_F(EarlierItemMaster, SearchNarrowsToOneNameOrSaysNotFound)
{
    addItem("Crocin");
    // The apostrophe would end a quoted SQL text early if the name were pasted into the query as
    // it is.
    addItem("D'Cold Total");
    addItem("Zincovit");
    registerMastersScreens();
    frmitem *f = open();
    f->Command10->click();
    ASSERT_TRUE(frmsearch1::isLoaded());
    frmsearch1 *s = frmsearch1::existing();
    activate(s);
    EXPECT_EQ(s->DataCombo1->listCount(), 3);

    typeInto(s->DataCombo1, "Paracip");
    s->Command1->click();
    settle();
    EXPECT_EQ(msg->texts(), QStringList{"Sorry Not Found."});
    EXPECT_TRUE(frmsearch1::isLoaded());
    // A search without a match still narrows the item screen, to no records, and the search stays
    // open for another try.
    EXPECT_EQ(f->Adodc1->recordCount(), 0);

    msg->clear();
    // Replaces the text left from the failed search, where typing would have added to it.
    s->DataCombo1->setText("D'Cold Total");
    s->Command1->click();
    settle();
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_FALSE(frmsearch1::isLoaded());
    EXPECT_EQ(f->Adodc1->recordCount(), 1);
    EXPECT_EQ(f->txtitem_nm->text(), "D'Cold Total");

    // Cancel reads the whole table again, by name, and stands on the last.
    f->Command6->click();
    // Yes lets Cancel drop the edit. The narrowing to one record goes with it, and all three come
    // back.
    msg->answer(Msg::Answer::Yes);
    f->Command9->click();
    EXPECT_EQ(f->Adodc1->recordCount(), 3);
    EXPECT_EQ(f->txtitem_nm->text(), "Zincovit");
}
