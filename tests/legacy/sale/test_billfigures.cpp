#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"
#include "platform/report/reportdocument.h"
#include "sale/billprintscreens.h"
#include "sale/form33.h"

#include <functional>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// One set of figures on every earlier retail screen: three lines of one THREES of batch H1 (its batch's
// MRP less tax, or on the oldest screen a rate of 10 typed for a pack of 3, a discount, tax added on top)
// show on the counter's total boxes and total row what the lines store, what the printed bill shows and what
// the bill reopened from the search shows, to the paisa. On the oldest screen each loose line nets 3.255
// unrounded: the three make 9.765, shown 9.76 as the bill prints it (a total rounded after every line would
// drift to 9.78).
class LegacyFigures : public LegacySale
{
  protected:
    void SetUp() override
    {
        LegacySale::SetUp();
        purchase("THREES", "H1", 30, "P", 12);
        registerBillPrintScreens();
        // The print screen, as the finish calls it, also notes what the counter shows at that moment.
        Screens::add("Form33", [this](const OpenArgs &a) {
            atPrint = counter();
            Form33 *p = Form33::instance();
            p->Text1->setText(a.extra.value(OpenKeys::BillNo).toString());
            p->MaskEdBox2->setText(a.extra.value(OpenKeys::BillDate).toString());
            p->Command1->click();
        });
    }

  public:
    // The counter's bill total, tax total, and the total row's amount, tax and net.
    struct Counter {
        QString bill, tax, rowAmount, rowTax, rowNet;
        bool operator==(const Counter &) const = default;
    };

  protected:
    Counter counter() const
    {
        const int row = f->VsFlex->totalRow();
        auto cell = [&](int c) { return row > 0 ? f->VsFlex->textMatrix(row, c) : QString(); };
        return {f->TxtGBillAmount->text(), f->TxtGTaxAmount->text(), cell(10), cell(12), cell(14)};
    }
    struct Screen {
        const char *name, *discount;
        std::function<void()> toDiscount, toMoreSave;
    };
    void answer(const QString &more)
    {
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        key(Qt::Key_Backspace);
        type(more);
        enter();
    }
    // A bill of three lines of one THREES each, the last answered `last`.
    void bill(const Screen &s, const QString &last)
    {
        open(s.name);
        s.toDiscount();
        ASSERT_EQ(focused(), f->TxtDisc_per);
        type(s.discount);
        enter();
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && s.name != QString("frmretailsale") && focused() != f->TxtSaltName)
                f->TxtSaltName->setFocus();
            s.toMoreSave();
            answer(i < 2 ? "Y" : last);
        }
    }
    Counter atPrint;
};

void PrintTo(const LegacyFigures::Counter &c, std::ostream *os)
{
    *os << QStringList{c.bill, c.tax, c.rowAmount, c.rowTax, c.rowNet}.join(" / ").toStdString();
}

TEST_F(LegacyFigures, CounterStoredPrintAndReopenedBillAgreeOnEveryEarlierScreen)
{
    auto quantity = [this] {
        for (QWidget *expiry :
             {static_cast<QWidget *>(f->TxtExpiryDate), static_cast<QWidget *>(f->TxtExpMthYear)})
            if (expiry && focused() == expiry) enter();
        ASSERT_EQ(focused(), f->txtqty);
        type("1");
        enter();
    };
    auto headerToDiscount = [this](bool date) {
        key(Qt::Key_F2);
        if (date) enter();
        enter();
        enter();
        ASSERT_EQ(focused(), f->Dc1Party);
        retype("RAVI");
        enter();
    };
    auto fromSearch = [&, this](bool mrpAndRate) {
        ASSERT_EQ(focused(), f->TxtSaltName);
        retype("THREES");
        enter();
        enter();
        enter();
        enterChoosingBatch();
        quantity();
        if (mrpAndRate) {
            enter(); // MRP
            enter(); // rate
        }
    };
    const Screen screens[] = {
        {"frmretailsale", "7",
         [this] {
             key(Qt::Key_F2);
             key(Qt::Key_F11); // packs
             key(Qt::Key_F11); // loose units
             enter();
             enter();
             enter();
         },
         [&, this] {
             ASSERT_EQ(focused(), f->Dc3Item);
             type("THREES-3");
             enter();
             enter();
             enterChoosingBatch();
             quantity();
             enter(); // MRP
             enter(); // tax
             retype("10"); // below the batch's price less its tax (11.43)
             enter();
         }},
        {"frmretailsale_new", "10", [&] { headerToDiscount(true); }, [&] { fromSearch(true); }},
        {"frmretailsale_1Previous", "10", [&] { headerToDiscount(false); }, [&] { fromSearch(false); }},
        {"FrmRetailsale_1Previous_1", "10", [&] { headerToDiscount(false); }, [&] { fromSearch(false); }},
    };
    const struct Expected {
        Counter shown;
        double storedNet, storedTax;
        const char *printedNet, *printedCgst, *printedSgst;
    } expected[] = {
        // Loose units at 10 / 3 a unit, 7 % off, 5 % on top, nothing rounded: 3.255 a line, whose tax of
        // 0.155 shows as 0.16; the bill's tax is its lines' as shown, what the bill comes to stays 9.76.
        {{"9.76", "0.48", "10.", ".48", "9.76"}, 9.765, 0.465, "9.76", ".24", ".24"},
        // A rate of 10.71 (the MRP 12 less its 12 %), 3.57 a unit; discount and tax on the MRP a unit.
        {{"10.8", "1.29", "10.71", "1.29", "10.8"}, 10.8, 1.29, "10.80", ".64", ".65"},
        // Packs at the batch's 10.71 (its MRP 12 less its 12 %), each 10.71 - 1.07 + 1.16.
        {{"32.4", "3.48", "32.13", "3.48", "32.4"}, 32.4, 3.48, "32.40", "1.74", "1.74"},
        // Loose at 3.57 a unit of that pack, each 3.57 - 0.36 + 0.39.
        {{"10.8", "1.17", "10.71", "1.17", "10.8"}, 10.8, 1.17, "10.80", ".58", ".59"},
    };
    for (int i = 0; i < 4; ++i) {
        const Screen &s = screens[i];
        const Expected &e = expected[i];
        SCOPED_TRACE(s.name);
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        // The counter while the bill is being typed: three lines saved, the bill still open.
        bill(s, "Y");
        EXPECT_EQ(counter(), e.shown);
        closeScreen();
        // The same lines as a finished bill: its finish works the stored figures out again and prints it.
        exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
        reports->clear();
        bill(s, "N");
        EXPECT_EQ(atPrint, e.shown);
        EXPECT_NEAR(scalar("SELECT sum(net_amt) FROM sale WHERE SaleKind = 'Retail'").toDouble(), e.storedNet,
                    1e-9);
        EXPECT_NEAR(scalar("SELECT sum(vat_amt) FROM sale WHERE SaleKind = 'Retail'").toDouble(), e.storedTax,
                    1e-9);
        ASSERT_EQ(reports->jobs.size(), 1u) << msg->texts().join("|").toStdString();
        const ReportPage page = reports->last().document->page(0);
        auto printed = [&](const char *name) {
            return page.item(name) ? page.item(name)->text().trimmed() : QString("<none>");
        };
        EXPECT_EQ(printed("Label27"), e.printedNet);
        EXPECT_EQ(printed("LblCGSTAmt"), e.printedCgst);
        EXPECT_EQ(printed("LblSGSTAmt"), e.printedSgst);
        const QString docNo = scalar("SELECT doc_no FROM sale WHERE SaleKind = 'Retail'").toString();
        closeScreen();
        // Reopened from the search.
        open(s.name);
        key(Qt::Key_F6);
        FlexGrid *list = f->FrameSearch->VsSearch;
        for (int r = 1; r < list->rows(); ++r)
            if (list->textMatrix(r, 1) == docNo) pickBill(r);
        ASSERT_EQ(text("txtdoc_no"), docNo);
        EXPECT_EQ(counter(), e.shown);
        closeScreen();
    }
}
