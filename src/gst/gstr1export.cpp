#include "gstr1export.h"

#include "core/apperror.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/files/datafolder.h"
#include "platform/sheet/xlsxbook.h"
#include "reports/frame/reportframe.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>

namespace Gstr1Export
{
namespace
{
// Every invoice line of the period with its bill's value (the sum over the bill's lines, which all
// share the buyer and so the sheet) and its buyer's GST number. A wholesale
// line keeps the bill's total in net_amt, so its own value is worked out from its amounts; a retail
// line's net holds its tax. A buyer with several master rows counts as registered when any holds a
// number.
const char *const invoiceLines = R"(
WITH lines AS (
  SELECT s.AutoNo, coalesce(s.SaleKind, '') AS kind, date(s.dt) AS dt, s.doc_no, s.emp_id,
         CASE WHEN s.SaleKind = 'Wholesale' THEN s.st_per ELSE s.vat_per END AS rate,
         CASE WHEN s.SaleKind = 'Wholesale' THEN coalesce(s.st_amt, 0) ELSE coalesce(s.vat_amt, 0) END AS tax,
         CASE WHEN s.SaleKind = 'Wholesale'
              THEN coalesce(s.amt, 0) - coalesce(s.disc_amt, 0) + coalesce(s.st_amt, 0)
              ELSE coalesce(s.net_amt, 0) END AS value,
         (SELECT max(trim(p.GSTNo)) FROM masemp p WHERE p.emp_id = s.emp_id) AS gstin
  FROM sale s
  WHERE s.dt >= :fromDt AND s.dt < :toNext
    AND coalesce(s.EntryType, '') NOT IN ('E', 'R') AND coalesce(s.type, '') <> 'Estimate'
)
SELECT gstin, doc_no, dt, emp_id, kind, sum(value) OVER (PARTITION BY kind, dt, doc_no, emp_id) AS invoiceValue,
       rate, tax
FROM lines
WHERE (coalesce(gstin, '') <> '') = :registered
ORDER BY dt, doc_no + 0, doc_no, AutoNo)";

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
} // namespace

QString fileName(Sheet sheet)
{
    return sheet == Sheet::B2B ? QStringLiteral("GSTR1c.xlsx") : QStringLiteral("XlsGSTR1B2CSmall1.xlsx");
}

QString path(Sheet sheet)
{
    return QDir(DataFolder::subfolder(QStringLiteral("GSTR"))).filePath(fileName(sheet));
}

QList<Line> lines(Sheet sheet, const QDate &from, const QDate &to)
{
    Sql::Binds binds = ReportFrame::periodBinds(from, to);
    binds.append({QStringLiteral(":registered"), sheet == Sheet::B2B ? 1 : 0});
    QSqlQuery q = Sql::exec(QString::fromLatin1(invoiceLines), binds);
    QList<Line> out;
    while (q.next()) {
        Line l;
        l.gstin = q.value(0).toString();
        l.billNo = q.value(1).toString();
        l.billDate = QDate::fromString(q.value(2).toString(), Qt::ISODate);
        l.buyer = q.value(3).toString();
        l.billKey = q.value(4).toString() + QChar(0x1f) + q.value(2).toString() + QChar(0x1f) + l.billNo +
                    QChar(0x1f) + l.buyer.toUpper();
        l.invoiceValue = Numbers::round2(q.value(5).toDouble());
        if (!q.value(6).isNull()) l.rate = q.value(6).toDouble();
        l.tax = Numbers::round2(q.value(7).toDouble());
        out.append(l);
    }
    return out;
}

Summary summarise(const QList<Line> &list)
{
    Summary s;
    QSet<QString> recipients, bills;
    double total = 0, tax = 0;
    for (const Line &l : list) {
        if (!l.gstin.isEmpty()) recipients.insert(l.gstin.toUpper());
        if (!bills.contains(l.billKey)) {
            bills.insert(l.billKey);
            total += l.invoiceValue;
        }
        tax += l.tax;
    }
    s.recipients = int(recipients.size());
    s.bills = int(bills.size());
    s.total = Numbers::roundTo(total, 0);
    s.tax = Numbers::round2(tax);
    return s;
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
                  {9, "Total Tax Amount"},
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
                  {9, "Tax Amount"},
                  {10, "Cess Amount"}});
        const double widths[] = {22, 15, 13, 18, 18, 15, 13, 18, 8, 16, 12};
        for (int c = 0; c < 11; ++c)
            book.setColumnWidth(c, widths[c]);
    } else {
        book.addSheet(QStringLiteral("b2cs"));
        headings(book, 0, {{0, "Summary For B2CS(7)"}});
        headings(book, 1, {{0, "No. of Invoices"}, {2, "Total Invoice Value"}, {5, "Total Tax Amount"}});
        headings(book, 4,
                 {{0, "Type"}, {1, "Place Of Supply"}, {2, "Rate"}, {3, "Tax Amount"}, {4, "Cess Amount"}});
        const double widths[] = {16, 18, 18, 14, 12, 18};
        for (int c = 0; c < 6; ++c)
            book.setColumnWidth(c, widths[c]);
    }
}

void write(XlsxBook &book, Sheet sheet, const QList<Line> &list, const QString &territory,
           const std::function<void(int)> &progress)
{
    writeTemplate(book, sheet);
    if (list.isEmpty()) return;
    const Summary s = summarise(list);
    const int summaryRow = 2;
    if (sheet == Sheet::B2B) {
        book.number(summaryRow, 0, s.recipients);
        book.number(summaryRow, 1, s.bills);
        book.number(summaryRow, 3, s.total, TwoDecimals);
        book.number(summaryRow, 9, s.tax, TwoDecimals);
    } else {
        book.number(summaryRow, 0, s.bills);
        book.number(summaryRow, 2, s.total, TwoDecimals);
        book.number(summaryRow, 5, s.tax, TwoDecimals);
    }
    int row = sheet == Sheet::B2B ? 4 : 5;
    int done = 0;
    for (const Line &l : list) {
        if (sheet == Sheet::B2B) {
            book.text(row, 0, l.gstin);
            book.text(row, 1, l.billNo);
            book.date(row, 2, l.billDate);
            book.number(row, 3, l.invoiceValue, TwoDecimals);
            if (!territory.isEmpty()) book.text(row, 4, territory);
            book.text(row, 5, QStringLiteral("N"));
            book.text(row, 6, QStringLiteral("Regular"));
            if (!l.rate.isNull()) book.number(row, 8, l.rate.toDouble());
            book.number(row, 9, l.tax, TwoDecimals);
            book.number(row, 10, 0);
        } else {
            book.text(row, 0, QStringLiteral("OE"));
            if (!territory.isEmpty()) book.text(row, 1, territory);
            if (!l.rate.isNull()) book.number(row, 2, l.rate.toDouble());
            book.number(row, 3, l.tax, TwoDecimals);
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
