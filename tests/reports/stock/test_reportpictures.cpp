#include "stockfixture.h"

#include "core/mdlkorvane.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "reports/stock/form30.h"
#include "reports/stock/form32.h"
#include "reports/stock/form36.h"
#include "reports/stock/form40.h"
#include "reports/stock/frmitemmovement.h"
#include "reports/stock/frmpricecompairision.h"
#include "reports/stock/frmschedulereport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Prints one page of every stock and item report into a PDF, so each can be looked at as paper.
// KORVANE_REPORT_PDF_DIR keeps them in that folder.
class ReportPictures : public StockReportTest
{
  protected:
    void SetUp() override
    {
        StockReportTest::SetUp();
        MdlKorvane::ShopTitle = "Shree Medicals";
        const struct {
            const char *name, *pack, *company, *dsch;
            double opening, rate, mrp, minStk;
        } items[] = {
            {"Alprax 0.25 Tab", "1X15", "Torrent", "H1", 30, 21.5, 32, 20},
            {"Azithral 500 Tab", "1X5", "Alembic", "H", 12, 95, 124.2, 10},
            {"Becosules Cap", "1X20", "Pfizer", "", 40, 34, 48.4, 10},
            {"Crocin 500 Tab", "1X15", "GSK", "", 120, 24, 32, 50},
            {"Dolo 650 Tab", "1X15", "Micro Labs", "", 60, 22.5, 31.5, 80},
            {"Pantocid DSR Cap", "1X10", "Sun Pharma", "H", 25, 150, 199.5, 30},
            {"Volini Gel 30 g", "30GM", "Sun Pharma", "", 8, 90, 118, 5},
        };
        for (const auto &i : items)
            exec(
                "INSERT INTO item (item_nm, pack, company, DSch, ope_bal, p_rate, s_rate, MRP, min_stk, "
                "re_order) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {i.name, i.pack, i.company, i.dsch, i.opening, i.rate, i.mrp, i.mrp, i.minStk, i.minStk * 2});
        const QDate d = QDate::currentDate();
        purch("P", "Crocin 500 Tab", 150, d.addDays(-20), 15, "CR2311", d.addDays(25));
        purch("P", "Dolo 650 Tab", 60, d.addDays(-12), 0, "DL5530", d.addDays(80));
        purch("P", "Azithral 500 Tab", 20, d.addDays(-8), 2, "AZ0921", d.addDays(50));
        exec("UPDATE purch SET emp_id = 'Mehta Pharma', rate = 24, mrp = 32, pack = '1X15' WHERE item_nm = "
             "'Crocin 500 Tab'");
        exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, item_nm, qty, rate, mrp, pack) VALUES "
             "('88', ?, 'Alpha Agencies', 'P', 'Crocin 500 Tab', 30, 23.2, 32, '1X15')",
             {iso(d.addDays(-3))});
        for (int b = 0; b < 12; ++b) {
            sale("P", b % 2 ? "Crocin 500 Tab" : "Dolo 650 Tab", 10 + b, d.addDays(-b), "CR2311",
                 d.addDays(25));
            exec("UPDATE sale SET doc_no = ?, doctor_nm = 'Dr. S. Kulkarni', emp_id = 'Ramesh Patil' WHERE "
                 "AutoNo = "
                 "(SELECT max(AutoNo) FROM sale)",
                 {QString::number(100 + b)});
        }
        sale("P", "Alprax 0.25 Tab", 15, d.addDays(-2), "AL12", d.addDays(300));
        sale("P", "Pantocid DSR Cap", 10, d.addDays(-1), "PD44", d.addDays(200));
        exec("UPDATE sale SET doc_no = '120', doctor_nm = 'Dr. A. Joshi', emp_id = 'Sunita Deshmukh' WHERE "
             "doc_no = '1'");
        exec("INSERT INTO storeissue (doc_dt, item_nm, qty) VALUES (?, 'Crocin 500 Tab', 45), (?, 'Dolo 650 "
             "Tab', 30)",
             {iso(d.addDays(-5)), iso(d.addDays(-5))});
    }
    QString pdf(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("KORVANE_REPORT_PDF_DIR");
        return (dir.isEmpty() ? dataDir() : dir) + "/" + name + ".pdf";
    }
    void keep(const QString &layout)
    {
        ASSERT_FALSE(reports->jobs.empty())
            << layout.toStdString() << " " << msg->texts().join("|").toStdString();
        EXPECT_EQ(reports->last().document->pageCount(), 1) << layout.toStdString();
        Report::instance(layout).exportPdf(pdf(layout));
        EXPECT_TRUE(QFileInfo(pdf(layout)).size() > 0) << layout.toStdString();
    }
    template <class Screen> Screen *press(const QString &from = {}, const QString &to = {})
    {
        Screen *f = Screen::instance();
        activate(f);
        if (auto *b = f->template findChild<MaskedBox *>("Text1"); b && !from.isEmpty()) b->setText(from);
        if (auto *b = f->template findChild<MaskedBox *>("Text2"); b && !to.isEmpty()) b->setText(to);
        QTest::mouseClick(f->template findChild<QPushButton *>("Command1"), Qt::LeftButton);
        return f;
    }
};

TEST_F(ReportPictures, EveryLayoutPrintsItsPage)
{
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    const QString monthAgo = QDate::currentDate().addDays(-30).toString("dd/MM/yyyy");
    for (const char *caption : {"Item Stock", "Item Stock (Expiry Date wise)"}) {
        Screens::open("Form30", OpenArgs{caption, {}, false, {{OpenKeys::ExpiryOptions, true}}});
        Form30::instance()->ChkExport->setChecked(false);
        Form30::instance()->selectExpiryDays(60);
        press<Form30>({}, today);
        keep(caption == QLatin1String("Item Stock") ? "RepItemStock_New" : "REPITEMCONSOther");
    }
    press<Form40>({}, today);
    keep("REPITEMCONS");
    press<Form32>({}, today);
    keep("REPMINSTK");
    press<Form36>();
    keep("repmasitem");
    press<FrmScheduleReport>(monthAgo, today);
    keep("RepDSch");

    auto *prices = press<FrmPriceCompairision>(monthAgo, today);
    ASSERT_EQ(reports->last().document->pageCount(), 1);
    prices->CrPrint.exportPdf(pdf("RptPriceCompairision"));
    auto *movement = press<FrmItemMovement>(monthAgo, today);
    ASSERT_EQ(reports->last().document->pageCount(), 1);
    movement->CrPrint.exportPdf(pdf("itemmoving"));
    EXPECT_TRUE(QFileInfo(pdf("itemmoving")).size() > 0);
}
