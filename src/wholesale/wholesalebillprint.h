#pragma once
#include <QDate>
#include <QHash>
#include <QString>

class ReportRows;

// The wholesale GST bill: the lines of one wholesale bill, the taxable value and tax of each GST slab
// (0, 5, 12, 18 and 28 %) split into central and state halves, the totals, the amount in words and the
// shop's details, printed through the portrait (gstbill_P) or landscape (gstbill_L) bill layout. Every
// total is the sum of its lines' figures as they print, each to the paisa; the round-off between the
// lines' amounts and what the bill comes to prints as a figure of its own.
namespace WholesaleBillPrint
{
// The named values the layouts show, by name ("CGSTV12", "amtwords", ...).
QHash<QString, QString> values(const QString &docNo, const QDate &dt, const QString &kind);
// Previews the bill (maximised) through the layout; the number and date as the screen shows them.
// A bill without lines of the wholesale book is an error.
void print(const QString &docNo, const QString &dateText, const QString &kind, bool portrait);
// Adds each line's central and state tax (line_cgst, line_sgst) to the bill's rows, split so that the
// two add up to the line's tax to the paisa and the lines of a rate to the bill's halves at that rate, as
// the registers and the slab table halve it (`BillArithmetic::lineTaxHalves`).
void addLineTaxHalves(ReportRows &rows);
// Previews the bill's lines through the named layout with these named values (maximised).
void preview(const QString &layout, const QString &docNo, const QDate &dt, const QString &kind,
             const QHash<QString, QString> &named);
// The same bill written as a PDF file at `path`.
void exportPdf(const QString &layout, const QString &docNo, const QDate &dt, const QString &kind,
               const QHash<QString, QString> &named, const QString &path);
} // namespace WholesaleBillPrint
