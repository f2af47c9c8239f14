#include "stockfixture.h"

#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/screens.h"
#include "reports/stock/frmsearchstock_1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace
{
class SearchStockTest : public StockReportTest
{
  protected:
    void SetUp() override
    {
        StockReportTest::SetUp();
        exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per, SaltName, Company, MyItem, "
             "DemandStatus) VALUES "
             "('Crocin', '10', 10, 15, 12, 'Paracetamol', 'GSK', 'Y', NULL),"
             "('Calpol', NULL, 8, 9.5, NULL, 'Paracetamol', 'GSK', 'N', '$$'),"
             "('Zinc 50% gel', '1', 40, 55, 0, NULL, 'Abbott', 'Y', NULL)");
    }
    FrmSearchStock_1 *open()
    {
        Screens::open("FrmSearchStock_1");
        FrmSearchStock_1 *f = FrmSearchStock_1::instance();
        activate(f);
        return f;
    }
    QStringList listed(FrmSearchStock_1 *f) const
    {
        QStringList out;
        for (int r = 0; r < f->Dc3Item->listCount(); ++r)
            out << f->Dc3Item->listText(r);
        return out;
    }
    void type(FrmSearchStock_1 *f, const QString &text)
    {
        auto *box = f->findChild<QLineEdit *>("TxtSaltName");
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    QString shown(FrmSearchStock_1 *f, const char *name) const
    {
        if (auto *b = f->findChild<QLineEdit *>(name)) return b->text();
        return f->findChild<QLabel *>(name)->text();
    }
};
} // namespace

TEST_F(SearchStockTest, FirstListHoldsEveryMedicineAndTypingAddsTheSalt)
{
    FrmSearchStock_1 *f = open();
    EXPECT_EQ(listed(f), (QStringList{"Calpol-1-$$", "Crocin-10-", "Zinc 50% gel-1-"}));
    type(f, "cr");
    EXPECT_EQ(listed(f), QStringList{"Crocin-10- - Paracetamol"});
    EXPECT_EQ(f->Dc3Item->boundText(), "Crocin");
}

TEST_F(SearchStockTest, LettersTypedAsTheSearchOpensGoIntoTheSearchBox)
{
    FrmSearchStock_1 *f = open(); // as the menu's Ctrl+S opens it
    QWidget *typedInto = QApplication::focusWidget();
    ASSERT_NE(typedInto, nullptr);
    EXPECT_EQ(typedInto->objectName(), "TxtSaltName");
    QTest::keyClicks(typedInto, "cr");
    EXPECT_EQ(f->findChild<QLineEdit *>("TxtSaltName")->text(), "cr");
    EXPECT_EQ(listed(f), QStringList{"Crocin-10- - Paracetamol"});
}

TEST_F(SearchStockTest, SaltAndMakerMatchOnlyWhenTheSetupSaysSo)
{
    const struct {
        const char *isos, *isoc, *typed;
        int rows;
    } cases[] = {
        {"N", "N", "Para", 0},     {"Y", "N", "Para", 2},    {"N", "N", "GSK", 0},      {"N", "Y", "GSK", 2},
        {"N", "N", "Zinc 50%", 1}, {"N", "N", "Zinc 5_", 0}, {"N", "N", "Zinc 50_", 0},
    };
    for (const auto &c : cases) {
        exec("UPDATE Setup SET Choice = ? WHERE Code = 'ISOS'", {c.isos});
        exec("UPDATE Setup SET Choice = ? WHERE Code = 'ISOC'", {c.isoc});
        FrmSearchStock_1::instance()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmSearchStock_1 *f = open();
        type(f, c.typed);
        EXPECT_EQ(f->Dc3Item->listCount(), c.rows) << c.isos << c.isoc << c.typed;
    }
}

TEST_F(SearchStockTest, OnlyTheShopsOwnMedicinesWhenTheFilterIsOn)
{
    MdlKorvane::ItemFilter = " and myitem = 'Y' ";
    FrmSearchStock_1 *f = open();
    EXPECT_EQ(listed(f), (QStringList{"Crocin-10-", "Zinc 50% gel-1-"}));
    type(f, "C");
    EXPECT_EQ(listed(f), QStringList{"Crocin-10- - Paracetamol"});
}

TEST_F(SearchStockTest, PickingAMedicineShowsRatesTaxAndTodaysStock)
{
    const QDate today = QDate::currentDate();
    purch("P", "Crocin", 10, today.addDays(-5), 2);
    purch("R", "Crocin", 1, today);
    purch("S", "Crocin", 50, today);
    sale("P", "Crocin", 3, today);
    sale("R", "Crocin", 1, today);
    sale("S", "Crocin", 4, today);
    sale("E", "Crocin", 4, today, QString(), QDate(), "Estimate");
    sale("P", "Crocin", 6, today.addDays(1));
    exec("INSERT INTO WholeSale (dt, item_nm, qty, deal, entrytype) VALUES (?, 'Crocin', 2, 0, 'R'),"
         " (?, 'Crocin', 1, 1, 'P')",
         {iso(today), iso(today)});

    FrmSearchStock_1 *f = open();
    type(f, "Cro");
    QTest::keyClick(f->TxtSaltName, Qt::Key_Return);
    ASSERT_TRUE(f->Dc3Item->hasFocus());
    QTest::keyClick(f->Dc3Item, Qt::Key_Return);

    EXPECT_EQ(shown(f, "txtpurchrate"), "10");
    EXPECT_EQ(shown(f, "TxtTaxPer"), "12");
    EXPECT_EQ(shown(f, "TxtTaxAmt"), "1.2");
    EXPECT_EQ(shown(f, "TxtRateAfterTax"), "11.2");
    EXPECT_EQ(shown(f, "TxtMrp"), "15");
    // Today's stock in tablets, ten a pack: 100 + 20 free - 10 returned - 3 sold + 1 back from a customer
    // - 40 sold wholesale + 20 back on the older wholesale book - 20 (a pack and a free one) sold on it
    EXPECT_EQ(shown(f, "lblFieldLabel14"), "68");
}

TEST_F(SearchStockTest, WithoutGstTheMrpIsTheRateAfterTaxAndNoLinesMeansNoStock)
{
    FrmSearchStock_1 *f = open();
    type(f, "Cal");
    QTest::keyClick(f, Qt::Key_F2);
    EXPECT_EQ(shown(f, "txtpurchrate"), "8");
    EXPECT_EQ(shown(f, "TxtTaxPer"), "");
    EXPECT_EQ(shown(f, "TxtTaxAmt"), "");
    EXPECT_EQ(shown(f, "TxtRateAfterTax"), "9.5");
    EXPECT_EQ(shown(f, "lblFieldLabel14"), "");

    type(f, "Zin");
    QTest::keyClick(f, Qt::Key_F2);
    EXPECT_EQ(shown(f, "TxtTaxPer"), "0");
    EXPECT_EQ(shown(f, "TxtTaxAmt"), "0");
    EXPECT_EQ(shown(f, "TxtRateAfterTax"), "40");
}

TEST_F(SearchStockTest, SupplierModeListsWhoSuppliedANameOrBatch)
{
    exec("INSERT INTO purch (emp_id, item_nm, batch_no, EntryType, qty, dt) VALUES ('Mehta Pharma', "
         "'Crocin', 'CR1', "
         "'P', 1, '2026-01-01'), ('Alpha Agencies', 'Calpol', 'XB9', 'S', 1, '2026-01-01'), ('Mehta Pharma', "
         "'Calpol', 'CR2', 'R', 1, '2026-01-01')");
    FrmSearchStock_1 *f = open();
    QTest::mouseClick(f->Option2, Qt::LeftButton);
    EXPECT_EQ(listed(f).size(), 3); // unchanged until the next keystroke
    type(f, "XB");
    EXPECT_EQ(listed(f), QStringList{"Alpha Agencies"});
    type(f, "CR");
    EXPECT_EQ(listed(f), QStringList{"Mehta Pharma"});
    f->TxtSaltName->clear();
    EXPECT_EQ(listed(f), (QStringList{"Alpha Agencies", "Mehta Pharma"}));
    // A supplier is no medicine: its details show nothing and no error.
    type(f, "XB");
    QTest::keyClick(f, Qt::Key_F2);
    EXPECT_EQ(shown(f, "txtpurchrate"), "0");
    EXPECT_TRUE(msg->boxes.empty()) << msg->texts().join("|").toStdString();
}

// The figures shown belong to the name shown: typing another name empties the last medicine's rate, tax,
// MRP and stock at the first letter, and a row of the list shows nothing until it is chosen; Enter
// there fills its own. Moving along the list empties them again.
TEST_F(SearchStockTest, FiguresNeverStandBesideAnotherMedicinesName)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per) VALUES "
         "('METFORMIN', '1X10', 18, 25, 12), ('PANTOPRAZOLE', '1X15', 40, 60, 5), "
         "('MOXIKIND', '1X10', 30, 45, 12)");
    purch("P", "METFORMIN", 23, QDate::currentDate());
    const char *const figures[] = {"txtpurchrate",    "TxtTaxPer", "TxtTaxAmt",
                                   "TxtRateAfterTax", "TxtMrp",    "lblFieldLabel14"};
    FrmSearchStock_1 *f = open();
    auto *box = f->findChild<QLineEdit *>("TxtSaltName");
    auto *list = f->findChild<DataList *>("Dc3Item");
    QTest::keyClicks(box, "METF");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(shown(f, "TxtMrp"), "25");
    ASSERT_EQ(shown(f, "lblFieldLabel14"), "230");

    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "PANTO");
    ASSERT_EQ(list->boundText(), "PANTOPRAZOLE");
    for (const char *name : figures)
        EXPECT_EQ(shown(f, name), "") << name << " beside the new name";
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(list->hasFocus());
    for (const char *name : figures)
        EXPECT_EQ(shown(f, name), "") << name << " before the name is chosen";
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(shown(f, "txtpurchrate"), "40");
    EXPECT_EQ(shown(f, "TxtTaxPer"), "5");
    EXPECT_EQ(shown(f, "TxtTaxAmt"), "2");
    EXPECT_EQ(shown(f, "TxtRateAfterTax"), "42");
    EXPECT_EQ(shown(f, "TxtMrp"), "60");
    EXPECT_EQ(shown(f, "lblFieldLabel14"), "");

    // Along the list: the row moved to shows nothing until Enter chooses it.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "M");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(list->listCount(), 2);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    const QString chosen = list->boundText();
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_EQ(shown(f, "TxtMrp"), chosen == "METFORMIN" ? "25" : "45");
    QTest::keyClick(list, chosen == "METFORMIN" ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(list->boundText(), chosen);
    for (const char *name : figures)
        EXPECT_EQ(shown(f, name), "") << name << " beside the next row";
}
