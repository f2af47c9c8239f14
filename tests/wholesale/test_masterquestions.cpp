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
#include "platform/ui/maskedbox.h"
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

// Keys typed as the operator types them, without looking up from the keyboard ("\n" is Enter): each goes
// to the box that has the focus, and a question that comes up takes the keys typed while it is up, until
// one of them answers it.
static void operatorTypes(const QString &keys)
{
    QWidget *screen = QApplication::activeWindow();
    qsizetype at = 0;
    const auto press = [](QWidget *w, QChar c) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClicks(w, QString(c));
    };
    while (at < keys.size()) {
        const QChar c = keys[at++];
        KeysForNextDialog question([&](QWidget *) {
            QWidget *box = QApplication::activeModalWidget();
            while (at < keys.size() && box->isVisible())
                press(box->focusWidget() ? box->focusWidget() : box, keys[at++]);
        });
        // A closed question gives the screen back its window, as the desktop does.
        if (!QApplication::activeWindow()) activate(screen);
        QWidget *to = QApplication::focusWidget();
        ASSERT_TRUE(to) << "no box has the focus at key " << at;
        press(to, c);
    }
}

// Whole Sale Entry asks about the master only for a figure the operator typed: the batch's own MRP and the
// price a line starts at are no change. A question that comes up is answered by the key typed next, and
// the keys after it land in the boxes they were meant for, so the line stores what was typed.
TEST_F(MasterQuestions, OnlyATypedFigureAsksAndTheKeysAfterTheAnswerLandInTheirBoxes)
{
    exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, WholeSaleRate) VALUES "
         "('LIVOGEN', '10', 40, 50, 60, 12, '3004', NULL), ('PANTOP', '10', 60, 80, 85.05, 12, '3004', 70)");
    exec("INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, expiry_dt, pack, qty, rate, mrp, "
         "EntryType) VALUES ('2026-03-01', 'P1', 'Acme Pharma', 'LIVOGEN', 'L1', '2028-03-28', '10', 20, 40, "
         "60, 'P'),"
         "('2026-03-01', 'P1', 'Acme Pharma', 'PANTOP', 'P2', '2028-05-28', '10', 20, 60, 90, 'P')");
    const QString rate = "Rate has been changed? Do you want to update master also?";
    const QString mrp = "MRP has been changed? Do you want to update master also?";
    const QString tax = "Tax has been changed? Do you want to update master also?";
    const struct Case {
        const char *name, *keys;
        QStringList asked;
        const char *stored; // quantity, rate, tax, MRP
    } cases[] = {
        // No wholesale rate: the line starts at L1's MRP less its tax, 53.57.
        {"LIVOGEN untouched", "LIVOGEN\n\n\nL1\n\n\n\n5\n\n\n\n\n", {}, "5 53.57 12 60"},
        // P2's MRP is 90 where the master says 85.05.
        {"PANTOP untouched", "PANTOP\n\n\nP2\n\n\n\n8\n\n\n\n\n", {}, "8 70 12 90"},
        // Each figure typed asks once; Enter answers No, and the next keys go on in the next box.
        {"PANTOP typed", "PANTOP\n\n\nP2\n\n\n88\n\n8\n\n\n72.5\n\n5\n\n", {mrp, rate, tax}, "8 72.5 5 88"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM sale");
        FormBase::unloadAll();
        EntryMode = "S";
        Screens::open("FrmSaleWholeSale", OpenArgs{});
        FrmSaleWholeSale *f = FrmSaleWholeSale::existing();
        ASSERT_TRUE(f);
        activate(f);
        f->List1->setFocus();
        QTest::keyClick(f->List1, Qt::Key_Return);
        QTest::keyClicks(f->Txtdt, "01/04/2026");
        QTest::keyClick(f->Txtdt, Qt::Key_Return);
        QTest::keyClicks(f->TxtPartySearch, "City");
        QTest::keyClick(f->TxtPartySearch, Qt::Key_Return);
        QTest::keyClick(f->Dc1Party, Qt::Key_Return);
        QTest::keyClick(f->txtTpt, Qt::Key_Return);
        QTest::keyClick(f->Txtlr_no, Qt::Key_Return);
        QTest::keyClick(f->Txtlr_dt, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), f->Text1);
        msg->clear();
        operatorTypes(c.keys);
        EXPECT_EQ(msg->texts(), c.asked);
        ASSERT_TRUE(f->FrameSave->isVisible()) << msg->texts().join("|").toStdString();
        f->FrameSave->TxtMore->selectAll();
        QTest::keyClicks(f->FrameSave->TxtMore, "N");
        QTest::keyClick(f->FrameSave->TxtMore, Qt::Key_Return);
        EXPECT_EQ(scalar("SELECT group_concat(qty || ' ' || rate || ' ' || st_per || ' ' || mrp) FROM sale")
                      .toString(),
                  c.stored)
            << msg->texts().join("|").toStdString() << " qty " << f->txtqty->text().toStdString() << " rate "
            << f->txtrate->text().toStdString() << " tax " << f->txtst_per->text().toStdString();
    }
    EXPECT_EQ(
        scalar("SELECT group_concat(MRP || '/' || WholeSaleRate || '/' || vat_per) FROM item WHERE item_nm = "
               "'PANTOP'")
            .toString(),
        "85.05/70/12");
}
