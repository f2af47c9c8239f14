/*
 * Tests the newer item master, in which one grid lists the medicines and the boxes above it
 * describe the one being entered or picked. Typing in the name box narrows the grid by the
 * beginning of the name, and picking a row fills the boxes and remembers the old name. F3 saves,
 * F4 deletes and F5 closes, and whether a save adds, replaces or renames depends on that old name.
 * Questions without a queued answer get Yes, so a test queues No before the key that asks.
 */
#include "masters/frmitemnew.h"
#include "masters/registermasters.h"
#include "masterstest.h"
#include "core/appevents.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/screens.h"

#include <QSignalSpy>

class ItemMaster : public KorvaneTest
{
  protected:
    // Messages from opening are dropped, so the texts a test compares begin with its own steps.
    frmitemNew *open()
    {
        auto *f = frmitemNew::instance();
        activate(f);
        msg->clear();
        return f;
    }
    // The pack is filled by default because a save stops without one; tests that watch a
    // replacement give each medicine a different pack.
    void addItem(const QString &name, const QString &pack = "10", const QString &myItem = "N")
    {
        exec("INSERT INTO item (item_nm, pack, MRP, s_rate, vat_per, MyItem, SaltName) VALUES (?, ?, 50, 50, "
             "12, ?, "
             "'Paracetamol')",
             {name, pack, myItem});
    }
    // Counts exact texts, so a question asked twice is told apart from one asked once.
    int asked(const QString &text) const { return int(msg->texts().count(text)); }
};

TEST_F(ItemMaster, KeyboardEntryOfANewMedicineCreatesItsSaltAndCompanyOnce)
{
    auto *f = open();
    f->txtitem_nm->setFocus();
    // The list is in the order in which Enter moves through the boxes, so it is a check in itself:
    // the loop fails at the first box out of turn.
    const std::vector<std::pair<QString, QString>> keyed = {{"txtitem_nm", "crocin 500"},
                                                            {"CmbSalt", "Paracetamol"},
                                                            {"CmbCompany", "Quarn Pharma"},
                                                            {"TxtBarCode", "8901"},
                                                            {"txtmin_stk", "5"},
                                                            {"txtpack", "1X10"},
                                                            {"TxtStrength", "500mg"},
                                                            {"CmbClass", "Tablet"},
                                                            {"txtp_rate", "20"},
                                                            {"CmbMyItem", ""},
                                                            {"txts_rate", "99"},
                                                            {"TxtWSR", "25"},
                                                            {"TxtTaxPer", "12"},
                                                            {"txtmrp", "30.5"},
                                                            {"txtope_bal", "7"},
                                                            {"TXTRe_order", "3"},
                                                            {"TxtHSN", "3004"},
                                                            {"TxtP1", "10"},
                                                            {"TxtP2", "12abc"},
                                                            {"CmbSch", "H"}};
    for (const auto &[name, text] : keyed) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        // In a combo the focus may sit in its inner line edit, so the name is then looked for on
        // the parent.
        QWidget *box = w->objectName() == name ? w : w->parentWidget();
        ASSERT_EQ(box->objectName(), name) << "Enter did not move to " << name.toStdString();
        // An empty text just passes through with Enter, which keeps what the screen put there
        // itself. The "N" mark of a new medicine is stored that way.
        if (!text.isEmpty()) QTest::keyClicks(w, text);
        // Unscripted questions get Yes: create the salt and the company, save.
        if (name == "CmbSch") {
            msg->answer(Msg::Answer::Yes);
            msg->answer(Msg::Answer::No); // no more items: the screen closes
        }
        enter();
    }
    // Exactly one of each: the final save must not ask again for a salt or company that was
    // already created when its box was left.
    EXPECT_EQ(asked("Salt not found in master. Do you want to create new one?"), 1);
    EXPECT_EQ(asked("Compnay not found in master. Do you want to create new one?"), 1);
    EXPECT_EQ(asked("Do you want to save?"), 1);
    EXPECT_TRUE(msg->saw("Do you want to create more items?"));
    EXPECT_EQ(count("SaltMaster", "SaltName = 'Paracetamol'"), 1);
    EXPECT_EQ(count("CompanyMaster", "Company = 'Quarn Pharma'"), 1);

    ASSERT_EQ(count("item"), 1);
    // The name was typed in small letters and is stored in capitals, because Enter left the box.
    // One NULL among these columns would make the whole text NULL.
    EXPECT_EQ(
        scalar(
            "SELECT item_nm || '|' || SaltName || '|' || Company || '|' || pack || '|' || ItemType || '|' || "
            "MyItem || '|' || DSch || '|' || HSN || '|' || BarCode || '|' || TaxOnMRPYN || '|' || Strength "
            "FROM item")
            .toString(),
        "CROCIN 500|Paracetamol|Quarn Pharma|1X10|Tablet|N|H|3004|8901|N|500mg");
    EXPECT_DOUBLE_EQ(scalar("SELECT s_rate FROM item").toDouble(), 30.5); // the MRP, not the typed 99
    EXPECT_DOUBLE_EQ(scalar("SELECT MRP FROM item").toDouble(), 30.5);
    // Only the leading number of "12abc" is kept.
    EXPECT_DOUBLE_EQ(scalar("SELECT P2 FROM item").toDouble(), 12);
    // Adds up six columns at once: each typed number is different, so one that was lost changes
    // the sum.
    EXPECT_DOUBLE_EQ(
        scalar("SELECT WholeSaleRate + p_rate + vat_per + ope_bal + re_order + min_stk FROM item").toDouble(),
        25 + 20 + 12 + 7 + 3 + 5);
    EXPECT_EQ(scalar("SELECT CreateDate FROM item").toString(), Dates::toIso(QDate::currentDate()));
    // The screen deletes itself later, so it counts as loaded until the pending deletion has run.
    settle();
    EXPECT_FALSE(frmitemNew::isLoaded());
}

TEST_F(ItemMaster, BoxesTakeNoMoreThanTheirColumnsButShowStoredNamesWhole)
{
    const QString longName = "SUPER LONG NAME WRITTEN BY AN OLDER VERSION 40"; // longer than 35
    addItem(longName);
    auto *f = open();
    typeInto(f->txtitem_nm, QString(40, 'A'));
    EXPECT_EQ(f->txtitem_nm->text().size(), 35);
    typeInto(f->CmbCompany, QString(40, 'B'));
    EXPECT_EQ(f->CmbCompany->text().size(), 35);
    typeInto(f->TxtHSN, "300490123456");
    // Twelve digits were typed and the first ten stay.
    EXPECT_EQ(f->TxtHSN->text(), "3004901234");

    // The typed letters had narrowed the grid to names beginning with them, so the long name is
    // listed again only after the box is emptied.
    f->txtitem_nm->clear();
    clickRow(f->VsFlex, findRow(f->VsFlex, longName));
    EXPECT_EQ(f->txtitem_nm->text(), longName);
    f->txtitem_nm->setFocus();
    msg->answer(Msg::Answer::Yes);
    msg->answer(Msg::Answer::Yes);
    // Saving a picked medicine writes its row anew, so a name cut to 35 characters on the way
    // would show up here as a changed one.
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    EXPECT_EQ(count("item", "item_nm = ?", {longName}), 1);
    EXPECT_EQ(count("item"), 1);
}

TEST_F(ItemMaster, EmptyNameDoesNothingAndEmptyPackStopsAfterTheQuestion)
{
    auto *f = open();
    f->txtitem_nm->setFocus();
    // A name of blanks alone counts as empty, and the save does not even ask.
    QTest::keyClicks(f->txtitem_nm, "   ");
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    EXPECT_TRUE(msg->boxes.empty());

    f->txtitem_nm->clear();
    typeInto(f->txtmrp, "45");
    typeInto(f->txtitem_nm, "Zincovit");
    // The name box is filled last because it must have the focus when F3 is pressed.
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    ASSERT_EQ(msg->texts(),
              QStringList({"Do you want to save?",
                           "Please enter packing. ie.... if 10 tablet in strip then enter 10 ."}));
    // The focus goes to the box that has to be filled.
    EXPECT_TRUE(f->txtpack->hasFocus());
    // The selling rate has taken over the MRP although the save was stopped.
    EXPECT_EQ(f->txts_rate->text(), "45");
    EXPECT_EQ(count("item"), 0);
}

TEST_F(ItemMaster, TaxAbove28WarnsOncePerEnterAndStillSaves)
{
    // The limit itself is allowed: 28 passes silently and 28.5 warns.
    struct Case {
        const char *tax;
        int warnings;
    } cases[] = {{"28", 0}, {"28.5", 1}, {"5", 0}};
    for (const Case &c : cases) {
        auto *f = open();
        typeInto(f->TxtTaxPer, c.tax);
        enter();
        EXPECT_EQ(asked("Please check tax percentage is greater than 28%."), c.warnings) << c.tax;
        // The warning does not hold the operator back; Enter moves on to the next box all the
        // same.
        EXPECT_TRUE(f->txtmrp->hasFocus());
        f->unload();
        settle();
    }
    auto *f = open();
    typeInto(f->txtpack, "10");
    typeInto(f->TxtTaxPer, "28.5");
    typeInto(f->txtitem_nm, "Taxed Syrup");
    // Two answers are needed, one to save and one to go on with more items.
    msg->answer(Msg::Answer::Yes);
    msg->answer(Msg::Answer::Yes);
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    EXPECT_DOUBLE_EQ(scalar("SELECT vat_per FROM item WHERE item_nm = 'Taxed Syrup'").toDouble(), 28.5);
}

TEST_F(ItemMaster, LeavingAnExistingNameWarnsOnceAndKeepsItsMark)
{
    addItem("DOLO 650", "15", "Y");
    auto *f = open();
    // Typed in small letters, the name still counts as existing, and leaving the box turns it into
    // capitals.
    typeInto(f->txtitem_nm, "dolo 650");
    enter();
    EXPECT_EQ(f->txtitem_nm->text(), "DOLO 650");
    EXPECT_EQ(asked("Duplicate item."), 1);
    EXPECT_EQ(f->oldItemName(), "DOLO 650");
    EXPECT_EQ(f->CmbMyItem->currentText(), ""); // an existing medicine is not marked "N"

    msg->clear();
    clickRow(f->VsFlex, findRow(f->VsFlex, "DOLO 650"));
    EXPECT_EQ(f->CmbMyItem->currentText(), "Y");
    EXPECT_EQ(f->txtpack->text(), "15");
    // With an empty text this only moves the focus, so Tab leaves the picked name as it was.
    typeInto(f->txtitem_nm, "");
    QTest::keyClick(f->txtitem_nm, Qt::Key_Tab);
    // The picked name is reported as a duplicate of itself, once, and its "Y" is not overwritten
    // by the "N" of new medicines.
    EXPECT_EQ(asked("Duplicate item."), 1);
    EXPECT_EQ(f->CmbMyItem->currentText(), "Y");

    // A new name is marked "N" when left.
    f->txtitem_nm->setFocus();
    f->txtitem_nm->setText("brand new");
    QTest::keyClick(f->txtitem_nm, Qt::Key_Tab);
    EXPECT_EQ(f->CmbMyItem->currentText(), "N");
}

TEST_F(ItemMaster, PickedMedicineIsReplacedOrRenamedByTheSave)
{
    addItem("DOLO 650");
    addItem("DOLO 500");
    // A sale line under the old name shows later whether the renaming reaches beyond the item
    // table.
    exec("INSERT INTO sale (item_nm, qty) VALUES ('DOLO 650', 1)");
    auto *f = open();
    ASSERT_EQ(f->VsFlex->rows(), 3);
    clickRow(f->VsFlex, findRow(f->VsFlex, "DOLO 650"));
    EXPECT_EQ(f->oldItemName(), "DOLO 650");
    EXPECT_EQ(f->VsFlex->rows(), 2); // the name box narrows the list to the picked name

    // typeInto adds to what a box holds, so the old price has to go first.
    f->txtmrp->clear();
    typeInto(f->txtmrp, "62");
    // The new name typed and saved while the name box has the focus: stored as typed, old rows gone.
    f->txtitem_nm->setFocus();
    f->txtitem_nm->selectAll();
    QTest::keyClicks(f->txtitem_nm, "Dolo 650 Forte");
    msg->answer(Msg::Answer::Yes);
    // The second Yes, to more items, keeps the screen open with emptied boxes.
    msg->answer(Msg::Answer::Yes);
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    EXPECT_EQ(count("item", "item_nm = 'DOLO 650'"), 0);
    EXPECT_EQ(scalar("SELECT item_nm FROM item WHERE MRP = 62").toString(), "Dolo 650 Forte");
    EXPECT_EQ(count("sale", "item_nm = 'DOLO 650'"), 1); // only the medicine list changes
    EXPECT_EQ(f->txtitem_nm->text(), "");
    // The headings, the renamed medicine and "DOLO 500": with the name box empty the list is whole
    // again.
    EXPECT_EQ(f->VsFlex->rows(), 3);
    EXPECT_TRUE(f->txtitem_nm->hasFocus());
}

TEST_F(ItemMaster, DeleteNeedsAChosenMedicine)
{
    addItem("DOLO 650");
    auto *f = open();
    // Nothing has been picked yet, so F4 neither asks nor deletes.
    QTest::keyClick(f->txtitem_nm, Qt::Key_F4);
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(count("item"), 1);

    clickRow(f->VsFlex, 1);
    // No for the first F4 only; the second has no queued answer and gets Yes, so the question
    // appears twice.
    msg->answer(Msg::Answer::No);
    QTest::keyClick(f->VsFlex, Qt::Key_F4);
    EXPECT_EQ(count("item"), 1);
    QTest::keyClick(f->VsFlex, Qt::Key_F4);
    EXPECT_EQ(msg->texts(),
              QStringList({"Do you want to delete?", "Do you want to delete?", "Item has been deleted."}));
    EXPECT_EQ(count("item"), 0);
    EXPECT_EQ(f->VsFlex->rows(), 1);
}

TEST_F(ItemMaster, PurchaseHandOverOnlyAfterASuccessfulSave)
{
    registerMastersScreens();
    // The spy has to be there before the save, because it records only signals sent after it was
    // connected.
    QSignalSpy handed(&AppEvents::instance(), &AppEvents::itemSavedForPurchase);
    // Marks that the purchase screen is waiting for a medicine. The mark has to survive a save
    // that was declined or stopped, or the later successful one would not be handed over.
    MdlKorvane::ItemMasterCaller = MdlKorvane::ItemMasterCall::Purchase;
    ASSERT_TRUE(Screens::open("frmitemNew"));
    auto *f = frmitemNew::existing();
    ASSERT_TRUE(f);
    activate(f);
    typeInto(f->txtitem_nm, "Becosules");
    msg->answer(Msg::Answer::No);
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    EXPECT_EQ(handed.count(), 0);
    EXPECT_EQ(MdlKorvane::ItemMasterCaller, MdlKorvane::ItemMasterCall::Purchase);

    // The save question gets Yes by default, but the missing packing stops the save before
    // anything is handed over.
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3); // no packing: not saved
    EXPECT_EQ(handed.count(), 0);

    typeInto(f->txtpack, "20");
    // Typing the packing took the focus away, and F3 is sent to the name box.
    f->txtitem_nm->setFocus();
    msg->answer(Msg::Answer::Yes);
    msg->answer(Msg::Answer::Yes);
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).toString(), "Becosules");
    // The first successful save clears the mark, which is why the second medicine of this opening
    // goes unannounced.
    EXPECT_EQ(MdlKorvane::ItemMasterCaller, MdlKorvane::ItemMasterCall::None);

    // A second medicine of the same opening is not handed over.
    typeInto(f->txtpack, "10");
    typeInto(f->txtitem_nm, "Revital");
    msg->answer(Msg::Answer::Yes);
    msg->answer(Msg::Answer::Yes);
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    EXPECT_EQ(handed.count(), 1);
    EXPECT_EQ(count("item"), 2);

    // Closing without a save ends the purchase screen's wait too.
    MdlKorvane::ItemMasterCaller = MdlKorvane::ItemMasterCall::Purchase;
    // F5 closes the screen. The mark was set again just before, so only the closing can have
    // cleared it.
    QTest::keyClick(f->txtitem_nm, Qt::Key_F5);
    settle();
    EXPECT_EQ(MdlKorvane::ItemMasterCaller, MdlKorvane::ItemMasterCall::None);
}

TEST_F(ItemMaster, NameWithApostropheAndPercentSavesListsAndDeletes)
{
    const QString name = "O'Brien's 10% Syrup";
    // Two near matches: the first would be listed if "%" stood for any characters, the second if
    // the apostrophe were dropped.
    addItem("O'Brien's 10X Syrup");
    addItem("OBriens 10 Syrup");
    auto *f = open();
    typeInto(f->txtpack, "100ML");
    typeInto(f->txtmrp, "85");
    typeInto(f->txtitem_nm, name);
    // Typing narrows the list by the name's beginning; "%" is a character, not "anything".
    EXPECT_EQ(f->VsFlex->rows(), 1);
    msg->answer(Msg::Answer::Yes);
    msg->answer(Msg::Answer::Yes);
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    EXPECT_EQ(count("item", "item_nm = ?", {name}), 1);
    EXPECT_EQ(count("item", "item_nm = ? AND pack = '100ML'", {name}), 1);

    // The save emptied the name box, so this is typed afresh. It lists the new medicine and the
    // "10X" one, but not the one without an apostrophe.
    typeInto(f->txtitem_nm, "O'Brien's 10");
    ASSERT_EQ(f->VsFlex->rows(), 3);
    const int row = findRow(f->VsFlex, name);
    ASSERT_GT(row, 0);
    clickRow(f->VsFlex, row);
    EXPECT_EQ(f->txtpack->text(), "100ML");
    // Picking puts the whole name in the box, which narrows the list to that medicine.
    EXPECT_EQ(f->VsFlex->rows(), 2);
    msg->clear();
    QTest::keyClick(f->VsFlex, Qt::Key_F4);
    EXPECT_TRUE(msg->saw("Item has been deleted."));
    EXPECT_EQ(count("item", "item_nm = ?", {name}), 0);
    // Both near matches survive the delete, so it went by the exact name.
    EXPECT_EQ(count("item"), 2);
}

TEST_F(ItemMaster, PickedMedicineRenamedOntoAnotherNameIsRefused)
{
    // Whether the name box was left after the new name was typed or not, both medicines stay as they were.
    for (const bool leaveTheBox : {false, true}) {
        SCOPED_TRACE(leaveTheBox ? "name box left" : "F3 in the name box");
        // The second round needs the same two medicines, whatever the first one left behind.
        exec("DELETE FROM item");
        addItem("CROCIN 500", "15");
        addItem("DOLO 650", "10");
        auto *f = open();
        clickRow(f->VsFlex, findRow(f->VsFlex, "CROCIN 500"));
        f->txtitem_nm->setFocus();
        f->txtitem_nm->selectAll();
        // Small letters on purpose: without leaving the box the name is not turned into capitals,
        // and it must still be found to be taken.
        QTest::keyClicks(f->txtitem_nm, "dolo 650");
        if (leaveTheBox) {
            QTest::keyClick(f->txtitem_nm, Qt::Key_Tab);
            f->txtitem_nm->setFocus();
        }
        // Leaving the box may already have warned, so only what F3 says is counted.
        msg->clear();
        QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
        // The refusal stands alone; the save question is not reached.
        EXPECT_EQ(msg->texts(), QStringList({"Duplicate item."}));
        // The inner query sorts the rows so that the joined text has a fixed order. The packs show
        // that neither medicine took over the other's data.
        EXPECT_EQ(scalar("SELECT group_concat(item_nm || ':' || pack, ',') FROM (SELECT * FROM item ORDER BY "
                         "item_nm)")
                      .toString(),
                  "CROCIN 500:15,DOLO 650:10");
        f->unload();
        settle();
    }
}

TEST_F(ItemMaster, SavingKeepsOneRowPerName)
{
    // Either way the warning comes once and before the question: on leaving the box, or from F3
    // when the box was not left.
    struct Case {
        const char *how;
        bool leaveTheBox;
        QStringList messages;
    } cases[] = {
        // A new medicine typed with an existing name replaces it, after the warning.
        {"new entry, name box left", true, {"Duplicate item.", "Do you want to save?"}},
        {"new entry, F3 in the name box", false, {"Duplicate item.", "Do you want to save?"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM item");
        addItem("DOLO 650", "10");
        auto *f = open();
        typeInto(f->txtpack, "20");
        typeInto(f->txtitem_nm, "DOLO 650");
        if (c.leaveTheBox) {
            QTest::keyClick(f->txtitem_nm, Qt::Key_Tab);
            f->txtitem_nm->setFocus();
        }
        QTest::keyClick(f->txtitem_nm, Qt::Key_F3); // every question answered Yes
        // Only the first two are compared, because a successful save goes on to ask about more
        // items.
        EXPECT_EQ(msg->texts().mid(0, 2), c.messages);
        EXPECT_EQ(count("item"), 1);
        // The pack of 20 comes from the new entry, so the old row was replaced and not merely
        // kept.
        EXPECT_EQ(scalar("SELECT pack FROM item WHERE item_nm = 'DOLO 650'").toString(), "20");
        f->unload();
        settle();
    }

    // A picked medicine whose name box was left on another medicine's name, then given a new name,
    // leaves that other medicine alone.
    exec("DELETE FROM item");
    addItem("CROCIN 500", "15");
    addItem("DOLO 650", "10");
    auto *f = open();
    clickRow(f->VsFlex, findRow(f->VsFlex, "CROCIN 500"));
    f->txtitem_nm->setFocus();
    f->txtitem_nm->selectAll();
    QTest::keyClicks(f->txtitem_nm, "DOLO 650");
    // Leaving the box on "DOLO 650" gives up the link to the picked medicine, so the later save
    // adds a row instead of renaming one.
    QTest::keyClick(f->txtitem_nm, Qt::Key_Tab);
    f->txtitem_nm->setFocus();
    f->txtitem_nm->selectAll();
    QTest::keyClicks(f->txtitem_nm, "CROCIN 650");
    QTest::keyClick(f->txtitem_nm, Qt::Key_F3);
    // Three rows: both old medicines are intact, and the new one has the pack of 15 that was still
    // in its box from the picked one.
    EXPECT_EQ(
        scalar("SELECT group_concat(item_nm || ':' || pack, ',') FROM (SELECT * FROM item ORDER BY item_nm)")
            .toString(),
        "CROCIN 500:15,CROCIN 650:15,DOLO 650:10");
}

TEST_F(ItemMaster, MedicineWithPurchaseOrSaleLinesCannotBeDeleted)
{
    struct Case {
        const char *table;
        const char *refusal;
    } cases[] = {{"purch", "Can't be Deleted. Delete entry from purchase first."},
                 {"sale", "Can't be Deleted. Delete entry from sale first."},
                 {"WholeSale", "Can't be Deleted. Delete entry from whole sale first."}};
    addItem("DOLO 650");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // The table name is put in as text because a bound SQL value cannot stand for a table. The
        // line uses small letters, so the lookup must ignore case.
        exec(QString("INSERT INTO %1 (item_nm, qty) VALUES ('dolo 650', 1)").arg(c.table));
        auto *f = open();
        clickRow(f->VsFlex, findRow(f->VsFlex, "DOLO 650"));
        QTest::keyClick(f->VsFlex, Qt::Key_F4); // a question would be answered Yes
        // The refusal is the only message, so the lines are looked for before the delete question
        // is asked.
        EXPECT_EQ(msg->texts(), QStringList({c.refusal}));
        EXPECT_EQ(msg->boxes.back().title, "Item Master");
        EXPECT_EQ(count("item"), 1);
        // Emptied again, so that the next refusal can come only from its own table.
        exec(QString("DELETE FROM %1").arg(c.table));
        f->unload();
        settle();
    }
}

TEST_F(ItemMaster, WholeNamesShowInTheirBoxes)
{
    const QString name = "CROCIN ADVANCE 500 MG TABLETS 15 S"; // 34 of the 35 characters
    exec("INSERT INTO item (item_nm, pack, Company) VALUES (?, '1X15', 'GLAXOSMITHKLINE PHARMACEUTICAL LT')",
         {name});
    auto *f = open();
    clickRow(f->VsFlex, 1);
    ASSERT_EQ(f->txtitem_nm->text(), name);
    // For the company the inner line edit is measured, since that is the part that shows the text.
    for (QLineEdit *box : {f->txtitem_nm, f->CmbCompany->lineEdit()}) {
        SCOPED_TRACE(box->parentWidget()->objectName().toStdString());
        // The 8 pixels leave room for the frame and margins, so the text has to fit the part of
        // the box that is really drawn on.
        EXPECT_LT(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 8);
    }
}

// A shop with many medicines: the list opens with its first page and the rest comes as the operator moves
// down, every medicine once and in name order, so the last one can still be picked and shown.
TEST_F(ItemMaster, LongListOpensAtOnceAndStillReachesTheLastMedicine)
{
    // 7 and 450 have no common factor, so i * 7 modulo 450 gives each number from 0 to 449 once
    // but out of order: 0, 7, 14, and 5 at i = 65. The name order seen in the grid therefore
    // cannot come from the order of insertion.
    exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 449) "
         "INSERT INTO item (item_nm, pack, MRP, s_rate, vat_per, MyItem) "
         "SELECT printf('MED %04d', (i * 7) % 450), '10', 50, 50, 12, 'N' FROM n");
    auto *f = open();
    // The full list would be 450 medicines and the headings.
    EXPECT_LT(f->VsFlex->rows(), 451); // not every medicine listed before the screen shows
    ASSERT_GT(f->VsFlex->rows(), 1);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 0), "MED 0000");

    f->VsFlex->setFocus();
    // Going to the end in one jump has to fetch all the remaining pages, not just the next one.
    QTest::keyClick(f->VsFlex, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(f->VsFlex->rows(), 451);
    // Row r must show number r - 1, which reveals a medicine skipped or listed twice where two
    // pages meet.
    for (int r = 1; r <= 450; ++r)
        ASSERT_EQ(f->VsFlex->textMatrix(r, 0), QString::asprintf("MED %04d", r - 1));
    clickRow(f->VsFlex, 450);
    EXPECT_EQ(f->txtitem_nm->text(), "MED 0449");

    // A typed beginning lists its medicines the same way.
    f->txtitem_nm->clear();
    typeInto(f->txtitem_nm, "MED 03");
    // "MED 0300" to "MED 0399" are 100 medicines, plus the headings.
    EXPECT_EQ(f->VsFlex->rows(), 101);
    EXPECT_EQ(f->VsFlex->textMatrix(100, 0), "MED 0399");
}
