// Quantity, rate, MRP, tax and discount of a line, its sums, and the stock shown while billing.
#include "frmretailsale_1.h"
#include "billing/batchcheck.h"
#include "billing/batchprice.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "billing/moresaveframe.h"
#include "billing/packunits.h"
#include "billing/salestock.h"
#include "billing/stockmovements.h"

#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

void frmretailsale_1::quantityCheck()
{
    if (txtqty->text().isEmpty()) {
        // The rate box also pulls the focus back to itself; the two must not hand it to each other for ever.
        if (QApplication::focusWidget() != txtrate) txtqty->setFocus();
        return;
    }
    if (!CounterText::isNumeric(txtqty->text())) {
        txtqty->setText("0");
        Msg::critical("Invalid Input.", LastErrorTitle);
    }
    // A return brings goods back into the batch: its quantity is held to no stock. Asked, the question
    // would only stand between the clerk and the More / Save box, and its No would put the batch's stock
    // in place of the quantity returned.
    if (EntryKind == "R") return;
    const double qty = Numbers::val(txtqty->text());
    if (DcBatchNo->text().trimmed().isEmpty()) return;
    BatchStockToDate();
    const double inBatch = batchBalanceForLine();
    if (qty > inBatch) {
        if (Msg::show("Current balance in selected batch no is :" + BatchStock + " Continue anyway?",
                      Msg::Buttons::YesNo, Msg::Icon::Information, screenCaption()) == Msg::Answer::Yes)
            BatchStock = txtqty->text();
        else
            txtqty->setText(BatchStock);
    }
    if (MdlKorvane::RestrictSaleQty == "Y" && inBatch < Numbers::val(txtqty->text())) {
        Msg::info("Not in stock as per selectd batch.", screenCaption());
        txtqty->clear();
    }
}

double frmretailsale_1::batchBalanceForLine()
{
    const qint64 storedId = storedLineInBoxes();
    const QString batch = DcBatchNo->boundText();
    if (storedId <= 0 || BatchCheck::named(batch, {inBoxes.ownBatch(chosenItem())}).isEmpty())
        return CounterText::listStock(DcBatchNo->text());
    // The stored line took its quantity out of the batch already: what the batch holds for the line is
    // its balance with that quantity put back, and that is the balance the question names.
    const QVariant balance =
        SaleStock::batchStockToDate(chosenItem(), batch, Dates::parseTyped(Txtdt->text()));
    const double forLine = balance.toDouble() - StockMovements::ofLine(book.plan().table, storedId);
    BatchStock = BillArithmetic::plainText(forLine);
    return forLine;
}

void frmretailsale_1::txtqty_LostFocus()
{
    Trap::lastError(EntryErrorTitle, [this] { quantityCheck(); });
}

void frmretailsale_1::txtqty_KeyPress()
{
    Trap::lastError(EntryErrorTitle, [this] {
        quantityCheck();
        if (Numbers::val(txtqty->text()) > 0) TxtMrp->setFocus();
    });
}

bool frmretailsale_1::eventFilter(QObject *o, QEvent *e)
{
    // How the MRP or rate box is left: a click elsewhere puts the focus where the operator clicked.
    if (e->type() == QEvent::FocusOut && (o == TxtMrp || o == txtrate))
        leftByClick = static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason;
    return BillScreen::eventFilter(o, e);
}

void frmretailsale_1::TxtMrp_LostFocus(MoreSaveFrame::Asked how)
{
    Trap::procedure("txtmrp_LostFocus", [this, how] {
        if (Numbers::val(txtrate->text()) == 0)
            txtrate->setText(BillArithmetic::plainText(Numbers::val(TxtMrp->text())));
        if (GstChoice.isEmpty() || GstChoice == "N") {
            TxtVat_Per->clear();
            TxtVat_Amt->clear();
        }
        lineArithmetic(TxtMrp, how);
    });
}

QStringList frmretailsale_1::lineValues() const
{
    return {chosenItem(),       DcBatchNo->text(), txtpack->text(),     txtqty->text(),
            TxtMrp->text(),     txtrate->text(),   TxtDisc_per->text(), TxtVat_Per->text()};
}

void frmretailsale_1::lineArithmetic(QWidget *lineBox, MoreSaveFrame::Asked how)
{
    // Left by a click into another box, the line is not entered yet: the operator is moving about it
    // (back to its quantity, say), and the keys typed next belong in the box clicked.
    const bool clickedAway = how == MoreSaveFrame::Asked::Left && leftByClick;
    leftByClick = false;
    Trap::silent([this, lineBox, how, clickedAway] {
        if (txtrate->text().isEmpty()) {
            Msg::critical("Can't be Blank.", LastErrorTitle);
            return;
        }
        if (txtrate->text() == "0") {
            txtrate->setEnabled(true);
            if (QApplication::focusWidget() != txtqty) txtrate->setFocus();
            return;
        }
        if (!mrpWithinBatch() || !rateWithinMrp()) return;
        if (txtpack->text().trimmed().isEmpty()) txtpack->setText("1");
        if (!workOutLine()) return;
        if (!clickedAway) FrameSave->ask(lineBox, lineValues(), how);
    });
}

bool frmretailsale_1::workOutLine()
{
    // Units per pack by the one rule the stored lines are worked out with too (PackUnits).
    const auto r = BillArithmetic::inPriceLoose(
        Numbers::val(txtrate->text()), PackUnits::units(txtpack->text()), Numbers::val(txtqty->text()),
        Numbers::val(TxtDisc_per->text()), Numbers::val(TxtVat_Per->text()));
    if (!r) {
        // The More / Save box stays shut: say why, or the operator is left guessing.
        Msg::critical(QString::fromUtf8(CounterText::NoUnitsText), LastErrorTitle);
        return false;
    }
    // The figures the finish stores and the bill prints, to the paisa.
    txtamt->setText(BillArithmetic::boxText(r->amount));
    TxtDisc_amt->setText(BillArithmetic::boxText(r->discount));
    TxtVat_Amt->setText(BillArithmetic::boxText(r->tax));
    TxtNet_amt->setText(BillArithmetic::boxText(r->net));
    return true;
}

bool frmretailsale_1::rateWithinMrp()
{
    const auto price = linePrice();
    if (!price || !price->rateAbove(Numbers::val(txtrate->text()))) return true;
    Msg::critical(price->refusal(), LastErrorTitle);
    txtrate->setEnabled(true);
    txtrate->setFocus();
    return false;
}

bool frmretailsale_1::mrpWithinBatch()
{
    const auto price = linePrice();
    if (!price || !BatchPrice::abovePaisa(Numbers::val(TxtMrp->text()), price->mrp)) return true;
    Msg::critical(
        QStringLiteral("MRP can't be more than the MRP of the batch (%1).").arg(Numbers::fixed2(price->mrp)),
        LastErrorTitle);
    // Not while the focus goes to an empty quantity box, which keeps it: the two boxes would hand it to
    // each other for ever.
    if (QApplication::focusWidget() != txtqty || !txtqty->text().isEmpty()) TxtMrp->setFocus();
    return false;
}

void frmretailsale_1::txtrate_GotFocus()
{
    Trap::procedure("txtrate_GotFocus", [this] {
        if (Numbers::val(txtrate->text()) == 0) txtrate->clear();
    });
}

void frmretailsale_1::txtrate_LostFocus() { lineArithmetic(txtrate, MoreSaveFrame::Asked::Left); }

void frmretailsale_1::TxtVat_Per_GotFocus()
{
    Trap::procedure("TxtVat_Per_GotFocus", [this] {
        if (Numbers::val(TxtVat_Per->text()) == 0) TxtVat_Per->clear();
    });
}

void frmretailsale_1::ItemStockToDate()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // The medicine the line's boxes hold, a stored line's shown there too.
        const QString item = inBoxes.item().isEmpty() ? chosenItem() : inBoxes.item();
        const QVariant stock = SaleStock::itemStockToDate(item, Dates::parseTyped(Txtdt->text()));
        lblFieldLabel[14]->setText(stock.isNull() ? QString() : BillArithmetic::plainText(stock.toDouble()));
    });
}

void frmretailsale_1::BatchStockToDate()
{
    Trap::lastError(EntryErrorTitle, [this] {
        const QVariant stock =
            SaleStock::batchStockToDate(chosenItem(), DcBatchNo->boundText(), Dates::parseTyped(Txtdt->text()));
        if (!stock.isNull() && stock.toDouble() > 0) BatchStock = BillArithmetic::plainText(stock.toDouble());
    });
}
