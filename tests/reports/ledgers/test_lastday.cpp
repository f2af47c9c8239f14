#include "statementfixture.h"

#include "accounts/frmdaybokkreport.h"
#include "billing/stockmovements.h"
#include "billing/taxbybill.h"
#include "core/dates.h"
#include "core/soldbymonth.h"
#include "platform/ui/screens.h"
#include "reports/frame/reportframe.h"
#include "reports/ledgers/form34.h"
#include "reports/ledgers/frmincome.h"
#include "reports/ledgers/frminvoicewisesale.h"
#include "reports/ledgers/frmpl.h"
#include "reports/stock/form30.h"
#include "reports/stock/registerstockreports.h"

#include <QCheckBox>
#include <functional>

// A period may end on the calendar's last day, 31/12/9999: every report counts its lines up to and with that
// day, as it counts them up to any other, and the lines of that day itself too.
namespace
{
class LastDayTest : public StatementTest
{
  protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        registerStockReportScreens();
        exec("UPDATE item SET pack = '1X10', p_rate = 50 WHERE item_nm = 'Crocin'");
        // 10 strips of B1 at 42.50: 4.25 a tablet.
        exec("INSERT INTO purch (EntryType, DocType, doc_no, dt, emp_id, item_nm, batch_no, pack, rate, qty, "
             "amt) "
             "VALUES ('P', 'B', 'P1', '2026-03-02', 'Mehta Pharma', 'Crocin', 'B1', '1X10', 42.50, 10, 425)");
        counterLine("1", "2026-04-10", 5, 60);
        counterLine("2", "9999-12-31", 2, 24);
        voucher("2026-04-11", "Commission", "AccountHead", "Cr", 100);
        voucher("9999-12-31", "Commission", "AccountHead", "Cr", 7);
    }
    void counterLine(const QString &docNo, const QString &dt, double qty, double amt)
    {
        exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, batch_no, pack, qty, "
             "amt, "
             "disc_amt, vat_per, vat_amt, net_amt) VALUES ('P', 'Cash', 'Retail', ?, ?, 'Ramesh', 'Crocin', "
             "'B1', "
             "'1X10', ?, ?, 0, 0, 0, ?)",
             {docNo, dt, qty, amt, amt});
    }
    // The stock list as on a day, run from its menu item.
    QString itemStockOn(const QString &asOn)
    {
        OpenArgs args;
        args.caption = "Item Stock";
        if (!Screens::open("Form30", args)) return "<not opened>";
        Form30 *f = Form30::instance();
        activate(f);
        typeDate(f, "Text2", asOn);
        f->findChild<QCheckBox *>("ChkExport")->setChecked(false);
        const int before = reports->previews();
        press(f);
        if (reports->previews() == before) return shown();
        return column("TxtBalance").join(",");
    }
    QString dayBookCredit(const QString &from, const QString &to)
    {
        FrmDayBokkReport *f = FrmDayBokkReport::instance();
        activate(f);
        typeDate(f, "text1", from);
        typeDate(f, "text2", to);
        const int before = reports->previews();
        press(f);
        return reports->previews() == before ? shown() : label("Label4");
    }
    // Runs a period report and gives a label of its last page (or what was said instead of a page).
    template <class Screen> QString periodLabel(const QString &from, const QString &to, const QString &name)
    {
        const int before = reports->previews();
        runPeriod<Screen>(from, to);
        return reports->previews() == before ? shown() : label(name);
    }
};
} // namespace

TEST_F(LastDayTest, EveryReportCountsTheLinesUpToAndOnTheCalendarsLastDay)
{
    const struct {
        const char *report;
        std::function<QString(const QString &, const QString &)> figure;
        // Over 01/04/2026 - 31/12/9999, over that last day alone, and over April 2026 alone.
        const char *whole, *lastDay, *april;
    } cases[] = {
        {"profit and loss: sales",
         [this](const QString &f, const QString &to) { return periodLabel<FrmPL>(f, to, "LblCrTtl"); },
         "191.00", "31.00", "160.00"},
        {"profit and loss: result",
         [this](const QString &f, const QString &to) { return periodLabel<FrmPL>(f, to, "LblClBal"); },
         "Profit:161.25", "Profit:22.50", "Profit:138.75"},
        {"income statement: sales",
         [this](const QString &f, const QString &to) { return periodLabel<FrmIncome>(f, to, "Label28"); },
         "84.00", "24.00", "60.00"},
        {"income statement: cost",
         [this](const QString &f, const QString &to) { return periodLabel<FrmIncome>(f, to, "Label32"); },
         "29.75", "8.50", "21.25"},
        {"invoice-wise sale",
         [this](const QString &f, const QString &to) {
             return periodLabel<frmInvoicewisesale>(f, to, "Label1");
         },
         "84.00", "24.00", "60.00"},
        {"sale statement",
         [this](const QString &f, const QString &to) {
             const int before = reports->previews();
             run(open<Form34>("Retail Sale Statement Detail"), f, to);
             return reports->previews() == before ? shown() : label("Label28");
         },
         "84.00", "24.00", "60.00"},
        {"day book statement", [this](const QString &f, const QString &to) { return dayBookCredit(f, to); },
         "107.00", "7.00", "100.00"},
        // An as-on list counts every line on or before its day.
        {"item stock", [this](const QString &, const QString &to) { return itemStockOn(to); }, "93.00",
         "93.00", "95.00"},
        {"stock of the medicine",
         [](const QString &, const QString &to) {
             return ReportFrame::plainNumber(StockMovements::ofItem("Crocin", Dates::parseTyped(to)));
         },
         "93", "93", "95"},
    };
    // The kept tables as a new file has them, and as every sign-in leaves them (each bill's tax and the
    // monthly sales kept).
    for (const bool signedIn : {false, true}) {
        if (signedIn) {
            TaxByBill::ensure();
            SoldByMonth::ensure();
            ASSERT_TRUE(SoldByMonth::kept());
        }
        for (const auto &c : cases) {
            const std::string trace = std::string(c.report) + (signedIn ? " (kept)" : "");
            reports->clear();
            msg->clear();
            EXPECT_EQ(c.figure("01/04/2026", "31/12/9999").toStdString(), c.whole) << trace;
            reports->clear();
            msg->clear();
            EXPECT_EQ(c.figure("31/12/9999", "31/12/9999").toStdString(), c.lastDay) << trace;
            reports->clear();
            msg->clear();
            EXPECT_EQ(c.figure("01/04/2026", "30/04/2026").toStdString(), c.april) << trace;
        }
    }
}
