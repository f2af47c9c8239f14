/*
 * Works the demand list form from the keyboard and checks that the database, the medicine picker
 * and the grid agree afterwards. An order goes from the search box to the picker to the quantity
 * box, where Enter writes a DemandEntry row and sets the $$ mark on the medicine. Deleting rows
 * has to take that mark away again. The later tests use a second fixture that writes its rows by
 * SQL before the form opens, and compare what the grid, the exported workbook and the printed
 * report make of them.
 */
#include "purchase/frmdemandentry.h"
#include "purchase/purchasescreens.h"
#include "support/korvanetest.h"

#include "core/mdlkorvane.h"
#include "platform/report/report.h"
#include "platform/report/reportdocument.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

class DemandEntry : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        // Three medicines share one salt but have different names and companies, so searches by
        // name, salt and company give different results.
        exec("INSERT INTO item (item_nm, pack, Company, SaltName) VALUES "
             "('Paracetamol 500', '10', 'Acme Labs', 'Paracetamol'),"
             "('Dolo 650', '15', 'Micro Labs', 'Paracetamol'),"
             "('Crocin', '10', 'Glaxo', 'Paracetamol'),"
             "('Azithral', '3', 'Alembic', 'Azithromycin')");
        Screens::clear();
        registerPurchaseScreens();
    }

    FrmDemandEntry *open()
    {
        Screens::open("FrmDemandEntry");
        f = FrmDemandEntry::existing();
        // Qt gives keyboard focus only inside the active window, so the form is activated before a
        // box is focused.
        activate(f);
        f->txtitem_nm->setFocus();
        return f;
    }
    // Finds a medicine by the search box, picks it and types the quantity with Enter.
    void order(const QString &search, const QString &qty)
    {
        f->txtitem_nm->setFocus();
        // Typing replaces the selected text, so what an earlier order left in the box cannot mix
        // with the new search.
        f->txtitem_nm->selectAll();
        QTest::keyClicks(f->txtitem_nm, search);
        QTest::keyClick(f->txtitem_nm, Qt::Key_Return);
        // The search has already chosen its first match, so Enter here accepts that one. The
        // search text must therefore bring the wanted medicine to the top.
        QTest::keyClick(f->Dc3Item, Qt::Key_Return);
        f->Text1->selectAll();
        QTest::keyClicks(f->Text1, qty);
        QTest::keyClick(f->Text1, Qt::Key_Return);
    }
    QString pickerText(const QString &item) const
    {
        // Looks the medicine up by its bound name, because the visible text also carries the pack
        // and the mark and changes when the mark does. A medicine not in the picker gives a null
        // string.
        for (int r = 0; r < f->Dc3Item->listCount(); ++r)
            if (f->Dc3Item->listBound(r) == item) return f->Dc3Item->listText(r);
        return {};
    }
    QStringList gridNames() const
    {
        QStringList names;
        // Names come in display order, so a comparison also checks the sorting; row 0 is the
        // heading.
        for (int r = 1; r < f->VsFlex->rows(); ++r)
            names << f->VsFlex->textMatrix(r, FrmDemandEntry::ColName);
        return names;
    }
    void tick(const QString &item)
    {
        // Ticks every row with this name, and does nothing when there is none.
        for (int r = 1; r < f->VsFlex->rows(); ++r)
            if (f->VsFlex->textMatrix(r, FrmDemandEntry::ColName) == item)
                f->VsFlex->setCellChecked(r, FrmDemandEntry::ColMark, true);
    }
    QVariant qtyOf(const QString &item)
    {
        return scalar("SELECT Qty FROM DemandEntry WHERE Item_nm = ?", {item});
    }

    FrmDemandEntry *f = nullptr;
};

TEST_F(DemandEntry, SavesTheOrderWithTheCompanyAndMarksTheMedicine)
{
    open();
    order("Dolo", "20");
    EXPECT_EQ(qtyOf("Dolo 650").toInt(), 20);
    // The company was not typed; it comes from the item master.
    EXPECT_EQ(scalar("SELECT Company FROM DemandEntry WHERE Item_nm = 'Dolo 650'").toString(), "Micro Labs");
    EXPECT_EQ(scalar("SELECT DemandStatus FROM item WHERE item_nm = 'Dolo 650'").toString(), "$$");
    // The picker shows name, pack and mark joined by dashes, and must show the new mark without
    // the form being reopened.
    EXPECT_EQ(pickerText("Dolo 650"), "Dolo 650-15-$$");
    EXPECT_TRUE(msg->boxes.empty()) << msg->last().toStdString();
    // The boxes are empty for the next medicine and one Enter saved once.
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_TRUE(f->txtitem_nm->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->txtitem_nm);
    EXPECT_EQ(count("DemandEntry"), 1);
    EXPECT_EQ(gridNames(), QStringList{"Dolo 650"});
    EXPECT_EQ(f->VsFlex->textMatrix(1, FrmDemandEntry::ColCompany), "Micro Labs");
    EXPECT_EQ(f->VsFlex->textMatrix(1, FrmDemandEntry::ColQty), "20");
}

TEST_F(DemandEntry, AsksBeforeOverwritingAMedicineOnTheList)
{
    struct Case {
        Msg::Answer answer;
        int qty;
        QStringList grid;
    } cases[] = {
        {Msg::Answer::Yes, 7, {"Dolo 650", "Crocin"}}, // the replaced row becomes the newest
        {Msg::Answer::No, 20, {"Crocin", "Dolo 650"}},
    };
    for (const Case &c : cases) {
        // Only the list is emptied; the $$ marks in item stay from the first pass. The check for
        // no boxes below therefore also shows that the duplicate question depends on the list's
        // rows and not on the mark.
        exec("DELETE FROM DemandEntry");
        msg->clear();
        open();
        order("Dolo", "20");
        order("Croc", "4");
        ASSERT_TRUE(msg->boxes.empty());
        // The answer is set beforehand, because the question comes up while the Enter key is still
        // being handled.
        msg->answer(c.answer);
        order("Dolo", "7");
        ASSERT_EQ(msg->boxes.size(), 1u);
        EXPECT_EQ(msg->boxes[0].text, " Duplicate entry. Do you want to overwrite?");
        EXPECT_EQ(msg->boxes[0].buttons, Msg::Buttons::YesNo);
        EXPECT_EQ(qtyOf("Dolo 650").toInt(), c.qty);
        // Either answer leaves one row: Yes replaces the old one and No keeps it.
        EXPECT_EQ(count("DemandEntry", "Item_nm = 'Dolo 650'"), 1);
        EXPECT_EQ(gridNames(), c.grid);
        f->unload();
        QApplication::processEvents();
    }
}

TEST_F(DemandEntry, QuantityIsCheckedBeforeTheOldRowIsTouched)
{
    // Text that reads as zero is passed over silently, while a number with letters after it, or a
    // negative one, is refused with a message.
    struct Case {
        QString qty;
        QString message; // empty: nothing is shown
    } cases[] = {
        {"0", ""},   // a quantity of 0 saves nothing and says nothing
        {"abc", ""}, // no number at all counts as 0
        {"0.00", ""}, {"5abc", "Please enter proper value."}, {"-2", "Please enter proper value."},
    };
    for (const Case &c : cases) {
        exec("DELETE FROM DemandEntry");
        // Crocin is already on the list, so a quantity that passed the check would bring up the
        // duplicate question.
        exec("INSERT INTO DemandEntry (Item_nm, Qty, Company) VALUES ('Crocin', 3, 'Glaxo')");
        msg->clear();
        open();
        order("Croc", c.qty);
        // Leaving the box runs the same rule and must not save or ask a second time.
        f->txtitem_nm->setFocus();
        // A refused quantity is reported once for Enter and once for leaving the box, hence the
        // same message twice. The overwrite question appears in neither, which shows that the
        // quantity is checked first.
        const QStringList expected = c.message.isEmpty() ? QStringList{} : QStringList{c.message, c.message};
        EXPECT_EQ(msg->texts(), expected) << c.qty.toStdString();
        EXPECT_EQ(qtyOf("Crocin").toInt(), 3) << c.qty.toStdString();
        EXPECT_EQ(count("DemandEntry"), 1);
        f->unload();
        QApplication::processEvents();
    }
}

TEST_F(DemandEntry, SavingWithoutAMedicineAsksForOne)
{
    open();
    // Goes straight to the quantity, so no medicine has been picked when Enter tries to save.
    f->Text1->setFocus();
    QTest::keyClicks(f->Text1, "5");
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(msg->last(), "Please enter proper value.");
    EXPECT_EQ(msg->boxes.back().title, "Demand Entry");
    EXPECT_EQ(count("DemandEntry"), 0);
}

TEST_F(DemandEntry, TheMarkMeansOnTheList)
{
    open();
    order("Dolo", "20");
    order("Croc", "4");
    order("Azi", "2");
    // F5 deletes the ticked rows only, without a question, and clears their marks.
    tick("Crocin");
    // F5 is sent to the grid, whereas F7 further down is sent to the form itself.
    QTest::keyClick(f->VsFlex, Qt::Key_F5);
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(gridNames(), (QStringList{"Azithral", "Dolo 650"}));
    // toString also turns a NULL into an empty string, so either way of clearing the mark passes.
    EXPECT_EQ(scalar("SELECT DemandStatus FROM item WHERE item_nm = 'Crocin'").toString(), "");
    EXPECT_EQ(pickerText("Crocin"), "Crocin-10-");
    EXPECT_EQ(pickerText("Dolo 650"), "Dolo 650-15-$$");
    // F5 with nothing ticked changes nothing.
    QTest::keyClick(f->VsFlex, Qt::Key_F5);
    EXPECT_EQ(count("DemandEntry"), 2);
    // F7 asks, then clears the whole list, the retail counter's rows and every mark with it.
    exec("INSERT INTO DemandEntry (Item_nm, Qty) VALUES ('Paracetamol 500', 6)");
    // The row above was written by SQL and not by the form, so its mark has to be set by hand too.
    exec("UPDATE item SET DemandStatus = '$$' WHERE item_nm = 'Paracetamol 500'");
    msg->answer(Msg::Answer::No);
    QTest::keyClick(f, Qt::Key_F7);
    // No keeps all three rows: Azithral, Dolo 650 and the one just added.
    EXPECT_EQ(count("DemandEntry"), 3);
    msg->answer(Msg::Answer::Yes);
    QTest::keyClick(f, Qt::Key_F7);
    EXPECT_EQ(msg->texts(), (QStringList{"Do you want to delete demand entry?",
                                         "Do you want to delete demand entry?", "demand deleted."}));
    EXPECT_EQ(count("DemandEntry"), 0);
    EXPECT_EQ(count("item", "DemandStatus = '$$'"), 0);
    EXPECT_EQ(f->VsFlex->rows(), 1);
    EXPECT_EQ(pickerText("Dolo 650"), "Dolo 650-15-");
}

TEST_F(DemandEntry, SearchFindsSaltsAndCompaniesWhenTheSetupSaysSo)
{
    // ISOS lets the search match salts and ISOC companies. With ISOS on, "Para" also finds Crocin
    // and Dolo 650 by their salt, and the matches come in name order.
    struct Case {
        const char *isos, *isoc, *search;
        QStringList listed;
    } cases[] = {
        {"N", "N", "Para", {"Paracetamol 500"}},
        {"Y", "N", "Para", {"Crocin", "Dolo 650", "Paracetamol 500"}},
        {"N", "Y", "Micro", {"Dolo 650"}},
        {"N", "N", "Micro", {}},
        {"N", "N", "%", {}}, // a per-cent sign is a character, not "everything"
    };
    for (const Case &c : cases) {
        // Old rows go first so that each code has one value, and the form is opened only after the
        // new ones are in place.
        exec("DELETE FROM Setup WHERE Code IN ('ISOS', 'ISOC')");
        exec("INSERT INTO Setup (Details, Code, Choice) VALUES ('salt', 'ISOS', ?), ('company', 'ISOC', ?)",
             {c.isos, c.isoc});
        open();
        QTest::keyClicks(f->txtitem_nm, c.search);
        QStringList listed;
        for (int r = 0; r < f->Dc3Item->listCount(); ++r)
            listed << f->Dc3Item->listBound(r);
        EXPECT_EQ(listed, c.listed) << c.search;
        // A search shows its first match chosen (the one medicine it leaves, when it leaves one).
        EXPECT_EQ(f->Dc3Item->boundText(), c.listed.isEmpty() ? QString() : c.listed[0]) << c.search;
        f->unload();
        QApplication::processEvents();
    }
}

TEST_F(DemandEntry, AClickTakesARowBackForANewQuantity)
{
    open();
    order("Dolo", "20");
    f->VsFlex->setRow(1);
    // Raises the grid's signal directly in place of a mouse click; setRow moves the current row
    // there first, as a click would.
    emit f->VsFlex->rowPicked(1);
    EXPECT_EQ(f->Dc3Item->boundText(), "Dolo 650");
    EXPECT_EQ(f->Text1->text(), "20");
    EXPECT_EQ(f->TxtCompany->text(), "Micro Labs");
    f->Text1->setFocus();
    f->Text1->selectAll();
    QTest::keyClicks(f->Text1, "35");
    QTest::keyClick(f->Text1, Qt::Key_Return);
    // The row taken back is still on the list, so saving it counts as a duplicate. No answer is
    // set here, so the 35 below relies on the default reply accepting the overwrite.
    EXPECT_EQ(msg->last(), " Duplicate entry. Do you want to overwrite?");
    EXPECT_EQ(qtyOf("Dolo 650").toInt(), 35);
}

// Puts three rows into the list before the form opens, so that the grid, the export and the print
// can be compared on the same data. The grid shows two of them, while the export and the print
// show all three. GoogleTest does not run the base fixture's tests again for a derived one.
class DemandListOut : public DemandEntry
{
  protected:
    void SetUp() override
    {
        DemandEntry::SetUp();
        // A row of the retail counter (no company) and one whose medicine has since left the master.
        exec("INSERT INTO DemandEntry (Item_nm, Qty, Company) VALUES ('Dolo 650', 20, 'Micro Labs')");
        exec("INSERT INTO DemandEntry (Item_nm, Qty) VALUES ('Crocin', 4)");
        exec("INSERT INTO DemandEntry (Item_nm, Qty, Company) VALUES ('Old Syrup', 2, 'Acme Labs')");
        MdlKorvane::ShopTitle = "Shree Medicals";
    }
};

TEST_F(DemandListOut, GridShowsMastersRowsNewestFirst)
{
    open();
    // Crocin was inserted after Dolo 650 and so stands above it. Old Syrup has no row in item and
    // is not shown.
    EXPECT_EQ(gridNames(), (QStringList{"Crocin", "Dolo 650"}));
    // The list row has no company, so the grid takes it from the item master; the export leaves
    // the same cell empty.
    EXPECT_EQ(f->VsFlex->textMatrix(1, FrmDemandEntry::ColCompany), "Glaxo");
}

TEST_F(DemandListOut, ExportWritesTheWholeListByCompany)
{
    open();
    QTest::keyClick(f, Qt::Key_F4);
    // Stops the test here if no file was opened, since the next line reads the first entry.
    ASSERT_EQ(msg->opened.size(), 1);
    auto cells = readXlsxCells(msg->opened[0]);
    EXPECT_EQ(cells["A1"], "Doc_Dt");
    EXPECT_EQ(cells["B1"], "Item_nm");
    EXPECT_EQ(cells["C1"], "Company");
    EXPECT_EQ(cells["F1"], "Qty");
    // Rows from row 4: no company first, then by company.
    EXPECT_EQ(cells["B4"], "Crocin");
    EXPECT_EQ(cells["C4"], "");
    EXPECT_EQ(cells["B5"], "Old Syrup");
    EXPECT_EQ(cells["C5"], "Acme Labs");
    EXPECT_EQ(cells["B6"], "Dolo 650");
    EXPECT_EQ(cells["F6"], "20");
    // Row 7 would be a fourth medicine. count looks for the cell without creating it, which the
    // index operator would do.
    EXPECT_EQ(cells.count("B7"), 0u);
}

TEST_F(DemandListOut, PrintLaysTheListOutUnderTheShopsName)
{
    open();
    QTest::keyClick(f, Qt::Key_F6);
    ASSERT_EQ(reports->previews(), 1);
    const ReportJob &job = reports->last();
    EXPECT_EQ(job.title, "Item Min. Stock");
    ASSERT_EQ(job.document->pageCount(), 1);
    const ReportPage &page = job.document->page(0);
    // The shop's name comes from MdlKorvane::ShopTitle, which the fixture's SetUp fills.
    EXPECT_EQ(page.item("Label14")->text(), "Shree Medicals");
    const QString text = page.text();
    EXPECT_TRUE(text.contains("Demand")) << text.toStdString();
    EXPECT_TRUE(text.contains("Comapny Item Name Order Qty")) << text.toStdString();
    // Every row of the list, in company then name order, the quantity with two decimals.
    const qsizetype crocin = text.indexOf("Crocin 4.00");
    const qsizetype old = text.indexOf("Acme Labs Old Syrup 2.00");
    const qsizetype dolo = text.indexOf("Micro Labs Dolo 650 20.00");
    // indexOf gives -1 for missing text. With the first position at least 0 and each later one
    // greater, all three rows are present and in order.
    EXPECT_GE(crocin, 0) << text.toStdString();
    EXPECT_GT(old, crocin);
    EXPECT_GT(dolo, old);
    EXPECT_TRUE(text.contains("Page 1 Of 1")) << text.toStdString();

    // KORVANE_REPORT_SAMPLE names a file to keep the printed list in as a PDF (docs/reports/RepDemand.png
    // is made from it with pdftoppm).
    const QString keep = qEnvironmentVariable("KORVANE_REPORT_SAMPLE");
    if (!keep.isEmpty()) {
        // An old file is removed first, so that finding one afterwards proves this export wrote
        // it.
        QFile::remove(keep);
        Report::instance("RepDemand").exportPdf(keep);
        EXPECT_TRUE(QFile::exists(keep));
    }
}
