#pragma once
#include "legacy/purchase/frmpurchwholesale081017.h"
#include "legacy/purchase/legacypurchasescreens.h"
#include "support/korvanetest.h"

#include "billing/moresaveframe.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The earlier purchase screen opened by its name, with two suppliers and three medicines, and the
// operator's ways of typing a bill header and a line into it.
class EarlierPurchase : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO party (emp_id) VALUES ('Acme Pharma'), ('Zeta Distributors')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN) VALUES "
             "('Paracetamol', '10', 25.5, 30, 35, 12, '3004'),"
             "('Dolo 650', '15', 20, 25, 28, 12, '0401'),"
             "('Crocin', '10', 10, 12, 14, 5, '3004')");
        Screens::clear();
        registerLegacyPurchaseScreens();
    }
    void TearDown() override
    {
        if (FrmPurchWholeSale081017::existing()) {
            FrmPurchWholeSale081017::existing()->unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        KorvaneTest::TearDown();
    }

    FrmPurchWholeSale081017 *open(const QString &mode)
    {
        MdlKorvane::EntryMode = mode;
        Screens::open("FrmPurchWholeSale081017", OpenArgs{});
        f = FrmPurchWholeSale081017::existing();
        activate(f);
        return f;
    }
    void reopen(const QString &mode)
    {
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open(mode);
    }

    void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
    void type(QWidget *w, const QString &text) { QTest::keyClicks(w, text); }
    void enter(QWidget *w) { key(w, Qt::Key_Return); }
    QWidget *focus() const { return QApplication::focusWidget(); }

    // F2, then the Type list, the date, the number and the supplier, with Enter after each.
    void header(const QString &date, const QString &docNo, const QString &party)
    {
        key(f, Qt::Key_F2);
        enter(f->List1);
        type(f->Txtdt, date);
        enter(f->Txtdt);
        type(f->txtdoc_no, docNo);
        enter(f->txtdoc_no);
        f->TxtPartySearch->setFocus();
        f->TxtPartySearch->selectAll();
        type(f->TxtPartySearch, party);
        f->Dc1Party->setFocus();
        enter(f->Dc1Party);
    }
    // One line from the item search to the tax box, Enter after each box (mark is typed into the
    // return mark box); the "More / Save " box is then open.
    void line(const QString &item, const QString &qty, const QString &rate, const QString &disc,
              const QString &tax, const QString &mark = QString())
    {
        f->Text1->setFocus();
        type(f->Text1, item);
        enter(f->Text1);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        type(f->TxtReturninSameBill, mark);
        enter(f->TxtReturninSameBill);
        type(f->txtdisc_per, disc);
        enter(f->txtdisc_per);
        type(f->txtbatch_no, "B1");
        enter(f->txtbatch_no);
        type(f->TxtExpMthYear, "0327");
        enter(f->TxtExpMthYear);
        enter(f->TxtMrp);
        enter(f->txtcase);
        enter(f->TxtDeal_Qty);
        type(f->txtqty, qty);
        enter(f->txtqty);
        enter(f->TxtSRate);
        enter(f->TxtHSN);
        f->txtrate->selectAll();
        type(f->txtrate, rate);
        enter(f->txtrate);
        f->txtst_per->selectAll();
        type(f->txtst_per, tax);
        enter(f->txtst_per);
    }
    QLineEdit *moreBox() const { return f->FrameSave->findChild<QLineEdit *>("TxtMore"); }
    void more(const QString &answer)
    {
        ASSERT_TRUE(f->FrameSave->isVisible());
        moreBox()->selectAll();
        type(moreBox(), answer);
        enter(moreBox());
    }
    // A whole bill of one line, finished, its round-off frame closed with no round-off.
    void bill(const QString &date, const QString &docNo, const QString &party, const QString &item,
              const QString &qty, const QString &rate, const QString &tax = "0")
    {
        header(date, docNo, party);
        line(item, qty, rate, "0", tax);
        more("N");
        f->Command8->click();
    }

    FrmPurchWholeSale081017 *f = nullptr;
};
