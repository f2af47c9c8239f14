#include "oldestwholesalefixture.h"

#include "legacy/wholesale/frmwholesaleoldest.h"
#include "legacy/wholesale/legacywholesalescreens.h"

#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datalist.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

void OldestWholesaleTest::SetUp()
{
    KorvaneTest::SetUp();
    MdlKorvane::LoginRole = "Admin";
    exec("INSERT INTO masemp (emp_id) VALUES ('City Clinic'), ('Sun Medicals')");
    exec("INSERT INTO item (item_nm, pack, MRP, vat_per, WholeSaleRate) VALUES "
         "('Crocin', '10', 14, 5, 12.5), ('Paracetamol', '1X10', 35, 12, 20), ('Dolo', '10''s', 30, NULL, "
         "25)");
    exec("INSERT INTO purch (dt, doc_no, emp_id, item_nm, batch_no, expiry_dt, pack, qty, rate, mrp, "
         "EntryType) "
         "VALUES ('2026-03-01', 'P1', 'Acme', 'Crocin', 'B1', '2027-05-28', '10', 10, 9, 14, 'P'),"
         "('2026-03-01', 'P1', 'Acme', 'Crocin', 'B2', '2027-08-28', '10', 5, 9, 14.5, 'P'),"
         "('2026-03-01', 'P1', 'Acme', 'Paracetamol', 'P7', '2028-01-28', '1X10', 40, 15, 35, 'P'),"
         "('2026-03-01', 'P1', 'Acme', 'Dolo', 'D1', NULL, '10', 8, 20, NULL, 'P')");
    exec("INSERT INTO mr (mr_id) VALUES (' Ravi '), ('Anil')");
    exec("INSERT INTO compmaster (compname, address1, telno, mobileno, e_mail, drugs_licen, cst_no, tinno) "
         "VALUES ('Shree Medicals', '12 Main Road', '0471-222', '98470', 'shree@example.in', 'DL-20/21', "
         "NULL, "
         "'TIN77')");
    Screens::clear();
    registerOldestWholesaleScreen();
}

frmwholeSALE *OldestWholesaleTest::open(const QString &mode)
{
    MdlKorvane::EntryMode = mode;
    Screens::open("frmwholeSALE");
    f = frmwholeSALE::existing();
    activate(f);
    return f;
}

void OldestWholesaleTest::key(Qt::Key k, Qt::KeyboardModifiers m)
{
    QWidget *w = QApplication::focusWidget();
    QTest::keyClick(w ? w : static_cast<QWidget *>(f), k, m);
}

void OldestWholesaleTest::type(QWidget *w, const QString &text)
{
    QTest::keyClicks(w, text);
}

void OldestWholesaleTest::enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

QWidget *OldestWholesaleTest::focus() const
{
    return QApplication::focusWidget();
}

void OldestWholesaleTest::header(const QString &date, const QString &party, const QString &discPer,
                                 const QString &mr)
{
    key(Qt::Key_F2);
    ASSERT_EQ(focus(), f->dcmr_id);
    type(f->dcmr_id, mr);
    enter(f->dcmr_id);
    ASSERT_EQ(focus(), f->txtdoc_no);
    enter(f->txtdoc_no);
    ASSERT_EQ(focus(), f->TxtDt);
    type(f->TxtDt, date);
    enter(f->TxtDt);
    ASSERT_EQ(focus(), f->txtorder_no);
    type(f->txtorder_no, "ORD5");
    enter(f->txtorder_no);
    type(f->txtlr_no, "LR9");
    enter(f->txtlr_no);
    type(f->txtcases, "2");
    enter(f->txtcases);
    type(f->txttransport, "Blue Dart");
    enter(f->txttransport);
    ASSERT_EQ(focus(), f->TxtPartySearch);
    f->TxtPartySearch->clear();
    type(f->TxtPartySearch, party);
    enter(f->TxtPartySearch);
    ASSERT_EQ(focus(), f->Dc1Party);
    enter(f->Dc1Party);
    ASSERT_EQ(focus(), f->TxtDisc_Per);
    type(f->TxtDisc_Per, discPer);
    enter(f->TxtDisc_Per);
    ASSERT_EQ(focus(), f->TxtItemSearch);
}

void OldestWholesaleTest::line(const QString &item, const QString &qty, const QString &batch,
                               const QString &free)
{
    f->TxtItemSearch->setFocus();
    f->TxtItemSearch->clear();
    type(f->TxtItemSearch, item);
    enter(f->TxtItemSearch);
    ASSERT_EQ(focus(), f->DC3ITEM);
    enter(f->DC3ITEM);
    ASSERT_EQ(focus(), f->txtqty);
    fromQuantity(qty, batch, free);
}

void OldestWholesaleTest::fromQuantity(const QString &qty, const QString &batch, const QString &free)
{
    f->txtqty->setFocus();
    f->txtqty->selectAll();
    type(f->txtqty, qty);
    enter(f->txtqty);
    ASSERT_EQ(focus(), f->TxtBatchNo_Mannual);
    enter(f->TxtBatchNo_Mannual);
    ASSERT_EQ(focus(), f->DcBatchNo);
    if (!batch.isEmpty()) f->DcBatchNo->setBoundText(batch);
    enter(f->DcBatchNo);
    ASSERT_EQ(focus(), f->TxtDeal);
    type(f->TxtDeal, free);
    enter(f->TxtDeal);
    ASSERT_EQ(focus(), f->TxtMfgDate);
    enter(f->TxtMfgDate);
    ASSERT_EQ(focus(), f->txtexpiry_dt);
    enter(f->txtexpiry_dt);
    if (f->txtrate->isEnabled()) {
        ASSERT_EQ(focus(), f->txtrate);
        enter(f->txtrate);
    }
}

void OldestWholesaleTest::storedLine(const QString &docNo, const QString &dt, const QString &kind,
                                     const QString &item, double amt, double stAmt, double net,
                                     const QVariant &discAmt, double discPer)
{
    exec("INSERT INTO WholeSale (doc_no, dt, entrytype, emp_id, mr_id, item_nm, pack, batch_no, qty, Rate, "
         "amt, "
         "st_per, st_amt, net_amt, disc_amt, disc_per, deal_qty, mrp, order_no, lr_no, cases, transport, "
         "mfgdt, "
         "expiry_dt) VALUES (?, ?, ?, 'City Clinic', 'Anil', ?, '10', 'B1', 4, ?, ?, 5, ?, ?, ?, ?, 1, 14, "
         "'O1', "
         "'L1', '3', 'VRL', '2026-01-01', '2027-05-28')",
         {docNo, dt, kind, item, amt / 4, amt, stAmt, net, discAmt, discPer});
}

void OldestWholesaleTest::setChoice(const QString &code, const QString &choice)
{
    exec("DELETE FROM Setup WHERE Code = ?", {code});
    if (!choice.isEmpty())
        exec("INSERT INTO Setup (Details, Code, Choice) VALUES ('', ?, ?)", {code, choice});
}

void OldestWholesaleTest::clickLine(int row)
{
    FlexGrid *grid = f->VsFlex;
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void OldestWholesaleTest::loadFromSearch(int row)
{
    key(Qt::Key_F6);
    ASSERT_TRUE(f->FrameSearch->isVisible());
    f->FrameSearch->VsSearch->setHighlightRow(row);
    enter(f->FrameSearch->VsSearch);
}

void OldestWholesaleTest::reopen()
{
    f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = nullptr;
}
