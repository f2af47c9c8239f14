#include "masters/frmbuyernamecorrection.h"
#include "masters/frmptycor.h"
#include "masterstest.h"
#include "platform/ui/datacombo.h"

class NameCorrection : public KorvaneTest
{
  protected:
    template <class Screen> Screen *open()
    {
        auto *f = Screen::instance();
        activate(f);
        msg->clear();
        return f;
    }
    // Every table that can hold a medicine's or a buyer's name gets one row of `name`.
    void seedEverywhere(const QString &item, const QString &buyer)
    {
        exec("INSERT INTO item (item_nm) VALUES (?)", {item});
        exec("INSERT INTO masemp (emp_id) VALUES (?)", {buyer});
        for (const char *table : {"sale", "saleret", "purch", "purchret", "WholeSale"})
            exec(QString("INSERT INTO %1 (item_nm, emp_id) VALUES (?, ?)").arg(table), {item, buyer});
        exec("INSERT INTO DemandEntry (Item_nm) VALUES (?)", {item});
        exec("INSERT INTO DayBook (AccountHead, category) VALUES (?, 'Party')", {buyer});
    }
    QStringList tablesHolding(const QString &column, const QString &name)
    {
        QStringList found;
        for (const char *table :
             {"item", "masemp", "sale", "saleret", "purch", "purchret", "WholeSale", "DemandEntry"})
            if (Sql_columnExists(table, column) && count(table, column + " = ?", {name}) > 0) found << table;
        if (column == "emp_id" && count("DayBook", "AccountHead = ?", {name}) > 0) found << "DayBook";
        return found;
    }
    bool Sql_columnExists(const QString &table, const QString &column)
    {
        return scalar("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE",
                      {table, column})
                   .toInt() > 0;
    }
};

TEST_F(NameCorrection, MedicineRenamedInExactlyItsTables)
{
    const QString oldName = "O'Brien's 10% Syrup", newName = "O'Brien's 10% Syrup 100ml";
    seedEverywhere(oldName, "Shree \"Om\" Medicos");
    exec("INSERT INTO item (item_nm) VALUES ('O''Brien''s 10X Syrup')");
    auto *f = open<frmptycor>();
    EXPECT_EQ(f->caption(), "Medicane Name Coorection");
    EXPECT_EQ(f->dc1->listCount(), 2);
    typeInto(f->dc1, oldName);
    typeInto(f->Text1, newName);
    f->Command1->click();
    EXPECT_EQ(msg->texts(), QStringList({"Are You Sure? You Can't be Roll Back Changes.", "Done."}));
    EXPECT_EQ(tablesHolding("item_nm", newName),
              QStringList({"item", "sale", "saleret", "purch", "purchret"}));
    EXPECT_EQ(tablesHolding("item_nm", oldName), QStringList({"WholeSale", "DemandEntry"}));
    EXPECT_EQ(count("item", "item_nm = 'O''Brien''s 10X Syrup'"), 1);
    EXPECT_EQ(f->dc1->text(), newName);
    EXPECT_EQ(f->Text1->text(), newName);
}

TEST_F(NameCorrection, BuyerRenamedInExactlyItsTables)
{
    const QString oldName = "Shree \"Om\" Medicos", newName = "Shri \"Om\" Medicos";
    seedEverywhere("CROCIN", oldName);
    auto *f = open<FrmBuyerNameCorrection>();
    typeInto(f->dc1, oldName);
    typeInto(f->Text1, newName);
    f->Command1->click();
    EXPECT_TRUE(msg->saw("Done."));
    EXPECT_EQ(tablesHolding("emp_id", newName), QStringList({"masemp", "sale", "saleret"}));
    EXPECT_EQ(tablesHolding("emp_id", oldName), QStringList({"purch", "purchret", "WholeSale", "DayBook"}));
}

TEST_F(NameCorrection, RefusalsAndAnswerNoChangeNothing)
{
    seedEverywhere("CROCIN", "RAM");
    exec("INSERT INTO sale (item_nm) VALUES ('')");
    auto *f = open<frmptycor>();
    struct Case {
        const char *pick, *newName, *message;
    } cases[] = {{"", "DOLO", "Please select the name to correct."},
                 {"CROCN", "DOLO", "Please select the name to correct."},
                 {"CROCIN", "", "Please enter the new name."},
                 {"CROCIN", "   ", "Please enter the new name."}};
    for (const Case &c : cases) {
        f->dc1->setText(c.pick);
        f->Text1->setText(c.newName);
        msg->clear();
        f->Command1->click();
        EXPECT_EQ(msg->texts(), QStringList({c.message})) << c.pick << "/" << c.newName;
    }
    f->dc1->setText("CROCIN");
    f->Text1->setText("DOLO");
    msg->clear();
    msg->answer(Msg::Answer::No);
    f->Command1->click();
    EXPECT_EQ(msg->texts(), QStringList({"Are You Sure? You Can't be Roll Back Changes."}));
    EXPECT_EQ(count("sale", "item_nm = 'CROCIN'"), 1);
    EXPECT_EQ(count("sale", "item_nm = ''"), 1);
    typeInto(f->Text1, QString(40, 'N'));
    // A whole new name shows in its box.
    EXPECT_LT(f->Text1->fontMetrics().horizontalAdvance(f->Text1->text()), f->Text1->width() - 12);
    EXPECT_EQ(f->Text1->text(), "DOLO" + QString(31, 'N')); // the new name takes 35 characters typed
}

TEST_F(NameCorrection, ATableThatRefusesLeavesEveryTableAsItWas)
{
    seedEverywhere("CROCIN", "RAM");
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON purchret BEGIN SELECT RAISE(ABORT, 'purchret is locked'); "
         "END");
    auto *f = open<frmptycor>();
    typeInto(f->dc1, "CROCIN");
    typeInto(f->Text1, "CROCIN 500");
    f->Command1->click();
    EXPECT_FALSE(msg->saw("Done."));
    EXPECT_TRUE(msg->last().contains("purchret is locked"));
    EXPECT_EQ(count("item", "item_nm = 'CROCIN'"), 1);
    EXPECT_EQ(count("sale", "item_nm = 'CROCIN'"), 1);
    EXPECT_EQ(count("purch", "item_nm = 'CROCIN'"), 1);
    EXPECT_EQ(count("item", "item_nm = 'CROCIN 500'"), 0);
}
