#pragma once
#include "legacy/purchase/frmpurch.h"
#include "legacy/purchase/legacypurchasescreens.h"
#include "support/korvanetest.h"

#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"
#include "purchase/purchasescreens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Two suppliers and three medicines; the oldest purchase screen opened from its menu item and driven
// from the keyboard as the counter works it.
class FrmPurchTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "ravi";
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma'), ('Zeta Distributors')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per) VALUES "
             "('Crocin', '10', 10.1, 12, 14, 5), ('Dolo 650', '15', 20, 25, 28, 12), "
             "('Dolonex', '10', 30, 35, 40, 12)");
        Screens::clear();
        registerPurchaseScreens();
        registerOldestPurchaseScreen();
    }
    void TearDown() override
    {
        Screens::clear();
        KorvaneTest::TearDown();
    }

    frmpurch *open()
    {
        MdlKorvane::EntryMode = "P";
        Screens::open("frmpurch", OpenArgs{.caption = "Purchase Entry"});
        f = frmpurch::existing();
        activate(f);
        return f;
    }
    void key(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }
    void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }
    void enter(QWidget *w) { key(w, Qt::Key_Return); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    QString typeList() const
    {
        const auto chosen = f->List1->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.first()->text();
    }

    // F2, then the bill fields by Enter: type list (empty, or a row chosen first), date, number, supplier.
    void header(const QString &date, const QString &docNo, const QString &party, const QString &payment = {})
    {
        key(f, Qt::Key_F2);
        if (!payment.isEmpty())
            f->List1->setCurrentItem(f->List1->findItems(payment, Qt::MatchExactly).value(0));
        enter(f->List1);
        type(f->Txtdt, date);
        enter(f->Txtdt);
        type(f->txtdoc_no, docNo);
        enter(f->txtdoc_no);
        f->Dc1Party->setBoundText(party);
        enter(f->Dc1Party);
    }
    // One line from the item search to the tax box; the "More / Save " box is open after it.
    void line(const QString &item, const QString &qty, const QString &rate, const QString &tax,
              const QString &expiry = "28/03/2027", const QString &batch = "B1")
    {
        lineToTax(item, qty, rate, tax, expiry, batch);
        enter(f->txtst_per);
    }
    // The same line typed over what the boxes hold, up to the tax typed in its box (not yet left).
    void lineToTax(const QString &item, const QString &qty, const QString &rate, const QString &tax,
                   const QString &expiry = "28/03/2027", const QString &batch = "B1")
    {
        f->Text1->setFocus();
        f->Text1->selectAll();
        type(f->Text1, item);
        enter(f->Text1);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        f->txtbatch_no->selectAll();
        type(f->txtbatch_no, batch);
        enter(f->txtbatch_no);
        f->TxtExpiryDt->clear();
        key(f->TxtExpiryDt, Qt::Key_Home);
        type(f->TxtExpiryDt, expiry);
        enter(f->TxtExpiryDt);
        f->txtqty->selectAll();
        type(f->txtqty, qty);
        enter(f->txtqty);
        f->txtrate->selectAll();
        type(f->txtrate, rate);
        enter(f->txtrate);
        f->txtst_per->selectAll();
        type(f->txtst_per, tax);
    }
    void more(const QString &answer)
    {
        ASSERT_TRUE(f->FrameSave->isVisible());
        f->FrameSave->TxtMore->selectAll();
        type(f->FrameSave->TxtMore, answer);
        enter(f->FrameSave->TxtMore);
    }
    void search() { key(f, Qt::Key_F6); }
    // Picks a bill in the search list with the arrows and Enter.
    void pickBill(const QString &party)
    {
        FlexGrid *list = f->FrameSearch->VsSearch;
        for (int r = 1; r < list->rows(); ++r)
            if (list->textMatrix(r, 2) == party) {
                list->setHighlightRow(r);
                enter(list);
                return;
            }
        FAIL() << "no bill of " << party.toStdString();
    }
    // Clicks the grid row that shows this line's medicine.
    void pickRow(const QString &item)
    {
        for (int r = 1; r < f->VsFlex->rows(); ++r)
            if (f->VsFlex->textMatrix(r, 3) == item) {
                QTest::mouseClick(f->VsFlex->viewport(), Qt::LeftButton, {},
                                  f->VsFlex->visualItemRect(f->VsFlex->item(r - 1, 3)).center());
                return;
            }
        FAIL() << "no grid row for " << item.toStdString();
    }

    frmpurch *f = nullptr;
};
