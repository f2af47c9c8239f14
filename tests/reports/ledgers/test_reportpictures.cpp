/*
 * Fills a small shop with a month of bills, returns and vouchers, runs the report screens over
 * April 2026 and exports each resulting layout to a PDF. The fixture's SetUp() writes the data
 * once for the single test; press() prepares a screen, the test clicks its button, and keep()
 * checks and exports what was printed. Those three steps must follow one another for each layout,
 * since keep() looks at the latest report.
 */
#include "ledgerfixture.h"

#include "core/mdlkorvane.h"
#include "reports/ledgers/form26.h"
#include "reports/ledgers/form31.h"
#include "reports/ledgers/form34.h"
#include "reports/ledgers/form39.h"
#include "reports/ledgers/form41.h"
#include "reports/ledgers/form42.h"
#include "reports/ledgers/frmincome.h"
#include "reports/ledgers/frminvoicewisesale.h"
#include "reports/ledgers/frmpl.h"

#include <QFileInfo>

// Prints one page of every ledger, statement and result layout into a PDF, so each can be looked at as
// paper. KORVANE_REPORT_PDF_DIR keeps them in that folder.
class LedgerPictures : public LedgerReportTest
{
  protected:
    void SetUp() override
    {
        LedgerReportTest::SetUp();
        MdlKorvane::ShopTitle = "Shree Medicals";
        MdlKorvane::ShopAddress = "12 Station Road";
        MdlKorvane::ShopCity = "Pune";
        exec("INSERT INTO party (emp_id) VALUES ('Alpha Agencies'), ('Mehta Pharma')");
        exec("INSERT INTO masemp (emp_id) VALUES ('Ramesh Patil')");
        const struct {
            const char *name, *pack;
            double rate;
        } items[] = {{"Crocin 500 Tab", "1X15", 24},
                     {"Dolo 650 Tab", "1X15", 22.5},
                     {"Pantocid DSR Cap", "1X10", 150},
                     {"Volini Gel 30 g", "30GM", 90}};
        for (const auto &i : items)
            exec("INSERT INTO item (item_nm, pack, p_rate) VALUES (?, ?, ?)", {i.name, i.pack, i.rate});
        // Six bills dated 3, 7, 11, 15, 19 and 23 April, the day padded to two digits as in the
        // other stored dates. Even rounds go to Mehta Pharma, so its ledger gets three of them.
        for (int b = 0; b < 6; ++b) {
            const QString doc = QString::number(4100 + b);
            const QString dt = QString("2026-04-%1").arg(3 + 4 * b, 2, 10, QChar('0'));
            const QString supplier = b % 2 ? "Alpha Agencies" : "Mehta Pharma";
            // Both lines of a bill carry the same bill total, for example 1450.40 when b is 2.
            purch("P", doc, dt, supplier, items[b % 4].name, 10 + b, 240 + 10 * b, 1250.4 + 100 * b, b % 3);
            purch("P", doc, dt, supplier, items[(b + 1) % 4].name, 5, 480, 1250.4 + 100 * b);
            // Selects by bill number, so it runs after both lines of the bill are in.
            exec("UPDATE purch SET batch_no = 'B' || doc_no, pack = '1X15', rate = 240, st_amt = 12, "
                 "disc_amt = 5 "
                 "WHERE doc_no = ?",
                 {doc});
            purchSides(doc, dt, supplier, 0.6, 10);
            sale("P", QString::number(700 + b), dt, "Ramesh Patil", items[b % 4].name, 3 + b, 96 + 8 * b);
            sale("P", QString::number(700 + b), dt, "Ramesh Patil", items[(b + 2) % 4].name, 1, 150);
            // The cost of 16 a tablet matches the purchases above: 240 for a pack of 15.
            exec("UPDATE sale SET batch_no = 'B4100', Purch_Rate = 16 WHERE doc_no = ?",
                 {QString::number(700 + b)});
        }
        purch("R", "R12", "2026-04-18", "Mehta Pharma", "Dolo 650 Tab", 2, 45, 45);
        sale("R", "720", "2026-04-19", "Ramesh Patil", "Crocin 500 Tab", 1, 32, "Return");
        voucher("2026-04-20", "Mehta Pharma", "Vendor", "Dr", 2500);
        voucher("2026-04-21", "Ramesh Patil", "Party", "Cr", 400);
        voucher("2026-04-22", "Shop Rent", "AccountHead", "Dr", 3000);
        voucher("2026-04-23", "Commission", "AccountHead", "Cr", 650);
    }
    QString pdf(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("KORVANE_REPORT_PDF_DIR");
        return (dir.isEmpty() ? dataDir() : dir) + "/" + name + ".pdf";
    }
    // A failed ASSERT here leaves only this function, so the test goes on to the next layout. The
    // name must be the layout the last screen printed, because the page count comes from the last
    // job and the PDF from the named report.
    void keep(const QString &layout)
    {
        ASSERT_FALSE(reports->jobs.empty()) << layout.toStdString() << " " << shown().toStdString();
        EXPECT_EQ(reports->last().document->pageCount(), 1) << layout.toStdString();
        Report::instance(layout).exportPdf(pdf(layout));
        // QFileInfo gives size 0 for a file that does not exist, so this also catches an export
        // that wrote nothing.
        EXPECT_TRUE(QFileInfo(pdf(layout)).size() > 0) << layout.toStdString();
    }
    // Only prepares the screen and returns it; the caller clicks Command1 itself, which leaves
    // room to pick a party first.
    template <class Screen> Screen *press(const QString &caption = {})
    {
        Screen *f = Screen::instance();
        if (!caption.isEmpty()) f->setCaption(caption);
        activate(f);
        f->Text1->setText("01/04/2026");
        f->Text2->setText("30/04/2026");
        return f;
    }
};

TEST_F(LedgerPictures, EveryLayoutPrintsItsPage)
{
    Form26 *ledger = press<Form26>();
    // The ledger needs a supplier before the click, or it answers with a message instead of a
    // page.
    pick(ledger->DataList1, "Mehta Pharma");
    ledger->Command1_Click();
    keep("RepPartyLedgerDetailed");
    press<Form34>("Retail Sale Statement Detail")->Command1_Click();
    keep("repdaybk");
    press<Form41>("Retail Sale Statement Consolidate")->Command1_Click();
    keep("repdaybk2");
    press<Form31>()->Command1_Click();
    keep("REPPTCONS");
    press<frmInvoicewisesale>()->Command1_Click();
    keep("RepSaleInvoiceWise");
    press<FrmPL>()->Command1_Click();
    keep("RepPl1");
    press<FrmIncome>()->Command1_Click();
    keep("PandL");
}
