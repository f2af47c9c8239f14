#pragma once
#include "core/sql.h"
#include "platform/report/reportrows.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

class Report;

// What every report of the shop's owner shares once the dialog has its dates: the period as bound
// values, the totals' ".00" text, the two no-rows messages, the scratch tables refilled whole, and the
// header lines a stock or ledger page carries.
namespace ReportFrame
{

inline const QString EnterPeriod = QStringLiteral("Enter period.");
inline const QString NoAnyRecords = QStringLiteral("Sorry! There is no any records.");
inline const QString NoRecordsFound = QStringLiteral("Sorry! No records found");
inline const QString PageLine = QStringLiteral("Page %p Of %P");

// A total as the report footers print it: two decimals, no thousands separator, no digit before the
// point below one (0.5 -> ".50", -3 -> "-3.00"); an empty total prints as ".00".
QString total(const QVariant &value);

// What a total line prints under a detail field of the report: the sum of the report's rows as that field
// prints them, each figure rounded to the places its format shows (a half to the even digit, as the page
// rounds it; a field without a number format adds its figures as they come). So every total adds up to
// the rows above it. The field's column is the data field it has when this is asked: set it first. Null
// when no row holds a figure, as a SUM over nothing is.
QVariant shownTotal(Report &report, const QString &field);
// The same for several fields, in their order, the rows read once for all of them.
QList<QVariant> shownTotals(Report &report, const QStringList &fields);
// One figure as a field of that format prints it, read back as a number (the figure itself for no number
// format).
double shownFigure(double figure, const QString &format);
// The number formats of the fields a report's detail section prints, by data field in any letter case:
// what a spreadsheet of the report's rows needs to hold each figure as printed. Kept apart from the
// report, so a sheet can be written after the report has been shown (or without showing it at all).
struct PrintedColumns {
    QHash<QString, QString> formatOf;
};
// The detail section's printed columns as the report's fields stand now: set their data fields first.
PrintedColumns printedColumns(const Report &report);
// Writes the rows into a spreadsheet (ExportToExcel) with every figure of a column that the report's detail
// section prints as the report prints it (to the places of its field's format), so that a money column of
// the sheet adds up to the printed total. Text (a pack, a batch, a date) goes in as it is. Returns the file
// written. Every list the owner exports is written through here.
QString exportAsPrinted(QSqlQuery &rows, const Report &report);
QString exportAsPrinted(QSqlQuery &rows, const PrintedColumns &columns);

// Stored dates are ISO text, with or without a time: a day is "on or before" a date when it lies
// before the next day's midnight, so a line of the to-date is always reported.
QVariant dayStart(const QDate &day); // the bound value of the day itself
QVariant dayAfter(const QDate &day); // the bound value of the day after

// "from :fromDt up to and including :toDt" on a column, with the two binds to add.
QString periodCondition(const QString &column);
Sql::Binds periodBinds(const QDate &from, const QDate &to);
// "on or before :asOn" on a column.
QString asOnCondition(const QString &column);
Sql::Binds asOnBinds(const QDate &asOn);

// The box "Sorry! There is no any records." (OK button, no icon, the program's title).
void showNoAnyRecords();
// The box "Sorry! No records found" (information icon, titled with the screen's caption).
void showNoRecordsFound(const QString &caption);

// Empties a scratch table and fills it again in one transaction, so a second run never shows a row of
// the first and a failed fill leaves the rows of the last good run.
void refill(const QStringList &tables, const std::function<void()> &fill);

// "INDEXED BY <index>" for a statement that is quick only through that index, when the database has it;
// empty when it has not (one opened before its upgrade), so the statement still runs, only slower.
QString indexedBy(const QString &index);

// Bills in the order of their numbers (`BillOrder::byNumber`), as terms of an ORDER BY.
QString byBillNumber(const QString &column = QStringLiteral("doc_no"));

// A number as plain text: 14, 14.5, -3 (no exponent, no trailing zeros); empty for null.
QString plainNumber(const QVariant &value);

// The shop's name, the page's "As on Date" line and the two labels a stock page leaves empty.
void fillStockHeader(Report &report, const QString &title, const QString &asOnText, bool withShopName);

// One press of a report screen's OK, run the way every report of the shop runs: the screen's check of
// what was typed; then, under the busy cursor, the scratch tables refilled in one transaction, the
// report's rows read, and either the no-rows box or the report: the layout bound to the rows, given the
// screen's own values and opened, or a report file, which reads its rows itself, set up and opened.
// A screen passes only what is its own.
struct Run {
    std::function<bool()> check; // false: the screen has said what is wrong; nothing runs
    QStringList scratch;         // emptied before the fill, in its transaction
    std::function<void()> fill;  // none: the rows come straight from the books
    // The report's rows, read after the fill. For a report file they only say whether there is
    // anything to print; none: the report file opens whatever it holds.
    std::function<ReportRows()> rows;
    QString layout; // the report layout the rows are bound to
    // Said when there is no row, and nothing is opened; none: the report opens even without a row.
    std::function<void()> noRows = showNoAnyRecords;
    std::function<void(Report &)> open; // sets the screen's values on the layout and shows it
    std::function<void()> openFile;     // in place of a layout: sets up the report file and opens it
};
void run(const Run &run);

// The rows of one statement, for Run::rows.
std::function<ReportRows()> rowsOf(const QString &statement, const Sql::Binds &binds = {});

} // namespace ReportFrame
