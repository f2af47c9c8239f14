#include "shelltest.h"
#include "core/mdlkorvane.h"
#include "core/passwords.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screens.h"
#include "shell/frmadminsecurity.h"
#include "shell/frmsetup.h"
#include "shell/frmusercreation.h"

#include <QApplication>
#include <cmath>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include "platform/ui/flexgrid.h"
#include <QTest>

namespace
{

class SetupScreensTest : public ShellTest
{
  protected:
    QString choice(const QString &code)
    {
        return scalar("SELECT choice FROM setup WHERE code = ?", {code}).toString();
    }
    int rowOf(FrmSetup *f, const QString &code)
    {
        for (int row = 1; row <= f->lines(); ++row)
            if (f->codeOf(row) == code) return row;
        return -1;
    }
    void type(QLineEdit *box, const QString &text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    void fill(FrmUserCreation *f, const QString &user, const QString &pw, const QString &confirm)
    {
        if (f->TxtUserName->isEnabled()) type(f->TxtUserName, user);
        type(f->TxtNewpassword, pw);
        type(f->TxtConfirmPassword, confirm);
    }
};

} // namespace

TEST_F(SetupScreensTest, SetupShowsEveryOptionInDetailsOrderAndSavesTicks)
{
    exec("UPDATE setup SET choice = 'maybe' WHERE code = 'BNMS'");
    ASSERT_TRUE(Screens::open("FrmSetup"));
    FrmSetup *f = FrmSetup::existing();
    EXPECT_EQ(f->lines(), count("setup"));
    EXPECT_EQ(f->Vf->textMatrix(0, 1), "Options");
    EXPECT_EQ(f->Vf->textMatrix(0, 2), "Choice");
    EXPECT_TRUE(f->Vf->colHidden(0));
    EXPECT_EQ(f->Vf->textMatrix(1, 1), "A - Tax Applicable on Free Samples");
    EXPECT_TRUE(f->isTicked(rowOf(f, "CLUOS")));
    EXPECT_FALSE(f->isTicked(rowOf(f, "BNMS"))); // neither Y nor N shows unticked
    EXPECT_FALSE(f->Vf->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f->Vf->item(0, 2)->flags() & Qt::ItemIsUserCheckable);

    f->setTicked(rowOf(f, "MYITEM"), true);
    f->setTicked(rowOf(f, "CLUOS"), false);
    f->CmdSave->click();
    EXPECT_EQ(msg->texts(), QStringList{"Data saved."});
    EXPECT_EQ(msg->boxes[0].title, "Setup");
    EXPECT_EQ(choice("MYITEM"), "Y");
    EXPECT_EQ(choice("CLUOS"), "N");
    EXPECT_EQ(choice("BNMS"), "N");                          // written back as N
    EXPECT_EQ(MdlKorvane::ItemFilter, " and myitem = 'Y' "); // the settings were refreshed
}

TEST_F(SetupScreensTest, SetupSaveIsAllOrNothing)
{
    FrmSetup *f = FrmSetup::instance();
    f->setTicked(rowOf(f, "TAOFS"), true); // the first line: written before the refused one
    // The database refuses the line of one option further down: the save reports it and keeps nothing.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON setup WHEN new.code = 'WSBP' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f->CmdSave->click();
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].title, "Setup");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(choice("TAOFS"), "N");
}

TEST_F(SetupScreensTest, UserMasterCreatesAndChangesAccountsWithHashes)
{
    ASSERT_TRUE(Screens::open("FrmUserCreation"));
    FrmUserCreation *f = FrmUserCreation::existing();
    ASSERT_EQ(f->VsGrid->rows(), 2);
    EXPECT_EQ(f->VsGrid->textMatrix(1, 1), "ADMIN");
    EXPECT_EQ(f->VsGrid->textMatrix(1, 2), "Admin");
    EXPECT_EQ(f->VsGrid->cols(), 3); // no password column

    struct Step {
        const char *user, *pw, *confirm, *message;
    };
    const Step steps[] = {
        {"", "a", "a", "Fill all the columns here."},
        {"Meena", "", "a", "Fill all the columns here."},
        {"admin", "a", "a", "Duplicate user."},
        {"Meena", "abc", "abd", "Both password is not same."},
        {"Meena D'Souza", "Counter#1", "Counter#1", "User has been created."},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.message);
        msg->clear();
        f->List1->setCurrentRow(1);
        fill(f, s.user, s.pw, s.confirm);
        f->CmdSave->click();
        EXPECT_EQ(msg->texts(), QStringList{s.message});
        EXPECT_EQ(msg->boxes[0].title, "User Master");
    }
    EXPECT_EQ(f->VsGrid->rows(), 3);
    EXPECT_TRUE(f->TxtUserName->text().isEmpty());
    EXPECT_TRUE(f->TxtUserName->isEnabled());
    const QString stored =
        scalar("SELECT [password] FROM masspass WHERE [user] = ?", {"Meena D'Souza"}).toString();
    EXPECT_TRUE(Passwords::verify(stored, "Counter#1"));
    EXPECT_EQ(scalar("SELECT userrole FROM masspass WHERE [user] = ?", {"Meena D'Souza"}).toString(), "User");

    // Picking the account loads name and role, never a password; the name cannot be changed.
    f->VsGrid_Click(0); // the heading row loads nothing
    EXPECT_TRUE(f->TxtUserName->text().isEmpty());
    QTest::mouseClick(f->VsGrid->viewport(), Qt::LeftButton, {},
                      f->VsGrid->visualRect(f->VsGrid->model()->index(1, 1)).center());
    EXPECT_EQ(f->TxtUserName->text(), "Meena D'Souza");
    EXPECT_FALSE(f->TxtUserName->isEnabled());
    EXPECT_TRUE(f->TxtNewpassword->text().isEmpty());
    EXPECT_EQ(f->List1->currentItem()->text(), "User");
    f->List1->setCurrentRow(0);
    msg->clear();
    fill(f, "", "Manager#2", "Manager#2");
    f->CmdSave->click();
    EXPECT_EQ(msg->texts(), QStringList{"User has been changed."});
    EXPECT_EQ(count("masspass"), 2);
    EXPECT_EQ(scalar("SELECT userrole FROM masspass WHERE [user] = ?", {"Meena D'Souza"}).toString(),
              "Admin");
    EXPECT_TRUE(Passwords::verify(
        scalar("SELECT [password] FROM masspass WHERE [user] = ?", {"Meena D'Souza"}).toString(),
        "Manager#2"));
}

namespace
{
double luminance(QColor c)
{
    auto part = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * part(c.redF()) + 0.7152 * part(c.greenF()) + 0.0722 * part(c.blueF());
}

// The contrast of a box's text against its ground, read from the drawn box: the ground is the
// label's corner, the text the pixel of the label furthest from it.
double contrastOfShownText(QMessageBox *box)
{
    auto *label = box->findChild<QLabel *>("qt_msgbox_label");
    if (!label) return 0;
    const QImage shot = box->grab(QRect(label->mapTo(box, QPoint(0, 0)), label->size())).toImage();
    const double ground = luminance(shot.pixelColor(0, 0));
    double text = ground;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const double l = luminance(shot.pixelColor(x, y));
            if (std::abs(l - ground) > std::abs(text - ground)) text = l;
        }
    return (std::max(ground, text) + 0.05) / (std::min(ground, text) + 0.05);
}
} // namespace

TEST_F(SetupScreensTest, ABoxOverTheDarkUserMasterIsReadable)
{
    FrmUserCreation *f = FrmUserCreation::instance();
    activate(f);
    ASSERT_EQ(QApplication::activeWindow(), f);
    Msg::setSink(nullptr); // the real box, as the clerk sees it
    double contrast = 0;
    QWidget *parent = nullptr;
    // Read the box while it is up, then close it; a second timer closes it whatever happens.
    QTimer::singleShot(50, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                parent = box->parentWidget();
                contrast = contrastOfShownText(box);
                box->done(QMessageBox::Ok);
            }
    });
    QTimer::singleShot(3000, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) box->done(0);
    });
    Msg::info("User has been created.");
    Msg::setSink(msg.get());
    EXPECT_EQ(parent, f); // the box opened over the dark screen
    EXPECT_GE(contrast, 4.5);
}

TEST_F(SetupScreensTest, UserMasterGivesARoleWhenTheListIsLeftEmpty)
{
    FrmUserCreation *f = FrmUserCreation::instance();
    activate(f);
    f->List1->setFocus();
    QTest::keyClick(f->List1, Qt::Key_Return);
    EXPECT_EQ(f->List1->currentItem()->text(), "User");
    EXPECT_TRUE(f->TxtUserName->hasFocus());
}

TEST_F(SetupScreensTest, LongAccountNamesShowWholeWhileTypingStopsAtTwenty)
{
    // An account name longer than the boxes take (an older database, or the first account of the
    // settings file).
    const QString name = "Venkataraman Subramaniam";
    addAccount(name, "pw", "Admin");
    ASSERT_TRUE(Screens::open("FrmUserCreation"));
    FrmUserCreation *f = FrmUserCreation::existing();
    const int row = f->VsGrid->rows() - 1;
    ASSERT_EQ(f->VsGrid->textMatrix(row, 1), name);
    QTest::mouseClick(f->VsGrid->viewport(), Qt::LeftButton, {},
                      f->VsGrid->visualRect(f->VsGrid->model()->index(row - 1, 1)).center());
    EXPECT_EQ(f->TxtUserName->text(), name);
    type(f->TxtNewpassword, QString(25, 'p'));
    EXPECT_EQ(f->TxtNewpassword->text().size(), 20);

    MdlKorvane::LoginUser = name;
    ASSERT_TRUE(Screens::open("FrmadminSecurity"));
    auto *security = FrmadminSecurity::existing();
    EXPECT_EQ(security->TxtUserName->text(), name);
}
