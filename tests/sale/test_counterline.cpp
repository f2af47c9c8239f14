// The line in the counter's boxes as a busy shop keys it: the next strip of another batch after a clicked
// line, a quantity corrected after the stock question, a batch typed by hand, a line's MRP and a return's
// batches. Every bill is keyed on the counter, finished and printed on the real cash memo.
#include "support/korvanetest.h"

#include "billing/batchcheck.h"
#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "billing/pickedline.h"
#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportpage.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/formbase.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "sale/billprintscreens.h"
#include "sale/frmretailsale_1.h"
#include "sale/retailsaleconfig.h"
#include "sale/salescreens.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace
{
using Msg::Answer;

// The shop: five medicines, strips of 10 and a tube, each batch bought with its own MRP, sale rate and
// expiry (12 % GST, inside the price).
class CounterLine : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        MdlKorvane::LoginRole = "Admin";
        MdlKorvane::RestrictSaleQty = "N";
        exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'GSTRETB'");
        exec("INSERT INTO compmaster (compname) VALUES ('Shree Medicals')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per) VALUES "
             "('PARAMOL', '10', 10, 15, 15, 12), ('NIMUCET', '10', 30, 45, 45, 12), "
             "('GASTRO', '10', 50, 65, 65, 12), ('DERMIX', '1', 40, 60, 60, 12), "
             "('FEBUXO 40', '1X10', 50, 123.45, 123.45, 12), ('ORS', '1', 15, 20, 20, 12)");
        purchase("PARAMOL", "PM1", 10, "10", 15, 14.50, "2027-08-28");
        purchase("NIMUCET", "N1", 5, "10", 40, 38, "2027-03-28");
        purchase("NIMUCET", "N2", 5, "10", 45, 45, "2027-09-28");
        purchase("GASTRO", "G1", 5, "10", 65, 61.54, "2028-01-28");
        purchase("DERMIX", "DX1", 8, "1", 60, 60, "2027-11-28");
        purchase("FEBUXO 40", "FK1", 10, "1X10", 120, 120, "2030-06-28");
        Screens::clear();
        registerSaleScreens();
        registerBillPrintScreens();
        Screens::add("frmitemNew", [](const OpenArgs &) {});
        Screens::add("frmemp", [](const OpenArgs &) {});
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Screens::clear();
        KorvaneTest::TearDown();
    }
    void purchase(const QString &item, const QString &batch, double packs, const QString &pack, double mrp,
                  double saleRate, const QString &expiry)
    {
        exec("INSERT INTO purch (doc_no, item_nm, batch_no, qty, pack, MRP, salerate, expiry_dt, dt, "
             "EntryType) VALUES ('K-1', ?, ?, ?, ?, ?, ?, ?, '2025-01-10', 'P')",
             {item, batch, packs, pack, mrp, saleRate, expiry});
    }

    frmretailsale_1 *open(const QString &mode, const QString &caption)
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MdlKorvane::EntryMode = mode;
        Screens::open("frmretailsale_1", OpenArgs{caption});
        f = frmretailsale_1::existing();
        activate(f);
        return f;
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(focused(), Qt::Key(k), m);
    }
    static void enter() { key(Qt::Key_Return); }
    static void type(const QString &text) { QTest::keyClicks(focused(), text); }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A box clicked and its figure typed over.
    void retype(QLineEdit *box, const QString &text)
    {
        click(box);
        ASSERT_EQ(focused(), box);
        box->selectAll();
        type(text);
    }
    // F2, then the header walked with Enter: date, type, no doctor, the buyer; the focus in the search box.
    void startBill()
    {
        key(Qt::Key_F2);
        ASSERT_EQ(focused(), f->Txtdt);
        enter();
        enter();
        ASSERT_EQ(focused(), f->DcDoctor);
        enter();
        ASSERT_EQ(focused(), f->Dc1Party);
        type("ANIL SHETTY");
        enter();
        ASSERT_EQ(focused(), f->TxtBarCode);
        enter();
        ASSERT_EQ(focused(), f->TxtSaltName);
    }
    // From the search box to the quantity box: the medicine, no discount, the batch chosen in its list.
    void toQuantity(const QString &item, const QString &batch)
    {
        ASSERT_EQ(focused(), f->TxtSaltName);
        type(item);
        enter();
        ASSERT_EQ(focused(), f->Dc3Item);
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        int row = -1;
        for (int r = 0; r < f->DcBatchNo->listCount(); ++r)
            if (f->DcBatchNo->listBound(r) == batch) row = r;
        ASSERT_GE(row, 0) << batch.toStdString();
        f->DcBatchNo->setSelectedRow(row);
        enter();
        ASSERT_EQ(focused(), f->txtqty);
    }
    // One line up to the More / Save box, which is left open.
    void keyLine(const QString &item, const QString &batch, const QString &qty)
    {
        toQuantity(item, batch);
        type(qty);
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
    }
    // A click on the grid's row of a stored line.
    void clickLine(qint64 autoNo)
    {
        for (int r = 1; r < f->VsFlex->rows(); ++r)
            if (f->VsFlex->keyOf(r) == autoNo) {
                QTest::mouseClick(
                    f->VsFlex->viewport(), Qt::LeftButton, {},
                    f->VsFlex->visualItemRect(f->VsFlex->item(r - 1, RetailSaleConfig::ColItem)).center());
                return;
            }
        FAIL() << "no grid row for line " << autoNo;
    }
    // F6, then a double click on the bill's row of the search list.
    void takeUp(const QString &docNo)
    {
        key(Qt::Key_F6);
        QApplication::processEvents();
        FlexGrid *g = f->FrameSearch->VsSearch;
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, 1) == docNo) {
                const QPoint at = g->visualItemRect(g->item(r - 1, 1)).center();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        FAIL() << "bill " << docNo.toStdString() << " not listed";
    }
    // From the batch box into the batch list, its pop-up opened and `downs` rows gone down in it, the row
    // there taken with Enter.
    void chooseInBatchList(int downs)
    {
        enter();
        ASSERT_EQ(focused(), f->DcBatchNo);
        key(Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        ASSERT_TRUE(f->DcBatchNo->view()->isVisible());
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(f->DcBatchNo->view(), Qt::Key_Down);
        QTest::keyClick(f->DcBatchNo->view(), Qt::Key_Return);
        QApplication::processEvents();
    }
    qint64 lineOf(const QString &item, const QString &batch)
    {
        return scalar("SELECT AutoNo FROM sale WHERE item_nm = ? AND batch_no = ?", {item, batch})
            .toLongLong();
    }
    // The texts a field of the last printed memo's lines shows.
    QStringList printed(const QString &field)
    {
        QStringList out;
        if (reports->jobs.empty()) return out;
        const ReportPage page = reports->last().document->page(0);
        for (const PageItem *i : page.find(field))
            out << i->text().trimmed();
        return out;
    }

    frmretailsale_1 *f = nullptr;
};

// A live bill of three lines; the NIMUCET line of batch N1 is clicked for a look, then NIMUCET's next batch
// N2 is keyed as the next strips. The save asks before the clicked line goes: No (Enter's answer) adds N2
// and keeps N1, as the customer took both; Yes replaces N1.
TEST_F(CounterLine, TheNextStripFromAnotherBatchAfterAClickedLineAsksBeforeItReplacesIt)
{
    const struct Screen {
        const char *mode, *caption;
    } screens[] = {{"P", "Sale Entry"}, {"E", "Estimate Entry"}, {"R", "Sale Return Entry"}};
    const QString question =
        "Replace the line of NIMUCET (batch N1) in this bill with NIMUCET (batch N2)? No "
        "keeps NIMUCET (batch N1) and adds NIMUCET (batch N2) as a new line.";
    for (const Screen &s : screens)
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(s.caption) + (answer == Answer::Yes ? ", Yes" : ", No"));
            exec("DELETE FROM sale");
            open(s.mode, s.caption);
            startBill();
            keyLine("PARAMOL", "PM1", "2");
            enter();
            keyLine("NIMUCET", "N1", "1");
            EXPECT_EQ(f->TxtNet_amt->text(), "3.8");
            enter();
            keyLine("GASTRO", "G1", "5");
            enter();
            ASSERT_EQ(f->TxtGBillAmount->text(), "37.47");
            const qint64 n1 = lineOf("NIMUCET", "N1");

            clickLine(n1);
            ASSERT_EQ(f->txtqty->text(), "1");
            ASSERT_EQ(f->TxtBatchNo_Mannual->text(), "N1");
            retype(f->TxtSaltName, "NIMUCET");
            for (int i = 0; i < 3; ++i)
                enter();
            chooseInBatchList(1);
            EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "N2");
            EXPECT_EQ(f->TxtMrp->text(), "45");
            ASSERT_EQ(focused(), f->txtqty);
            f->txtqty->selectAll();
            type("3");
            enter();
            ASSERT_EQ(focused(), f->TxtMrp);
            enter();
            ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
            msg->clear();
            msg->answer(answer);
            enter();

            ASSERT_EQ(msg->texts(), QStringList{question});
            EXPECT_EQ(msg->boxes.back().buttons, Msg::Buttons::YesNoDefaultNo);
            EXPECT_EQ(count("sale", "item_nm = 'NIMUCET' AND batch_no = 'N2' AND qty = 3 AND EntryType = ?",
                            {s.mode}),
                      1);
            EXPECT_EQ(count("sale", "AutoNo = ? AND qty = 1", {n1}), answer == Answer::No ? 1 : 0);
            EXPECT_EQ(count("sale"), answer == Answer::No ? 4 : 3);
            EXPECT_EQ(f->TxtGBillAmount->text(), answer == Answer::No ? "50.97" : "47.17");
        }
}

// Bill 1: PARAMOL PM1 2 and NIMUCET N1 5. The NIMUCET line is clicked, and taken up with F8 (Edit) in
// the bill as keyed or in the bill taken up again with F6; N2 is chosen in its batch list and 3 typed over
// the 5 that the Qty box shows, every question left to Enter. A line only clicked asks, and Enter (No)
// keeps N1 5 beside N2 3, as the customer took both. A line taken up with F8 is the one being changed:
// N2 3 takes its place with no question and N1 has its 5 tablets back. F8 on the N2 line then and another
// medicine, DERMIX, with 2 typed over the 3: the save asks, and Enter (Yes) puts DERMIX 2 in its place.
TEST_F(CounterLine, ALineTakenUpWithEditIsTheLineTheSaveReplaces)
{
    const struct Screen {
        const char *mode, *caption;
    } screens[] = {{"P", "Sale Entry"}, {"E", "Estimate Entry"}, {"R", "Sale Return Entry"}};
    const struct How {
        const char *name;
        bool takenUp, edit;
    } hows[] = {{"clicked", false, false},
                {"clicked, F8", false, true},
                {"bill taken up with F6, its line clicked, F8", true, true}};
    const QString batchQuestion = PickedLine::questionText("NIMUCET (batch N1)", "NIMUCET (batch N2)");
    const QString medicineQuestion = PickedLine::questionText("NIMUCET", "DERMIX");
    // From the item list on the line's medicine by Enter through the discount to the batch box.
    const auto toBatchBox = [this] {
        ASSERT_EQ(focused(), f->Dc3Item);
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
    };
    // The Qty box, come to from the batch list with the taken-up line's quantity in it: the digits typed
    // as keys are the quantity, then Enter through MRP / Rate and "Y" in More / Save.
    const auto typeOverQuantityAndSave = [this](const QString &shown, const QString &typed) {
        ASSERT_EQ(focused(), f->txtqty);
        EXPECT_EQ(f->txtqty->text(), shown);
        type(typed);
        EXPECT_EQ(f->txtqty->text(), typed);
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
        msg->clear();
        enter();
    };
    for (const Screen &s : screens)
        for (const How &h : hows) {
            SCOPED_TRACE(std::string(s.caption) + ", " + h.name);
            exec("DELETE FROM sale");
            open(s.mode, s.caption);
            startBill();
            keyLine("PARAMOL", "PM1", "2");
            enter();
            keyLine("NIMUCET", "N1", "5");
            if (h.takenUp) {
                key(Qt::Key_Escape);
                takeUp("1");
            } else {
                enter();
            }
            ASSERT_EQ(count("sale"), 2) << msg->texts().join(" | ").toStdString();
            const qint64 n1 = lineOf("NIMUCET", "N1");

            clickLine(n1);
            ASSERT_EQ(f->txtqty->text(), "5");
            if (h.edit) {
                key(Qt::Key_F8);
            } else {
                retype(f->TxtSaltName, "NIMUCET");
                enter();
            }
            toBatchBox();
            chooseInBatchList(1);
            EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "N2");
            typeOverQuantityAndSave("5", "3");

            if (h.edit) {
                EXPECT_FALSE(msg->saw(batchQuestion));
            } else {
                ASSERT_EQ(msg->texts(), QStringList{batchQuestion});
                EXPECT_EQ(msg->boxes.back().buttons, Msg::Buttons::YesNoDefaultNo);
            }
            EXPECT_EQ(count("sale",
                            "item_nm = 'NIMUCET' AND batch_no = 'N2' AND qty = 3 AND amt = 13.5 AND "
                            "EntryType = ?",
                            {s.mode}),
                      1);
            EXPECT_EQ(count("sale", "AutoNo = ? AND qty = 5", {n1}), h.edit ? 0 : 1);
            EXPECT_EQ(count("sale", "item_nm = 'NIMUCET'"), h.edit ? 1 : 2);
            if (!h.edit) continue;
            EXPECT_EQ(StockMovements::ofBatch("NIMUCET", "N1").toDouble(), 50);

            clickLine(lineOf("NIMUCET", "N2"));
            key(Qt::Key_F8);
            retype(f->TxtSaltName, "DERMIX");
            enter();
            toBatchBox();
            // DERMIX's one batch stands chosen in its list.
            enter();
            ASSERT_EQ(focused(), f->DcBatchNo);
            enter();
            EXPECT_EQ(f->TxtBatchNo_Mannual->text(), "DX1");
            typeOverQuantityAndSave("3", "2");
            ASSERT_EQ(msg->texts(), QStringList{medicineQuestion});
            EXPECT_EQ(msg->boxes.back().buttons, Msg::Buttons::YesNo);
            EXPECT_EQ(count("sale", "item_nm = 'DERMIX' AND batch_no = 'DX1' AND qty = 2 AND amt = 120"), 1);
            EXPECT_EQ(count("sale", "item_nm = 'NIMUCET'"), 0);
            EXPECT_EQ(count("sale"), 2);
        }
}

// Bill 2 taken up, its DERMIX line (1 tube) clicked and opened with F8; 9 is asked about, No gives the 8
// the batch holds for the line and the focus in MRP / Rate. A click back into Qty puts the focus there,
// and 2 typed is the quantity stored, whether the line goes on through its boxes or F3 saves it at once.
TEST_F(CounterLine, TheQuantityTypedAfterNoToTheStockQuestionIsTheOneStored)
{
    const struct Case {
        const char *how;
        bool f3;
    } cases[] = {{"Enter through MRP / Rate, Escape", false}, {"F3 from Qty", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM sale");
        open("P", "Sale Entry");
        startBill();
        keyLine("PARAMOL", "PM1", "2");
        key(Qt::Key_Escape);
        startBill();
        ASSERT_EQ(f->txtdoc_no->text(), "2");
        keyLine("GASTRO", "G1", "5");
        enter();
        keyLine("DERMIX", "DX1", "1");
        key(Qt::Key_Escape);
        ASSERT_EQ(count("sale", "doc_no = '2'"), 2);

        takeUp("2");
        clickLine(lineOf("DERMIX", "DX1"));
        ASSERT_EQ(f->txtqty->text(), "1");
        key(Qt::Key_F8);
        msg->clear();
        retype(f->txtqty, "9");
        msg->answer(Answer::No);
        enter();
        EXPECT_EQ(msg->texts(), QStringList{"Current balance in selected batch no is :8 Continue anyway?"});
        EXPECT_EQ(f->txtqty->text(), "8");
        ASSERT_EQ(focused(), f->TxtMrp);

        click(f->txtqty);
        EXPECT_FALSE(f->FrameSave->isVisible());
        ASSERT_EQ(focused(), f->txtqty);
        f->txtqty->selectAll();
        type("2");
        EXPECT_EQ(f->txtqty->text(), "2");
        if (c.f3) {
            key(Qt::Key_F3);
        } else {
            enter();
            ASSERT_EQ(focused(), f->TxtMrp);
            enter();
            ASSERT_TRUE(f->FrameSave->isVisible());
            key(Qt::Key_Escape);
        }
        EXPECT_EQ(count("sale", "doc_no = '2' AND item_nm = 'DERMIX' AND qty = 2 AND amt = 120"), 1)
            << msg->texts().join(" | ").toStdString();
        EXPECT_EQ(count("sale", "item_nm = 'DERMIX'"), 1);
        EXPECT_EQ(StockMovements::ofBatch("DERMIX", "DX1").toDouble(), 6);
    }
}

// Batches typed by hand: a batch the shop holds brings its purchase line's MRP, price and expiry, and is
// stored as its purchase spells it; one it does not hold keeps the medicine's figures, the expiry left
// blank giving 01/01/2059.
TEST_F(CounterLine, ABatchTypedByHandThatTheShopHoldsBringsItsFigures)
{
    exec("UPDATE Setup SET Choice = 'Y' WHERE Code = 'BNMS'");
    const struct Case {
        const char *typed, *mrp, *rate, *expiry;
        const char *stored;
        double storedPrice;
        const char *storedExpiry;
    } cases[] = {
        {"FK1", "120", "120", "06/2030", "FK1", 120, "2030-06-28"},
        {"fk1", "120", "120", "06/2030", "FK1", 120, "2030-06-28"},
        {"FZ9", "123.45", "123.45", "__/____", "FZ9", 123.45, "2059-01-01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        exec("DELETE FROM sale");
        msg->clear();
        open("P", "Sale Entry");
        startBill();
        type("FEBUXO");
        enter();
        enter();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        EXPECT_EQ(f->TxtMrp->text(), "123.45");
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        type(c.typed);
        enter();
        EXPECT_EQ(f->TxtMrp->text(), c.mrp);
        EXPECT_EQ(f->txtrate->text(), c.rate);
        EXPECT_EQ(f->TxtExpMthYear->text(), c.expiry);
        ASSERT_EQ(focused(), f->DcBatchNo);
        enter();
        if (focused() == f->TxtExpMthYear) enter();
        ASSERT_EQ(focused(), f->txtqty);
        type("10");
        enter();
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
        key(Qt::Key_Escape);
        EXPECT_EQ(msg->texts(), QStringList{"Entry Saved."});
        EXPECT_EQ(count("sale",
                        "batch_no = ? COLLATE BINARY AND rate = ? AND MRP = ? AND expiry_dt = ? AND qty = 10",
                        {c.stored, c.storedPrice, c.storedPrice, c.storedExpiry}),
                  1)
            << scalar("SELECT batch_no || ' ' || rate || ' ' || MRP || ' ' || expiry_dt FROM sale")
                   .toString()
                   .toStdString();
    }
}

// A line of a batch carries the batch's MRP: an MRP typed above it is refused in the box and at the save,
// naming the batch's MRP, and the line is stored and printed at the batch's MRP.
TEST_F(CounterLine, AnMrpAboveTheBatchsIsRefusedAndTheLineCarriesTheBatchsMrp)
{
    const QString refusal = "MRP can't be more than the MRP of the batch (40.00).";
    open("P", "Sale Entry");
    startBill();
    toQuantity("NIMUCET", "N1");
    type("2");
    enter();
    ASSERT_EQ(focused(), f->TxtMrp);
    EXPECT_EQ(f->TxtMrp->text(), "40");
    EXPECT_EQ(f->txtrate->text(), "38");
    f->TxtMrp->selectAll();
    type("50");
    enter();
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_FALSE(f->FrameSave->isVisible());
    EXPECT_EQ(focused(), f->TxtMrp);
    enter();
    EXPECT_EQ(msg->texts(), (QStringList{refusal, refusal}));
    EXPECT_FALSE(f->FrameSave->isVisible());
    key(Qt::Key_F3);
    EXPECT_EQ(msg->last(), refusal);
    EXPECT_EQ(focused(), f->TxtMrp);
    EXPECT_EQ(count("sale"), 0);

    f->TxtMrp->selectAll();
    type("40");
    enter();
    ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
    reports->clear();
    key(Qt::Key_Escape);
    EXPECT_EQ(count("sale", "batch_no = 'N1' AND qty = 2 AND MRP = 40 AND rate = 38 AND amt = 7.6"), 1);
    EXPECT_EQ(printed("TxtMRP"), QStringList{"40.00"});

    // Such an MRP left for an empty quantity box (reached from the rate box) is refused once: the focus
    // stays in the quantity box, which keeps it.
    startBill();
    toQuantity("NIMUCET", "N1");
    key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(focused(), f->txtrate);
    click(f->TxtMrp);
    ASSERT_EQ(focused(), f->TxtMrp);
    f->TxtMrp->selectAll();
    type("50");
    msg->clear();
    click(f->txtqty);
    EXPECT_EQ(msg->texts(), QStringList{refusal});
    EXPECT_EQ(focused(), f->txtqty);
    EXPECT_FALSE(f->FrameSave->isVisible());
}

// A return goes back into any batch the medicine was bought in, listed and taken however many there are,
// and a batch typed by hand is stored and printed as the list spells it.
TEST_F(CounterLine, AReturnTakesAnyBatchBoughtAsTheListSpellsIt)
{
    for (int b = 1; b <= 11; ++b)
        purchase("ORS", QString("A%1").arg(b, 2, 10, QChar('0')), 1, "1", 20, 20, "2028-04-28");
    const struct Case {
        const char *item, *typed, *stored;
        int listed;
    } cases[] = {{"PARAMOL", "pm1", "PM1", 1}, {"ORS", "A11", "A11", 11}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        exec("DELETE FROM sale");
        msg->clear();
        open("R", "Sale Return Entry");
        startBill();
        type(c.item);
        enter();
        enter();
        EXPECT_EQ(f->DcBatchNo->listCount(), c.listed);
        enter();
        ASSERT_EQ(focused(), f->TxtBatchNo_Mannual);
        if (c.listed == 1) {
            // The list's one batch taken first, then the batch typed over it.
            enter();
            ASSERT_EQ(focused(), f->DcBatchNo);
            enter();
            ASSERT_EQ(f->TxtBatchNo_Mannual->text(), c.stored);
            ASSERT_EQ(focused(), f->txtqty);
            type("2");
            retype(f->TxtBatchNo_Mannual, c.typed);
            click(f->txtqty);
        } else {
            type(c.typed);
            enter();
            ASSERT_EQ(focused(), f->DcBatchNo);
            enter();
            ASSERT_EQ(focused(), f->txtqty);
            type("2");
        }
        ASSERT_EQ(focused(), f->txtqty);
        EXPECT_EQ(f->TxtExpMthYear->text(), c.listed == 1 ? "08/2027" : "04/2028");
        enter();
        ASSERT_EQ(focused(), f->TxtMrp);
        enter();
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join(" | ").toStdString();
        reports->clear();
        key(Qt::Key_Escape);
        EXPECT_EQ(count("sale", "EntryType = 'R' AND batch_no = ? COLLATE BINARY AND qty = 2", {c.stored}), 1)
            << msg->texts().join(" | ").toStdString();
        EXPECT_EQ(printed("Text1"), QStringList{c.stored});
    }
}
} // namespace
