#pragma once
#include <QString>
#include <QVariant>

// Whether a retail bill is an estimate: entered as one (kind "E", Estimate Entry) or billed with the
// type "Estimate". An estimate is no sale: it prints on the estimate form only, never as a tax bill.
bool IsEstimateBill(const QString &entryKind, const QString &billType);

// The sale screen's Print button (also F5 and Ctrl+P): hands the bill on the screen to the print
// screen that fits it and shows it; the operator prints from there. `entryKind` is the kind the screen
// enters ("P", "E", "R"), `billType` the text of the bill-type list, `docNo` the bill-number box,
// `dateText` the date box as it stands. An estimate goes to "Frmestimate" with its number; any other
// bill to "Form33" with its number and, when the date box holds a real date, that date (otherwise
// Form33 keeps the date it had).
void PrintRetailBill(const QString &entryKind, const QString &billType, const QString &docNo,
                     const QString &dateText);

// The finish of a bill: the bill print takes the bill's number and date ("dd/mm/yyyy" text or a date)
// and prints it at once, unseen; an estimate is shown on the estimate form instead.
void PrintFinishedBill(const QString &entryKind, const QString &billType, const QString &docNo,
                       const QVariant &date);
