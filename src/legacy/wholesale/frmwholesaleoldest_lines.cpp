// The line fields of the oldest wholesale screen: Enter moving on, the searches narrowing the party and
// item lists, the checks when the date, item and batch are left, and the line's arithmetic.
#include "frmwholesaleoldest.h"

#include "billing/batchcheck.h"
#include "billing/billlinesgrid.h"
#include "billing/billarithmetic.h"
#include "billing/discountcheck.h"
#include "billing/lineinboxes.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/likepattern.h"
#include "core/numbers.h"
#include "core/setup.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// The buyers and the medicines whose names hold the search text; the counter's own party "Cash A/c"
// is always there to be chosen.
const char *const Parties = R"(
SELECT emp_id FROM masemp WHERE emp_id LIKE :pattern ESCAPE '\'
UNION SELECT 'Cash A/c' WHERE 'Cash A/c' LIKE :pattern ESCAPE '\' ORDER BY 1)";
const char *const Items =
    R"(SELECT item_nm FROM item WHERE item_nm LIKE :pattern ESCAPE '\' ORDER BY item_nm)";
const QString CashParty = QStringLiteral("Cash A/c");

// The figures of a line as its boxes hold them: each box's leading number (0 for none), and whether
// the box holds a number and nothing else.
struct Figures {
    explicit Figures(const QLineEdit *box) : text(box->text().trimmed()), value(Numbers::val(text))
    {
        text.toDouble(&whole);
    }
    QString text;
    double value;
    bool whole = false;
};
} // namespace

void frmwholeSALE::buildLineSteps()
{
    // Enter moves on along the chain; the expiry date and the rate end the line.
    const QList<QWidget *> chain = chainFields();
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget *from = chain[i], *to = chain[i + 1];
        if (from == txtexpiry_dt) continue;
        onEnter(from, [to] { to->setFocus(); });
    }
    onEnter(txtexpiry_dt, [this] {
        if (txtrate->isEnabled())
            txtrate->setFocus();
        else
            txtrate_LostFocus();
    });
    onEnter(txtrate, [this] { txtrate_LostFocus(); });
    onEnter(CmdMore, [this] { CmdMore_Click(); });
    // The bill's discount per cent moves on only when it may stand.
    const int disc = int(config.fieldChain.indexOf(QStringLiteral("TxtDisc_Per")));
    if (disc >= 0 && disc + 1 < config.fieldChain.size()) {
        auto *next = findChild<QWidget *>(config.fieldChain[disc + 1]);
        onEnter(TxtDisc_Per, [this, next] {
            if (DiscountCheck::typed(TxtDisc_Per, LastErrorTitle)) next->setFocus();
        });
    }

    auto leave = [](QWidget *w, const char *name, std::function<void()> steps) {
        LeaveWatcher::watch(w, QString::fromLatin1(name),
                            [name, steps] { Trap::procedure(QString::fromLatin1(name), steps); });
    };
    leave(Dc1Party, "DC1party_LostFocus", [this] { Dc1Party_LostFocus(); });
    leave(TxtDt, "TxtDt_LostFocus", [this] { Txtdt_LostFocus(); });
    leave(DC3ITEM, "DC3ITEM_LostFocus", [this] { Dc3Item_LostFocus(); });
    leave(TxtBatchNo_Mannual, "TxtBatchNo_Mannual_LostFocus", [this] { TxtBatchNo_Mannual_LostFocus(); });
    leave(DcBatchNo, "dcbatchno_LostFocus", [this] { DcBatchNo_LostFocus(); });
    leave(txtexpiry_dt, "txtexpiry_dt_LostFocus", [this] { txtexpiry_dt_LostFocus(); });
    leave(txtrate, "txtrate_LostFocus", [this] { txtrate_LostFocus(); });
    connect(TxtPartySearch, &QLineEdit::textChanged, this,
            [this] { Trap::procedure("TxtPartySearch_Change", [this] { TxtPartySearch_Change(); }); });
    connect(TxtItemSearch, &QLineEdit::textChanged, this,
            [this] { Trap::procedure("TxtItemSearch_Change", [this] { TxtItemSearch_Change(); }); });
}

void frmwholeSALE::Dc1Party_LostFocus()
{
    if (!Dc1Party->text().isEmpty()) return;
    choose(Dc1Party, CashParty, false);
}

void frmwholeSALE::TxtPartySearch_Change()
{
    Dc1Party->setRowSource(Sql::exec(Parties, {{":pattern", LikePattern::contains(TxtPartySearch->text())}}),
                           "emp_id", "emp_id");
    if (Dc1Party->listCount() == 1) Dc1Party->setSelectedRow(0);
    Dc1Party->chooseFirstMatch(TxtPartySearch->text());
}

void frmwholeSALE::TxtItemSearch_Change()
{
    DC3ITEM->setRowSource(Sql::exec(Items, {{":pattern", LikePattern::contains(TxtItemSearch->text())}}),
                          "item_nm", "item_nm");
    if (DC3ITEM->listCount() == 1) DC3ITEM->setSelectedRow(0);
    DC3ITEM->chooseFirstMatch(TxtItemSearch->text());
}

void frmwholeSALE::choose(DataList *list, const QString &name, bool items)
{
    list->setText(name);
    if (name.isEmpty() || !list->text().isEmpty()) return;
    // A search narrowed the list: the whole list again, then the name.
    QLineEdit *search = items ? TxtItemSearch : TxtPartySearch;
    const QSignalBlocker quiet(search);
    search->clear();
    if (items)
        TxtItemSearch_Change();
    else
        TxtPartySearch_Change();
    list->setText(name);
}

void frmwholeSALE::Txtdt_LostFocus()
{
    if (!Dates::isDate(TxtDt->text())) TxtDt->setText(Dates::today());
    // More lines in a stored bill are the administrator's: anyone else is told so before typing them,
    // and the number and date are emptied as when the question is cancelled.
    if (store.countBill(txtdoc_no->text(), billDate()) > 0 &&
        (!allowedInto({txtdoc_no->text(), billDate()}, 0, config.caption) ||
         Msg::show("Duplicate Bill. Do you want to add more entry in this bill?", Msg::Buttons::OkCancel,
                   Msg::Icon::Information, config.caption) == Msg::Answer::Cancel)) {
        const LeaveWatcher::Hold hold;
        txtdoc_no->clear();
        TxtDt->clear();
        txtdoc_no->setFocus();
    }
    desginflex();
}

void frmwholeSALE::Dc3Item_LostFocus()
{
    const QString item = DC3ITEM->text();
    if (item.isEmpty() || txtdoc_no->text().isEmpty() || !Dates::isDate(TxtDt->text())) return;
    // The medicine the line holds already (a stored line's, one taken a moment ago): its figures stay.
    if (line.holdsItem(item)) return;
    if (store.countItem(txtdoc_no->text(), billDate(), item) != 0) Msg::info("Duplicate Item.", config.caption);
    const auto values = store.item(item);
    if (!values) return;
    txtpack->setText(values->pack);
    TxtMrp->setText(values->mrp);
    Txtst_per->setText(values->taxPer);
    txtrate->setText(values->wholesaleRate);
    DcBatchNo->setRowTexts(offeredBatches(item));
    // A new medicine: nothing of the batch of the line before stays, neither the batch nor the expiry.
    line.takeItem(item);
    TxtBatchNo_Mannual->clear();
    txtexpiry_dt->clear();
}

QStringList frmwholeSALE::offeredBatches(const QString &item) const
{
    QStringList offered = BatchCheck::batchesOf(store.batches(item));
    if (BillKind == QLatin1String("R")) offered << LineInBoxes::boughtBesides(item, offered);
    return offered;
}

void frmwholeSALE::showBatch(const BatchPrice::Line &purchase)
{
    // A purchase line without an MRP or an expiry leaves that box empty.
    TxtMrp->setText(purchase.mrp.isNull() ? QString() : purchase.mrp.toString());
    txtexpiry_dt->setText(Dates::show(purchase.expiry));
}

void frmwholeSALE::TxtBatchNo_Mannual_LostFocus()
{
    const QString typed = TxtBatchNo_Mannual->text();
    if (const int row = BatchCheck::rowNamed(DcBatchNo, typed); row >= 0) {
        // The line carries the batch the typed text names, spelt as the list spells it.
        TxtBatchNo_Mannual->setText(DcBatchNo->listBound(row));
        if (row == DcBatchNo->selectedRow()) return;
        DcBatchNo->setSelectedRow(row);
        DcBatchNo_LostFocus();
        return;
    }
    if (typed.trimmed().isEmpty() || line.holdsBatch(typed)) return;
    // A batch the list does not offer is none of its rows: the list shows none chosen, so that leaving it
    // takes nothing of another batch. One the shop holds (a medicine with none in stock to offer) brings
    // its MRP and expiry and is spelt as it was bought; one the shop does not hold leaves the medicine's.
    DcBatchNo->setText(QString());
    const QString item = DC3ITEM->text();
    const auto held = LineInBoxes::typedBatch(item, typed);
    if (!held) return;
    TxtMrp->setText(BillArithmetic::plainText(held->mrp));
    txtexpiry_dt->setText(Dates::show(held->expiry));
    const QString bought = BatchCheck::named(typed, LineInBoxes::batches(LineInBoxes::Takes::Bought, item));
    if (!bought.isEmpty()) TxtBatchNo_Mannual->setText(bought);
    line.takeBatch(TxtBatchNo_Mannual->text());
}

void frmwholeSALE::DcBatchNo_LostFocus()
{
    const QString batch = DcBatchNo->text();
    if (batch.isEmpty()) return;
    // The batch whose figures the boxes hold already (a stored line's, one taken a moment ago): they stay.
    if (!line.holdsBatch(batch)) {
        const auto purchase = BatchPrice::line(DC3ITEM->text(), batch);
        if (!purchase) {
            Msg::info("Batch No. not found.", config.caption);
            return;
        }
        showBatch(*purchase);
        line.takeBatch(batch);
    }
    // The batch box names the batch chosen, also where it named another (a clicked line's batch, the next
    // strip taken from another batch): the line stores the batch whose figures it shows. The list holds
    // a row chosen only by the operator, or the one the box names already.
    TxtBatchNo_Mannual->setText(batch);
}

void frmwholeSALE::txtexpiry_dt_LostFocus()
{
    if (!txtrate->isEnabled()) txtrate_LostFocus();
}

void frmwholeSALE::txtrate_LostFocus()
{
    using namespace BillArithmetic;
    // Each step reads the boxes as the step before left them.
    const double rate = Figures(txtrate).value, qty = Figures(txtqty).value;
    if (rate != 0 && qty != 0) txtamt->setText(plainText(amount(qty, rate)));
    const Figures lineAmount(txtamt), taxPer(Txtst_per);
    if (const double discPer = Figures(TxtDisc_Per).value; discPer != 0 && lineAmount.value != 0)
        TxtDisc_Amt->setText(plainText(discount(lineAmount.value, discPer)));
    const double disc = Figures(TxtDisc_Amt).value;
    if (taxPer.whole && lineAmount.whole)
        txtst_amt->setText(plainText(taxAdded(lineAmount.value - disc, taxPer.value)));
    if (lineAmount.whole) txtnet_amt->setText(plainText(lineAmount.value - disc + Figures(txtst_amt).value));
    const double free = Figures(TxtDeal).value;
    if (free > 0 && SetupChoice(QStringLiteral("TAOFS")) == "Y") {
        // Tax on the free goods too, to the paisa.
        const double freeTax = toPaise(taxAdded(amount(free, rate), taxPer.value));
        for (QLineEdit *e : {txtst_amt, txtnet_amt})
            e->setText(plainText(Figures(e).value + freeTax));
    }
    const LeaveWatcher::Hold hold;
    FrMore->show();
    FrMore->raise();
    CmdMore->setFocus();
}
