// The lines grid with its totals, picking a line to change it, the bill search and loading a bill,
// and deleting lines and bills.
#include "frmretailsale_1.h"
#include "billing/batchcheck.h"
#include "billing/countertext.h"
#include "billing/billarithmetic.h"
#include "retailsale1fields.h"

#include "billing/billlinesgrid.h"
#include "billing/billsearchframe.h"

#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlRecord>

void frmretailsale_1::FillGrid()
{
    Trap::lastError(EntryErrorTitle, [this] {
        const BillKey bill{txtdoc_no->text(), Dates::parseTyped(Txtdt->text())};
        const QList<QSqlRecord> lines = book.lines(bill);
        VsFlex->fill(lines);
        // The bill's figures as its book reads them for every print and report: what it comes to and its
        // discount, the sums of the stored figures rounded to two decimals once; its tax the sum of the
        // lines' tax as the grid and the bill show them, so rows, box and paper agree to the paisa.
        const BillBook::Totals totals = book.totals(bill);
        const bool any = totals.total.has_value();
        // A box whose figure is the same is left alone: nothing of it is drawn again.
        auto show = [](QLineEdit *box, const QString &text) {
            if (box->text() != text) box->setText(text);
        };
        show(TxtGBillAmount, any ? BillArithmetic::boxText(*totals.total) : QString());
        show(TxtGTaxAmount, any ? BillArithmetic::boxText(totals.tax) : QString());
        show(TxtGDisc, any ? BillArithmetic::boxText(totals.disc) : QString());
    });
}

void frmretailsale_1::showLineRow(const QSqlRecord &r, bool withSearch)
{
    auto text = [&](const char *name) {
        const QVariant v = r.value(QString::fromLatin1(name));
        if (v.isNull()) return QString();
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
            v.typeId() == QMetaType::Int)
            return BillArithmetic::plainText(v.toDouble());
        return v.toString();
    };
    // Amounts as the bill prints them: two decimals, whatever the stored figure carries beyond.
    auto money = [&](const char *name) {
        const QVariant v = r.value(QString::fromLatin1(name));
        return v.isNull() ? QString() : BillArithmetic::boxText(v.toDouble());
    };
    const QuietFocus quiet(this);
    // A stored line takes the boxes' place (a picked line, a bill taken up): a More / Save box still
    // asking about the line typed there would store the stored one over itself.
    FrameSave->withdraw();
    txtusername->setText(text("username"));
    txtdoc_no->setText(text("doc_no"));
    Txtdt->setText(Dates::showIso(text("dt")));
    List1->setCurrentText(text("type"));
    DcDoctor->setText(text("doctor_nm"));
    Dc1Party->setText(text("emp_id"));
    Dc3Item->setText(text("ItemDesc"));
    DcBatchNo->setText(text("batch_no"));
    const QDate expiry = Dates::fromIso(text("expiry_dt"));
    TxtExpiryDate->setText(Dates::show(expiry));
    // A line without expiry shows the blank month box rather than the month of an earlier line.
    TxtExpMthYear->setText(expiry.isValid() ? Dates::showExpiry(expiry) : QString());
    TxtVat_Per->setText(text("vat_per"));
    TxtVat_Amt->setText(money("vat_amt"));
    txtqty->setText(text("qty"));
    txtrate->setText(text("rate"));
    txtamt->setText(money("amt"));
    TxtNet_amt->setText(money("net_amt"));
    txtpurchrate->setText(text("Purch_Rate"));
    TxtDisc_per->setText(text("disc_per"));
    TxtDisc_amt->setText(money("disc_amt"));
    txtpack->setText(text("pack"));
    TxtBatchNo_Mannual->setText(text("batch_no"));
    // The line's own MRP, a bill taken up too: saved back, the line keeps the MRP it was sold at.
    TxtMrp->setText(text("MRP"));
    // The stored line is the one the next save changes; its medicine and batch gave the boxes' figures.
    inBoxes.showStored(r.value("AutoNo").toLongLong(), text("item_nm"), text("batch_no"));
    // The batch list is the line's medicine's (never the one of a line typed before), with the line's
    // own batch shown chosen where the list offers it.
    if (BatchManual != "Y") {
        if (withSearch) {
            DcBatchNo->setRowSource(batchRows(inBoxes.item()), "disp", "batch_no");
            BatchCheck::showOwn(DcBatchNo, inBoxes.batch());
        } else {
            // A bill taken up shows its first line; its batch list is read when the operator goes into
            // the line (or the screen looks into the list), so taking up a bill reads no batch list.
            DcBatchNo->setRowSourceLater([this, item = inBoxes.item()] { return batchRows(item); }, "disp",
                                         "batch_no", inBoxes.batch());
        }
    }
    ItemStockToDate();
    if (withSearch) TxtSaltName->setText(text("ItemDesc"));
}

void frmretailsale_1::VsFlex_Click(int row)
{
    Trap::lastError(EntryErrorTitle, [&] {
        // The grand-total row and the round-off row above it name no line: clicking them changes nothing.
        if (row < 1 || VsFlex->isTotalRow(row) || VsFlex->keyOf(row) == 0) return;
        MdlKorvane::EditMode = "Y";
        const qint64 key = VsFlex->keyOf(row);
        if (key == 0) return;
        const auto line = book.line(key);
        if (!line) return;
        showLineRow(*line, true);
        storedClicked = true;
    });
}

void frmretailsale_1::VsFlex_DblClick(int row)
{
    Trap::procedure("VsFlex_DblClick", [&] {
        // Only a line's row names a medicine; the total and round-off rows do nothing.
        if (row < 1 || VsFlex->isTotalRow(row) || VsFlex->keyOf(row) == 0) return;
        MdlKorvane::RetailSale1FieldsOn();
        const QString desc = VsFlex->textMatrix(row, RetailSaleConfig::ColItem);
        const int dash = desc.indexOf('-');
        if (dash < 0) throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
        TxtSaltName->setText(desc.left(dash));
        TxtSaltName->setFocus();
    });
}

void frmretailsale_1::cmdsearch_Click()
{
    Trap::lastError(EntryErrorTitle, [this] {
        MdlKorvane::EditMode.clear();
        // The bills of the kind this screen enters; estimates are stored as "E" lines, so estimate
        // entry finds estimates. The list takes the keys; the box it came from is only passing the
        // focus, not being left.
        const QuietFocus quiet(this);
        FrameSearch->open(EntryKind, screenCaption());
    });
}

void frmretailsale_1::VsSearch_DblClick(const BillKey &bill)
{
    SavedDate = Dates::show(bill.dt);
    SavedBillNo = bill.docNo;
    LoadBill();
}

void frmretailsale_1::closeSearch()
{
    const QuietFocus quiet(this);
    FrameSearch->closeList();
}

void frmretailsale_1::LoadBill()
{
    Trap::lastError(EntryErrorTitle, [this] {
        closeSearch();
        const QList<QSqlRecord> lines = book.lines({SavedBillNo, Dates::parseTyped(SavedDate)});
        if (lines.isEmpty()) {
            Msg::info("Not Found.", screenCaption());
            return;
        }
        // The bill and line on the screen go as a new bill's would (a stored bill taken from the search
        // is no bill in hand, even the one that was), and the bill's first line takes their place.
        ClearBill();
        MdlKorvane::EditMode = "Y";
        showLineRow(lines.first(), false);
        storedClicked = false;
        FillGrid();
    });
}

void frmretailsale_1::DeleteLineOrBill()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // The bill in the header, or the picked line, as the delete would take them.
        const double number = Numbers::val(txtdoc_no->text());
        const QDate date = Dates::parseTyped(Txtdt->text());
        // The line in the boxes, else the grid's current one; neither: the whole bill.
        const qint64 clicked = storedClicked ? inBoxes.stored() : 0;
        const bool wholeBill = clicked <= 0 && VsFlex->row() < 1;
        const bool billNamed = number > 0 && date.isValid();
        const qint64 line = wholeBill ? 0 : clicked > 0 ? clicked : VsFlex->keyOf(VsFlex->row());
        const BillKey bill{BillArithmetic::plainText(number), date};
        QList<qint64> lines;
        if (wholeBill && billNamed) {
            for (const QSqlRecord &r : book.lines(bill))
                lines.append(r.value("AutoNo").toLongLong());
        } else if (line > 0) {
            // A current row that names no line (the total or the round-off row) takes nothing.
            lines.append(line);
        }
        // Deleting a stored bill or one of its lines hides a sale: the administrator's, unless every line
        // it takes is one of the bill being entered now. Anyone else is told so.
        if (!lines.isEmpty() && !inHand.allowed(lines, LastErrorTitle)) return;
        if (!askDelete(QStringLiteral("Are you sure to delete"))) return;
        if (wholeBill) {
            if (!billNamed) return;
            book.deleteBill(bill);
            VsFlex->clearTotals();
            VsFlex->clearRows();
            ClearBill();
        } else {
            // The line is deleted from the bill it belongs to, whatever the header shows now.
            if (const auto stored = book.line(line))
                book.deleteLine(line, {stored->value("doc_no").toString(),
                                       Dates::fromIso(stored->value("dt").toString())});
            inHand.remove(line);
            // The deleted line leaves the boxes too, so a save cannot store it again.
            if (line > 0) ClearLine();
            FillGrid();
        }
    });
}
