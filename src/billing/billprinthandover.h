#pragma once
#include <QString>

// The sale screen's Print button (also F5 and Ctrl+P): hands the bill on the screen to the print
// screen that fits its type and shows it; the operator prints from there. `billType` is the text of
// the bill-type list, `docNo` the bill-number box, `dateText` the date box as it stands. An estimate
// goes to "Frmestimate" with its number; any other bill to "Form33" with its number and, when the
// date box holds a real date, that date (otherwise Form33 keeps the date it had).
void PrintRetailBill(const QString &billType, const QString &docNo, const QString &dateText);
