#include "frmsalewholesalenew.h"

#include "earlierwholesaleconfig.h"
#include "gstbillprint.h"

#include "billing/billarithmetic.h"
#include "billing/billsearchframe.h"
#include "billing/discountcheck.h"
#include "billing/moresaveframe.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "billing/purchitemlookup.h"
#include "wholesalestore.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace MdlKorvane;

namespace
{
bool isNumeric(const QLineEdit *e)
{
    bool ok = false;
    e->text().trimmed().toDouble(&ok);
    return ok;
}
} // namespace

FrmSaleWholeSaleNew::FrmSaleWholeSaleNew(QWidget *parent)
    : FrmSaleWholeSale(EarlierWholesaleConfig::config(), parent)
{
    buildEarlierControls();
    buildEarlierLineKeys();
}

void FrmSaleWholeSaleNew::billPicked(const BillKey &b)
{
    FrmSaleWholeSale::billPicked(b);
    if (EditMode == "Y") GrandTotal();
}

void FrmSaleWholeSaleNew::buildEarlierControls()
{
    // No batch list and no stock line: the batch is typed, the expiry as a whole date.
    DcBatchNo->hide();
    lblItemStock->hide();
    txtbatch_no->setObjectName("txtbatch_no");
    delete layout()->replaceWidget(TxtExpMthYear, TxtExpiryDt);
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == TxtExpMthYear) l->setBuddy(TxtExpiryDt);
    TxtExpMthYear->hide();
    TxtExpiryDt->show();
    // The pack comes from the medicine master; the tax opens once a batch is given.
    txtpack->setEnabled(false);
    txtst_per->setEnabled(false);
    // The buyer list is no field of the form: it drops down under the search box when that is entered
    // and goes once a buyer is chosen (or on Escape).
    layout()->removeWidget(Dc1Party);
    Dc1Party->resize(Twips::toPixels(4935), Twips::toPixels(1035));
    Dc1Party->hide();
    TxtPartySearch->installEventFilter(this);
}

void FrmSaleWholeSaleNew::Form_Load()
{
    FrmSaleWholeSale::Form_Load();
    Dc1Party->hide();
}

void FrmSaleWholeSaleNew::dropBuyerList()
{
    Dc1Party->move(TxtPartySearch->mapTo(this, QPoint(0, TxtPartySearch->height())));
    Dc1Party->raise();
    Dc1Party->show();
}

bool FrmSaleWholeSaleNew::Form_KeyDown(QKeyEvent *e)
{
    // Escape anywhere puts the buyer list away; the key still reaches the field (the More / Save box
    // saves on it).
    if (e->key() == Qt::Key_Escape && Dc1Party->isVisible()) Dc1Party->hide();
    return FrmSaleWholeSale::Form_KeyDown(e);
}

bool FrmSaleWholeSaleNew::eventFilter(QObject *o, QEvent *e)
{
    if (o == TxtPartySearch && e->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) dropBuyerList();
    }
    return FrmSaleWholeSale::eventFilter(o, e);
}

void FrmSaleWholeSaleNew::buildEarlierLineKeys()
{
    auto last = [](const Handler &fn) { return [fn] { Trap::lastError(EntryErrorTitle, fn); }; };
    auto enterLeave = [this](QWidget *w) { onEnter(w, [this, w] { leave(w); }); };
    // Enter in these boxes checks the expiry again and moves on.
    auto expiryThen = [this, last](QWidget *w, QWidget *next) {
        onEnter(w, last([this, next] {
                    TxtExpiryDt_LostFocus();
                    next->setFocus();
                }));
    };

    onLeave(Txtdt, last([this] { Txtdt_LostFocus(); }));
    onLeave(txtdoc_no, last([this] {
                const bool blank = txtdoc_no->text().isEmpty();
                ErrorMsg->setText(blank ? QStringLiteral("Bill no can't be blank.") : QString());
                if (!blank) TxtPartySearch->setFocus();
            }));
    enterLeave(txtdoc_no);
    onEnter(TxtPartySearch, [this] {
        if (!Dc1Party->isVisible()) dropBuyerList();
        Dc1Party->setFocus();
    });
    onLeave(Dc1Party, last([this] { Dc1Party_LostFocus(); }));
    onEnter(txtTpt, [this] { Txtlr_no->setFocus(); });
    onEnter(Txtlr_no, [this] { Txtlr_dt->setFocus(); });
    onEnter(Txtlr_dt, [this] { txtdisc_per->setFocus(); });
    onEnter(txtdisc_per, [this] {
        if (DiscountCheck::typed(txtdisc_per, LastErrorTitle)) Text1->setFocus();
    });
    onEnter(Text1, last([this] {
                // One medicine found goes straight to its batch; else the operator picks from the list.
                if (Dc3Item->listCount() != 1) {
                    Dc3Item->setFocus();
                    return;
                }
                takeItem();
                txtbatch_no->setFocus();
            }));
    onLeave(Dc3Item, last([this] { Dc3Item_LostFocus(); }));
    enterLeave(Dc3Item);
    onLeave(txtbatch_no, last([this] {
                txtst_per->setEnabled(true);
                // A batch the shop holds: the line carries its MRP and expiry.
                takeTypedBatch(txtbatch_no, LineInBoxes::batches(takes(), Dc3Item->boundText()));
                TxtExpiryDt->setFocus();
            }));
    enterLeave(txtbatch_no);
    onLeave(TxtExpiryDt, last([this] { TxtExpiryDt_LostFocus(); }));
    expiryThen(TxtExpiryDt, TxtMrp);
    onEnter(TxtMrp, [this] {
        if (mrpWithinBatch()) txtcase->setFocus();
    });
    expiryThen(txtcase, TxtDeal_Qty);
    expiryThen(TxtDeal_Qty, txtqty);
    onLeave(txtqty, last([this] { txtqty_LostFocus(); }));
    onEnter(txtqty, [this] { TxtSRate->setFocus(); });
    onEnter(TxtSRate, last([this] {
                txtqty_LostFocus();
                txtrate->setFocus();
            }));
    onLeave(txtrate, last([this] { txtrate_LostFocus(); }));
    enterLeave(txtrate);
}

void FrmSaleWholeSaleNew::open(const QString &caption, const QString &listText)
{
    const bool wasLoaded = isLoaded();
    instance()->opened(caption, listText, wasLoaded);
}

QList<QWidget *> FrmSaleWholeSaleNew::entryFields() const
{
    return {List1,    Txtdt,       txtdoc_no, TxtPartySearch, Dc1Party,    txtTpt,      Txtlr_no,
            Txtlr_dt, txtdisc_per, Text1,     Dc3Item,        txtbatch_no, TxtExpiryDt, TxtMrp,
            txtcase,  TxtDeal_Qty, txtqty,    TxtSRate,       txtrate};
}

void FrmSaleWholeSaleNew::ClearLine()
{
    const QString discount = txtdisc_per->text();
    FrmSaleWholeSale::ClearLine();
    txtdisc_per->setText(discount);
}

void FrmSaleWholeSaleNew::Dc1Party_LostFocus()
{
    const bool noBuyer = Dc1Party->text().isEmpty();
    ErrorMsg->setText(noBuyer ? QStringLiteral("Can't be Blank.") : QString());
    if (noBuyer) return;
    // A number and date that any bill of the shop holds already are worth a warning on a new line;
    // the entry goes on. The bill in hand is no duplicate of itself.
    const QDate dt = Dates::parseTyped(Txtdt->text());
    const bool inHand = billOpen && billOpen->docNo == txtdoc_no->text() && billOpen->dt == dt;
    if (EditMode.isEmpty() && !inHand && WholesaleStore::countBill(txtdoc_no->text(), dt) > 0)
        Msg::info("Duplicate Bill.", caption());
    const QString buyer = Dc1Party->boundText();
    txtTpt->setFocus();
    TxtPartySearch->setText(buyer);
    Dc1Party->setBoundText(buyer);
    Dc1Party->hide();
}

void FrmSaleWholeSaleNew::Dc3Item_LostFocus()
{
    takeItem();
    if (txtbatch_no->isEnabled()) txtbatch_no->setFocus();
}

void FrmSaleWholeSaleNew::takeItem()
{
    const QString chosen = Dc3Item->boundText();
    if (!chosen.isEmpty()) Text1->setText(chosen);
    // The medicine the boxes hold already (a picked line's, or one read a moment ago) keeps the line's
    // rate, MRP and tax.
    if (inBoxes.holdsItem(Dc3Item->boundText())) return;
    // The line starts at the medicine's purchase rate; the sale rate box keeps what was typed there.
    const QString saleRate = TxtSRate->text();
    loadItem(Dc3Item->boundText());
    TxtSRate->setText(saleRate);
    if (const auto item = PurchItemLookup::byName(Dc3Item->boundText())) {
        ItemCompany = item->company;
        ItemTaxOnMrp = item->taxOnMrp;
    }
}

void FrmSaleWholeSaleNew::txtqty_LostFocus()
{
    if (!isNumeric(txtqty)) {
        ErrorMsg->setText("Invalid Input.");
        return;
    }
    ErrorMsg->clear();
    if (isNumeric(txtrate))
        TxtAmt->setText(BillArithmetic::plainText(
            BillArithmetic::amount(Numbers::val(txtqty->text()), Numbers::val(txtrate->text()))));
    LineTotal();
}

void FrmSaleWholeSaleNew::txtrate_LostFocus()
{
    if (!isNumeric(txtrate)) {
        Msg::info("Please enter correct rate", caption());
        return;
    }
    // The amount follows a rate typed after the quantity, so the boxes show what the line will store.
    txtqty_LostFocus();
    if (txtst_per->isEnabled()) txtst_per->setFocus();
}

void FrmSaleWholeSaleNew::PrintBill()
{
    Trap::procedure("PrintBill", [this] {
        if (txtdoc_no->text().isEmpty()) {
            Msg::info("Bill no can't be blank.", caption());
            return;
        }
        GstBillPrint::print(txtdoc_no->text(), Dates::parseTyped(Txtdt->text()), entryKind());
    });
}
