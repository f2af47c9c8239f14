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
#include <QSqlRecord>

void frmretailsale_1::FillGrid()
{
    Trap::lastError(EntryErrorTitle, [this] {
        const QDate date = Dates::parseTyped(Txtdt->text());
        QSqlQuery lines = store.billLines(txtdoc_no->text(), date);
        const BillLinesGrid::Totals t = VsFlex->fill(lines);
        TxtGBillAmount->setText(t.any ? LineArithmetic::text(t.net) : QString());
        TxtGTaxAmount->setText(t.any ? LineArithmetic::text(t.tax) : QString());
        TxtGDisc->setText(t.any ? LineArithmetic::text(t.disc) : QString());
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
    TxtVat_Amt->setText(text("vat_amt"));
    txtqty->setText(text("qty"));
    txtrate->setText(text("rate"));
    txtamt->setText(text("amt"));
    TxtNet_amt->setText(text("net_amt"));
    txtpurchrate->setText(text("Purch_Rate"));
    TxtDisc_per->setText(text("disc_per"));
    TxtDisc_amt->setText(text("disc_amt"));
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
        const QString mode = MdlKorvane::EntryMode;
        // Estimates are stored as "E" lines, so estimate entry finds estimates.
        const QString kind = (mode == "R" || mode == "S" || mode == "E") ? mode : QStringLiteral("P");
        if (!FrameSearch->fill(store, kind)) {
            Msg::info("Nothing to search. No bill found.", screenCaption());
            FrameSearch->hide();
        }
    });
}

void frmretailsale_1::VsSearch_DblClick(const QString &date, const QString &billNo)
{
    SavedDate = date;
    SavedBillNo = billNo;
    LoadBill();
}

void frmretailsale_1::LoadBill()
{
    Trap::lastError(EntryErrorTitle, [this] {
        FrameSearch->hide();
        QSqlQuery q = store.billLines(SavedBillNo, Dates::parseTyped(SavedDate));
        if (!q.next()) {
            Msg::info("Not Found.", screenCaption());
            return;
        }
        MdlKorvane::EditMode = "Y";
        showLineRow(q, false);
        FillGrid();
    });
}

void frmretailsale_1::DeleteLineOrBill()
{
    Trap::lastError(EntryErrorTitle, [this] {
        if (Msg::show("Are you sure to delete", Msg::Buttons::YesNo, Msg::Icon::None, LastErrorTitle) !=
            Msg::Answer::Yes)
            return;
        if (VsFlex->row() < 1) {
            const double number = Numbers::val(txtdoc_no->text());
            const QDate date = Dates::parseTyped(Txtdt->text());
            if (!(number > 0) || !date.isValid()) return;
            store.deleteBill(LineArithmetic::text(number), date);
            VsFlex->clearTotals();
            VsFlex->clearRows();
            ClearBill();
        } else {
            store.deleteLine(VsFlex->autoNoAt(VsFlex->row()));
            FillGrid();
        }
    });
}
