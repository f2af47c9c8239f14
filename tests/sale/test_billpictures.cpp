/*
 * Stores a seven-line bill, prints it through the real screens under different options and writes
 * each resulting report job out as a PDF. counterBill fills the sale table, printBill or the
 * estimate form turns those rows into a job, and save takes the last job and sends a copy of it to
 * the PDF sink. Each save therefore has to come straight after its own print. Nothing compares the
 * look of the pages: the checks cover only error messages and whether a document and a file exist.
 */
#include "billprintfixture.h"

#include "platform/report/report.h"
#include "platform/report/reportfile.h"
#include "platform/ui/screens.h"
#include "sale/frmestimate.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

// Prints a GST bill, a bill without GST, an estimate and a slip into PDFs, so they can be looked at
// as paper. Every PDF is written; KORVANE_BILL_PDF_DIR keeps them in that folder.
class BillPictures : public BillPrintTest
{
  protected:
    QString outDir()
    {
        const QString dir = qEnvironmentVariable("KORVANE_BILL_PDF_DIR");
        return dir.isEmpty() ? dataDir() : dir;
    }
    // Only the type "Estimate" stores the lines with entry type E; other types are stored as P.
    void counterBill(const QString &docNo, const QDate &dt, const QString &type = "Cash")
    {
        const struct {
            const char *item, *batch, *expiry, *pack;
            double qty, rate, mrp, vat;
        } items[] = {
            {"Crocin 500 Tab", "CR2311", "2027-03-28", "1X15", 15, 30.5, 32.0, 12},
            {"Azithral 500 Tab", "AZ0921", "2026-11-28", "1X5", 5, 118.0, 124.2, 12},
            {"Pantocid DSR Cap", "PDS448", "2027-08-28", "1X10", 10, 189.0, 199.5, 12},
            {"Becosules Cap", "BC7712", "2028-01-28", "1X20", 20, 46.0, 48.4, 5},
            {"Dolo 650 Tab", "DL5530", "2027-05-28", "1X15", 30, 30.0, 31.5, 12},
            {"Cough Syrup Benadryl 100 ml", "BN2210", "2026-09-28", "100ML", 1, 125.0, 131.0, 18},
            {"Volini Gel 30 g", "VG1103", "", "30GM", 1, 112.0, 118.0, 18},
        };
        for (const auto &i : items) {
            Line l;
            l.item = i.item;
            l.batch = i.batch;
            l.expiry = i.expiry;
            l.pack = i.pack;
            l.qty = i.qty;
            l.rate = i.rate;
            l.mrp = i.mrp;
            l.vatPer = i.vat;
            const double units = Numbers_val(i.pack);
            // The rate is for a pack and the quantity in single units: 30 tablets of a 1X15 pack
            // at 30.00 give 30 * 30 / 15 = 60.00. The tax is then taken out of that amount: 60 -
            // 60 * 100 / 112 = 6.43.
            l.amt = l.net = qRound(i.rate * i.qty / units * 100) / 100.0;
            l.vatAmt = qRound((l.amt - l.amt * 100 / (100 + i.vat)) * 100) / 100.0;
            l.type = type;
            l.entryType = type == "Estimate" ? "E" : "P";
            addLine(docNo, dt, l, "Ramesh Patil", QString("asha"), "Dr. S. Kulkarni");
        }
        exec("INSERT INTO masemp (emp_id, detail) VALUES ('Ramesh Patil', 'Flat 4, Gangapur Road, Nashik')");
    }
    static double Numbers_val(const QString &pack)
    {
        // "1X15" gives 15, while "100ML" and "30GM" have no X and count as one unit. The text
        // after the X must be a number other than 0, because the caller divides by it.
        const int x = pack.indexOf('X');
        return x >= 0 ? pack.mid(x + 1).toDouble() : 1;
    }
    void save(const QString &name)
    {
        // A failed ASSERT leaves only this helper, so the test goes on to its next picture.
        ASSERT_FALSE(reports->jobs.empty());
        const ReportJob job = reports->last();
        ASSERT_TRUE(job.document);
        const QString path = QDir(outDir()).filePath(name);
        // Kind and path are changed on a copy, which leaves the recorded job as it was printed.
        ReportJob pdf = job;
        pdf.kind = ReportJob::Kind::Pdf;
        pdf.path = path;
        ReportSink::current().pdf(pdf);
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
    void printBill(const QString &docNo, const QDate &dt)
    {
        OpenArgs args;
        args.extra = {{"doc_no", docNo}, {"dt", dt}, {"print", true}};
        Screens::open("Form33", args);
        // The messages are not cleared between prints, so one from an earlier step fails this
        // check too.
        ASSERT_TRUE(msg->texts().isEmpty()) << msg->texts().join("|").toStdString();
    }
};

TEST_F(BillPictures, GstBillWithoutGstEstimateAndSlip)
{
    MdlKorvane::ShopDrugLicence = "MH-NSK-20B-112233, 21B-112234";
    counterBill("1042", QDate(2026, 3, 5));
    printBill("1042", QDate(2026, 3, 5));
    save("bill-gst.pdf");

    // The stored bill stays the same for all three prints; only the options change. GSTRETB is
    // still N when the slip is printed.
    setOption("GSTRETB", "N");
    printBill("1042", QDate(2026, 3, 5));
    save("bill-nogst.pdf");

    setOption("BOSP", "Y");
    printBill("1042", QDate(2026, 3, 5));
    save("bill-slip.pdf");

    counterBill("E15", QDate(2026, 3, 6), "Estimate");
    // The estimate gives 10 % off, which its form prints between the total and the net.
    exec("UPDATE sale SET disc_amt = amt * 0.1, net_amt = amt - amt * 0.1 WHERE doc_no = 'E15'");
    // The seven lines add up to 680.50, so the update gives 68.05 off and 612.45 net.
    Frmestimate *f = Frmestimate::instance();
    f->Text1->setText("E15");
    f->Command1->click();
    save("estimate.pdf");
}
