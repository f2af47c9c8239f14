#include "core/sql.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "support/korvanetest.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <tuple>

namespace
{

const char *itemList = R"(SELECT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM items
                          WHERE item_nm LIKE :from ORDER BY item_nm)";

class FrmListProbe : public FormBase, public SingleInstance<FrmListProbe>
{
  public:
    explicit FrmListProbe(QWidget *parent) : FormBase(parent)
    {
        setObjectName("FrmListProbe");
        auto *l = new QVBoxLayout(this);
        Dc3Item = new DataCombo(this);
        Dc3Item->setObjectName("Dc3Item");
        DataList1 = new DataList(this);
        DataList1->setObjectName("DataList1");
        txtqty = new QLineEdit(this);
        txtqty->setObjectName("txtqty");
        l->addWidget(Dc3Item);
        l->addWidget(DataList1);
        l->addWidget(txtqty);
    }
    DataCombo *Dc3Item;
    DataList *DataList1;
    QLineEdit *txtqty;
};

} // namespace

class BoundLists : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        exec("CREATE TABLE items (item_nm TEXT COLLATE NOCASE, pack TEXT)");
        exec("INSERT INTO items VALUES ('PARA 500', '10'), ('CROCIN', NULL), ('ASPIRIN', '15'), ('PARACIP', "
             "'10')");
    }
};

TEST_F(BoundLists, ComboSelectsByBoundValueAndClearsOnEmpty)
{
    auto *f = FrmListProbe::instance();
    DataCombo *dc = f->Dc3Item;
    dc->setRowSource(Sql::exec(itemList, {{":from", "%"}}), "ItemDesc", "item_nm");
    ASSERT_EQ(dc->listCount(), 4);
    EXPECT_EQ(dc->text(), ""); // a new row source chooses nothing
    EXPECT_EQ(dc->selectedRow(), -1);

    dc->setBoundText("PARA 500");
    EXPECT_EQ(dc->text(), "PARA 500-10");
    EXPECT_EQ(dc->boundText(), "PARA 500");
    EXPECT_TRUE(dc->matchedWithList());

    dc->setBoundText("crocin"); // names compare without regard to case
    EXPECT_EQ(dc->text(), "CROCIN-1");
    EXPECT_EQ(dc->boundText(), "CROCIN");

    dc->setBoundText("");
    EXPECT_EQ(dc->selectedRow(), -1);
    EXPECT_EQ(dc->text(), "");
    EXPECT_EQ(dc->boundText(), "");

    // A value no row holds shows as it is, chooses no row, and reads back as itself.
    dc->setBoundText("DOLO 650");
    EXPECT_EQ(dc->text(), "DOLO 650");
    EXPECT_FALSE(dc->matchedWithList());
    EXPECT_EQ(dc->boundText(), "DOLO 650");

    // Setting the shown text of a row chooses that row.
    dc->setText("ASPIRIN-15");
    EXPECT_EQ(dc->boundText(), "ASPIRIN");
    dc->setText("");
    EXPECT_EQ(dc->selectedRow(), -1);
}

TEST_F(BoundLists, BoundParametersChooseTheRowsAndAFailedQueryKeepsTheOldRows)
{
    auto *f = FrmListProbe::instance();
    DataCombo *dc = f->Dc3Item;
    dc->setRowSource(Sql::db(), itemList, {{":from", "PARA%"}}, "ItemDesc", "item_nm");
    ASSERT_EQ(dc->listCount(), 2);
    EXPECT_EQ(dc->listText(0), "PARA 500-10");
    EXPECT_EQ(dc->listBound(1), "PARACIP");
    // A name with an apostrophe is a value, never part of the statement.
    dc->setRowSource(Sql::db(), itemList, {{":from", "O'BRIEN%"}}, "ItemDesc", "item_nm");
    EXPECT_EQ(dc->listCount(), 0);
    dc->setRowSource(Sql::db(), itemList, {{":from", "%"}}, "ItemDesc", "item_nm");
    EXPECT_THROW(dc->setRowSource(Sql::db(), "SELECT nope FROM items", {}, "nope"), std::runtime_error);
    EXPECT_THROW(dc->setRowSource(Sql::db(), itemList, {{":from", "%"}}, "NoSuchField"), std::runtime_error);
    EXPECT_EQ(dc->listCount(), 4);
}

TEST_F(BoundLists, TypingNarrowsNothingAndAnUnlistedTextIsItsOwnBoundValue)
{
    auto *f = FrmListProbe::instance();
    activate(f);
    DataCombo *dc = f->Dc3Item;
    dc->setRowSource(Sql::exec(itemList, {{":from", "%"}}), "ItemDesc", "item_nm");
    QSignalSpy changes(dc, &DataCombo::changed);
    dc->setFocus();
    QTest::keyClicks(dc, "PARA");
    EXPECT_EQ(dc->text(), "PARA"); // nothing completed the name
    EXPECT_EQ(dc->listCount(), 4);
    EXPECT_EQ(changes.size(), 4);
    EXPECT_EQ(dc->boundText(), "PARA");

    // A batch list whose rows show "B1#  10" while the screen writes the bare batch number.
    exec("CREATE TABLE batches (batch_no TEXT, disp TEXT)");
    exec("INSERT INTO batches VALUES ('B1', 'B1#  10')");
    dc->setRowSource(Sql::exec("SELECT batch_no, disp FROM batches"), "disp", "batch_no");
    dc->setText("B1");
    EXPECT_EQ(dc->boundText(), "B1");
    dc->setText("b1#  10");
    EXPECT_EQ(dc->selectedRow(), 0);
}

TEST_F(BoundLists, ListSelectsByBoundValueAndPicksWithEnter)
{
    auto *f = FrmListProbe::instance();
    activate(f);
    DataList *dl = f->DataList1;
    dl->setRowSource(Sql::exec("SELECT item_nm FROM items ORDER BY item_nm"), "item_nm");
    dl->setBoundText("paracip");
    EXPECT_EQ(dl->text(), "PARACIP");
    EXPECT_EQ(dl->selectedRow(), 3);
    dl->setText("");
    EXPECT_EQ(dl->selectedRow(), -1);
    EXPECT_EQ(dl->boundText(), "");
    dl->setBoundText("NOT THERE");
    EXPECT_EQ(dl->selectedRow(), -1);

    QSignalSpy entered(dl, &DataList::enterPressed);
    dl->setFocus();
    dl->setSelectedRow(0);
    QTest::keyClick(dl, Qt::Key_Down);
    QTest::keyClick(dl, Qt::Key_Return);
    ASSERT_EQ(entered.size(), 1);
    EXPECT_EQ(entered.at(0).at(0).toInt(), 1);
    EXPECT_EQ(dl->boundText(), "CROCIN");
    EXPECT_TRUE(dl->hasFocus()); // the list keeps its Enter
}

// A list left for later is read once, on the first need: the focus, the open list, a key, or the screen
// looking into it; emptying the box never reads it. A newer source replaces one not yet read.
TEST_F(BoundLists, ComboReadsALaterListOnlyWhenItIsFirstNeeded)
{
    auto *f = FrmListProbe::instance();
    DataCombo *dc = f->Dc3Item;
    activate(f);
    f->txtqty->setFocus();
    int reads = 0;
    auto later = [&reads](const QString &from) {
        return [&reads, from] {
            ++reads;
            return Sql::exec(itemList, {{":from", from}});
        };
    };
    struct Need {
        const char *name;
        std::function<void()> look;
    } needs[] = {
        {"focus", [&] { dc->setFocus(); }},
        {"count", [&] { EXPECT_EQ(dc->listCount(), 4); }},
        {"bound value", [&] { dc->setBoundText("CROCIN"); EXPECT_EQ(dc->text(), "CROCIN-1"); }},
        {"chosen row", [&] { dc->setSelectedRow(2); EXPECT_EQ(dc->boundText(), "PARA 500"); }},
        {"shown text, then its bound value",
         [&] {
             dc->setText("CROCIN-1");
             EXPECT_EQ(reads, 0);
             EXPECT_EQ(dc->boundText(), "CROCIN");
         }},
        {"key", [&] { dc->setFocus(); }},
    };
    for (const auto &need : needs) {
        f->txtqty->setFocus();
        reads = 0;
        dc->setRowSourceLater(later("ZZ%"), "ItemDesc", "item_nm"); // replaced before it is read
        dc->setRowSourceLater(later("%"), "ItemDesc", "item_nm");
        dc->setText(QString());
        dc->setBoundText(QString());
        dc->setSelectedRow(-1);
        EXPECT_EQ(reads, 0) << need.name;
        need.look();
        EXPECT_EQ(reads, 1) << need.name;
        EXPECT_EQ(dc->listCount(), 4) << need.name;
        EXPECT_EQ(reads, 1) << need.name;
    }
    dc->setRowSourceLater(later("%"), "ItemDesc", "item_nm");
    dc->setFocus();
    reads = 0;
    dc->setRowSourceLater(later("PARA%"), "ItemDesc", "item_nm");
    QTest::keyClick(dc, Qt::Key_Down);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(dc->listCount(), 2);

    // With a row to choose once read: the box shows the value meanwhile, and the list read at the first
    // need holds that row chosen; a value the list does not hold stays as the box's text.
    for (const auto &[chosen, shown, row] :
         {std::tuple{"CROCIN", "CROCIN-1", 1}, std::tuple{"NOSUCH", "NOSUCH", -1}}) {
        f->txtqty->setFocus();
        reads = 0;
        dc->setRowSourceLater(later("%"), "ItemDesc", "item_nm", chosen);
        EXPECT_EQ(dc->currentText(), chosen);
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(dc->selectedRow(), row) << chosen;
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(dc->text(), shown);
        EXPECT_EQ(dc->boundText(), chosen);
    }
}

// Rows kept elsewhere: two lists show them at once, each with its own choice; showing them again starts
// afresh as a new fill does; other rows replace them without deleting them, and no list piles up a
// selection for every time it showed them.
TEST_F(BoundLists, ListShowsKeptRowsWithoutOwningThem)
{
    auto *f = FrmListProbe::instance();
    DataList *dl = f->DataList1;
    auto kept = std::make_shared<BoundRowModel>();
    kept->load(Sql::db(), "SELECT item_nm FROM items ORDER BY item_nm", {}, "item_nm");
    auto other = std::make_unique<DataList>();
    dl->showRows(kept);
    other->showRows(kept);
    EXPECT_EQ(dl->listCount(), 4);
    dl->setBoundText("crocin");
    EXPECT_EQ(dl->selectedRow(), 1);
    EXPECT_EQ(other->selectedRow(), -1);
    other->setBoundText("PARACIP");
    EXPECT_EQ(dl->boundText(), "CROCIN");

    QSignalSpy selected(dl, &DataList::rowSelected);
    dl->showRows(kept);
    EXPECT_EQ(dl->selectedRow(), -1);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), -1);
    EXPECT_EQ(other->boundText(), "PARACIP");

    const auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    settle();
    const qsizetype selections = dl->findChildren<QItemSelectionModel *>().size();
    for (int i = 0; i < 5; ++i) {
        dl->setRowSource(Sql::exec("SELECT item_nm FROM items WHERE item_nm LIKE 'PARA%' ORDER BY item_nm"),
                         "item_nm");
        EXPECT_EQ(dl->listText(1), "PARACIP");
        dl->showRows(kept);
        settle();
    }
    EXPECT_EQ(dl->findChildren<QItemSelectionModel *>().size(), selections);
    dl->setBoundText("ASPIRIN");
    EXPECT_EQ(dl->selectedRow(), 0);

    // Neither list deletes the rows it lets go of.
    dl->clearRowSource();
    other.reset();
    settle();
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_EQ(kept->rowCount(), 4);
    EXPECT_EQ(dl->listCount(), 0);
}
