#include "stockfixture.h"

#include "core/mdlkorvane.h"
#include "platform/ui/maskedbox.h"
#include "reports/stock/frmschedulereport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace
{
class ScheduleReportTest : public StockReportTest
{
  protected:
    void SetUp() override
    {
        StockReportTest::SetUp();
        MdlKorvane::ShopTitle = "Shree Medicals";
        exec("INSERT INTO item (item_nm, company, DSch) VALUES ('Alprax', 'Torrent', 'H1'), ('Codine', "
             "'Cipla', 'X'),"
             " ('Crocin', 'GSK', '')");
    }
    void line(const QString &docNo, const QString &dt, const QString &item, double qty,
              const QString &kind = "P", const QString &type = "Cash")
    {
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, doctor_nm, item_nm, qty, batch_no, "
             "expiry_dt) "
             "VALUES (?, ?, ?, ?, 'Ramesh', 'Dr. Joshi', ?, ?, 'B7', '2027-03-28')",
             {docNo, dt, kind, type, item, qty});
    }
    void run(const QString &from, const QString &to, const char *option = "OptH1")
    {
        FrmScheduleReport *f = FrmScheduleReport::instance();
        activate(f);
        for (const char *name : {"Text1", "Text2"})
            f->findChild<MaskedBox *>(name)->clear();
        f->Text1->setFocus();
        f->Text1->setCursorPosition(0);
        QTest::keyClicks(f->findChild<MaskedBox *>("Text1"), QString(from).remove('/'));
        f->Text2->setFocus();
        f->Text2->setCursorPosition(0);
        QTest::keyClicks(f->findChild<MaskedBox *>("Text2"), QString(to).remove('/'));
        QTest::mouseClick(f->findChild<QRadioButton *>(option), Qt::LeftButton);
        QTest::mouseClick(f->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
};
} // namespace

TEST_F(ScheduleReportTest, ListsEverySaleLineOfTheScheduleInBillOrderWithBothPeriodEnds)
{
    line("12", "2026-03-05", "Alprax", 1);
    line("9", "2026-03-01", "Alprax", 2);
    line("10", "2026-03-01", "Alprax", 3);
    line("10", "2026-03-01", "Alprax", 3); // the same again on the bill: a second sale, listed twice
    line("11", "2026-02-28", "Alprax", 9); // before the period
    line("13", "2026-03-06", "Alprax", 9); // after it
    line("14", "2026-03-02", "Codine", 9); // another schedule
    line("15", "2026-03-02", "Crocin", 9); // no schedule
    line("16", "2026-03-02", "Alprax", 9, "E", "Estimate");
    line("17", "2026-03-02", "Alprax", 9, "R", "Return");

    run("01/03/2026", "05/03/2026");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(reports->last().title, "Drug Schedule Report");
    EXPECT_EQ(column("TxtDoc_no"), (QStringList{"9", "10", "10", "12"}));
    EXPECT_EQ(column("TxtQty"), (QStringList{"2.00", "3.00", "3.00", "1.00"}));
    EXPECT_EQ(column("Txtdt"), (QStringList{"01/03/2026", "01/03/2026", "01/03/2026", "05/03/2026"}));
    EXPECT_EQ(column("TxtExpiry").value(0), "03/2027");
    EXPECT_EQ(column("TxtCompany").value(0), "Torrent");
    const ReportPage page = reports->last().document->page(0);
    const struct {
        const char *name, *text;
    } header[] = {{"Label14", "Shree Medicals"},
                  {"Label4", "Drug Schedule Report"},
                  {"Label5", "From Date:"},
                  {"Label7", "01/03/2026"},
                  {"Label9", "To Date:"},
                  {"Label11", "05/03/2026"},
                  {"Label10", "Schedule:H1 "},
                  {"Label6", ""},
                  {"Label8", ""}};
    for (const auto &h : header)
        EXPECT_EQ(page.item(h.name)->text(), h.text)
            << h.name << " [" << page.item(h.name)->text().toStdString() << "]";
}

// An estimate is no sale in any letter case, by its kind or by its bill's type.
TEST_F(ScheduleReportTest, LeavesOutEstimatesInAnyLetterCase)
{
    line("9", "2026-03-01", "Alprax", 2);
    line("16", "2026-03-02", "Alprax", 9, "e", "Cash");
    line("17", "2026-03-02", "Alprax", 9, "P", "estimate");
    line("18", "2026-03-02", "Alprax", 9, "P", "ESTIMATE");

    run("01/03/2026", "05/03/2026");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(column("TxtDoc_no"), QStringList{"9"});
}

TEST_F(ScheduleReportTest, EachOptionChoosesItsSchedule)
{
    line("14", "2026-03-02", "Codine", 4);
    run("01/03/2026", "05/03/2026", "OptX");
    ASSERT_EQ(reports->previews(), 1);
    EXPECT_EQ(column("Txtitem_nm"), QStringList{"Codine"});
    EXPECT_EQ(reports->last().document->page(0).item("Label10")->text(), "Schedule:X ");

    msg->clear();
    run("01/03/2026", "05/03/2026", "OptH");
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Sorry! No records found");
    EXPECT_EQ(msg->boxes[0].title, "Schedule Report");
    EXPECT_EQ(msg->boxes[0].icon, Msg::Icon::Information);
}

TEST_F(ScheduleReportTest, APeriodThatIsNoPeriodRunsNothing)
{
    line("9", "2026-03-01", "Alprax", 2);
    run("31/02/2026", "05/03/2026");
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_EQ(msg->boxes[0].text, "Enter period.");
    EXPECT_EQ(msg->boxes[0].title, "Schedule Report");
    EXPECT_TRUE(reports->jobs.empty());
}

// The register counts one unit: a wholesale line of 2 strips of 10 is 20 tablets beside the counter's
// 15, whether the strip's size stands on the line or only on the medicine. An estimate made on the
// sale screen (its type "Estimate") is no sale.
TEST_F(ScheduleReportTest, QuantitiesAreLooseUnitsWhateverTheBookSoldIn)
{
    exec("UPDATE item SET pack = '1X10' WHERE item_nm = 'Alprax'");
    line("1", "2026-03-01", "Alprax", 15);
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, doctor_nm, item_nm, qty, pack, batch_no, "
         "expiry_dt, SaleKind) VALUES "
         "('2', '2026-03-02', 'S', 'Credit', 'City Clinic', '', 'Alprax', 2, '1X10', 'B7', '2027-03-28', "
         "'Wholesale'),"
         "('3', '2026-03-03', 'S', 'Credit', 'City Clinic', '', 'Alprax', 3, NULL, 'B7', '2027-03-28', "
         "'Wholesale')");
    line("4", "2026-03-04", "Alprax", 10, "P", "Estimate");

    run("01/03/2026", "05/03/2026");

    ASSERT_EQ(reports->previews(), 1) << msg->texts().join("|").toStdString();
    EXPECT_EQ(column("TxtDoc_no"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column("TxtQty"), (QStringList{"15.00", "20.00", "30.00"}));
}
