#include "earlierpurchasefixture.h"

#include "core/dates.h"

#include <QLabel>
#include <QListWidget>

using namespace MdlKorvane;

TEST_F(EarlierPurchase, ExpiryMonthAndYearIsStoredAsTheTwentyEighthOrAsNone)
{
    const struct {
        const char *typed;
        const char *monthYear;
        const char *expiry;
    } cases[] = {
        {"0523", "05/2023", "28/05/2023"},
        {"052023", "05/2023", "28/05/2023"},
        {"", "__/____", "01/01/2059"},
        {"132023", "13/2023", "01/01/2059"}, // no such month: no expiry by the time the quantity is reached
    };
    open("P");
    header("01/04/2026", "E-1", "Acme Pharma");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        key(f, Qt::Key_I, Qt::ControlModifier);
        type(f->Text1, "Crocin");
        enter(f->Text1);
        enter(f->TxtReturninSameBill);
        enter(f->txtdisc_per);
        enter(f->txtbatch_no);
        EXPECT_EQ(focus(), f->TxtExpMthYear);
        type(f->TxtExpMthYear, c.typed);
        enter(f->TxtExpMthYear);
        EXPECT_EQ(focus(), f->TxtMrp);
        EXPECT_EQ(f->TxtExpMthYear->text(), c.monthYear);
        enter(f->TxtMrp);
        enter(f->txtcase);
        enter(f->TxtDeal_Qty);
        EXPECT_EQ(focus(), f->txtqty);
        EXPECT_EQ(f->TxtExpiryDt->text(), c.expiry);
    }
}

TEST_F(EarlierPurchase, HeaderAndLineBoxesSayWhatIsMissing)
{
    open("P");
    key(f, Qt::Key_F2);
    enter(f->List1);
    EXPECT_EQ(f->List1->selectedItems().value(0)->text(), "Cash");
    EXPECT_EQ(focus(), f->Txtdt);
    enter(f->Txtdt); // a date left blank becomes today's
    EXPECT_EQ(f->Txtdt->text(), Dates::today());
    EXPECT_EQ(focus(), f->txtdoc_no);
    enter(f->txtdoc_no);
    EXPECT_EQ(f->ErrorMsg->text(), "Bill no can't be blank.");
    EXPECT_EQ(focus(), f->txtdoc_no);
    type(f->txtdoc_no, "H-1");
    enter(f->txtdoc_no);
    EXPECT_EQ(f->ErrorMsg->text(), "");
    EXPECT_EQ(focus(), f->TxtPartySearch); // the supplier search, then its list

    f->TxtPartySearch->setFocus();
    type(f->TxtPartySearch, "Acme");
    f->Dc1Party->setFocus();
    enter(f->Dc1Party);
    type(f->Text1, "Crocin");
    enter(f->Text1);
    f->txtqty->setFocus();
    enter(f->txtqty);
    EXPECT_EQ(f->ErrorMsg->text(), "Enter Qty.");
    EXPECT_EQ(focus(), f->txtqty);
    type(f->txtqty, "3");
    enter(f->txtqty);
    EXPECT_EQ(f->ErrorMsg->text(), "");
    EXPECT_EQ(focus(), f->TxtSRate);

    // A rate that is no number is refused; a rate of 0 passes, but no "More / Save " box follows.
    f->txtrate->setFocus();
    f->txtrate->selectAll();
    type(f->txtrate, "ab");
    msg->clear();
    enter(f->txtrate);
    EXPECT_EQ(msg->texts(), QStringList{"Please enter correct rate"});
    f->txtrate->selectAll();
    type(f->txtrate, "0");
    enter(f->txtrate);
    EXPECT_EQ(focus(), f->txtst_per);
    f->txtst_per->clear();
    enter(f->txtst_per);
    EXPECT_EQ(f->txtst_per->text(), "0");
    EXPECT_FALSE(f->FrameSave->isVisible());

    // Enter in the form list goes back to the discount box.
    f->List2->setFocus();
    enter(f->List2);
    EXPECT_EQ(focus(), f->txtdisc_per);
}
