// Line entry of the oldest purchase screen: what each field does on Enter and when it is left, the
// supplier and item checks, and the line arithmetic with the tax added on top.
#include "frmpurch.h"

#include "billing/moresaveframe.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/likepattern.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "billing/purchasestore.h"
#include "billing/purchitemlookup.h"
#include "billing/billarithmetic.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

using namespace MdlKorvane;

namespace
{
const char *const ItemSearch = R"(
SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item
 WHERE item_nm LIKE :pattern ESCAPE '\' ORDER BY item_nm)";
const char *const AllItems = R"(
SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item ORDER BY item_nm)";

double num(const QLineEdit *e)
{
    return Numbers::val(e->text());
}
// A box holds a number as a whole (blanks around it allowed).
bool numeric(const QLineEdit *e)
{
    bool ok = false;
    const double v = e->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}
} // namespace

void frmpurch::step(QWidget *box, const char *where, const std::function<void()> &fn)
{
    const auto trapped = [fn] { Trap::lastError(EntryErrorTitle, fn); };
    onEnter(box, [trapped] {
        const LeaveWatcher::Hold once;
        trapped();
    });
    LeaveWatcher::watch(box, QString::fromLatin1(where), trapped);
}

void frmpurch::step(QWidget *box, const char *where, const std::function<void(MoreSaveFrame::Asked)> &fn)
{
    onEnter(box, [fn] {
        const LeaveWatcher::Hold once;
        Trap::lastError(EntryErrorTitle, [fn] { fn(MoreSaveFrame::Asked::Entered); });
    });
    LeaveWatcher::watch(box, QString::fromLatin1(where),
                        [fn] { Trap::lastError(EntryErrorTitle, [fn] { fn(MoreSaveFrame::Asked::Left); }); });
}

void frmpurch::buildChain()
{
    step(List1, "List1_LostFocus", [this] { List1_LostFocus(); });
    step(Txtdt, "Txtdt_LostFocus", [this] { Txtdt_LostFocus(); });
    step(txtdoc_no, "txtdoc_no_LostFocus", [this] { txtdoc_no_LostFocus(); });
    step(Dc1Party, "Dc1Party_LostFocus", [this] { Dc1Party_LostFocus(); });
    Dc1Party->installEventFilter(this);
    onEnter(Text1, [this] { Trap::lastError(EntryErrorTitle, [this] { Text1_KeyPress(); }); });
    step(Dc3Item, "Dc3Item_LostFocus", [this] { Dc3Item_LostFocus(); });
    step(txtbatch_no, "txtbatch_no_LostFocus", [this] { TxtExpiryDt->setFocus(); });
    step(TxtExpiryDt, "TxtExpiryDt_LostFocus", [this] { TxtExpiryDt_LostFocus(); });
    step(txtqty, "txtqty_LostFocus", [this] { txtqty_LostFocus(); });
    step(txtrate, "txtrate_LostFocus", [this] { txtrate_LostFocus(); });
    step(txtst_per, "txtst_per_LostFocus", [this](MoreSaveFrame::Asked how) { txtst_per_LostFocus(how); });
}

bool frmpurch::eventFilter(QObject *o, QEvent *e)
{
    // A letter typed in the supplier list picks the supplier it begins and runs the supplier check at
    // once, as leaving the list does.
    if (o == Dc1Party && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (!k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
            Dc1Party->keyboardSearch(k->text());
            Trap::lastError(EntryErrorTitle, [this] {
                const LeaveWatcher::Hold once;
                Dc1Party_LostFocus();
            });
            return true;
        }
    }
    return FormBase::eventFilter(o, e);
}

BillKey frmpurch::billOnScreen() const
{
    return {txtdoc_no->text(), Dates::parseTyped(Txtdt->text()), Dc1Party->boundText(), BillEntryType};
}

BillKey frmpurch::billInHand() const
{
    return {BillNo, Dates::parseTyped(BillDate), BillParty, BillEntryType};
}

bool frmpurch::refused(bool wrong, const QString &message)
{
    // A refused field says why in the message area and keeps the focus.
    ErrorMsg->setText(wrong ? message : QString());
    return wrong;
}

void frmpurch::List1_LostFocus()
{
    if (listText().isEmpty()) setListText(config.defaultType);
    if (Txtdt->isEnabled()) Txtdt->setFocus();
}

void frmpurch::Txtdt_LostFocus()
{
    if (!Dates::isDate(Txtdt->text())) Txtdt->setText(Dates::today());
    txtdoc_no->setFocus();
}

void frmpurch::txtdoc_no_LostFocus()
{
    if (!refused(txtdoc_no->text().trimmed().isEmpty(), "Bill no can't be blank.")) Dc1Party->setFocus();
}

void frmpurch::Dc1Party_LostFocus()
{
    if (refused(Dc1Party->text().isEmpty(), "Can't be Blank.")) return;
    // The supplier's bill of this number and date already holds lines; the bill whose lines are on the
    // screen is no duplicate of itself. The line may still be stored.
    const BillKey bill = billOnScreen();
    if (!refused(billOpen != bill && PurchaseStore::countBill(bill) > 0, "Duplicate Bill."))
        Text1->setFocus();
}

void frmpurch::Text1_Change()
{
    Trap::lastError(EntryErrorTitle, [this] {
        Dc3Item->setRowSource(Sql::exec(ItemSearch, {{":pattern", LikePattern::contains(Text1->text())}}),
                              "ItemDesc", "item_nm");
        // A typed search shows its first match chosen; the emptied search lists every medicine with
        // none chosen, so that Enter takes no medicine the operator never chose.
        if (Dc3Item->listCount() > 0) {
            Dc3Item->chooseFirstMatch(Text1->text());
            return;
        }
        // Nothing matches: every medicine, none chosen.
        listEveryItem();
    });
}

void frmpurch::listEveryItem()
{
    Dc3Item->setRowSource(Sql::exec(QString::fromLatin1(AllItems)), "ItemDesc", "item_nm");
}

void frmpurch::Text1_KeyPress()
{
    // The only medicine that matches is already chosen in the list: straight on to its batch. The pack
    // and rate come from the item only when the list is passed through; the rate is typed or kept here.
    if (Dc3Item->listCount() == 1) {
        txtbatch_no->setFocus();
        return;
    }
    Dc3Item->setFocus();
}

void frmpurch::Dc3Item_LostFocus()
{
    pickItem(Dc3Item->boundText());
}

bool frmpurch::pickItem(const QString &name)
{
    const auto item = PurchItemLookup::byName(name);
    if (!item) return false;
    txtpack->setText(item->pack);
    txtrate->setText(item->pRate);
    txtbatch_no->setFocus();
    return true;
}

void frmpurch::TxtExpiryDt_LostFocus()
{
    refused(!Dates::isDate(TxtExpiryDt->text()), "Please enter correct expiry date.");
    txtqty->setFocus();
}

void frmpurch::txtqty_LostFocus()
{
    if (!refused(!numeric(txtqty), "Invalid Input.")) txtrate->setFocus();
}

void frmpurch::txtrate_LostFocus()
{
    if (refused(!numeric(txtrate), "Please enter correct rate")) return;
    const QString amount = BillArithmetic::plainText(BillArithmetic::amount(num(txtqty), num(txtrate)));
    TxtAmt->setText(amount);
    txtnet_amt->setText(amount);
    txtst_per->setFocus();
}

QStringList frmpurch::lineValues() const
{
    return {Dc3Item->boundText(), txtpack->text(), txtbatch_no->text(), TxtExpiryDt->text(),
            txtqty->text(),       txtrate->text(), txtst_per->text()};
}

void frmpurch::txtst_per_LostFocus(MoreSaveFrame::Asked how)
{
    if (txtst_per->text().isEmpty()) txtst_per->setText("0");
    if (refused(!numeric(txtqty) || !numeric(txtst_per), "Invalid Input.")) return;
    // The tax goes on top of the amount as the box shows it; there is no discount on this screen.
    TxtAmt->setText(BillArithmetic::plainText(BillArithmetic::amount(num(txtqty), num(txtrate))));
    const double amount = num(TxtAmt);
    const double tax = BillArithmetic::taxAdded(amount, num(txtst_per));
    txtTaxamt->setText(BillArithmetic::plainText(tax));
    txtnet_amt->setText(BillArithmetic::plainText(amount + tax));
    // After X the operator moves about the line: leaving the tax box over the same line asks no more,
    // Enter in it or a changed value does.
    FrameSave->ask(txtst_per, lineValues(), how);
}
