#pragma once
#include "wholesale/frmsalewholesalenew.h"
#include "wholesale/wholesalescreens.h"
#include "support/korvanetest.h"

#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// The earlier GST wholesale screen driven from the keyboard: two buyers, three medicines, and the
// steps an operator takes through a bill's header and lines.
class EarlierWholesale : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginRole = "Admin";
        MdlKorvane::LoginUser = "meena";
        exec("INSERT INTO masemp (emp_id) VALUES ('Apex Chemists'), ('Lotus Pharma')");
        exec("INSERT INTO item (item_nm, pack, p_rate, s_rate, MRP, vat_per, HSN, Company) VALUES "
             "('Amoxil 500', '10', 100, 120, 150, 12, '3004', 'Zenith'),"
             "('Zincovit', '15', 50, 60, 70, 5, '3003', 'Vital'),"
             "('Zincovit Drops', NULL, 40, 45, 55, 10, '3003', 'Vital')");
        Screens::clear();
        registerEarlierWholesaleScreen();
    }

    FrmSaleWholeSaleNew *open(const QString &mode = "S")
    {
        FormBase::unloadAll();
        MdlKorvane::EntryMode = mode;
        Screens::open("FrmSaleWholeSaleNew", OpenArgs{});
        f = FrmSaleWholeSaleNew::existing();
        activate(f);
        return f;
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    void retype(QLineEdit *w, const QString &text)
    {
        w->setFocus();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    // Type, date, number, buyer, transport, LR number and date, discount per cent.
    void header(const QString &docNo, const QString &date, const QString &buyer, const QString &disc = "",
                const QString &tpt = "Road Lines")
    {
        f->List1->setFocus();
        enter(f->List1);
        ASSERT_EQ(focus(), f->Txtdt);
        QTest::keyClicks(f->Txtdt, date);
        enter(f->Txtdt);
        ASSERT_EQ(focus(), f->txtdoc_no);
        QTest::keyClicks(f->txtdoc_no, docNo);
        enter(f->txtdoc_no);
        ASSERT_EQ(focus(), f->TxtPartySearch);
        QTest::keyClicks(f->TxtPartySearch, buyer);
        enter(f->TxtPartySearch);
        ASSERT_EQ(focus(), f->Dc1Party);
        enter(f->Dc1Party);
        ASSERT_EQ(focus(), f->txtTpt);
        QTest::keyClicks(f->txtTpt, tpt);
        enter(f->txtTpt);
        QTest::keyClicks(f->Txtlr_no, "LR-77");
        enter(f->Txtlr_no);
        enter(f->Txtlr_dt);
        ASSERT_EQ(focus(), f->txtdisc_per);
        QTest::keyClicks(f->txtdisc_per, disc);
        enter(f->txtdisc_per);
        ASSERT_EQ(focus(), f->Text1);
    }
    // One line from the medicine search to the tax box (empty texts keep what the master gave).
    void line(const QString &item, const QString &batch, const QString &qty, const QString &rate = "",
              const QString &tax = "", const QString &mrp = "")
    {
        retype(f->Text1, item);
        enter(f->Text1);
        if (focus() == f->Dc3Item) enter(f->Dc3Item);
        ASSERT_EQ(focus(), f->txtbatch_no);
        QTest::keyClicks(f->txtbatch_no, batch);
        enter(f->txtbatch_no);
        ASSERT_EQ(focus(), f->TxtExpiryDt);
        QTest::keyClicks(f->TxtExpiryDt, "30/06/2028");
        enter(f->TxtExpiryDt);
        ASSERT_EQ(focus(), f->TxtMrp);
        if (!mrp.isEmpty()) retype(f->TxtMrp, mrp);
        enter(f->TxtMrp);
        enter(f->txtcase);
        enter(f->TxtDeal_Qty);
        ASSERT_EQ(focus(), f->txtqty);
        QTest::keyClicks(f->txtqty, qty);
        enter(f->txtqty);
        ASSERT_EQ(focus(), f->TxtSRate);
        enter(f->TxtSRate);
        ASSERT_EQ(focus(), f->txtrate);
        if (!rate.isEmpty()) retype(f->txtrate, rate);
        enter(f->txtrate);
        ASSERT_EQ(focus(), f->txtst_per);
        if (!tax.isEmpty()) retype(f->txtst_per, tax);
        enter(f->txtst_per);
    }
    // The answer in the "More / Save " box: Y another line, N finish.
    void more(const QString &answer)
    {
        ASSERT_TRUE(f->FrameSave->isVisible());
        f->FrameSave->TxtMore->selectAll();
        QTest::keyClicks(f->FrameSave->TxtMore, answer);
        enter(f->FrameSave->TxtMore);
    }
    // F6, then a double click on the bill of that number.
    void load(const QString &docNo)
    {
        QTest::keyClick(f, Qt::Key_F6);
        FlexGrid *list = f->FrameSearch->VsSearch;
        for (int r = 1; r < list->rows(); ++r)
            if (list->textMatrix(r, 1) == docNo) emit list->rowDoubleClicked(r);
        ASSERT_EQ(f->txtdoc_no->text(), docNo);
    }
    QString column(const QString &what, const QString &where)
    {
        return scalar("SELECT group_concat(v, ',') FROM (SELECT " + what + " AS v FROM sale WHERE " + where +
                      " ORDER BY AutoNo)")
            .toString();
    }
    // A stored line with stale figures, as another screen or an older version left it.
    void stored(const QString &book, const QString &kind, const QString &docNo, double qty, double rate,
                double disc, double tax, double net = 1)
    {
        exec("INSERT INTO sale (doc_no, dt, EntryType, SaleKind, type, emp_id, item_nm, qty, rate, amt, "
             "disc_per, disc_amt, st_per, st_amt, vat_per, vat_amt, net_amt) VALUES "
             "(?, '2026-04-01', ?, ?, 'Credit', 'Apex Chemists', 'Amoxil 500', ?, ?, 1, ?, 1, ?, 1, 0, 0, ?)",
             {docNo, kind, book, qty, rate, disc, tax, net});
    }
    QString retailSnapshot()
    {
        return scalar("SELECT group_concat(AutoNo || doc_no || dt || EntryType || qty || rate || amt || "
                      "disc_amt || st_amt || net_amt || emp_id || type, '|') FROM sale WHERE SaleKind = "
                      "'Retail'")
            .toString();
    }

    FrmSaleWholeSaleNew *f = nullptr;
};
