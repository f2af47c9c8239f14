#include "stockfixture.h"

#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/recordcursor.h"
#include "reports/stock/frmstoreis.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{
class StoreIssueTest : public StockReportTest
{
  protected:
    void SetUp() override
    {
        StockReportTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO item (item_nm) VALUES ('Azee'), ('Crocin'), ('Dolo 650')");
    }
    void issue(const QString &dt, const QString &item, double qty)
    {
        exec("INSERT INTO storeissue (doc_dt, item_nm, qty) VALUES (?, ?, ?)", {dt, item, qty});
    }
    frmstoreis *open()
    {
        frmstoreis *f = frmstoreis::instance();
        activate(f);
        return f;
    }
    void press(frmstoreis *f, const char *button)
    {
        auto *b = f->findChild<QPushButton *>(button);
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void typeIssue(frmstoreis *f, const QString &item, const QString &qty)
    {
        f->DC3ITEM->setFocus();
        f->DC3ITEM->setBoundText(item);
        f->txtqty->setFocus();
        f->txtqty->clear();
        QTest::keyClicks(f->txtqty, qty);
    }
};
} // namespace

TEST_F(StoreIssueTest, AddNewMoreAndSaveWriteTwoIssuesOfOneDate)
{
    frmstoreis *f = open();
    press(f, "cmdadd");
    ASSERT_TRUE(f->txtdoc_dt->hasFocus());
    QTest::keyClicks(f->txtdoc_dt, "05042026");
    typeIssue(f, "Crocin", "10");
    press(f, "cmdmore");
    EXPECT_EQ(f->txtdoc_dt->text(), "05/04/2026");
    EXPECT_TRUE(f->DC3ITEM->hasFocus());
    typeIssue(f, "Azee", "4");
    press(f, "cmdsave");

    EXPECT_EQ(count("storeissue", "doc_dt = '2026-04-05'"), 2);
    EXPECT_EQ(scalar("SELECT qty FROM storeissue WHERE item_nm = 'Azee'").toDouble(), 4);
    EXPECT_EQ(f->DC3ITEM->boundText(), "Azee");
    EXPECT_FALSE(f->txtqty->isEnabled());
    EXPECT_FALSE(f->cmdmore->isEnabled());
    EXPECT_TRUE(f->cmdadd->isEnabled());
}

TEST_F(StoreIssueTest, EmptyTableOpensWithoutARecordAndSaveAfterEditRefuses)
{
    frmstoreis *f = open();
    EXPECT_EQ(f->Adodc1->recordCount(), 0);
    EXPECT_FALSE(f->cmdmore->isEnabled());
    press(f, "cmdedit");
    EXPECT_EQ(MdlKorvane::EditMode, "Y");
    press(f, "cmdsave");
    ASSERT_FALSE(msg->boxes.empty());
    EXPECT_EQ(msg->boxes.back().text, "Can't be save.");
    EXPECT_EQ(msg->boxes.back().icon, Msg::Icon::Critical);
    EXPECT_TRUE(f->cmdsave->isEnabled()); // still editing
    EXPECT_EQ(count("storeissue"), 0);
}

TEST_F(StoreIssueTest, NextPastTheLastShowsNothingThenWrapsToTheFirst)
{
    issue("2026-04-01", "Azee", 1);
    issue("2026-04-02", "Crocin", 2);
    frmstoreis *f = open();
    EXPECT_EQ(f->DC3ITEM->boundText(), "Crocin");
    press(f, "cmdnext");
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(f->txtqty->text(), "");
    press(f, "cmdnext");
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "End of File.");
    EXPECT_EQ(f->DC3ITEM->boundText(), "Azee");
    EXPECT_EQ(f->txtdoc_dt->text(), "01/04/2026");
}

TEST_F(StoreIssueTest, EditEmptiesTheQuantityAndAnEmptyQuantityIsRefusedTwice)
{
    issue("2026-04-01", "Azee", 10);
    frmstoreis *f = open();
    press(f, "cmdedit");
    EXPECT_EQ(f->txtqty->text(), "");
    EXPECT_TRUE(f->DC3ITEM->hasFocus());
    f->txtqty->setFocus();
    msg->clear();
    f->txtdoc_dt->setFocus();
    EXPECT_EQ(msg->texts(), (QStringList{"Can't be Blank.", "Invalid Input."}));
    EXPECT_TRUE(f->txtqty->hasFocus());

    msg->clear();
    QTest::keyClicks(f->txtqty, "1O");
    f->txtdoc_dt->setFocus();
    EXPECT_EQ(msg->texts(), QStringList{"Invalid Input."});
    EXPECT_TRUE(f->txtqty->hasFocus());
}

TEST_F(StoreIssueTest, AnEmptyDateTakesTodayWhenLeft)
{
    frmstoreis *f = open();
    press(f, "cmdadd");
    f->txtdoc_dt->clear();
    f->txtdoc_dt->setFocus();
    f->txtqty->setFocus();
    EXPECT_EQ(f->txtdoc_dt->text(), Dates::today());
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(StoreIssueTest, OnlyTheAdministratorGetsEditAndDelete)
{
    issue("2026-04-01", "Azee", 10);
    const struct {
        const char *role;
        bool allowed;
    } cases[] = {{"User", false}, {"Admin", true}, {"ADMIN", true}, {"", false}};
    for (const auto &c : cases) {
        MdlKorvane::LoginRole = c.role;
        frmstoreis *f = open();
        EXPECT_EQ(f->cmdedit->isEnabled(), c.allowed) << c.role << " at opening";
        EXPECT_EQ(f->cmddel->isEnabled(), c.allowed) << c.role;
        press(f, "cmdadd");
        typeIssue(f, "Crocin", "3");
        press(f, "cmdsave");
        EXPECT_EQ(f->cmdedit->isEnabled(), c.allowed) << c.role << " after Save";
        press(f, "cmdadd");
        press(f, "cmdcan");
        EXPECT_EQ(f->cmddel->isEnabled(), c.allowed) << c.role << " after Cancel";
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StoreIssueTest, DeleteAnsweredNoChangesNothing)
{
    issue("2026-04-01", "Azee", 10);
    frmstoreis *f = open();
    msg->answer(Msg::Answer::No);
    press(f, "cmddel");
    EXPECT_EQ(msg->texts(), QStringList{"Are you sure want to Delete"});
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_EQ(count("storeissue"), 1);

    msg->clear();
    press(f, "cmddel");
    EXPECT_EQ(msg->texts(), (QStringList{"Are you sure want to Delete", "Record Deleted"}));
    EXPECT_EQ(count("storeissue"), 0);
}

// The check sits in the handlers too: a press that reaches Edit or Delete for another role (another
// routine may have switched them on) is refused with a message and the issue stays as it was.
TEST_F(StoreIssueTest, EditAndDeleteRefuseAnotherRoleThemselves)
{
    issue("2026-04-01", "Azee", 10);
    MdlKorvane::LoginRole = "User";
    frmstoreis *f = open();
    for (QPushButton *b : {f->cmdedit, f->cmddel}) {
        msg->clear();
        b->setEnabled(true);
        b->click();
        EXPECT_EQ(msg->texts(), QStringList{"Only the administrator can change a saved entry."}) << b->objectName().toStdString();
        EXPECT_EQ(count("storeissue"), 1);
    }
    EXPECT_FALSE(f->txtqty->isEnabled());
    EXPECT_TRUE(MdlKorvane::EditMode.isEmpty());
}
