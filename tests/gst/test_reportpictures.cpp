/*
 * Runs three tax screens over one set of April 2026 bills and checks that each previews a single
 * page and exports a PDF that is not empty. SetUp stores the bills, run fills in a screen and
 * presses its button, and pdf gives the same path to the export and to the closing size check. The
 * preview count carries on from screen to screen, so the expected 1, 2 and 3 depend on the order
 * of the runs.
 */
#include "gsttest.h"

#include "gst/frmgstreport.h"
#include "gst/frmtax.h"
#include "gst/frmtaxledger.h"
#include "platform/report/report.h"
#include "platform/ui/screens.h"

#include <QFileInfo>

// Prints one page of each tax report into a PDF, so each can be looked at as paper.
// KORVANE_REPORT_PDF_DIR keeps them in that folder.
class GstReportPictures : public GstTest
{
  protected:
    void SetUp() override
    {
        GstTest::SetUp();
        exec("INSERT INTO compmaster (compname) VALUES ('Shree Medicals')");
        const char *suppliers[] = {"Mehta Pharma", "Alpha Agencies", "Sai Distributors"};
        const char *buyers[] = {"Ramesh Patil", "Sunita Deshmukh", "City Chemist", "CASH"};
        for (int d = 1; d <= 12; ++d) {
            // Even days from 2 to 24 April, inside the period run types. The named byte arrays
            // keep the constData() pointers valid through the calls below.
            const QByteArray dt = QDate(2026, 4, d * 2).toString(Qt::ISODate).toLatin1();
            const QByteArray no = QByteArray::number(100 + d);
            purch({no.constData(), dt.constData(), suppliers[d % 3], 12, 1000.0 + 35 * d, 120 + 4.2 * d});
            purch({no.constData(), dt.constData(), suppliers[d % 3], 5, 400.0 + 10 * d, 20 + 0.5 * d});
            // Tax is inside the amount: for d = 3, 336 holds 36, which is 12 % of the other 300.
            retail({no.constData(), dt.constData(), buyers[d % 4], 12, 112.0 * d, 12.0 * d});
            if (d % 4 == 0)
                retail({no.constData(), dt.constData(), buyers[d % 4], 12, 56, 6, "R", 0, "Return"});
        }
    }
    QString pdf(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("KORVANE_REPORT_PDF_DIR");
        return (dir.isEmpty() ? dataDir() : dir) + "/" + name + ".pdf";
    }
    template <class Screen> Screen *run(const QString &screen, const QString &caption, bool rate = true)
    {
        Screens::open(screen, OpenArgs{caption});
        Screen *f = Screen::instance();
        activate(f);
        // Object names match by case, and the screens differ in theirs, so look for the
        // capitalised box first.
        typeDate(f, f->template findChild<MaskedBox *>("Text1") ? "Text1" : "text1", "01/04/2026");
        typeDate(f, f->template findChild<MaskedBox *>("Text2") ? "Text2" : "text2", "30/04/2026");
        if (rate) typeText(f, "TxtStPer", "12");
        press(f);
        return f;
    }
};

TEST_F(GstReportPictures, EveryLayoutPrintsItsPage)
{
    FrmGstReport *reg = run<FrmGstReport>("FrmGstReport", "Tax Report (Retail Sale)");
    ASSERT_EQ(reports->previews(), 1) << msg->texts().join('|').toStdString();
    EXPECT_EQ(reports->last().document->pageCount(), 1);
    reg->CrPrint.exportPdf(pdf("RptGstLedger"));

    run<FrmTax>("FrmTax", "Tax Report (Purchase)");
    ASSERT_EQ(reports->previews(), 2) << msg->texts().join('|').toStdString();
    EXPECT_EQ(reports->last().document->pageCount(), 1);
    Report::instance("Reptaxreport").exportPdf(pdf("Reptaxreport"));

    run<FrmTaxLedger>("FrmTaxLedger", {}, false);
    ASSERT_EQ(reports->previews(), 3) << msg->texts().join('|').toStdString();
    EXPECT_EQ(reports->last().document->pageCount(), 1);
    Report::instance("repdaybk1").exportPdf(pdf("repdaybk1"));

    // size() is 0 for a missing file too, so this catches an export that wrote nothing.
    for (const char *name : {"RptGstLedger", "Reptaxreport", "repdaybk1"})
        EXPECT_GT(QFileInfo(pdf(name)).size(), 0) << name;
}
