#include "stockfixture.h"

#include "core/mdlkorvane.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/stock/form32.h"
#include "reports/stock/form36.h"
#include "reports/stock/form40.h"

#include <QPushButton>
#include <QTest>

namespace
{
const QDate AsOn(2026, 6, 30);

class ScratchReportTest : public StockReportTest
{
  protected:
    template <class Screen> void run(const QDate &asOn = AsOn) { run<Screen>(asOn.toString("dd/MM/yyyy")); }
    template <class Screen> void run(const QString &typed)
    {
        Screen *f = Screen::instance();
        activate(f);
        auto *date = f->template findChild<MaskedBox *>("Text2");
        date->clear();
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, QString(typed).remove('/'));
        QTest::mouseClick(f->template findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    void issue(const QString &name, double qty, const QDate &dt)
    {
        exec("INSERT INTO storeissue (doc_dt, item_nm, qty) VALUES (?, ?, ?)", {iso(dt), name, qty});
    }
    QVariant repled1(const QString &name, const QString &column)
    {
        return scalar("SELECT " + column + " FROM repled1 WHERE item_nm = ?", {name});
    }
};

} // namespace

// The shop stock is the shop's one stock in tablets, valued at the purchase rate of a tablet. An issue
// from the store to the counter moves goods within the shop and changes nothing.
TEST_F(ScratchReportTest, ShopStockIsTheShopsStockValuedPerTablet)
{
    item("Crocin", 10, 0, QVariant(), "10", 50);
    issue("Crocin", 6, AsOn.addDays(-3));
    issue("Crocin", 2, AsOn);
    purch("P", "Crocin", 40, AsOn.addDays(-1)); // 400 tablets
    sale("P", "Crocin", 3, AsOn.addDays(-1));   // 3 tablets
    sale("S", "Crocin", 1, AsOn.addDays(-1));   // a pack sold wholesale
    // Not counted: estimates, lines after the date.
    sale("E", "Crocin", 5, AsOn, QString(), QDate(), "Estimate");
    sale("P", "Crocin", 5, AsOn.addDays(1));
    issue("Crocin", 9, AsOn.addDays(1));

    run<Form40>();

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(reports->last().title, "Item Stock"); // the preview's window title
    EXPECT_EQ(repled1("Crocin", "FNAMT").toDouble(), 400);
    EXPECT_EQ(repled1("Crocin", "NET_AMT").toDouble(), 13);
    EXPECT_EQ(repled1("Crocin", "item_stk").toDouble(), 10);
    EXPECT_EQ(column("TxtBalance"), QStringList{"397.00"});
    EXPECT_EQ(column("TxtValue"), QStringList{"1985.00"});
    EXPECT_EQ(label("LblSumQty"), "397.00");
    EXPECT_EQ(label("LblStockValue"), "1985.00");
    EXPECT_EQ(reports->last().document->page(0).item("Label4")->text(), "Item Stock");
    EXPECT_EQ(reports->last().document->page(0).item("LblCompName")->text(), "");
}

TEST_F(ScratchReportTest, ShopStockTakesReturnsBackIn)
{
    item("Crocin", 10, 0, QVariant(), "10", 50);
    sale("P", "Crocin", 4, AsOn);
    sale("R", "Crocin", 1, AsOn, QString(), QDate(), "Return");
    run<Form40>();
    EXPECT_EQ(repled1("Crocin", "FNAMT").toDouble(), 1);
    EXPECT_EQ(repled1("Crocin", "NET_AMT").toDouble(), 4);
    EXPECT_EQ(column("TxtBalance"), QStringList{"7.00"});
}

TEST_F(ScratchReportTest, ShopStockListsUnmovedMedicinesAndNamesMissingFromTheMaster)
{
    item("Azee", 12, 0, QVariant(), "1X10", 30);
    item("No pack", 4, 0, QVariant(), "", 30);
    issue("Stray", 5, AsOn);
    sale("P", "Stray", 2, AsOn);
    run<Form40>();
    ASSERT_EQ(reports->previews(), 1);
    EXPECT_EQ(column("Text1"), (QStringList{"Stray", "Azee", "No pack"}));
    EXPECT_EQ(column("TxtBalance"), (QStringList{"-2.00", "12.00", "4.00"}));
    EXPECT_EQ(column("TxtPack"), (QStringList{"0.00", "1X10", ""}));
    // Ten tablets in a pack of 1X10: 12 tablets at 3.00. A medicine without a pack is a unit of its own
    // (4 at 30.00); a name the master lacks has no rate to value it at.
    EXPECT_EQ(column("TxtValue"), (QStringList{"", "36.00", "120.00"}));
    EXPECT_EQ(label("LblStockValue"), "156.00");
}

TEST_F(ScratchReportTest, ScratchReportsRefuseADateThatIsNoDate)
{
    for (bool shop : {true, false}) {
        exec("DELETE FROM repled1");
        exec("INSERT INTO repled1 (item_nm) VALUES ('kept')");
        msg->clear();
        if (shop)
            run<Form40>(QStringLiteral("31/02/2026"));
        else
            run<Form32>(QStringLiteral("31/02/2026"));
        ASSERT_EQ(msg->boxes.size(), 1u);
        EXPECT_EQ(msg->boxes[0].text, "Please Enter Correct Date.");
        EXPECT_EQ(count("repled1", "item_nm = 'kept'"), 1);
    }
    EXPECT_TRUE(reports->jobs.empty());
}

// The earlier minimum list: the shop's stock in tablets of each medicine with a line that counts,
// at or below its level. Samples count for nothing, and so do the older return tables no screen writes.
TEST_F(ScratchReportTest, EarlierMinimumStockListsTheShopsStockAtOrBelowTheLevel)
{
    item("Crocin", 5, 0, 7);
    exec("UPDATE item SET re_order = 12");
    purch("P", "Crocin", 1, AsOn); // 10 tablets
    purch("S", "Crocin", 2, AsOn);
    exec("INSERT INTO saleret (dt, item_nm, qty) VALUES (?, 'Crocin', 1)", {iso(AsOn)});
    sale("P", "Crocin", 8, AsOn);
    exec("INSERT INTO purchret (dt, item_nm, qty) VALUES (?, 'Crocin', 3)", {iso(AsOn)});
    item("Opening only", 1, 0, 5);
    item("Plenty", 0, 0, 5);
    purch("P", "Plenty", 50, AsOn);
    item("No level", 0, 0, QVariant());
    purch("P", "No level", 50, AsOn);

    run<Form32>();
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(repled1("Crocin", "FNAMT").toDouble(), 10);
    EXPECT_EQ(repled1("Crocin", "NET_AMT").toDouble(), 8);
    EXPECT_EQ(column("Text1"), (QStringList{"Crocin", "No level"}));
    EXPECT_EQ(column("TxtBalance"), (QStringList{"7.00", "500.00"}));
    EXPECT_EQ(column("TxtMinStk"), (QStringList{"7.00", ""}));
    EXPECT_EQ(column("TxtReOrder"), (QStringList{"12.00", ""}));
    EXPECT_EQ(reports->last().title, "Item Min. Stock");

    exec("UPDATE item SET min_stk = 6 WHERE item_nm = 'Crocin'");
    reports->clear();
    run<Form32>();
    EXPECT_EQ(column("Text1"), QStringList{"No level"});
}

TEST_F(ScratchReportTest, EarlierMinimumStockWithNothingListedSaysSo)
{
    item("Plenty", 0, 0, 5);
    purch("P", "Plenty", 50, AsOn);
    run<Form32>();
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Sorry! There is no any records.");
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");
    EXPECT_TRUE(reports->jobs.empty());
}

TEST_F(ScratchReportTest, ItemMasterListValuesTheOpeningStockPerUnit)
{
    const struct {
        const char *name;
        const char *pack;
        QVariant pRate, opening, earlierValue;
        const char *printed;
    } cases[] = {
        {"Pack ten", "10", 25, 30, QVariant(), "75.00"},
        {"Pack one by ten", "1X10", 25, 30, QVariant(), "75.00"}, // ten units a pack, as the stock counts
        // A pack that names no units is a unit of its own, as the stock counts it: 5 bottles at 40.00. The
        // value stored before is made again, not printed as it stood.
        {"Pack letters", "BOTTLE", 40, 5, 11, "200.00"},
        {"No pack", nullptr, 40, 5, 11, "200.00"},
        {"Rate odd", "3", 10, 1, QVariant(), "3.33"},
    };
    for (const auto &c : cases)
        exec("INSERT INTO item (item_nm, pack, p_rate, ope_bal, stkvalue) VALUES (?, ?, ?, ?, ?)",
             {c.name, c.pack ? QVariant(c.pack) : QVariant(), c.pRate, c.opening, c.earlierValue});
    exec("INSERT INTO item (item_nm, stkvalue) VALUES ('', 100)"); // no name: not listed, nor in the total

    Form36 *f = Form36::instance();
    activate(f);
    QTest::mouseClick(f->findChild<QPushButton *>("Command1"), Qt::LeftButton);

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(reports->last().title, "Item Master");
    const QStringList names = column("Text1");
    const QStringList values = column("txtstkvalue");
    ASSERT_EQ(names.size(), 5);
    for (const auto &c : cases)
        EXPECT_EQ(values[names.indexOf(c.name)], c.printed) << c.name;
    EXPECT_EQ(scalar("SELECT stkvalue FROM item WHERE item_nm = 'Pack one by ten'").toDouble(), 75);
    EXPECT_EQ(scalar("SELECT stkvalue FROM item WHERE item_nm = 'Pack letters'").toDouble(), 200);
    EXPECT_EQ(label("Label4"), "553.33");
}

TEST_F(ScratchReportTest, EmptyItemMasterSaysSo)
{
    Form36 *f = Form36::instance();
    activate(f);
    QTest::mouseClick(f->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Sorry! There is no any records.");
    EXPECT_TRUE(reports->jobs.empty());
}

TEST_F(ScratchReportTest, MenusReachTheScreensByName)
{
    for (const char *name : {"Form40", "Form32", "Form36", "FrmScheduleReport"}) {
        ASSERT_TRUE(Screens::has(name)) << name;
        Screens::open(name);
    }
    EXPECT_TRUE(Form40::instance()->isVisible());
    EXPECT_EQ(Form40::instance()->caption(), "Item Stock Ledger (Shop)");
    EXPECT_TRUE(msg->boxes.empty());
}
