#include "gstr1export.h"
#include "gststates.h"
#include "billing/taxlines.h"

#include "billing/billarithmetic.h"
#include "core/apperror.h"
#include "core/sql.h"
#include "platform/files/datafolder.h"
#include "platform/sheet/xlsxbook.h"
#include "reports/frame/reportframe.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace Gstr1Export
{
namespace
{
// The period's outward supplies (retail, live wholesale and older wholesale bills), each bill at each
// rate with its figures as the bill shows them (`TaxLines::billsAtRates`), its buyer's GST number and its
// bill's value: the taxable values and tax of the bill at all its rates, which share the buyer and so the
// sheet. A buyer with several master rows counts as registered when any holds a number.
const char *const supplyBills = R"(
WITH bills AS (%1),
buyers AS (
  SELECT b.*, (SELECT max(trim(p.GSTNo)) FROM masemp p WHERE p.emp_id = b.emp_id) AS gstin FROM bills b
)
SELECT gstin, doc_no, dt, emp_id, source, BillKind,
       sum(taxable + tax) OVER (PARTITION BY source, dt, doc_no, emp_id, BillKind) AS invoiceValue,
       st_per, taxable, tax
FROM buyers
WHERE (coalesce(gstin, '') <> '') = :registered AND (BillKind = '' OR :withReturns)
ORDER BY dt, %2, lineNo)";

const char *const shopDetails = R"(SELECT Territory, GSTNo FROM compmaster ORDER BY rowid LIMIT 1)";

const QString TwoDecimals = QStringLiteral("0.00");

struct Heading {
    int col;
    const char *text;
};

void headings(XlsxBook &book, int row, std::initializer_list<Heading> list)
{
    for (const Heading &h : list)
        book.text(row, h.col, QString::fromLatin1(h.text));
}

// Rates in ascending order, a line without a rate first.
bool rateBefore(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    return a.toDouble() < b.toDouble();
}
} // namespace

QString fileName(Sheet sheet)
{
    return sheet == Sheet::B2B ? QStringLiteral("GSTR1c.xlsx") : QStringLiteral("XlsGSTR1B2CSmall1.xlsx");
}

QString path(Sheet sheet)
{
    return QDir(DataFolder::subfolder(QStringLiteral("GSTR"))).filePath(fileName(sheet));
}

QList<BillAtRate> billsAtRates(Sheet sheet, const QDate &from, const QDate &to)
{
    const QString period = ReportFrame::periodCondition(QStringLiteral("dt"));
    const QString sql =
        QString::fromLatin1(supplyBills)
            .arg(TaxLines::billsAtRates(TaxLines::supplies(), period), ReportFrame::byBillNumber());
    Sql::Binds binds = ReportFrame::periodBinds(from, to);
    binds.append({QStringLiteral(":registered"), sheet == Sheet::B2B ? 1 : 0});
    binds.append({QStringLiteral(":withReturns"), sheet == Sheet::B2CS ? 1 : 0});
    QSqlQuery q = Sql::exec(sql, binds);
    QList<BillAtRate> out;
    while (q.next()) {
        BillAtRate l;
        l.gstin = q.value(0).toString();
        l.billNo = q.value(1).toString();
        l.billDate = QDate::fromString(q.value(2).toString(), Qt::ISODate);
        l.buyer = q.value(3).toString();
        l.isReturn = !q.value(5).toString().isEmpty();
        l.billKey = q.value(4).toString() + QChar(0x1f) + q.value(2).toString() + QChar(0x1f) + l.billNo +
                    QChar(0x1f) + l.buyer.toUpper() + QChar(0x1f) + q.value(5).toString();
        l.invoiceValue = BillArithmetic::toPaise(q.value(6).toDouble());
        if (!q.value(7).isNull()) l.rate = q.value(7).toDouble();
        l.taxable = q.value(8).toDouble();
        l.tax = q.value(9).toDouble();
        out.append(l);
    }
    return out;
}

QList<Row> rows(Sheet sheet, const QList<BillAtRate> &list)
{
    // B2B: one row per invoice and rate, the invoice's figures at that rate; invoices in the order they
    // come, each invoice's rates in rate order. B2CS: every row has the shop's place of supply, so one row
    // per rate, the bills at that rate added up and the returns taken off. The figures added are each to
    // the paisa already; the sum is taken to the paisa only to shed the binary noise of the adding.
    const bool byInvoice = sheet == Sheet::B2B;
    QStringList invoices;
    QHash<QString, QList<Row>> rowsOf;
    for (const BillAtRate &l : list) {
        if (byInvoice && l.isReturn) continue;
        const QString bill = byInvoice ? l.billKey : QString();
        auto rates = rowsOf.find(bill);
        if (rates == rowsOf.end()) {
            invoices.append(bill);
            rates = rowsOf.insert(bill, {});
        }
        auto it = std::find_if(rates->begin(), rates->end(), [&](const Row &r) {
            return r.rate.isNull() == l.rate.isNull() &&
                   (l.rate.isNull() || r.rate.toDouble() == l.rate.toDouble());
        });
        if (it == rates->end()) {
            Row r;
            if (byInvoice) {
                r.gstin = l.gstin;
                r.billNo = l.billNo;
                r.billDate = l.billDate;
                r.invoiceValue = l.invoiceValue;
            }
            r.rate = l.rate;
            rates->append(r);
            it = rates->end() - 1;
        }
        it->taxable += l.taxable;
        it->tax += l.tax;
    }
    QList<Row> out;
    for (const QString &bill : invoices) {
        QList<Row> &rates = rowsOf[bill];
        std::stable_sort(rates.begin(), rates.end(),
                         [](const Row &a, const Row &b) { return rateBefore(a.rate, b.rate); });
        for (Row &r : rates) {
            r.taxable = BillArithmetic::toPaise(r.taxable);
            r.tax = BillArithmetic::toPaise(r.tax);
            out.append(r);
        }
    }
    return out;
}

Summary summarise(const QList<BillAtRate> &list, const QList<Row> &sheetRows)
{
    // The summary adds up what its rows hold, to the paisa as the rows have it: the invoices' values with
    // the credit notes taken off, as the rows take them off the taxable values (the invoice sheet holds no
    // credit note). A credit note is no invoice and no recipient.
    Summary s;
    QSet<QString> recipients, bills, counted;
    double total = 0, taxable = 0, tax = 0;
    for (const BillAtRate &l : list) {
        if (!counted.contains(l.billKey)) {
            counted.insert(l.billKey);
            total += l.invoiceValue;
        }
        if (l.isReturn) continue;
        if (!l.gstin.isEmpty()) recipients.insert(l.gstin.toUpper());
        bills.insert(l.billKey);
    }
    for (const Row &r : sheetRows) {
        taxable += r.taxable;
        tax += r.tax;
    }
    s.recipients = int(recipients.size());
    s.bills = int(bills.size());
    s.total = BillArithmetic::toPaise(total);
    s.taxable = BillArithmetic::toPaise(taxable);
    s.tax = BillArithmetic::toPaise(tax);
    return s;
}

QString shopPlaceOfSupply()
{
    QSqlQuery q = Sql::exec(QString::fromLatin1(shopDetails));
    if (!q.next()) return {};
    return GstStates::shopPlaceOfSupply(q.value(0).toString(), q.value(1).toString());
}

void writeTemplate(XlsxBook &book, Sheet sheet)
{
    if (sheet == Sheet::B2B) {
        book.addSheet(QStringLiteral("b2b"));
        headings(book, 0, {{0, "Summary For B2B(4)"}});
        headings(book, 1,
                 {{0, "No. of Recipients"},
                  {1, "No. of Invoices"},
                  {3, "Total Invoice Value"},
                  {9, "Total Taxable Value"},
                  {10, "Total Cess"}});
        headings(book, 3,
                 {{0, "GSTIN/UIN of Recipient"},
                  {1, "Invoice Number"},
                  {2, "Invoice date"},
                  {3, "Invoice Value"},
                  {4, "Place Of Supply"},
                  {5, "Reverse Charge"},
                  {6, "Invoice Type"},
                  {7, "E-Commerce GSTIN"},
                  {8, "Rate"},
                  {9, "Taxable Value"},
                  {10, "Cess Amount"}});
        const double widths[] = {22, 15, 13, 18, 18, 15, 13, 18, 8, 18, 12};
        for (int c = 0; c < 11; ++c)
            book.setColumnWidth(c, widths[c]);
    } else {
        book.addSheet(QStringLiteral("b2cs"));
        headings(book, 0, {{0, "Summary For B2CS(7)"}});
        headings(book, 1,
                 {{0, "No. of Invoices"},
                  {2, "Total Invoice Value"},
                  {3, "Total Taxable Value"},
                  {5, "Total Tax Amount"}});
        headings(
            book, 4,
            {{0, "Type"}, {1, "Place Of Supply"}, {2, "Rate"}, {3, "Taxable Value"}, {4, "Cess Amount"}});
        const double widths[] = {16, 22, 18, 18, 12, 18};
        for (int c = 0; c < 6; ++c)
            book.setColumnWidth(c, widths[c]);
    }
}

void write(XlsxBook &book, Sheet sheet, const QList<Row> &list, const Summary &s,
           const QString &placeOfSupply, const std::function<void(int)> &progress)
{
    writeTemplate(book, sheet);
    if (list.isEmpty()) return;
    const int summaryRow = 2;
    if (sheet == Sheet::B2B) {
        book.number(summaryRow, 0, s.recipients);
        book.number(summaryRow, 1, s.bills);
        book.number(summaryRow, 3, s.total, TwoDecimals);
        book.number(summaryRow, 9, s.taxable, TwoDecimals);
    } else {
        book.number(summaryRow, 0, s.bills);
        book.number(summaryRow, 2, s.total, TwoDecimals);
        book.number(summaryRow, 3, s.taxable, TwoDecimals);
        book.number(summaryRow, 5, s.tax, TwoDecimals);
    }
    int row = sheet == Sheet::B2B ? 4 : 5;
    int done = 0;
    for (const Row &r : list) {
        if (sheet == Sheet::B2B) {
            book.text(row, 0, r.gstin);
            book.text(row, 1, r.billNo);
            // The offline workbook takes the date as text such as 05-Dec-2026, in English whatever
            // the computer's language.
            book.text(row, 2, QLocale::c().toString(r.billDate, QStringLiteral("dd-MMM-yyyy")));
            book.number(row, 3, r.invoiceValue, TwoDecimals);
            if (!placeOfSupply.isEmpty()) book.text(row, 4, placeOfSupply);
            book.text(row, 5, QStringLiteral("N"));
            book.text(row, 6, QStringLiteral("Regular"));
            if (!r.rate.isNull()) book.number(row, 8, r.rate.toDouble());
            book.number(row, 9, r.taxable, TwoDecimals);
            book.number(row, 10, 0);
        } else {
            book.text(row, 0, QStringLiteral("OE"));
            if (!placeOfSupply.isEmpty()) book.text(row, 1, placeOfSupply);
            if (!r.rate.isNull()) book.number(row, 2, r.rate.toDouble());
            book.number(row, 3, r.taxable, TwoDecimals);
            book.number(row, 4, 0);
        }
        ++row;
        if (progress && (++done % 500) == 0) progress(done);
    }
    if (progress) progress(int(list.size()));
}

void writeFile(const QString &file, const std::function<void(XlsxBook &)> &fill)
{
    const QString part = file + QStringLiteral(".new");
    QFile::remove(part);
    {
        XlsxBook book(part);
        if (!book.isOpen()) throw AppError(0, book.error());
        fill(book);
        if (!book.save()) {
            QFile::remove(part);
            throw AppError(0, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), book.error()));
        }
    }
    if (QFile::exists(file) && !QFile::remove(file)) {
        QFile::remove(part);
        throw AppError(0, QStringLiteral("%1 is open in another program and cannot be replaced.")
                              .arg(QDir::toNativeSeparators(file)));
    }
    if (!QFile::rename(part, file))
        throw AppError(0, QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(file)));
}

} // namespace Gstr1Export
