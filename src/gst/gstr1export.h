#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class XlsxBook;

// The GSTR-1 sheets the shop files every month, written as new workbooks into the data folder's GSTR
// folder in the columns of the tax office's offline workbook: business-to-business (buyers with a GST
// number, one row per invoice and rate with the whole invoice's value and its taxable value at that
// rate, the invoice date written as 05-Dec-2026) and business-to-consumer small (every other buyer, one
// row per place of supply and rate, its bills at that rate added up). Which lines are supplies come from
// `TaxLines::supplies()`, and a bill's taxable value and tax at a rate from `TaxLines::billsAtRates`, as
// the tax registers and the tax ledger take them: retail and wholesale bills (of the live and the older
// wholesale table) are outward supplies alike, estimates are none. A return is a credit note: the
// invoice sheet of registered buyers leaves it out, while the small consumers' sheet takes it off its
// rate's row.
namespace Gstr1Export
{

enum class Sheet { B2B, B2CS };

// One bill of the sheet's buyers in the period at one rate, as `TaxLines::billsAtRates` gives it.
struct BillAtRate {
    QString gstin;
    QString billNo;
    QDate billDate;
    QString buyer;
    QString billKey;         // tells bills apart: kind, date, number, buyer and return or not
    bool isReturn = false;   // a credit note: its taxable value and tax are negative
    double invoiceValue = 0; // the whole bill (taxable value and tax at all its rates), to two decimals
    QVariant rate;           // the rate; null for the bill's lines without one
    double taxable = 0;      // the bill's taxable value at the rate, to the paisa
    double tax = 0;          // the bill's tax at the rate, to the paisa
};

// One row of the sheet: an invoice at one rate (business to business) or every bill at one rate
// (business to consumer) taken together, its figures to two decimals.
struct Row {
    QString gstin;
    QString billNo;
    QDate billDate;
    double invoiceValue = 0;
    QVariant rate;
    double taxable = 0;
    double tax = 0;
};

struct Summary {
    int recipients = 0; // distinct GST numbers
    int bills = 0;      // invoices; returns are no invoice
    double total = 0;   // the invoices' values less the credit notes', to the paisa
    double taxable = 0; // the rows' taxable values added up
    double tax = 0;     // the rows' tax added up
};

// The workbook's file name, as the template it replaces was called.
QString fileName(Sheet sheet);
// Where the workbook goes: the data folder's GSTR folder (made when missing).
QString path(Sheet sheet);
// The bills of the sheet's buyers for a period at each rate, both days included, in date, bill and entry
// order; returns only for the business-to-consumer sheet.
QList<BillAtRate> billsAtRates(Sheet sheet, const QDate &from, const QDate &to);
// The sheet's rows: one per invoice and rate, invoices in the order of `bills` and rates in rate order
// (B2B), or one per rate in rate order with the returns taken off (B2CS).
QList<Row> rows(Sheet sheet, const QList<BillAtRate> &bills);
Summary summarise(const QList<BillAtRate> &bills, const QList<Row> &rows);

// The shop's place of supply as the sheets write it: its territory, else the state of its GST number.
QString shopPlaceOfSupply();

// The template's headings: title, the summary's headings and the columns' headings.
void writeTemplate(XlsxBook &book, Sheet sheet);
// Template, summary row (row 3) and the rows from row 5 (B2B) or row 6 (B2CS), each with the place of
// supply; only the headings when there is no row. `progress` is told how many rows are written, now
// and then.
void write(XlsxBook &book, Sheet sheet, const QList<Row> &rows, const Summary &summary,
           const QString &placeOfSupply, const std::function<void(int)> &progress = {});

// Writes a new workbook filled by `fill` in place of `file`; the earlier file stays as it was when the
// new one cannot be written, and the error is thrown.
void writeFile(const QString &file, const std::function<void(XlsxBook &)> &fill);

} // namespace Gstr1Export
