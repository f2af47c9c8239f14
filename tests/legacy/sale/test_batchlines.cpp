#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"

#include "billing/batchcheck.h"
#include "billing/billarithmetic.h"
#include "billing/pickedline.h"
#include "billing/stockmovements.h"
#include "platform/ui/maskedbox.h"

// A line's batch on the four earlier retail screens: a clicked line gives way to another batch of its
// medicine only when the operator says so, a typed batch the shop holds brings its own figures and is
// stored as the shop spells it, a line carries its batch's MRP, a return takes any batch bought, F3
// stores the line the rate box would have worked out, a line's quantity changed after its figures showed
// is stored at that quantity's figures, and a clicked line saved untouched keeps its own. The shop's
// medicines carry no tax unless a test gives them one, so a rate is the batch's price itself.
class BatchLines : public LegacySale
{
  protected:
    static constexpr const char *screens[] = {"frmretailsale", "frmretailsale_new", "frmretailsale_1Previous",
                                              "FrmRetailsale_1Previous_1"};
    void SetUp() override
    {
        LegacySale::SetUp();
        for (const char *item : {"PARAMOL", "NIMUCET", "GASTRO", "FEBUXO 40", "DOLO 650"})
            exec("INSERT INTO item (item_nm, pack, s_rate, p_rate, MRP, vat_per, vatpercentage) "
                 "VALUES (?, '10', 123.45, 100, 123.45, 0, 0)",
                 {item});
        bought("PARAMOL", "PM1", 10, 20, QVariant());
        bought("NIMUCET", "N1", 10, 40, 38);
        bought("NIMUCET", "N2", 10, 45, QVariant());
        bought("GASTRO", "G1", 10, 50, QVariant());
    }
    void bought(const QString &item, const QString &batch, double packs, double mrp, const QVariant &saleRate,
                const QString &expiry = "2028-09-30")
    {
        exec("INSERT INTO purch (doc_no, item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, "
             "EntryType) "
             "VALUES ('PB1', ?, ?, ?, '10', ?, ?, ?, '2026-04-02', 'P')",
             {item, batch, packs, mrp, saleRate, expiry});
    }
    void setup(const char *code, const char *choice)
    {
        exec("DELETE FROM Setup WHERE Code = ?", {QString(code)});
        exec("INSERT INTO Setup (Code, Choice) VALUES (?, ?)", {QString(code), QString(choice)});
    }
    // The screen opened afresh, for the kind of bill the menu asks, with no retail line stored.
    void fresh(const char *screen, const QString &mode = "P")
    {
        closeScreen();
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        msg->clear();
        open(screen, mode);
    }
    // A medicine found for the line in the box the screen finds it with, by Enter on to the batch box.
    void toBatchBox(const QString &item)
    {
        const bool oldest = f->objectName() == "frmretailsale";
        (oldest ? static_cast<QWidget *>(f->Dc3Item) : f->TxtSaltName)->setFocus();
        retype(oldest ? item + "-10" : item);
        enter();
        if (!oldest) enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
    }
    // From the batch box, the list's row of `batch` chosen with Down and taken with Enter, on to the
    // quantity.
    void chooseBatch(const QString &batch)
    {
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        for (int i = 0; i <= f->DcBatchNo->listCount() && !chosen(batch); ++i)
            key(Qt::Key_Down);
        ASSERT_TRUE(chosen(batch)) << f->DcBatchNo->text().toStdString();
        enter();
        ASSERT_EQ(focused(), f->txtqty);
    }
    bool chosen(const QString &batch)
    {
        const int row = f->DcBatchNo->selectedRow();
        return row >= 0 && f->DcBatchNo->listBound(row) == batch;
    }
    // A line of `item` from `batch`, `qty` of it, up to where the screen asks More / Save.
    void line(const QString &item, const QString &batch, const QString &qty)
    {
        toBatchBox(item);
        chooseBatch(batch);
        retype(qty);
        enterToMoreSave();
    }
    void enterToMoreSave()
    {
        for (int i = 0; i < 4 && !f->FrameSave->isVisible(); ++i)
            enter();
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
    }
    void answer(const QString &more)
    {
        ASSERT_EQ(focused(), f->FrameSave->TxtMore);
        key(Qt::Key_Backspace);
        type(more);
        enter();
    }
    int rowOf(qint64 autoNo)
    {
        for (int r = 1; r < f->VsFlex->rows(); ++r)
            if (f->VsFlex->keyOf(r) == autoNo) return r;
        return -1;
    }
    QString stored(const QString &columns, const QString &where = "1")
    {
        return scalar(QString("SELECT %1 FROM sale WHERE SaleKind = 'Retail' AND %2 ORDER BY AutoNo")
                          .arg(columns, where))
            .toString();
    }
};

// Bill 5 live on the screen: PARAMOL PM1 2, NIMUCET N1 1, GASTRO G1 5. The NIMUCET line clicked and its
// next strips taken from N2: the save asks, No (the answer of Enter) adds the N2 line and keeps the N1
// one, Yes puts N2 in its place.
TEST_F(BatchLines, AClickedLineGivesWayToAnotherBatchOfItsMedicineOnlyWhenTheOperatorSaysSo)
{
    for (const char *screen : screens)
        for (const Msg::Answer a : {Msg::Answer::No, Msg::Answer::Yes}) {
            const bool yes = a == Msg::Answer::Yes;
            SCOPED_TRACE(std::string(screen) + (yes ? " Yes" : " No"));
            fresh(screen);
            headerToDiscount();
            enter();
            line("PARAMOL", "PM1", "2");
            answer("Y");
            line("NIMUCET", "N1", "1");
            answer("Y");
            line("GASTRO", "G1", "5");
            answer("Y");
            ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 3) << msg->texts().join("|").toStdString();
            const qint64 n1 = scalar("SELECT AutoNo FROM sale WHERE batch_no = 'N1'").toLongLong();
            const QString n1Line = stored("qty || ' ' || rate || ' ' || amt", "batch_no = 'N1'");
            const QVariant n1Stock = StockMovements::ofBatch("NIMUCET", "N1");

            clickLine(rowOf(n1));
            ASSERT_EQ(text("TxtBatchNo_Mannual"), "N1");
            toBatchBox("NIMUCET");
            chooseBatch("N2");
            EXPECT_EQ(text("TxtMrp"), "45");
            retype("3");
            enterToMoreSave();
            msg->clear();
            if (yes) msg->answer(a);
            answer("N");
            ASSERT_FALSE(msg->texts().isEmpty());
            EXPECT_EQ(msg->texts().first(),
                      PickedLine::questionText("NIMUCET (batch N1)", "NIMUCET (batch N2)"));
            EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND batch_no = 'N2' AND qty = 3"), 1);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND batch_no = 'N1'"), yes ? 0 : 1);
            EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), yes ? 3 : 4);
            if (!yes) {
                EXPECT_EQ(stored("qty || ' ' || rate || ' ' || amt", "batch_no = 'N1'"), n1Line);
                EXPECT_EQ(StockMovements::ofBatch("NIMUCET", "N1"), n1Stock);
            }
        }
}

// Bill 5 live: PARAMOL PM1 2 and NIMUCET N1 5. The NIMUCET line clicked and taken up with F8 (Edit), N2
// chosen in its batch list and 3 typed over the quantity the box shows, every question left to Enter: N2 3
// takes N1's place with no question, and N1 has its strips back. F8 on the N2 line then and another
// medicine, GASTRO, with 2 typed: the save asks, and Enter (Yes) puts GASTRO 2 in its place.
TEST_F(BatchLines, ALineTakenUpWithEditIsTheLineTheSaveReplaces)
{
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        fresh(screen);
        headerToDiscount();
        enter();
        line("PARAMOL", "PM1", "2");
        answer("Y");
        line("NIMUCET", "N1", "5");
        answer("Y");
        ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 2) << msg->texts().join("|").toStdString();
        const qint64 n1 = scalar("SELECT AutoNo FROM sale WHERE batch_no = 'N1'").toLongLong();
        const QVariant n1Stock = StockMovements::ofBatch("NIMUCET", "N1");

        clickLine(rowOf(n1));
        key(Qt::Key_F8);
        toBatchBox("NIMUCET");
        chooseBatch("N2");
        ASSERT_FALSE(text("txtqty").isEmpty());
        type("3");
        EXPECT_EQ(text("txtqty"), "3");
        enterToMoreSave();
        msg->clear();
        answer("Y");
        EXPECT_FALSE(msg->saw(PickedLine::questionText("NIMUCET (batch N1)", "NIMUCET (batch N2)")));
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND batch_no = 'N2' AND qty = 3"), 1);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'NIMUCET'"), 1);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND batch_no = 'N1'"), 0);
        EXPECT_EQ(StockMovements::ofBatch("NIMUCET", "N1").toDouble(), 100);
        EXPECT_NE(StockMovements::ofBatch("NIMUCET", "N1"), n1Stock);

        const qint64 n2 = scalar("SELECT AutoNo FROM sale WHERE batch_no = 'N2'").toLongLong();
        clickLine(rowOf(n2));
        key(Qt::Key_F8);
        toBatchBox("GASTRO");
        chooseBatch("G1");
        type("2");
        EXPECT_EQ(text("txtqty"), "2");
        enterToMoreSave();
        msg->clear();
        answer("N");
        ASSERT_FALSE(msg->texts().isEmpty());
        EXPECT_EQ(msg->texts().first(), PickedLine::questionText("NIMUCET", "GASTRO"));
        EXPECT_EQ(msg->boxes.front().buttons, Msg::Buttons::YesNo);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'GASTRO' AND qty = 2"), 1);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail' AND item_nm = 'NIMUCET'"), 0);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 2);
    }
}

// Batches typed by hand (setup BNMS = Y): FK1, bought at an MRP of 120 to expire 30/09/2028, brings its
// MRP, price and expiry over the master's 123.45, and is stored as the shop spells it, whatever letters
// were typed; a batch the shop never bought leaves the master's figures.
TEST_F(BatchLines, ATypedBatchTheShopHoldsBringsItsOwnFiguresAndSpelling)
{
    setup("BNMS", "Y");
    bought("FEBUXO 40", "FK1", 10, 120, QVariant());
    // typed null: the batch the box shows from the medicine's last sale (FK1 at 110), left as it is.
    const struct Case {
        const char *typed, *stored, *mrp, *rate;
        bool held;
    } cases[] = {{"FK1", "FK1", "120", "120", true},
                 {"fk1", "FK1", "120", "120", true},
                 {"ZZ9", "ZZ9", "123.45", "123.45", false},
                 {nullptr, "FK1", "120", "120", true}};
    for (const char *screen : screens)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(screen) + " " + (c.typed ? c.typed : "last sale"));
            fresh(screen);
            if (!c.typed)
                exec(
                    "INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, batch_no, expiry_dt, qty, rate, "
                    "pack, SaleKind) VALUES ('9', '2026-04-03', 'P', 'Cash', 'FEBUXO 40', 'FK1', "
                    "'2027-01-31', "
                    "1, 110, '10', 'Retail')");
            headerToDiscount();
            enter();
            toBatchBox("FEBUXO 40");
            if (c.typed) retype(c.typed);
            enter();
            ASSERT_EQ(focused(), f->DcBatchNo);
            enter();
            for (QWidget *expiry :
                 {static_cast<QWidget *>(f->TxtExpiryDate), static_cast<QWidget *>(f->TxtExpMthYear)})
                if (expiry && focused() == expiry) enter();
            ASSERT_EQ(focused(), f->txtqty);
            EXPECT_EQ(text("TxtBatchNo_Mannual"), c.stored);
            EXPECT_EQ(text("TxtMrp"), c.mrp);
            EXPECT_EQ(text("txtrate"), c.rate);
            if (c.held) EXPECT_EQ(text("TxtExpiryDate"), "30/09/2028");
            retype("1");
            enterToMoreSave();
            key(Qt::Key_Escape);
            EXPECT_FALSE(msg->saw("Rate can't be more than the MRP of the batch (120.00)."))
                << msg->texts().join("|").toStdString();
            const QString line = "doc_no <> '9'";
            EXPECT_EQ(stored("batch_no || ' ' || printf('%g', rate)", line), QString(c.stored) + " " + c.rate)
                << msg->texts().join("|").toStdString();
            if (c.held) EXPECT_EQ(stored("expiry_dt", line), "2028-09-30");
            if (f->variant().storesMrp) EXPECT_EQ(stored("printf('%g', MRP)", line), c.mrp);
        }
}

// NIMUCET, batch N1 (MRP 40, sale rate 38): the MRP box shows 40; 50 typed over it is refused, naming
// the batch's MRP, by Enter and by F3 alike, the focus back in the MRP box and nothing stored; the line
// is stored at its batch's MRP.
TEST_F(BatchLines, ALineCarriesItsBatchsMrp)
{
    const QString refusal = "MRP can't be more than the MRP of the batch (40.00).";
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        fresh(screen);
        headerToDiscount();
        enter();
        toBatchBox("NIMUCET");
        chooseBatch("N1");
        retype("2");
        enter();
        if (f->FrameSave->isVisible()) QTest::mouseClick(f->FrameSave->Command3, Qt::LeftButton);
        QTest::mouseClick(f->TxtMrp, Qt::LeftButton);
        ASSERT_EQ(focused(), f->TxtMrp);
        EXPECT_EQ(text("TxtMrp"), "40");
        retype("50");
        msg->clear();
        enter();
        EXPECT_EQ(msg->texts(), QStringList{refusal});
        EXPECT_EQ(focused(), f->TxtMrp);
        key(Qt::Key_F3);
        EXPECT_EQ(msg->last(), refusal);
        EXPECT_EQ(focused(), f->TxtMrp);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 0);

        retype("40");
        f->txtrate->setFocus();
        enterToMoreSave();
        key(Qt::Key_Escape);
        EXPECT_EQ(stored("batch_no || ' ' || printf('%g', rate)"), "N1 38")
            << msg->texts().join("|").toStdString();
        if (f->variant().storesMrp) EXPECT_EQ(stored("printf('%g', MRP)"), "40");
    }
}

// A return (the screens opened for returns) takes the batch the goods came in as: D1, bought and sold
// out, and X12, the twelfth batch bought, past the batches any return list shows. It is stored as the
// shop spells it, with its expiry, and its stock goes up.
TEST_F(BatchLines, AReturnTakesAnyBatchBoughtThoughSoldOut)
{
    bought("DOLO 650", "D1", 10, 30, QVariant(), "2028-01-31");
    for (int b = 2; b <= 11; ++b)
        bought("DOLO 650", QString("B%1").arg(b, 2, 10, QChar('0')), 1, 30, QVariant(), "2029-06-30");
    bought("DOLO 650", "X12", 1, 30, QVariant(), "2029-06-30");
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, batch_no, qty, pack, SaleKind) "
         "VALUES ('9', '2026-04-03', 'P', 'Cash', 'DOLO 650', 'D1', 100, '10', 'Retail')");
    const struct Case {
        const char *typed, *stored, *expiry;
    } cases[] = {{"d1", "D1", "2028-01-31"}, {"x12", "X12", "2029-06-30"}};
    for (const char *screen : screens)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(screen) + " " + c.typed);
            closeScreen();
            exec("DELETE FROM sale WHERE SaleKind = 'Retail' AND EntryType = 'R'");
            msg->clear();
            open(screen, "R");
            headerToDiscount();
            enter();
            toBatchBox("DOLO 650");
            retype(c.typed);
            enter();
            ASSERT_EQ(focused(), f->DcBatchNo);
            enter();
            ASSERT_EQ(focused(), f->txtqty) << msg->texts().join("|").toStdString();
            retype("2");
            enterToMoreSave();
            const double before = StockMovements::ofBatch("DOLO 650", c.stored).toDouble();
            key(Qt::Key_Escape);
            EXPECT_FALSE(msg->saw(BatchCheck::unknownText(c.typed))) << msg->texts().join("|").toStdString();
            EXPECT_EQ(stored("batch_no || ' ' || expiry_dt || ' ' || EntryType", "EntryType = 'R'"),
                      QString("%1 %2 R").arg(c.stored, c.expiry))
                << msg->texts().join("|").toStdString();
            EXPECT_GT(StockMovements::ofBatch("DOLO 650", c.stored).toDouble(), before);
        }
}

// The oldest screen's return list, the batches in stock there, adds the batches bought and sold out.
TEST_F(BatchLines, TheOldestScreensReturnListAddsTheBatchesSoldOut)
{
    bought("DOLO 650", "D1", 10, 30, QVariant());
    bought("DOLO 650", "D2", 10, 30, QVariant());
    exec("INSERT INTO sale (doc_no, dt, EntryType, type, item_nm, batch_no, qty, pack, SaleKind) "
         "VALUES ('9', '2026-04-03', 'P', 'Cash', 'DOLO 650', 'D1', 100, '10', 'Retail')");
    for (const char *mode : {"P", "R"}) {
        SCOPED_TRACE(mode);
        closeScreen();
        open("frmretailsale", mode);
        headerToDiscount();
        enter();
        toBatchBox("DOLO 650");
        QStringList listed;
        for (int r = 0; r < f->DcBatchNo->listCount(); ++r)
            listed << f->DcBatchNo->listBound(r);
        listed.sort();
        EXPECT_EQ(listed, QString(mode) == "R" ? QStringList({"D1", "D2"}) : QStringList{"D2"});
    }
}

// Retail Sale New without GST billing (setup GSTRETB = N) charges the rate itself: TENS (12 %) from
// batch T1 (MRP 33.60), one tablet, is stored by F3 from the quantity box as by Enter through the rate
// box, at 33.60 with no tax, never refused as a rate with tax above the MRP.
TEST_F(BatchLines, RetailSaleNewWithoutGstBillingHoldsTheRateItselfToTheMrp)
{
    setup("GSTRETB", "N");
    exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, expiry_dt, dt, EntryType) "
         "VALUES ('TENS', 'T1', 10, '10', 33.6, '2027-05-28', '2025-01-01', 'P')");
    for (const bool f3 : {true, false}) {
        SCOPED_TRACE(f3 ? "F3 from the quantity box" : "Enter through the rate box");
        fresh("frmretailsale_new");
        headerToDiscount();
        enter();
        toBatchBox("TENS");
        chooseBatch("T1");
        retype("1");
        if (f3) {
            key(Qt::Key_F3);
        } else {
            enterToMoreSave();
            key(Qt::Key_Escape);
        }
        EXPECT_EQ(msg->texts(), QStringList{"Entry Saved."});
        EXPECT_EQ(stored("batch_no || printf(' %g %g %g %g', rate, vat_per, amt, net_amt)"),
                  "T1 33.6 0 3.36 3.36");
    }
}

// F3 straight from the quantity box, before the line was worked out, stores the line the rate box would
// have: its amount, tax and net, not a line of nothing.
TEST_F(BatchLines, F3FromTheQuantityBoxStoresTheLineWorkedOut)
{
    const QString figures = "qty || ' ' || rate || ' ' || amt || ' ' || vat_amt || ' ' || net_amt";
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        QString byEnter;
        for (const bool f3 : {false, true}) {
            fresh(screen);
            headerToDiscount();
            enter();
            toBatchBox("NIMUCET");
            chooseBatch("N1");
            retype("2");
            if (f3) {
                key(Qt::Key_F3);
            } else {
                enterToMoreSave();
                key(Qt::Key_Escape);
            }
            ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
            if (!f3) byEnter = stored(figures);
        }
        EXPECT_GT(scalar("SELECT net_amt FROM sale WHERE SaleKind = 'Retail'").toDouble(), 0);
        EXPECT_EQ(stored(figures), byEnter);
    }
}

// NIMUCET N1 (sale rate 38, here with 12 % tax) at 10 % discount: a line of 2 worked out up to the More /
// Save box, then the operator clicks back into Qty and types 3. Whether F3 saves it, the box still open
// is answered More, or Enter goes through the line again to More, the stored line is 3 (3 strips are
// stored as their 30 tablets) at the amount, discount, tax and net of 3, as a line of 3 typed straight
// away is, and the bill's total is that line's net. Nothing is asked twice on the way.
TEST_F(BatchLines, TheLineStoredIsTheQuantityTheQtyBoxShowsWhenTheSaveRuns)
{
    exec("UPDATE item SET vat_per = 12, vatpercentage = 12 WHERE item_nm = 'NIMUCET'");
    const QString figures = "printf('%g %g %g %g %g %g', qty, rate, amt, disc_amt, vat_amt, net_amt)";
    enum class Route { F3, OpenBoxMore, EnterAgainMore };
    const std::pair<Route, const char *> routes[] = {{Route::F3, "F3"},
                                                     {Route::OpenBoxMore, "the open box answered More"},
                                                     {Route::EnterAgainMore, "Enter through again, More"}};
    // Up to the line's quantity box, the bill's discount 10 %.
    auto toQuantity = [this] {
        headerToDiscount();
        retype("10");
        enter();
        toBatchBox("NIMUCET");
        chooseBatch("N1");
    };
    for (const char *screen : screens) {
        // The line of 3 typed straight away, and what it is stored at.
        fresh(screen);
        toQuantity();
        retype("3");
        enterToMoreSave();
        key(Qt::Key_Escape);
        ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
        const QString ofThree = stored(figures);
        const double units = f->variant().unit == LegacySaleVariant::Unit::AlwaysLoose ? 3 : 30;
        EXPECT_DOUBLE_EQ(scalar("SELECT qty FROM sale WHERE SaleKind = 'Retail'").toDouble(), units);
        EXPECT_NEAR(scalar("SELECT amt - rate * qty / 10 FROM sale WHERE SaleKind = 'Retail'").toDouble(), 0,
                    0.005);

        for (const auto &[route, name] : routes) {
            SCOPED_TRACE(std::string(screen) + ", " + name);
            fresh(screen);
            toQuantity();
            retype("2");
            enterToMoreSave();
            ASSERT_FALSE(f->txtamt->text().isEmpty());
            ASSERT_EQ(focused(), f->FrameSave->TxtMore);

            QTest::mouseClick(f->txtqty, Qt::LeftButton);
            ASSERT_EQ(focused(), f->txtqty);
            retype("3");
            msg->clear();
            switch (route) {
            case Route::F3:
                key(Qt::Key_F3);
                EXPECT_EQ(msg->texts(), QStringList{"Entry Saved."});
                break;
            case Route::OpenBoxMore:
                QTest::mouseClick(f->FrameSave->TxtMore, Qt::LeftButton);
                ASSERT_EQ(focused(), f->FrameSave->TxtMore);
                answer("Y");
                EXPECT_EQ(msg->texts(), QStringList{});
                break;
            case Route::EnterAgainMore:
                for (int i = 0; i < 4 && focused() != f->FrameSave->TxtMore; ++i)
                    enter();
                answer("Y");
                EXPECT_EQ(msg->texts(), QStringList{});
                break;
            }
            ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
            EXPECT_EQ(stored(figures).toStdString(), ofThree.toStdString());
            if (route != Route::F3) {
                // The bill stays open for its next line, its total the stored line's net.
                EXPECT_FALSE(f->FrameSave->isVisible());
                EXPECT_EQ(focused(), f->variant().lineFromItemList ? static_cast<QWidget *>(f->Dc3Item)
                                                                   : f->TxtSaltName);
                EXPECT_EQ(f->TxtGBillAmount->text(),
                          BillArithmetic::boxText(
                              scalar("SELECT net_amt FROM sale WHERE SaleKind = 'Retail'").toDouble()));
            }
        }
    }
}

// One of MIXTEN (pack 1X10) sold, the line clicked in the grid and saved by F3 untouched: it keeps the
// quantity and figures it was stored with, though the boxes now show it in loose units (a strip as its
// ten tablets), which the screens selling strips price by the pack's leading number.
TEST_F(BatchLines, AClickedLineSavedUntouchedKeepsItsFigures)
{
    purchase("MIXTEN", "M1", 10);
    const QString figures = "printf('%g %g %g %g %g %g', qty, rate, amt, disc_amt, vat_amt, net_amt)";
    for (const char *screen : screens) {
        SCOPED_TRACE(screen);
        fresh(screen);
        headerToDiscount();
        enter();
        if (f->objectName() == "frmretailsale") {
            // The oldest screen finds the medicine by its name and pack.
            f->Dc3Item->setFocus();
            retype("MIXTEN-1X10");
            enter();
        } else {
            toBatchBox("MIXTEN");
        }
        chooseBatch("M1");
        retype("1");
        enterToMoreSave();
        answer("Y");
        ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
        const QString asSold = stored(figures);

        clickLine(1);
        ASSERT_EQ(text("TxtBatchNo_Mannual"), "M1");
        key(Qt::Key_F3);
        EXPECT_EQ(count("sale", "SaleKind = 'Retail'"), 1);
        EXPECT_EQ(stored(figures).toStdString(), asSold.toStdString())
            << msg->texts().join("|").toStdString();
    }
}
