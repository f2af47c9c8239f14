/*
 * Checks that a report prints just the rows its selection picks, and that a faulty set-up throws
 * instead of printing. SetUp seeds five sales and readies one ReportFile with its connection and
 * report name. The tests then give it a selection or formulas and ask for a preview, a print or
 * the bare document. Results are read from the jobs in reports or from the items on a page.
 */
#include "core/mdlkorvane.h"
#include "platform/report/reporterror.h"
#include "platform/report/reportfile.h"
#include "platform/report/reportrecorder.h"
#include "platform/report/reportregistry.h"
#include "support/korvanetest.h"

class ReportFileTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        ReportRegistry::add("StockList", ":/testreports/stocklist.json");
        const char *insert = "INSERT INTO sale (doc_no, dt, item_nm, qty, amt) VALUES (?, ?, ?, ?, ?)";
        exec(insert, {"125", "2019-04-05", "Dolo 650", 10, 30});
        exec(insert, {"125", "2019-04-05", "Azithral", 3, 120});
        exec(insert, {"125", "2019-04-06", "Crocin", 1, 20}); // same number, another day
        exec(insert, {"126", "2019-04-05", "Pan 40", 2, 50});
        exec(insert, {"O'Neil", "2019-04-05", "Becosules", 5, 40});
        rpt.setConnection(MdlKorvane::DbConnection());
        // The folder, extension and letter case differ from the registered StockList, yet the same
        // report has to be found.
        rpt.setReportFileName("c:\\qv\\stocklist.rpt");
    }
    void TearDown() override
    {
        // The registry is reached through static calls, so the entry does not go away with the
        // fixture.
        ReportRegistry::remove("StockList");
        KorvaneTest::TearDown();
    }

    ReportFile rpt;
};

TEST_F(ReportFileTest, PrintsTheRowsItsBoundSelectionChooses)
{
    // Both conditions matter: number 125 alone would also bring in the Crocin sale of 6 April.
    rpt.setSelection("doc_no = :docNo AND dt = :dt", {{":docNo", "125"}, {":dt", "2019-04-05"}});
    rpt.setFormula("compname", "Sample Pharmacy");
    rpt.setFormula("FromDt", "05/04/2019");
    rpt.preview();

    ASSERT_EQ(reports->jobs.size(), 1u);
    const ReportJob &job = reports->last();
    EXPECT_EQ(job.kind, ReportJob::Kind::Preview);
    EXPECT_TRUE(job.maximised);
    EXPECT_EQ(job.title, "Stock List");
    // Azithral was inserted after Dolo 650 but prints first, so insertion order does not decide
    // the output.
    EXPECT_EQ(job.document->text(), "Sample Pharmacy 05/04/2019\n"
                                    "125 05/04/19 Azithral 3\n"
                                    "125 05/04/19 Dolo 650 10");
}

TEST_F(ReportFileTest, AQuoteInAValueIsJustAValue)
{
    rpt.setSelection("doc_no = :docNo", {{":docNo", "O'Neil"}});
    EXPECT_EQ(rpt.document().page(0).item("TxtItem")->text(), "Becosules");
    // Pasted into the SQL, this would be true for every row; bound, it is one document number that
    // no sale has.
    rpt.setSelection("doc_no = :docNo", {{":docNo", "x' OR '1'='1"}});
    EXPECT_EQ(rpt.document().page(0).item("TxtItem"), nullptr);
}

TEST_F(ReportFileTest, NoSelectionPrintsEveryRowAndCopiesAreCounted)
{
    rpt.clearSelection();
    rpt.printOut(2);
    // Two copies are one job with a count, not two jobs.
    ASSERT_EQ(reports->jobs.size(), 1u);
    EXPECT_EQ(reports->printedCopies(), 2);
    EXPECT_EQ(reports->last().document->page(0).find("TxtItem").size(), 5u);
    // Named values that were never given print empty.
    EXPECT_EQ(reports->last().document->page(0).item("LblShop")->text(), "");
}

TEST_F(ReportFileTest, MistakesAreErrorsNotSilentPrints)
{
    // An unknown name passes here and throws only at the preview.
    rpt.setFormula("shopname", "x"); // no such formula in the report
    EXPECT_THROW(rpt.preview(), ReportError);
    // Cleared so that the next throw can come from the selection alone.
    rpt.clearFormulas();

    rpt.setSelection("no_such_column = :v", {{":v", 1}});
    EXPECT_THROW(rpt.preview(), ReportError);
    rpt.clearSelection();

    ReportFile unknown;
    unknown.setConnection(MdlKorvane::DbConnection());
    unknown.setReportFileName("gstbill_P");
    EXPECT_THROW(unknown.preview(), ReportError);

    ReportFile unconnected;
    unconnected.setReportFileName("StockList");
    EXPECT_THROW(unconnected.printOut(1), ReportError);
    // Covers all four failed attempts above: none may leave a job behind.
    EXPECT_TRUE(reports->jobs.empty());
}
