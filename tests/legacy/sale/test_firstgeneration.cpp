#include "legacysalefixture.h"

#include "core/appevents.h"
#include "core/sql.h"
#include "platform/ui/maskedbox.h"
#include "sale/billprintscreens.h"
#include "sale/form33.h"
#include "sale/frmestimate.h"

// The oldest retail sale screen and "Retail Sale New".
class FirstGeneration : public LegacySale
{
  protected:
    // Ends the screens unloaded just now (the print screens), as the program does between two uses.
    static void settleScreens() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void answerMore(const QString &more)
    {
        ASSERT_TRUE(f->FrameSave->isVisible());
        key(Qt::Key_Backspace);
        type(more);
        enter();
    }
    // "Retail Sale New": F2, the date and header walked with Enter, the medicine found by its name.
    void newBill(const QString &discount, const QString &search)
    {
        key(Qt::Key_F2);
        ASSERT_EQ(focused(), f->Txtdt);
        enter();
        ASSERT_EQ(focused(), f->List1);
        enter();
        enter();
        ASSERT_EQ(focused(), f->Dc1Party);
        retype("RAVI");
        enter();
        type(discount);
        enter();
        ASSERT_EQ(focused(), f->TxtSaltName);
        type(search);
        enter();
        ASSERT_EQ(focused(), f->Dc3Item);
        enter();
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        enter();
        if (focused() == f->TxtExpMthYear) enter();
        ASSERT_EQ(focused(), f->txtqty);
    }
    // The oldest screen: F2, units by F11, the header walked with Enter, the medicine by its shown text,
    // then quantity, MRP, tax and rate; the bill type and buyer as proposed unless given.
    void oldestLine(int f11, const QString &doctor, const QString &discount, const QString &itemText,
                    const QString &qty, const QString &billType = {}, const QString &buyer = {})
    {
        key(Qt::Key_F2);
        for (int i = 0; i < f11; ++i)
            key(Qt::Key_F11);
        ASSERT_EQ(focused(), f->List1);
        if (!billType.isEmpty()) retype(billType);
        enter();
        ASSERT_EQ(focused(), f->DcDoctor);
        retype(doctor);
        enter();
        if (!buyer.isEmpty()) retype(buyer);
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        type(discount);
        enter();
        ASSERT_EQ(focused(), f->Dc3Item);
        type(itemText);
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        enter();
        if (focused() == f->TxtExpiryDate) enter();
        ASSERT_EQ(focused(), f->txtqty);
        type(qty);
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        enter();
        ASSERT_EQ(focused(), f->txtrate);
        enter();
    }
};

TEST_F(FirstGeneration, NewBillNumbersFollowEveryBillOfTheSaleTable)
{
    struct Case {
        const char *rows; // doc_no of the lines in `sale`, retail and wholesale
        const char *next;
    };
    const Case cases[] = {{"", "1"}, {"57", "58"}, {"A12", "1"}, {"9,57,10", "58"}};
    for (const char *screen : {"frmretailsale", "frmretailsale_new"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(screen) + " " + c.rows);
            exec("DELETE FROM sale");
            for (const QString &doc : QString(c.rows).split(',', Qt::SkipEmptyParts))
                exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind) VALUES (?, '2025-01-01', 'S', "
                     "'Wholesale')",
                     {doc});
            open(screen);
            key(Qt::Key_F2);
            EXPECT_EQ(text("txtdoc_no"), c.next);
            closeScreen();
        }
    }
}

TEST_F(FirstGeneration, OldestHeaderDefaultsToCashAndSelfAndCutsTheDoctor)
{
    open("frmretailsale");
    key(Qt::Key_F2);
    enter();
    EXPECT_EQ(f->Dc1Party->text(), "Cash a/c");
    enter();
    EXPECT_EQ(f->DcDoctor->text(), "Self");
    // A doctor's name is kept to its first forty characters.
    f->DcDoctor->setFocus();
    retype(QString(45, 'D'));
    enter();
    EXPECT_EQ(f->DcDoctor->text(), QString(40, 'D'));
    f->Dc1Party->setText(QString());
    enter();
    EXPECT_EQ(f->Dc1Party->text(), "Cash A/c");
}

TEST_F(FirstGeneration, OldestLinesCountPacksOrLooseUnitsAndAddTaxOnTheDiscountedAmount)
{
    exec("INSERT INTO item (item_nm, pack, s_rate, MRP, vatpercentage) VALUES ('FIFTY', '10', 50, 55, 5)");
    exec(
        "INSERT INTO item (item_nm, pack, s_rate, MRP, vatpercentage) VALUES ('HUNDRED', '10', 100, 105, 5)");
    struct Case {
        int f11; // after F2 the first F11 gives packs, the second loose units
        const char *discount, *item, *qty;
        const char *amount, *disc, *tax, *net;
    };
    const Case cases[] = {{2, "", "FIFTY-10", "3", "15", "0", "0.75", "15.75"},
                          {1, "", "FIFTY-10", "3", "150", "0", "7.5", "157.5"},
                          {0, "10", "HUNDRED-10", "1", "100", "10", "4.5", "94.5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        open("frmretailsale");
        oldestLine(c.f11, "", c.discount, c.item, c.qty);
        EXPECT_EQ(text("txtamt"), c.amount);
        EXPECT_EQ(text("TxtDisc_amt"), c.disc);
        EXPECT_EQ(text("TxtVat_Amt"), c.tax);
        EXPECT_EQ(text("TxtNet_amt"), c.net);
        answerMore("N");
        EXPECT_EQ(
            scalar("SELECT net_amt FROM sale WHERE SaleKind = 'Retail' ORDER BY AutoNo DESC").toDouble(),
            QString(c.net).toDouble());
        closeScreen();
    }
}

// A finished estimate is printed on the estimate form; the bill print, which leaves estimates out,
// would print nothing and say it found no records.
TEST_F(FirstGeneration, OldestFinishedEstimateIsPrintedOnTheEstimateForm)
{
    open("frmretailsale");
    exec("INSERT INTO masemp (emp_id) VALUES ('RAVI')");
    oldestLine(0, "", "", "TENS-10", "1", "Estimate", "RAVI");
    answerMore("N");
    EXPECT_EQ(count("sale", "type = 'Estimate' AND emp_id = 'RAVI' AND SaleKind = 'Retail'"), 1);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(msg->saw("Sorry! There is no any records."));
    EXPECT_EQ(reports->jobs.size(), 1u) << "the estimate form";
}

TEST_F(FirstGeneration, OldestLooseQuantityIsHeldToTheBatchBalanceTimesThePack)
{
    exec("INSERT INTO item (item_nm, pack, s_rate, MRP, vatpercentage) VALUES ('FIFTY', '10', 50, 55, 5)");
    purchase("FIFTY", "F1", 3);
    struct Case {
        const char *qty, *kept;
        bool told;
    };
    for (const Case &c : {Case{"30", "30", false}, Case{"31", "30", true}}) {
        SCOPED_TRACE(c.qty);
        msg->clear();
        open("frmretailsale");
        key(Qt::Key_F2);
        key(Qt::Key_F11);
        key(Qt::Key_F11);
        f->Dc3Item->setEnabled(true);
        f->Dc3Item->setFocus();
        type("FIFTY-10");
        enter();
        enter();
        f->DcBatchNo->setSelectedRow(0);
        enter();
        ASSERT_EQ(focused(), f->txtqty);
        type(c.qty);
        enter();
        EXPECT_EQ(text("txtqty"), c.kept);
        EXPECT_EQ(msg->saw("Current balance in selected batch no is :30"), c.told); // loose units
        closeScreen();
    }
}

TEST_F(FirstGeneration, OtherScreensSwitchTheOldestScreenWithoutShowingIt)
{
    ASSERT_FALSE(frmretailsale::isLoaded());
    // A purchase screen finishing a bill asks for the browse buttons: the screen loads unseen.
    emit AppEvents::instance().saleBrowseButtonsAsked();
    ASSERT_TRUE(frmretailsale::isLoaded());
    f = frmretailsale::existing();
    EXPECT_FALSE(f->isVisible());
    struct State {
        void (*routine)();
        bool add, save, fields;
    };
    const State states[] = {{MdlKorvane::RetailSaleEditButtons, false, true, false},
                            {MdlKorvane::RetailSaleFieldsOn, false, true, true},
                            {MdlKorvane::RetailSaleBrowseButtons, true, false, true},
                            {MdlKorvane::RetailSaleFieldsOff, true, false, false}};
    f->DcBatchNo->setEnabled(true);
    for (const State &s : states) {
        s.routine();
        for (const char *name : {"cmdadd", "cmdsearch", "cmdclose", "Cmdeditmore", "Cmdprint", "cmdmass"})
            EXPECT_EQ(child<QPushButton>(name)->isEnabled(), s.add) << name;
        for (const char *name : {"cmdsave", "cmdcan", "CMDMORE"})
            EXPECT_EQ(child<QPushButton>(name)->isEnabled(), s.save) << name;
        for (const char *name : {"txtqty", "txtrate", "TxtMrp", "TxtDisc_per", "TxtBatchNo_Mannual"})
            EXPECT_EQ(child<QWidget>(name)->isEnabled(), s.fields) << name;
        for (const char *name : {"DC1party", "DC3ITEM", "DcDoctor", "List1"})
            EXPECT_EQ(child<QWidget>(name)->isEnabled(), s.fields) << name;
        EXPECT_TRUE(f->DcBatchNo->isEnabled()) << "the batch list is never switched off";
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->cmdedit->isEnabled(), true) << "the administrator signed in";

    // A payment screen's cancel, next or previous switches the fields off.
    MdlKorvane::RetailSaleFieldsOn();
    emit AppEvents::instance().saleFieldsOffAsked();
    EXPECT_FALSE(child<QWidget>("txtqty")->isEnabled());
    EXPECT_FALSE(child<QWidget>("DC3ITEM")->isEnabled());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FirstGeneration, RetailSaleNewPricesLooseUnitsAndStripsAndTaxesTheMrpOfTheUnitsSold)
{
    exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
    if (count("Setup", "Code = 'GSTRETB'") == 0)
        exec("INSERT INTO Setup (Code, Choice) VALUES ('GSTRETB', 'Y')");
    struct Case {
        const char *discount, *item, *qty;
        const char *amount, *disc, *tax, *net;
    };
    const Case cases[] = {{"", "TENS", "3", "7.5", "0", "1.08", "8.58"}, // 25 / 10 x 3; tax on 30 / 10 x 3
                          {"", "STRIPS", "2", "70", "0", "9.6", "79.6"}, // no units in a strip: 2 x 35
                          {"10", "MIXTEN", "5", "25", "2.62", "2.84", "25.22"}}; // 1X10: MRP 52.5 / 10 x 5
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        open("frmretailsale_new");
        newBill(c.discount, c.item);
        type(c.qty);
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_EQ(focused(), f->txtrate);
        enter();
        EXPECT_EQ(text("txtamt"), c.amount);
        EXPECT_EQ(text("TxtDisc_amt"), c.disc);
        EXPECT_EQ(text("TxtVat_Amt"), c.tax);
        EXPECT_EQ(text("TxtNet_amt"), c.net);
        answerMore("N");
        // The finish works the figures out again the same way: the stored bill is the counter's.
        QSqlQuery q =
            Sql::exec("SELECT amt, disc_amt, vat_amt, net_amt, MRP FROM sale WHERE SaleKind = 'Retail' "
                      "ORDER BY AutoNo DESC");
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), QString(c.amount).toDouble());
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), QString(c.disc).toDouble());
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), QString(c.tax).toDouble());
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), QString(c.net).toDouble());
        closeScreen();
    }
}

TEST_F(FirstGeneration, RetailSaleNewRefusesMoreThanTheBatchListsWhenTheShopRestrictsIt)
{
    MdlKorvane::RestrictSaleQty = "Y";
    purchase("TENS", "B12", 3); // 30 loose units
    open("frmretailsale_new");
    newBill("", "TENS");
    struct Case {
        const char *qty, *kept;
        bool refused;
    };
    for (const Case &c : {Case{"40", "", true}, Case{"30", "30", false}}) {
        SCOPED_TRACE(c.qty);
        msg->clear();
        f->txtqty->setFocus();
        retype(c.qty);
        enter();
        EXPECT_EQ(text("txtqty"), c.kept);
        EXPECT_EQ(msg->saw("Not in stock as per selectd batch."), c.refused);
        EXPECT_EQ(msg->saw("Current balance in selected batch no is :30 Continue anyway?"), c.refused);
    }
}

TEST_F(FirstGeneration, RetailSaleNewReplacesAPickedLineAndDeletesALine)
{
    exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
    const QString today = Dates::toIso(QDate::currentDate());
    for (const char *item : {"TENS", "THREES"})
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, doctor_nm, item_nm, qty, rate, amt, "
             "net_amt, "
             "pack, MRP, SaleKind) VALUES ('5', ?, 'P', 'Cash', 'RAVI', 'Self', ?, 1, 25, 25, 28, '10', 30, "
             "'Retail')",
             {today, item});
    open("frmretailsale_new");
    key(Qt::Key_F6);
    pickBill(1);
    ASSERT_EQ(f->VsFlex->rows(), 4);
    const qint64 first = f->VsFlex->keyOf(1);
    clickLine(1);
    EXPECT_EQ(f->TxtSaltName->text(), "TENS-10"); // the pick searches for the line's medicine
    key(Qt::Key_F8);                              // the administrator opens the picked line for a change
    f->txtqty->setFocus();
    retype("4");
    enter();
    enter();
    enter();
    answerMore("N");
    EXPECT_EQ(count("sale", "AutoNo = ?", {first}), 0) << "the picked line is replaced";
    EXPECT_EQ(count("sale", "doc_no = '5' AND SaleKind = 'Retail' AND qty = 4"), 1);
    EXPECT_EQ(count("sale", "doc_no = '5' AND SaleKind = 'Retail'"), 2);

    key(Qt::Key_F6);
    pickBill(1);
    clickLine(1);
    const qint64 picked = f->VsFlex->keyOf(1);
    key(Qt::Key_F7);
    EXPECT_EQ(msg->last(), "Are you sure to delete");
    EXPECT_EQ(count("sale", "AutoNo = ?", {picked}), 0);
    EXPECT_EQ(count("sale", "doc_no = '5' AND SaleKind = 'Retail'"), 1);
    EXPECT_EQ(f->VsFlex->rows(), 3);
}

TEST_F(FirstGeneration, TheEntryUserScreenOpensTheOldestScreenForThatUser)
{
    registerBillPrintScreens();
    Screens::open("Form38");
    QWidget *form38 = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form38" && w->isVisible()) form38 = w;
    ASSERT_NE(form38, nullptr);
    activate(form38);
    auto *user = form38->findChild<QLineEdit *>("Text2");
    user->setFocus();
    type("ASHA");
    enter();
    f = find("frmretailsale");
    ASSERT_NE(f, nullptr) << "the oldest retail sale screen is shown";
    EXPECT_EQ(f->caption(), "Retail Sale");
    activate(f);
    key(Qt::Key_F2);
    EXPECT_EQ(text("txtusername"), "ASHA");
}

TEST_F(FirstGeneration, OldestAddPartyBoxAddsANewBuyerOnceAndNeverAnEmptyOne)
{
    open("frmretailsale");
    key(Qt::Key_F9);
    auto *box = child<QGroupBox>("Frame2");
    EXPECT_FALSE(box->isVisible()) << "no bill started yet";
    key(Qt::Key_F2);
    for (const char *typed : {"  ", "NEW BUYER", "NEW BUYER"}) {
        SCOPED_TRACE(typed);
        key(Qt::Key_F9);
        ASSERT_TRUE(box->isVisible());
        ASSERT_EQ(focused(), child<QLineEdit>("TxtParty"));
        type(typed);
        enter();
        if (QString(typed).trimmed().isEmpty()) {
            EXPECT_TRUE(box->isVisible()) << "a blank name adds nothing";
            key(Qt::Key_Escape);
            EXPECT_FALSE(box->isVisible());
            continue;
        }
        EXPECT_FALSE(box->isVisible()) << msg->texts().join("|").toStdString();
        EXPECT_EQ(f->Dc1Party->text(), "NEW BUYER");
    }
    EXPECT_EQ(count("masemp", "emp_id = 'NEW BUYER'"), 1);
    EXPECT_EQ(count("masemp", "trim(coalesce(emp_id, '')) = ''"), 0);
}

TEST_F(FirstGeneration, RetailSaleNewRefusesAPackThatGivesNoUnits)
{
    exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
    exec("INSERT INTO item (item_nm, pack, s_rate, MRP, vat_per) VALUES ('BADPACK', '10X', 10, 12, 12)");
    open("frmretailsale_new");
    newBill("", "BADPACK");
    type("3");
    enter();
    enter();
    ASSERT_EQ(focused(), f->txtrate);
    enter();
    EXPECT_TRUE(msg->saw("Can't be save. Enter proper values."));
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(text("txtamt"), "") << "nothing is worked out by a division by no units";
    f->txtamt->setText("30");
    key(Qt::Key_F3);
    EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0) << "nor saved";
}

TEST_F(FirstGeneration, RetailSaleNewTakesTheExpiryAsMonthAndYear)
{
    exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
    struct Case {
        const char *typed, *box, *expiry;
    };
    for (const Case &c : {Case{"0517", "05/2017", "28/05/2017"}, Case{"052021", "05/2021", "28/05/2021"},
                          Case{"", "__/____", "01/01/2059"}}) {
        SCOPED_TRACE(c.typed);
        open("frmretailsale_new");
        key(Qt::Key_F2);
        enter();
        enter();
        enter();
        enter();
        enter();
        type("TENS");
        enter();
        enter();
        enter();
        enter();
        ASSERT_EQ(focused(), f->TxtExpMthYear);
        type(c.typed);
        enter();
        ASSERT_EQ(focused(), f->txtqty);
        EXPECT_EQ(f->TxtExpMthYear->text(), c.box);
        EXPECT_EQ(text("TxtExpiryDate"), c.expiry);
        closeScreen();
    }
}

TEST_F(FirstGeneration, RetailSaleNewSearchesTheMedicineOfADoubleClickedLine)
{
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, net_amt, pack, "
         "SaleKind) "
         "VALUES ('5', ?, 'P', 'Cash', 'RAVI', 'MIXTEN', 1, 50, 50, 50, '1X10', 'Retail')",
         {Dates::toIso(QDate::currentDate())});
    open("frmretailsale_new");
    key(Qt::Key_F6);
    pickBill(1);
    FlexGrid *g = f->VsFlex;
    const QPoint at = g->visualItemRect(g->item(0, 3)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(text("TxtSaltName"), "MIXTEN");
    EXPECT_EQ(focused(), f->TxtSaltName);
    EXPECT_EQ(f->Dc3Item->text(), "MIXTEN-1X10") << "the only match is chosen";
}

// The oldest screen's own search: every kind of line of the retail book, the newest bill first. A bill
// picked opens with its first line in the boxes and all its lines in the grid; its totals add the
// lines' nets rounded line by line (10.004 + 10.004 shows 20). The print key hands the bill in the boxes
// to the bill print screen, an estimate to the estimate screen; a bill gone since the list was filled
// says so and changes nothing.
TEST_F(FirstGeneration, OldestSearchOpensABillAndItsPrintKeyHandsItOn)
{
    registerBillPrintScreens(); // the real print screens in place of the recorder
    const QDate day = QDate::currentDate();
    const QString today = Dates::toIso(day);
    const auto line = [&](const char *doc, const char *kind, const char *type, const char *item, double net) {
        exec(
            "INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, doctor_nm, username, item_nm, batch_no, "
            "expiry_dt, qty, rate, amt, vat_per, vat_amt, net_amt, purch_rate, disc_per, disc_amt, pack, "
            "SaleKind) VALUES (?, ?, ?, ?, 'RAVI', 'Dr Rao', 'meena', ?, 'B7', '2027-05-28', 2, 5, 10, 12.5, "
            "1.25, ?, 4, 0, 0, '10', 'Retail')",
            {doc, today, kind, type, item, net});
    };
    line("7", "P", "Cash", "TENS", 10.004);
    line("7", "P", "Cash", "THREES", 10.004);
    line("8", "E", "Estimate", "TENS", 11.25);
    line("9", "R", "Return", "TENS", -11.25);
    open("frmretailsale");
    key(Qt::Key_F6);
    ASSERT_TRUE(f->FrameSearch->isVisible());
    FlexGrid *list = f->FrameSearch->VsSearch;
    QStringList listed;
    for (int r = 1; r < list->rows(); ++r)
        listed << list->textMatrix(r, 0) + " " + list->textMatrix(r, 1);
    const QString shownDay = Dates::show(day);
    // every kind, the newest first; the wholesale bill of the same table is no retail bill
    EXPECT_EQ(listed, QStringList({shownDay + " 9", shownDay + " 8", shownDay + " 7"}));

    pickBill(3);
    EXPECT_FALSE(f->FrameSearch->isVisible());
    EXPECT_EQ(text("txtdoc_no"), "7");
    EXPECT_EQ(f->Txtdt->text(), shownDay);
    EXPECT_EQ(text("txtusername"), "meena");
    EXPECT_EQ(f->List1->currentText(), "Cash");
    EXPECT_EQ(f->Dc1Party->text(), "RAVI");
    EXPECT_EQ(f->DcDoctor->text(), "Dr Rao");
    EXPECT_EQ(f->Dc3Item->text(), "TENS-10");
    EXPECT_EQ(f->DcBatchNo->text(), "B7");
    EXPECT_EQ(text("TxtExpiryDate"), "28/05/2027");
    EXPECT_EQ(text("txtqty"), "2");
    EXPECT_EQ(text("txtrate"), "5");
    EXPECT_EQ(text("txtamt"), "10");
    EXPECT_EQ(text("TxtVat_Per"), "12.5");
    EXPECT_EQ(text("TxtVat_Amt"), "1.25");
    EXPECT_EQ(text("TxtNet_amt"), "10.004");
    EXPECT_EQ(text("txtpurchrate"), "4");
    EXPECT_EQ(f->VsFlex->textMatrix(1, 3), "TENS-10");
    EXPECT_EQ(f->VsFlex->textMatrix(2, 3), "THREES-10");
    // The bill's total is the sum of its lines rounded once, as its print shows it: 20.008 is 20.01.
    EXPECT_EQ(text("TxtGBillAmount"), "20.01");
    EXPECT_EQ(text("TxtGTaxAmount"), "2.5");
    EXPECT_EQ(MdlKorvane::EditMode, "") << "opening a bill here is no edit";

    key(Qt::Key_F5);
    Form33 *print = Form33::existing();
    ASSERT_TRUE(print && print->isVisible());
    EXPECT_EQ(print->Text1->text(), "7");
    EXPECT_EQ(print->MaskEdBox2->text(), shownDay);
    print->unload();
    settleScreens();

    key(Qt::Key_F6);
    pickBill(2);
    ASSERT_EQ(f->List1->currentText(), "Estimate");
    f->Cmdprint->click();
    Frmestimate *estimate = Frmestimate::existing();
    ASSERT_TRUE(estimate && estimate->isVisible());
    EXPECT_EQ(estimate->Text1->text(), "8");
    EXPECT_FALSE(Form33::existing());
    estimate->unload();
    settleScreens();

    // The list filled, then the bill removed: the pick says so and the screen keeps what it showed.
    key(Qt::Key_F6);
    exec("DELETE FROM sale WHERE doc_no = '9'");
    msg->clear();
    pickBill(1);
    EXPECT_EQ(msg->texts(), QStringList{"Not Found."});
    EXPECT_EQ(msg->boxes.back().title, "Retail Sale");
    EXPECT_EQ(text("txtdoc_no"), "8");
}

// "Retail Sale New": F11 and Ctrl+B open the bill change on the bill in the boxes. "No" writes nothing
// and still closes the frame and empties the boxes; "Yes" moves every retail line of the bill to the new
// number, date and buyer and says so. The print keys hand the bill to the bill print screen, an
// estimate to the estimate screen.
TEST_F(FirstGeneration, RetailSaleNewChangesABillAndItsPrintKeysHandItOn)
{
    registerBillPrintScreens(); // the real print screens in place of the recorder
    const QDate day = QDate::currentDate();
    const QString today = Dates::toIso(day);
    for (const char *item : {"TENS", "THREES"})
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, vat_amt, "
             "net_amt, "
             "pack, SaleKind) VALUES ('5', ?, 'P', 'Cash', 'RAVI', ?, 1, 25, 25, 3, 28, '10', 'Retail')",
             {today, item});
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, vat_amt, net_amt, "
         "pack, SaleKind) VALUES ('6', ?, 'P', 'Estimate', 'RAVI', 'TENS', 1, 25, 25, 3, 28, '10', 'Retail')",
         {today});
    const QString shownDay = Dates::show(day);
    open("frmretailsale_new");
    const auto pick = [&](const QString &doc) {
        key(Qt::Key_F6);
        FlexGrid *list = f->FrameSearch->VsSearch;
        for (int r = 1; r < list->rows(); ++r)
            if (list->textMatrix(r, 1) == doc) return pickBill(r);
        FAIL() << "no bill " << doc.toStdString();
    };

    pick("5");
    key(Qt::Key_F5);
    Form33 *print = Form33::existing();
    ASSERT_TRUE(print && print->isVisible());
    EXPECT_EQ(print->Text1->text(), "5");
    EXPECT_EQ(print->MaskEdBox2->text(), shownDay);
    print->unload();
    settleScreens();
    pick("6");
    key(Qt::Key_P, Qt::ControlModifier);
    Frmestimate *estimate = Frmestimate::existing();
    ASSERT_TRUE(estimate && estimate->isVisible());
    EXPECT_EQ(estimate->Text1->text(), "6");
    EXPECT_FALSE(Form33::existing());
    estimate->unload();
    settleScreens();

    const QDate earlier = day.addDays(-1);
    const auto change = [&](int key1, Qt::KeyboardModifiers mods, Msg::Answer answer) {
        pick("5");
        key(key1, mods);
        ASSERT_TRUE(f->FrBillNo->isVisible());
        EXPECT_EQ(f->FrBillNo->TxtODoc_no->text(), "5");
        EXPECT_EQ(f->FrBillNo->TxtODt->text(), shownDay);
        EXPECT_EQ(f->FrBillNo->TxtChangePartyName->text(), "RAVI");
        f->FrBillNo->TxtNDoc_no->setText("15");
        f->FrBillNo->TxtNDt->setText(Dates::show(earlier));
        f->FrBillNo->TxtChangePartyName->setText("MEENA");
        msg->clear();
        msg->answer(answer);
        f->FrBillNo->Command7->click();
    };
    change(Qt::Key_F11, Qt::NoModifier, Msg::Answer::No);
    EXPECT_EQ(msg->texts(), QStringList{"Do you want to change bill no or bill date"});
    EXPECT_FALSE(f->FrBillNo->isVisible());
    EXPECT_EQ(text("txtdoc_no"), "");
    EXPECT_EQ(count("sale", "doc_no = '5' AND SaleKind = 'Retail'"), 2);

    change(Qt::Key_B, Qt::ControlModifier, Msg::Answer::Yes);
    EXPECT_EQ(msg->texts(), QStringList({"Do you want to change bill no or bill date", "Data changed."}));
    EXPECT_FALSE(f->FrBillNo->isVisible());
    EXPECT_EQ(text("txtdoc_no"), "");
    EXPECT_FALSE(f->txtqty->isEnabled());
    EXPECT_EQ(count("sale", "doc_no = '5'"), 0);
    EXPECT_EQ(count("sale", "doc_no = '15' AND dt = ? AND emp_id = 'MEENA' AND SaleKind = 'Retail'",
                    {Dates::toIso(earlier)}),
              2);
    EXPECT_EQ(count("sale", "doc_no = '1' AND SaleKind = 'Wholesale' AND emp_id = 'TRADER'"), 1);
}

// The oldest screen's salt list: F1 once a bill was started, the medicines whose salt, name or maker hold
// the typed text anywhere.
class OldestSaltList : public FirstGeneration
{
  protected:
    void SetUp() override
    {
        FirstGeneration::SetUp();
        exec("UPDATE item SET SaltName = 'PARACETAMOL' WHERE item_nm = 'TENS'");
        exec("UPDATE item SET Company = 'ACME LABS' WHERE item_nm = 'MIXTEN'");
        exec("UPDATE item SET Company = 'CURE 50% LTD' WHERE item_nm = 'STRIPS'");
        exec("INSERT INTO item (item_nm, pack, s_rate, MRP, vatpercentage, myitem, SaltName) "
             "VALUES ('D''COLD', '10', 20, 22, 5, 'N', 'CETIRIZINE_X')");
    }
    void TearDown() override
    {
        MdlKorvane::ItemFilter.clear();
        FirstGeneration::TearDown();
    }
    QStringList listed()
    {
        QStringList rows;
        for (int i = 0; i < f->DataList1->listCount(); ++i)
            rows << f->DataList1->listText(i);
        return rows;
    }
    void search(const QString &text)
    {
        key(Qt::Key_F1);
        ASSERT_TRUE(f->FrameSalt->isVisible());
        ASSERT_EQ(focused(), f->TxtSaltName);
        retype(text);
        if (text.isEmpty()) key(Qt::Key_Backspace);
    }
};

TEST_F(OldestSaltList, F1WaitsForTheFirstBillThenListsMatchesOfSaltNameOrMaker)
{
    // The shop's "my items" setting does not narrow this list.
    MdlKorvane::ItemFilter = "myitem";
    open("frmretailsale");
    ASSERT_EQ(child<QWidget>("FrameSalt"), f->FrameSalt);
    EXPECT_EQ(f->TxtSaltName->parentWidget(), f->FrameSalt);
    f->cmdsearch->setFocus();
    key(Qt::Key_F1);
    EXPECT_FALSE(f->FrameSalt->isVisible()) << "no bill started since the screen opened";

    key(Qt::Key_F2);
    struct Case {
        const char *typed;
        QStringList rows;
    };
    const Case cases[] = {
        {"ceta", {"TENS-10"}},     // salt
        {"acme", {"MIXTEN-1X10"}}, // maker
        {"REE", {"THREES-3"}},     // inside the name
        {"D'C", {"D'COLD-10"}},    // an apostrophe is plain text
        {"%", {"STRIPS-STRIP"}},   // wildcards are plain text too
        {"_", {"D'COLD-10"}},
        {"ZZZ", {}},
        // Emptying the box lists every medicine.
        {"", {"D'COLD-10", "MIXTEN-1X10", "STRIPS-STRIP", "TENS-10", "THREES-3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        search(c.typed);
        EXPECT_EQ(listed(), c.rows);
    }
    EXPECT_TRUE(msg->texts().isEmpty()) << msg->last().toStdString();
}

TEST_F(OldestSaltList, EnterOnAMatchPutsItOnTheOpenLineAndTheLineGoesOnToTheBatch)
{
    purchase("TENS", "T1", 5);
    open("frmretailsale");
    key(Qt::Key_F2);
    search("ceta");
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), f->DataList1);
    enter();
    EXPECT_FALSE(f->FrameSalt->isVisible());
    EXPECT_EQ(f->Dc3Item->text(), "TENS-10");
    EXPECT_EQ(focused(), f->TxtBatchNo_Mannual);
    // The medicine's prices, pack, tax and batches are on the line.
    EXPECT_EQ(text("txtrate"), "25");
    EXPECT_EQ(text("txtpurchrate"), "20");
    EXPECT_EQ(text("TxtMrp"), "30");
    EXPECT_EQ(text("txtpack"), "10");
    EXPECT_EQ(text("TxtVat_Per"), "5");
    EXPECT_EQ(f->DcBatchNo->listCount(), 1);

    enter();
    ASSERT_EQ(focused(), f->DcBatchNo);
    enterChoosingBatch();
    if (focused() == f->TxtExpiryDate) enter();
    ASSERT_EQ(focused(), f->txtqty);
    type("2");
    enter();
    enter();
    enter();
    ASSERT_EQ(focused(), f->txtrate);
    enter();
    answerMore("N");
    // Two packs of ten of the batch chosen, stored as the tablets they take off the stock.
    EXPECT_EQ(scalar("SELECT item_nm || ' ' || qty || ' ' || batch_no FROM sale WHERE SaleKind = 'Retail'")
                  .toString(),
              "TENS 20 T1");
}

TEST_F(OldestSaltList, APickWithTheLineClosedOnlyChoosesTheMedicineAndXCloses)
{
    open("frmretailsale");
    key(Qt::Key_F2);
    key(Qt::Key_F4);
    ASSERT_FALSE(f->TxtBatchNo_Mannual->isEnabled());
    f->cmdsearch->setFocus();
    search("REE");
    DataList *list = f->DataList1;
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(f->FrameSalt->isVisible());
    EXPECT_EQ(f->Dc3Item->text(), "THREES-3");
    EXPECT_EQ(text("txtrate"), "") << "the medicine's prices wait for the line to open";

    search("TENS");
    QTest::mouseClick(child<QPushButton>("Command5"), Qt::LeftButton);
    EXPECT_FALSE(f->FrameSalt->isVisible());
    EXPECT_EQ(f->Dc3Item->text(), "THREES-3");
}

// F2 clears the bill: the batch typed by hand stays on the oldest screen and both second-generation
// screens, and only "Retail Sale New" empties it; only the oldest screen leaves the lines grid showing
// the bill before (until the bill type is left, which fills it for the new bill).
TEST_F(LegacySale, NewBillKeyClearsWhatEachScreenClears)
{
    struct Case {
        const char *screen;
        bool batchKept, gridKept;
    };
    const Case cases[] = {{"frmretailsale", true, true},
                          {"frmretailsale_new", false, false},
                          {"frmretailsale_1Previous", true, false},
                          {"FrmRetailsale_1Previous_1", true, false}};
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, batch_no, qty, rate, amt, net_amt, "
         "pack, SaleKind) VALUES ('7', ?, 'P', 'Cash', 'RAVI', 'TENS', 'B7', 2, 5, 10, 10, '10', 'Retail')",
         {Dates::toIso(QDate::currentDate())});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        open(c.screen);
        key(Qt::Key_F2);
        f->TxtBatchNo_Mannual->setFocus();
        type("B9");
        key(Qt::Key_F6);
        pickBill(1);
        ASSERT_EQ(text("txtdoc_no"), "7");
        ASSERT_EQ(f->VsFlex->keyOf(1), scalar("SELECT AutoNo FROM sale WHERE doc_no = '7'").toLongLong());
        ASSERT_EQ(text("TxtBatchNo_Mannual"), "B7") << "a bill opened shows its line's batch";
        key(Qt::Key_F2);
        EXPECT_EQ(text("txtqty"), "");
        EXPECT_EQ(f->Dc3Item->text(), "");
        EXPECT_EQ(text("TxtBatchNo_Mannual"), c.batchKept ? "B7" : "");
        EXPECT_EQ(f->VsFlex->keyOf(1) > 0, c.gridKept);
        EXPECT_NE(text("txtdoc_no"), "7");
        closeScreen();
    }
}

// "Retail Sale New": Enter in the date box checks it once and goes on to the payment kind; a date that
// is no date is said so, stays to be mended (the box open) and stops the save.
TEST_F(FirstGeneration, RetailSaleNewDateBoxMovesOnAfterSayingItIsNoDate)
{
    open("frmretailsale_new");
    key(Qt::Key_F2);
    ASSERT_EQ(focused(), f->Txtdt);
    retype("31/02/2020");
    msg->clear();
    enter();
    EXPECT_EQ(msg->texts(), QStringList{"Invalid Input."});
    EXPECT_EQ(focused(), f->List1);
    EXPECT_TRUE(f->Txtdt->isEnabled());
    EXPECT_EQ(f->Txtdt->text(), "31/02/2020");

    f->Txtdt->setFocus();
    retype("15/06/2026");
    msg->clear();
    enter();
    EXPECT_TRUE(msg->texts().isEmpty());
    EXPECT_EQ(focused(), f->List1);
    EXPECT_FALSE(f->Txtdt->isEnabled());
}

// F7 on a line picked in the grid deletes it and takes it out of the boxes, edit state and all, on every
// earlier screen: a save straight after stores nothing, neither the deleted line again nor its values
// over the line left.
TEST_F(LegacySale, ADeletedLineLeavesTheBoxesSoNoSaveStoresItAgain)
{
    const QString today = Dates::toIso(QDate::currentDate());
    for (const char *screen :
         {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous", "FrmRetailsale_1Previous_1"}) {
        SCOPED_TRACE(screen);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        for (const auto &[item, qty] : {std::pair{"TENS", 2}, std::pair{"THREES", 3}})
            exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, batch_no, qty, rate, amt, "
                 "net_amt, pack, SaleKind) VALUES ('7', ?, 'P', 'Cash', 'RAVI', ?, 'B7', ?, 5, 10, 10, '10', "
                 "'Retail')",
                 {today, item, qty});
        open(screen);
        key(Qt::Key_F6);
        pickBill(1);
        clickLine(1);
        const qint64 picked = f->VsFlex->keyOf(1);
        ASSERT_GT(picked, 0);
        ASSERT_NE(text("txtqty"), "");
        key(Qt::Key_F7);
        ASSERT_EQ(count("sale", "AutoNo = ?", {picked}), 0);
        EXPECT_EQ(text("txtqty"), "");
        EXPECT_EQ(text("txtrate"), "");
        EXPECT_EQ(f->Dc3Item->text(), "");
        EXPECT_EQ(MdlKorvane::EditMode, "");
        key(Qt::Key_F3);
        EXPECT_EQ(count("sale", "doc_no = '7' AND SaleKind = 'Retail'"), 1);
        EXPECT_EQ(count("sale", "doc_no = '7' AND SaleKind = 'Retail' AND qty IN (2, 3) AND rate = 5"), 1);
        closeScreen();
    }
}
