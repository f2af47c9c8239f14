// The questions "... has been changed? Do you want to update master also?" on the purchase and wholesale
// screens, answered at the keyboard on the real box: Enter (a stray one, meant for the next box) keeps
// the medicine master, Y writes it.
#include "billing/frmpurchwholesale.h"
#include "billing/moresaveframe.h"
#include "purchase/purchasescreens.h"
#include "wholesale/frmsalewholesale.h"
#include "wholesale/frmsalewholesalenew.h"
#include "wholesale/wholesalescreens.h"
#include "support/korvanetest.h"
#include "support/realdialogs.h"

#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace MdlKorvane;

class MasterQuestions : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        LoginRole = "Admin";
        LoginUser = "ravi";
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma')");
        exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, WholeSaleRate) VALUES "
             "('Paracetamol', '10', 20, 30, 35, 12, '3004', 25.5)");
        Screens::clear();
        registerPurchaseScreens();
        registerWholesaleScreens();
        // The master questions come up as the real box; every other box is recorded.
        msg.reset();
        auto *real = new RealBoxesRecorder;
        real->realBox = [](const QString &text) { return text.endsWith("Do you want to update master also?"); };
        msg.reset(real);
    }

    // The medicine master as the screens write it: MRP, purchase rate, sale rate, tax, HSN, wholesale rate.
    QString master()
    {
        return scalar("SELECT MRP || '/' || p_rate || '/' || printf('%.2f', s_rate) || '/' || vat_per || '/' || "
                      "HSN || '/' || WholeSaleRate FROM item WHERE item_nm = 'Paracetamol'")
            .toString();
    }
};

TEST_F(MasterQuestions, EnterKeepsTheMasterAndYWritesIt)
{
    const QString kept = "35/20/30.00/12/3004/25.5";
    struct Question {
        const char *box, *typed, *asks, *written; // the master after Y
    };
    const Question purchase[] = {
        {"txtrate", "26", "Rate", "35/26/30.00/12/3004/25.5"},
        {"TxtMrp", "40", "MRP", "40/20/35.71/12/3004/25.5"},
        {"txtst_per", "18", "Tax", "35/20/30.00/18/3004/25.5"},
        {"TxtSRate", "32", "Sale Rate", "35/20/32.00/12/3004/25.5"},
        {"TxtHSN", "3005", "HSN", "35/20/30.00/12/3005/25.5"},
    };
    const Question wholesale[] = {
        {"txtrate", "27", "Rate", "35/20/30.00/12/3004/27"},
        {"TxtMrp", "40", "MRP", "40/20/35.71/12/3004/25.5"},
        {"txtst_per", "18", "Tax", "35/20/30.00/18/3004/25.5"},
    };
    const Question earlierWholesale[] = {
        {"TxtMrp", "40", "MRP", "40/20/35.71/12/3004/25.5"},
        {"txtst_per", "18", "Tax", "35/20/30.00/18/3004/25.5"},
    };
    struct Screen {
        const char *name, *mode, *caption;
        FrmPurchWholeSale *(*existing)();
        const Question *questions;
        int count;
    } screens[] = {
        {"FrmPurchWholeSale", "P", "Whole Sale Purchase", [] { return FrmPurchWholeSale::existing(); }, purchase,
         int(std::size(purchase))},
        {"FrmSaleWholeSale", "S", "", []() -> FrmPurchWholeSale * { return FrmSaleWholeSale::existing(); },
         wholesale, int(std::size(wholesale))},
        {"FrmSaleWholeSaleNew", "S", "", []() -> FrmPurchWholeSale * { return FrmSaleWholeSaleNew::existing(); },
         earlierWholesale, int(std::size(earlierWholesale))},
    };
    struct Key {
        int key;
        bool writes;
    } keys[] = {{Qt::Key_Return, false}, {Qt::Key_Y, true}};

    for (const Screen &s : screens) {
        for (int q = 0; q < s.count; ++q) {
            const Question &c = s.questions[q];
            for (const Key &k : keys) {
                SCOPED_TRACE(QString("%1 %2 %3").arg(s.name, c.box, k.writes ? "Y" : "Enter").toStdString());
                exec("UPDATE item SET MRP = 35, p_rate = 20, s_rate = 30, vat_per = 12, HSN = '3004', "
                     "WholeSaleRate = 25.5");
                FormBase::unloadAll();
                EntryMode = s.mode;
                Screens::open(s.name, OpenArgs{.caption = s.caption, .listText = s.caption});
                FrmPurchWholeSale *f = s.existing();
                ASSERT_TRUE(f);
                activate(f);
                QTest::keyClick(f, Qt::Key_F2);
                // The medicine picked: the screen reads its master values.
                f->Text1->setEnabled(true);
                f->Text1->setFocus();
                QTest::keyClicks(f->Text1, "Paracetamol");
                QTest::keyClick(f->Text1, Qt::Key_Return);
                if (QApplication::focusWidget() == f->Dc3Item) QTest::keyClick(f->Dc3Item, Qt::Key_Return);

                auto *box = f->findChild<QLineEdit *>(c.box);
                ASSERT_TRUE(box);
                box->setEnabled(true);
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, c.typed);
                msg->clear();
                {
                    // The Enter that leaves the box brings the question; the next key answers it.
                    KeysForNextDialog answer(k.key);
                    QTest::keyClick(box, Qt::Key_Return);
                    EXPECT_TRUE(answer.opened);
                    EXPECT_FALSE(answer.stuck);
                }
                const QString question = QString(c.asks) + " has been changed? Do you want to update master also?";
                EXPECT_EQ(msg->texts().count(question), 1) << msg->texts().join("|").toStdString();
                if (!msg->boxes.empty()) EXPECT_EQ(msg->boxes.front().buttons, Msg::Buttons::YesNoDefaultNo);
                EXPECT_EQ(master(), k.writes ? QString(c.written) : kept);
            }
        }
    }
}
