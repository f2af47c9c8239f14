/*
 * Drives the challan mapping form through its own widgets and then checks the purch table and the
 * recorded message boxes. Tests start from the six purchase lines that SetUp writes, open the form
 * and fill its header through typeHeader, then tick rows and save. The order of typing matters,
 * because Enter in the bill number is what fills the grid that the ticks go into. Together the
 * tests hold that a conversion takes whole challans, puts the bill's total on every line of the
 * bill, and changes nothing when any part of it fails.
 */
#include "purchase/frmchallanmapping.h"
#include "purchase/purchasescreens.h"
#include "support/korvanetest.h"

#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class ChallanMapping : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma'), ('Zeta Distributors')");
        // Challan C-1 of three lines, challan C-2 of one line, a challan of another supplier, a bill.
        const char *lines[][5] = {
            {"C-1", "2026-11-02", "Acme Pharma", "C", "Crocin"},
            {"C-1", "2026-11-02", "Acme Pharma", "C", "Dolo 650"},
            {"C-2", "2026-11-04", "Acme Pharma", "C", "Azithral"},
            {"C-1", "2026-11-02", "Acme Pharma", "C", "Paracetamol"},
            {"C-9", "2026-11-03", "Zeta Distributors", "C", "Crocin"},
            {"B-5", "2026-11-03", "Acme Pharma", "B", "Crocin"},
        };
        // Every line is 10 x 25 = 250 with no discount or tax, so a bill's expected total is its
        // number of lines times 250. C-2 stands between the second and third line of C-1, so the
        // lines of one challan are not neighbours in the table.
        for (const auto &l : lines)
            exec("INSERT INTO purch (doc_no, dt, emp_id, DocType, item_nm, EntryType, qty, rate, amt, "
                 "disc_per, "
                 "disc_amt, st_per, st_amt, net_amt) VALUES (?, ?, ?, ?, ?, 'P', 10, 25, 250, 0, 0, 0, 0, "
                 "250)",
                 {l[0], l[1], l[2], l[3], l[4]});
        // The screen registry is reached through static calls and is not tied to one test, so it
        // is emptied before the purchase screens are registered again.
        Screens::clear();
        registerPurchaseScreens();
    }

    // Types the period, picks the supplier, the bill's date and number; Enter in the number lists challans.
    void typeHeader(const QString &party, const QString &billDate, const QString &billNo,
                    const QString &from = "01/11/2026", const QString &to = "30/11/2026")
    {
        // The form is fetched again after each opening, because a test may have unloaded the one
        // that f pointed to before.
        Screens::open("frmChallanMapping");
        f = frmChallanMapping::existing();
        activate(f);
        // Dates are typed day first and stored as ISO text. The default period is the whole of
        // November 2026, which covers every challan date in SetUp.
        f->TxtDtFrom->setFocus();
        QTest::keyClicks(f->TxtDtFrom, from);
        QTest::keyClick(f->TxtDtFrom, Qt::Key_Return);
        QTest::keyClicks(f->TxtDtTo, to);
        QTest::keyClick(f->TxtDtTo, Qt::Key_Return);
        f->Dc1Party->setBoundText(party);
        QTest::keyClick(f->Dc1Party, Qt::Key_Return);
        QTest::keyClicks(f->TxtDoc_dt, billDate);
        QTest::keyClick(f->TxtDoc_dt, Qt::Key_Return);
        QTest::keyClicks(f->TxtDoc_no, billNo);
        QTest::keyClick(f->TxtDoc_no, Qt::Key_Return);
    }
    QStringList listed() const
    {
        QStringList rows;
        // Row 0 holds the headings, so a grid of one row gives an empty list.
        for (int r = 1; r < f->VsGrid->rows(); ++r)
            rows << f->VsGrid->textMatrix(r, 1) + " " + f->VsGrid->textMatrix(r, 2);
        return rows;
    }
    void tick(int row) { f->VsGrid->setCellChecked(row, frmChallanMapping::ColMark, true); }
    void save() { f->cmdok->click(); }

    // Null until typeHeader has run; listed, tick and save use it without a check.
    frmChallanMapping *f = nullptr;
};

TEST_F(ChallanMapping, ListsTheSuppliersChallanLinesInThePeriod)
{
    typeHeader("Acme Pharma", "10/11/2026", "INV-77");
    // The rows come in the order they were inserted, not grouped by challan. C-9 is left out for
    // its supplier and B-5 because it is already a bill.
    EXPECT_EQ(listed(),
              (QStringList{"C-1 02/11/2026", "C-1 02/11/2026", "C-2 04/11/2026", "C-1 02/11/2026"}));
    EXPECT_EQ(f->VsGrid->textMatrix(0, 0), "Mark");
    EXPECT_TRUE(msg->boxes.empty());
}

TEST_F(ChallanMapping, OneTickConvertsEveryLineOfItsChallan)
{
    typeHeader("Acme Pharma", "10/11/2026", "INV-77");
    // C-1 fills rows 1, 2 and 4, so one tick must also carry over row 4, which lies beyond C-2.
    tick(2); // the second line of C-1
    save();
    EXPECT_EQ(msg->texts(), QStringList{"Done."});
    EXPECT_EQ(msg->boxes.back().title, "Challan Mapping");
    // The line takes the bill's number and date, while its former ones move to ChNo and ChDt.
    EXPECT_EQ(count("purch",
                    "doc_no = 'INV-77' AND dt = '2026-11-10' AND DocType = 'B' AND emp_id = 'Acme Pharma' "
                    "AND ChNo = 'C-1' AND ChDt = '2026-11-02'"),
              3);
    // The unticked challan stays a challan and is listed again; the other supplier's is untouched.
    EXPECT_EQ(listed(), QStringList{"C-2 04/11/2026"});
    EXPECT_EQ(count("purch", "DocType = 'C'"), 2);
    EXPECT_EQ(count("purch", "doc_no = 'C-9' AND DocType = 'C'"), 1);
    EXPECT_EQ(count("purch", "ChNo IS NOT NULL"), 3);
    // The bill's lines carry its total; every other line keeps its own bill's.
    EXPECT_EQ(count("purch", "doc_no = 'INV-77' AND net_amt = 750 AND amt = 250"), 3);
    EXPECT_EQ(count("purch", "doc_no <> 'INV-77' AND net_amt = 250 AND amt = 250"), 3);
}

TEST_F(ChallanMapping, MarkAllConvertsEveryChallanOntoAnExistingBill)
{
    // B-5 already exists with this date and supplier, so the challan lines join its single line: 1
    // + 3 + 1 = 5.
    typeHeader("Acme Pharma", "03/11/2026", "B-5");
    f->MnuMa->trigger();
    save();
    // A save that leaves no challan says so before "Done.".
    EXPECT_EQ(msg->texts(), (QStringList{"No challan found.", "Done."}));
    EXPECT_EQ(
        count("purch", "doc_no = 'B-5' AND dt = '2026-11-03' AND emp_id = 'Acme Pharma' AND DocType = 'B'"),
        5);
    EXPECT_EQ(count("purch", "ChNo = 'C-2' AND ChDt = '2026-11-04'"), 1);
    EXPECT_EQ(count("purch", "ChNo = 'C-1' AND ChDt = '2026-11-02'"), 3);
    // The bill it joined comes to its own line and the four challan lines.
    EXPECT_EQ(count("purch", "doc_no = 'B-5' AND net_amt = 1250"), 5);
}

TEST_F(ChallanMapping, UnMarkAllAndARefillClearTheTicks)
{
    typeHeader("Acme Pharma", "10/11/2026", "INV-77");
    f->MnuMa->trigger();
    f->Mnuua->trigger();
    save();
    EXPECT_EQ(msg->texts(), QStringList{"Select challan."});
    f->MnuMa->trigger();
    // Leaving the bill-number box lists the challans afresh, without ticks.
    f->TxtDoc_no->setFocus();
    f->VsGrid->setFocus();
    save();
    EXPECT_EQ(msg->texts(), (QStringList{"Select challan.", "Select challan."}));
    EXPECT_EQ(count("purch", "DocType = 'C'"), 5);
}

TEST_F(ChallanMapping, RefusesWhatTheLinesCannotHold)
{
    // A case with three values keeps the default supplier; the third case gives an empty one. The
    // last bill number has 22 characters, two over the limit.
    struct Case {
        const char *billDate, *billNo, *message;
        const char *party = "Acme Pharma";
    } cases[] = {
        {"10/11/2026", "   ", "Please enter proper values."},
        {"31/02/2026", "INV-1", "Please enter proper values."},
        {"10/11/2026", "INV-1", "Please enter proper values.", ""},
        {"10/11/2026", "INV-123456789012345678", "The bill number can hold at most 20 characters."},
    };
    for (const Case &c : cases) {
        msg->clear();
        typeHeader("Acme Pharma", c.billDate, c.billNo);
        // The header is typed with a valid supplier, and the case's own is put in only just before
        // saving.
        f->Dc1Party->setBoundText(c.party);
        f->MnuMa->trigger();
        save();
        EXPECT_EQ(msg->last(), c.message) << c.billNo;
        EXPECT_EQ(count("purch", "DocType = 'C'"), 5) << c.billNo;
        EXPECT_EQ(count("purch", "ChNo IS NOT NULL"), 0) << c.billNo;
        f->unload();
        // Runs the events that unloading left queued, so the next case opens its own form.
        QApplication::processEvents();
    }
}

TEST_F(ChallanMapping, AChallanNumberTooLongToKeepStopsTheWholeSave)
{
    // The number has 15 characters, and ChNo would have to hold it after conversion.
    exec("INSERT INTO purch (doc_no, dt, emp_id, DocType, item_nm, EntryType) "
         "VALUES ('CH-2026-0000123', '2026-11-05', 'Acme Pharma', 'C', 'Crocin', 'P')");
    typeHeader("Acme Pharma", "10/11/2026", "INV-77");
    f->MnuMa->trigger();
    save();
    EXPECT_EQ(msg->last(),
              "Challan No. CH-2026-0000123 is longer than the 12 characters a challan number can keep.");
    // The challans ticked before it are not converted either.
    EXPECT_EQ(count("purch", "DocType = 'C'"), 6);
    EXPECT_EQ(count("purch", "doc_no = 'INV-77'"), 0);
}

// The bill's number is stored without the blanks typed before or after it: bill 7.
TEST_F(ChallanMapping, BlanksAroundTheBillNumberAreDropped)
{
    typeHeader("Acme Pharma", "10/11/2026", " 7 ");
    // Row 3 is the only line of C-2.
    tick(3);
    save();
    // COLLATE BINARY compares byte by byte, whatever collation the column has.
    EXPECT_EQ(count("purch", "doc_no = '7' COLLATE BINARY AND ChNo = 'C-2'"), 1);
    EXPECT_EQ(count("purch", "doc_no <> trim(doc_no)"), 0);
}

TEST_F(ChallanMapping, NoChallanInThePeriod)
{
    // The period starts the day after C-9, this supplier's only challan.
    typeHeader("Zeta Distributors", "10/11/2026", "Z-1", "04/11/2026", "30/11/2026");
    EXPECT_EQ(msg->texts(), QStringList{"No challan found."});
    EXPECT_EQ(f->VsGrid->rows(), 1);
}

TEST_F(ChallanMapping, APeriodDateThatIsNoDateShowsTheProcedureBox)
{
    typeHeader("Acme Pharma", "10/11/2026", "INV-77", "45/11/2026");
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(msg->last().contains("TxtDoc_no_KeyPress")) << msg->last().toStdString();
    EXPECT_EQ(f->VsGrid->rows(), 1);
}

TEST_F(ChallanMapping, AFailurePartWayConvertsNoChallan)
{
    // The second challan's lines cannot be written (as a full disk would refuse them).
    exec("CREATE TRIGGER refuse_c2 BEFORE UPDATE ON purch WHEN old.doc_no = 'C-2' "
         "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    typeHeader("Acme Pharma", "10/11/2026", "INV-77");
    f->MnuMa->trigger();
    save();
    // A single box also means that "Done." was not shown.
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(msg->last().contains("disk is full")) << msg->last().toStdString();
    EXPECT_EQ(count("purch", "DocType = 'C'"), 5);
    EXPECT_EQ(count("purch", "ChNo IS NOT NULL OR doc_no = 'INV-77'"), 0);
}
