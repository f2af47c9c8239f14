// The lines grid with its totals, picking a line to change it, the bill search and loading a bill,
// and deleting lines and bills.
#include "frmretailsale_1.h"
#include "billlinesgrid.h"
#include "billsearchframe.h"
#include "linearithmetic.h"
#include "retailsale1fields.h"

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
        const QDate date = Dates::parseTyped(Txtdt->text());
        QSqlQuery lines = store.billLines(txtdoc_no->text(), date);
        const BillLinesGrid::Totals t = VsFlex->fill(lines);
        TxtGBillAmount->setText(t.any ? LineArithmetic::money(t.net) : QString());
        TxtGTaxAmount->setText(t.any ? LineArithmetic::money(t.tax) : QString());
        TxtGDisc->setText(t.any ? LineArithmetic::money(t.disc) : QString());
    });
}

void frmretailsale_1::showLineRow(QSqlQuery &q, bool withMrpAndSearch)
{
    const QSqlRecord r = q.record();
    auto text = [&](const char *name) {
        const QVariant v = r.value(QString::fromLatin1(name));
        if (v.isNull()) return QString();
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return LineArithmetic::text(v.toDouble());
        return v.toString();
    };
    // Amounts as the bill prints them: two decimals, whatever the stored figure carries beyond.
    auto money = [&](const char *name) {
        const QVariant v = r.value(QString::fromLatin1(name));
        return v.isNull() ? QString() : LineArithmetic::money(v.toDouble());
    };
    ++quietFocus;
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
    if (withMrpAndSearch) {
        TxtMrp->setText(text("MRP"));
        TxtSaltName->setText(text("ItemDesc"));
    }
    --quietFocus;
}

void frmretailsale_1::VsFlex_Click(int row)
{
    Trap::lastError(EntryErrorTitle, [&] {
        // The grand-total row names no line: clicking it changes nothing.
        if (row < 1 || VsFlex->isTotalRow(row)) return;
        MdlKorvane::EditMode = "Y";
        const qint64 key = VsFlex->autoNoAt(row);
        if (key == 0) return;
        QSqlQuery q = store.line(key);
        if (!q.next()) return;
        showLineRow(q, true);
    });
}

void frmretailsale_1::VsFlex_DblClick(int row)
{
    Trap::procedure("VsFlex_DblClick", [&] {
        if (row < 1 || VsFlex->isTotalRow(row)) return;
        MdlKorvane::RetailSale1FieldsOn();
        const QString desc = VsFlex->textMatrix(row, BillLinesGrid::ColItem);
        const int dash = desc.indexOf('-');
        if (dash < 0) throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
        TxtSaltName->setText(desc.left(dash));
        TxtSaltName->setFocus();
    });
}

void frmretailsale_1::cmdsearch_Click()
{
    Trap::lastError(EntryErrorTitle, [this] {
        FrameSearch->show();
        FrameSearch->raise();
        MdlKorvane::EditMode.clear();
        // The bills of the kind this screen enters; estimates are stored as "E" lines, so estimate
        // entry finds estimates.
        if (!FrameSearch->fill(store, EntryKind)) {
            Msg::info("Nothing to search. No bill found.", screenCaption());
            FrameSearch->hide();
            return;
        }
        // The list takes the keys; the box it came from is only passing the focus, not being left.
        ++quietFocus;
        const auto release = qScopeGuard([this] { --quietFocus; });
        FrameSearch->takeFocus();
    });
}

void frmretailsale_1::VsSearch_DblClick(const QString &date, const QString &billNo)
{
    SavedDate = date;
    SavedBillNo = billNo;
    LoadBill();
}

void frmretailsale_1::closeSearch()
{
    ++quietFocus;
    const auto release = qScopeGuard([this] { --quietFocus; });
    FrameSearch->closeList();
}

void frmretailsale_1::LoadBill()
{
    Trap::lastError(EntryErrorTitle, [this] {
        closeSearch();
        QSqlQuery q = store.billLines(SavedBillNo, Dates::parseTyped(SavedDate));
        if (!q.next()) {
            Msg::info("Not Found.", screenCaption());
            return;
        }
        MdlKorvane::EditMode = "Y";
        // A bill taken from the search is a stored bill, even the one that was in hand.
        forgetBillInHand();
        showLineRow(q, false);
        FillGrid();
    });
}

void frmretailsale_1::DeleteLineOrBill()
{
    Trap::lastError(EntryErrorTitle, [this] {
        // The bill in the header, or the picked line, as the delete would take them.
        const double number = Numbers::val(txtdoc_no->text());
        const QDate date = Dates::parseTyped(Txtdt->text());
        const bool wholeBill = VsFlex->row() < 1;
        const bool billNamed = number > 0 && date.isValid();
        const qint64 line = wholeBill ? 0 : VsFlex->autoNoAt(VsFlex->row());
        QList<qint64> lines;
        if (wholeBill && billNamed) {
            QSqlQuery q = store.billLines(LineArithmetic::text(number), date);
            while (q.next())
                lines.append(q.value("AutoNo").toLongLong());
        } else if (!wholeBill) {
            lines.append(line);
        }
        // Deleting a stored bill or one of its lines hides a sale: anyone else's key does nothing.
        if (!mayChangeLines(lines)) return;
        if (Msg::show("Are you sure to delete", Msg::Buttons::YesNo, Msg::Icon::None, LastErrorTitle) !=
            Msg::Answer::Yes)
            return;
        if (wholeBill) {
            if (!billNamed) return;
            store.deleteBill(LineArithmetic::text(number), date);
            VsFlex->clearTotals();
            VsFlex->clearRows();
            ClearBill();
        } else {
            store.deleteLine(line);
            linesInHand.remove(line);
            // The deleted line leaves the boxes too, so a save cannot store it again.
            if (line > 0) ClearLine();
            FillGrid();
        }
    });
}
