#include "masters/frmcompany_1.h"
#include "masters/frmhead.h"
#include "masters/frmsalt.h"
#include "masters/masdoctor.h"
#include "masterstest.h"

class SmallMasters : public KorvaneTest
{
  protected:
    template <class Screen> Screen *open()
    {
        auto *f = Screen::instance();
        activate(f);
        msg->clear();
        return f;
    }
};

TEST_F(SmallMasters, SaltSavedOnceRefusedTwiceAndKeptWhileAMedicineNamesIt)
{
    auto *f = open<FrmSalt>();
    typeInto(f->entry, "Paracetamol");
    enter(); // to the save button
    EXPECT_TRUE(f->Command8->hasFocus());
    enter(); // presses it
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Data Saved."}));
    EXPECT_EQ(count("SaltMaster", "SaltName = 'Paracetamol'"), 1);
    EXPECT_TRUE(f->entry->hasFocus());
    EXPECT_EQ(f->entry->text(), "");

    msg->clear();
    QTest::keyClicks(f->entry, "PARACETAMOL");
    enter();
    enter();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Duplicate Entry."}));
    EXPECT_EQ(count("SaltMaster"), 1);

    msg->clear();
    msg->answer(Msg::Answer::Cancel);
    f->Command8->click();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?"}));

    exec("INSERT INTO SaltMaster (SaltName) VALUES ('Cetirizine')");
    exec("INSERT INTO item (item_nm, SaltName) VALUES ('CROCIN', 'Paracetamol')");
    f->close();
    settle();
    f = open<FrmSalt>();
    ASSERT_EQ(f->VsFlex->rows(), 3);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 1), "Paracetamol"); // names from Z to A
    msg->clear();
    clickRow(f->VsFlex, 1, true);
    EXPECT_EQ(msg->texts(), QStringList({"You can not delete this salt."}));
    EXPECT_EQ(count("SaltMaster"), 2);

    msg->clear();
    clickRow(f->VsFlex, findRow(f->VsFlex, "Cetirizine", 1), true);
    EXPECT_EQ(msg->texts(), QStringList({"Are You Sure to Delete."}));
    EXPECT_EQ(count("SaltMaster"), 1);
    EXPECT_EQ(f->VsFlex->rows(), 2);
}

TEST_F(SmallMasters, SaltEditKeyUpdatesThePickedRowUntilASaveCompletes)
{
    exec("INSERT INTO SaltMaster (SaltName) VALUES ('Amoxycilin')");
    exec("INSERT INTO SaltMaster (SaltName) VALUES ('Zinc')");
    const int amoxNo = scalar("SELECT AutoNo FROM SaltMaster WHERE SaltName = 'Amoxycilin'").toInt();
    auto *f = open<FrmSalt>();
    clickRow(f->VsFlex, findRow(f->VsFlex, "Amoxycilin", 1));
    EXPECT_EQ(f->entry->text(), "Amoxycilin");
    QTest::keyClick(f->entry, Qt::Key_F6);
    QTest::keyClick(f->entry, Qt::Key_F3); // clears the box, the edit stays
    EXPECT_EQ(f->entry->text(), "");
    EXPECT_TRUE(f->editFlag());
    QTest::keyClicks(f->entry, "Amoxycillin");
    f->Command8->click();
    EXPECT_TRUE(msg->saw("Data Saved."));
    EXPECT_EQ(scalar("SELECT SaltName FROM SaltMaster WHERE AutoNo = ?", {amoxNo}).toString(), "Amoxycillin");
    EXPECT_EQ(count("SaltMaster"), 2);
    EXPECT_FALSE(f->editFlag());

    // F6 with no row picked changes nothing.
    msg->clear();
    QTest::keyClick(f->entry, Qt::Key_F6);
    QTest::keyClicks(f->entry, "Iron");
    f->Command8->click();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Please enter proper values."}));
    EXPECT_EQ(count("SaltMaster", "SaltName = 'Iron'"), 0);
}

TEST_F(SmallMasters, CompanyEnterSavesAndLeavesOneRowOfTheName)
{
    exec("INSERT INTO CompanyMaster (Company) VALUES ('Cipla')");
    exec("INSERT INTO CompanyMaster (Company) VALUES ('CIPLA')");
    auto *f = open<FrmCompany_1>();
    EXPECT_EQ(f->entry->objectName(), "TxtHead");
    typeInto(f->entry, "Cipla");
    enter();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Data Saved."}));
    EXPECT_EQ(count("CompanyMaster"), 1);
    EXPECT_EQ(f->VsFlex->rows(), 2);
    EXPECT_EQ(f->VsFlex->textMatrix(1, 1), "Cipla");

    msg->clear();
    enter();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Please enter proper values."}));
}

TEST_F(SmallMasters, StoredNamesLongerThanTheBoxShowAndSaveWhole)
{
    // The item master creates manufacturers and salts with longer names than these boxes take typed.
    const QString company = "GLENMARK PHARMACEUTICALS LIMITED";
    const QString salt = "Paracetamol + Phenylephrine + Chlorpheniramine Maleate + Caffeine Anhydrous + "
                         "Sodium Citrate 150 mg per 5 ml";
    exec("INSERT INTO CompanyMaster (Company) VALUES (?)", {company});
    exec("INSERT INTO SaltMaster (SaltName) VALUES (?)", {salt});

    auto *c = open<FrmCompany_1>();
    clickRow(c->VsFlex, findRow(c->VsFlex, company, 1));
    EXPECT_EQ(c->entry->text(), company);
    c->entry->setFocus();
    enter(); // saves the name shown
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Data Saved."}));
    EXPECT_EQ(scalar("SELECT group_concat(Company, '|') FROM CompanyMaster").toString(), company);
    typeInto(c->entry, QString(30, 'X'));
    EXPECT_EQ(c->entry->text().size(), 20); // typing stops at the box's length

    auto *s = open<FrmSalt>();
    clickRow(s->VsFlex, findRow(s->VsFlex, salt, 1));
    EXPECT_EQ(s->entry->text(), salt);
    QTest::keyClick(s->entry, Qt::Key_F6);
    s->Command8->click();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Data Saved."}));
    EXPECT_EQ(scalar("SELECT group_concat(SaltName, '|') FROM SaltMaster").toString(), salt);
}

TEST_F(SmallMasters, AccountHeadNeedsAGroupAndRefusesAHeadOfAnotherGroup)
{
    auto *f = open<FrmHead>();
    ASSERT_TRUE(f->LstGroup);
    EXPECT_EQ(f->LstGroup->count(), 4);
    typeInto(f->entry, "Rent");
    // Saved with no group chosen: refused.
    f->Command8->click();
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Please enter proper values."}));

    // The list takes the focus with no group chosen; the first Down chooses the first group, the next
    // ones move the choice, and Enter takes the group shown.
    msg->clear();
    enter();
    EXPECT_TRUE(f->LstGroup->hasFocus());
    EXPECT_EQ(f->LstGroup->selectedItems().size(), 0);
    QTest::keyClick(f->LstGroup, Qt::Key_Down);
    ASSERT_EQ(f->LstGroup->selectedItems().size(), 1);
    EXPECT_EQ(f->LstGroup->selectedItems()[0]->text(), "Sundry Assets");
    QTest::keyClick(f->LstGroup, Qt::Key_Down);
    QTest::keyClick(f->LstGroup, Qt::Key_Down);
    enter();
    enter();
    EXPECT_EQ(msg->last(), "Data Saved.");
    EXPECT_EQ(scalar("SELECT AccountGroup FROM AccountHead WHERE AccountHead = 'Rent'").toString(),
              "Sundry Expenses");
    EXPECT_EQ(f->LstGroup->selectedItems().size(), 0);

    msg->clear();
    typeInto(f->entry, "rent");
    f->LstGroup->setCurrentRow(0);
    f->Command8->click();
    EXPECT_EQ(msg->last(), "Duplicate Entry.");
    EXPECT_EQ(count("AccountHead"), 1);
}

// A head whose group list the operator only passed through, by Enter, Tab or Shift+Tab, has no group:
// its save is refused, never stored under the first group.
TEST_F(SmallMasters, AccountHeadPassedThroughTheGroupListHasNoGroup)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } passes[] = {
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::ShiftModifier}};
    auto *f = open<FrmHead>();
    for (const auto &pass : passes) {
        SCOPED_TRACE(int(pass.mods));
        msg->clear();
        f->entry->setFocus();
        typeInto(f->entry, "Rent");
        enter();
        ASSERT_TRUE(f->LstGroup->hasFocus());
        QTest::keyClick(f->LstGroup, pass.key, pass.mods);
        EXPECT_FALSE(f->LstGroup->hasFocus());
        f->Command8->click();
        EXPECT_EQ(msg->texts(), QStringList({"Do you want to save?", "Please enter proper values."}));
        EXPECT_EQ(count("AccountHead"), 0);
        f->entry->clear();
    }
}

TEST_F(SmallMasters, DoctorSavedByNameUpdatedInPlaceAndDeleted)
{
    exec("INSERT INTO doctor (doctor_name) VALUES ('Dr. D''Souza')");
    exec("INSERT INTO doctor (doctor_name) VALUES (NULL)");
    auto *f = open<MasDoctor>();
    EXPECT_EQ(f->VsGrid->rows(), 3);
    typeInto(f->TxtParty_name, "Dr. Mehta");
    typeInto(f->txtcity, "Pune");
    typeInto(f->TxtComm, "12.5 %");
    f->Command8->click();
    EXPECT_EQ(msg->last(), "Data Saved.");
    EXPECT_DOUBLE_EQ(scalar("SELECT commper FROM doctor WHERE doctor_name = 'Dr. Mehta'").toDouble(), 12.5);
    EXPECT_EQ(f->TxtParty_name->text(), "");
    EXPECT_EQ(f->TxtComm->text(), "0");
    EXPECT_TRUE(f->TxtParty_name->hasFocus());

    // The doctor the counter added by name alone gets its details filled in.
    const int row = findRow(f->VsGrid, "Dr. D'Souza");
    ASSERT_GT(row, 0);
    clickRow(f->VsGrid, row);
    EXPECT_EQ(f->TxtParty_name->text(), "Dr. D'Souza");
    typeInto(f->txtadd1, "MG Road");
    f->TxtComm->setText("abc");
    f->Command8->click();
    EXPECT_EQ(count("doctor", "doctor_name = ?", {"Dr. D'Souza"}), 1);
    EXPECT_EQ(scalar("SELECT Address1 || '|' || commper FROM doctor WHERE doctor_name = ?", {"Dr. D'Souza"})
                  .toString(),
              "MG Road|0");
    EXPECT_EQ(f->txtadd1->text(), "MG Road");

    msg->clear();
    f->TxtParty_name->setText("  ");
    f->Command8->click();
    EXPECT_EQ(msg->texts(), QStringList({"Enter Doctor Name"}));

    msg->clear();
    clickRow(f->VsGrid, findRow(f->VsGrid, "Dr. D'Souza"), true);
    EXPECT_EQ(msg->texts(), QStringList({"Are you sure to delete it?", "Record has ben deleted."}));
    EXPECT_EQ(count("doctor", "doctor_name = ?", {"Dr. D'Souza"}), 0);

    f->close();
    settle();
    EXPECT_EQ(count("doctor", "doctor_name IS NULL"), 0);
    EXPECT_EQ(count("doctor"), 1);
}
