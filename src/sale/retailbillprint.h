#pragma once
#include "billing/billarithmetic.h"
#include "platform/report/reportrows.h"

#include <QDate>
#include <QList>
#include <QString>

class Report;

// What the bill and estimate print screens share: the refill of the scratch table repled with one
// bill's lines, the totals and header values worked out from it, and the shop's header block.
// The refill runs in one transaction, and the lines are read at once, so a print never shows rows
// another user's refill put there in between.
namespace RetailBillPrint
{

inline const QString NoRecordsText = QStringLiteral("Sorry! There is no any records.");

// The condition on a sale line that makes it an estimate's: of the kind "E" or of the type "Estimate".
inline constexpr const char *EstimateLineSql =
    "coalesce(EntryType, '') = 'E' OR coalesce(type, '') = 'Estimate'";

// Sums over the lines in repled, and what the bill comes to. The lines' discounts are not added up here:
// a print shows the discount between the amount and the net (printedDiscount).
struct Totals {
    double amount = 0; // aamt
    double net = 0;    // the bill's total as the retail book reads it (BillBook::billTotals)
    double tax = 0;    // astamt: each line's tax to the paisa, added
    QList<double> taxAtRates; // the same per rate of the lines
};

// The CGST and SGST a bill prints: its tax at each rate halved as the registers halve it, the halves added
// (`BillArithmetic::billTaxHalves`).
BillArithmetic::TaxHalves printedTaxHalves(const Totals &totals);

// What every retail bill, slip and estimate prints as its net: the bill's total to the paisa.
double printedNet(const Totals &totals);
// The discount a print shows between a bill's amount and what it comes to: the amount to the paisa less the
// total to the paisa, so that the printed amount less the printed discount is the printed total. (The
// lines' discounts, each with its fraction of a paisa, may round the other way from the total.)
double printedDiscount(const Totals &totals);

// One bill as the print screens see it after the refill.
struct BillLines {
    ReportRows lines; // the line set: repled rows and their expiry as " m /  yyyy" (mthyear)
    Totals totals;
    bool isEmpty() const { return lines.isEmpty(); }
    int count() const { return lines.size(); }
    QVariant first(const QString &column) const; // the first line's value (null when there is none)
};

// Empties repled and copies the retail lines of the bill (number and date; estimates of either mark left
// out).
BillLines refillBill(const QString &docNo, const QDate &billDate);
// Empties repled and copies the retail estimate lines (of either mark) of that number, whatever their date.
BillLines refillEstimate(const QString &docNo);

// The bill date typed in a print screen's date box; a text that is no date is an error.
QDate typedBillDate(const QString &text);

// The buyer's address text (masemp.detail), "N/A" when it is null or the buyer is unknown.
QString buyerAddress(const QString &buyer);
// The amount rounded to whole rupees in words, in brackets as the bills print it: "(Ten Only.)".
QString wordsInBrackets(double amount);
// "Address:..." and "ContactNo.:..." as the bill headers print them.
QString shopAddressLine();
QString shopContactLine();

// The three bill terms lines of the shop; found is false when compmaster has no row.
struct TermsLines {
    bool found = false;
    QString line1, line2, line3;
};
TermsLines termsLines();

// A setup option is on only when its choice is "Y".
bool isOn(const QString &code);
// Copies printed straight to the printer: three with PRINT3C, two with PRINT2C, else one.
int copiesToPrint();

// A formatted amount as the bill labels show it (".00": 0.5 prints ".50").
QString money(double amount);

// Sets the header values every retail bill layout shares (buyer, date, number, address, shop lines,
// the return mark). `withGst` adds the shop's GST number; `withDoctor` the doctor line.
void fillBillHeader(Report &report, const BillLines &bill, const QString &docNo, bool withGst,
                    bool withDoctor);
// Sets the terms lines; with no compmaster row they are emptied (or left, when keepWhenMissing).
void fillTermsLines(Report &report, bool keepWhenMissing);
// "(Return)" when the bill's own lines are returns, else a single blank, as every bill prints it.
QString returnMark(const BillLines &bill);
// "GSTNo.:" and "LicenseNo.:" with the shop's numbers, as a chemist's tax invoice must carry them.
QString shopGstLine();
QString shopLicenceLine();
// "Checked By : " and the first line's user, empty when the user is null.
QString checkedBy(const BillLines &bill);

} // namespace RetailBillPrint
