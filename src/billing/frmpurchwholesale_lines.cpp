// Line entry of the purchase screen: what each field does on Enter and when it is left, the medicine
// pick, the line arithmetic and the questions that offer to correct the medicine master.
#include "frmpurchwholesale.h"

#include "purchitemlookup.h"
#include "billing/batchcheck.h"
#include "billing/billarithmetic.h"
#include "billing/discountcheck.h"
#include "billing/keptlist.h"
#include "billing/moresaveframe.h"
#include "purchaseexpiry.h"
#include "purchasesalerate.h"
#include "purchasestore.h"

#include "core/dates.h"
#include "core/errors.h"
#include "core/likepattern.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QListWidget>

using namespace MdlKorvane;

namespace
{
const char *ItemSearch = R"(
    SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item
    WHERE item_nm LIKE :pattern ESCAPE '\' %1 ORDER BY item_nm)";
// Every medicine, as the emptied search lists them.
const char *AllItems = R"(
    SELECT DISTINCT item_nm, item_nm || '-' || coalesce(pack, '1') AS ItemDesc FROM item
    WHERE item_nm IS NOT NULL %1 ORDER BY item_nm)";
// Every party, as the emptied search lists them (the statement of the list kept at the opening).
const char *AllParties = "SELECT emp_id FROM %1 ORDER BY emp_id";
const char *PartySearch = R"(SELECT emp_id FROM %1 WHERE emp_id LIKE :pattern ESCAPE '\' ORDER BY emp_id)";

double num(const QLineEdit *e)
{
    return Numbers::val(e->text());
}
bool isNumeric(const QString &t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}
bool isNumeric(const QLineEdit *e)
{
    return isNumeric(e->text());
}
} // namespace

void FrmPurchWholeSale::buildLineKeys()
{
    auto last = [this](const Handler &fn) { return [fn] { Trap::lastError(EntryErrorTitle, fn); }; };
    auto proc = [](const char *name, const Handler &fn) { return [name, fn] { Trap::procedure(name, fn); }; };
    auto enterLeave = [this](QWidget *w) { onEnter(w, [this, w] { leave(w); }); };

    onLeave(Txtdt, last([this] { Txtdt_LostFocus(); }));
    enterLeave(Txtdt);
    onLeave(txtdoc_no, last([this] { txtdoc_no_LostFocus(); }));
    enterLeave(txtdoc_no);
    onLeave(Dc1Party, last([this] { Dc1Party_LostFocus(); }));
    enterLeave(Dc1Party);
    onEnter(TxtBarCode, [] {});
    onEnter(Text1, last([this] { Text1_Enter(); }));
    onLeave(Dc3Item, last([this] { Dc3Item_LostFocus(); }));
    onEnter(Dc3Item, [this] {
        leave(Dc3Item);
        TxtReturninSameBill->setFocus();
    });
    onLeave(TxtReturninSameBill, proc("TxtReturninSameBill_LostFocus", [this] {
                TxtReturninSameBill->setText(TxtReturninSameBill->text().toUpper());
            }));
    onEnter(TxtReturninSameBill, proc("TxtReturninSameBill_KeyPress", [this] {
                TxtReturninSameBill->setText(TxtReturninSameBill->text().toUpper());
                txtdisc_per->setFocus();
            }));
    onEnter(txtdisc_per, [this] {
        if (DiscountCheck::typed(txtdisc_per, LastErrorTitle)) txtbatch_no->setFocus();
    });
    onLeave(txtbatch_no, last([this] { txtbatch_no_LostFocus(); }));
    onEnter(txtbatch_no, [this] { TxtExpMthYear->setFocus(); });
    onLeave(TxtExpMthYear, proc("TxtExpMthYear_LostFocus", [this] { TxtExpMthYear_LostFocus(); }));
    onEnter(TxtExpMthYear, proc("TxtExpMthYear_KeyPress", [this] {
                TxtExpiryDt_LostFocus();
                TxtMrp->setFocus();
            }));
    onLeave(TxtPack, [this] { Trap::silent([this] { TxtPack_LostFocus(); }); });
    onEnter(TxtPack, [this] {
        leave(TxtPack);
        txtcase->setFocus();
    });
    onLeave(TxtMrp, proc("TxtMrp_LostFocus", [this] { TxtMrp_LostFocus(); }));
    onEnter(TxtMrp, [this] { txtcase->setFocus(); });
    onEnter(txtcase, last([this] {
                TxtExpiryDt_LostFocus();
                TxtDeal_Qty->setFocus();
            }));
    onEnter(TxtDeal_Qty, last([this] {
                TxtExpiryDt_LostFocus();
                txtqty->setFocus();
            }));
    onLeave(txtqty, last([this] { txtqty_LostFocus(); }));
    enterLeave(txtqty);
    onLeave(TxtSRate, proc("TxtSRate_LostFocus", [this] { TxtSRate_LostFocus(); }));
    onEnter(TxtSRate, last([this] {
                txtqty_LostFocus();
                TxtHSN->setFocus();
            }));
    onLeave(TxtHSN, proc("TxtHSN_LostFocus", [this] { TxtHSN_LostFocus(); }));
    onEnter(TxtHSN, [this] {
        asLeaving(TxtHSN, [this] {
            Trap::procedure("TxtHSN_LostFocus", [this] { TxtHSN_LostFocus(); });
            txtrate->setFocus();
        });
    });
    // Enter in the boxes that end a line enters it: More / Save asks (askMoreSave).
    auto enterLine = [this](QWidget *w) {
        onEnter(w, [this, w] {
            const QScopedValueRollback entering(enteringLine, true);
            leave(w);
        });
    };
    onLeave(txtrate, last([this] { txtrate_LostFocus(); }));
    enterLine(txtrate);
    onLeave(txtst_per, last([this] { txtst_per_LostFocus(); }));
    enterLine(txtst_per);
}

void FrmPurchWholeSale::askMoreSave(QWidget *lineBox)
{
    QStringList line{Dc3Item->boundText(), TxtExpiryDt->text()};
    for (const QLineEdit *e : {txtbatch_no, TxtPack, txtcase, txtqty, TxtDeal_Qty, txtrate, txtdisc_per, TxtDisc_Amt,
                               txtst_per, TxtMrp, TxtSRate, TxtHSN})
        line << e->text();
    FrameSave->ask(lineBox, line,
                   enteringLine ? MoreSaveFrame::Asked::Entered : MoreSaveFrame::Asked::Left);
}

BillKey FrmPurchWholeSale::billOnScreen() const
{
    return {txtdoc_no->text(), Dates::parseTyped(Txtdt->text()), Dc1Party->boundText(), EntryKind};
}

BillKey FrmPurchWholeSale::billInHand() const
{
    return {BillNo, Dates::parseTyped(BillDate), BillParty, EntryKind};
}

bool FrmPurchWholeSale::isReturnLine() const
{
    return TxtReturninSameBill->text().trimmed() == "R";
}

void FrmPurchWholeSale::Txtdt_LostFocus()
{
    if (!Dates::isDate(Txtdt->text())) Txtdt->setText(Dates::today());
    txtdoc_no->setFocus();
}

void FrmPurchWholeSale::txtdoc_no_LostFocus()
{
    if (txtdoc_no->text().trimmed().isEmpty()) {
        ErrorMsg->setText("Bill no can't be blank.");
        return;
    }
    ErrorMsg->clear();
    // On to the supplier search, which narrows the list that comes after it.
    TxtPartySearch->setFocus();
}

bool FrmPurchWholeSale::takeParty()
{
    if (Dc1Party->text().isEmpty()) {
        ErrorMsg->setText("Can't be Blank.");
        return false;
    }
    ErrorMsg->clear();
    const QString party = Dc1Party->boundText();
    if (!party.isEmpty()) {
        TxtPartySearch->setText(party);
        Dc1Party->setBoundText(party);
    }
    return true;
}

void FrmPurchWholeSale::Dc1Party_LostFocus()
{
    if (!takeParty()) return;
    // The bill in hand (its earlier lines saved with "Y", or loaded from the search) is no duplicate
    // of itself.
    const bool billInHandAgain = billOpen && *billOpen == billOnScreen();
    if (EditMode.isEmpty() && !billInHandAgain) {
        const BillKey bill{txtdoc_no->text(), Dates::parseTyped(Txtdt->text()), Dc1Party->boundText(),
                           EntryMode == "R" ? QStringLiteral("R") : QStringLiteral("P")};
        if (PurchaseStore::countBill(bill) > 0)
            Msg::info("Duplicate Bill.", caption());
        else
            ErrorMsg->clear();
    }
    // A line begins at the bar code box where the screen has one, else at the item search.
    (config.fieldChain.contains(TxtBarCode->objectName()) ? TxtBarCode : Text1)->setFocus();
}

void FrmPurchWholeSale::TxtPartySearch_Change()
{
    Trap::procedure("TxtPartySearch_Change", [this] {
        // An empty search shows every party, from the list kept since its last reading.
        if (TxtPartySearch->text().isEmpty())
            Dc1Party->showRows(KeptList::rows(config.plan.partyTable,
                                              QString::fromLatin1(AllParties).arg(config.plan.partyTable),
                                              "emp_id", "emp_id"));
        else
            Dc1Party->setRowSource(Sql::exec(QString::fromLatin1(PartySearch).arg(config.plan.partyTable),
                                             {{":pattern", LikePattern::contains(TxtPartySearch->text())}}),
                                   "emp_id", "emp_id");
        Dc1Party->setText(QString());
        // One party found is the one; a typed search shows its first match chosen, so Enter takes it;
        // the whole list shows none chosen.
        if (Dc1Party->listCount() == 1) Dc1Party->setSelectedRow(0);
        Dc1Party->chooseFirstMatch(TxtPartySearch->text());
    });
}

void FrmPurchWholeSale::Text1_Change()
{
    Trap::lastError(EntryErrorTitle, [this] {
        listItems(Text1->text());
        if (Dc3Item->listCount() == 0) return;
        // The medicine named in full (picked, scanned or handed back by the item master) stays chosen;
        // else a typed search shows its first match chosen, and the whole list (the search emptied by the
        // operator or after a saved line) none, so that Enter takes no medicine the operator never chose.
        Dc3Item->setBoundText(Text1->text());
        if (Dc3Item->selectedRow() < 0) Dc3Item->chooseFirstMatch(Text1->text());
    });
}

void FrmPurchWholeSale::listItems(const QString &typed)
{
    // The search is emptied after every line: the whole list is then the one kept from its last reading
    // while no medicine has changed, not every medicine read again.
    if (typed.isEmpty())
        Dc3Item->showRows(KeptList::rows(
            QStringLiteral("item"), QString::fromLatin1(AllItems).arg(ItemFilter), "ItemDesc", "item_nm"));
    else
        Dc3Item->setRowSource(Sql::exec(QString::fromLatin1(ItemSearch).arg(ItemFilter),
                                        {{":pattern", LikePattern::contains(typed)}}),
                              "ItemDesc", "item_nm");
}

void FrmPurchWholeSale::Text1_Enter()
{
    if (Dc3Item->listCount() == 1) {
        loadItem(Dc3Item->listBound(0));
        TxtReturninSameBill->setFocus();
    } else {
        Dc3Item->setFocus();
    }
}

void FrmPurchWholeSale::Dc3Item_LostFocus()
{
    const QString chosen = Dc3Item->boundText();
    if (!chosen.isEmpty()) Text1->setText(chosen);
    loadItem(Dc3Item->boundText());
    TxtReturninSameBill->setFocus();
}

void FrmPurchWholeSale::loadItem(const QString &name)
{
    // The medicine the boxes hold already (the picked line's, or one read a moment ago) keeps the
    // line's figures: leaving the item list on it again reads nothing.
    if (inBoxes.holdsItem(name)) return;
    const auto item = PurchItemLookup::byName(name);
    if (!item) return;
    BoxText::set(TxtPack, item->pack);
    txtrate->setText(item->pRate);
    txtst_per->setText(item->vatPer);
    BoxText::set(TxtMrp, item->mrp);
    TxtSRate->setText(item->sRate);
    TxtHSN->setText(item->hsn);
    ItemHsn = item->hsn;
    inBoxes.takeItem(name);
    using Figure = LineInBoxes::Figure;
    inBoxes.given(Figure::Rate, Numbers::val(item->pRate));
    inBoxes.given(Figure::Tax, Numbers::val(item->vatPer));
    inBoxes.given(Figure::Mrp, Numbers::val(item->mrp));
    inBoxes.given(Figure::SaleRate, Numbers::val(item->sRate));
    askedValue.clear();
}

void FrmPurchWholeSale::TxtBarCode_Change()
{
    Trap::lastError(EntryErrorTitle, [this] {
        const QString code = TxtBarCode->text().trimmed();
        if (code.isEmpty()) return;
        const auto item = PurchItemLookup::byBarcode(code);
        if (!item) return;
        Text1->setText(item->name);
        Dc3Item->setBoundText(item->name);
        loadItem(item->name);
        txtdisc_per->setFocus();
    });
}

void FrmPurchWholeSale::TxtReturninSameBill_Key(QKeyEvent *e)
{
    Trap::procedure("TxtReturninSameBill_KeyPress", [this, e] {
        if (e->key() == Qt::Key_R && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TxtReturninSameBill->insert(e->text());
        } else if (e->key() == Qt::Key_Delete) {
            TxtReturninSameBill->clear();
        } else if (!e->text().isEmpty() || e->key() == Qt::Key_Backspace) {
            txtdisc_per->setFocus();
        }
        TxtReturninSameBill->setText(TxtReturninSameBill->text().toUpper());
    });
}

void FrmPurchWholeSale::txtbatch_no_LostFocus()
{
    txtst_per->setEnabled(true);
    const QString batch = txtbatch_no->text().trimmed();
    if (batch.isEmpty()) return;
    txtbatch_no->setText(txtbatch_no->text().toUpper());
    if (PurchaseStore::batchUsedByOtherItem(batch.toUpper(), Dc3Item->boundText()) &&
        Msg::show("Batch no already used in other medicine. Sure to move with batchno?", Msg::Buttons::YesNo,
                  Msg::Icon::Information, caption()) != Msg::Answer::Yes) {
        txtbatch_no->clear();
        return;
    }
    // A return sends back strips of a batch the shop holds: the line carries that batch's MRP and
    // expiry.
    if (EntryKind == "R")
        takeTypedBatch(txtbatch_no, LineInBoxes::batches(LineInBoxes::Takes::InStock, Dc3Item->boundText()));
}

std::optional<BatchPrice> FrmPurchWholeSale::takeTypedBatch(QLineEdit *batchBox, const QStringList &offered)
{
    const QString typed = batchBox->text().trimmed();
    if (typed.isEmpty() || inBoxes.holdsBatch(typed)) return std::nullopt;
    // Stored as the batch it names, as the shop's lines spell it.
    if (const QString spelt = BatchCheck::named(typed, offered);
        !spelt.isEmpty() && spelt != batchBox->text())
        BoxText::set(batchBox, spelt);
    inBoxes.takeBatch(batchBox->text());
    const auto held = LineInBoxes::typedBatch(Dc3Item->boundText(), typed);
    if (!held) return std::nullopt;
    BoxText::set(TxtMrp, BillArithmetic::plainText(held->mrp));
    inBoxes.given(LineInBoxes::Figure::Mrp, held->mrp);
    showExpiry(held->expiry);
    return held;
}

void FrmPurchWholeSale::showExpiry(const QDate &expiry)
{
    if (!expiry.isValid()) return;
    TxtExpiryDt->setText(Dates::show(expiry));
    TxtExpMthYear->setText(PurchaseExpiry::monthYearOf(Dates::show(expiry)));
}

void FrmPurchWholeSale::TxtExpMthYear_LostFocus()
{
    const QString typed = TxtExpMthYear->text();
    if (MaskedBox::isBlankText(typed)) {
        TxtExpiryDt->setText(PurchaseExpiry::dateText(QString()));
        return;
    }
    const QString widened = PurchaseExpiry::widenYear(typed);
    if (widened != typed) TxtExpMthYear->setText(widened);
    // The date of the month shown stands (a batch's or a picked line's own expiry day).
    if (const QString held = TxtExpiryDt->text();
        Dates::isDate(held) && PurchaseExpiry::monthYearOf(held) == TxtExpMthYear->text())
        return;
    // A month and year that make no date wait in the hidden box until the expiry check replaces them.
    const QString full = "28/" + TxtExpMthYear->text();
    try {
        TxtExpiryDt->setText(full);
    } catch (const std::invalid_argument &) {
        TxtExpiryDt->setText(PurchaseExpiry::checked(full));
    }
}

void FrmPurchWholeSale::TxtExpiryDt_LostFocus()
{
    TxtExpiryDt->setText(PurchaseExpiry::checked(TxtExpiryDt->text()));
}

void FrmPurchWholeSale::TxtPack_LostFocus()
{
    const QString item = Dc3Item->boundText();
    const auto stored = PurchItemLookup::storedPack(item);
    if (stored && TxtPack->text().trimmed() != stored->trimmed())
        PurchItemLookup::update(item, PurchItemLookup::Column::Pack, TxtPack->text());
}

bool FrmPurchWholeSale::askMaster(LineInBoxes::Figure f, QLineEdit *box, const QString &question,
                                  const std::function<void()> &update)
{
    // The medicine's, the batch's or the picked line's own figure is no change of the master.
    if (!inBoxes.typed(f, num(box))) return false;
    if (!askMaster(box, question, update)) return false;
    inBoxes.given(f, num(box));
    return true;
}

bool FrmPurchWholeSale::askMaster(QLineEdit *box, const QString &question,
                                  const std::function<void()> &update)
{
    if (askedValue.value(box) == box->text() && askedValue.contains(box)) return false;
    askedValue.insert(box, box->text());
    // No is the default: an Enter typed one box too far (a quantity landing in the MRP box, then the
    // Enter meant for the next box) answers the question, and must leave the master as it was. Only
    // Y or a click on Yes writes it.
    const Msg::Answer answer =
        Msg::show(question, Msg::Buttons::YesNoDefaultNo, Msg::Icon::Information, caption());
    if (answer != Msg::Answer::Yes) return false;
    update();
    return true;
}

void FrmPurchWholeSale::TxtMrp_LostFocus()
{
    const double v = num(TxtMrp);
    if (v > 0)
        askMaster(LineInBoxes::Figure::Mrp, TxtMrp,
                  "MRP has been changed? Do you want to update master also?", [&] {
                      const QString item = Dc3Item->boundText();
                      PurchItemLookup::update(item, PurchItemLookup::Column::Mrp, v);
                      saleRateFromMrp(item, v, num(txtst_per));
                  });
}

void FrmPurchWholeSale::saleRateFromMrp(const QString &item, double mrp, double taxPer)
{
    PurchItemLookup::setSaleRateFromMrp(item, mrp, taxPer);
}

void FrmPurchWholeSale::TxtSRate_LostFocus()
{
    const double v = num(TxtSRate);
    if (PurchaseSaleRate::aboveMrp(v, num(TxtMrp))) {
        Msg::info("Sale rate is greater then MRP. Please enter correct sale rate.", caption());
        TxtSRate->setText("0");
        return;
    }
    if (v != 0)
        askMaster(LineInBoxes::Figure::SaleRate, TxtSRate,
                  "Sale Rate has been changed? Do you want to update master also?",
                  [&] { PurchItemLookup::update(Dc3Item->boundText(), PurchItemLookup::Column::SRate, v); });
}

void FrmPurchWholeSale::TxtHSN_LostFocus()
{
    const QString hsn = TxtHSN->text().trimmed();
    if (!hsn.isEmpty() && hsn != ItemHsn.trimmed() &&
        askMaster(TxtHSN, "HSN has been changed? Do you want to update master also?",
                  [&] { PurchItemLookup::update(Dc3Item->boundText(), PurchItemLookup::Column::Hsn, hsn); }))
        ItemHsn = TxtHSN->text();
}

void FrmPurchWholeSale::txtqty_LostFocus()
{
    if (!isNumeric(txtqty)) {
        ErrorMsg->setText("Enter Qty.");
        return;
    }
    ErrorMsg->clear();
    if (isReturnLine() && !txtqty->text().startsWith('-')) {
        txtqty->setText("-" + txtqty->text());
        txtst_per->clear();
    }
    if (isNumeric(txtrate) && isNumeric(txtqty))
        TxtAmt->setText(BillArithmetic::plainText(BillArithmetic::amount(num(txtqty), num(txtrate))));
    if (isNumeric(txtdisc_per) && isNumeric(TxtAmt))
        TxtDisc_Amt->setText(
            BillArithmetic::plainText(BillArithmetic::discount(num(TxtAmt), num(txtdisc_per))));
    LineTotal();
    TxtSRate->setFocus();
}

void FrmPurchWholeSale::LineTotal()
{
    // Discount and tax afresh for a sold quantity; a book whose returned lines keep their tax leaves
    // them as given for a quantity of 0 or below.
    const bool afresh = num(txtqty) > 0 || !config.plan.returnedLinesKeepTax;
    // The net box shows the line's net to the paisa, the sum of the figures beside it; only a bill's
    // total goes to whole rupees (the line's save keeps the plan's own rounding).
    BillPlan shown = config.plan;
    shown.lineNetPlaces = 2;
    const BillArithmetic::Line r = BillArithmetic::addedAtCounter(
        shown, num(txtqty), num(TxtAmt), num(txtdisc_per), num(TxtDisc_Amt), num(txtst_per), num(txtTaxamt));
    if (afresh) {
        TxtDisc_Amt->setText(BillArithmetic::plainText(r.discount));
        txtTaxamt->setText(BillArithmetic::plainText(r.tax));
    }
    txtnet_amt->setText(BillArithmetic::boxText(r.net));
}

double FrmPurchWholeSale::lineNet() const
{
    return BillArithmetic::addedAtCounter(config.plan, num(txtqty), num(TxtAmt), num(txtdisc_per),
                                          num(TxtDisc_Amt), num(txtst_per), num(txtTaxamt))
        .net;
}

void FrmPurchWholeSale::txtrate_LostFocus()
{
    if (!isNumeric(txtrate)) {
        Msg::info("Please enter correct rate", caption());
        return;
    }
    txtqty_LostFocus();
    LineTotal();
    const double v = num(txtrate);
    if (v != 0)
        askMaster(LineInBoxes::Figure::Rate, txtrate,
                  "Rate has been changed? Do you want to update master also?",
                  [&] { PurchItemLookup::update(Dc3Item->boundText(), PurchItemLookup::Column::PRate, v); });
    if (txtst_per->isEnabled()) txtst_per->setFocus();
}

void FrmPurchWholeSale::txtst_per_LostFocus()
{
    if (txtst_per->text().isEmpty()) txtst_per->setText("0");
    const double v = num(txtst_per);
    if (v != 0)
        askMaster(LineInBoxes::Figure::Tax, txtst_per,
                  "Tax has been changed? Do you want to update master also?",
                  [&] { PurchItemLookup::update(Dc3Item->boundText(), PurchItemLookup::Column::VatPer, v); });
    if (num(txtdisc_per) != 0 && num(TxtAmt) != 0)
        TxtDisc_Amt->setText(
            BillArithmetic::plainText(BillArithmetic::discount(num(TxtAmt), num(txtdisc_per))));
    LineTotal();
    if (num(txtrate) != 0) askMoreSave(txtst_per);
}
