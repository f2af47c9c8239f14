/*
 * Drives the two name-correction tools through their own boxes and buttons against seeded tables,
 * then reads the tables, ledgers and stock back to see what moved to the new name and what stayed.
 * The fixture seeds rows, lists the tables holding a name, runs a whole correction and captures a
 * ledger's text. The tests build on these helpers and share the fixture's message and report
 * recorders, which have to be cleared before the step whose output is checked. The ledger and
 * stock tests take their readings before the correction and compare them with readings made after
 * it.
 */
#include "billing/stockmovements.h"
#include "masters/frmbuyernamecorrection.h"
#include "masters/frmptycor.h"
#include "masterstest.h"
#include "platform/report/reportdocument.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "reports/ledgers/form26.h"
#include "reports/ledgers/form37.h"
#include "reports/ledgers/registerledgerreports.h"

#include <QRegularExpression>

class NameCorrection : public KorvaneTest
{
  protected:
    // Activates the screen first and clears the messages last, so a later check of msg->texts()
    // sees just what the test itself caused.
    template <class Screen> Screen *open()
    {
        auto *f = Screen::instance();
        activate(f);
        msg->clear();
        return f;
    }
    // Every table that can hold a medicine's or a buyer's name gets one row of `name`; the day book one
    // voucher of each category under the buyer's name.
    void seedEverywhere(const QString &item, const QString &buyer)
    {
        exec("INSERT INTO item (item_nm) VALUES (?)", {item});
        // A table name cannot be a bound SQL parameter, so it is put in with arg(); the names
        // under test are bound, which lets them carry quotes and percent signs.
        for (const char *table : {"masemp", "payrecd", "masparty", "pay", "party"})
            exec(QString("INSERT INTO %1 (emp_id) VALUES (?)").arg(table), {buyer});
        // These tables hold a medicine and a party on the same row, so one seeded row serves both
        // the medicine and the buyer tests.
        for (const char *table : {"sale", "saleret", "purch", "purchret", "WholeSale"})
            exec(QString("INSERT INTO %1 (item_nm, emp_id) VALUES (?, ?)").arg(table), {item, buyer});
        for (const char *table : {"DemandEntry", "storeissue", "XITEM", "BillImport"})
            exec(QString("INSERT INTO %1 (item_nm) VALUES (?)").arg(table), {item});
        for (const char *category : {"Party", "Vendor", "AccountHead"})
            exec("INSERT INTO DayBook (AccountHead, category) VALUES (?, ?)", {buyer, category});
    }
    // Answers in the fixed order of the list below, not in the order of the updates. The tests
    // compare whole lists, so an expected list has to follow this order, and a table too many
    // fails as surely as one missing.
    QStringList tablesHolding(const QString &column, const QString &name)
    {
        QStringList found;
        for (const char *table :
             {"item", "masemp", "sale", "saleret", "purch", "purchret", "WholeSale", "DemandEntry",
              "storeissue", "XITEM", "BillImport", "payrecd", "masparty", "pay", "party"})
            if (Sql_columnExists(table, column) && count(table, column + " = ?", {name}) > 0) found << table;
        // The day book keeps the name in AccountHead, so it is looked up apart from the loop
        // above. Each category gets its own entry, such as "DayBook Party", because the same name
        // may be corrected in one category and kept in another.
        if (column == "emp_id")
            for (const char *category : {"Party", "Vendor", "AccountHead"})
                if (count("DayBook", "AccountHead = ? AND category = ?", {name, category}) > 0)
                    found << QString("DayBook ") + category;
        return found;
    }
    // Corrects a name on the tool as the owner does: picks it, types the new one, presses OK.
    template <class Screen> void correct(const QString &oldName, const QString &newName)
    {
        auto *f = open<Screen>();
        typeInto(f->dc1, oldName);
        typeInto(f->Text1, newName);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        // No answer is queued, yet "Done." must follow the question. A failed ASSERT leaves only
        // this helper: the calling test carries on, so its later comparisons fail too.
        ASSERT_EQ(msg->texts(), QStringList({"Are You Sure? You Can't be Roll Back Changes.", "Done."}));
        f->unload();
        settle();
    }
    // A party's ledger page for April 2026, as the owner asks for it: the period typed, the party
    // picked in the list, OK. Its whole text.
    template <class Screen> QString ledger(const QString &caption, const QString &party)
    {
        Screen *f = Screen::instance();
        // Both buyer ledgers run on the same form class and are told apart here by caption, which
        // is set before the form is activated. An empty caption leaves the form's own.
        if (!caption.isEmpty()) f->setCaption(caption);
        activate(f);
        // Days are typed as eight digits, day, month, year, without separators: 01042026 is 1
        // April 2026. The cursor goes to 0 so that the first digit lands at the start of the mask.
        for (const auto &[box, day] : {std::pair{"Text1", "01042026"}, std::pair{"Text2", "30042026"}}) {
            auto *b = f->template findChild<MaskedBox *>(box);
            b->clear();
            b->setFocus();
            b->setCursorPosition(0);
            QTest::keyClicks(b, day);
        }
        // Stops at the first row with exactly this name, so the party is clicked once even if the
        // list repeats it.
        bool listed = false;
        for (int r = 0; r < f->DataList1->listCount() && !listed; ++r)
            if (f->DataList1->listText(r) == party) {
                const QModelIndex i = f->DataList1->model()->index(r, 0);
                // A row outside the visible part of the list has its rectangle outside the
                // viewport, and a click there would miss it. Scrolling comes first for that
                // reason.
                f->DataList1->scrollTo(i);
                QTest::mouseClick(f->DataList1->viewport(), Qt::LeftButton, {},
                                  f->DataList1->visualRect(i).center());
                listed = true;
            }
        // EXPECT, not ASSERT: GoogleTest's fatal checks return without a value and do not compile
        // in a function that returns a QString.
        EXPECT_TRUE(listed) << party.toStdString() << " is not in the list";
        // Emptied just before OK, so a job found afterwards belongs to this page and not to an
        // earlier ledger.
        reports->clear();
        QTest::mouseClick(f->template findChild<QPushButton *>("Command1"), Qt::LeftButton);
        // With no report made, the messages shown stand in for the page, so a failing comparison
        // prints what the screen said instead of reading a job that is not there.
        QString text = reports->jobs.empty() ? msg->texts().join("|") : reports->last().document->text();
        // The page's foot carries the moment it was printed.
        text.remove(QRegularExpression(QStringLiteral("Time : [0-9:]+")));
        f->unload();
        settle();
        return text;
    }
    // Lets tablesHolding skip a table without the column, where the count would be an SQL error.
    // NOCASE is needed because SQLite ignores case in column names while = on text does not.
    bool Sql_columnExists(const QString &table, const QString &column)
    {
        return scalar("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE",
                      {table, column})
                   .toInt() > 0;
    }
};

TEST_F(NameCorrection, MedicineRenamedInExactlyItsTables)
{
    // The apostrophes would end an SQL literal early if the name were pasted into a statement, and
    // the percent sign is a wildcard to LIKE. As a pattern, "10% Syrup" also matches the "10X
    // Syrup" added below, which must keep its name.
    const QString oldName = "O'Brien's 10% Syrup", newName = "O'Brien's 10% Syrup 100ml";
    seedEverywhere(oldName, "Shree \"Om\" Medicos");
    exec("INSERT INTO item (item_nm) VALUES ('O''Brien''s 10X Syrup')");
    auto *f = open<frmptycor>();
    EXPECT_EQ(f->caption(), "Medicane Name Coorection");
    // The two rows of item; the same name seeded in the sale and purchase tables adds no further
    // entry.
    EXPECT_EQ(f->dc1->listCount(), 2);
    typeInto(f->dc1, oldName);
    typeInto(f->Text1, newName);
    f->Command1->click();
    EXPECT_EQ(msg->texts(), QStringList({"Are You Sure? You Can't be Roll Back Changes.", "Done."}));
    EXPECT_EQ(tablesHolding("item_nm", newName), QStringList({"item", "sale", "saleret", "purch", "purchret",
                                                              "WholeSale", "DemandEntry", "storeissue"}));
    // The data-fix list and the last import's staged lines are no record of the shop's.
    EXPECT_EQ(tablesHolding("item_nm", oldName), QStringList({"XITEM", "BillImport"}));
    EXPECT_EQ(count("item", "item_nm = 'O''Brien''s 10X Syrup'"), 1);
    // After the correction both boxes show the new name, so the pick no longer points at a name
    // that is gone.
    EXPECT_EQ(f->dc1->text(), newName);
    EXPECT_EQ(f->Text1->text(), newName);
}

TEST_F(NameCorrection, BuyerRenamedInExactlyItsTables)
{
    // Double quotes delimit identifiers in SQLite, so this name shows that it travels as a value
    // and not as part of a statement.
    const QString oldName = "Shree \"Om\" Medicos", newName = "Shri \"Om\" Medicos";
    seedEverywhere("CROCIN", oldName);
    auto *f = open<FrmBuyerNameCorrection>();
    typeInto(f->dc1, oldName);
    typeInto(f->Text1, newName);
    f->Command1->click();
    EXPECT_TRUE(msg->saw("Done."));
    EXPECT_EQ(tablesHolding("emp_id", newName), QStringList({"masemp", "sale", "saleret", "WholeSale",
                                                             "payrecd", "masparty", "DayBook Party"}));
    // A supplier or an account head of the same name is another account: its rows keep the name.
    EXPECT_EQ(tablesHolding("emp_id", oldName),
              QStringList({"purch", "purchret", "pay", "party", "DayBook Vendor", "DayBook AccountHead"}));
}

TEST_F(NameCorrection, RefusalsAndAnswerNoChangeNothing)
{
    seedEverywhere("CROCIN", "RAM");
    // A line with no medicine name. An empty pick that got through would match it and rename it to
    // DOLO; the count of empty names near the end shows that it did not.
    exec("INSERT INTO sale (item_nm) VALUES ('')");
    auto *f = open<frmptycor>();
    struct Case {
        // The second case is one letter short of the seeded name, so a text that is not in the
        // list counts as no pick. The last shows that a new name of spaces counts as empty.
        const char *pick, *newName, *message;
    } cases[] = {{"", "DOLO", "Please select the name to correct."},
                 {"CROCN", "DOLO", "Please select the name to correct."},
                 {"CROCIN", "", "Please enter the new name."},
                 {"CROCIN", "   ", "Please enter the new name."}};
    for (const Case &c : cases) {
        f->dc1->setText(c.pick);
        f->Text1->setText(c.newName);
        msg->clear();
        f->Command1->click();
        // The whole list is compared, so the refusal must be the only message: the confirmation
        // question may not come before it.
        EXPECT_EQ(msg->texts(), QStringList({c.message})) << c.pick << "/" << c.newName;
    }
    f->dc1->setText("CROCIN");
    f->Text1->setText("DOLO");
    msg->clear();
    // Queued before the click, because the question is answered while click() is still running.
    msg->answer(Msg::Answer::No);
    f->Command1->click();
    EXPECT_EQ(msg->texts(), QStringList({"Are You Sure? You Can't be Roll Back Changes."}));
    EXPECT_EQ(count("sale", "item_nm = 'CROCIN'"), 1);
    EXPECT_EQ(count("sale", "item_nm = ''"), 1);
    // Typing adds to the DOLO already in the box: 4 + 40 would be 44 characters, the box stops at
    // 35, and so 31 of the N's remain.
    typeInto(f->Text1, QString(40, 'N'));
    // A whole new name shows in its box.
    EXPECT_LT(f->Text1->fontMetrics().horizontalAdvance(f->Text1->text()), f->Text1->width() - 12);
    EXPECT_EQ(f->Text1->text(), "DOLO" + QString(31, 'N')); // the new name takes 35 characters typed
}

TEST_F(NameCorrection, ATableThatRefusesLeavesEveryTableAsItWas)
{
    seedEverywhere("CROCIN", "RAM");
    // SQLite runs such a trigger once for each row about to be updated, so it needs the purchret
    // row seeded above to fire. ABORT makes that update fail with the text given.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON purchret BEGIN SELECT RAISE(ABORT, 'purchret is locked'); "
         "END");
    auto *f = open<frmptycor>();
    typeInto(f->dc1, "CROCIN");
    typeInto(f->Text1, "CROCIN 500");
    f->Command1->click();
    EXPECT_FALSE(msg->saw("Done."));
    EXPECT_TRUE(msg->last().contains("purchret is locked"));
    // The tables hold the old name whether their update came before the failing one or was never
    // reached, so the correction has to be a single transaction.
    EXPECT_EQ(count("item", "item_nm = 'CROCIN'"), 1);
    EXPECT_EQ(count("sale", "item_nm = 'CROCIN'"), 1);
    EXPECT_EQ(count("purch", "item_nm = 'CROCIN'"), 1);
    EXPECT_EQ(count("item", "item_nm = 'CROCIN 500'"), 0);
}

// A buyer of retail and wholesale bills in both wholesale books, returns, receipts and payments in the day
// book and a payment received, beside a supplier of the same name: after her name is corrected her
// ledgers read as before under the new name, and the supplier's ledger is untouched.
TEST_F(NameCorrection, LedgersReadTheSameAfterABuyerIsRenamed)
{
    registerLedgerReportScreens();
    const QString oldName = "MEERA NAIK", newName = "MEERA S NAIK";
    exec("INSERT INTO masemp (emp_id) VALUES (?), ('ANIL RAO')", {oldName});
    exec("INSERT INTO party (emp_id) VALUES (?)", {oldName});
    // Writes one bill line, with amt and net_amt alike. Lines sharing a doc_no and date, as the
    // two of bill 12 below do, make up one bill: 10.04 + 20.09 = 30.13.
    const auto sale = [&](const char *kind, const char *type, const char *book, const char *doc,
                          const char *dt, const QString &buyer, double amt) {
        exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, emp_id, item_nm, qty, amt, net_amt) "
             "VALUES (?, ?, ?, ?, ?, ?, 'CROCIN', 1, ?, ?)",
             {kind, type, book, doc, dt, buyer, amt, amt});
    };
    sale("P", "Credit", "Retail", "7", "2026-03-20", oldName, 30.00); // before the period
    sale("P", "Credit", "Retail", "12", "2026-04-02", oldName, 10.04);
    sale("P", "Credit", "Retail", "12", "2026-04-02", oldName, 20.09);
    sale("R", "Return", "Retail", "14", "2026-04-05", oldName, 6.01);
    sale("S", "Credit", "Wholesale", "40", "2026-04-06", oldName, 60.00);
    // Another buyer's bill in the same period; it has to keep its name, which the last check
    // counts.
    sale("P", "Credit", "Retail", "15", "2026-04-07", "ANIL RAO", 99.00);
    exec("INSERT INTO WholeSale (doc_no, dt, emp_id, item_nm, qty, amt, net_amt, entrytype, type) VALUES "
         "('W1', '2026-04-08', ?, 'CROCIN', 5, 52.12, 52.12, 'P', 'Credit'), "
         "('W2', '2026-04-09', ?, 'CROCIN', 1, 8.00, 8.00, 'R', 'Return')",
         {oldName, oldName});
    // Each voucher is under the same name, so category alone tells the buyer's entries from the
    // supplier's.
    const auto voucher = [&](const char *dt, const char *category, const char *vType, double amount) {
        exec("INSERT INTO DayBook (Dt, AccountHead, category, V_Type, Net_Amount) VALUES (?, ?, ?, ?, ?)",
             {dt, oldName, category, vType, amount});
    };
    voucher("2026-04-10", "Party", "Cr", 45.00);
    voucher("2026-04-11", "Party", "Dr", 5.00);
    voucher("2026-04-12", "Vendor", "Dr", 70.00); // paid to the supplier of the same name
    exec("INSERT INTO purch (EntryType, doc_no, dt, emp_id, item_nm, qty, amt, net_amt) "
         "VALUES ('P', 'S-1', '2026-04-04', ?, 'CROCIN', 10, 100, 100)",
         {oldName});
    exec("INSERT INTO payrecd (dt, emp_id, net_amt, remark) VALUES ('2026-04-13', ?, 12.50, 'cash')",
         {oldName});
    exec("INSERT INTO masparty (emp_id) VALUES (?)", {oldName});

    // Her two ledgers (the counter's and the wholesale book's bills, and the oldest wholesale book's),
    // each with a figure that shows it read her bills and vouchers.
    struct Page {
        // The figure is one the page can only have from the right rows: 45.00 is the receipt of 10
        // April, 52.12 the bill W1 in WholeSale.
        const char *caption, *carries;
        QString before;
    } buyerPages[] = {{"Buyer Ledger (Retail Sale)", "45.00", {}},
                      {"Buyer Ledger (Whole Sale)", "52.12", {}}};
    // Taken by reference, so the text read here is kept in the array for the comparison after the
    // correction. The ASSERT guards against two pages that are equal only because both lack her
    // entries.
    for (Page &p : buyerPages) {
        p.before = ledger<Form37>(p.caption, oldName);
        ASSERT_TRUE(p.before.contains(p.carries)) << p.before.toStdString();
    }
    // Read before the correction as well. Its 70.00 comes from the Vendor voucher, which shares
    // the buyer's name.
    const QString supplierBefore = ledger<Form26>({}, oldName);
    ASSERT_TRUE(supplierBefore.contains("70.00")) << supplierBefore.toStdString();

    correct<FrmBuyerNameCorrection>(oldName, newName);

    // The expected page is the old one with the name replaced, so figures, order and layout must
    // all agree. The replacement works on a copy because QString::replace changes the string it is
    // called on.
    for (const Page &p : buyerPages)
        EXPECT_EQ(ledger<Form37>(p.caption, newName).toStdString(),
                  QString(p.before).replace(oldName, newName).toStdString())
            << p.caption;
    // Asked for under the old name, since the supplier keeps it, and compared without any
    // replacement.
    EXPECT_EQ(ledger<Form26>({}, oldName).toStdString(), supplierBefore.toStdString());
    EXPECT_EQ(count("payrecd", "emp_id = ?", {newName}), 1);
    EXPECT_EQ(count("masparty", "emp_id = ?", {newName}), 1);
    EXPECT_EQ(count("sale", "emp_id = 'ANIL RAO'"), 1);
}

// A medicine sold in the oldest wholesale book keeps its stock under the corrected name.
TEST_F(NameCorrection, StockReadsTheSameAfterAMedicineIsRenamed)
{
    // The old name ends in the letter O, the new one in a zero: a slip hard to see on screen, but
    // two different names to the tables.
    const QString oldName = "AZITHRAL 50O", newName = "AZITHRAL 500";
    // Opening balance, purchase, retail sale and wholesale bill each live in a table of their own.
    // If the correction passed over one of them, the stock under the new name would come out
    // different.
    exec("INSERT INTO item (item_nm, pack, ope_bal) VALUES (?, '1X5', 5)", {oldName});
    exec("INSERT INTO purch (EntryType, doc_no, dt, item_nm, batch_no, pack, qty) "
         "VALUES ('P', 'S-1', '2026-04-01', ?, 'B1', '1X5', 20)",
         {oldName});
    exec("INSERT INTO sale (EntryType, type, SaleKind, doc_no, dt, item_nm, batch_no, pack, qty) "
         "VALUES ('P', 'Cash', 'Retail', '3', '2026-04-02', ?, 'B1', '1X5', 7)",
         {oldName});
    exec("INSERT INTO WholeSale (doc_no, dt, item_nm, batch_no, pack, qty, entrytype, type) "
         "VALUES ('W1', '2026-04-03', ?, 'B1', '1X5', 4, 'P', 'Credit')",
         {oldName});
    const double before = StockMovements::ofItem(oldName).toDouble();
    const double batchBefore = StockMovements::ofBatch(oldName, "B1").toDouble();
    // Without stock to begin with, the comparisons below could hold while reading nothing.
    ASSERT_GT(before, 0);

    correct<frmptycor>(oldName, newName);

    EXPECT_DOUBLE_EQ(StockMovements::ofItem(newName).toDouble(), before);
    EXPECT_DOUBLE_EQ(StockMovements::ofBatch(newName, "B1").toDouble(), batchBefore);
    // Null, not zero: under the old name there is no stock figure left at all.
    EXPECT_TRUE(StockMovements::ofItem(oldName).isNull());
}
