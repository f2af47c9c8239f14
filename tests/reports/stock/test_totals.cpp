#include "stockfixture.h"

#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/stock/form30.h"
#include "reports/stock/form36.h"
#include "reports/stock/form40.h"

#include <QPushButton>
#include <QTest>
#include <functional>

namespace
{
// Types the as-on date into the screen's box, if it has one, and presses OK.
void pressOk(QWidget *screen)
{
    if (auto *date = screen->findChild<MaskedBox *>("Text2")) {
        date->clear();
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, QStringLiteral("30062026"));
    }
    QTest::mouseClick(screen->findChild<QPushButton *>("Command1"), Qt::LeftButton);
}
} // namespace

// Every stock list's total adds up the rows printed above it: three medicines of one unit each worth
// 10.045 print 10.04 a row and 30.12 in all, where the sum of the unrounded values would print 30.14.
// The item master list adds up the medicines it lists, not a row it leaves out.
TEST_F(StockReportTest, EveryStockTotalAddsUpTheRowsAsTheyPrint)
{
    for (const char *name : {"Crocin", "Dolo", "Zifi"})
        item(name, 1, 10.045, QVariant(), "1", 10.045);

    const struct {
        const char *report;
        std::function<QWidget *()> open;
        const char *field, *total;
    } cases[] = {
        {"item stock",
         [] {
             EXPECT_TRUE(Screens::open("Form30", OpenArgs{"Item Stock"}));
             return static_cast<QWidget *>(Form30::instance());
         },
         "TxtValue", "LblStockValue"},
        {"shop stock", [] { return static_cast<QWidget *>(Form40::instance()); }, "TxtValue",
         "LblStockValue"},
        {"item master list",
         [this] {
             exec("INSERT INTO item (item_nm, stkvalue) VALUES ('', 100)"); // no name: not listed
             return static_cast<QWidget *>(Form36::instance());
         },
         "txtstkvalue", "Label4"},
    };
    for (const auto &c : cases) {
        reports->clear();
        QWidget *screen = c.open();
        activate(screen);
        pressOk(screen);
        ASSERT_EQ(reports->previews(), 1) << c.report << ": " << msg->texts().join("|").toStdString();
        EXPECT_EQ(column(c.field), (QStringList{"10.04", "10.04", "10.04"})) << c.report;
        EXPECT_EQ(label(c.total), "30.12") << c.report;
    }
}
