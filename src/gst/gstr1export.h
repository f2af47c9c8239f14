#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class XlsxBook;

// The GSTR-1 sheets the shop files every month, written as new workbooks into the data folder's GSTR
// folder: business-to-business (buyers with a GST number, one row per bill line with the whole
// bill's value) and business-to-consumer small (every other buyer). Retail and wholesale bills are
// outward supplies alike; estimates are none, and returns are credit notes, which these invoice
// sheets leave out. The summary row sums the rows written under it.
namespace Gstr1Export
{

enum class Sheet { B2B, B2CS };

// One bill line of the sheet.
struct Line {
    QString gstin;
    QString billNo;
    QDate billDate;
    QString buyer;
    QString billKey;         // tells bills apart: kind, date, number and buyer
    double invoiceValue = 0; // the whole bill, rounded to two decimals
    QVariant rate;           // the line's rate; null when the line has none
    double tax = 0;          // the line's tax, rounded to two decimals
};

struct Summary {
    int recipients = 0; // distinct GST numbers
    int bills = 0;
    double total = 0; // the bills' values, rounded to whole rupees
    double tax = 0;
};

// The workbook's file name, as the template it replaces was called.
QString fileName(Sheet sheet);
// Where the workbook goes: the data folder's GSTR folder (made when missing).
QString path(Sheet sheet);
// The lines of the sheet for a period, both days included, in date and bill order.
QList<Line> lines(Sheet sheet, const QDate &from, const QDate &to);
Summary summarise(const QList<Line> &lines);

// The template's headings: title, the summary's headings and the columns' headings.
void writeTemplate(XlsxBook &book, Sheet sheet);
// Template, summary row (row 3) and the lines from row 5 (B2B) or row 6 (B2CS). `progress` is told
// how many lines are written, now and then.
void write(XlsxBook &book, Sheet sheet, const QList<Line> &lines, const QString &territory,
           const std::function<void(int)> &progress = {});

// Writes a new workbook filled by `fill` in place of `file`; the earlier file stays as it was when the
// new one cannot be written, and the error is thrown.
void writeFile(const QString &file, const std::function<void(XlsxBook &)> &fill);

} // namespace Gstr1Export
