#pragma once
#include "legacy/sale/legacysalescreens.h"
#include "sale/billprintscreens.h"
#include "support/korvanetest.h"

#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "billing/moresaveframe.h"
#include "core/dates.h"
#include "core/mdlkorvane.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/screens.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A shop with a few medicines bought in batches, and a wholesale line that shares the number and date
// of the first retail bill, which no earlier retail screen may touch. The screens are driven from the
// keyboard as the counter works them.
class LegacySale : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        MdlKorvane::LoginUser = "counter";
        MdlKorvane::LoginRole = "Admin";
        exec("INSERT INTO item (item_nm, pack, s_rate, p_rate, MRP, vat_per, vatpercentage, myitem) "
             "VALUES ('TENS', '10', 25, 20, 30, 12, 5, 'Y')");
        exec("INSERT INTO item (item_nm, pack, s_rate, p_rate, MRP, vat_per, vatpercentage, myitem) "
             "VALUES ('THREES', '3', 10, 8, 12, 12, 5, 'Y')");
        exec("INSERT INTO item (item_nm, pack, s_rate, p_rate, MRP, vat_per, vatpercentage, myitem) "
             "VALUES ('STRIPS', 'STRIP', 35, 30, 40, 12, 5, 'Y')");
        exec("INSERT INTO item (item_nm, pack, s_rate, p_rate, MRP, vat_per, vatpercentage, myitem) "
             "VALUES ('MIXTEN', '1X10', 50, 40, 52.5, 12, 5, 'Y')");
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, rate, amt, vat_per, "
             "vat_amt, "
             "disc_per, disc_amt, net_amt, pack, SaleKind) VALUES ('1', ?, 'S', 'Credit', 'TRADER', 'TENS', "
             "10, "
             "10, 100, 12, 12, 0, 0, 112, '10', 'Wholesale')",
             {Dates::toIso(QDate::currentDate())});
        registerLegacySaleScreens();
        registerBillPrintScreens(); // the print keys hand bills to the print screens by name
        Screens::add("Form33", [this](const OpenArgs &a) { printed.append(a.extra); });
        Screens::add("frmemp", [](const OpenArgs &) {});
        Screens::add("frmitemNew", [](const OpenArgs &) {});
    }
    void TearDown() override
    {
        Screens::clear();
        KorvaneTest::TearDown();
    }
    void purchase(const QString &item, const QString &batch, double packs, const QString &kind = "P",
                  double mrp = 30)
    {
        exec("INSERT INTO purch (item_nm, batch_no, qty, pack, MRP, expiry_dt, dt, EntryType) "
             "VALUES (?, ?, ?, '10', ?, '2027-05-28', '2025-01-01', ?)",
             {item, batch, packs, mrp, kind});
    }
    LegacyRetailSale *open(const QString &name, const QString &mode = "P")
    {
        MdlKorvane::EntryMode = mode;
        Screens::open(name);
        f = find(name);
        activate(f);
        return f;
    }
    static LegacyRetailSale *find(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return qobject_cast<LegacyRetailSale *>(w);
        return nullptr;
    }
    template <class T = QWidget> T *child(const QString &name) { return f->findChild<T *>(name); }
    QWidget *focused() { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), Qt::Key(k), m); }
    void enter() { key(Qt::Key_Return); }
    // Enter, and in a batch list that offers batches the operator's choice first: Down, then Enter.
    void enterChoosingBatch()
    {
        if (focused() == f->DcBatchNo && f->DcBatchNo->listCount() > 0) key(Qt::Key_Down);
        enter();
    }
    void type(const QString &text) { QTest::keyClicks(focused(), text); }
    QString text(const QString &box) { return child<QLineEdit>(box)->text(); }

    // Ends the opening of the screen, as the program does between two uses.
    void closeScreen()
    {
        FormBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }
    // Replaces what a box holds by typing over it.
    void retype(const QString &text)
    {
        key(Qt::Key_End);
        key(Qt::Key_Home, Qt::ShiftModifier);
        type(text);
    }
    // A double click on a bill of the search list, as the operator picks it.
    void pickBill(int row)
    {
        FlexGrid *g = f->FrameSearch->VsSearch;
        const QPoint at = g->visualItemRect(g->item(row - 1, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // A click on a row of the lines grid.
    void clickLine(int row)
    {
        FlexGrid *g = f->VsFlex;
        const QPoint at = g->visualItemRect(g->item(row - 1, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    }

    // From F2 to the discount box of the screen open: the header by Enter, a buyer typed where the screen
    // asks for one.
    void headerToDiscount()
    {
        key(Qt::Key_F2);
        const QString name = f->objectName();
        const int enters = name == "frmretailsale" || name == "frmretailsale_new" ? 3 : 2;
        for (int i = 0; i < enters; ++i)
            enter();
        if (name == "frmretailsale") return;
        ASSERT_EQ(focused(), f->Dc1Party);
        retype("RAVI");
        enter();
    }
    // From the discount box's Enter, one unit of `item` by Enter to where the screen works out the line and
    // asks More / Save: its rate box, or on the screens whose quantity ends the line, its quantity box. A
    // batch list that offers batches gets its first one chosen, unless `chooseBatch` is false.
    void lineToMoreSave(const QString &item, const QString &pack, bool chooseBatch = true)
    {
        const bool oldest = f->objectName() == "frmretailsale";
        type(oldest ? item + "-" + pack : item);
        for (int i = 0; i < (oldest ? 3 : 4); ++i)
            chooseBatch ? enterChoosingBatch() : enter();
        expiryToMoreSave();
    }
    // From where the batch list's Enter leaves the line (an expiry box or the quantity), one unit by Enter
    // to where the screen asks More / Save.
    void expiryToMoreSave()
    {
        const bool oldest = f->objectName() == "frmretailsale";
        for (QWidget *expiry :
             {static_cast<QWidget *>(f->TxtExpiryDate), static_cast<QWidget *>(f->TxtExpMthYear)})
            if (expiry && focused() == expiry) enter();
        ASSERT_EQ(focused(), f->txtqty);
        retype("1");
        enter();
        if (f->FrameSave->isVisible()) return;
        enter();             // MRP
        if (oldest) enter(); // tax
        ASSERT_EQ(focused(), f->txtrate);
        enter();
    }

    LegacyRetailSale *f = nullptr;
    QList<QVariantMap> printed;
};
