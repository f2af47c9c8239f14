#pragma once
#include <QDate>
#include <QString>

// The figures of the tax ledger for a period: one line per bill and rate (tax paid on purchases as
// "Dr.", tax collected on sales as "Cr."), each to the paisa as it prints, and the four amounts under it.
// Every figure reads the same tax column of each table as its lines do; the totals are the sums of the
// printed lines, and the balance brought forward the sum of the lines before the period, each to the paisa
// in the same way, so one period's closing balance is the next one's opening.
namespace TaxLedger
{

struct Totals {
    double opening = 0;  // paid less received before the period
    double paid = 0;     // tax on purchases within the period
    double received = 0; // tax on sales within the period
    double closing = 0;  // opening + paid - received
};

// The ledger lines: type, v_type, dt, emp_id, doc_no, st_per, Pstamt, Sstamt, in date order with
// the purchases of a day first, then by bill number (numbers by their value: 9 before 10). Placeholders
// :fromDt and :toNext. Read from the kept tax of each bill when the file keeps it (`TaxByBill`), which
// this brings up to date first, as `totals` does.
QString linesStatement();
// The same lines of the period from `from` to `to`: when the kept rows hold every line of it, read from
// them in the ledger's order without sorting them.
QString linesStatement(const QDate &from, const QDate &to);
Totals totals(const QDate &from, const QDate &to);

} // namespace TaxLedger
