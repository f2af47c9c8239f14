// The keyboard map of the retail sale screen: function keys and their Ctrl+letter repeats, whichever
// field has the focus; the keys that leave the line act whatever that field checks when it is left.
#include "frmretailsale_1.h"
#include "billing/billchangeframe.h"
#include "billing/billlinesgrid.h"
#include "billing/buyerdoctorlistframe.h"
#include "billing/demandbook.h"
#include "retailsale1fields.h"

#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screens.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"

#include <QGroupBox>
#include <QLineEdit>

void frmretailsale_1::buildKeys()
{
    using M = Qt::KeyboardModifier;
    const Qt::KeyboardModifiers any[] = {M::NoModifier, M::ShiftModifier, M::ControlModifier, M::AltModifier,
                                         M::ShiftModifier | M::ControlModifier, M::ShiftModifier | M::AltModifier,
                                         M::ControlModifier | M::AltModifier,
                                         M::ShiftModifier | M::ControlModifier | M::AltModifier};
    auto trapped = [](std::function<void()> fn) {
        return [fn = std::move(fn)] { Trap::lastError(EntryErrorTitle, fn); };
    };
    // A function key acts whatever else is held; a Ctrl letter whenever Ctrl is among the keys held.
    auto fkey = [&](int key, std::function<void()> fn) {
        for (auto m : any) onKey(key, m, trapped(fn));
    };
    auto ctrl = [&](int key, std::function<void()> fn) {
        for (auto m : any)
            if (m & M::ControlModifier) onKey(key, m, trapped(fn));
    };
    // The keys that leave the line act from whatever box holds the focus: an empty quantity box's own
    // check never keeps a new bill, a cancel or the search from the clerk.
    auto leaving = [this](std::function<void()> fn) {
        return [this, fn = std::move(fn)] { runFromAnyBox(fn); };
    };
    fkey(Qt::Key_F11, leaving([this] { OpenBillChange(); }));
    ctrl(Qt::Key_B, leaving([this] { OpenBillChange(); }));
    ctrl(Qt::Key_M, [this] { DemandEntry(); });
    ctrl(Qt::Key_R, [this] {
        txtrate->setEnabled(true);
        txtrate->setFocus();
    });
    ctrl(Qt::Key_V, [this] {
        TxtVat_Per->setEnabled(true);
        TxtVat_Per->setFocus();
    });
    ctrl(Qt::Key_T, [] { Screens::open("frmitemNew", OpenArgs{}); });
    fkey(Qt::Key_F1, [this] {
        if (BillOpen == "Y") Frame2->showDoctors();
    });
    fkey(Qt::Key_F2, leaving([this] { NewBill(); }));
    ctrl(Qt::Key_A, leaving([this] { NewBill(); }));
    fkey(Qt::Key_F3, [this] { CmdSave_Click(); });
    ctrl(Qt::Key_S, [this] { CmdSave_Click(); });
    fkey(Qt::Key_F4, leaving([this] { CancelKey(); }));
    ctrl(Qt::Key_C, leaving([this] { CancelKey(); }));
    fkey(Qt::Key_F5, [this] { Cmdprint_Click(); });
    ctrl(Qt::Key_P, [this] { Cmdprint_Click(); });
    fkey(Qt::Key_F6, leaving([this] { cmdsearch_Click(); }));
    ctrl(Qt::Key_H, leaving([this] { cmdsearch_Click(); }));
    fkey(Qt::Key_F7, [this] { DeleteLineOrBill(); });
    ctrl(Qt::Key_D, [this] { DeleteLineOrBill(); });
    fkey(Qt::Key_F8, [this] { cmdedit_Click(); });
    fkey(Qt::Key_F9, [this] {
        if (BillOpen == "Y" || MdlKorvane::EditMode == "Y") Frame2->showBuyers();
    });
    fkey(Qt::Key_F12, leaving([this] { MoreInBill(); }));
    ctrl(Qt::Key_I, leaving([this] { MoreInBill(); }));
}

void frmretailsale_1::OpenBillChange()
{
    // A stored bill's number, date and party are the administrator's to change: the frame tells anyone
    // else so and stays shut.
    FrBillNo->open(txtdoc_no->text(), Txtdt->text(), Dc1Party->text());
}

void frmretailsale_1::DemandEntry()
{
    const QString answer = Msg::inputText("Demand Entry", "Enter qty.", QString());
    const double qty = Numbers::val(answer);
    const QString item = chosenItem();
    if (qty > 0 && !Dc3Item->text().isEmpty() && !item.isEmpty()) {
        DemandBook::add(item, qty);
        ItemRefresh();
        Msg::info("Demand created.", screenCaption());
    } else {
        Msg::info("Enter item and qty.", screenCaption());
    }
}

void frmretailsale_1::NewBill()
{
    MoreEntry.clear();
    MdlKorvane::EditMode.clear();
    BillOpen = "Y";
    ClearBill();
    VsFlex->clearTotals();
    VsFlex->clearRows();
    cmdadd_Click();
}

void frmretailsale_1::CancelKey()
{
    MdlKorvane::RetailSale1FieldsOff();
    MdlKorvane::RetailSale1BrowseButtons();
    cmdcan_Click();
}

void frmretailsale_1::MoreInBill()
{
    // The next line joins the bill in the header: a stored bill takes more lines from the administrator
    // only.
    if (!allowedInto({txtdoc_no->text(), Dates::parseTyped(Txtdt->text())}, 0, LastErrorTitle)) return;
    ClearLine();
    MdlKorvane::RetailSale1FieldsOn();
    MdlKorvane::EditMode.clear();
    TxtSaltName->setFocus();
}
