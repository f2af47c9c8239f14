// The bill side of the oldest purchase screen: storing a line, the lines grid with its three totals,
// the bill search and load, taking a line back from the grid and deleting one.
#include "frmpurch.h"

#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"
#include "core/appevents.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "billing/billline.h"
#include "billing/purchasestore.h"
#include "billing/purchitemlookup.h"
#include "billing/billarithmetic.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

using namespace MdlKorvane;

namespace
{
double num(const QLineEdit *e)
{
    return Numbers::val(e->text());
}
bool isNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}
// A stored figure as the boxes show it; null as empty.
QString stored(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    if (v.isNull()) return QString();
    return v.typeId() == QMetaType::QString ? v.toString() : BillArithmetic::plainText(v.toDouble());
}
} // namespace

qint64 frmpurch::lineToReplace() const
{
    // Only a line picked from the grid and taken up with Edit; "Y" then stores it in place too.
    if (!inBoxes.edited()) return 0;
    const qint64 autoNo = inBoxes.stored();
    const auto line = autoNo > 0 ? book.line(autoNo) : std::nullopt;
    return line && line->value("EntryType").toString() == BillEntryType ? autoNo : 0;
}

void frmpurch::SaveLine()
{
    Trap::lastError(LastErrorTitle, [this] {
        // Saving over a picked line changes it, and any line joins the bill in the header and rewrites
        // its total on every line: a stored bill's lines are the administrator's to change or add to.
        qint64 replacing = lineToReplace();
        if (!allowedInto(billOnScreen(), replacing, LastErrorTitle)) return;
        // A line goes in whole or not at all: its bill, its supplier and medicine, its figures and dates.
        if (txtdoc_no->text().trimmed().isEmpty() || Dc1Party->boundText().isEmpty() ||
            Dc3Item->boundText().isEmpty() || !isNumber(txtrate->text()) || !isNumber(txtqty->text()) ||
            !isNumber(txtst_per->text()) || !Dates::isDate(TxtExpiryDt->text()) ||
            !Dates::isDate(Txtdt->text())) {
            Msg::critical("Can't be Blank.", LastErrorTitle);
            return;
        }
        if (listText().isEmpty()) setListText(config.defaultType);
        // The edited line gives way to the line in the boxes; another medicine asks first (Enter: Yes).
        if (replacing > 0 && !inBoxes.replacedBy(Dc3Item->boundText(), txtbatch_no->text(), caption())) {
            replacing = 0;
            if (!allowedInto(billOnScreen(), 0, LastErrorTitle)) return;
        }

        BillLine l;
        l.dt = Dates::parseTyped(Txtdt->text());
        l.docNo = txtdoc_no->text();
        l.type = listText();
        l.party = Dc1Party->boundText();
        l.item = Dc3Item->boundText();
        l.qty = num(txtqty);
        l.rate = num(txtrate);
        l.batchNo = txtbatch_no->text();
        l.expiry = Dates::parseTyped(TxtExpiryDt->text());
        l.stPer = num(txtst_per);
        l.amt = BillArithmetic::amount(l.qty, l.rate);
        l.stAmt = BillArithmetic::taxAdded(l.amt, l.stPer);
        l.net = l.amt + l.stAmt;
        l.entryType = BillEntryType;
        l.username = LoginUser;
        l.pack = PurchItemLookup::storedPack(l.item).value_or(QString());
        l.docType = QStringLiteral("B");
        inHand.remove(replacing);
        inHand.add(PurchaseStore().saveLine(l, replacing));

        EditMode.clear();
        FillLinesGrid(billOnScreen());
        BillParty = l.party;
        BillNo = l.docNo;
        BillDate = Txtdt->text();
        if (MoreLines == "Y") {
            billOpen = billInHand();
            ClearLine();
            Text1->setFocus();
        } else {
            finishBill();
        }
        MoreLines.clear();
        const auto total = book.totals(billInHand()).total;
        txtfamt->setText(total ? BillArithmetic::boxText(*total) : QString());
    });
}

void frmpurch::finishBill()
{
    ClearScreen();
    // The More / Save box that held the focus went with the line and left it with the screen: the next
    // bill starts at its type.
    const QWidget *held = QApplication::focusWidget();
    if (!held || held == this || !isAncestorOf(held)) List1->setFocus();
    emit AppEvents::instance().purchaseFieldsAsked(false);
    emit AppEvents::instance().saleBrowseButtonsAsked();
    // A sample or return entry left running by another screen proposes its type for the next bill,
    // as the hand-over from those screens does; the lines this screen stores stay purchase lines.
    if (EntryMode == "S") setListText("Sample");
    if (EntryMode == "R") setListText("Return");
}

void frmpurch::FillLinesGrid(const BillKey &bill)
{
    const QList<QSqlRecord> lines = book.lines(bill);
    fillLines(lines);
    // A bill without lines shows no totals either.
    if (lines.isEmpty()) return clearTotals();
    BillBook::Totals sums = book.totals(bill);
    sums.total = sums.total.value_or(0);
    showTotals(sums);
}

void frmpurch::ShowBillSearch()
{
    EditMode.clear();
    // The search takes the screen away from the line: what Edit took up is no longer being changed.
    inBoxes.forgetStored();
    FrameSearch->open(BillEntryType, caption());
}

void frmpurch::LoadBill()
{
    Trap::log(caption(), [this] {
        FrameSearch->hide();
        const QList<QSqlRecord> lines = book.lines(billInHand());
        if (lines.isEmpty()) {
            Msg::info("Not Found.", caption());
            return;
        }
        showLine(lines.first());
        // The bill's first line is only shown: no save replaces it.
        TxtAutoNo->clear();
        inBoxes.clear();
        // A stored bill taken up: its lines are no longer the ones being entered now.
        inHand.dropBill();
        billOpen = billInHand();
        FillLinesGrid(billInHand());
    });
}

void frmpurch::showLine(const QSqlRecord &r)
{
    // A stored line takes the boxes' place (a bill taken up, a grid row picked): the More / Save box
    // asking about the line typed there would store this one instead.
    FrameSave->withdraw();
    txtdoc_no->setText(stored(r, "doc_no"));
    Txtdt->setText(Dates::showIso(stored(r, "dt")));
    setListText(stored(r, "type"));
    Dc1Party->setBoundText(stored(r, "emp_id"));
    // The medicine is chosen in the list whatever the last search left in it.
    const QString item = stored(r, "item_nm");
    Dc3Item->setBoundText(item);
    if (Dc3Item->boundText() != item) {
        listEveryItem();
        Dc3Item->setBoundText(item);
    }
    txtbatch_no->setText(stored(r, "batch_no"));
    TxtExpiryDt->setText(Dates::showIso(stored(r, "expiry_dt")));
    txtst_per->setText(stored(r, "st_per"));
    txtTaxamt->setText(stored(r, "st_amt"));
    txtqty->setText(stored(r, "qty"));
    txtrate->setText(stored(r, "rate"));
    TxtAmt->setText(stored(r, "amt"));
    // The line's own net, as the counter showed it; the stored net of a purchase line is its bill's total.
    txtnet_amt->setText(BillArithmetic::plainText(Numbers::val(stored(r, "amt")) -
                                                  Numbers::val(stored(r, "disc_amt")) +
                                                  Numbers::val(stored(r, "st_amt"))));
}

void frmpurch::VsFlex_Click(int row)
{
    Trap::lastError(EntryErrorTitle, [this, row] {
        const auto line = book.line(VsFlex->keyOf(row));
        if (!line) return;
        showLine(*line);
        TxtAutoNo->setText(stored(*line, "AutoNo"));
        inBoxes.showStored(line->value("AutoNo").toLongLong(), stored(*line, "item_nm"),
                           stored(*line, "batch_no"));
    });
}

void frmpurch::DeleteLine()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // Deleting a stored bill's line hides a purchase: the administrator's, unless it is a line of the
        // bill being entered now.
        const qint64 autoNo = VsFlex->keyOf(VsFlex->row());
        if (autoNo > 0 && !inHand.allowed({autoNo}, LastErrorTitle)) return;
        if (!askDelete()) return;
        if (const auto line = book.line(autoNo)) {
            const BillKey bill{stored(*line, "doc_no"), Dates::fromIso(stored(*line, "dt")),
                               stored(*line, "emp_id"), stored(*line, "EntryType")};
            book.deleteLine(autoNo, bill);
            inHand.remove(autoNo);
            FillLinesGrid(bill);
        }
        // The deleted line leaves the fields too, so that F3 cannot store it again.
        if (config.deleteClearsBill)
            ClearScreen();
        else
            ClearLine();
    });
}
